// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ScannedPages.h"

#include "engine/EngineDocument.h"
#include "engine/EngineSession.h"
#include "support/PdfBuilder.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace
{
// AddTextPage doesn't wrap, so each '\n' here decides where a printed line ends, and lines must
// stay short enough for the page. The array takes its size from kProsePages; raising that without
// adding a text leaves a null pointer that the functions below would use.
const char* const kProse[ScannedPages::kProsePages] = {
    "Every morning the old ferry left the harbour at seven sharp,\n"
    "carrying farmers, teachers and a few sleepy students across the\n"
    "river to the market town. The captain knew most of them by name\n"
    "and greeted each passenger with a short nod and a warm smile.\n"
    "In winter the crossing took longer, because thick fog often lay\n"
    "over the water and the boat had to move slowly between the\n"
    "wooden posts that marked the safe channel near the northern bank.\n"
    "Nobody complained about the delay; they drank hot tea instead.",
    "The library on the hill opened its doors again after the repairs.\n"
    "Workers had replaced the broken windows, painted the long hallway\n"
    "and built new shelves for thousands of books about history,\n"
    "science, music and travel. Children gathered around the tables\n"
    "to read stories aloud, while their parents searched for recipes,\n"
    "maps and old newspapers. The librarian said that the building\n"
    "would stay open late on Thursdays during the summer months,\n"
    "so that everyone could enjoy the quiet rooms after work.",
};

// MakeMixed sets the first text as real text and draws the second to a picture.
const char* const kMixed[2] = {
    "This first page carries real text\n"
    "that needs no recognition at all.",
    "A scanned letter from the county office confirms that the new\n"
    "bridge over the valley will be finished before the spring floods\n"
    "arrive, and thanks the residents for their patience.",
};

// A final '\n' adds no empty line, while an empty line in the middle is kept and takes up its
// place on the page.
std::vector<std::string> Lines(const std::string& strText)
{
    std::vector<std::string> lines;
    std::istringstream in(strText);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Sets the lines of strText on a page as 12-point Helvetica, 18 points apart, from the
// top-left corner of a letter-size page with one-inch margins.
void AddTextPage(CPdfBuilder& pdf, int nFont, const std::string& strText)
{
    std::vector<CPdfBuilder::Text> texts;
    // Baselines count up from the bottom edge: 720 is the page height of 792 less the 72-point
    // margin. Eight lines end at 720 - 7 * 18 = 594, and 37 lines just reach the bottom margin at
    // 72; longer texts run on below it.
    double y = 720;
    for (const auto& line : Lines(strText))
    {
        texts.push_back({nFont, 72, y, 12, line});
        y -= 18;
    }
    pdf.AddPage(texts);
}
} // namespace

namespace ScannedPages
{
// A page number out of range gives an empty text rather than null, so the result can go straight
// into a std::string.
const char* ProseText(int nPage)
{
    return nPage >= 1 && nPage <= kProsePages ? kProse[nPage - 1] : "";
}

const char* MixedText(int nPage)
{
    return nPage >= 1 && nPage <= 2 ? kMixed[nPage - 1] : "";
}

// The pictures come back in the order of arrTexts, one for each, because each text becomes one
// page and DrawPages returns as many entries as it is asked for.
std::vector<CGrayImage> Draw(const std::vector<std::string>& arrTexts, double dDpi,
                             const std::string& strWorkPrefix)
{
    CPdfBuilder pdf;
    const int nFont = pdf.AddSimpleFont("Helvetica");
    for (const auto& text : arrTexts)
        AddTextPage(pdf, nFont, text);
    return DrawPages(pdf, static_cast<int>(arrTexts.size()), dDpi, strWorkPrefix);
}

void AddColumnsPage(CPdfBuilder& pdf, int nFont, double dLinePitch)
{
    // The words of the prose pages, again and again, in three columns of lines of 30
    // characters at most, down to the bottom margin.
    std::vector<std::string> words;
    for (int nRound = 0; nRound < 3; ++nRound)
        for (const char* text : kProse)
        {
            std::istringstream in(text);
            // Reading by word drops the line breaks of the prose, so the text can be broken again
            // to the width of a column.
            for (std::string word; in >> word;)
                words.push_back(word);
        }
    // A pitch of 12 gives 56 lines a column, with baselines from 740 down to 740 - 55 * 12 = 80.
    // The pitch must be above 0 and no more than 680, or the count would not be a usable divisor
    // in put.
    const int nPerColumn = static_cast<int>(680 / dLinePitch);
    std::vector<CPdfBuilder::Text> texts;
    std::string line;
    int nLine = 0;
    const auto put = [&]
    {
        const int nColumn = nLine / nPerColumn;
        if (nColumn < 3 && !line.empty())
            texts.push_back(
                {nFont, 40.0 + nColumn * 185, 740.0 - (nLine % nPerColumn) * dLinePitch, 10, line});
        ++nLine;
        line.clear();
    };
    for (const std::string& word : words)
    {
        // The 1 stands for the joining space: 24 characters and a word of 5 make 30 and stay
        // together, a word of 6 starts a new line. A word longer than 30 would get a line to
        // itself.
        if (!line.empty() && line.size() + 1 + word.size() > 30)
            put();
        line += (line.empty() ? "" : " ") + word;
    }
    // The loop sets a line only when the next word doesn't fit, so the last one is still waiting
    // here.
    put();
    pdf.AddPage(texts);
}

CGrayImage Tilted(const CGrayImage& image, double dDegrees)
{
    // The copy provides the size and the buffer. Pixels are read from image and written to out,
    // since turning in place would read pixels that had already been replaced.
    CGrayImage out = image;
    const double dAngle = dDegrees * 3.14159265358979 / 180.0;
    const double c = std::cos(dAngle), s = std::sin(dAngle);
    const double cx = image.nWidth / 2.0, cy = image.nHeight / 2.0;
    for (int y = 0; y < image.nHeight; ++y)
        for (int x = 0; x < image.nWidth; ++x)
        {
            // The source of each pixel: turned back about the centre.
            const double dx = x - cx, dy = y - cy;
            // Going from target to source gives each target pixel exactly one value, so rounding
            // leaves no holes. At 90 degrees the pixel 10 to the right of the centre comes from 10
            // below it; as rows run downwards, that is a counter-clockwise turn.
            const long sx = std::lround(cx + dx * c - dy * s);
            const long sy = std::lround(cy + dx * s + dy * c);
            out.arrPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.nWidth) +
                          static_cast<std::size_t>(x)] =
                sx >= 0 && sy >= 0 && sx < image.nWidth && sy < image.nHeight
                    ? image.arrPixels[static_cast<std::size_t>(sy) * static_cast<std::size_t>(image.nWidth) +
                                      static_cast<std::size_t>(sx)]
                    : 255;
        }
    return out;
}

