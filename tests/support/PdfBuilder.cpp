// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PdfBuilder.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace
{
// Writes the bytes as a PDF hex string, two upper-case digits for each, so the two bytes 00 41
// become <0041>. AddPage uses this form for CID fonts, whose codes are two bytes long and may hold
// zeros or brackets that need no escape here.
std::string Hex(const std::string& bytes)
{
    std::string s = "<";
    // The loop variable has to be unsigned: a plain char above 0x7F could be negative, and %02X
    // would then print it widened to eight digits, too long for buf.
    for (unsigned char c : bytes)
    {
        char buf[3];
        std::snprintf(buf, sizeof buf, "%02X", c);
        s += buf;
    }
    return s + ">";
}

// The zlib stream of the bytes, as a FlateDecode filter reads it; empty on failure.
std::string Deflate(const unsigned char* pData, std::size_t nSize)
{
    // On the way in nOut is the room available, here zlib's upper bound for this input; compress2
    // replaces it with the bytes really written. The resize below drops the unused tail, which
    // would otherwise be counted in the image's /Length.
    uLongf nOut = compressBound(static_cast<uLong>(nSize));
    std::string out(nOut, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &nOut, pData, static_cast<uLong>(nSize), 6) != Z_OK)
        return {};
    out.resize(nOut);
    return out;
}
} // namespace

// Returns the font's index, which callers put in Text::nFont and which also forms its resource
// name: index 0 is /F0 in the content streams and in the font resources that Build writes.
int CPdfBuilder::AddSimpleFont(const std::string& strBaseFont, const std::string& strDifferences)
{
    std::string dict = "<< /Type /Font /Subtype /Type1 /BaseFont /" + strBaseFont + " /Encoding ";
    if (strDifferences.empty())
        dict += "/WinAnsiEncoding";
    else
    {
        // Glyphs outside the standard set have no built-in widths; give every code one.
        dict += "<< /Type /Encoding /BaseEncoding /WinAnsiEncoding /Differences " + strDifferences + " >>";
        // The array needs one width for each code from FirstChar to LastChar, 255 - 32 + 1 = 224
        // of them. Changing either bound means changing the loop with it.
        dict += " /FirstChar 32 /LastChar 255 /Widths [";
        for (int c = 32; c <= 255; ++c)
            dict += " 600";
        dict += "]";
    }
    dict += " >>";
    // m_arrFonts and m_arrCid run in parallel and must grow together, because one font index is
    // used for both.
    m_arrFonts.push_back({dict});
    m_arrCid.push_back(false);
    return static_cast<int>(m_arrFonts.size()) - 1;
}

// The CMap turns codes into character IDs, and the collection named by strOrdering and nSupplement
// says which glyphs those IDs mean, so the two arguments have to belong together. No /W array is
// written, so /DW 1000 makes each glyph one em wide. Indices are shared with AddSimpleFont.
int CPdfBuilder::AddCidFont(const std::string& strBaseFont, const std::string& strCMap,
                            const std::string& strOrdering, int nSupplement)
{
    const std::string descriptor = "<< /Type /FontDescriptor /FontName /" + strBaseFont +
                                   " /Flags 4 /FontBBox [0 -200 1000 900] /ItalicAngle 0 /Ascent 880"
                                   " /Descent -120 /CapHeight 700 /StemV 80 >>";
    const std::string dict =
        "<< /Type /Font /Subtype /Type0 /BaseFont /" + strBaseFont + " /Encoding /" + strCMap +
        " /DescendantFonts [<< /Type /Font /Subtype /CIDFontType0 /BaseFont /" + strBaseFont +
        " /CIDSystemInfo << /Registry (Adobe) /Ordering (" + strOrdering + ") /Supplement " +
        std::to_string(nSupplement) + " >> /FontDescriptor " + descriptor + " /DW 1000 >>] >>";
    m_arrFonts.push_back({dict});
    m_arrCid.push_back(true);
    return static_cast<int>(m_arrFonts.size()) - 1;
}

// Fonts must be added before a page that uses them, since the font's kind is looked up here to
// choose between a hex and a literal string. The index isn't checked.
void CPdfBuilder::AddPage(const std::vector<Text>& arrTexts, double width, double height)
{
    std::ostringstream content;
    for (const auto& t : arrTexts)
    {
        // Each text has its own BT and ET, which resets the text matrix, so Td counts from the
        // page's origin at the bottom left and x and y are absolute rather than relative to the
        // text before.
        content << "BT /F" << t.nFont << " " << t.size << " Tf " << t.x << " " << t.y << " Td "
                << (m_arrCid[static_cast<std::size_t>(t.nFont)] ? Hex(t.bytes) : Literal(t.bytes))
                << " Tj ET\n";
    }
    // The image width of 0 is what tells Build that this is a text page without an image object.
    m_arrPages.push_back({content.str(), width, height, {}, 0, 0});
}

void CPdfBuilder::AddImagePage(const CGrayImage& image, double width, double height,
                               const std::vector<Text>& arrTexts, double dScale)
{
    std::ostringstream content;
    // PDF draws an image into a unit square, so the matrix gives its size in points: 612 by 792
    // with dScale 0.5 makes 306 by 396. The q and Q pair keeps that scaling away from the texts
    // that follow.
    content << "q " << width * dScale << " 0 0 " << height * dScale << " 0 0 cm /Im0 Do Q\n";
    for (const Text& t : arrTexts)
        content << "BT /F" << t.nFont << " " << t.size << " Tf " << t.x << " " << t.y << " Td "
                << Literal(t.bytes) << " Tj ET\n";
    // The pixels are compressed here, once, so later calls of Build just copy them. They must be
    // one byte for each pixel, row after row without padding, to match the 8-bit DeviceGray image
    // that Build declares.
    m_arrPages.push_back({content.str(), width, height,
                          Deflate(image.arrPixels.data(), image.arrPixels.size()), image.nWidth,
                          image.nHeight});
}

