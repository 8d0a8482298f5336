#include "engine/EngineDocument.h"

#include <Error.h>
#include <ErrorCodes.h>
#include <GlobalParams.h>
#include <PDFDoc.h>
#include <TextOutputDev.h>
#include <UnicodeMap.h>
#include <goo/GooString.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>

namespace
{
// How often the engine has said that a font's character collection or CMap is unknown:
// the text of such a font is dropped, which a caller must hear about.
std::atomic<unsigned> g_nMissingMaps{0};

// The engine's own diagnostics never reach the user or the terminal; only the ones that
// mean lost text are counted.
void QuietErrors(ErrorCategory, Goffset, const char* msg)
{
    if (msg && (std::strstr(msg, "Missing language pack") ||
                std::strstr(msg, "Unknown character collection") || std::strstr(msg, "Unknown CMap")))
        g_nMissingMaps.fetch_add(1, std::memory_order_relaxed);
}

void SilenceEngine()
{
    static std::once_flag once;
    std::call_once(once, [] { setErrorCallback(QuietErrors); });
}

struct SinkState
{
    const CEngineDocument::TextSink* pSink;
    bool bOpen = true;
};

// The characters of the page's text that the encoding has no code for: the engine
// writes nothing for them.
long long CountUnmappable(const TextOutputDev& device, const UnicodeMap& map)
{
    long long n = 0;
    char buffer[8];
    for (const TextFlow* flow = device.getFlows(); flow; flow = flow->getNext())
        for (const TextBlock* block = flow->getBlocks(); block; block = block->getNext())
            for (const TextLine* line = block->getLines(); line; line = line->getNext())
                for (const TextWord* word = line->getWords(); word; word = word->getNext())
                    for (int i = 0; i < word->getLength(); ++i)
                        if (map.mapUnicode(*word->getChar(i), buffer, sizeof buffer) == 0)
                            ++n;
    return n;
}

void ToSink(void* stream, const char* text, int len)
{
    auto* state = static_cast<SinkState*>(stream);
    if (state->bOpen && len > 0)
        state->bOpen = (*state->pSink)(text, static_cast<std::size_t>(len));
}
} // namespace

CEngineDocument::CEngineDocument(const std::string& strPath, const std::string& strPassword)
{
    SilenceEngine();
    std::optional<GooString> userPassword;
    if (!strPassword.empty())
        userPassword.emplace(strPassword);
    m_pDoc = std::make_unique<PDFDoc>(std::make_unique<GooString>(strPath), std::optional<GooString>(),
                                      userPassword);
}

CEngineDocument::~CEngineDocument() = default;

bool CEngineDocument::IsOk() const
{
    return m_pDoc->isOk();
}

bool CEngineDocument::NeedsPassword() const
{
    return !m_pDoc->isOk() && m_pDoc->getErrorCode() == errEncrypted;
}

bool CEngineDocument::OkToCopy() const
{
    return m_pDoc->okToCopy(false);
}

int CEngineDocument::GetNumPages() const
{
    return m_pDoc->getNumPages();
}

void CEngineDocument::WriteText(const TextSink& sink, int nFirst, int nLast, const PageDone& pageDone)
{
    SinkState state{&sink};
    const unsigned nMissingBefore = g_nMissingMaps.load(std::memory_order_relaxed);
    TextOutputDev device(&ToSink, &state, /*physLayout*/ true, /*fixedPitch*/ 0.0, /*rawOrder*/ false);
    device.setTextEOL(eolDOS);
    device.setTextPageBreaks(true);
    // A Unicode encoding holds every character; any other may not.
    const UnicodeMap* pMap = globalParams ? globalParams->getTextEncoding() : nullptr;
    const bool bCount = pMap && !pMap->isUnicode();
    m_nDropped = 0;
    // Page by page, as the engine's own range loop does, so that progress can be told.
    for (int nPage = nFirst; nPage <= nLast; ++nPage)
    {
        m_pDoc->displayPage(&device, nPage, 72.0, 72.0, 0, /*useMediaBox*/ false, /*crop*/ true,
                            /*printing*/ false);
        if (bCount)
            m_nDropped += CountUnmappable(device, *pMap);
        if (pageDone)
            pageDone(nPage);
    }
    m_bMissedLanguageSupport = g_nMissingMaps.load(std::memory_order_relaxed) != nMissingBefore;
}
