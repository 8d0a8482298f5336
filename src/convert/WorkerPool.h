// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/WorkerClient.h"

#include <memory>
#include <mutex>
#include <vector>

class CStopEvent;

// The worker processes of one run. Each slot of the run takes a worker with Acquire and
// gives it back with Release; a long file borrows the workers that have nothing to do for
// its pieces. A worker that is given back waits on the run's stop signal alone again, with
// no time bound, whatever its last user made of it. The processes start at their first
// request and end with the pool (or Clear).
class CWorkerPool
{
public:
    // pStop, when given, is the stop signal every worker of the pool waits on; it must
    // outlive the pool.
    explicit CWorkerPool(CWorkerClient::CSettings settings, const CStopEvent* pStop = nullptr);
    ~CWorkerPool();
    CWorkerPool(const CWorkerPool&) = delete;
    CWorkerPool& operator=(const CWorkerPool&) = delete;

    // A worker that has nothing to do, or a new one when there is none.
    std::unique_ptr<CWorkerClient> Acquire();
    // Takes a worker back for others to use.
    void Release(std::unique_ptr<CWorkerClient> pClient);
    // Adds nCount new workers that wait to be borrowed.
    void Reserve(int nCount);
    // Up to nMax of the workers that have nothing to do; none is made for it.
    std::vector<std::unique_ptr<CWorkerClient>> Borrow(int nMax);
    void GiveBack(std::vector<std::unique_ptr<CWorkerClient>> arrClients);
    int IdleCount() const;
    // Ends the workers that have nothing to do.
    void Clear();

private:
    std::unique_ptr<CWorkerClient> Make() const;
    void Prepare(CWorkerClient& client) const;

    CWorkerClient::CSettings m_settings;
    const CStopEvent* m_pStop;
    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<CWorkerClient>> m_arrIdle;
};
