// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RunController.h"

#include "app/VorlixRIV2AzovApp.h"
#include "convert/ConvertFile.h"
#include "convert/ConvertJob.h"
#include "convert/ConvertQueue.h"
#include "convert/ConvertTexts.h"
#include "convert/EntryOutcome.h"
#include "convert/RunPasswords.h"
#include "convert/SettingsRunPlan.h"
#include "desktop/MessageService.h"
#include "ui/CommandTable.h"
#include "ui/DialogConvert.h"

#include <QWidget>

CRunController::CRunController(CVorlixRIV2AzovApp& app, CConvertQueue& queue, QWidget* pOwner)
    : QObject(pOwner), m_app(app), m_queue(queue), m_pOwner(pOwner)
{
}

CRunController::~CRunController()
{
    // A run that goes on ends without a further question, which nobody would answer: the
    // job's threads end before what its handlers use goes.
    m_bQuiet = true;
    m_pJob.reset();
}

CRunPlan CRunController::MakePlan(const CVorlixRIV2AzovApp& app, std::vector<CConvertItem> items)
{
    // A page without a text layer names the window's own option.
    return CSettingsRunPlan::Make(app, std::move(items), CCommandTable::Of(ECommand::RecogniseText).pszLabel);
}

bool CRunController::Start(bool bBatch, int nItem, const std::vector<int>& arrEntries)
{
    if (m_pJob)
        return false;
    // The files, their page ranges and text files are decided here, on this thread; the
    // job reads nothing of the queue or the settings.
    m_queue.RebuildConvertList();
    std::vector<CConvertItem> items = !arrEntries.empty() ? m_queue.EntriesConvertList(arrEntries)
                                      : bBatch            ? m_queue.GetConvertList()
                                                          : m_queue.RowConvertList(nItem);
    if (!bBatch && arrEntries.empty() && items.empty())
    {
        // No such row.
        m_nResult = -1;
        return false;
    }
    // Each entry keeps its own text file from run to run, so that no run writes another's.
    m_queue.AssignTextPaths(items, [this](const std::string& strSource, const std::string& strAddedFrom)
                            { return CSettingsRunPlan::TextPath(m_app, strSource, strAddedFrom); });
    CRunPlan plan = MakePlan(m_app, std::move(items));
    // A row's own run ends at its refused range; in a batch a refusal refuses that file alone.
    plan.bRangeRefusalEndsRun = !bBatch && arrEntries.empty();
    // Start Convert may leave out what is up to date; a row's own Convert always converts.
    plan.bSkipUpToDate = bBatch && m_app.m_nSkipUpToDate == 1;

    // Every file of the run is listed; a file the run never reaches keeps no outcome. Its
    // entry is found again by id, whatever happens to the list meanwhile.
    m_summary.Clear();
    m_summary.SetTextForm(plan.TextForm());
    m_arrEntryIds.clear();
    for (const CConvertItem& item : plan.items)
    {
        m_summary.Add(item.nEntry, item.strSourcePath);
        m_arrEntryIds.push_back(m_queue.GetEntries()[static_cast<std::size_t>(item.nEntry)].nId);
    }
    m_pJob = std::make_unique<CConvertJob>(std::move(plan));
    CConvertJob* pJob = m_pJob.get();
    m_pPasswords = std::make_unique<CRunPasswords>();
    m_bQuiet = false;
    // Each message names its file; in a run of several files the user may let the rest of
    // the run go on without stopping: the rows keep what happened all the same.
    const bool bOffer = pJob->Plan().items.size() > 1;
    pJob->SetMessageHandler(
        [this, pJob, bOffer](int nIndex, const std::string& strText)
        {
            // Nothing more to say of files the user chose to skip for want of a password.
            if (m_bQuiet || (m_pPasswords->IsSkipping() && ConvertTexts::IsPasswordRefusal(strText)))
                return;
            const std::string& file = pJob->Plan().items[static_cast<std::size_t>(nIndex)].strSourcePath;
            if (CMessageService::ShowAboutFile(strText, file, bOffer))
                m_bQuiet = true;
        });
    // A document with an open password asks for it, unless the user chose to skip protected
    // files or not to stop for further problems in this run; a password given for the others
    // is tried first on each later protected file.
    pJob->SetPasswordHandler(
        [this, bOffer](int nIndex, const std::string& strFile, bool bRetry)
        {
            return m_pPasswords->Password(nIndex, strFile, bRetry, !m_bQuiet,
                                          [bOffer](const std::string& strAsked, bool bAgain)
                                          {
                                              CMessageService::CPasswordAnswer answer =
                                                  CMessageService::AskPassword(strAsked, bAgain, bOffer);
                                              return CRunPasswords::CAnswer{std::move(answer.strPassword),
                                                                            answer.bSkipProtected,
                                                                            answer.bUseForOthers};
                                          });
        });

    // The last run's window goes; this run's watches the job before anything else does, so
    // that it says how the run ended before it is closed.
    delete m_pProgress;
    m_pProgress = new CDialogConvert(m_pOwner ? m_pOwner->window() : nullptr);
    m_pProgress->Watch(*pJob);
    connect(pJob, &CConvertJob::FileFinished, this,
            [this](int nIndex, int, const CEntryOutcome& outcome) { OnFileFinished(nIndex, outcome); });
    connect(pJob, &CConvertJob::RunFinished, this, &CRunController::OnRunFinished);
    m_pProgress->open();
    // Whoever watches the run connects to the job before it sends anything.
    Q_EMIT Started(pJob);
    pJob->Start();
    return true;
}

void CRunController::Stop()
{
    if (m_pProgress && m_pProgress->IsRunning())
        m_pProgress->Stop();
    else if (m_pJob)
        m_pJob->Stop();
}

void CRunController::OnFileFinished(int nIndex, const CEntryOutcome& outcome)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_arrEntryIds.size()))
        return;
    // The entry's views show the outcome.
    const int nEntry = m_queue.FindEntry(m_arrEntryIds[static_cast<std::size_t>(nIndex)]);
    if (nEntry >= 0)
        m_queue.SetOutcome(nEntry, outcome);
    m_summary.SetOutcome(nIndex, outcome);
}

void CRunController::OnRunFinished(int nResult, bool bCompleted)
{
    m_nResult = nResult;
    if (m_pProgress)
        m_pProgress->accept();
    // The job has sent its last signal; its threads end with it, once this has returned.
    CConvertJob* pJob = m_pJob.release();
    pJob->setParent(this);
    pJob->deleteLater();
    Q_EMIT Finished(nResult, bCompleted);
}
