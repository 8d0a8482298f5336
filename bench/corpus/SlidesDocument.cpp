// SPDX-License-Identifier: GPL-3.0-or-later
#include "corpus/SlidesDocument.h"

#include "corpus/CorpusRandom.h"
#include "corpus/FontFiles.h"
#include "corpus/PdfObjects.h"
#include "corpus/Type1Font.h"

#include <algorithm>
#include <map>
#include <vector>

namespace
{
// Builds a slide deck as PDF objects and saves it. The fonts are made first, through a helper that
// embeds font programs read from the system directories below, and any font that cannot be read
// ends the run before a page is made. The footer form and a shared font dictionary follow, then
// each slide adds its content, picture and page object. Fonts are known by their index in one
// list, and a per-slide table turns that index into the resource name used there. The page tree
// node is reserved before the slides and filled after them, once its list of pages is complete.
const std::string kType1 = "/usr/share/fonts/type1/urw-base35/";
const std::string kOpenType = "/usr/share/fonts/opentype/urw-base35/";
const std::string kTrueType = "/usr/share/fonts/truetype/dejavu/";

// Each word must start with a lowercase ASCII letter: the bullet lines capitalise their first
// character by plain arithmetic, without a test.
const std::vector<std::string> kWords = {"quarterly", "revenue",   "growth",    "market",     "share",
                                         "roadmap",   "customer",  "pipeline",  "launch",     "platform",
                                         "strategy",  "milestone", "budget",    "forecast",   "team",
                                         "hiring",    "partner",   "retention", "conversion", "pricing",
                                         "segment",   "review",    "objective", "result",     "metric"};

// Capitalises each word that follows a space or opens the string, so "market share" becomes
// "Market Share". Characters other than a to z are left alone.
std::string Title(std::string s)
{
    bool bStart = true;
    for (char& c : s)
    {
        if (bStart && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        bStart = c == ' ';
    }
    return s;
}

// Makes the font objects of the deck in the document it is given. It keeps references to the
// document and the random source, so both must outlive it. Each of the loading methods returns the
// number of a font dictionary, or -1 with strError set.
class CSlideFonts
{
public:
    CSlideFonts(CPdfObjects& pdf, CCorpusRandom& rnd) : m_pdf(pdf), m_rnd(rnd)
    {
        // Codes 32 to 126 mean the same in WinAnsi and in Unicode, so each maps to itself. The
        // text is built once and reused for every font that asks for a map.
        std::vector<std::pair<unsigned, std::u32string>> ascii;
        for (unsigned c = 32; c < 127; ++c)
            ascii.emplace_back(c, std::u32string(1, static_cast<char32_t>(c)));
        m_strAsciiMap = CPdfObjects::ToUnicodeCMap(ascii, 1);
    }

    // A font with WinAnsi codes for its program (FontFile, FontFile2 or FontFile3),
    // widths of its own, and a ToUnicode map when bToUnicode.
    int Simple(const std::string& strSubtype, const std::string& strName, const std::string& strFileKey,
               int nFile, bool bToUnicode)
    {
        // One width for each of the 95 codes from 32 to 126, matching /FirstChar and /LastChar
        // below. They are picked at random and not read from the font program.
        std::string widths;
        for (int c = 32; c < 127; ++c)
            widths += std::to_string(m_rnd.Pick(std::vector<int>{500, 556, 600})) + " ";
        const int nDescriptor =
            m_pdf.Add("<< /Type /FontDescriptor /FontName /" + strName +
                      " /Flags 32 /FontBBox [-200 -300 1200 1000] /ItalicAngle 0 /Ascent 750"
                      " /Descent -250 /CapHeight 700 /StemV 80 /" +
                      strFileKey + " " + CPdfObjects::Ref(nFile) + " >>");
        // A new stream is added on every call, so fonts do not share a map object even though the
        // text is the same.
        const std::string toUnicode =
            bToUnicode ? " /ToUnicode " + CPdfObjects::Ref(m_pdf.AddStream(m_strAsciiMap)) : std::string();
        return m_pdf.Add("<< /Type /Font /Subtype /" + strSubtype + " /BaseFont /" + strName +
                         " /Encoding /WinAnsiEncoding /FirstChar 32 /LastChar 126 /Widths [" + widths +
                         "] /FontDescriptor " + CPdfObjects::Ref(nDescriptor) + toUnicode + " >>");
    }

    // Takes the bare CFF table out of the OpenType file, because a /Type1C stream holds CFF data
    // without the OpenType wrapper around it.
    int Compact(const std::string& strFile, const std::string& strName, bool bToUnicode,
                std::string& strError)
    {
        const std::string cff = FontFiles::OpenTypeTable(FontFiles::Read(kOpenType + strFile), "CFF ");
        if (cff.empty())
            return Missing(kOpenType + strFile, "fonts-urw-base35", strError);
        return Simple("Type1", strName, "FontFile3", m_pdf.AddStream(cff, "/Subtype /Type1C"), bToUnicode);
    }

    int Classic(const std::string& strFile, const std::string& strName, bool bToUnicode,
                std::string& strError)
    {
        CType1Font font;
        if (!font.Load(kType1 + strFile, &strError))
            return Missing(kType1 + strFile, "fonts-urw-base35", strError);
        // A Type 1 program has three parts, clear text, encrypted portion and trailer, and the PDF
        // reader finds their borders through /Length1 to /Length3. These are sizes before
        // compression, unlike the /Length that AddStream writes.
        const CType1Font::CProgram program = font.Whole();
        const int nFile =
            m_pdf.AddStream(program.strData, "/Length1 " + std::to_string(program.nClear) + " /Length2 " +
                                                 std::to_string(program.nEncrypted) + " /Length3 " +
                                                 std::to_string(program.nTrailer));
        return Simple("Type1", strName, "FontFile", nFile, bToUnicode);
    }

    int TrueType(const std::string& strFile, const std::string& strName, bool bToUnicode,
                 std::string& strError)
    {
        const std::string data = FontFiles::Read(kTrueType + strFile);
        if (data.empty())
            return Missing(kTrueType + strFile, "fonts-dejavu-core", strError);
        // /Length1 is the size of the font file before compression.
        return Simple("TrueType", strName, "FontFile2",
                      m_pdf.AddStream(data, "/Length1 " + std::to_string(data.size())), bToUnicode);
    }

private:
    // Returns -1 so that a caller can report and leave in one statement. Object numbers start at
    // 1, so it cannot be mistaken for a font.
    static int Missing(const std::string& strPath, const std::string& strPackage, std::string& strError)
    {
        strError = "cannot read " + strPath + " (the " + strPackage + " package)";
        return -1;
    }

    CPdfObjects& m_pdf;
    CCorpusRandom& m_rnd;
    std::string m_strAsciiMap;
};
} // namespace

bool CSlidesDocument::Write(const std::string& strPath, int nSlides, std::string& strError)
{
    // Fonts and slides draw from this one generator, so adding or removing a draw anywhere shifts
    // what comes after it.
    CCorpusRandom rnd(7);
    CPdfObjects pdf;
    CSlideFonts make(pdf, rnd);
    // The order matters. Later code picks fonts by position (5 for page numbers, 6 for the footer,
    // 9 inside the Type 3 font), and a braced list is evaluated from left to right, which fixes
    // object numbers and random draws.
    std::vector<int> fonts = {
        make.Compact("NimbusSans-Regular.otf", "ABCDEF+NimbusSans-Regular", false, strError),
        make.Compact("NimbusSans-Bold.otf", "ABCDEG+NimbusSans-Bold", true, strError),
        make.Compact("C059-Roman.otf", "ABCDEH+C059-Roman", true, strError),
        make.Classic("URWGothic-Book.t1", "URWGothic-Book", true, strError),
        make.Classic("P052-Roman.t1", "P052-Roman", false, strError),
        make.Classic("NimbusMonoPS-Regular.t1", "NimbusMonoPS-Regular", false, strError),
        make.TrueType("DejaVuSans.ttf", "DejaVuSans", false, strError),
        make.TrueType("DejaVuSans-Bold.ttf", "DejaVuSans-Bold", true, strError),
        make.TrueType("DejaVuSerif.ttf", "DejaVuSerif", false, strError),
        pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"),
        pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Encoding /WinAnsiEncoding >>"),
    };
    // Tested before any number is used in a reference, since -1 would otherwise end up in the file
    // as "-1 0 R".
    if (std::find(fonts.begin(), fonts.end(), -1) != fonts.end())
        return false;
    // A Type 3 bullet font whose arrow glyph sets text in a font of its own resources.
    const int nHelvetica = fonts[9];
    // The d1 operator declares the width and bounding box of a glyph that sets no colour itself,
    // so the square takes the colour of the text around it.
    const int nBullet = pdf.AddStream("1000 0 0 0 750 750 d1 100 100 550 550 re f");
    // Draws the arrow as the text ">>" in /FB, a name found only in the Type 3 font's own
    // /Resources. With the font matrix of 0.001, its size of 800 comes to 14.4 points when the
    // font is set at 18.
    const int nArrow = pdf.AddStream("1000 0 d0 BT /FB 800 Tf 0 0 Td (>>) Tj ET");
    // Gives the codes 1 and 2 their meaning as text, which the glyph names and drawing procedures
    // alone do not settle.
    const int nBulletMap = pdf.AddStream(CPdfObjects::ToUnicodeCMap({{1, U"\u2022"}, {2, U"\u2192"}}, 1));
    fonts.push_back(
        pdf.Add("<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0]"
                " /CharProcs << /bullet " +
                CPdfObjects::Ref(nBullet) + " /arrow " + CPdfObjects::Ref(nArrow) +
                " >> /Encoding << /Type /Encoding /Differences [1 /bullet /arrow] >> /FirstChar 1"
                " /LastChar 2 /Widths [1000 1000] /Resources << /Font << /FB " +
                CPdfObjects::Ref(nHelvetica) + " >> >> /ToUnicode " + CPdfObjects::Ref(nBulletMap) + " >>"));
    // The Type 3 font was just appended, so it is the last entry, index 11.
    const std::size_t nType3 = fonts.size() - 1;
    const std::size_t nPageNumberFont = 5;

    // The footer names the first TrueType font otherwise than the slides do.
    const int nFooter =
        pdf.AddStream("BT /FootF 9 Tf 40 20 Td (Vorlix Corp - Confidential - Internal use only) Tj ET",
                      "/Type /XObject /Subtype /Form /BBox [0 0 960 60] /Resources << /Font << /FootF " +
                          CPdfObjects::Ref(fonts[6]) + " >> >>");
    // The fixed naming, /F1 for index 0 up to /F12 for index 11. Slides that use this dictionary
    // must build their names the same way.
    std::string shared;
    for (std::size_t i = 0; i < fonts.size(); ++i)
        shared += "/F" + std::to_string(i + 1) + " " + CPdfObjects::Ref(fonts[i]) + " ";
    const int nSharedFonts = pdf.Add("<< " + shared + ">>");

    const auto words = [&rnd](int n)
    {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += (i ? " " : "") + rnd.Pick(kWords);
        return s;
    };
    // Each page names its /Parent, but the list of pages is known only at the end, so the number
    // is reserved now and filled after the loop.
    const int nPagesNode = pdf.Reserve();
    std::string kids;
    for (int n = 0; n < nSlides; ++n)
    {
        // Maps a font's index in fonts to its resource name on this slide. All text below must go
        // through it, as a name may mean another font on the next slide.
        std::map<std::size_t, std::string> names;
        std::string fontResources;
        // Slides 0, 5, 10 and so on refer to the one shared dictionary object; the others write a
        // dictionary of their own into the page.
        if (n % 5 == 0)
        {
            for (std::size_t i = 0; i < fonts.size(); ++i)
                names[i] = "F" + std::to_string(i + 1);
            fontResources = CPdfObjects::Ref(nSharedFonts);
        }
        else
        {
            std::vector<std::size_t> order(fonts.size());
            for (std::size_t i = 0; i < order.size(); ++i)
                order[i] = i;
            // Shuffles the indices from the end, swapping each slot with one drawn from those up
            // to and including it.
            for (std::size_t i = order.size() - 1; i > 0; --i)
                std::swap(order[i], order[static_cast<std::size_t>(rnd.Between(0, static_cast<int>(i)))]);
            // The shuffled position gives the name: if order[0] is 4, font 4 is called F1 on this
            // slide. Each font still gets exactly one name, and no name is used twice.
            for (std::size_t j = 0; j < order.size(); ++j)
                names[order[j]] = "F" + std::to_string(j + 1);
            std::string entries;
            for (std::size_t i = 0; i < fonts.size(); ++i)
                entries += "/" + names[i] + " " + CPdfObjects::Ref(fonts[i]) + " ";
            // Slides 3, 13, 23 and so on are never multiples of 5, so they always have a
            // dictionary of their own to hold /FX. The same condition further down shows text in
            // it; the two must stay alike.
            if (n % 10 == 3)
                entries +=
                    "/FX << /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>";
            fontResources = "<< " + entries + ">>";
        }
        // Left out are 5, kept for page numbers, 9, which serves the Type 3 arrow, and 11, the
        // Type 3 font itself, which has glyphs for codes 1 and 2 only.
        std::vector<std::size_t> textFonts = {0, 1, 2, 3, 4, 6, 7, 8, 10};
        // Shuffles just the first three places, each swapped with itself or a later one, so title,
        // body and note get three different fonts.
        for (std::size_t i = 0; i < 3; ++i)
            std::swap(textFonts[i], textFonts[i + static_cast<std::size_t>(rnd.Between(
                                                      0, static_cast<int>(textFonts.size() - 1 - i)))]);
        const std::size_t title = textFonts[0], body = textFonts[1], note = textFonts[2];
        std::string c =
            "BT /" + names[title] + " 28 Tf 60 470 Td " + CPdfObjects::Literal(Title(words(4))) + " Tj ET\n";
        // Baselines go down by 40 from 400, so a fifth bullet sits at 240, clear of the source
        // line at 90.
        int y = 400;
        const int nBullets = rnd.Between(3, 5);
        for (int b = 0; b < nBullets; ++b, y -= 40)
        {
            std::string line = words(rnd.Between(3, 7));
            line[0] = static_cast<char>(line[0] - 'a' + 'A');
            // Writes the code as two hexadecimal digits, <01> and <02> by turns, so square and
            // arrow alternate down the slide.
            c += "BT /" + names[nType3] + " 18 Tf 70 " + std::to_string(y) + " Td <0" +
                 std::to_string(1 + b % 2) + "> Tj ET\n";
            c += "BT /" + names[body] + " 18 Tf 100 " + std::to_string(y) + " Td " +
                 CPdfObjects::Literal(line) + " Tj ET\n";
        }
        c += "BT /" + names[note] + " 10 Tf 60 90 Td " +
             CPdfObjects::Literal("Source: internal data, slide " + std::to_string(n + 1)) + " Tj ET\n";
        c += "BT /" + names[nPageNumberFont] + " 9 Tf 880 20 Td (" + std::to_string(n + 1) + ") Tj ET\n";
        if (n % 10 == 3)
            c += "BT /FX 10 Tf 600 90 Td (draft v" + std::to_string(n) + ") Tj ET\n";
        // An image fills the unit square, so the matrix scales it to 300 by 200 with its lower
        // left corner at (600, 180). The q and Q pairs keep that matrix from moving the footer,
        // which is drawn at the page's origin.
        c += "q 300 0 0 200 600 180 cm /Im1 Do Q q 1 0 0 1 0 0 cm /Ft Do Q\n";
        const int nContent = pdf.AddStream(c);
        const int w = 160, h = 100;
        std::string pixels;
        // Three bytes per pixel, row after row: 160 * 100 * 3 = 48,000 bytes, as /DeviceRGB with 8
        // bits per component needs.
        pixels.reserve(w * h * 3);
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w * 3; ++px)
                pixels += static_cast<char>((px * 7 + py * 3 + n * 11 + rnd.Between(0, 30)) & 0xFF);
        const int nImage =
            pdf.AddStream(pixels, "/Type /XObject /Subtype /Image /Width " + std::to_string(w) + " /Height " +
                                      std::to_string(h) + " /ColorSpace /DeviceRGB /BitsPerComponent 8");
        // Pages appear in the order in which their references are added to kids.
        kids += CPdfObjects::Ref(pdf.Add("<< /Type /Page /Parent " + CPdfObjects::Ref(nPagesNode) +
                                         " /MediaBox [0 0 960 540] /Contents " + CPdfObjects::Ref(nContent) +
                                         " /Resources << /Font " + fontResources + " /XObject << /Im1 " +
                                         CPdfObjects::Ref(nImage) + " /Ft " + CPdfObjects::Ref(nFooter) +
                                         " >> /ProcSet [/PDF /Text /ImageC] >> >>")) +
                " ";
    }
    // Has to come before Save, which fails as long as the reserved page node has no body.
    pdf.Put(nPagesNode, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(nSlides) + " >>");
    const int nRoot = pdf.Add("<< /Type /Catalog /Pages " + CPdfObjects::Ref(nPagesNode) + " >>");
    if (!pdf.Save(strPath, nRoot))
    {
        strError = "cannot write " + strPath;
        return false;
    }
    return true;
}
