// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DialogConvert.h"

#include "app/VorlixRIV2AzovApp.h"
#include "controls/KCBusyProgressCtrl.h"
#include "convert/ConvertJob.h"
#include "convert/ConvertTexts.h"
#include "desktop/MessageService.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CDialogConvert::CDialogConvert(QWidget* pParent) : QDialog(pParent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("DialogConvert"));
    // Over the main window, whose commands wait while the run goes on; the rest of the
    // desktop stays free.
    setWindowModality(Qt::WindowModal);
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

CDialogConvert::~CDialogConvert() = default;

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
    m_ctrlBusy->StartAnimation();
}

void CDialogConvert::Watch(CConvertJob& job)
{
    m_pJob = &job;
    m_bRunning = true;
    // The job's threads report; this window shows them on its own thread.
    connect(&job, &CConvertJob::FileStarted, this, &CDialogConvert::OnFileStarted);
    connect(&job, &CConvertJob::PageProgress, this, &CDialogConvert::OnPageProgress);
    connect(&job, &CConvertJob::PageRecognising, this, &CDialogConvert::OnPageRecognising);
    connect(&job, &CConvertJob::FileFinished, this, [this](int nIndex) { OnFileFinished(nIndex); });
    connect(&job, &CConvertJob::RunFinished, this,
            [this](int, bool bCompleted) { OnRunFinished(bCompleted); });
}

void CDialogConvert::showEvent(QShowEvent* pEvent)
{
    QDialog::showEvent(pEvent);
    // The blocks are sized for the indicator's final width, known once the window is laid out.
    m_ctrlBusy->RecalcBlockSize();
}

void CDialogConvert::Stop()
{
    if (!m_bRunning || m_bStopping)
        return;
    m_bStopping = true;
    if (m_pJob)
        m_pJob->Stop();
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

void CDialogConvert::OnFileFinished(int nIndex)
{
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

void CDialogConvert::OnRunFinished(bool bCompleted)
{
    m_bRunning = false;
    m_progressRefresh.stop();
    m_ctrlBusy->StopAnimation();
    if (!bCompleted)
    {
        // The last reports may still wait for the next refresh.
        RefreshProgress();
        return;
    }
    m_bFinished = true;
    m_ctrlMessage->setText(QString::fromUtf8(ConvertTexts::kFinished));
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
    // The owner closes the window when the run ends; a user closing it first is asked as
    // for Escape.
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
