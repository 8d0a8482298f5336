#pragma once

#include "convert/RunPasswords.h"
#include "convert/RunProgress.h"
#include "convert/RunSummary.h"

#include <QDialog>
#include <QTimer>

#include <atomic>
#include <memory>
#include <vector>

class CConvertJob;
class CConvertQueue;
struct CEntryOutcome;
class CKCBusyProgressCtrl;
class CStopEvent;
class CVorlixRIV2AzovApp;
class QLabel;
class QPushButton;
class QThread;

// The small modal window behind every conversion run: a message line ("File 3 of 12:
// NAME" and the pages done of it), an indicator that moves until the first file starts
// and then shows how much of the run is done, and a Stop button. Its first paint starts the run's job (a
// batch run or one row) on a thread of its own, and it keeps the program responsive until the job has ended,
// then closes. What to convert is decided from the queue's entries when the run starts; the job's signals
// reach the window and the queue on the user-interface thread, and only a message for the user makes the job
// wait.
class CDialogConvert : public QDialog
{
    Q_OBJECT
public:
    CDialogConvert(CVorlixRIV2AzovApp& app, CConvertQueue& queue, QWidget* pParent = nullptr);
    ~CDialogConvert() override;

    int DoModal() { return exec(); }
    // The worker's result once the run has ended (0 finished or stopped, -1 refused).
    int GetWorkerResult() const { return m_nWorkerResult; }
    bool IsRunning() const { return m_bRunning; }

    // Ends the run at once, as the Stop button does: the files being converted keep their
    // old text files, and the window says "Stopping..." until the job has ended.
    void Stop();

    QLabel* MessageLine() const { return m_ctrlMessage; }
    CKCBusyProgressCtrl* BusyIndicator() const { return m_ctrlBusy; }
    QPushButton* StopButton() const { return m_btnStop; }

    bool m_bBatch = true;
    int m_nItem = 0;
    // When not empty, the run converts these entries alone by the batch rule, whether
    // their rows are checked or not.
    std::vector<int> m_arrEntries;

    // What became of each file of the run, in run order; complete once the run has ended.
    const CRunSummary& Summary() const { return m_summary; }

Q_SIGNALS:
    // The worker has been started (tests and the busy cursor use it).
    void RunStarted();
    // Conversion of file nIndex of the run's nCount files (its name strName) has begun.
    void FileStarted(int nIndex, int nCount, const QString& strName);

protected:
    void showEvent(QShowEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void reject() override;

private:
    void OnInitDialog();
    void StartRun();
    void OnFileStarted(int nIndex, int nCount, const QString& strName);
    void OnPageProgress(int nIndex, int nDone, int nTotal);
    void OnPageRecognising(int nIndex, int nPage, int nTotal);
    void ShowProgress();
    void RefreshProgress();
    // Writes the outcome into the queue's entry, which its views then show.
    void OnFileFinished(int nIndex, int nEntry, const CEntryOutcome& outcome);
    void OnRunFinished(int nResult, bool bCompleted);

    CVorlixRIV2AzovApp& m_app;
    CConvertQueue& m_queue;
    QLabel* m_ctrlMessage = nullptr;
    CKCBusyProgressCtrl* m_ctrlBusy = nullptr;
    QPushButton* m_btnStop = nullptr;
    QThread* m_pThread = nullptr;
    std::unique_ptr<CConvertJob> m_pJob;
    bool m_bStopping = false;
    std::atomic<bool> m_bQuiet{false}; // the user chose not to stop for further problems
    CRunPasswords m_passwords;         // asked on the run's threads, one question at a time
    CRunProgress m_progress;
    CRunSummary m_summary;
    QTimer m_progressRefresh;
    bool m_bFinished = false; // "Convert Finished." is shown
    static constexpr int kProgressSteps = 1000;
    static constexpr int kRefreshMs = 100;
    bool m_bFirstPaint = true;
    bool m_bRunning = false;
    int m_nWorkerResult = 0;
};

// The dialog of the current run, and the current run's stop signal.
extern CDialogConvert* g_pDialogConvert;
extern std::shared_ptr<CStopEvent> g_hStopEvent;
