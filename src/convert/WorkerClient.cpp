// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/WorkerClient.h"

#include "platform/FileSystem.h"
#include "platform/StopEvent.h"
#include "worker/WorkerProcess.h"
#include "worker/WorkerProtocol.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs a document engine in a child process and exchanges requests and answers with it over a
// socket. Open and View go through OpenWith, which calls Start to get a process and set it up;
// requests about the open document go through Ask, which needs a running process. CWorkerAnswers
// parses the answers from m_reader, which calls back into Fill for more bytes, and Fill is where
// stop signals and the time limit take effect. When an exchange breaks down, Fail records the
// reason in m_eFailure and ends the process, so the next Open or View begins with a new one.
CWorkerClient::CWorkerClient(CSettings settings) : m_settings(std::move(settings)) {}

CWorkerClient::~CWorkerClient()
{
    // Kills the process if one still runs and waits for it, so destroying a client can block for a
    // moment.
    End();
}

void CWorkerClient::SetTimeLimit(int nSeconds)
{
    m_nTimeLimit = nSeconds;
    // The deadline is fixed once and not renewed per request: after SetTimeLimit(90), setup,
    // opening and all reading share the same 90 seconds. With 0 the deadline is already past, but
    // Fill ignores it then.
    m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(nSeconds);
}

std::string CWorkerClient::GetFailureText() const
{
    if (m_eFailure == EEngineStatus::TimedOut)
        return "it took longer than " + std::to_string(m_nTimeLimit) + " seconds";
    if (m_bStartFailed)
        return "the worker program '" + m_settings.strExecutable + "' could not be started";
    return "the engine stopped unexpectedly";
}

namespace
{
// Guards the single slot below, which clients on different threads may try to empty at once.
std::mutex g_earlyMutex;
std::unique_ptr<CWorkerClient> g_pEarly;
} // namespace

void CWorkerClient::AdoptEarly(const CSettings& settings, pid_t nPid, int nFd)
{
    // Wrapping the process in a client gives it an owner: if nobody takes it, or a second call
    // replaces it, the client's destructor ends it.
    auto client = std::make_unique<CWorkerClient>(settings);
    client->m_nPid = nPid;
    client->m_nFd = nFd;
    std::lock_guard lock(g_earlyMutex);
    g_pEarly = std::move(client);
}

bool CWorkerClient::TakeEarly()
{
    std::lock_guard lock(g_earlyMutex);
    // Only the program and the memory bound must match, since they are settled when the process
    // starts. The encoding and the other settings are sent later by Start. A process that does not
    // match stays in the slot for another client.
    if (!g_pEarly || g_pEarly->m_settings.nMemoryLimitMiB != m_settings.nMemoryLimitMiB ||
        !CFileSystem::IsSameFile(g_pEarly->m_settings.strExecutable, m_settings.strExecutable))
        return false;
    // The exchange leaves 0 and -1 behind, so the reset below destroys a client that owns nothing
    // and does not kill the process just taken over.
    m_nPid = std::exchange(g_pEarly->m_nPid, 0);
    m_nFd = std::exchange(g_pEarly->m_nFd, -1);
    g_pEarly.reset();
    m_reader.Clear();
    return true;
}

bool CWorkerClient::Start()
{
    // A worker that ended while it waited (it ends with the thread that started it, or
    // was ended from outside) is replaced.
    if (m_nPid > 0 && waitpid(m_nPid, nullptr, WNOHANG) == m_nPid)
    {
        // waitpid has already collected this process, so its id may be given to another one. It is
        // cleared before End, which would otherwise send SIGKILL to that id.
        m_nPid = 0;
        End();
    }
    if (m_nPid > 0 && m_bReady)
        return true;
    // A running process that is merely not ready, as after ChangeSettings, skips this step and is
    // set up again below. Otherwise an early process is preferred to a new one.
    if (m_nPid <= 0 && !TakeEarly() && !Spawn())
        return false;

    // The settings object is made once per worker, for the run's encoding.
    std::vector<std::string> setup{"setup", m_settings.strConfigFile, m_settings.strEncoding,
                                   m_settings.text.ToWord()};
    // The fifth word is sent only when there are languages; its absence means recognition is off.
    if (!m_settings.strRecogniseLanguages.empty())
        setup.push_back(m_settings.strRecogniseLanguages);
    // A worker without a map for the encoding still counts as started; m_bHasEncoding keeps that
    // answer for HasTextEncoding.
    if (!SendWords(setup) || !Answered(CWorkerAnswers::ReadReady(m_reader, m_bHasEncoding)))
        return false;
    m_bReady = true;
    return true;
}

