// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/ConvertJob.h"

#include "app/Path.h"
#include "convert/ConvertFile.h"
#include "convert/ConvertTexts.h"
#include "convert/IConvertRun.h"
#include "convert/RunEngine.h"
#include "convert/TextRecord.h"
#include "convert/WorkerClient.h"
#include "convert/WorkerPool.h"
#include "platform/FileSystem.h"
#include "platform/ShellService.h"

#include <chrono>

// What the conversion of one file reported, kept until the file's turn comes.
struct CConvertJob::CFileReport
{
    bool bDone = false;
    CConvertResult result;
    std::vector<std::string> arrMessages;
};

// The run of one file: progress goes out at once, messages wait for the file's turn.
class CConvertJob::CFileRun : public IConvertRun
{
public:
    CFileRun(CConvertJob& job, int nIndex) : m_job(job), m_nIndex(nIndex) {}

    void SetMessageText(const std::string&) override
    {
        Q_EMIT m_job.FileStarted(m_nIndex, static_cast<int>(m_job.m_plan.items.size()),
                                 QString::fromStdString(CPath(Item().strSourcePath).GetFileName()));
    }
    void ShowMessage(const std::string& strText) override { m_arrMessages.push_back(strText); }
    void PageDone(int nDone, int nTotal) override { Q_EMIT m_job.PageProgress(m_nIndex, nDone, nTotal); }
    void PageRecognising(int nPage, int nTotal) override
    {
        Q_EMIT m_job.PageRecognising(m_nIndex, nPage, nTotal);
    }
    std::optional<std::string> AskPassword(bool bRetry) override
    {
        if (m_job.IsStopped())
            return std::nullopt;
        // The passwords known beforehand come first, each once.
        const std::vector<std::string>& known = m_job.m_plan.arrPasswords;
        if (m_nKnownTried < known.size())
            return known[m_nKnownTried++];
        if (!m_job.m_fnPassword)
            return std::nullopt;
        // Questions come in file order, after the messages of the files before, whose answers
        // (not to stop for further problems) may settle this one.
        {
            std::unique_lock lock(m_job.m_mutex);
            m_job.m_changed.wait(
                lock, [this]
                { return m_job.m_nReported >= m_nIndex || m_job.IsStopped() || m_job.IsCut(m_nIndex); });
        }
        std::lock_guard lock(m_job.m_passwordMutex);
        if (m_job.IsStopped())
            return std::nullopt;
        // "Again" speaks of an answer given to this question before, not of a known password.
        const bool bAgain = bRetry && m_bAsked;
        m_bAsked = true;
        return m_job.m_fnPassword(m_nIndex, Item().strSourcePath, bAgain);
    }

    std::vector<std::string> m_arrMessages;

private:
    const CConvertItem& Item() const { return m_job.m_plan.items[static_cast<std::size_t>(m_nIndex)]; }

    CConvertJob& m_job;
    int m_nIndex;
    std::size_t m_nKnownTried = 0;
    bool m_bAsked = false;
};

CConvertJob::CConvertJob(CRunPlan plan, QObject* pParent)
    : QObject(pParent), m_plan(std::move(plan)),
      m_pPool(std::make_unique<CWorkerPool>(m_plan.worker, &m_stop))
{
    qRegisterMetaType<CEntryOutcome>();
}

CConvertJob::~CConvertJob()
{
    Stop();
    if (m_reporter.joinable())
        m_reporter.join();
}

void CConvertJob::Start()
{
    if (m_bStarted)
        return;
    m_bStarted = true;
    m_reporter = std::thread(&CConvertJob::Report, this);
}

void CConvertJob::Stop()
{
    m_stop.Set();
    // A question waiting for its file's turn ends with the run.
    {
        std::lock_guard lock(m_mutex);
    }
    m_changed.notify_all();
}

int CConvertJob::Wait()
{
    std::unique_lock lock(m_endMutex);
    m_ended.wait(lock, [this] { return m_bEnded || !m_bStarted; });
    return m_nResult;
}

void CConvertJob::Cut(int nIndex)
{
    int nCut = m_nCut.load();
    while (nIndex < nCut && !m_nCut.compare_exchange_weak(nCut, nIndex))
    {
    }
    {
        std::lock_guard lock(m_mutex);
        for (const CSlot& slot : m_arrSlots)
            if (slot.pEngine && IsCut(slot.nIndex))
                slot.pEngine->Cancel();
    }
    m_changed.notify_all();
}

