// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/PagePreview.h"
#include "convert/WorkerClient.h"
#include "platform/StopEvent.h"

#include <QObject>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// Shows a page of a document without opening it in the asking process: a worker process of
// its own draws the page and writes its text as a conversion with the same settings would,
// under a conversion's bounds (the worker's memory bound and a time bound).
//
// Only the newest request matters. A request made while another is served waits in a
// single place, taking the place of any that waited before, so that asking for page after
// page never piles up work; the one being served is ended at once (its worker with it) when
// it has already taken longer than kPatienceMs by then or does so while the newer waits.
// The worker keeps the document open between requests for its pages. Each part of an answer
// is signalled on the previewer's thread; parts of a request that is no longer the newest
// may still come and are the caller's to drop by their serial.
class CPagePreviewer : public QObject
{
    Q_OBJECT
public:
    struct CRequest
    {
        std::string strPath;
        std::string strPassword; // the open password; empty for none
        int nPage = 1;           // taken into the document's pages
        int nWidth = 0;          // the picture fits into these pixels
        int nHeight = 0;
        bool bText = true;                 // also the page's text
        CWorkerClient::CSettings settings; // the text's encoding, form and recognition
        int nTimeLimit = 0;                // seconds for the whole request; 0: none
    };

    // How long a request may take before a newer one ends it.
    static constexpr int kPatienceMs = 250;

    explicit CPagePreviewer(QObject* pParent = nullptr);
    // Ends the request being served at once and waits for the thread.
    ~CPagePreviewer() override;
    CPagePreviewer(const CPagePreviewer&) = delete;
    CPagePreviewer& operator=(const CPagePreviewer&) = delete;

    // Asks for a page; returns the serial its answers carry.
    int Show(CRequest request);
    // No answer is wanted any more: the waiting request goes, the one served is ended.
    void Cancel();
    // The serial of the newest request.
    int GetSerial() const;
    // The number of times a worker was ended to make way for a newer request.
    int GetCancelCount() const;

Q_SIGNALS:
    void Answered(const CPagePreview& preview);

private:
    void Serve();
    void Handle(int nSerial, const CRequest& request);
    void Post(CPagePreview preview);
    // Ends the request being served if it has taken longer than kPatienceMs; otherwise looks
    // again when it will have. Under m_mutex.
    void CancelIfSlow();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<std::pair<int, CRequest>> m_waiting;
    int m_nSerial = 0;
    int m_nServing = 0; // the serial of the request being served; 0 for none
    std::chrono::steady_clock::time_point m_started;
    int m_nCancelled = 0;
    bool m_bStopping = false;
    CStopEvent m_stop;   // the previewer is going
    CStopEvent m_cancel; // the request being served is no longer wanted
    std::unique_ptr<CWorkerClient> m_pClient;
    // The document the worker has open, as it was asked for.
    std::string m_strViewed;
    std::string m_strViewedPassword;
    COpenResult m_viewed;
    bool m_bViewedCopy = true;
    pid_t m_nViewedPid = 0; // the worker process that has it open
    CWorkerClient::CSettings m_viewedSettings;
    std::thread m_thread;
};
