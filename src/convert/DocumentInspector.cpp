// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/DocumentInspector.h"

#include "convert/RunPlan.h"

#include <QMetaObject>

#include <algorithm>
#include <chrono>
#include <unordered_set>
#include <utility>

namespace
{
// How long a thread without requests keeps its worker for more before it ends: files are
// often added a few at a time, and starting a worker costs more than checking a document.
constexpr auto kLinger = std::chrono::seconds(1);
} // namespace

// A thread count of zero or less becomes 1, since with no thread at all a request would wait for
// ever.
CDocumentInspector::CDocumentInspector(int nThreads, QObject* pParent)
    : QObject(pParent), m_bOwnWorkers(true), m_nThreads(std::max(nThreads, 1)),
      m_nTimeLimit(CRunPlan::kBaseSeconds)
{
    // Serve calls this with m_mutex released, because the callable locks it and a std::mutex
    // cannot be locked twice by one thread. The lock keeps SetWorkerSettings from changing
    // m_settings while a client is built from it.
    m_fnAcquire = [this]
    {
        std::lock_guard lock(m_mutex);
        return std::make_unique<CWorkerClient>(m_settings);
    };
    // The client arrives by value and is not kept, so it is destroyed when this call ends.
    m_fnRelease = [](std::unique_ptr<CWorkerClient>) {};
}

CDocumentInspector::CDocumentInspector(AcquireFn fnAcquire, ReleaseFn fnRelease, int nThreads,
                                       QObject* pParent)
    : QObject(pParent), m_fnAcquire(std::move(fnAcquire)), m_fnRelease(std::move(fnRelease)),
      m_bOwnWorkers(false), m_nThreads(std::max(nThreads, 1)), m_nTimeLimit(CRunPlan::kBaseSeconds)
{
}

CDocumentInspector::~CDocumentInspector()
{
    {
        std::lock_guard lock(m_mutex);
        // Changed under the mutex: a thread that has just tested its wait condition, but does not
        // sleep yet, would otherwise miss the wake-up below.
        m_bStopping = true;
        m_stop.Set();
        m_waiting.clear();
    }
    m_wake.notify_all();
    // Every worker request waits on m_stop too, so each thread ends at once.
    for (CSlot& slot : m_slots)
        if (slot.thread.joinable())
            slot.thread.join();
}

void CDocumentInspector::SetWorkerSettings(const CWorkerClient::CSettings& settings)
{
    std::lock_guard lock(m_mutex);
    // Equal settings leave the serial alone, so workers already running are kept.
    if (settings == m_settings)
        return;
    m_settings = settings;
    ++m_nSettingsSerial;
}

void CDocumentInspector::SetTimeLimit(int nSeconds)
{
    // An atomic needs no mutex here. Open reads it at the start of each request, so one in
    // progress keeps its old bound.
    m_nTimeLimit = nSeconds;
}

// The id should not be 0: that value marks a slot without a request, so such a request could be
// neither cancelled nor counted while in progress.
void CDocumentInspector::Inspect(int nId, const std::string& strPath)
{
    std::vector<std::thread> ended;
    {
        std::lock_guard lock(m_mutex);
        if (m_bStopping)
            return;
        m_waiting.push_back({nId, strPath});
        if (m_nIdle > 0)
            m_wake.notify_one();
        else
            ended = StartThread();
    }
    // Joined after the mutex is released, so that the serving threads are not held up meanwhile.
    for (std::thread& thread : ended)
        thread.join();
}

std::vector<std::thread> CDocumentInspector::StartThread()
{
    std::vector<std::thread> ended;
    for (auto it = m_slots.begin(); it != m_slots.end();)
    {
        if (!it->bDone)
        {
            ++it;
            continue;
        }
        // The thread is moved out before its slot is erased, because destroying a std::thread that
        // is still joinable ends the program.
        ended.push_back(std::move(it->thread));
        it = m_slots.erase(it);
    }
    // At the limit nothing is started: the request stays in m_waiting until a busy thread finishes
    // and takes it.
    if (m_nLive < m_nThreads)
    {
        // A std::list never moves its elements, so the reference the thread holds stays good while
        // other slots come and go.
        CSlot& slot = m_slots.emplace_back();
        // Counted here and not by the new thread, so that another request arriving before that
        // thread runs already sees it.
        ++m_nLive;
        slot.thread = std::thread([this, &slot] { Serve(slot); });
    }
    return ended;
}

