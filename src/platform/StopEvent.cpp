// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StopEvent.h"

#include <cerrno>
#include <cstdint>

#include <sys/eventfd.h>
#include <unistd.h>

CStopEvent::CStopEvent() : m_nFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

CStopEvent::~CStopEvent()
{
    if (m_nFd >= 0)
        close(m_nFd);
}

void CStopEvent::Set()
{
    // The flag first, so that whoever wakes up on the descriptor sees it set.
    if (m_bSignalled.exchange(true, std::memory_order_acq_rel) || m_nFd < 0)
        return;
    const std::uint64_t one = 1;
    while (write(m_nFd, &one, sizeof one) < 0 && errno == EINTR)
    {
    }
}

void CStopEvent::Reset()
{
    m_bSignalled.store(false, std::memory_order_release);
    if (m_nFd < 0)
        return;
    std::uint64_t count = 0;
    while (read(m_nFd, &count, sizeof count) < 0 && errno == EINTR)
    {
    }
}
