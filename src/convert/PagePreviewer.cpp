// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/PagePreviewer.h"

#include <QTimer>

#include <algorithm>
#include <utility>

CPagePreviewer::CPagePreviewer(QObject* pParent) : QObject(pParent)
{
    m_thread = std::thread([this] { Serve(); });
}

CPagePreviewer::~CPagePreviewer()
{
    {
        std::lock_guard lock(m_mutex);
        m_bStopping = true;
        m_stop.Set();
    }
    m_wake.notify_all();
    m_thread.join();
}

int CPagePreviewer::Show(CRequest request)
{
    std::lock_guard lock(m_mutex);
    m_waiting.emplace(++m_nSerial, std::move(request));
    CancelIfSlow();
    m_wake.notify_all();
    return m_nSerial;
}

void CPagePreviewer::Cancel()
{
    std::lock_guard lock(m_mutex);
    m_waiting.reset();
    if (m_nServing)
    {
        m_cancel.Set();
        ++m_nCancelled;
    }
}

int CPagePreviewer::GetSerial() const
{
    std::lock_guard lock(m_mutex);
    return m_nSerial;
}

int CPagePreviewer::GetCancelCount() const
{
    std::lock_guard lock(m_mutex);
    return m_nCancelled;
}

void CPagePreviewer::CancelIfSlow()
{
    if (!m_nServing || !m_waiting || m_cancel.IsSet())
        return;
    const auto nElapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_started)
            .count();
    if (nElapsed >= kPatienceMs)
    {
        m_cancel.Set();
        ++m_nCancelled;
        return;
    }
    QTimer::singleShot(static_cast<int>(kPatienceMs - nElapsed) + 1, this,
                       [this]
                       {
                           std::lock_guard lock(m_mutex);
                           CancelIfSlow();
                       });
}

void CPagePreviewer::Serve()
{
    std::unique_lock lock(m_mutex);
    while (true)
    {
        m_wake.wait(lock, [this] { return m_bStopping || m_waiting.has_value(); });
        if (m_bStopping)
            break;
        const auto [nSerial, request] = std::move(*m_waiting);
        m_waiting.reset();
        m_nServing = nSerial;
        m_started = std::chrono::steady_clock::now();
        m_cancel.Reset();
        lock.unlock();
        Handle(nSerial, request);
        lock.lock();
        m_nServing = 0;
    }
    lock.unlock();
    m_pClient.reset();
}

void CPagePreviewer::Post(CPagePreview preview)
{
    QMetaObject::invokeMethod(
        this, [this, answer = std::move(preview)] { Q_EMIT Answered(answer); }, Qt::QueuedConnection);
}

void CPagePreviewer::Handle(int nSerial, const CRequest& request)
{
    if (!m_pClient)
        m_pClient = std::make_unique<CWorkerClient>(request.settings);
    else
        m_pClient->ChangeSettings(request.settings);
    m_pClient->SetStopEvents({&m_stop, &m_cancel});
    m_pClient->SetTimeLimit(request.nTimeLimit);

    CPagePreview answer;
    answer.nSerial = nSerial;
    // A failed request posts why, unless it was ended because no one waits for it.
    const auto failed = [&](EEngineStatus eStatus)
    {
        m_strViewed.clear();
        if (eStatus == EEngineStatus::Stopped)
            return;
        answer.ePart = CPagePreview::EPart::Failed;
        answer.eStatus = eStatus;
        answer.strFailure = m_pClient->GetFailureText();
        Post(answer);
    };

    // A worker set up afresh or started anew has no document open.
    const bool bSameWorker = m_pClient->GetProcessId() > 0 && m_pClient->GetProcessId() == m_nViewedPid &&
                             m_viewedSettings == request.settings;
    if (!bSameWorker || m_strViewed != request.strPath || m_strViewedPassword != request.strPassword)
    {
        m_strViewed.clear();
        bool bCopy = true;
        const COpenResult opened = m_pClient->View(request.strPath, request.strPassword, bCopy);
        if (opened.eStatus == EEngineStatus::NeedsPassword || opened.eStatus == EEngineStatus::NotValid)
        {
            answer.ePart = CPagePreview::EPart::Refused;
            answer.eStatus = opened.eStatus;
            Post(answer);
            return;
        }
        if (opened.eStatus != EEngineStatus::Ok)
            return failed(opened.eStatus);
        m_strViewed = request.strPath;
        m_strViewedPassword = request.strPassword;
        m_viewed = opened;
        m_bViewedCopy = bCopy;
        m_nViewedPid = m_pClient->GetProcessId();
        m_viewedSettings = request.settings;
    }
    answer.nPages = m_viewed.nPages;
    answer.bCopy = m_bViewedCopy;
    answer.nPage = std::clamp(request.nPage, 1, std::max(m_viewed.nPages, 1));
    if (m_viewed.nPages < 1)
    {
        answer.ePart = CPagePreview::EPart::Refused;
        answer.eStatus = EEngineStatus::NotValid;
        Post(answer);
        return;
    }

    if (request.nWidth > 0 && request.nHeight > 0)
    {
        CPagePreview picture = answer;
        picture.ePart = CPagePreview::EPart::Picture;
        const EEngineStatus eStatus =
            m_pClient->Render(answer.nPage, request.nWidth, request.nHeight, picture.image);
        if (eStatus != EEngineStatus::Ok)
            return failed(eStatus);
        Post(std::move(picture));
    }
    if (!request.bText)
        return;
    {
        // The text of a page no one waits for any more is not worth its time.
        std::lock_guard lock(m_mutex);
        if (m_waiting)
            return;
    }
    answer.ePart = CPagePreview::EPart::Text;
    if (m_bViewedCopy)
    {
        const EEngineStatus eStatus = m_pClient->WriteText(
            answer.nPage, answer.nPage,
            [&answer](const char* pData, std::size_t nSize)
            {
                answer.strText.append(pData, nSize);
                return true;
            },
            {}, {}, answer.notes);
        if (eStatus != EEngineStatus::Ok)
            return failed(eStatus);
        if (answer.notes.nDropped > 0)
            if (const EEngineStatus eLosses = m_pClient->LocateLostCharacters(answer.nPage, answer.arrLost);
                eLosses != EEngineStatus::Ok)
                return failed(eLosses);
    }
    Post(std::move(answer));
}
