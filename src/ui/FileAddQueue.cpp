// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FileAddQueue.h"

#include <QApplication>
#include <QElapsedTimer>

// Feeds waiting files to a callback one at a time, straight from Append or in slices run by a
// single-shot timer. Append queues at the back and starts an add only when none is running or
// scheduled; AddFiles takes from the front and restarts the timer while files remain. Both
// counters return to zero before Finished, so IsBusy is already false when its receivers are
// called.
CFileAddQueue::CFileAddQueue(AddFn fnAdd, QObject* pParent) : QObject(pParent), m_fnAdd(std::move(fnAdd))
{
    m_nextSlice.setSingleShot(true);
    connect(&m_nextSlice, &QTimer::timeout, this, [this] { AddFiles(true); });
}

void CFileAddQueue::Append(std::vector<CFile> arrFiles)
{
    for (CFile& file : arrFiles)
        m_arrWaiting.push_back(std::move(file));
    // Moving the elements out leaves the vector's size as it was, so the count is still right
    // here.
    m_nTotal += static_cast<int>(arrFiles.size());
    if (IsLong())
        Q_EMIT Progress(m_nDone, m_nTotal);
    // An add under way takes them in turn.
    if (m_bAdding || m_nextSlice.isActive())
        return;
    if (m_arrWaiting.empty())
    {
        m_nDone = m_nTotal = 0;
        Q_EMIT Finished();
        return;
    }
    if (IsLong() || QApplication::activeModalWidget())
        m_nextSlice.start(0);
    else
        AddFiles(false);
}

void CFileAddQueue::Clear()
{
    const bool bBusy = IsBusy();
    m_arrWaiting.clear();
    m_nextSlice.stop();
    m_nDone = m_nTotal = 0;
    if (bBusy)
        Q_EMIT Finished();
}

void CFileAddQueue::AddFiles(bool bTimed)
{
    m_bAdding = true;
    QElapsedTimer clock;
    clock.start();
    bool bModal = false;
    while (!m_arrWaiting.empty())
    {
        // A modal window up now is not one this add opened: those have closed again.
        if (QApplication::activeModalWidget())
        {
            bModal = true;
            break;
        }
        const CFile file = std::move(m_arrWaiting.front());
        m_arrWaiting.pop_front();
        m_fnAdd(file);
        ++m_nDone;
        if (IsLong())
        {
            Q_EMIT Progress(m_nDone, m_nTotal);
            // An add begun untimed can grow long: 10 files joined by 35 during a callback make 45,
            // over the limit of 40, and go on in slices.
            bTimed = true;
        }
        // Tested after a file has been added, so one that alone takes longer than kSliceMs still
        // moves the queue on.
        if (bTimed && clock.elapsed() >= kSliceMs)
            break;
    }
    m_bAdding = false;
    if (!m_arrWaiting.empty())
    {
        m_nextSlice.start(bModal ? kModalWaitMs : 0);
        return;
    }
    m_nDone = m_nTotal = 0;
    Q_EMIT Finished();
}
