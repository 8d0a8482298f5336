// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/EngineDocument.h"

#include "engine/ImageCoverage.h"
#include "engine/PdfDocEncoding.h"
#include "engine/RecognisedLayout.h"
#include "engine/TextRecogniser.h"

#include <Error.h>
#include <ErrorCodes.h>
#include <GlobalParams.h>
#include <PDFDoc.h>
#include <SplashOutputDev.h>
#include <TextOutputDev.h>
#include <UnicodeMap.h>
#include <goo/GooString.h>
#include <splash/SplashBitmap.h>

#include <algorithm>
#include <atomic>
#include <cmath>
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

// Recognition reads a page best at this resolution.
constexpr double kRecogniseDpi = 300;
// The most pixels a page picture may have; a larger page is drawn at less resolution.
constexpr double kMaxPixels = 40e6;

// The words of the page the device read last, in every layout: in raw order the engine keeps
// them in a list of their own, which its flows do not show.
template <typename Fn> void ForEachWord(TextOutputDev& device, bool bPhysical, Fn&& fn)
{
    // In physical layout the engine sorts the words of the flows, and with none it passes a null
    // array to qsort: a page without flows there has no words.
    if (bPhysical && !device.getFlows())
        return;
    const std::unique_ptr<TextWordList> words = device.makeWordList();
    for (int i = 0; words && i < words->getLength(); ++i)
        fn(*words->get(i));
}

// The share of a page of dWidth x dHeight points that the boxes of its words cover.
double TextShare(TextOutputDev& device, bool bPhysical, double dWidth, double dHeight)
{
    double dArea = 0;
    ForEachWord(device, bPhysical,
                [&dArea](const TextWord& word)
                {
                    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                    word.getBBox(&x0, &y0, &x1, &y1);
                    dArea += std::max(0.0, x1 - x0) * std::max(0.0, y1 - y0);
                });
    return dArea / (dWidth * dHeight);
}

// The words of the text layer as words on a picture of the page at dDpi, for the layout of a
// page whose picture is read by recognition; each of the layer's lines is a line of its own.
std::vector<CRecognisedWord> LayerWords(TextOutputDev& device, bool bPhysical, double dDpi)
{
    std::vector<CRecognisedWord> words;
    const double dScale = dDpi / 72.0;
    // Words one after another on one baseline make a line.
    double dBaseline = -1;
    int nLine = CRecognisedWord::kLayerLines;
    ForEachWord(device, bPhysical,
                [&](const TextWord& word)
                {
                    if (std::abs(word.getBaseline() - dBaseline) > word.getFontSize() / 2)
                        ++nLine;
                    dBaseline = word.getBaseline();
                    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                    word.getBBox(&x0, &y0, &x1, &y1);
                    CRecognisedWord layer;
                    for (int i = 0; i < word.getLength(); ++i)
                        layer.strText += static_cast<char32_t>(*word.getChar(i));
                    layer.nLeft = static_cast<int>(std::lround(x0 * dScale));
                    layer.nTop = static_cast<int>(std::lround(y0 * dScale));
                    layer.nRight = static_cast<int>(std::lround(x1 * dScale));
                    layer.nBottom = static_cast<int>(std::lround(y1 * dScale));
                    layer.nLine = nLine;
                    words.push_back(std::move(layer));
                });
    return words;
}

// Recognised lines as the engine writes a page: each line in the encoding with CR LF,
// then a form feed. Characters the encoding has no code for are left out and counted.
std::string EncodePage(const std::vector<std::u32string>& arrLines, const UnicodeMap& map,
                       long long& nDropped, const CTextOptions& options)
{
    std::string text;
    char buffer[8];
    const auto put = [&](char32_t c)
    {
        const int n = map.mapUnicode(static_cast<Unicode>(c), buffer, sizeof buffer);
        text.append(buffer, static_cast<std::size_t>(std::max(n, 0)));
        return n > 0;
    };
    for (const std::u32string& line : arrLines)
    {
        for (const char32_t c : line)
            if (!put(c))
                ++nDropped;
        if (!options.bUnixLineEnds)
            put(U'\r');
        put(U'\n');
    }
    if (options.bPageBreaks)
        put(U'\f');
    return text;
}

