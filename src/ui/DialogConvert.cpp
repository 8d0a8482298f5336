#include "ui/DialogConvert.h"

#include "app/VorlixRIV2AzovApp.h"
#include "controls/KCBusyProgressCtrl.h"
#include "convert/ConvertFile.h"
#include "convert/ConvertJob.h"
#include "convert/ConvertQueue.h"
#include "convert/ConvertTexts.h"
#include "convert/EntryOutcome.h"
#include "desktop/MessageService.h"
#include "platform/StopEvent.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

CDialogConvert* g_pDialogConvert = nullptr;
std::shared_ptr<CStopEvent> g_hStopEvent;

CDialogConvert::CDialogConvert(CVorlixRIV2AzovApp& app, CConvertQueue& queue, QWidget* pParent)
    : QDialog(pParent, Qt::Dialog | Qt::FramelessWindowHint), m_app(app), m_queue(queue)
{
    setObjectName(QStringLiteral("DialogConvert"));
    setModal(true);
    setWindowTitle(QString::fromUtf8(CVorlixRIV2AzovApp::kTitle));

    // A raised frame stands in for the window's own border, which this small window has
    // without a caption.
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    m_ctrlMessage = new QLabel(frame);
    m_ctrlMessage->setAlignment(Qt::AlignCenter);
    m_ctrlMessage->setWordWrap(true);
    m_ctrlMessage->setMinimumHeight(52);
    m_ctrlBusy = new CKCBusyProgressCtrl(frame);
    m_ctrlBusy->setFixedHeight(22);
    m_btnStop = new QPushButton(tr("Stop"), frame);
    m_btnStop->setAutoDefault(false);
    m_btnStop->setToolTip(tr("Stop the run now; the files being converted keep their old text files"));
    connect(m_btnStop, &QPushButton::clicked, this, &CDialogConvert::Stop);

    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addWidget(m_ctrlMessage);
    layout->addWidget(m_ctrlBusy);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnStop);
    layout->addLayout(buttons);
    setFixedSize(340, 150);

    OnInitDialog();
}

CDialogConvert::~CDialogConvert()
{
    if (g_pDialogConvert == this)
        g_pDialogConvert = nullptr;
}

void CDialogConvert::OnInitDialog()
{
    m_progressRefresh.setSingleShot(true);
    m_progressRefresh.setInterval(kRefreshMs);
    connect(&m_progressRefresh, &QTimer::timeout, this, &CDialogConvert::RefreshProgress);
    m_ctrlBusy->SetInterval(250);
    m_ctrlBusy->SetRange(-100, 100);
    m_ctrlBusy->SetGap(1);
    m_ctrlBusy->SetBlockCount(20);
    m_ctrlBusy->SetSubSteps(5);
    m_ctrlBusy->SetFillStyle(CKCBusyProgressCtrl::EFillStyle::SingleBlock);
    m_ctrlBusy->SetBusyStyle(CKCBusyProgressCtrl::EBusyStyle::Bounce);
    g_pDialogConvert = this;
    m_ctrlBusy->StartAnimation();
}

void CDialogConvert::showEvent(QShowEvent* pEvent)
{
    QDialog::showEvent(pEvent);
    // The blocks are sized for the indicator's final width, known once the window is laid out.
    m_ctrlBusy->RecalcBlockSize();
}

void CDialogConvert::paintEvent(QPaintEvent* pEvent)
{
    QDialog::paintEvent(pEvent);
    if (!m_bFirstPaint)
        return;
    m_bFirstPaint = false;
    // The run starts once this paint has finished, so the window is on screen, its
    // indicator moving, before the worker begins.
    QTimer::singleShot(0, this, &CDialogConvert::StartRun);
}

