#include "convert/ConvertJob.h"

#include "app/Path.h"
#include "convert/ConvertFile.h"
#include "convert/ConvertTexts.h"
#include "convert/IConvertRun.h"
#include "convert/RunEngine.h"
#include "convert/WorkerClient.h"
#include "platform/FileSystem.h"
#include "platform/ShellService.h"
#include "platform/StopEvent.h"

#include <chrono>
#include <thread>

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
        const auto& item = m_job.m_plan.items[static_cast<std::size_t>(m_nIndex)];
        Q_EMIT m_job.FileStarted(m_nIndex, static_cast<int>(m_job.m_plan.items.size()),
                                 QString::fromStdString(CPath(item.strSourcePath).GetFileName()));
    }
    void ShowMessage(const std::string& strText) override { m_arrMessages.push_back(strText); }
    void PageDone(int nDone, int nTotal) override { Q_EMIT m_job.PageProgress(m_nIndex, nDone, nTotal); }
    void PageRecognising(int nPage, int nTotal) override
    {
        Q_EMIT m_job.PageRecognising(m_nIndex, nPage, nTotal);
    }
    std::optional<std::string> AskPassword(bool bRetry) override
    {
        if (!m_job.m_fnPassword || m_job.IsStopped())
            return std::nullopt;
        // Questions come in file order, after the messages of the files before, whose answers
        // (not to stop for further problems) may settle this one.
        {
            std::unique_lock lock(m_job.m_mutex);
            while (m_job.m_nReported < m_nIndex && !m_job.IsStopped() && !m_job.IsCut(m_nIndex))
                m_job.m_changed.wait_for(lock, std::chrono::milliseconds(50));
        }
        std::lock_guard lock(m_job.m_passwordMutex);
        if (m_job.IsStopped())
            return std::nullopt;
        return m_job.m_fnPassword(
            m_nIndex, m_job.m_plan.items[static_cast<std::size_t>(m_nIndex)].strSourcePath, bRetry);
    }

    std::vector<std::string> m_arrMessages;

private:
    CConvertJob& m_job;
    int m_nIndex;
};

CConvertJob::CConvertJob(const CVorlixRIV2AzovApp& app, CRunPlan plan, const CStopEvent& stop)
    : m_app(app), m_plan(std::move(plan)), m_stop(stop)
{
    qRegisterMetaType<CEntryOutcome>();
}

CConvertJob::~CConvertJob() = default;

bool CConvertJob::IsStopped() const
{
    return m_stop.IsSet();
}

std::vector<std::unique_ptr<CWorkerClient>> CConvertJob::Borrow(int nMax)
{
    std::lock_guard lock(m_mutex);
    std::vector<std::unique_ptr<CWorkerClient>> clients;
    while (nMax-- > 0 && !m_arrIdle.empty())
    {
        clients.push_back(std::move(m_arrIdle.back()));
        m_arrIdle.pop_back();
    }
    return clients;
}

void CConvertJob::GiveBack(std::vector<std::unique_ptr<CWorkerClient>> arrClients)
{
    std::lock_guard lock(m_mutex);
    for (auto& client : arrClients)
    {
        client->SetStopTest([this] { return IsStopped(); });
        m_arrIdle.push_back(std::move(client));
    }
}

void CConvertJob::Slot(std::unique_ptr<CWorkerClient> pClient)
{
    CRunEngine engine(*this, *pClient);
    int nIndex = -1;
    pClient->SetStopTest([this, &engine, &nIndex]
                         { return IsStopped() || IsCut(nIndex) || engine.IsCancelled(); });
    const int nCount = static_cast<int>(m_plan.items.size());
    while (true)
    {
        {
            std::lock_guard lock(m_mutex);
            if (IsStopped() || m_nNext >= nCount || IsCut(m_nNext))
                break;
            nIndex = m_nNext++;
        }
        const CConvertItem& item = m_plan.items[static_cast<std::size_t>(nIndex)];
        CFileRun run(*this, nIndex);
        engine.SetFile(nIndex, item.strSourcePath);
        CConvertResult result;
        if (m_plan.bNameMissingFiles && !CFileSystem::PathExists(item.strSourcePath))
        {
            run.SetMessageText({});
            result.strOutputPath = item.strOutputPath;
            result.strMessage = ConvertTexts::kMissing;
            run.ShowMessage(result.strMessage);
        }
        else
            result = ConvertFile(m_app, run, engine, item.strSourcePath, item.rule, item.strOutputPath);
        // The files after a refused page range are not started; those under way stop.
        if (result.eOutcome == EConvertOutcome::RangeRefused && m_plan.bRangeRefusalEndsRun)
        {
            int nCut = m_nCut.load();
            while (nIndex + 1 < nCut && !m_nCut.compare_exchange_weak(nCut, nIndex + 1))
            {
            }
        }
        {
            std::lock_guard lock(m_mutex);
            CFileReport& report = m_arrReports[static_cast<std::size_t>(nIndex)];
            report.result = std::move(result);
            report.arrMessages = std::move(run.m_arrMessages);
            report.bDone = true;
        }
        m_changed.notify_all();
    }
    {
        std::lock_guard lock(m_mutex);
        pClient->SetStopTest([this] { return IsStopped(); });
        m_arrIdle.push_back(std::move(pClient));
        --m_nSlotsRunning;
    }
    m_changed.notify_all();
}

int CConvertJob::Run()
{
    const int nCount = static_cast<int>(m_plan.items.size());
    if (nCount == 0)
    {
        // Nothing to convert: no final message and nothing opened.
        Q_EMIT RunFinished(0, false);
        return 0;
    }
    m_arrReports.assign(static_cast<std::size_t>(nCount), {});
    m_nNext = 0;
    m_nReported = 0;
    m_nCut = nCount;
    const int nJobs = std::max(1, m_plan.nJobs);
    const int nSlots = std::min(nJobs, nCount);
    // Workers without a file of their own wait for a long file to share.
    for (int i = nSlots; i < nJobs; ++i)
        m_arrIdle.push_back(std::make_unique<CWorkerClient>(m_plan.worker, [this] { return IsStopped(); }));
    std::vector<std::thread> slots;
    m_nSlotsRunning = nSlots;
    for (int i = 0; i < nSlots; ++i)
        slots.emplace_back(&CConvertJob::Slot, this,
                           std::make_unique<CWorkerClient>(m_plan.worker, [this] { return IsStopped(); }));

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
    {
        // The workers end with the run.
        std::lock_guard lock(m_mutex);
        m_arrIdle.clear();
    }

    if (bRangeRefused)
    {
        Q_EMIT RunFinished(-1, false);
        return -1;
    }
    if (IsStopped())
    {
        Q_EMIT RunFinished(0, false);
        return 0;
    }
    OpenResults(arrResultPaths);
    Q_EMIT RunFinished(0, true);
    return 0;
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
