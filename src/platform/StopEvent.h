#pragma once

#include <atomic>

// The stop signal of one conversion run: set once from the user-interface side, tested
// without waiting by the worker before each file.
class CStopEvent
{
public:
    void Set() { m_bSignalled.store(true, std::memory_order_release); }
    bool IsSet() const { return m_bSignalled.load(std::memory_order_acquire); }

private:
    std::atomic<bool> m_bSignalled{false};
};
