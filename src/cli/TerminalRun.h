// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/JsonReport.h"
#include "cli/ProgressLine.h"
#include "convert/RunSummary.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class CConvertJob;
struct CEntryOutcome;

// Shows a conversion run on a terminal, in the order of the files, and writes its report:
// for each file a progress line (or, on a terminal, one live line redrawn in place) and its
// messages on standard error, each message after the path of the file it concerns; at the
// end of a run of more than one file one line of counts.
class CTerminalRun
{
public:
    struct COptions
    {
        // 0: everything; 1 (-q): no progress and no warnings; 2 (-qq): nothing at all.
        int nQuiet = 0;
        // Standard error is a terminal: one live line in place of a line for each file.
        bool bLive = false;
        // The machine-readable report; nullptr for none.
        CJsonReport* pReport = nullptr;
    };

    CTerminalRun(std::FILE* pErr, const COptions& options) : m_pErr(pErr), m_options(options) {}

    // Reports the job's files from now on; the run's items name the files.
    void Attach(CConvertJob& job);
    // Messages name the file at strPath strName, and the report strReported (a PDF saved from
    // standard input).
    void ShowAs(const std::string& strPath, const std::string& strName, const std::string& strReported)
    {
        m_shown[strPath] = {strName, strReported};
    }
    // The report names every text file strTextFile ("-": standard output).
    void ReportTextFileAs(const std::string& strTextFile) { m_strTextFileShown = strTextFile; }
    // After the run: removes the live line, says the counts when the run had more than one
    // file, and ends the report with its totals (exit status and share named).
    void End(int nExitStatus, const std::string& strShard);

    // What became of the files reported so far.
    const CRunSummary& Summary() const { return m_summary; }
    const CJsonReport::CTotals& Totals() const { return m_totals; }

private:
    void Announce(int nIndex);
    void Message(int nIndex, const std::string& strText);
    void Finished(int nIndex, const CEntryOutcome& outcome);
    void Progress(int nIndex, int nDone);
    // Writes a line on standard error above the live line.
    void Say(const std::string& strLine);
    // The path of the item's source, or the name it is shown by.
    std::string Shown(int nIndex) const;

    std::FILE* m_pErr;
    COptions m_options;
    const CConvertJob* m_pJob = nullptr;
    int m_nAnnounced = -1;
    std::map<std::string, std::pair<std::string, std::string>> m_shown;
    std::optional<std::string> m_strTextFileShown;
    CRunSummary m_summary;
    CJsonReport::CTotals m_totals;
    CProgressLine::Clock::time_point m_start = CProgressLine::Clock::now();

    // The live line and what it shows, from the threads that convert and the one that reports.
    std::mutex m_mutex;
    std::optional<CProgressLine> m_line;
    int m_nFilesDone = 0;
    long long m_nPagesDone = 0;         // pages of the files done
    std::map<int, int> m_pagesUnderWay; // pages done of each file under way
};