std::vector<CGrayImage> DrawPages(const CPdfBuilder& pdf, int nPages, double dDpi,
                                  const std::string& strWorkPrefix)
{
    const std::string drawing = strWorkPrefix + "drawing.pdf";
    const std::string config = strWorkPrefix + "engine.ini";
    // One entry for each page asked for, whatever happens below; after a failure they are still
    // there, but empty, so callers can index them and test HasMarks.
    std::vector<CGrayImage> images(static_cast<std::size_t>(nPages));
    // The temporary stream creates the empty configuration and closes it again before the session
    // opens it.
    if (pdf.Save(drawing) && std::ofstream(config).good())
    {
        // The engine draws only while a session exists; a caller's own session serves too.
        std::optional<CEngineSession> session;
        // The session is declared before the document, so it is destroyed after it. One that
        // belongs to the caller is left running.
        if (!CEngineSession::IsActive())
            session.emplace(config);
        const CEngineDocument doc(drawing);
        for (std::size_t i = 0; doc.IsOk() && i < images.size(); ++i)
            images[i] = doc.RenderGray(static_cast<int>(i) + 1, dDpi);
    }
    // The document and the session have gone out of scope by now, so the files are removed after
    // their users have ended. This also runs after a failure, and removing a file that was never
    // made does no harm.
    std::remove(drawing.c_str());
    std::remove(config.c_str());
    return images;
}