void CConvertJob::Slot(int nSlot, std::unique_ptr<CWorkerClient> pClient)
{
    const int nCount = static_cast<int>(m_plan.items.size());
    {
        CRunEngine engine(*pClient, *m_pPool, m_stop,
                          {m_plan.nTimeout, m_plan.nSplitPages, m_plan.nMinPiecePages,
                           !m_plan.worker.strRecogniseLanguages.empty()});
        CSlot& slot = m_arrSlots[static_cast<std::size_t>(nSlot)];
        while (true)
        {
            int nIndex = -1;
            {
                // Taken with the file, so that a cut from now on reaches it.
                std::lock_guard lock(m_mutex);
                if (IsStopped() || m_nNext >= nCount || IsCut(m_nNext))
                    break;
                nIndex = m_nNext++;
                const CConvertItem& item = m_plan.items[static_cast<std::size_t>(nIndex)];
                engine.SetFile(item.strSourcePath);
                slot = {&engine, nIndex};
            }
            const CConvertItem& item = m_plan.items[static_cast<std::size_t>(nIndex)];
            CFileRun run(*this, nIndex);
            CConvertResult result;
            const auto started = std::chrono::steady_clock::now();
            // Refused before the run, missing or up to date: said without the engine.
            const auto decided = [&](const std::string& strMessage, bool bShown)
            {
                run.SetMessageText({});
                result.strOutputPath = item.strOutputPath.empty()
                                           ? MakeOutputPath(m_plan.output, item.strSourcePath)
                                           : item.strOutputPath;
                result.strMessage = strMessage;
                if (bShown)
                    run.ShowMessage(result.strMessage);
            };
            if (!item.strRefusal.empty())
                decided(item.strRefusal, true);
            else if (m_plan.bNameMissingFiles && !CFileSystem::PathExists(item.strSourcePath))
                decided(ConvertTexts::kMissing, true);
            else if (m_plan.bSkipUpToDate && CTextRecord::IsUpToDate(m_plan, item))
            {
                decided(ConvertTexts::kUpToDate, false);
                result.eOutcome = EConvertOutcome::UpToDate;
            }
            else
                result = ConvertFile(m_plan, run, engine, item.strSourcePath, item.rule, item.strOutputPath);
            result.stats.dSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            // The files after a refused page range are not started; those under way stop.
            if (result.eOutcome == EConvertOutcome::RangeRefused && m_plan.bRangeRefusalEndsRun)
                Cut(nIndex + 1);
            {
                std::lock_guard lock(m_mutex);
                CFileReport& report = m_arrReports[static_cast<std::size_t>(nIndex)];
                report.result = std::move(result);
                report.arrMessages = std::move(run.m_arrMessages);
                report.bDone = true;
            }
            m_changed.notify_all();
        }
        std::lock_guard lock(m_mutex);
        slot = {};
    }
    // The worker waits for a long file to share, or for the run's end.
    m_pPool->Release(std::move(pClient));
    {
        std::lock_guard lock(m_mutex);
        --m_nSlotsRunning;
    }
    m_changed.notify_all();
}

void CConvertJob::Report()
{
    const int nCount = static_cast<int>(m_plan.items.size());
    if (nCount == 0)
    {
        // Nothing to convert: no final message and nothing opened.
        Finish(0, false);
        return;
    }
    m_arrReports.assign(static_cast<std::size_t>(nCount), {});
    m_nNext = 0;
    m_nReported = 0;
    m_nCut = nCount;
    const int nJobs = std::max(1, m_plan.nJobs);
    const int nSlots = std::min(nJobs, nCount);
    m_arrSlots.assign(static_cast<std::size_t>(nSlots), {});
    std::vector<std::thread> slots;
    m_nSlotsRunning = nSlots;
    for (int i = 0; i < nSlots; ++i)
        slots.emplace_back(&CConvertJob::Slot, this, i, m_pPool->Acquire());
    // Workers without a file of their own wait for a long file to share.
    m_pPool->Reserve(nJobs - nSlots);

    // The reports go out in the order of the files.
    std::vector<std::string> arrResultPaths;
    bool bRangeRefused = false;
    for (int i = 0; i < nCount; ++i)
    {
        CFileReport report;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(
                lock,
                [&] { return m_arrReports[static_cast<std::size_t>(i)].bDone || m_nSlotsRunning == 0; });
            report = std::move(m_arrReports[static_cast<std::size_t>(i)]);
        }
        const int nEntry = m_plan.items[static_cast<std::size_t>(i)].nEntry;
        if (!report.bDone)
        {
            // Not started: the run was stopped or ended at a refused range. The row says so,
            // so that the file is not taken for one that was dealt with.
            CEntryOutcome outcome;
            outcome.eKind = CEntryOutcome::EKind::NotReached;
            outcome.strMessage =
                IsStopped() ? ConvertTexts::kNotReachedStopped : ConvertTexts::kNotReachedEnded;
            Q_EMIT FileFinished(i, nEntry, outcome);
            continue;
        }
        const CConvertResult& result = report.result;
        if (bRangeRefused)
        {
            // Converted before the run ended: the text file is there, and the row says so.
            if (result.bWritten)
                Q_EMIT FileFinished(i, nEntry, CEntryOutcome::FromResult(result));
            continue;
        }
        if (m_fnMessage)
            for (const std::string& text : report.arrMessages)
                m_fnMessage(i, text);
        {
            std::lock_guard lock(m_mutex);
            m_nReported = i + 1;
        }
        m_changed.notify_all();
        Q_EMIT FileFinished(i, nEntry, CEntryOutcome::FromResult(result));
        if (result.bWritten)
            arrResultPaths.push_back(result.strOutputPath);
        if (result.eOutcome == EConvertOutcome::RangeRefused && m_plan.bRangeRefusalEndsRun)
            bRangeRefused = true;
    }
    for (auto& slot : slots)
        slot.join();
    // The workers end with the run.
    m_pPool->Clear();

    if (bRangeRefused)
        Finish(-1, false);
    else if (IsStopped())
        Finish(0, false);
    else
    {
        OpenResults(arrResultPaths);
        Finish(0, true);
    }
}

void CConvertJob::Finish(int nResult, bool bCompleted)
{
    Q_EMIT RunFinished(nResult, bCompleted);
    {
        std::lock_guard lock(m_endMutex);
        m_nResult = nResult;
        m_bEnded = true;
    }
    m_ended.notify_all();
}

void CConvertJob::OpenResults(const std::vector<std::string>& arrResultPaths)
{
    // Only what this run wrote is opened: a refused file may have an old text file.
    if (m_plan.nOpenResult != 1 || arrResultPaths.empty())
        return;
    const std::string& first = arrResultPaths.front();
    if (m_plan.items.size() == 1)
        CShellService::Execute(CShellService::Verb::Open, first);
    else
    {
        const std::string folder = CPath(first).GetFolder();
        // The folder ends in '/' already.
        CShellService::Execute(CShellService::Verb::Explore, folder.empty() ? std::string("./") : folder);
    }
}
