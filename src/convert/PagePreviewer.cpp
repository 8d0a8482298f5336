// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/PagePreviewer.h"

#include <QTimer>

#include <algorithm>
#include <utility>

CPagePreviewer::CPagePreviewer(QObject* pParent) : QObject(pParent)
{
    for (int i = 0; i < kLanes; ++i)
    {
        // The thread keeps a reference to its lane, so the lanes must stay in place until the
        // destructor has joined them.
        CLane& lane = m_lanes[static_cast<std::size_t>(i)];
        lane.eLane = static_cast<ELane>(i);
        lane.thread = std::thread([this, &lane] { Serve(lane); });
    }
}

CPagePreviewer::~CPagePreviewer()
{
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so that no lane can miss it between testing its wait condition and
        // going to sleep.
        m_bStopping = true;
        m_stop.Set();
    }
    m_wake.notify_all();
    for (CLane& lane : m_lanes)
        lane.thread.join();
}

int CPagePreviewer::Show(CRequest request)
{
    std::lock_guard lock(m_mutex);
    ++m_nSerial;
    const bool bPicture = request.nWidth > 0 && request.nHeight > 0;
    // The text lane also answers a request for a picture alone when the document cannot be
    // opened: it is the one that tells.
    for (CLane& lane : m_lanes)
    {
        if (lane.eLane == kPicture && !bPicture)
            continue;
        // A lane holds one waiting request at most. A newer one replaces it, and the replaced one
        // is never served by this lane.
        lane.waiting.emplace(m_nSerial, request);
        // Comes after the request is stored, because a lane is only cut short when something newer
        // waits.
        CancelIfSlow(lane);
    }
    m_wake.notify_all();
    return m_nSerial;
}

void CPagePreviewer::Cancel()
{
    std::lock_guard lock(m_mutex);
    for (CLane& lane : m_lanes)
    {
        lane.waiting.reset();
        // The test of the event keeps one request from being counted twice.
        if (lane.nServing && !lane.cancel.IsSet())
        {
            lane.cancel.Set();
            ++m_nCancelled;
        }
    }
}

int CPagePreviewer::GetCancelCount() const
{
    std::lock_guard lock(m_mutex);
    return m_nCancelled;
}

// Must be called with m_mutex held. It ends the request in progress only when a newer one waits
// and kPatienceMs has passed; before that it sets a timer to look again.
void CPagePreviewer::CancelIfSlow(CLane& lane)
{
    if (!lane.nServing || !lane.waiting || lane.cancel.IsSet())
        return;
    const auto nElapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - lane.started)
            .count();
    if (nElapsed >= kPatienceMs)
    {
        lane.cancel.Set();
        ++m_nCancelled;
        return;
    }
    // The elapsed time is rounded down to whole milliseconds, so one is added to keep the timer
    // from firing early. The later call tests everything afresh: if the lane has taken the newer
    // request by then and nothing else waits, it does nothing.
    QTimer::singleShot(static_cast<int>(kPatienceMs - nElapsed) + 1, this,
                       [this, &lane]
                       {
                           std::lock_guard lock(m_mutex);
                           CancelIfSlow(lane);
                       });
}

void CPagePreviewer::Serve(CLane& lane)
{
    std::unique_lock lock(m_mutex);
    while (true)
    {
        m_wake.wait(lock, [this, &lane] { return m_bStopping || lane.waiting.has_value(); });
        if (m_bStopping)
            break;
        const auto [nSerial, request] = std::move(*lane.waiting);
        // Moving the value out does not empty the optional; without the reset the same request
        // would be served again.
        lane.waiting.reset();
        // These are set before the mutex is released, so that Show and Cancel see a consistent
        // request, and a cancel meant for the one before cannot end this one.
        lane.nServing = nSerial;
        lane.started = std::chrono::steady_clock::now();
        lane.cancel.Reset();
        lock.unlock();
        // Runs without the mutex, which lets Show and Cancel reach the lane meanwhile and lets
        // PostOnce lock it.
        Handle(lane, nSerial, request);
        lock.lock();
        lane.nServing = 0;
    }
    lock.unlock();
    lane.pClient.reset();
}

void CPagePreviewer::Post(CPagePreview preview)
{
    // The queued call makes Answered fire on the previewer's own thread, not on the lane's.
    QMetaObject::invokeMethod(
        this, [this, answer = std::move(preview)] { Q_EMIT Answered(answer); }, Qt::QueuedConnection);
}

