// SPDX-License-Identifier: GPL-3.0-or-later
#include "corpus/MergedDocument.h"

#include "corpus/CorpusRandom.h"
#include "corpus/FontFiles.h"
#include "corpus/PdfObjects.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

namespace
{
const char* const kCompactFont = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";
// Glyphs of the large font a page uses, and the highest glyph number there is.
constexpr int kSubsetGlyphs = 400;
// Also fixes the size of the glyph map built for each page: numbers 0 to 65535 make 65536 entries.
constexpr int kLastGlyph = 65535;
} // namespace

// Builds the whole document in pdf and saves it as the last step, so a missing font ends the call
// before strPath is used. Each pass of the page loop adds a complete set of objects of its own:
// two fonts with their descriptors and streams, the page content and the page. Pages have only the
// page tree node in common; even the identical Latin font program is added again for each one.
bool CMergedDocument::Write(const std::string& strPath, int nPages, std::string& strError)
{
    // Created once, outside the page loop, so the sequence runs on from page to page instead of
    // restarting with the same glyphs.
    CCorpusRandom rnd(3);
    CPdfObjects pdf;
    const std::string cff = FontFiles::OpenTypeTable(FontFiles::Read(kCompactFont), "CFF ");
    if (cff.empty())
    {
        strError = std::string("cannot read ") + kCompactFont + " (the fonts-urw-base35 package)";
        return false;
    }
    // The same program in every page's font: compressed once.
    const std::string cffDeflated = CPdfObjects::Deflated(cff);
    // One width for each of the 95 codes 32 to 126; the count must agree with /FirstChar and
    // /LastChar in the font that uses it.
    std::string widths;
    for (int c = 32; c < 127; ++c)
        widths += "556 ";

    // Every page names its parent, but the list of kids is complete only after the loop, so the
    // number is taken now and the object filled in at the end.
    const int nPagesNode = pdf.Reserve();
    std::string kids;
    for (int n = 0; n < nPages; ++n)
    {
        const std::string id = std::to_string(n);
        // The set drops repeated draws, so the loop runs until there are 400 different numbers,
        // and it keeps them ascending, which settles the subset numbering below. Drawing from 1
        // leaves glyph 0 out.
        std::set<int> picked;
        while (static_cast<int>(picked.size()) < kSubsetGlyphs)
            picked.insert(rnd.Between(1, kLastGlyph));
        // Subset glyph i + 1 for the i-th glyph number, every other entry 0.
        const std::vector<int> glyphs(picked.begin(), picked.end());
        std::string cidToGid(2 * (kLastGlyph + 1), '\0');
        std::vector<std::pair<unsigned, std::u32string>> unicode;
        std::string glyphWidths;
        for (std::size_t i = 0; i < glyphs.size(); ++i)
        {
            const auto cid = static_cast<std::size_t>(glyphs[i]);
            // Two bytes per entry, high byte first. With i = 299 and glyph number 1000, the value
            // 300 is 0x012C, so byte 2000 becomes 01 and byte 2001 becomes 2C.
            cidToGid[2 * cid] = static_cast<char>((i + 1) >> 8);
            cidToGid[2 * cid + 1] = static_cast<char>((i + 1) & 0xFF);
            // The remainder keeps the characters within U+4E00 to U+9C1F: glyph 20005 maps to
            // U+4E05. Glyph numbers 20000 apart share a character.
            unicode.emplace_back(glyphs[i],
                                 std::u32string(1, static_cast<char32_t>(0x4E00 + glyphs[i] % 20000)));
            // Widths run from 900 to 999 by glyph number: glyph 1234 gives "1234 [934] ".
            glyphWidths += std::to_string(glyphs[i]) + " [" + std::to_string(900 + glyphs[i] % 100) + "] ";
        }
        const int nDescriptor = pdf.Add("<< /Type /FontDescriptor /FontName /Gothic" + id +
                                        " /Flags 4 /FontBBox [0 -141 1000 859] /ItalicAngle 0 /Ascent 859"
                                        " /Descent -141 /CapHeight 700 /StemV 80 >>");
        const int nDescendant = pdf.Add(
            "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Gothic" + id +
            " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
            CPdfObjects::Ref(nDescriptor) + " /DW 1000 /W [" + glyphWidths + "] /CIDToGIDMap " +
            CPdfObjects::Ref(pdf.AddStream(cidToGid)) + " >>");
        // Identity-H takes each two-byte code as the glyph number itself, so the page text can
        // write the picked numbers directly in hexadecimal.
        const int nGlyphFont = pdf.Add(
            "<< /Type /Font /Subtype /Type0 /BaseFont /Gothic" + id +
            " /Encoding /Identity-H /DescendantFonts [" + CPdfObjects::Ref(nDescendant) + "] /ToUnicode " +
            CPdfObjects::Ref(pdf.AddStream(CPdfObjects::ToUnicodeCMap(unicode, 2))) + " >>");
        // The data is already deflated, so the filter is named in the dictionary given here.
        const int nFile = pdf.AddStream(cffDeflated, "/Subtype /Type1C /Filter /FlateDecode", false);
        const int nSansDescriptor =
            pdf.Add("<< /Type /FontDescriptor /FontName /Sans" + id +
                    " /Flags 32 /FontBBox [-200 -300 1200 1000] /ItalicAngle 0 /Ascent 729"
                    " /Descent -218 /CapHeight 729 /StemV 80 /FontFile3 " +
                    CPdfObjects::Ref(nFile) + " >>");
        const int nSans = pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Sans" + id +
                                  " /Encoding /WinAnsiEncoding /FirstChar 32 /LastChar 126 /Widths [" +
                                  widths + "] /FontDescriptor " + CPdfObjects::Ref(nSansDescriptor) + " >>");
        std::string c =
            "BT /F2 14 Tf 60 790 Td (Document " + std::to_string(n + 1) + " of the merged set) Tj ET\n";
        for (int line = 0, y = 760; line < 30; ++line, y -= 22)
        {
            std::string codes;
            for (int i = 0; i < 30; ++i)
            {
                char buf[8];
                // Four digits are needed for every code, padded with zeros: 1000 becomes 03E8. The
                // largest number, FFFF, still fits the buffer with its terminator.
                std::snprintf(buf, sizeof buf, "%04X", rnd.Pick(glyphs));
                codes += buf;
            }
            c += "BT /F1 10.5 Tf 60 " + std::to_string(y) + " Td <" + codes + "> Tj ET\n";
        }
        const int nContent = pdf.AddStream(c);
        kids += CPdfObjects::Ref(pdf.Add("<< /Type /Page /Parent " + CPdfObjects::Ref(nPagesNode) +
                                         " /MediaBox [0 0 595 842] /Contents " + CPdfObjects::Ref(nContent) +
                                         " /Resources << /Font << /F1 " + CPdfObjects::Ref(nGlyphFont) +
                                         " /F2 " + CPdfObjects::Ref(nSans) + " >> >> >>")) +
                " ";
    }
    // Fills the reserved node now that all kids are known; with nPages 0 the list is empty and the
    // count 0.
    pdf.Put(nPagesNode, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(nPages) + " >>");
    const int nRoot = pdf.Add("<< /Type /Catalog /Pages " + CPdfObjects::Ref(nPagesNode) + " >>");
    if (!pdf.Save(strPath, nRoot))
    {
        strError = "cannot write " + strPath;
        return false;
    }
    return true;
}
