// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/TextRecogniser.h"

#include "engine/RecognisedLayout.h"
#include "engine/RecognitionLanguages.h"

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// Words read with less confidence than this are specks and picture edges taken for
// letters, not text.
constexpr float kMinConfidence = 10.0f;

// The engine hands its text over as an array made with new[], which the default deleter of
// unique_ptr<char> would free with plain delete.
struct CTextDeleter
{
    void operator()(char* p) const { delete[] p; }
};
} // namespace

CTextRecogniser::CTextRecogniser(std::string strLanguages) : m_strLanguages(std::move(strLanguages)) {}

// Defined here because the header only declares TessBaseAPI, and unique_ptr needs the complete
// type to delete it. Either pointer is null when its engine was not started or failed to load.
CTextRecogniser::~CTextRecogniser()
{
    if (m_pApi)
        m_pApi->End();
    if (m_pOrientation)
        m_pOrientation->End();
}

// Works on an engine of its own with the "osd" data, so the languages and page mode of m_pApi stay
// untouched.
int CTextRecogniser::DetectTurn(const CGrayImage& image)
{
    if (!m_bOrientationTried)
    {
        // Set before the attempt, so that missing data costs one try and later pictures simply get
        // 0.
        m_bOrientationTried = true;
        const std::string strFolder = CRecognitionLanguages::DataFolder();
        auto api = std::make_unique<tesseract::TessBaseAPI>();
        if (api->Init(strFolder.empty() ? nullptr : strFolder.c_str(), "osd", tesseract::OEM_DEFAULT) == 0)
        {
            api->SetPageSegMode(tesseract::PSM_OSD_ONLY);
            // Kept only after Init() succeeded; a pointer that is not null therefore means an
            // engine ready for use.
            m_pOrientation = std::move(api);
        }
    }
    if (!m_pOrientation || image.IsEmpty())
        return 0;
    // One byte per pixel and nWidth bytes per row: the rows must follow each other without
    // padding.
    m_pOrientation->SetImage(image.arrPixels.data(), image.nWidth, image.nHeight, 1, image.nWidth);
    m_pOrientation->SetSourceResolution(image.nDpi > 0 ? image.nDpi : 300);
    int nDegrees = 0;
    float fConfidence = 0;
    const char* pszScript = nullptr;
    float fScriptConfidence = 0;
    const bool bFound =
        m_pOrientation->DetectOrientationScript(&nDegrees, &fConfidence, &pszScript, &fScriptConfidence);
    m_pOrientation->Clear();
    if (!bFound || fConfidence < kMinTurnConfidence)
        return 0;
    // The engine's orientation of a picture whose text runs down its right side is 90: the
    // text's turn clockwise.
    return ((nDegrees % 360) + 360) % 360;
}

namespace
{
// A word's box on a picture after the picture is turned nDegrees clockwise; nWidth and nHeight
// are the picture's before.
CRecognisedWord TurnedWord(CRecognisedWord word, int nDegrees, int nWidth, int nHeight)
{
    // On a picture 1000 wide and 2000 high, the box 100, 200, 300, 250 (left, top, right, bottom)
    // turned by 90 becomes 1750, 100, 1800, 300. The sides change roles so that left stays below
    // right and top below bottom. An angle other than 90, 180 or 270 leaves the word as it is.
    const int l = word.nLeft, t = word.nTop, r = word.nRight, b = word.nBottom;
    if (nDegrees == 90)
        word = {word.strText, nHeight - b, l, nHeight - t, r, word.nLine};
    else if (nDegrees == 180)
        word = {word.strText, nWidth - r, nHeight - b, nWidth - l, nHeight - t, word.nLine};
    else if (nDegrees == 270)
        word = {word.strText, t, nWidth - r, b, nWidth - l, word.nLine};
    return word;
}
} // namespace

bool CTextRecogniser::Start()
{
    if (m_bStarted || m_bFailed)
        return m_bStarted;
    m_pApi = std::make_unique<tesseract::TessBaseAPI>();
    const std::string strFolder = CRecognitionLanguages::DataFolder();
    if (m_pApi->Init(strFolder.empty() ? nullptr : strFolder.c_str(), m_strLanguages.c_str(),
                     tesseract::OEM_DEFAULT) != 0)
    {
        // Dropped so that the destructor does not call End() on an engine that did not load.
        m_pApi.reset();
        m_bFailed = true;
        return false;
    }
    // This mode finds blocks and lines but does not detect the page's orientation, hence the turn
    // in Recognise() beforehand.
    m_pApi->SetPageSegMode(tesseract::PSM_AUTO);
    m_bStarted = true;
    return true;
}

// Reads the results held by m_pApi, so it has to run after Recognize() and before Clear().
double CTextRecogniser::PageSkew()
{
    // The angle of each block of text, as the recogniser measured it; the page's is their
    // median.
    std::vector<float> angles;
    std::unique_ptr<tesseract::ResultIterator> blocks(m_pApi->GetIterator());
    if (blocks)
        do
        {
            tesseract::Orientation orientation{};
            tesseract::WritingDirection direction{};
            tesseract::TextlineOrder order{};
            float fAngle = 0;
            blocks->Orientation(&orientation, &direction, &order, &fAngle);
            // Blocks that do not stand upright are left out of the median, and a NaN would break
            // the ordering that nth_element relies on.
            if (orientation == tesseract::ORIENTATION_PAGE_UP && std::isfinite(fAngle))
                angles.push_back(fAngle);
        } while (blocks->Next(tesseract::RIL_BLOCK));
    if (angles.empty())
        return 0;
    // With an even count this takes the upper of the two middle angles: of four, the one at index
    // 2. One odd block thus hardly sways the page.
    std::nth_element(angles.begin(), angles.begin() + static_cast<std::ptrdiff_t>(angles.size() / 2),
                     angles.end());
    return angles[angles.size() / 2];
}