void CPagePreviewer::PostOnce(CPagePreview preview)
{
    {
        std::lock_guard lock(m_mutex);
        // Both lanes can fail on one request, and the user should hear of it once. After serial 7
        // was told, the other lane's 7 and a late 6 are dropped, while 8 passes.
        if (preview.nSerial <= m_nLastTold)
            return;
        m_nLastTold = preview.nSerial;
    }
    Post(std::move(preview));
}

void CPagePreviewer::Handle(CLane& lane, int nSerial, const CRequest& request)
{
    if (!lane.pClient)
        lane.pClient = std::make_unique<CWorkerClient>(request.settings);
    else
        lane.pClient->ChangeSettings(request.settings);
    CWorkerClient& client = *lane.pClient;
    client.SetStopEvents({&m_stop, &lane.cancel});
    client.SetTimeLimit(request.nTimeLimit);

    CPagePreview answer;
    answer.nSerial = nSerial;
    // A failed request posts why, unless it was ended because no one waits for it.
    const auto failed = [&](EEngineStatus eStatus)
    {
        // Forgotten even when the request was stopped, so that the next one opens the document
        // again.
        lane.strViewed.clear();
        if (eStatus == EEngineStatus::Stopped)
            return;
        answer.ePart = CPagePreview::EPart::Failed;
        answer.eStatus = eStatus;
        answer.strFailure = client.GetFailureText();
        PostOnce(answer);
    };

    // A worker set up afresh or started anew has no document open.
    const bool bSameWorker = client.GetProcessId() > 0 && client.GetProcessId() == lane.nViewedPid &&
                             lane.viewedSettings == request.settings;
    if (!bSameWorker || lane.strViewed != request.strPath || lane.strViewedPassword != request.strPassword)
    {
        // Cleared before the attempt, so a refused document is not taken for an open one next
        // time.
        lane.strViewed.clear();
        bool bCopy = true;
        const COpenResult opened = client.View(request.strPath, request.strPassword, bCopy);
        if (opened.eStatus == EEngineStatus::NeedsPassword || opened.eStatus == EEngineStatus::NotValid)
        {
            answer.ePart = CPagePreview::EPart::Refused;
            answer.eStatus = opened.eStatus;
            PostOnce(answer);
            return;
        }
        if (opened.eStatus != EEngineStatus::Ok)
            return failed(opened.eStatus);
        lane.strViewed = request.strPath;
        lane.strViewedPassword = request.strPassword;
        lane.viewed = opened;
        lane.bViewedCopy = bCopy;
        // Read after View succeeded, so it names the process that has the document open. A
        // different id later means that the worker was started anew.
        lane.nViewedPid = client.GetProcessId();
        lane.viewedSettings = request.settings;
    }
    answer.nPages = lane.viewed.nPages;
    answer.bCopy = lane.bViewedCopy;
    // With 10 pages, page 0 becomes 1 and page 12 becomes 10. The inner max keeps the upper bound
    // from falling below 1, which std::clamp does not allow.
    answer.nPage = std::clamp(request.nPage, 1, std::max(lane.viewed.nPages, 1));
    if (lane.viewed.nPages < 1)
    {
        answer.ePart = CPagePreview::EPart::Refused;
        answer.eStatus = EEngineStatus::NotValid;
        PostOnce(answer);
        return;
    }

    if (lane.eLane == kPicture)
    {
        answer.ePart = CPagePreview::EPart::Picture;
        const EEngineStatus eStatus =
            client.Render(answer.nPage, request.nWidth, request.nHeight, answer.image);
        if (eStatus != EEngineStatus::Ok)
            return failed(eStatus);
        // Not PostOnce: picture and text carry the same serial, and both must arrive.
        Post(std::move(answer));
        return;
    }
    // For a picture alone this lane had only to find out whether the document opens.
    if (!request.bText)
        return;
    answer.ePart = CPagePreview::EPart::Text;
    // Without the right to copy, the answer still goes out, with empty text and bCopy false.
    if (lane.bViewedCopy)
    {
        const EEngineStatus eStatus = client.WriteText(
            answer.nPage, answer.nPage,
            [&answer](const char* pData, std::size_t nSize)
            {
                // The text may come in several pieces, so each is added to the end.
                answer.strText.append(pData, nSize);
                return true;
            },
            {}, {}, answer.notes);
        if (eStatus != EEngineStatus::Ok)
            return failed(eStatus);
        // The places are asked for only when characters were dropped, which spares the worker a
        // second request for other pages.
        if (answer.notes.nDropped > 0)
            if (const EEngineStatus eLosses = client.LocateLostCharacters(answer.nPage, answer.arrLost);
                eLosses != EEngineStatus::Ok)
                return failed(eLosses);
    }
    Post(std::move(answer));
}
