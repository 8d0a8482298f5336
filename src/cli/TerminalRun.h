// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class CConvertJob;
struct CEntryOutcome;

// Shows a conversion run on a terminal, in the order of the files: for each file a
// progress line and its messages on standard error, each message after the path of the
// file it concerns.
class CTerminalRun
{
public:
    CTerminalRun(std::FILE* pErr, bool bQuiet) : m_pErr(pErr), m_bQuiet(bQuiet) {}

    // Reports the job's files from now on; the run's items name the files.
    void Attach(CConvertJob& job);
    // Messages name the file at strPath strName (a PDF saved from standard input).
    void ShowAs(const std::string& strPath, const std::string& strName) { m_shownNames[strPath] = strName; }
    // True when every file reported so far was written.
    bool AllWritten() const { return m_bAllWritten; }

private:
    void Announce(int nIndex);
    void Message(int nIndex, const std::string& strText);
    void Finished(int nIndex, const CEntryOutcome& outcome);
    // The path of the item's source, or the name it is shown by.
    std::string Shown(int nIndex) const;

    std::FILE* m_pErr;
    bool m_bQuiet;
    const CConvertJob* m_pJob = nullptr;
    int m_nAnnounced = -1;
    bool m_bAllWritten = true;
    std::map<std::string, std::string> m_shownNames;
};