bool HasText(const std::vector<std::u32string>& arrLines)
{
    return std::any_of(arrLines.begin(), arrLines.end(),
                       [](const std::u32string& line)
                       { return line.find_first_not_of(U' ') != std::u32string::npos; });
}

struct SinkState
{
    std::string* pPage;
};

// The characters of the page's text that the encoding has no code for: the engine
// writes nothing for them.
long long CountUnmappable(TextOutputDev& device, bool bPhysical, const UnicodeMap& map)
{
    long long n = 0;
    char buffer[8];
    ForEachWord(device, bPhysical,
                [&](const TextWord& word)
                {
                    for (int i = 0; i < word.getLength(); ++i)
                        if (map.mapUnicode(*word.getChar(i), buffer, sizeof buffer) == 0)
                            ++n;
                });
    return n;
}

void ToSink(void* stream, const char* text, int len)
{
    if (len > 0)
        static_cast<SinkState*>(stream)->pPage->append(text, static_cast<std::size_t>(len));
}
} // namespace

CEngineDocument::CEngineDocument(const std::string& strPath, const std::string& strPassword)
{
    SilenceEngine();
    const auto open = [this, &strPath](const std::string& strTried)
    {
        std::optional<GooString> password;
        if (!strTried.empty())
            password.emplace(strTried);
        m_pDoc = std::make_unique<PDFDoc>(std::make_unique<GooString>(strPath), password, password);
    };
    open(strPassword);
    if (NeedsPassword() && !strPassword.empty())
        if (const std::optional<std::string> encoded = CPdfDocEncoding::FromUtf8(strPassword);
            encoded && *encoded != strPassword)
            open(*encoded);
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

bool CEngineDocument::PageSize(int nPage, double& dWidth, double& dHeight) const
{
    if (nPage < 1 || nPage > m_pDoc->getNumPages())
        return false;
    // The part of the page the text is read from.
    const bool bMedia = m_options.bMediaBox;
    dWidth = bMedia ? m_pDoc->getPageMediaWidth(nPage) : m_pDoc->getPageCropWidth(nPage);
    dHeight = bMedia ? m_pDoc->getPageMediaHeight(nPage) : m_pDoc->getPageCropHeight(nPage);
    if (m_pDoc->getPageRotate(nPage) % 180 != 0)
        std::swap(dWidth, dHeight);
    return dWidth > 0 && dHeight > 0;
}

CGrayImage CEngineDocument::RenderGray(int nPage, double dDpi, bool bSkipText) const
{
    CGrayImage image;
    double dWidth = 0;
    double dHeight = 0;
    if (!PageSize(nPage, dWidth, dHeight))
        return image;
    const double dPixels = dWidth / 72.0 * dDpi * dHeight / 72.0 * dDpi;
    if (dPixels > kMaxPixels)
        dDpi *= std::sqrt(kMaxPixels / dPixels);
    SplashColor paper;
    paper[0] = 255;
    SplashOutputDev device(splashModeMono8, 1, false, paper);
    device.setSkipText(bSkipText, bSkipText);
    device.startDoc(m_pDoc.get());
    const bool bMedia = m_options.bMediaBox;
    m_pDoc->displayPage(&device, nPage, dDpi, dDpi, 0, /*useMediaBox*/ bMedia, /*crop*/ !bMedia,
                        /*printing*/ false);
    SplashBitmap* pBitmap = device.getBitmap();
    if (!pBitmap || pBitmap->getWidth() <= 0 || pBitmap->getHeight() <= 0)
        return image;
    image.nWidth = pBitmap->getWidth();
    image.nHeight = pBitmap->getHeight();
    image.nDpi = static_cast<int>(std::lround(dDpi));
    image.arrPixels.resize(static_cast<std::size_t>(image.nWidth) * static_cast<std::size_t>(image.nHeight));
    const SplashColorPtr pData = pBitmap->getDataPtr();
    for (int y = 0; y < image.nHeight; ++y)
        std::memcpy(&image.arrPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.nWidth)],
                    pData + static_cast<std::ptrdiff_t>(y) * pBitmap->getRowSize(),
                    static_cast<std::size_t>(image.nWidth));
    return image;
}