void CDialogConvert::StartRun()
{
    // The files, their page ranges and text files are decided here, on this thread; the
    // job reads nothing of the queue.
    m_queue.RebuildConvertList();
    std::vector<CConvertItem> items = !m_arrEntries.empty() ? m_queue.EntriesConvertList(m_arrEntries)
                                      : m_bBatch            ? m_queue.GetConvertList()
                                                            : m_queue.RowConvertList(m_nItem);
    if (!m_bBatch && items.empty())
    {
        // No such row.
        m_nWorkerResult = -1;
        accept();
        return;
    }
    // Each entry keeps its own text file from run to run, so that no run writes another's.
    m_queue.AssignTextPaths(items, [this](const std::string& strSource)
                            { return MakeOutputPath(m_app, strSource); });
    CRunPlan plan = CRunPlan::Make(m_app, std::move(items));
    // A row's own run ends at its refused range; in a batch a refusal refuses that file alone.
    plan.bRangeRefusalEndsRun = !m_bBatch && m_arrEntries.empty();
    g_hStopEvent = std::make_shared<CStopEvent>();
    m_pJob = std::make_unique<CConvertJob>(m_app, std::move(plan), *g_hStopEvent);
    // Every file of the run is listed; a file the run never reaches keeps no outcome.
    m_summary.Clear();
    for (const CConvertItem& item : m_pJob->Plan().items)
        m_summary.Add(item.nEntry, item.strSourcePath);
    // Each message names its file; in a run of several files the user may let the rest of
    // the run go on without stopping: the rows keep what happened all the same.
    const bool bOffer = m_pJob->Plan().items.size() > 1;
    m_pJob->SetMessageHandler(
        [this, bOffer](int nIndex, const std::string& strText)
        {
            // Nothing more to say of files the user chose to skip for want of a password.
            if (m_bQuiet || (m_passwords.IsSkipping() && strText == ConvertTexts::kNeedsPassword))
                return;
            const std::string& file = m_pJob->Plan().items[static_cast<std::size_t>(nIndex)].strSourcePath;
            if (CMessageService::ShowAboutFile(strText, file, bOffer))
                m_bQuiet = true;
        });
    // A document with an open password asks for it, unless the user chose to skip protected
    // files or not to stop for further problems in this run; a password given for the others
    // is tried first on each later protected file.
    m_pJob->SetPasswordHandler(
        [this, bOffer](int nIndex, const std::string& strFile, bool bRetry)
        {
            return m_passwords.Password(nIndex, strFile, bRetry, !m_bQuiet,
                                        [bOffer](const std::string& strAsked, bool bAgain)
                                        {
                                            CMessageService::CPasswordAnswer answer =
                                                CMessageService::AskPassword(strAsked, bAgain, bOffer);
                                            return CRunPasswords::CAnswer{std::move(answer.strPassword),
                                                                          answer.bSkipProtected,
                                                                          answer.bUseForOthers};
                                        });
        });
    connect(m_pJob.get(), &CConvertJob::FileStarted, this, &CDialogConvert::OnFileStarted);
    connect(m_pJob.get(), &CConvertJob::PageProgress, this, &CDialogConvert::OnPageProgress);
    connect(m_pJob.get(), &CConvertJob::PageRecognising, this, &CDialogConvert::OnPageRecognising);
    connect(m_pJob.get(), &CConvertJob::FileFinished, this, &CDialogConvert::OnFileFinished);
    connect(m_pJob.get(), &CConvertJob::RunFinished, this, &CDialogConvert::OnRunFinished);
    const std::shared_ptr<CStopEvent> stop = g_hStopEvent;
    CConvertJob* pJob = m_pJob.get();
    m_pThread = QThread::create([this, pJob, stop] { m_nWorkerResult = pJob->Run(); });
    if (!m_pThread)
        return;
    m_bRunning = true;
    QEventLoop pump;
    connect(m_pThread, &QThread::finished, &pump, &QEventLoop::quit);
    m_pThread->start();
    Q_EMIT RunStarted();
    pump.exec();
    // The last reports may still wait for the next refresh.
    m_progressRefresh.stop();
    if (!m_bFinished)
        RefreshProgress();
    m_pThread->wait();
    delete m_pThread;
    m_pThread = nullptr;
    m_bRunning = false;
    accept();
}

