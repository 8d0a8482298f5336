// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/EntryOutcome.h"
#include "convert/RunPlan.h"
#include "platform/StopEvent.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class CRunEngine;
class CWorkerClient;
class CWorkerPool;

// One conversion run: a plan in, signals out. Start() converts the plan's files on the
// job's own threads, in worker processes, as many at once as the plan says, sharing a long
// file out over workers that have nothing else to do, and reports each file in the order of
// the files, whatever order the workers finish in. A worker that crashes, hangs or answers
// nonsense fails only its file; Stop() ends the run at once and the files being converted
// keep their old text files. The job reads nothing but its plan. The command line, the
// window and the tests drive the same job.
//
// Every signal comes from a thread of the job: FileStarted, PageProgress and PageRecognising
// from the threads that convert, FileFinished and RunFinished from the one that reports in
// file order. The handlers are called on the job's threads too.
class CConvertJob : public QObject
{
    Q_OBJECT
public:
    // Shows a message about file nIndex and returns when the user has seen it: the one
    // call that waits for the user.
    using MessageHandler = std::function<void(int nIndex, const std::string& strText)>;
    // Asks for the open password of file nIndex (its path strFile) and returns it, or nothing
    // when the user gives none (the file is then refused); bRetry when the one given before
    // was wrong. Asked only when the plan's passwords did not open the file; one question at
    // a time, in file order.
    using PasswordHandler =
        std::function<std::optional<std::string>(int nIndex, const std::string& strFile, bool bRetry)>;

    explicit CConvertJob(CRunPlan plan, QObject* pParent = nullptr);
    // Stops the run and waits for its threads; so not on a thread that a handler of the job
    // may be waiting for (the window deletes its job once RunFinished has reached it).
    ~CConvertJob() override;

    // Before Start.
    void SetMessageHandler(MessageHandler fn) { m_fnMessage = std::move(fn); }
    void SetPasswordHandler(PasswordHandler fn) { m_fnPassword = std::move(fn); }
    const CRunPlan& Plan() const { return m_plan; }

    // Starts the run and returns at once; a job runs once.
    void Start();
    // Ends the run at once, from any thread: requests under way end, the files being
    // converted keep their old text files and the later ones are not started. The run then
    // ends as usual, with RunFinished.
    void Stop();
    bool IsStopped() const { return m_stop.IsSet(); }
    // Waits until the run has ended and RunFinished has been sent, and returns the run's
    // result: 0 when it finished, found nothing to convert or was stopped, -1 when a page
    // range was refused in a run that ends there. At once when the run was never started.
    int Wait();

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
    // The run has ended (nResult as Wait returns it): bCompleted when every file had its turn
    // (the results are then opened as the plan says before this), otherwise it was stopped,
    // ended at a refused page range or had nothing to convert. The last signal of the job.
    void RunFinished(int nResult, bool bCompleted);

private:
    class CFileRun;
    struct CFileReport;
    // What a thread that converts is doing, for a cut to reach the files under way.
    struct CSlot
    {
        CRunEngine* pEngine = nullptr;
        int nIndex = -1;
    };

    // The reporting thread: starts the converting threads, reports the files in their order
    // and ends the run.
    void Report();
    void Slot(int nSlot, std::unique_ptr<CWorkerClient> pClient);
    bool IsCut(int nIndex) const { return nIndex >= m_nCut.load(); }
    // The files from nIndex on are not started, and those under way stop.
    void Cut(int nIndex);
    void OpenResults(const std::vector<std::string>& arrResultPaths);
    void Finish(int nResult, bool bCompleted);

    CRunPlan m_plan;
    CStopEvent m_stop;
    std::unique_ptr<CWorkerPool> m_pPool;
    MessageHandler m_fnMessage;
    PasswordHandler m_fnPassword;
    std::mutex m_passwordMutex; // one password question at a time

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<CFileReport> m_arrReports;
    std::vector<CSlot> m_arrSlots;
    int m_nNext = 0;
    int m_nReported = 0; // the files before this one have been reported
    int m_nSlotsRunning = 0;
    std::atomic<int> m_nCut{0}; // files from this index on are not started

    std::thread m_reporter;
    std::atomic<bool> m_bStarted{false};
    std::mutex m_endMutex;
    std::condition_variable m_ended;
    bool m_bEnded = false;
    int m_nResult = 0;
};
