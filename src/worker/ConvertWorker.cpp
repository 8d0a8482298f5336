// SPDX-License-Identifier: GPL-3.0-or-later
#include "worker/ConvertWorker.h"

#include "worker/LocalEngine.h"
#include "worker/WorkerProtocol.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <thread>

#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

namespace
{
// Answers a job's requests one line at a time over two file descriptors. Serve reads a line,
// splits it into words and passes them to Handle, which drives the engine and writes any reply
// before the next line is read. A setup request has to come first, because the engine it makes
// serves the others. Bulk bytes go out as data messages ahead of the line that closes the reply.
// When Handle returns false, for a request it cannot take or for a failed write, Serve ends with
// status 2.
const char* RefusalWord(EEngineStatus eStatus)
{
    switch (eStatus)
    {
    case EEngineStatus::NeedsPassword:
        return "password";
    case EEngineStatus::NoCopy:
        return "nocopy";
    default:
        return "notvalid";
    }
}

// Waits for the next bytes from the job; false once its side of the channel is closed.
bool ReadMore(int nFd, std::string& strBuffer)
{
    char chunk[4096];
    while (true)
    {
        const ssize_t n = read(nFd, chunk, sizeof chunk);
        // A signal can interrupt the read before any byte came; that is not the end of the
        // channel.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        strBuffer.append(chunk, static_cast<std::size_t>(n));
        return true;
    }
}
} // namespace

CConvertWorker::CConvertWorker(int nIn, int nOut)
    : m_nIn(nIn), m_nOut(nOut), m_reader([nIn](std::string& strBuffer) { return ReadMore(nIn, strBuffer); })
{
}

// Defined here, where CLocalEngine is a complete type: the header only declares it, and the
// unique_ptr needs the whole type to delete it.
CConvertWorker::~CConvertWorker() = default;

void CConvertWorker::Prepare(int argc, char** argv)
{
    // Stops one short of the last argument, so the option found has a value behind it. The value
    // is in MiB: 512 shifted by 20 gives 536870912 bytes.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--memory-limit") == 0)
            LimitMemory(std::strtoull(argv[i + 1], nullptr, 10) << 20);
}

void CConvertWorker::LimitMemory(unsigned long long nBytes)
{
    // A sanitizer's shadow memory is a reservation of terabytes: a bound would stop the
    // process at its start.
#ifdef VORLIX_SANITIZED
    (void)nBytes;
    return;
#endif
    // The soft and the hard limit are the same, so an unprivileged process cannot raise its bound
    // again.
    const rlimit limit{static_cast<rlim_t>(nBytes), static_cast<rlim_t>(nBytes)};
    setrlimit(RLIMIT_AS, &limit);
}

int CConvertWorker::Serve()
{
    // A watch on the channel: the engine may be busy with one page for long.
    std::thread(
        [nFd = m_nIn]
        {
            // POLLIN is left out on purpose: with it, a request waiting to be read would make poll
            // return at once, again and again, while the engine is busy.
            pollfd pfd{nFd, POLLRDHUP, 0};
            while (poll(&pfd, 1, -1) < 0 || !(pfd.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)))
            {
            }
            // Ends the process without destructors or exit handlers, which would otherwise run
            // while the main thread may still be inside the engine.
            _exit(0);
        })
        .detach();
    std::string line;
    std::vector<std::string> words;
    while (m_reader.ReadLine(line) == CProtocolReader::EResult::Ok)
    {
        if (!CWorkerProtocol::Split(line, words))
            return 2;
        OnRequest(words);
        if (!Handle(words))
            return 2;
    }
    return 0;
}

bool CConvertWorker::Send(const std::string& strBytes)
{
    return Send(strBytes.data(), strBytes.size());
}

// A write may take only part of the bytes, so the pointer and the count move on until nothing is
// left. False means that the rest was not sent; an empty range succeeds without a write.
bool CConvertWorker::Send(const char* pData, std::size_t nSize)
{
    while (nSize > 0)
    {
        const ssize_t n = write(m_nOut, pData, nSize);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        pData += n;
        nSize -= static_cast<std::size_t>(n);
    }
    return true;
}

// Takes size() as a number of bytes, so the container's elements must be one byte each. Two and a
// half times kMaxData goes out as three messages, the last one half full. Empty data sends no
// message at all, and the reply is then its closing line alone.
template <typename Bytes> bool CConvertWorker::SendData(const Bytes& bytes)
{
    const auto* p = reinterpret_cast<const char*>(bytes.data());
    std::size_t nLeft = bytes.size();
    while (nLeft > 0)
    {
        const std::size_t nTake = std::min(nLeft, CWorkerProtocol::kMaxData);
        if (!Send("data " + std::to_string(nTake) + "\n") || !Send(p, nTake))
            return false;
        p += nTake;
        nLeft -= nTake;
    }
    return true;
}