CPageImage CEngineDocument::RenderColor(int nPage, int nMaxWidth, int nMaxHeight) const
{
    CPageImage image;
    double dWidth = 0;
    double dHeight = 0;
    if (nMaxWidth <= 0 || nMaxHeight <= 0 || !PageSize(nPage, dWidth, dHeight))
        return image;
    // The resolution at which the page fills the box in one direction.
    double dDpi = std::min(nMaxWidth / dWidth, nMaxHeight / dHeight) * 72.0;
    const double dPixels = dWidth / 72.0 * dDpi * dHeight / 72.0 * dDpi;
    if (dPixels > kMaxPixels)
        dDpi *= std::sqrt(kMaxPixels / dPixels);
    if (!m_pColorDevice)
    {
        SplashColor paper{255, 255, 255};
        m_pColorDevice = std::make_unique<SplashOutputDev>(splashModeRGB8, 1, false, paper);
        m_pColorDevice->startDoc(m_pDoc.get());
    }
    const bool bMedia = m_options.bMediaBox;
    m_pDoc->displayPage(m_pColorDevice.get(), nPage, dDpi, dDpi, 0, /*useMediaBox*/ bMedia, /*crop*/ !bMedia,
                        /*printing*/ false);
    SplashBitmap* pBitmap = m_pColorDevice->getBitmap();
    if (!pBitmap || pBitmap->getWidth() <= 0 || pBitmap->getHeight() <= 0)
        return image;
    image.nWidth = pBitmap->getWidth();
    image.nHeight = pBitmap->getHeight();
    const std::size_t nRow = static_cast<std::size_t>(image.nWidth) * 3;
    image.arrPixels.resize(CPageImage::ByteCount(image.nWidth, image.nHeight));
    const SplashColorPtr pData = pBitmap->getDataPtr();
    for (int y = 0; y < image.nHeight; ++y)
        std::memcpy(&image.arrPixels[static_cast<std::size_t>(y) * nRow],
                    pData + static_cast<std::ptrdiff_t>(y) * pBitmap->getRowSize(), nRow);
    return image;
}

std::vector<CLostCharacters::CMark> CEngineDocument::LocateLostCharacters(int nPage)
{
    const UnicodeMap* pMap = globalParams ? globalParams->getTextEncoding() : nullptr;
    if (!pMap || pMap->isUnicode() || nPage < 1 || nPage > m_pDoc->getNumPages())
        return {};
    // The page's text as the encoding writes it...
    std::string text;
    WriteText(
        [&text](const char* pData, std::size_t nSize)
        {
            text.append(pData, nSize);
            return true;
        },
        nPage, nPage);
    // ...and with every character, laid out the same way.
    const std::string strEncoding = globalParams->getTextEncodingName();
    globalParams->setTextEncoding("UTF-8");
    std::string characters;
    {
        SinkState state{&characters};
        using ELayout = CTextOptions::ELayout;
        TextOutputDev device(&ToSink, &state, m_options.eLayout == ELayout::Physical, 0.0,
                             m_options.eLayout == ELayout::Raw);
        device.setTextEOL(m_options.bUnixLineEnds ? eolUnix : eolDOS);
        device.setTextPageBreaks(m_options.bPageBreaks);
        m_pDoc->displayPage(&device, nPage, 72.0, 72.0, 0, m_options.bMediaBox, !m_options.bMediaBox, false);
    }
    globalParams->setTextEncoding(strEncoding.c_str());
    const UnicodeMap* pTarget = globalParams->getTextEncoding();
    if (!pTarget)
        return {};
    return CLostCharacters::Locate(text, CRecognisedLayout::FromUtf8(characters),
                                   [pTarget](char32_t c)
                                   {
                                       char buffer[8];
                                       const int n = pTarget->mapUnicode(static_cast<Unicode>(c), buffer,
                                                                         sizeof buffer);
                                       return std::string(buffer, static_cast<std::size_t>(std::max(n, 0)));
                                   });
}

