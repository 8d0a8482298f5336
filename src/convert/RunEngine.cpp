// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/RunEngine.h"

#include "convert/RunPlan.h"
#include "convert/WorkerClient.h"
#include "convert/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

// Converts one file at a time through its own worker client, and spreads a long page range over
// idle workers borrowed from the pool. SetFile comes first, then Open, then WriteText, because
// borrowed workers open the document themselves from the path and password those calls stored.
// WriteText either passes the range straight to the client or goes to WriteShared, where threads
// take pieces from a common counter and the text is joined at the end. Two signals end the work:
// the run's stop, and the engine's own cancel, which a failing piece also sets.
CRunEngine::CRunEngine(CWorkerClient& client, CWorkerPool& pool, const CStopEvent& stop,
                       const CBounds& bounds)
    : m_client(client), m_pool(pool), m_stop(stop), m_bounds(bounds)
{
    m_client.SetStopEvents({&m_stop, &m_cancel});
}

CRunEngine::~CRunEngine()
{
    // The worker outlives this engine, and its cancel signal.
    m_client.SetStopEvents({&m_stop});
}

void CRunEngine::SetFile(const std::string& strPath)
{
    m_strPath = strPath;
    // Without the reset, a file after a cancelled or failed one would be stopped at once.
    m_cancel.Reset();
    m_strFailure.clear();
}

bool CRunEngine::HasTextEncoding()
{
    return m_client.HasTextEncoding();
}

COpenResult CRunEngine::Open(const std::string& strPath, const std::string& strPassword)
{
    m_strFailure.clear();
    // Pieces of the document opened by other workers need it too.
    m_strPassword = strPassword;
    // The page count isn't known yet, so without a set bound opening gets a base time; WriteText
    // replaces it once it has the number of pages.
    m_client.SetTimeLimit(m_bounds.nTimeout > 0 ? m_bounds.nTimeout : CRunPlan::kBaseSeconds);
    return m_client.Open(strPath, strPassword);
}

void CRunEngine::Close()
{
    m_client.Close();
}

std::string CRunEngine::GetFailureText() const
{
    // A failure kept from a shared run may come from a borrowed worker, which m_client knows
    // nothing of, so it goes before the client's own text.
    return m_strFailure.empty() ? m_client.GetFailureText() : m_strFailure;
}

EEngineStatus CRunEngine::WriteText(int nFirst, int nLast, const TextSink& sink, const PageDone& pageDone,
                                    const PageDone& pageRecognising, CTextNotes& notes)
{
    const int nPages = nLast - nFirst + 1;
    // A bound that was set holds for the whole file, counted from its opening.
    int nTimeLimit = m_bounds.nTimeout;
    if (nTimeLimit <= 0)
    {
        nTimeLimit = CRunPlan::AutoTimeout(nPages, m_bounds.bRecognise);
        m_client.SetTimeLimit(nTimeLimit);
    }
    if (nPages > m_bounds.nSplitPages)
        return WriteShared(nFirst, nLast, sink, pageDone, pageRecognising, notes, nTimeLimit);
    return m_client.WriteText(nFirst, nLast, sink, pageDone, pageRecognising, notes);
}