void CTextRecogniser::Straighten(std::vector<CRecognisedWord>& arrWords, int nWidth, int nHeight)
{
    const double dAngle = PageSkew();
    // Below a tenth of a degree lines stay apart on any page.
    if (std::abs(dAngle) < kMinSkew)
        return;
    // The recogniser's angle is how far the lines rise: each box's centre is turned back by it
    // about the picture's centre, and the box keeps its size.
    const double c = std::cos(dAngle), s = -std::sin(dAngle);
    const double cx = nWidth / 2.0, cy = nHeight / 2.0;
    for (CRecognisedWord& word : arrWords)
    {
        // For an angle of 0.02, a box centre level with the picture's centre and 1000 pixels to
        // its right moves up by about 20 pixels.
        const double dx = (word.nLeft + word.nRight) / 2.0 - cx;
        const double dy = (word.nTop + word.nBottom) / 2.0 - cy;
        const double nx = cx + dx * c - dy * s;
        const double ny = cy + dx * s + dy * c;
        const int w = word.nRight - word.nLeft, h = word.nBottom - word.nTop;
        word.nLeft = static_cast<int>(std::lround(nx - w / 2.0));
        word.nTop = static_cast<int>(std::lround(ny - h / 2.0));
        // Derived from the rounded left edge: rounding both edges on their own could change the
        // width by a pixel.
        word.nRight = word.nLeft + w;
        word.nBottom = word.nTop + h;
    }
}

std::vector<std::u32string> CTextRecogniser::Recognise(const CGrayImage& picture, bool bInOrder,
                                                       const std::vector<CRecognisedWord>& arrPageLayer)
{
    // The empty test comes first, so that an empty picture does not start the engine.
    if (picture.IsEmpty() || !Start())
        return {};
    // A page scanned sideways or upside down is read upright, its text layer's words turned
    // with it.
    const int nTurn = (360 - DetectTurn(picture)) % 360;
    // A page found turned by 90 gets nTurn 270, which completes the circle; an upright one gets
    // 360 % 360 = 0.
    const CGrayImage image = picture.Turned(nTurn);
    std::vector<CRecognisedWord> arrLayer;
    for (const CRecognisedWord& word : arrPageLayer)
        arrLayer.push_back(TurnedWord(word, nTurn, picture.nWidth, picture.nHeight));
    m_pApi->SetImage(image.arrPixels.data(), image.nWidth, image.nHeight, 1, image.nWidth);
    m_pApi->SetSourceResolution(image.nDpi > 0 ? image.nDpi : 300);
    std::vector<CRecognisedWord> words;
    if (m_pApi->Recognize(nullptr) == 0)
    {
        std::unique_ptr<tesseract::ResultIterator> it(m_pApi->GetIterator());
        // The first line start makes this 0.
        int nLine = -1;
        if (it)
            do
            {
                // Counted before weak words are skipped; otherwise a line whose first word is
                // dropped would run on under the number of the line above.
                if (it->IsAtBeginningOf(tesseract::RIL_TEXTLINE))
                    ++nLine;
                // In a do-while loop, continue goes to the condition, so Next() still moves on to
                // the following word.
                if (it->Confidence(tesseract::RIL_WORD) < kMinConfidence)
                    continue;
                const std::unique_ptr<char, CTextDeleter> text(it->GetUTF8Text(tesseract::RIL_WORD));
                CRecognisedWord word;
                if (!text || !it->BoundingBox(tesseract::RIL_WORD, &word.nLeft, &word.nTop, &word.nRight,
                                              &word.nBottom))
                    continue;
                word.strText = CRecognisedLayout::FromUtf8(text.get());
                word.nLine = std::max(nLine, 0);
                if (!word.strText.empty())
                    words.push_back(std::move(word));
            } while (it->Next(tesseract::RIL_WORD));
    }
    if (words.empty())
    {
        m_pApi->Clear();
        return {};
    }
    // Must come before Clear(), as PageSkew() still needs the results. The layer's words join
    // afterwards and keep the boxes TurnedWord() gave them.
    Straighten(words, image.nWidth, image.nHeight);
    m_pApi->Clear();
    for (std::size_t nStart = 0; nStart < arrLayer.size();)
    {
        // One line of the text layer.
        std::size_t nEnd = nStart + 1;
        // Relies on the words of a layer line standing next to each other in arrLayer; the same
        // number met again later counts as a new line.
        while (nEnd < arrLayer.size() && arrLayer[nEnd].nLine == arrLayer[nStart].nLine)
            ++nEnd;
        // Stays at the end unless bInOrder finds a line whose first word starts lower. With lines
        // read at tops 100, 200 and 300, a layer line at 150 goes before the one at 200. Places
        // considered are line starts, so a line is not split; this needs layer line numbers that
        // differ from the recogniser's.
        auto at = words.end();
        if (bInOrder)
            for (auto it = words.begin(); it != words.end(); ++it)
                if ((it == words.begin() || it->nLine != std::prev(it)->nLine) &&
                    it->nTop > arrLayer[nStart].nTop)
                {
                    at = it;
                    break;
                }
        // Inserting can invalidate iterators into words, so the place is searched afresh for each
        // layer line, and lines inserted earlier take part in that search.
        words.insert(at, arrLayer.begin() + static_cast<std::ptrdiff_t>(nStart),
                     arrLayer.begin() + static_cast<std::ptrdiff_t>(nEnd));
        nStart = nEnd;
    }
    return bInOrder ? CRecognisedLayout::InOrder(words) : CRecognisedLayout::Lay(words);
}