void CDocumentInspector::Cancel(const std::vector<int>& arrIds)
{
    const std::unordered_set<int> ids(arrIds.begin(), arrIds.end());
    std::lock_guard lock(m_mutex);
    m_waiting.erase(std::remove_if(m_waiting.begin(), m_waiting.end(),
                                   [&ids](const CRequest& request) { return ids.count(request.nId) > 0; }),
                    m_waiting.end());
    for (CSlot& slot : m_slots)
        if (slot.nId != 0 && ids.count(slot.nId) > 0)
            slot.cancel.Set();
}

void CDocumentInspector::CancelAll()
{
    std::lock_guard lock(m_mutex);
    m_waiting.clear();
    for (CSlot& slot : m_slots)
        if (slot.nId != 0)
            slot.cancel.Set();
}

int CDocumentInspector::GetPending() const
{
    std::lock_guard lock(m_mutex);
    int nPending = static_cast<int>(m_waiting.size());
    for (const CSlot& slot : m_slots)
        if (slot.nId != 0)
            ++nPending;
    return nPending;
}

// Runs on a thread of its own and holds m_mutex except while it waits, works on a document or
// gives its client back. The client is kept from one request to the next.
void CDocumentInspector::Serve(CSlot& slot)
{
    std::unique_ptr<CWorkerClient> client;
    int nSerial = 0;
    std::unique_lock lock(m_mutex);
    while (true)
    {
        ++m_nIdle;
        // False only when kLinger passed without a request or a stop, which ends the thread.
        const bool bRequest =
            m_wake.wait_for(lock, kLinger, [this] { return m_bStopping || !m_waiting.empty(); });
        --m_nIdle;
        if (!bRequest || m_bStopping)
            break;
        const CRequest request = std::move(m_waiting.front());
        m_waiting.pop_front();
        // The id is set and the old cancel cleared under one lock. A Cancel for this request
        // therefore comes either before, while it is still in the queue, or after, when it sets
        // the fresh event.
        slot.nId = request.nId;
        slot.cancel.Reset();
        // A worker of its own started with settings that have changed since is replaced.
        const bool bReplace = m_bOwnWorkers && client && nSerial != m_nSettingsSerial;
        // If the settings change again before the client is made, it may be newer than this number
        // says. It is then replaced once more at the next request, which costs only a restart.
        nSerial = m_nSettingsSerial;
        lock.unlock();

        if (bReplace)
            client.reset();
        if (!client)
            client = m_fnAcquire();
        CInspectResult result;
        if (client)
        {
            // Either event ends the request: m_stop for the whole inspector, slot.cancel for this
            // document alone.
            client->SetStopEvents({&m_stop, &slot.cancel});
            result = Open(*client, request.strPath);
        }
        else
            result.strMessage = std::string(kReadFailed) + "no worker process is available.";
        // An answer no one waits for any more is dropped.
        if (!m_stop.IsSet() && !slot.cancel.IsSet())
            QMetaObject::invokeMethod(
                this, [this, nId = request.nId, result] { Q_EMIT Inspected(nId, result); },
                Qt::QueuedConnection);

        lock.lock();
        // Cleared only after the answer was queued, so GetPending counts the request until then.
        slot.nId = 0;
    }
    // Counted out at once, so that a request that comes now starts a thread of its own.
    --m_nLive;
    lock.unlock();
    if (client)
    {
        // The events are members of this inspector and its slot, and a shared client may outlive
        // both.
        client->SetStopEvents({});
        client->SetTimeLimit(0);
        m_fnRelease(std::move(client));
    }
    lock.lock();
    slot.bDone = true;
}

CInspectResult CDocumentInspector::Open(CWorkerClient& client, const std::string& strPath)
{
    client.SetTimeLimit(m_nTimeLimit);
    // The empty password makes a document with an open password come back as NeedsPassword.
    const COpenResult opened = client.Open(strPath, std::string());
    CInspectResult result;
    switch (opened.eStatus)
    {
    case EEngineStatus::Ok:
        client.Close();
        result.eKind = CInspectResult::EKind::Opened;
        result.nPages = opened.nPages;
        break;
    case EEngineStatus::NotValid:
        result.eKind = CInspectResult::EKind::NotValid;
        break;
    case EEngineStatus::NeedsPassword:
        result.eKind = CInspectResult::EKind::NeedsPassword;
        break;
    case EEngineStatus::NoCopy:
        result.eKind = CInspectResult::EKind::NoCopy;
        break;
    // A stopped request lands here too, but Serve drops its answer because one of the events is
    // set.
    default:
        result.eKind = CInspectResult::EKind::Failed;
        result.strMessage = kReadFailed + client.GetFailureText() + ".";
        break;
    }
    return result;
}
