#pragma once

#include "convert/IConvertRun.h"

#include <QDialog>

#include <memory>

class CConvertQueue;
class CKCBusyProgressCtrl;
class CStopEvent;
class CVorlixRIV2AzovApp;
class QLabel;
class QPushButton;
class QThread;

// The small modal window behind every conversion run: a message line, a moving busy
// indicator and a Stop button. Its first paint starts one worker (a batch run or one
// row) and it keeps the program responsive until the worker has ended, then closes.
// What to convert is decided from the queue's entries when the run starts. The worker
// reaches the window and the queue only through the run interface; every request is
// carried out on the user-interface thread while the worker waits.
class CDialogConvert : public QDialog, public IConvertRun
{
    Q_OBJECT
public:
    CDialogConvert(CVorlixRIV2AzovApp& app, CConvertQueue& queue, QWidget* pParent = nullptr);
    ~CDialogConvert() override;

    int DoModal() { return exec(); }
    // The worker's result once the run has ended (0 finished or stopped, -1 refused).
    int GetWorkerResult() const { return m_nWorkerResult; }
    bool IsRunning() const { return m_bRunning; }

    // IConvertRun
    void SetMessageText(const std::string& strText) override;
    void ShowMessage(const std::string& strText) override;
    void StopBusy() override;
    void EndRun() override;
    // Writes the outcome into the queue's entry, which its views then show.
    void SetOutcome(int nEntry, const CEntryOutcome& outcome) override;

    QLabel* MessageLine() const { return m_ctrlMessage; }
    CKCBusyProgressCtrl* BusyIndicator() const { return m_ctrlBusy; }
    QPushButton* StopButton() const { return m_btnStop; }

    bool m_bBatch = true;
    int m_nItem = 0;

Q_SIGNALS:
    // The worker has been started (tests and the busy cursor use it).
    void RunStarted();

protected:
    void showEvent(QShowEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void reject() override;

private:
    void OnInitDialog();
    void StartRun();
    // Runs fn on the user-interface thread and waits for it.
    template <class Fn> void OnUiThread(Fn&& fn);

    CVorlixRIV2AzovApp& m_app;
    CConvertQueue& m_queue;
    QLabel* m_ctrlMessage = nullptr;
    CKCBusyProgressCtrl* m_ctrlBusy = nullptr;
    QPushButton* m_btnStop = nullptr;
    QThread* m_pThread = nullptr;
    bool m_bFirstPaint = true;
    bool m_bRunning = false;
    int m_nWorkerResult = 0;
};

// The dialog of the current run, and the current run's stop signal.
extern CDialogConvert* g_pDialogConvert;
extern std::shared_ptr<CStopEvent> g_hStopEvent;
