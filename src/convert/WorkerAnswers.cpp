// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/WorkerAnswers.h"

#include "worker/ProtocolReader.h"
#include "worker/WorkerProtocol.h"

#include <string>
#include <vector>

namespace
{
CWorkerAnswers::EOutcome Outcome(CProtocolReader::EResult eResult)
{
    switch (eResult)
    {
    case CProtocolReader::EResult::Ok:
        return CWorkerAnswers::EOutcome::Ok;
    case CProtocolReader::EResult::Ended:
        return CWorkerAnswers::EOutcome::Ended;
    default:
        return CWorkerAnswers::EOutcome::Nonsense;
    }
}
} // namespace

CWorkerAnswers::EOutcome CWorkerAnswers::ReadReady(CProtocolReader& reader, bool& bHasEncoding)
{
    std::vector<std::string> words;
    if (const EOutcome eOutcome = Outcome(reader.ReadWords(words)); eOutcome != EOutcome::Ok)
        return eOutcome;
    if (words.size() != 2 || words[0] != "ready" || (words[1] != "0" && words[1] != "1"))
        return EOutcome::Nonsense;
    bHasEncoding = words[1] == "1";
    return EOutcome::Ok;
}

CWorkerAnswers::EOutcome CWorkerAnswers::ReadOpened(CProtocolReader& reader, COpenResult& result)
{
    std::vector<std::string> words;
    if (const EOutcome eOutcome = Outcome(reader.ReadWords(words)); eOutcome != EOutcome::Ok)
        return eOutcome;
    int nPages = 0;
    if (words.size() == 2 && words[0] == "opened" && CWorkerProtocol::ToNumber(words[1], nPages))
    {
        result = {EEngineStatus::Ok, nPages};
        return EOutcome::Ok;
    }
    if (words.size() == 2 && words[0] == "refused")
    {
        if (words[1] == "password")
            result = {EEngineStatus::NeedsPassword, 0};
        else if (words[1] == "nocopy")
            result = {EEngineStatus::NoCopy, 0};
        else if (words[1] == "notvalid")
            result = {EEngineStatus::NotValid, 0};
        else
            return EOutcome::Nonsense;
        return EOutcome::Ok;
    }
    return EOutcome::Nonsense;
}

CWorkerAnswers::EOutcome CWorkerAnswers::ReadText(CProtocolReader& reader,
                                                  const IDocumentEngine::TextSink& sink,
                                                  const IDocumentEngine::PageDone& pageDone,
                                                  const IDocumentEngine::PageDone& pageRecognising,
                                                  CTextNotes& notes)
{
    bool bSinkOpen = true;
    std::vector<std::string> words;
    std::string data;
    while (true)
    {
        if (const EOutcome eOutcome = Outcome(reader.ReadWords(words)); eOutcome != EOutcome::Ok)
            return eOutcome;
        int n = 0;
        int nDropped = 0;
        int nWithout = 0;
        int nRecognised = 0;
        int nFailed = 0;
        if (words.size() == 6 && words[0] == "done" && CWorkerProtocol::ToNumber(words[1], n) && n <= 1 &&
            CWorkerProtocol::ToNumber(words[2], nDropped) && CWorkerProtocol::ToNumber(words[3], nWithout) &&
            CWorkerProtocol::ToNumber(words[4], nRecognised) &&
            CWorkerProtocol::ToNumber(words[5], nFailed) && nFailed <= 1)
        {
            notes.bMissedLanguageSupport = n == 1;
            notes.nDropped = nDropped;
            notes.nPagesWithoutText = nWithout;
            notes.nPagesRecognised = nRecognised;
            notes.bRecognitionFailed = nFailed == 1;
            return EOutcome::Ok;
        }
        if (words.size() != 2 || !CWorkerProtocol::ToNumber(words[1], n))
            return EOutcome::Nonsense;
        if (words[0] == "page")
        {
            if (pageDone)
                pageDone(n);
        }
        else if (words[0] == "recognising")
        {
            if (pageRecognising)
                pageRecognising(n);
        }
        else if (words[0] == "data" && static_cast<std::size_t>(n) <= CWorkerProtocol::kMaxData)
        {
            if (reader.ReadBytes(static_cast<std::size_t>(n), data) != CProtocolReader::EResult::Ok)
                return EOutcome::Ended;
            // Once the sink is full the rest is read and dropped, as the engine does.
            if (bSinkOpen)
                bSinkOpen = sink(data.data(), data.size());
        }
        else
            return EOutcome::Nonsense;
    }
}
