// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/PagePreview.h"
#include "convert/WorkerClient.h"
#include "platform/StopEvent.h"

#include <QObject>

#include <array>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// Shows a page of a document without opening it in the asking process: worker processes of
// its own draw the page and write its text as a conversion with the same settings would,
// under a conversion's bounds (the worker's memory bound and a time bound). The picture and
// the text are made side by side, each by a worker of its own (a lane), which keeps the
// document open between requests for its pages.
//
// Only the newest request matters. A request made while a lane serves another waits in a
// single place, taking the place of any that waited before, so that asking for page after
// page never piles up work; the one being served is ended at once (its worker with it) when
// it has already taken longer than kPatienceMs by then or does so while the newer waits.
// Each part of an answer is signalled on the previewer's thread; a refusal or a failure
// comes once per request. Parts of a request that is no longer the newest may still come
// and are the caller's to drop by their serial.
class CPagePreviewer : public QObject
{
    Q_OBJECT
public:
    struct CRequest
    {
        std::string strPath;
        std::string strPassword; // the open password; empty for none
        int nPage = 1;           // taken into the document's pages
        int nWidth = 0;          // the picture fits into these pixels; 0: no picture
        int nHeight = 0;
        bool bText = true;                 // also the page's text
        CWorkerClient::CSettings settings; // the text's encoding, form and recognition
        int nTimeLimit = 0;                // seconds for each part; 0: none
    };

    // How long a request may take before a newer one ends it.
    static constexpr int kPatienceMs = 250;

    explicit CPagePreviewer(QObject* pParent = nullptr);
    // Ends the requests being served at once and waits for the threads.
    ~CPagePreviewer() override;
    CPagePreviewer(const CPagePreviewer&) = delete;
    CPagePreviewer& operator=(const CPagePreviewer&) = delete;

    // Asks for a page; returns the serial its answers carry.
    int Show(CRequest request);
    // No answer is wanted any more: the waiting requests go, the ones served are ended.
    void Cancel();
    // The number of times a worker was ended to make way for a newer request.
    int GetCancelCount() const;

Q_SIGNALS:
    void Answered(const CPagePreview& preview);

private:
    enum ELane
    {
        kPicture,
        kText,
        kLanes
    };
    // One worker, the thread that serves it and what it is doing.
    struct CLane
    {
        ELane eLane = kPicture;
        std::optional<std::pair<int, CRequest>> waiting;
        int nServing = 0; // the serial of the request being served; 0 for none
        std::chrono::steady_clock::time_point started;
        CStopEvent cancel; // the request being served is no longer wanted
        std::unique_ptr<CWorkerClient> pClient;
        // The document the worker has open, as it was asked for, and by which process.
        std::string strViewed;
        std::string strViewedPassword;
        COpenResult viewed;
        bool bViewedCopy = true;
        pid_t nViewedPid = 0;
        CWorkerClient::CSettings viewedSettings;
        std::thread thread;
    };

    void Serve(CLane& lane);
    void Handle(CLane& lane, int nSerial, const CRequest& request);
    void Post(CPagePreview preview);
    // A refusal or failure of a request, posted by the first lane that meets it.
    void PostOnce(CPagePreview preview);
    // Ends the request a lane serves if it has taken longer than kPatienceMs while a newer one
    // waits; otherwise looks again when it will have. Under m_mutex.
    void CancelIfSlow(CLane& lane);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    int m_nSerial = 0;
    int m_nLastTold = 0; // the newest request whose refusal or failure was posted
    int m_nCancelled = 0;
    bool m_bStopping = false;
    CStopEvent m_stop; // the previewer is going
    std::array<CLane, kLanes> m_lanes;
};
