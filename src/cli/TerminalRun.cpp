// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TerminalRun.h"

#include "app/Path.h"
#include "convert/ConvertJob.h"
#include "convert/ConvertTexts.h"

void CTerminalRun::Attach(CConvertJob& job)
{
    m_pJob = &job;
    job.SetMessageHandler([this](int nIndex, const std::string& strText) { Message(nIndex, strText); });
    // The job reports in file order from its reporting thread, while this one waits.
    QObject::connect(
        &job, &CConvertJob::FileFinished, &job,
        [this](int nIndex, int, const CEntryOutcome& outcome) { Finished(nIndex, outcome); },
        Qt::DirectConnection);
}

void CTerminalRun::Announce(int nIndex)
{
    if (nIndex <= m_nAnnounced)
        return;
    m_nAnnounced = nIndex;
    if (m_bQuiet)
        return;
    std::string text = ConvertTexts::kConverting;
    const std::string& source = m_pJob->Plan().items[static_cast<std::size_t>(nIndex)].strSourcePath;
    const auto shown = m_shownNames.find(source);
    text.replace(text.find("%s"), 2,
                 shown != m_shownNames.end() ? shown->second : CPath(source).GetFileName());
    std::fprintf(m_pErr, "%s\n", text.c_str());
}

void CTerminalRun::Message(int nIndex, const std::string& strText)
{
    Announce(nIndex);
    std::fprintf(m_pErr, "%s: %s\n", Shown(nIndex).c_str(), strText.c_str());
}

void CTerminalRun::Finished(int nIndex, const CEntryOutcome& outcome)
{
    Announce(nIndex);
    if (outcome.eKind != CEntryOutcome::EKind::Written)
    {
        m_bAllWritten = false;
        return;
    }
    const CConvertItem& item = m_pJob->Plan().items[static_cast<std::size_t>(nIndex)];
    // A text file that lacks something says so, one line for each thing; it is still a result.
    for (std::size_t nStart = 0; !m_bQuiet && nStart < outcome.strWarning.size();)
    {
        std::size_t nEnd = outcome.strWarning.find('\n', nStart);
        if (nEnd == std::string::npos)
            nEnd = outcome.strWarning.size();
        const std::string line = outcome.strWarning.substr(nStart, nEnd - nStart);
        std::fprintf(m_pErr, "%s: warning: %s\n", Shown(nIndex).c_str(), line.c_str());
        nStart = nEnd + 1;
    }
    // The name the text file would have had, in the folder it went to.
    const std::string usual =
        CPath(item.strOutputPath).GetFolder() + CPath(item.strSourcePath).GetFileTitle() + ".txt";
    if (!m_bQuiet && item.strOutputPath != usual)
        std::fprintf(m_pErr, "%s: written to '%s': an earlier file of this run has the name '%s'\n",
                     item.strSourcePath.c_str(), item.strOutputPath.c_str(), usual.c_str());
}

std::string CTerminalRun::Shown(int nIndex) const
{
    const std::string& source = m_pJob->Plan().items[static_cast<std::size_t>(nIndex)].strSourcePath;
    const auto shown = m_shownNames.find(source);
    return shown != m_shownNames.end() ? shown->second : source;
}
