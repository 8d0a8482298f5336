// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "convert/WorkerAnswers.h"
#include "worker/ProtocolReader.h"
#include "worker/WorkerProtocol.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The input handed out as a channel hands out what was sent: in pieces of changing sizes,
// so that lines and text pieces are split anywhere.
CProtocolReader::Source Pieces(const std::uint8_t* pData, std::size_t nSize)
{
    return [pData, nSize, nPos = std::size_t(0), nPiece = std::size_t(0)](std::string& strBuffer) mutable
    {
        static constexpr std::size_t kSizes[] = {4096, 1, 7, 65536, 2, 300};
        if (nPos >= nSize)
            return false;
        const std::size_t nTake = std::min(nSize - nPos, kSizes[nPiece++ % std::size(kSizes)]);
        strBuffer.append(reinterpret_cast<const char*>(pData + nPos), nTake);
        nPos += nTake;
        return true;
    };
}

// As a job reads a worker: the answer to setup, then documents opened and converted one
// after the other until the answers end or are nonsense.
void ReadAsJob(const std::uint8_t* pData, std::size_t nSize)
{
    CProtocolReader reader(Pieces(pData, nSize));
    bool bHasEncoding = false;
    if (CWorkerAnswers::ReadReady(reader, bHasEncoding) != CWorkerAnswers::EOutcome::Ok)
        return;
    while (true)
    {
        COpenResult result;
        if (CWorkerAnswers::ReadOpened(reader, result) != CWorkerAnswers::EOutcome::Ok)
            return;
        if (result.eStatus != EEngineStatus::Ok)
            continue;
        CTextNotes notes;
        std::size_t nText = 0;
        const auto eOutcome = CWorkerAnswers::ReadText(
            reader,
            [&nText](const char*, std::size_t n)
            {
                nText += n;
                return true;
            },
            [](int) {}, [](int) {}, notes);
        if (eOutcome != CWorkerAnswers::EOutcome::Ok)
            return;
        FuzzSupport::Require(nText <= nSize, "no more text is given than came");
    }
}

// As a worker reads the job: request lines, up to the first that is not of the protocol,
// where the worker ends. The words of each go back into a line that reads the same.
void ReadAsWorker(const std::uint8_t* pData, std::size_t nSize)
{
    CProtocolReader reader(Pieces(pData, nSize));
    std::string line;
    std::vector<std::string> words;
    std::vector<std::string> back;
    while (reader.ReadLine(line) == CProtocolReader::EResult::Ok && CWorkerProtocol::Split(line, words))
    {
        const std::string again = CWorkerProtocol::Line(words);
        FuzzSupport::Require(again.find('\n') == again.size() - 1, "a line of words is one line");
        FuzzSupport::Require(CWorkerProtocol::Split(again.substr(0, again.size() - 1), back) && back == words,
                             "words come back from their line unchanged");
    }
}
} // namespace

void FuzzTargets::Protocol(const std::uint8_t* pData, std::size_t nSize)
{
    ReadAsJob(pData, nSize);
    ReadAsWorker(pData, nSize);
}
