// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/WorkerAnswers.h"
#include "engine/TextOptions.h"
#include "worker/DocumentEngine.h"
#include "worker/ProtocolReader.h"

#include <chrono>
#include <string>
#include <vector>

#include <sys/types.h>

class CStopEvent;

// A document engine in a worker process of its own: the process is started at the first
// request and then serves one document after another. A request ends with Crashed when
// the process ends or answers what is not of the protocol, TimedOut when the time bound
// passes, and Stopped when the run is stopped; the process is then ended, and the next
// request starts a fresh one. Used by one thread at a time.
//
// A request waits on the worker's channel and on the client's stop signals together, so a
// signal that is set ends every request waiting on it at once.
class CWorkerClient : public IDocumentEngine
{
public:
    struct CSettings
    {
        std::string strExecutable;              // the worker program
        std::string strConfigFile;              // the engine's language-support configuration
        std::string strEncoding;                // the engine name of the run's text encoding
        std::string strRecogniseLanguages;      // recognise scanned pages in these; empty: off
        CTextOptions text;                      // how the text is laid out and ended
        unsigned long long nMemoryLimitMiB = 0; // 0: no bound

        bool operator==(const CSettings&) const = default;
    };

    explicit CWorkerClient(CSettings settings);
    ~CWorkerClient() override;
    CWorkerClient(const CWorkerClient&) = delete;
    CWorkerClient& operator=(const CWorkerClient&) = delete;

    // Takes a worker process of settings.strExecutable that was started before the run
    // that will use it was planned (CWorkerProcess::Spawn, channel nFd): the first client
    // of that program takes it over. It ends with the program if none does.
    static void AdoptEarly(const CSettings& settings, pid_t nPid, int nFd);

    // From now on every request must be answered within nSeconds from now; 0: no bound.
    void SetTimeLimit(int nSeconds);
    // What went wrong with the last request that did not end with an answer, as the end
    // of a sentence: "the engine stopped unexpectedly", "it took longer than 90 seconds".
    std::string GetFailureText() const override;
    // Replaces the signals that end a request at once (none: a request ends by itself);
    // they must outlive the requests they stop.
    void SetStopEvents(std::vector<const CStopEvent*> arrStops) { m_arrStops = std::move(arrStops); }
    const std::vector<const CStopEvent*>& GetStopEvents() const { return m_arrStops; }
    // The worker's process id, 0 while none runs.
    pid_t GetProcessId() const { return m_nPid; }

    // Serves the requests from now on with other settings: a process of the same program and
    // memory bound is kept and set up afresh (it forgets its open document), any other is
    // ended.
    void ChangeSettings(const CSettings& settings);
    const CSettings& GetSettings() const { return m_settings; }

    // Opens a document to be looked at (see CWorkerProtocol "view"): bCopy says whether its
    // text may be copied.
    COpenResult View(const std::string& strPath, const std::string& strPassword, bool& bCopy);
    // Page nPage of the document being looked at, fitted into nMaxWidth x nMaxHeight pixels.
    EEngineStatus Render(int nPage, int nMaxWidth, int nMaxHeight, CPageImage& image);
    // Where the characters of page nPage that the encoding cannot hold were left out.
    EEngineStatus LocateLostCharacters(int nPage, std::vector<CLostCharacters::CMark>& arrMarks);

    bool HasTextEncoding() override;
    COpenResult Open(const std::string& strPath, const std::string& strPassword) override;
    EEngineStatus WriteText(int nFirst, int nLast, const TextSink& sink, const PageDone& pageDone,
                            const PageDone& pageRecognising, CTextNotes& notes) override;
    void Close() override;

private:
    // Starts the process if none runs and makes the engine's settings object in it.
    bool Start();
    bool Spawn();
    // Takes over the process AdoptEarly was given for this program, if there is one.
    bool TakeEarly();
    void End();
    // Marks the request failed with eStatus and ends the process.
    EEngineStatus Fail(EEngineStatus eStatus);
    bool SendWords(const std::vector<std::string>& arrWords);
    // Starts the worker if need be and opens a document with pszVerb ("open", "view");
    // fnRead(COpenResult&) reads the answer.
    template <typename Read>
    COpenResult OpenWith(const char* pszVerb, const std::string& strPath, const std::string& strPassword,
                         Read&& fnRead);
    // A request about the open document; fnRead() reads its answers.
    template <typename Read> EEngineStatus Ask(const std::vector<std::string>& arrWords, Read&& fnRead);
    // True for an answer; otherwise the request has failed (m_eFailure set): an answer
    // that is not of the protocol ends the worker as crashed.
    bool Answered(CWorkerAnswers::EOutcome eOutcome);
    // Waits until more bytes arrived and appends them; false on failure (m_eFailure set).
    bool Fill(std::string& strBuffer);
    bool IsStopped() const;

    CSettings m_settings;
    std::vector<const CStopEvent*> m_arrStops;
    pid_t m_nPid = 0;
    int m_nFd = -1;
    bool m_bReady = false; // the process has its settings object
    bool m_bHasEncoding = false;
    bool m_bStartFailed = false;
    CProtocolReader m_reader{[this](std::string& strBuffer) { return Fill(strBuffer); }};
    int m_nTimeLimit = 0;
    std::chrono::steady_clock::time_point m_deadline;
    EEngineStatus m_eFailure = EEngineStatus::Ok;
};