// False ends the conversation: an unknown verb, a wrong number of words, a number that cannot be
// read or a failed write. A document the engine refuses is an ordinary answer and returns true.
bool CConvertWorker::Handle(const std::vector<std::string>& arrWords)
{
    const std::string& verb = arrWords[0];
    if (verb == "setup" && (arrWords.size() == 4 || arrWords.size() == 5))
    {
        const std::optional<CTextOptions> options = CTextOptions::FromWord(arrWords[3]);
        if (!options)
            return false;
        // The old engine goes first: assigning alone would build the new one, with its
        // process-wide settings, while the old one still lives.
        m_pEngine.reset();
        m_pEngine = std::make_unique<CLocalEngine>(
            arrWords[1], arrWords[2], arrWords.size() == 5 ? arrWords[4] : std::string(), *options);
        return Send(CWorkerProtocol::Line({"ready", m_pEngine->HasTextEncoding() ? "1" : "0"}));
    }
    if (!m_pEngine)
        return false;
    if (verb == "open" && (arrWords.size() == 2 || arrWords.size() == 3))
    {
        const COpenResult result =
            m_pEngine->Open(arrWords[1], arrWords.size() == 3 ? arrWords[2] : std::string());
        if (result.eStatus != EEngineStatus::Ok)
            return Send(CWorkerProtocol::Line({"refused", RefusalWord(result.eStatus)}));
        return Send(CWorkerProtocol::Line({"opened", std::to_string(result.nPages)}));
    }
    if (verb == "view" && (arrWords.size() == 2 || arrWords.size() == 3))
    {
        // View reports the copy permission here; the last word of the reply passes it on to the
        // job.
        bool bCopy = true;
        const COpenResult result =
            m_pEngine->View(arrWords[1], arrWords.size() == 3 ? arrWords[2] : std::string(), bCopy);
        if (result.eStatus != EEngineStatus::Ok)
            return Send(CWorkerProtocol::Line({"refused", RefusalWord(result.eStatus)}));
        return Send(CWorkerProtocol::Line({"viewing", std::to_string(result.nPages), bCopy ? "1" : "0"}));
    }
    if (verb == "render" && arrWords.size() == 4)
    {
        int nPage = 0;
        int nWidth = 0;
        int nHeight = 0;
        // Both sides are checked before anything is drawn: 16384 is still accepted, 16385 ends the
        // conversation.
        if (!CWorkerProtocol::ToNumber(arrWords[1], nPage) ||
            !CWorkerProtocol::ToNumber(arrWords[2], nWidth) ||
            !CWorkerProtocol::ToNumber(arrWords[3], nHeight) || nWidth > kMaxRenderSide ||
            nHeight > kMaxRenderSide)
            return false;
        const CPageImage image = m_pEngine->Render(nPage, nWidth, nHeight);
        return SendData(image.arrPixels) && Send(CWorkerProtocol::Line({"image", std::to_string(image.nWidth),
                                                                        std::to_string(image.nHeight)}));
    }
    if (verb == "losses" && arrWords.size() == 2)
    {
        int nPage = 0;
        if (!CWorkerProtocol::ToNumber(arrWords[1], nPage))
            return false;
        const std::vector<CLostCharacters::CMark> marks = m_pEngine->LocateLostCharacters(nPage);
        // One line for each mark: offset 120 with count 2 becomes "120 2". The closing line
        // carries the number of marks, 0 if there are none.
        std::string list;
        for (const CLostCharacters::CMark& mark : marks)
            list += std::to_string(mark.nOffset) + ' ' + std::to_string(mark.nCount) + '\n';
        return SendData(list) && Send(CWorkerProtocol::Line({"losses", std::to_string(marks.size())}));
    }
    if (verb == "text" && arrWords.size() == 3)
    {
        int nFirst = 0;
        int nLast = 0;
        if (!CWorkerProtocol::ToNumber(arrWords[1], nFirst) || !CWorkerProtocol::ToNumber(arrWords[2], nLast))
            return false;
        // The text of a document that does not allow copying it never leaves the worker.
        if (!m_pEngine->MayCopy())
            return false;
        // Once a write fails this stays false: the callbacks below send nothing more, and the
        // sink's answer tells the engine to stop.
        bool bSent = true;
        // Text goes out in pieces of a bounded size, each behind its length.
        std::string pending;
        const auto flush = [this, &pending, &bSent]
        {
            if (!pending.empty() && bSent)
                bSent = Send("data " + std::to_string(pending.size()) + "\n") && Send(pending);
            pending.clear();
        };
        CTextNotes notes;
        m_pEngine->WriteText(
            nFirst, nLast,
            [&](const char* pData, std::size_t nSize)
            {
                while (nSize > 0 && bSent)
                {
                    // The room left is never 0 here, because a full buffer is flushed as soon as
                    // it fills. With room for 10 bytes and 25 arriving, 10 complete this piece and
                    // 15 begin the next.
                    const std::size_t nTake = std::min(nSize, CWorkerProtocol::kMaxData - pending.size());
                    pending.append(pData, nTake);
                    pData += nTake;
                    nSize -= nTake;
                    if (pending.size() == CWorkerProtocol::kMaxData)
                        flush();
                }
                return bSent;
            },
            [&](int nPage)
            {
                // The page's text must be on the channel before the line that reports the page as
                // done.
                flush();
                if (bSent)
                    bSent = Send(CWorkerProtocol::Line({"page", std::to_string(nPage)}));
            },
            [&](int nPage)
            {
                if (bSent)
                    bSent = Send(CWorkerProtocol::Line({"recognising", std::to_string(nPage)}));
            },
            notes);
        // Sends what came after the last page report, so that "done" stays the last message of the
        // reply.
        flush();
        return bSent && Send(CWorkerProtocol::Line(
                            {"done", notes.bMissedLanguageSupport ? "1" : "0", std::to_string(notes.nDropped),
                             std::to_string(notes.nPagesWithoutText), std::to_string(notes.nPagesRecognised),
                             notes.bRecognitionFailed ? "1" : "0"}));
    }
    if (verb == "close" && arrWords.size() == 1)
    {
        // Closing has no reply, so the job must not wait for one.
        m_pEngine->Close();
        return true;
    }
    return false;
}
