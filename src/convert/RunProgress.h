// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>

// What a run's progress window says, from the job's reports: the file started last with
// its number and the pages done of it, and how much of the whole run is done (files
// converted side by side each count with the share of their pages done).
class CRunProgress
{
public:
    void FileStarted(int nIndex, int nCount, const std::string& strName);
    void PageProgress(int nIndex, int nDone, int nTotal);
    // Page nPage of file nIndex is being recognised: said until the next page is done.
    void PageRecognising(int nIndex, int nPage, int nTotal);
    void FileFinished(int nIndex);

    // "File 3 of 12: NAME", and "Page 40 of 1,000" below it once the file's pages are known,
    // or "Recognising page 3 of 40" while a scanned page of it is read.
    std::string Text() const;
    // Done of the whole run, from 0 to 1.
    double Fraction() const;

private:
    int m_nCount = 0;
    int m_nFinished = 0;
    int m_nCurrent = -1; // the file started last
    std::string m_strName;
    int m_nPagesDone = 0;
    int m_nPages = 0;
    int m_nRecognising = 0;              // the page of the file started last being recognised, 0: none
    std::map<int, double> m_mapUnderWay; // file -> share of its pages done
};
