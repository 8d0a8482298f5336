// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TerminalRun.h"

#include "app/Path.h"
#include "convert/ConvertJob.h"
#include "convert/ConvertTexts.h"

#include <algorithm>
#include <numeric>

// Turns the events of a conversion job into terminal messages, a live progress line, report
// entries and totals. Attach comes first, since the handlers look up their items through m_pJob.
// Message and Finished announce a file and print through Say, Progress redraws the live line, and
// End removes that line and completes the totals. m_mutex guards the drawing of the line and the
// page counts, which the converting threads and the reporting thread share; Say takes it itself
// and is called here only without it held.
void CTerminalRun::Attach(CConvertJob& job)
{
    m_pJob = &job;
    m_start = CProgressLine::Clock::now();
    if (m_options.bLive && m_options.nQuiet == 0)
        m_line.emplace(m_pErr, static_cast<int>(job.Plan().items.size()), m_start);
    // The handlers capture this object, so it must outlive the job's calls to them.
    job.SetMessageHandler([this](int nIndex, const std::string& strText) { Message(nIndex, strText); });
    // The job reports in file order from its reporting thread, while this one waits; pages
    // are told from the threads that convert.
    QObject::connect(
        &job, &CConvertJob::FileFinished, &job,
        [this](int nIndex, int, const CEntryOutcome& outcome) { Finished(nIndex, outcome); },
        Qt::DirectConnection);
    // Progress uses m_line without a check, so it is connected only when there is a line.
    if (m_line)
        QObject::connect(
            &job, &CConvertJob::PageProgress, &job,
            [this](int nIndex, int nDone, int) { Progress(nIndex, nDone); }, Qt::DirectConnection);
}

void CTerminalRun::Say(const std::string& strLine)
{
    // Held from the clearing to the redraw, so that a page count from another thread cannot draw
    // in the middle of the message.
    std::lock_guard lock(m_mutex);
    if (m_line)
        m_line->Clear();
    std::fprintf(m_pErr, "%s\n", strLine.c_str());
    if (m_line)
        m_line->Update(m_nFilesDone, m_nPagesDone, true);
}

void CTerminalRun::Announce(int nIndex)
{
    // A file can have several messages and then finish; only the first of these events announces
    // it. This relies on indexes that do not go back.
    if (nIndex <= m_nAnnounced)
        return;
    m_nAnnounced = nIndex;
    // The live line says how far the run is; without it, a line for each file.
    if (m_options.nQuiet > 0 || m_line)
        return;
    std::string text = ConvertTexts::kConverting;
    const std::string& source = m_pJob->Plan().items[static_cast<std::size_t>(nIndex)].strSourcePath;
    const auto shown = m_shown.find(source);
    // The template must contain "%s": without it find gives npos and replace throws.
    text.replace(text.find("%s"), 2,
                 shown != m_shown.end() ? shown->second.first : CPath(source).GetFileName());
    Say(text);
}

void CTerminalRun::Message(int nIndex, const std::string& strText)
{
    Announce(nIndex);
    if (m_options.nQuiet < 2)
        Say(Shown(nIndex) + ": " + strText);
}

void CTerminalRun::Progress(int nIndex, int nDone)
{
    std::lock_guard lock(m_mutex);
    // The count replaces the file's previous one, so nDone is the file's pages so far, not an
    // increase. With 100 pages in finished files and two others at 5 and 7, the line is given 112.
    m_pagesUnderWay[nIndex] = nDone;
    const long long nUnderWay =
        std::accumulate(m_pagesUnderWay.begin(), m_pagesUnderWay.end(), 0LL,
                        [](long long n, const auto& file) { return n + file.second; });
    m_line->Update(m_nFilesDone, m_nPagesDone + nUnderWay);
}

void CTerminalRun::Finished(int nIndex, const CEntryOutcome& outcome)
{
    // An up-to-date file still goes into the summary, the totals and the report below; only its
    // message differs.
    if (outcome.eKind == CEntryOutcome::EKind::UpToDate)
    {
        // Nothing was converted: said in a line of its own, not announced as a conversion.
        m_nAnnounced = std::max(m_nAnnounced, nIndex);
        if (m_options.nQuiet == 0 && !m_line)
            Say(Shown(nIndex) + ": up to date: " + outcome.strOutputPath);
    }
    else
        Announce(nIndex);
    const CConvertItem& item = m_pJob->Plan().items[static_cast<std::size_t>(nIndex)];
    m_summary.Add(item.nEntry, item.strSourcePath, outcome);
    m_totals.Add(outcome);
    if (m_options.pReport)
    {
        const auto shown = m_shown.find(item.strSourcePath);
        m_options.pReport->WriteFile(shown != m_shown.end() ? shown->second.second : item.strSourcePath,
                                     m_strTextFileShown.value_or(outcome.strOutputPath), outcome);
    }
    {
        std::lock_guard lock(m_mutex);
        ++m_nFilesDone;
        m_nPagesDone += outcome.stats.nPagesConverted;
        // The file's pages move to the finished total under one lock; left in the map they would
        // be counted twice by the next Progress.
        m_pagesUnderWay.erase(nIndex);
        // The last file forces a drawing, so the final count is not dropped by the limit on
        // redraws.
        if (m_line)
            m_line->Update(m_nFilesDone, m_nPagesDone,
                           m_nFilesDone == static_cast<int>(m_pJob->Plan().items.size()));
    }
    if (outcome.eKind != CEntryOutcome::EKind::Written || m_options.nQuiet > 0)
        return;
    // A text file that lacks something says so, one line for each thing; it is still a result.
    for (std::size_t nStart = 0; nStart < outcome.strWarning.size();)
    {
        std::size_t nEnd = outcome.strWarning.find('\n', nStart);
        if (nEnd == std::string::npos)
            nEnd = outcome.strWarning.size();
        Say(Shown(nIndex) + ": warning: " + outcome.strWarning.substr(nStart, nEnd - nStart));
        // Steps over the line break: "a\nb" gives two warnings, and a break at the very end gives
        // no empty one.
        nStart = nEnd + 1;
    }
    // The name the text file would have had, in the folder it went to.
    const std::string usual =
        CPath(item.strOutputPath).GetFolder() + CPath(item.strSourcePath).GetFileTitle() + ".txt";
    if (item.strOutputPath != usual)
        Say(item.strSourcePath + ": written to '" + item.strOutputPath +
            "': an earlier file of this run has the name '" + usual + "'");
}

void CTerminalRun::End(int nExitStatus, const std::string& strShard)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_line)
            m_line->Clear();
        // Gone for good, so a later Say cannot bring the line back.
        m_line.reset();
    }
    // A single file needs no tally; a quiet level of 1 still prints it, 2 does not.
    if (m_summary.FileCount() > 1 && m_options.nQuiet < 2)
        std::fprintf(m_pErr, "%s\n", m_summary.Tally().c_str());
    // The time runs from Attach. These fields are filled in before WriteTotals, which gets the
    // totals as they stand.
    m_totals.dSeconds = std::chrono::duration<double>(CProgressLine::Clock::now() - m_start).count();
    m_totals.nExitStatus = nExitStatus;
    m_totals.strShard = strShard;
    if (m_options.pReport)
        m_options.pReport->WriteTotals(m_totals);
}

std::string CTerminalRun::Shown(int nIndex) const
{
    const std::string& source = m_pJob->Plan().items[static_cast<std::size_t>(nIndex)].strSourcePath;
    const auto shown = m_shown.find(source);
    return shown != m_shown.end() ? shown->second.first : source;
}
