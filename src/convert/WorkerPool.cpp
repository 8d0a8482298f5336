// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/WorkerPool.h"

#include <utility>

// Keeps the idle worker clients of a run and hands them out by moving ownership, so a client
// belongs either to the pool or to its user. Acquire and Borrow take from the back of the list,
// which reuses the client given back last; only Acquire makes a new one when the list is empty.
// The mutex guards the list alone.
CWorkerPool::CWorkerPool(CWorkerClient::CSettings settings, const CStopEvent* pStop)
    : m_settings(std::move(settings)), m_pStop(pStop)
{
}

CWorkerPool::~CWorkerPool() = default;

std::unique_ptr<CWorkerClient> CWorkerPool::Make() const
{
    auto client = std::make_unique<CWorkerClient>(m_settings);
    Prepare(*client);
    return client;
}

void CWorkerPool::Prepare(CWorkerClient& client) const
{
    client.SetStopEvents(m_pStop ? std::vector<const CStopEvent*>{m_pStop}
                                 : std::vector<const CStopEvent*>{});
    client.SetTimeLimit(0);
}

std::unique_ptr<CWorkerClient> CWorkerPool::Acquire()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_arrIdle.empty())
        {
            std::unique_ptr<CWorkerClient> client = std::move(m_arrIdle.back());
            m_arrIdle.pop_back();
            return client;
        }
    }
    return Make();
}

void CWorkerPool::Release(std::unique_ptr<CWorkerClient> pClient)
{
    // An empty pointer is ignored, so GiveBack may be passed a list with gaps.
    if (!pClient)
        return;
    // Must come before the push: once on the list, the client can be taken by another thread.
    Prepare(*pClient);
    std::lock_guard lock(m_mutex);
    m_arrIdle.push_back(std::move(pClient));
}

void CWorkerPool::Reserve(int nCount)
{
    for (int i = 0; i < nCount; ++i)
        Release(Make());
}

std::vector<std::unique_ptr<CWorkerClient>> CWorkerPool::Borrow(int nMax)
{
    std::lock_guard lock(m_mutex);
    std::vector<std::unique_ptr<CWorkerClient>> clients;
    // May return fewer than asked: nMax 4 with 2 idle gives 2, and nMax 0 or less gives none.
    while (nMax-- > 0 && !m_arrIdle.empty())
    {
        clients.push_back(std::move(m_arrIdle.back()));
        m_arrIdle.pop_back();
    }
    return clients;
}

void CWorkerPool::GiveBack(std::vector<std::unique_ptr<CWorkerClient>> arrClients)
{
    for (auto& client : arrClients)
        Release(std::move(client));
}

int CWorkerPool::IdleCount() const
{
    // Only a snapshot: other threads may change the list as soon as the lock is released.
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_arrIdle.size());
}

void CWorkerPool::Clear()
{
    std::vector<std::unique_ptr<CWorkerClient>> idle;
    {
        std::lock_guard lock(m_mutex);
        idle.swap(m_arrIdle);
    }
    // Ended outside the lock: ending a process waits for it.
}
