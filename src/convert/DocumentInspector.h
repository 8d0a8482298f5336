// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/InspectResult.h"
#include "convert/WorkerClient.h"
#include "platform/StopEvent.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

// Opens documents in worker processes to learn their page counts and whether a run can
// convert them, so that the process that asks never parses a document: a document that
// crashes or hangs the engine, or takes all its memory, fails its own request alone.
//
// Requests (an id and a path) wait in the order they came and are served by a few threads
// of the inspector's own, each with a worker client, under the bounds of a conversion: the
// time bound of opening a document and the worker's memory bound. Each answer is signalled
// on the inspector's thread. The workers come from two callables, so that the inspector can
// share a pool of workers with others; by default it starts its own.
class CDocumentInspector : public QObject
{
    Q_OBJECT
public:
    // Hands a worker client to a thread of the inspector, which keeps it while it has
    // requests to serve (null: none can be had, and the request fails). The thread sets the
    // client's stop test and time bound for its own requests.
    using AcquireFn = std::function<std::unique_ptr<CWorkerClient>()>;
    // Takes a client back once its thread has no more requests, without stop test or time
    // bound.
    using ReleaseFn = std::function<void(std::unique_ptr<CWorkerClient>)>;

    // Starts worker processes of its own, with the settings SetWorkerSettings gives (the
    // worker program, its configuration and its memory bound).
    explicit CDocumentInspector(int nThreads, QObject* pParent = nullptr);
    CDocumentInspector(AcquireFn fnAcquire, ReleaseFn fnRelease, int nThreads, QObject* pParent = nullptr);
    // Ends the requests in progress at once, drops the waiting ones and waits for the threads.
    ~CDocumentInspector() override;
    CDocumentInspector(const CDocumentInspector&) = delete;
    CDocumentInspector& operator=(const CDocumentInspector&) = delete;

    // The workers the inspector starts itself from now on. A worker started with other
    // settings is ended before its next request.
    void SetWorkerSettings(const CWorkerClient::CSettings& settings);
    // The time bound of opening one document, in seconds (CRunPlan::kBaseSeconds at first).
    void SetTimeLimit(int nSeconds);

    // Asks for the document at strPath; Inspected(nId, ...) answers.
    void Inspect(int nId, const std::string& strPath);
    // The answers for these ids are no longer wanted: waiting requests are dropped, and
    // one in progress is ended at once. An answer already on its way may still come.
    void Cancel(const std::vector<int>& arrIds);
    void CancelAll();
    // Requests waiting or in progress.
    int GetPending() const;

    // What a failed request's message says, before the reason.
    static constexpr const char* kReadFailed = "The document could not be read: ";

Q_SIGNALS:
    void Inspected(int nId, const CInspectResult& result);

private:
    struct CRequest
    {
        int nId = 0;
        std::string strPath;
    };
    // One thread and what it is doing, for Cancel.
    struct CSlot
    {
        std::thread thread;
        int nId = 0;        // the request in progress; 0 for none
        CStopEvent cancel;  // set while the request in progress is no longer wanted
        bool bDone = false; // the thread has ended and can be joined
    };

    void Serve(CSlot& slot);
    CInspectResult Open(CWorkerClient& client, const std::string& strPath);
    // Starts a thread for a new request when no thread waits for one and there are fewer
    // than m_nThreads; returns the threads that have ended, to be joined. Under m_mutex.
    std::vector<std::thread> StartThread();

    AcquireFn m_fnAcquire;
    ReleaseFn m_fnRelease;
    const bool m_bOwnWorkers;
    const int m_nThreads;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<CRequest> m_waiting;
    std::list<CSlot> m_slots;
    int m_nLive = 0; // threads that have not ended
    int m_nIdle = 0; // threads waiting for a request
    bool m_bStopping = false;
    CWorkerClient::CSettings m_settings; // for the workers of its own
    int m_nSettingsSerial = 0;           // grows with every change of m_settings
    std::atomic<int> m_nTimeLimit;
    CStopEvent m_stop; // the inspector is going: every request ends at once
};
