// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>

// The stop signal of one conversion run, or of one file of it: set once from any thread,
// tested without waiting (IsSet), and waited on by whoever waits for something else at the
// same time: Handle() is a descriptor that poll() reports readable from the moment the
// signal is set, so a wait on a worker's channel ends at once when the run is stopped.
class CStopEvent
{
public:
    CStopEvent();
    ~CStopEvent();
    CStopEvent(const CStopEvent&) = delete;
    CStopEvent& operator=(const CStopEvent&) = delete;

    void Set();
    bool IsSet() const { return m_bSignalled.load(std::memory_order_acquire); }
    // Clears the signal, for a signal used again (one file after another). Not while
    // another thread may set it.
    void Reset();
    // Readable while the signal is set; -1 when the system gave no descriptor, in which
    // case only IsSet tells.
    int Handle() const { return m_nFd; }

private:
    std::atomic<bool> m_bSignalled{false};
    int m_nFd = -1;
};
