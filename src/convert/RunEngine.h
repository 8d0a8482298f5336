// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/RunPlan.h"
#include "platform/StopEvent.h"
#include "worker/DocumentEngine.h"

#include <string>

class CWorkerClient;
class CWorkerPool;

// The engine one file of a run is converted with: its own worker, with the run's time
// bound, and for a long page range the workers of the pool that have nothing else to do.
// The range is then cut into pieces that each worker takes one after another; the pieces'
// text is joined in page order, which gives the text of the whole range. Every request
// ends at once when the run's stop signal or the engine's own cancel signal is set.
class CRunEngine : public IDocumentEngine
{
public:
    // What the run allows a file: its time bound (0: by its pages) and how a long range is
    // shared out.
    struct CBounds
    {
        int nTimeout = 0;
        int nSplitPages = CRunPlan::kSplitPages; // a range of more pages than this is shared out
        int nMinPiecePages = 10;                 // the fewest pages of one piece
        bool bRecognise = false; // scanned pages are recognised: the bound grows with the pages
    };

    CRunEngine(CWorkerClient& client, CWorkerPool& pool, const CStopEvent& stop, const CBounds& bounds);
    ~CRunEngine() override;

    // The next file to convert; the cancel of the one before is forgotten.
    void SetFile(const std::string& strPath);
    // Ends the current file's requests at once, on its own worker and on those it borrowed;
    // from any thread.
    void Cancel() { m_cancel.Set(); }
    bool IsCancelled() const { return m_cancel.IsSet(); }

    bool HasTextEncoding() override;
    COpenResult Open(const std::string& strPath, const std::string& strPassword) override;
    EEngineStatus WriteText(int nFirst, int nLast, const TextSink& sink, const PageDone& pageDone,
                            const PageDone& pageRecognising, CTextNotes& notes) override;
    void Close() override;
    std::string GetFailureText() const override;

private:
    EEngineStatus WriteShared(int nFirst, int nLast, const TextSink& sink, const PageDone& pageDone,
                              const PageDone& pageRecognising, CTextNotes& notes, int nTimeLimit);

    CWorkerClient& m_client;
    CWorkerPool& m_pool;
    const CStopEvent& m_stop;
    CBounds m_bounds;
    CStopEvent m_cancel; // set while the pieces of the current file are to be dropped
    std::string m_strPath;
    std::string m_strPassword; // the open password of the file, empty for none
    std::string m_strFailure;
};