bool CWorkerClient::Spawn()
{
    // A failed spawn sets only this flag, not m_eFailure. OpenWith turns it into Crashed, and
    // GetFailureText uses the flag to name the program.
    m_bStartFailed =
        !CWorkerProcess::Spawn(m_settings.strExecutable, m_settings.nMemoryLimitMiB, m_nPid, m_nFd);
    m_reader.Clear();
    return !m_bStartFailed;
}

void CWorkerClient::End()
{
    // Works with no process or channel as well, so it can be called twice. The wait after SIGKILL
    // collects the child, which would otherwise remain a zombie, and is repeated when a signal
    // interrupts it.
    if (m_nFd >= 0)
        close(m_nFd);
    m_nFd = -1;
    if (m_nPid > 0)
    {
        kill(m_nPid, SIGKILL);
        while (waitpid(m_nPid, nullptr, 0) < 0 && errno == EINTR)
        {
        }
    }
    m_nPid = 0;
    m_bReady = false;
    m_reader.Clear();
}

EEngineStatus CWorkerClient::Fail(EEngineStatus eStatus)
{
    // End leaves m_eFailure alone, so GetFailureText can still explain the failure once the
    // process is gone.
    m_eFailure = eStatus;
    End();
    return eStatus;
}

bool CWorkerClient::SendWords(const std::vector<std::string>& arrWords)
{
    const std::string line = CWorkerProtocol::Line(arrWords);
    const char* p = line.data();
    std::size_t nLeft = line.size();
    while (nLeft > 0)
    {
        // A request is a short line that a working worker reads at once: one that does not
        // fit into the channel means the worker stopped reading, and must not stop this side.
        const ssize_t n = send(m_nFd, p, nLeft, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR)
            continue;
        // A full channel ends up here as well, because MSG_DONTWAIT makes send fail instead of
        // waiting. MSG_NOSIGNAL makes a vanished worker an error too, where SIGPIPE could end the
        // whole program.
        if (n <= 0)
        {
            Fail(EEngineStatus::Crashed);
            return false;
        }
        // send may take only part of the line; the loop goes on with the rest.
        p += n;
        nLeft -= static_cast<std::size_t>(n);
    }
    return true;
}

bool CWorkerClient::IsStopped() const
{
    for (const CStopEvent* pStop : m_arrStops)
        if (pStop->IsSet())
            return true;
    return false;
}

bool CWorkerClient::Answered(CWorkerAnswers::EOutcome eOutcome)
{
    // Ended needs no Fail here: Fill has already recorded the true reason, such as Stopped or
    // TimedOut, and Crashed would overwrite it.
    if (eOutcome == CWorkerAnswers::EOutcome::Nonsense)
        Fail(EEngineStatus::Crashed);
    return eOutcome == CWorkerAnswers::EOutcome::Ok;
}

bool CWorkerClient::Fill(std::string& strBuffer)
{
    if (m_nFd < 0)
    {
        Fail(EEngineStatus::Crashed);
        return false;
    }
    // The channel first, then each stop signal: whichever comes first ends the wait.
    std::vector<pollfd> fds{{m_nFd, POLLIN, 0}};
    // An event without a handle cannot wake poll, but IsStopped still tests it on each turn of the
    // loop.
    for (const CStopEvent* pStop : m_arrStops)
        if (pStop->Handle() >= 0)
            fds.push_back({pStop->Handle(), POLLIN, 0});
    while (true)
    {
        // Tested before the deadline and before reading, so a stop wins over an answer that is
        // already waiting.
        if (IsStopped())
        {
            Fail(EEngineStatus::Stopped);
            return false;
        }
        // The wait lasts until an answer, a stop signal or the time bound.
        long long nWait = -1;
        if (m_nTimeLimit > 0)
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  m_deadline - std::chrono::steady_clock::now())
                                  .count();
            // The time left is cut to whole milliseconds, so less than one millisecond counts as
            // expired.
            if (left <= 0)
            {
                Fail(EEngineStatus::TimedOut);
                return false;
            }
            nWait = nWait < 0 ? left : std::min<long long>(left, nWait);
        }
        // Without a limit nWait stays -1, which poll takes as "wait for ever". The cap of 2^30 ms,
        // about 12 days, keeps the value within an int; a longer wait simply goes round the loop
        // again.
        const int nReady =
            poll(fds.data(), fds.size(), static_cast<int>(std::min<long long>(nWait, 1 << 30)));
        if (nReady < 0 && errno != EINTR)
        {
            Fail(EEngineStatus::Crashed);
            return false;
        }
        // A signal that was set is seen at the top of the loop.
        if (nReady <= 0 || !(fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)))
            continue;
        char chunk[65536];
        // Hang-ups and errors lead here too, so bytes the worker sent before it ended are still
        // read. Only then does recv return 0, which is taken as a crash.
        const ssize_t n = recv(m_nFd, chunk, sizeof chunk, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
        {
            Fail(EEngineStatus::Crashed);
            return false;
        }
        strBuffer.append(chunk, static_cast<std::size_t>(n));
        return true;
    }
}

