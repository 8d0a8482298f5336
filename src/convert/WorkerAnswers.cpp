// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/WorkerAnswers.h"

#include "worker/ProtocolReader.h"
#include "worker/WorkerProtocol.h"

#include <string>
#include <vector>

namespace
{
// Turns the worker's replies, read through a CProtocolReader, into results for the caller. Each
// public method reads a line of words, hands a reader failure straight back through Outcome, and
// answers Nonsense unless the words match an expected form exactly. Pictures and loss lists first
// go through ReadData, which gathers "data" messages until some other line ends them; ReadText has
// its own loop because page notices and text pieces arrive mixed. Outcome keeps Ok and Ended and
// turns every other reader result into Nonsense.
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
    // The flag must be exactly "0" or "1": a line such as "ready 2" is rejected rather than read
    // as "no".
    if (words.size() != 2 || words[0] != "ready" || (words[1] != "0" && words[1] != "1"))
        return EOutcome::Nonsense;
    // Written only after the whole line has passed, so bHasEncoding keeps its old value on any
    // other outcome.
    bHasEncoding = words[1] == "1";
    return EOutcome::Ok;
}

CWorkerAnswers::EOutcome CWorkerAnswers::ReadOpened(CProtocolReader& reader, COpenResult& result)
{
    std::vector<std::string> words;
    if (const EOutcome eOutcome = Outcome(reader.ReadWords(words)); eOutcome != EOutcome::Ok)
        return eOutcome;
    int nPages = 0;
    // "opened 12" gives status Ok with 12 pages. If the count is not a number, the line also fails
    // the "refused" test below and ends as Nonsense.
    if (words.size() == 2 && words[0] == "opened" && CWorkerProtocol::ToNumber(words[1], nPages))
    {
        result = {EEngineStatus::Ok, nPages};
        return EOutcome::Ok;
    }
    // A refusal is a proper answer: the outcome is Ok and the reason travels in the status.
    // CWorkerClient therefore keeps the process running after one, whereas Nonsense would end it.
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

CWorkerAnswers::EOutcome CWorkerAnswers::ReadViewing(CProtocolReader& reader, COpenResult& result,
                                                     bool& bCopy)
{
    std::vector<std::string> words;
    if (const EOutcome eOutcome = Outcome(reader.ReadWords(words)); eOutcome != EOutcome::Ok)
        return eOutcome;
    int nPages = 0;
    // "viewing 12 0" gives 12 pages whose text may not be copied. The page count and the flag are
    // both checked before either output is written.
    if (words.size() == 3 && words[0] == "viewing" && CWorkerProtocol::ToNumber(words[1], nPages) &&
        (words[2] == "0" || words[2] == "1"))
    {
        result = {EEngineStatus::Ok, nPages};
        bCopy = words[2] == "1";
        return EOutcome::Ok;
    }
    // "nocopy" is no valid refusal here, because the ban on copying is reported by the flag of a
    // "viewing" line. bCopy is left untouched when the document is refused.
    if (words.size() == 2 && words[0] == "refused" && (words[1] == "password" || words[1] == "notvalid"))
    {
        result = {words[1] == "password" ? EEngineStatus::NeedsPassword : EEngineStatus::NotValid, 0};
        return EOutcome::Ok;
    }
    return EOutcome::Nonsense;
}

namespace
{
// The "data" messages up to the line that ends them, whose words come back in arrEnd; no
// more than nMaxBytes in all.
CWorkerAnswers::EOutcome ReadData(CProtocolReader& reader, std::size_t nMaxBytes, std::string& strData,
                                  std::vector<std::string>& arrEnd)
{
    strData.clear();
    std::string piece;
    while (true)
    {
        // arrEnd is refilled for each line, so after Ok it holds the line that ended the loop,
        // ready for the caller to check.
        if (const auto eOutcome = Outcome(reader.ReadWords(arrEnd)); eOutcome != CWorkerAnswers::EOutcome::Ok)
            return eOutcome;
        int n = 0;
        // Anything but a two-word "data" line ends the loop with Ok. Whether that line is the
        // right ending is left to the caller: a "data" line with three words stops here too and
        // then fails the caller's test.
        if (arrEnd.size() != 2 || arrEnd[0] != "data")
            return CWorkerAnswers::EOutcome::Ok;
        // Both bounds are tested before the bytes are read: one for the single piece, one for the
        // sum, so that many small pieces cannot grow strData past nMaxBytes. A total of exactly
        // nMaxBytes still passes.
        if (!CWorkerProtocol::ToNumber(arrEnd[1], n) ||
            static_cast<std::size_t>(n) > CWorkerProtocol::kMaxData ||
            strData.size() + static_cast<std::size_t>(n) > nMaxBytes)
            return CWorkerAnswers::EOutcome::Nonsense;
        if (reader.ReadBytes(static_cast<std::size_t>(n), piece) != CProtocolReader::EResult::Ok)
            return CWorkerAnswers::EOutcome::Ended;
        strData += piece;
    }
}

// The most bytes a picture may have: the engine draws no more than 40 million pixels.
constexpr std::size_t kMaxImageBytes = std::size_t(128) << 20;
} // namespace

CWorkerAnswers::EOutcome CWorkerAnswers::ReadImage(CProtocolReader& reader, CPageImage& image)
{
    // Emptied first, so a failed read leaves no pixels of an earlier picture behind.
    image = {};
    std::string data;
    std::vector<std::string> end;
    if (const EOutcome eOutcome = ReadData(reader, kMaxImageBytes, data, end); eOutcome != EOutcome::Ok)
        return eOutcome;
    int nWidth = 0;
    int nHeight = 0;
    // The bytes gathered must be exactly what the announced width and height need. Code that later
    // walks arrPixels by nWidth and nHeight relies on this match.
    if (end.size() != 3 || end[0] != "image" || !CWorkerProtocol::ToNumber(end[1], nWidth) ||
        !CWorkerProtocol::ToNumber(end[2], nHeight) || data.size() != CPageImage::ByteCount(nWidth, nHeight))
        return EOutcome::Nonsense;
    image.nWidth = nWidth;
    image.nHeight = nHeight;
    image.arrPixels.assign(data.begin(), data.end());
    return EOutcome::Ok;
}

CWorkerAnswers::EOutcome CWorkerAnswers::ReadLosses(CProtocolReader& reader,
                                                    std::vector<CLostCharacters::CMark>& arrMarks)
{
    arrMarks.clear();
    std::string data;
    std::vector<std::string> end;
    // A page's text is no larger than a few megabytes: so is the list of its losses.
    if (const EOutcome eOutcome = ReadData(reader, std::size_t(64) << 20, data, end);
        eOutcome != EOutcome::Ok)
        return eOutcome;
    int nCount = 0;
    if (end.size() != 2 || end[0] != "losses" || !CWorkerProtocol::ToNumber(end[1], nCount))
        return EOutcome::Nonsense;
    // Each record is an offset and a number closed by a newline: two records with 12 and 3, then
    // 40 and 1, give the marks {12, 3} and {40, 1}. Empty data gives no marks and is accepted only
    // with a count of 0.
    std::size_t nStart = 0;
    while (nStart < data.size())
    {
        const std::size_t nEnd = data.find('\n', nStart);
        // The last record needs its newline too; without one the list counts as cut short.
        if (nEnd == std::string::npos)
            return EOutcome::Nonsense;
        std::vector<std::string> pair;
        int nOffset = 0;
        int n = 0;
        if (!CWorkerProtocol::Split(data.substr(nStart, nEnd - nStart), pair) || pair.size() != 2 ||
            !CWorkerProtocol::ToNumber(pair[0], nOffset) || !CWorkerProtocol::ToNumber(pair[1], n))
            return EOutcome::Nonsense;
        arrMarks.push_back({static_cast<std::size_t>(nOffset), n});
        nStart = nEnd + 1;
    }
    // The announced count guards against missing or extra records. On Nonsense arrMarks may hold
    // the marks parsed so far, so callers must use it only after Ok.
    return arrMarks.size() == static_cast<std::size_t>(nCount) ? EOutcome::Ok : EOutcome::Nonsense;
}

CWorkerAnswers::EOutcome CWorkerAnswers::ReadText(CProtocolReader& reader,
                                                  const IDocumentEngine::TextSink& sink,
                                                  const IDocumentEngine::PageDone& pageDone,
                                                  const IDocumentEngine::PageDone& pageRecognising,
                                                  CTextNotes& notes)
{
    // Goes false the first time the sink returns false and stays so. The sink is not called again,
    // but the loop must read on to "done", or the leftover pieces would be taken for the answer to
    // the next request.
    bool bSinkOpen = true;
    std::vector<std::string> words;
    // One buffer serves all pieces: the bytes given to the sink are overwritten by the next piece,
    // so the sink must copy what it wants to keep.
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
        // "done" is the only six-word line; its first and last numbers are flags, hence the limit
        // of 1. "done 0 3 1 2 0" means no language support missed, 3 characters dropped, 1 page
        // without text, 2 pages recognised and no failed recognition. notes is written only here,
        // so an answer that breaks off leaves it as it was.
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
        // The other messages all have two words, the second a number: a page for "page" and
        // "recognising", a byte count for "data".
        if (words.size() != 2 || !CWorkerProtocol::ToNumber(words[1], n))
            return EOutcome::Nonsense;
        if (words[0] == "page")
        {
            // Either page callback may be empty and is then skipped, while sink must be callable.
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
