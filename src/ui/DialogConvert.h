// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/RunProgress.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

class CConvertJob;
class CKCBusyProgressCtrl;
class QLabel;
class QPushButton;

// The small window over the main window while a conversion run goes on: a message line
// ("File 3 of 12: NAME" and the pages done of it), an indicator that moves until the first
// file starts and then shows how much of the run is done, and a Stop button. It only watches
// a job that its owner started: it shows the job's signals, and its Stop button and Escape
// (after asking) stop the job. Its owner shows it window-modal and closes it when the run
// has ended.
class CDialogConvert : public QDialog
{
    Q_OBJECT
public:
    explicit CDialogConvert(QWidget* pParent = nullptr);
    ~CDialogConvert() override;

    // Shows the job's progress from now on, until its RunFinished.
    void Watch(CConvertJob& job);
    // Between Watch and the job's RunFinished.
    bool IsRunning() const { return m_bRunning; }

    // Ends the run at once, as the Stop button does: the files being converted keep their
    // old text files, and the window says "Stopping..." until the job has ended.
    void Stop();

    QLabel* MessageLine() const { return m_ctrlMessage; }
    CKCBusyProgressCtrl* BusyIndicator() const { return m_ctrlBusy; }
    QPushButton* StopButton() const { return m_btnStop; }

protected:
    void showEvent(QShowEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void reject() override;

private:
    void OnInitDialog();
    void OnFileStarted(int nIndex, int nCount, const QString& strName);
    void OnPageProgress(int nIndex, int nDone, int nTotal);
    void OnPageRecognising(int nIndex, int nPage, int nTotal);
    void OnFileFinished(int nIndex);
    void OnRunFinished(bool bCompleted);
    void ShowProgress();
    void RefreshProgress();

    QLabel* m_ctrlMessage = nullptr;
    CKCBusyProgressCtrl* m_ctrlBusy = nullptr;
    QPushButton* m_btnStop = nullptr;
    QPointer<CConvertJob> m_pJob;
    bool m_bRunning = false;
    bool m_bStopping = false;
    CRunProgress m_progress;
    QTimer m_progressRefresh;
    bool m_bFinished = false; // "Convert Finished." is shown
    static constexpr int kProgressSteps = 1000;
    static constexpr int kRefreshMs = 100;
};
