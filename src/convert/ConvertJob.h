#pragma once

#include "convert/EntryOutcome.h"
#include "convert/RunPlan.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class CStopEvent;
class CVorlixRIV2AzovApp;
class CWorkerClient;

// One conversion run: a plan in, signals out. Run() converts the plan's files in worker
// processes, as many at once as the plan says, sharing a long file out over workers that
// have nothing else to do, and reports each file in the order of the files, whatever
// order the workers finish in. A worker that crashes, hangs or answers nonsense fails
// only its file; Stop ends the run at once and the files being converted keep their old
// text files. The command line, the progress window and the tests drive the same job.
//
// Signals come from the thread that calls Run() and, for FileStarted, PageProgress and
// PageRecognising, from the run's own threads.
class CConvertJob : public QObject
{
    Q_OBJECT
public:
    // Shows a message about file nIndex and returns when the user has seen it: the one
    // call that waits for the user.
    using MessageHandler = std::function<void(int nIndex, const std::string& strText)>;
    // Asks for the open password of file nIndex (its path strFile) and returns it, or nothing
    // when the user gives none (the file is then refused); bRetry when the one given before
    // was wrong. Called on a thread of the run, one question at a time.
    using PasswordHandler =
        std::function<std::optional<std::string>(int nIndex, const std::string& strFile, bool bRetry)>;

    CConvertJob(const CVorlixRIV2AzovApp& app, CRunPlan plan, const CStopEvent& stop);
    ~CConvertJob() override;

    void SetMessageHandler(MessageHandler fn) { m_fnMessage = std::move(fn); }
    void SetPasswordHandler(PasswordHandler fn) { m_fnPassword = std::move(fn); }
    const CRunPlan& Plan() const { return m_plan; }

    // Converts the files and returns when the run has ended: 0 when it finished, found
    // nothing to convert or was stopped, -1 when a page range was refused in a run that
    // ends there, or when there was nothing to convert in a run of one row.
    int Run();

Q_SIGNALS:
    // Conversion of file nIndex of nCount (its file name strName) has begun.
    void FileStarted(int nIndex, int nCount, const QString& strName);
    // nDone of the nTotal pages of file nIndex have been converted.
    void PageProgress(int nIndex, int nDone, int nTotal);
    // Page nPage of the nTotal pages of file nIndex has no text layer and is being recognised.
    void PageRecognising(int nIndex, int nPage, int nTotal);
    // File nIndex (queue entry nEntry) has ended as the outcome says; in file order, after
    // its messages.
    void FileFinished(int nIndex, int nEntry, const CEntryOutcome& outcome);
    // The run has ended: bCompleted when every file had its turn (the results are then
    // opened as the plan says before this), otherwise it was stopped or ended at a
    // refused page range.
    void RunFinished(int nResult, bool bCompleted);

private:
    friend class CRunEngine;
    class CFileRun;
    struct CFileReport;

    void Slot(std::unique_ptr<CWorkerClient> pClient);
    bool IsCut(int nIndex) const { return nIndex >= m_nCut.load(); }
    bool IsStopped() const;
    // Up to nMax workers that have nothing to do, for a long file; back with GiveBack.
    std::vector<std::unique_ptr<CWorkerClient>> Borrow(int nMax);
    void GiveBack(std::vector<std::unique_ptr<CWorkerClient>> arrClients);
    void OpenResults(const std::vector<std::string>& arrResultPaths);

    const CVorlixRIV2AzovApp& m_app;
    CRunPlan m_plan;
    const CStopEvent& m_stop;
    MessageHandler m_fnMessage;
    PasswordHandler m_fnPassword;
    std::mutex m_passwordMutex; // one password question at a time

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<CFileReport> m_arrReports;
    int m_nNext = 0;
    int m_nReported = 0; // the files before this one have been reported
    int m_nSlotsRunning = 0;
    std::atomic<int> m_nCut{0}; // files from this index on are not started
    std::vector<std::unique_ptr<CWorkerClient>> m_arrIdle;
};