// Each prose page is drawn once and its picture reused, so five pages show texts 1, 2, 1, 2, 1.
// The work files take their names from strPath, which keeps documents with different paths apart.
// A picture without marks ends the work before anything is written to strPath.
bool MakeScanned(const std::string& strPath, int nPages)
{
    std::vector<std::string> prose(kProse, kProse + kProsePages);
    const std::vector<CGrayImage> images = Draw(prose, kDpi, strPath + ".");
    CPdfBuilder pdf;
    for (int i = 0; i < nPages; ++i)
    {
        const CGrayImage& image = images[static_cast<std::size_t>(i % kProsePages)];
        if (!image.HasMarks())
            return false;
        pdf.AddImagePage(image);
    }
    return pdf.Save(strPath);
}

bool MakeMixed(const std::string& strPath)
{
    const std::vector<CGrayImage> images = Draw({kMixed[1]}, kDpi, strPath + ".");
    if (!images[0].HasMarks())
        return false;
    CPdfBuilder pdf;
    // The text page is added first, so it is page 1 and the picture page 2, the order MixedText
    // counts in.
    AddTextPage(pdf, pdf.AddSimpleFont("Helvetica"), kMixed[0]);
    pdf.AddImagePage(images[0]);
    return pdf.Save(strPath);
}

std::vector<std::string> Words(const std::string& strText)
{
    std::vector<std::string> words;
    std::istringstream in(strText);
    for (std::string token; in >> token;)
    {
        std::string word;
        for (const char c : token)
        {
            const auto u = static_cast<unsigned char>(c);
            // Punctuation is dropped from inside a word too, so "don't" becomes "dont", and a
            // token of nothing but signs gives no word. Bytes from 0x80 up are kept so that UTF-8
            // letters stay whole. The unsigned value is needed because isalnum and tolower are
            // undefined for negative ones other than EOF.
            if (std::isalnum(u) || u >= 0x80)
                word += static_cast<char>(std::tolower(u));
        }
        if (!word.empty())
            words.push_back(word);
    }
    return words;
}

std::vector<std::string> Pages(const std::string& strText)
{
    std::vector<std::string> pages;
    std::size_t nStart = 0;
    // A page counts only once its form feed is found: "a\fb\fc" gives "a" and "b", and a text
    // without one gives no pages.
    for (std::size_t nEnd; (nEnd = strText.find('\f', nStart)) != std::string::npos; nStart = nEnd + 1)
        pages.push_back(strText.substr(nStart, nEnd - nStart));
    return pages;
}

double RecoveredShare(const std::string& strExpected, const std::string& strRead)
{
    const std::vector<std::string> expected = Words(strExpected);
    // Nothing expected counts as fully recovered, which also avoids dividing by zero below.
    if (expected.empty())
        return 1.0;
    // Holds how often each word was read, and each match uses one up. Expecting "the the boat" and
    // reading "boat the" finds 2 of 3. Word order plays no part, and extra words read don't lower
    // the share.
    std::map<std::string, int> available;
    for (const auto& word : Words(strRead))
        ++available[word];
    int nFound = 0;
    for (const auto& word : expected)
    {
        auto it = available.find(word);
        if (it != available.end() && it->second > 0)
        {
            --it->second;
            ++nFound;
        }
    }
    return static_cast<double>(nFound) / static_cast<double>(expected.size());
}
} // namespace ScannedPages