std::string CPdfBuilder::Build() const
{
    // Objects: 1 catalog, 2 pages, fonts, then per page a page object, its content and,
    // for a picture page, its image.
    std::vector<std::string> objects;
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    // Object 2 is reserved now because each page names it as its parent, while its list of kids is
    // known only after the pages have been numbered.
    objects.push_back(""); // pages, filled below
    const int firstFont = 3;
    std::string fontRes = "<<";
    // The fonts follow as objects 3, 4 and so on, in index order. The resulting dictionary goes
    // into each page, so a page may use whichever fonts it likes.
    for (std::size_t i = 0; i < m_arrFonts.size(); ++i)
    {
        objects.push_back(m_arrFonts[i].dict);
        fontRes += " /F" + std::to_string(i) + " " + std::to_string(firstFont + static_cast<int>(i)) + " 0 R";
    }
    fontRes += " >>";
    std::string kids;
    for (const auto& page : m_arrPages)
    {
        // Object n sits at index n - 1, so the next number is the size plus one. With one font the
        // first page is object 4, its content 5 and its image 6; the references pageObj + 1 and
        // pageObj + 2 rely on the pushes below keeping that order.
        const int pageObj = static_cast<int>(objects.size()) + 1;
        const bool bImage = page.nImageWidth > 0;
        std::ostringstream p;
        p << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " << page.width << " " << page.height
          << "] /Resources << ";
        if (bImage)
            p << "/XObject << /Im0 " << pageObj + 2 << " 0 R >> ";
        p << "/Font " << fontRes;
        p << " >> /Contents " << pageObj + 1 << " 0 R >>";
        objects.push_back(p.str());
        // /Length counts the content alone; the line break before endstream is not part of it.
        objects.push_back("<< /Length " + std::to_string(page.content.size()) + " >>\nstream\n" +
                          page.content + "\nendstream");
        if (bImage)
            objects.push_back("<< /Type /XObject /Subtype /Image /Width " + std::to_string(page.nImageWidth) +
                              " /Height " + std::to_string(page.nImageHeight) +
                              " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode /Length " +
                              std::to_string(page.image.size()) + " >>\nstream\n" + page.image +
                              "\nendstream");
        kids += std::to_string(pageObj) + " 0 R ";
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(m_arrPages.size()) + " >>";

    return Assemble(objects);
}

std::string CPdfBuilder::Assemble(const std::vector<std::string>& arrObjects, int nRoot)
{
    // The comment line of four bytes above 127 tells transfer programs that the file is binary.
    // These two lines take 15 bytes, so object 1 starts at offset 15.
    std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < arrObjects.size(); ++i)
    {
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + arrObjects[i] + "\nendobj\n";
    }
    const std::size_t xref = out.size();
    // The table has one entry more than there are objects: entry 0 is the head of the free list,
    // with generation 65535.
    out += "xref\n0 " + std::to_string(arrObjects.size() + 1) + "\n0000000000 65535 f \n";
    for (auto off : offsets)
    {
        char buf[32];
        // An entry must be exactly 20 bytes, as readers find entry n by multiplying. The blank
        // before the line break is the twentieth byte; offset 15 gives "0000000015 00000 n ".
        std::snprintf(buf, sizeof buf, "%010zu 00000 n \n", off);
        out += buf;
    }
    out += "trailer\n<< /Size " + std::to_string(arrObjects.size() + 1) + " /Root " + std::to_string(nRoot) +
           " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return out;
}

std::string CPdfBuilder::Literal(const std::string& bytes)
{
    std::string s = "(";
    for (unsigned char c : bytes)
    {
        if (c == '(' || c == ')' || c == '\\')
            s += '\\';
        if (c < 32 || c > 126)
        {
            // Three octal digits are always written, so that a digit following in the text isn't
            // taken as part of the escape: byte 0xE9 followed by "1" becomes \3511.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            s += buf;
        }
        else
            s += static_cast<char>(c);
    }
    return s + ")";
}

bool CPdfBuilder::Save(const std::string& strPath) const
{
    // Binary mode matters: translating line breaks would shift the objects away from the offsets
    // in the cross-reference table. If the file can't be opened the stream stays failed and the
    // result is false.
    std::ofstream f(strPath, std::ios::binary);
    f << Build();
    return static_cast<bool>(f);
}

// The lead byte tells the length of each character. The bytes C3 A9 give (3 << 6) | 0x29 = 0xE9,
// written as 00 E9; E4 B8 AD gives 0x4E2D, written as 4E 2D. The input must be complete,
// well-formed UTF-8.
std::string CPdfBuilder::Ucs2(const std::string& strUtf8)
{
    std::string out;
    for (std::size_t i = 0; i < strUtf8.size();)
    {
        unsigned char c = static_cast<unsigned char>(strUtf8[i]);
        unsigned u;
        if (c < 0x80)
        {
            u = c;
            i += 1;
        }
        else if ((c & 0xE0) == 0xC0)
        {
            u = ((c & 0x1Fu) << 6) | (strUtf8[i + 1] & 0x3F);
            i += 2;
        }
        else
        {
            u = ((c & 0x0Fu) << 12) | ((strUtf8[i + 1] & 0x3F) << 6) | (strUtf8[i + 2] & 0x3F);
            i += 3;
        }
        out += static_cast<char>(u >> 8);
        out += static_cast<char>(u & 0xFF);
    }
    return out;
}