bool CEngineDocument::IsPicturePage(int nPage, TextOutputDev& device) const
{
    double dWidth = 0;
    double dHeight = 0;
    if (!PageSize(nPage, dWidth, dHeight) ||
        TextShare(device, m_options.eLayout == CTextOptions::ELayout::Physical, dWidth, dHeight) >
            kMaxTextShare)
        return false;
    return CImageCoverage::Measure(*m_pDoc, nPage, m_options.bMediaBox) >= kMinImageShare;
}

void CEngineDocument::WriteText(const TextSink& sink, int nFirst, int nLast, const PageDone& pageDone,
                                const PageDone& pageRecognising)
{
    std::string page;
    SinkState state{&page};
    bool bSinkOpen = true;
    const unsigned nMissingBefore = g_nMissingMaps.load(std::memory_order_relaxed);
    using ELayout = CTextOptions::ELayout;
    const bool bPhysical = m_options.eLayout == ELayout::Physical;
    TextOutputDev device(&ToSink, &state, /*physLayout*/ bPhysical,
                         /*fixedPitch*/ 0.0,
                         /*rawOrder*/ m_options.eLayout == ELayout::Raw);
    device.setTextEOL(m_options.bUnixLineEnds ? eolUnix : eolDOS);
    device.setTextPageBreaks(m_options.bPageBreaks);
    // A Unicode encoding holds every character; any other may not.
    const UnicodeMap* pMap = globalParams ? globalParams->getTextEncoding() : nullptr;
    const bool bCount = pMap && !pMap->isUnicode();
    m_nDropped = 0;
    m_nPagesWithoutText = 0;
    m_nPagesRecognised = 0;
    // Page by page, as the engine's own range loop does, so that progress can be told.
    for (int nPage = nFirst; nPage <= nLast; ++nPage)
    {
        page.clear();
        m_pDoc->displayPage(&device, nPage, 72.0, 72.0, 0, /*useMediaBox*/ m_options.bMediaBox,
                            /*crop*/ !m_options.bMediaBox, /*printing*/ false);
        bool bRecognised = false;
        if (IsPicturePage(nPage, device))
        {
            if (m_pRecogniser && pMap)
            {
                if (pageRecognising)
                    pageRecognising(nPage);
                // The text layer's words come as they are, so its text is not drawn to be read
                // again.
                const CGrayImage image = RenderGray(nPage, kRecogniseDpi, /*bSkipText*/ true);
                const std::vector<std::u32string> lines =
                    image.HasInk() ? m_pRecogniser->Recognise(image, !bPhysical,
                                                              LayerWords(device, bPhysical, image.nDpi))
                                   : std::vector<std::u32string>();
                if (HasText(lines))
                {
                    page = EncodePage(lines, *pMap, m_nDropped, m_options);
                    bRecognised = true;
                    ++m_nPagesRecognised;
                }
            }
            if (!bRecognised)
                ++m_nPagesWithoutText;
        }
        if (bCount && !bRecognised)
            m_nDropped += CountUnmappable(device, bPhysical, *pMap);
        if (bSinkOpen && !page.empty())
            bSinkOpen = sink(page.data(), page.size());
        if (pageDone)
            pageDone(nPage);
    }
    m_bMissedLanguageSupport = g_nMissingMaps.load(std::memory_order_relaxed) != nMissingBefore;
}