void CDialogConvert::Stop()
{
    if (!m_bRunning || m_bStopping)
        return;
    m_bStopping = true;
    if (g_hStopEvent)
        g_hStopEvent->Set();
    m_btnStop->setEnabled(false);
    m_ctrlMessage->setText(tr("Stopping..."));
}

void CDialogConvert::OnFileStarted(int nIndex, int nCount, const QString& strName)
{
    // From the first file on, the indicator shows how much of the run is done.
    if (m_ctrlBusy->GetMode() != CKCBusyProgressCtrl::EMode::Progress)
    {
        m_ctrlBusy->SetMode(CKCBusyProgressCtrl::EMode::Progress);
        m_ctrlBusy->SetRange(0, kProgressSteps);
        m_ctrlBusy->SetPosition(0);
    }
    m_progress.FileStarted(nIndex, nCount, strName.toStdString());
    ShowProgress();
    Q_EMIT FileStarted(nIndex, nCount, strName);
}

void CDialogConvert::OnPageProgress(int nIndex, int nDone, int nTotal)
{
    m_progress.PageProgress(nIndex, nDone, nTotal);
    ShowProgress();
}

void CDialogConvert::OnPageRecognising(int nIndex, int nPage, int nTotal)
{
    m_progress.PageRecognising(nIndex, nPage, nTotal);
    ShowProgress();
}

void CDialogConvert::OnFileFinished(int nIndex, int nEntry, const CEntryOutcome& outcome)
{
    m_queue.SetOutcome(nEntry, outcome);
    m_summary.SetOutcome(nIndex, outcome);
    m_progress.FileFinished(nIndex);
    ShowProgress();
}

void CDialogConvert::ShowProgress()
{
    // Reports come page by page from every worker: the window shows them a few times a
    // second, which is all the eye takes in, and keeps its thread free.
    if (!m_bFinished && !m_progressRefresh.isActive())
        m_progressRefresh.start();
}

void CDialogConvert::RefreshProgress()
{
    m_ctrlBusy->SetPosition(static_cast<int>(m_progress.Fraction() * kProgressSteps));
    // After Stop the window says only that.
    if (!m_bStopping)
        m_ctrlMessage->setText(QString::fromStdString(m_progress.Text()));
}

void CDialogConvert::OnRunFinished(int, bool bCompleted)
{
    if (!bCompleted)
        return;
    m_bFinished = true;
    m_progressRefresh.stop();
    m_ctrlMessage->setText(QString::fromUtf8(ConvertTexts::kFinished));
    m_ctrlBusy->StopAnimation();
    m_ctrlBusy->SetPosition(kProgressSteps);
}

void CDialogConvert::keyPressEvent(QKeyEvent* pEvent)
{
    // While a run goes on, Escape asks whether to stop it; other keys have no effect on the
    // window.
    if (m_bRunning)
    {
        pEvent->accept();
        if (pEvent->key() == Qt::Key_Escape && pEvent->modifiers() == Qt::NoModifier)
            reject();
        return;
    }
    QDialog::keyPressEvent(pEvent);
}

void CDialogConvert::closeEvent(QCloseEvent* pEvent)
{
    // The run closes the window when it ends; a user closing it first is asked as for Escape.
    if (m_bRunning)
    {
        pEvent->ignore();
        if (pEvent->spontaneous())
            reject();
    }
    else
    {
        QDialog::closeEvent(pEvent);
    }
}

void CDialogConvert::reject()
{
    if (!m_bRunning)
    {
        QDialog::reject();
        return;
    }
    // The run may end while the question is open; Stop does nothing then.
    if (!m_bStopping &&
        CMessageService::Ask("Stop the conversion? Files not converted yet keep their old text files."))
        Stop();
}