EEngineStatus CRunEngine::WriteShared(int nFirst, int nLast, const TextSink& sink, const PageDone& pageDone,
                                      const PageDone& pageRecognising, CTextNotes& notes, int nTimeLimit)
{
    const int nPages = nLast - nFirst + 1;
    // Keeps the divisions below valid for a split size of 0 or less. With a split size of 200,
    // 1000 pages ask for 1000 / 100 - 1 = 9 helpers, this engine's own worker being the tenth.
    const int nSplit = std::max(1, m_bounds.nSplitPages);
    // About one worker for every half of the split size.
    std::vector<std::unique_ptr<CWorkerClient>> helpers = m_pool.Borrow(nPages / std::max(1, nSplit / 2) - 1);
    // With no helper to be had, the file's own worker does the whole range, writing straight to
    // the sink.
    if (helpers.empty())
        return m_client.WriteText(nFirst, nLast, sink, pageDone, pageRecognising, notes);

    // Pieces small enough that the workers end close together however the cost of the
    // pages is spread: about 16 for each worker, of at least the plan's smallest piece.
    const int nWorkers = static_cast<int>(helpers.size()) + 1;
    // The division rounds up: 1000 pages and 4 workers give (1000 + 63) / 64 = 16 pages a piece,
    // so 63 pieces, the last one being 993-1000.
    const int nPieceSize =
        std::max(std::max(1, m_bounds.nMinPiecePages), (nPages + 16 * nWorkers - 1) / (16 * nWorkers));
    struct CPiece
    {
        int nFirst;
        int nLast;
        std::string strText;
    };
    std::vector<CPiece> pieces;
    for (int nPage = nFirst; nPage <= nLast; nPage += nPieceSize)
        pieces.push_back({nPage, std::min(nLast, nPage + nPieceSize - 1), {}});

    std::atomic<std::size_t> nNextPiece{0};
    std::atomic<int> nPagesDone{0};
    std::atomic<bool> bMissed{false};
    std::atomic<long long> nDropped{0};
    std::atomic<int> nWithoutText{0};
    std::atomic<int> nRecognised{0};
    std::atomic<bool> bRecognitionFailed{false};
    std::mutex failureMutex;
    EEngineStatus eFailure = EEngineStatus::Ok;
    const auto work = [&](CWorkerClient& client)
    {
        while (!m_cancel.IsSet())
        {
            // The atomic step gives each piece to exactly one worker, so its text is filled
            // without a lock. The vector must not grow from here on, since workers hold references
            // into it.
            const std::size_t k = nNextPiece++;
            if (k >= pieces.size())
                return;
            CPiece& piece = pieces[k];
            CTextNotes pieceNotes;
            // Pieces finish in no fixed order, so pageDone gets nFirst plus the number of pages
            // done so far, not the page's own number: a range from 5 reports 5, 6, 7 whichever
            // pages those were.
            const EEngineStatus eStatus = client.WriteText(
                piece.nFirst, piece.nLast,
                [&piece](const char* pData, std::size_t nSize)
                {
                    piece.strText.append(pData, nSize);
                    return true;
                },
                [&](int) { pageDone(nFirst + nPagesDone.fetch_add(1)); }, pageRecognising, pieceNotes);
            if (eStatus != EEngineStatus::Ok)
            {
                std::lock_guard lock(failureMutex);
                // The first real failure is the file's; the others were cancelled by it.
                if (eFailure == EEngineStatus::Ok && !(eStatus == EEngineStatus::Stopped && m_cancel.IsSet()))
                {
                    eFailure = eStatus;
                    m_strFailure = client.GetFailureText();
                }
                // Set while the lock is still held and after the failure is stored, so a worker
                // stopped by this signal finds it set and doesn't record its own stop as the
                // file's failure.
                m_cancel.Set();
                return;
            }
            if (pieceNotes.bMissedLanguageSupport)
                bMissed = true;
            nDropped += pieceNotes.nDropped;
            nWithoutText += pieceNotes.nPagesWithoutText;
            nRecognised += pieceNotes.nPagesRecognised;
            if (pieceNotes.bRecognitionFailed)
                bRecognitionFailed = true;
        }
    };

    std::vector<std::thread> threads;
    for (auto& helper : helpers)
    {
        threads.emplace_back(
            [&, pHelper = helper.get()]
            {
                pHelper->SetStopEvents({&m_stop, &m_cancel});
                pHelper->SetTimeLimit(nTimeLimit);
                // A worker that cannot open the document leaves its pieces to the others.
                if (pHelper->Open(m_strPath, m_strPassword).eStatus == EEngineStatus::Ok)
                {
                    work(*pHelper);
                    pHelper->Close();
                }
            });
    }
    // The calling thread works as well, on the document m_client already has open, so the pieces
    // get done even if no helper manages to open it.
    work(m_client);
    // The joins must come before the helpers are given back, as the threads use them through plain
    // pointers, and before eFailure and the pieces are read without a lock.
    for (auto& thread : threads)
        thread.join();
    m_pool.GiveBack(std::move(helpers));

    if (eFailure != EEngineStatus::Ok)
        return eFailure;
    // A cancel from outside leaves eFailure at Ok, so the signals are checked too; otherwise
    // pieces never taken would pass for a finished text.
    if (m_cancel.IsSet() || m_stop.IsSet())
        return EEngineStatus::Stopped;
    notes.bMissedLanguageSupport = bMissed;
    notes.nDropped = nDropped;
    notes.nPagesWithoutText = nWithoutText;
    notes.nPagesRecognised = nRecognised;
    notes.bRecognitionFailed = bRecognitionFailed;
    // The pieces were made in page order, so walking them restores the text's order. The sink gets
    // nothing until every piece has succeeded, so a failed shared range leaves no partial text in
    // it.
    for (const CPiece& piece : pieces)
        if (!sink(piece.strText.data(), piece.strText.size()))
            break;
    return EEngineStatus::Ok;
}