bool CWorkerClient::HasTextEncoding()
{
    // False therefore means either that the worker could not be set up or that it has no map for
    // the encoding.
    if (!Start())
        return false;
    return m_bHasEncoding;
}

template <typename Read>
COpenResult CWorkerClient::OpenWith(const char* pszVerb, const std::string& strPath,
                                    const std::string& strPassword, Read&& fnRead)
{
    m_eFailure = EEngineStatus::Ok;
    // m_eFailure was reset just above, so if it is still Ok the process could not even be spawned,
    // and the failure is recorded here as Crashed.
    if (!Start())
        return {m_eFailure == EEngineStatus::Ok ? Fail(EEngineStatus::Crashed) : m_eFailure, 0};
    // The password goes over the channel only, never on a command line.
    const bool bSent =
        strPassword.empty() ? SendWords({pszVerb, strPath}) : SendWords({pszVerb, strPath, strPassword});
    COpenResult result;
    if (!bSent || !Answered(fnRead(result)))
        return {m_eFailure, 0};
    return result;
}

template <typename Read>
EEngineStatus CWorkerClient::Ask(const std::vector<std::string>& arrWords, Read&& fnRead)
{
    m_eFailure = EEngineStatus::Ok;
    // No process is started here: a new one would not have the document open that the request is
    // about.
    if (m_nPid <= 0)
        return Fail(EEngineStatus::Crashed);
    if (!SendWords(arrWords) || !Answered(fnRead()))
        return m_eFailure;
    return EEngineStatus::Ok;
}

COpenResult CWorkerClient::Open(const std::string& strPath, const std::string& strPassword)
{
    return OpenWith("open", strPath, strPassword,
                    [this](COpenResult& result) { return CWorkerAnswers::ReadOpened(m_reader, result); });
}

COpenResult CWorkerClient::View(const std::string& strPath, const std::string& strPassword, bool& bCopy)
{
    return OpenWith("view", strPath, strPassword,
                    [this, &bCopy](COpenResult& result)
                    { return CWorkerAnswers::ReadViewing(m_reader, result, bCopy); });
}

EEngineStatus CWorkerClient::WriteText(int nFirst, int nLast, const TextSink& sink, const PageDone& pageDone,
                                       const PageDone& pageRecognising, CTextNotes& notes)
{
    // Cleared first, so a failed request leaves empty notes. The sink may already have received
    // part of the text by then.
    notes = {};
    return Ask({"text", std::to_string(nFirst), std::to_string(nLast)},
               [&] { return CWorkerAnswers::ReadText(m_reader, sink, pageDone, pageRecognising, notes); });
}

EEngineStatus CWorkerClient::Render(int nPage, int nMaxWidth, int nMaxHeight, CPageImage& image)
{
    return Ask({"render", std::to_string(nPage), std::to_string(nMaxWidth), std::to_string(nMaxHeight)},
               [&] { return CWorkerAnswers::ReadImage(m_reader, image); });
}

EEngineStatus CWorkerClient::LocateLostCharacters(int nPage, std::vector<CLostCharacters::CMark>& arrMarks)
{
    return Ask({"losses", std::to_string(nPage)},
               [&] { return CWorkerAnswers::ReadLosses(m_reader, arrMarks); });
}

void CWorkerClient::ChangeSettings(const CSettings& settings)
{
    // Equal settings change nothing, so the worker keeps its setup and its open document.
    if (settings == m_settings)
        return;
    // These two are fixed when a process starts, so a change needs another process. If only
    // strEncoding differs, the process is kept and the next Start sends "setup" again, because
    // m_bReady is cleared below.
    if (settings.strExecutable != m_settings.strExecutable ||
        settings.nMemoryLimitMiB != m_settings.nMemoryLimitMiB)
        End();
    m_settings = settings;
    m_bReady = false;
}

void CWorkerClient::Close()
{
    // No answer is awaited, and without a process there is nothing to close, so none is started.
    if (m_nPid > 0)
        SendWords({"close"});
}
