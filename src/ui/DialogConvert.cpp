#include "ui/DialogConvert.h"

#include "app/VorlixRIV2AzovApp.h"
#include "controls/KCBusyProgressCtrl.h"
#include "convert/ConvertBatchThread.h"
#include "convert/ConvertItemThread.h"
#include "convert/ConvertJob.h"
#include "convert/ConvertQueue.h"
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
    m_btnStop->setToolTip(tr("Stop after the file being converted"));
    connect(m_btnStop, &QPushButton::clicked, this,
            [this]
            {
                if (g_hStopEvent)
                    g_hStopEvent->Set();
                m_btnStop->setEnabled(false);
            });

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
    // The files and their page ranges are decided here, on this thread; the worker reads
    // nothing of the queue.
    m_queue.RebuildConvertList();
    std::vector<CConvertItem> items = m_bBatch ? m_queue.GetConvertList() : m_queue.RowConvertList(m_nItem);
    g_hStopEvent = std::make_shared<CStopEvent>();
    const std::shared_ptr<CStopEvent> stop = g_hStopEvent;
    const bool bBatch = m_bBatch;
    m_pThread = QThread::create(
        [this, stop, bBatch, items = std::move(items)]() mutable
        {
            CConvertJob job{m_app, std::move(items), *this, *stop};
            m_nWorkerResult = bBatch ? ConvertBatchThread(job) : ConvertItemThread(job);
        });
    if (!m_pThread)
        return;
    m_bRunning = true;
    QEventLoop pump;
    connect(m_pThread, &QThread::finished, &pump, &QEventLoop::quit);
    m_pThread->start();
    Q_EMIT RunStarted();
    pump.exec();
    m_pThread->wait();
    delete m_pThread;
    m_pThread = nullptr;
    m_bRunning = false;
    accept();
}

template <class Fn> void CDialogConvert::OnUiThread(Fn&& fn)
{
    if (QThread::currentThread() == thread())
        fn();
    else
        QMetaObject::invokeMethod(this, std::forward<Fn>(fn), Qt::BlockingQueuedConnection);
}

void CDialogConvert::SetMessageText(const std::string& strText)
{
    OnUiThread([this, &strText] { m_ctrlMessage->setText(QString::fromStdString(strText)); });
}

void CDialogConvert::ShowMessage(const std::string& strText)
{
    CMessageService::Show(strText);
}

void CDialogConvert::StopBusy()
{
    OnUiThread([this] { m_ctrlBusy->StopAnimation(); });
}

void CDialogConvert::EndRun()
{
    // The window closes as soon as the worker has ended (see StartRun), which this
    // request always precedes; closing it earlier would leave the worker reporting to
    // a closed window.
}

void CDialogConvert::SetOutcome(int nEntry, const CEntryOutcome& outcome)
{
    OnUiThread([this, nEntry, &outcome] { m_queue.SetOutcome(nEntry, outcome); });
}

void CDialogConvert::keyPressEvent(QKeyEvent* pEvent)
{
    // Keys have no effect on the window while a run is going on.
    if (m_bRunning)
    {
        pEvent->accept();
        return;
    }
    QDialog::keyPressEvent(pEvent);
}

void CDialogConvert::closeEvent(QCloseEvent* pEvent)
{
    if (m_bRunning)
        pEvent->ignore();
    else
        QDialog::closeEvent(pEvent);
}

void CDialogConvert::reject()
{
    if (!m_bRunning)
        QDialog::reject();
}
