// SPDX-License-Identifier: GPL-3.0-or-later
#include "corpus/SubsetFontSet.h"

#include "corpus/PdfObjects.h"

#include <cstdio>
#include <stdexcept>

namespace
{
// The glyph names of the printable ASCII characters, from the space on.
const char* const kAsciiNames[] = {"space",       "exclam",
                                   "quotedbl",    "numbersign",
                                   "dollar",      "percent",
                                   "ampersand",   "quotesingle",
                                   "parenleft",   "parenright",
                                   "asterisk",    "plus",
                                   "comma",       "hyphen",
                                   "period",      "slash",
                                   "zero",        "one",
                                   "two",         "three",
                                   "four",        "five",
                                   "six",         "seven",
                                   "eight",       "nine",
                                   "colon",       "semicolon",
                                   "less",        "equal",
                                   "greater",     "question",
                                   "at",          "A",
                                   "B",           "C",
                                   "D",           "E",
                                   "F",           "G",
                                   "H",           "I",
                                   "J",           "K",
                                   "L",           "M",
                                   "N",           "O",
                                   "P",           "Q",
                                   "R",           "S",
                                   "T",           "U",
                                   "V",           "W",
                                   "X",           "Y",
                                   "Z",           "bracketleft",
                                   "backslash",   "bracketright",
                                   "asciicircum", "underscore",
                                   "grave",       "a",
                                   "b",           "c",
                                   "d",           "e",
                                   "f",           "g",
                                   "h",           "i",
                                   "j",           "k",
                                   "l",           "m",
                                   "n",           "o",
                                   "p",           "q",
                                   "r",           "s",
                                   "t",           "u",
                                   "v",           "w",
                                   "x",           "y",
                                   "z",           "braceleft",
                                   "bar",         "braceright",
                                   "asciitilde"};

// Pairs a character outside ASCII with the glyph name it has in a Type 1 program.
struct CExtraGlyph
{
    char32_t c;
    const char* pName;
};
// Searched from the start, so the order is free. A character outside ASCII must be listed here
// before Encode accepts it; a new ligature also needs its letters added in CSubsetFontSet::Write,
// or it will map to itself as text.
const CExtraGlyph kExtraGlyphs[] = {
    {U'\uFB00', "ff"},           {U'\uFB01', "fi"},
    {U'\uFB02', "fl"},           {U'\uFB03', "ffi"},
    {U'\u2013', "endash"},       {U'\u2014', "emdash"},
    {U'\u2018', "quoteleft"},    {U'\u2019', "quoteright"},
    {U'\u201C', "quotedblleft"}, {U'\u201D', "quotedblright"},
    {U'\u2022', "bullet"},       {U'\u03B1', "alpha"},
    {U'\u03B2', "beta"},         {U'\u03BB', "lambda"},
    {U'\u03C3', "sigma"},        {U'\u2211', "summation"},
    {U'\u222B', "integral"},     {U'\u2264', "lessequal"},
    {U'\u221E', "infinity"},     {U'\u2192', "arrowright"},
    {U'\u2202', "partialdiff"},  {U'\u00B1', "plusminus"},
    {U'\u00D7', "multiply"},     {U'\u2208', "element"},
};

// A subset's name starts with six capitals of its own.
std::string SubsetTag(int nFont, const std::string& strName)
{
    // The tag comes from a hash of the name that starts from the font's index, so the same program
    // added twice normally gets two tags, while a repeated run gives the same ones. The unsigned
    // arithmetic is meant to wrap.
    unsigned h = 2166136261u + static_cast<unsigned>(nFont);
    for (const char c : strName)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    std::string tag;
    // Writes the hash in base 26, lowest digit first: 27 would give "BBAAAA".
    for (int i = 0; i < 6; ++i, h /= 26)
        tag += static_cast<char>('A' + h % 26);
    return tag + "+";
}
} // namespace

// The ASCII table starts at the space, so 'A' (65) is entry 33. Control characters, 127 and
// unlisted characters give an empty name, which Encode treats as a missing glyph.
std::string CSubsetFontSet::GlyphName(char32_t c)
{
    if (c >= 32 && c <= 126)
        return kAsciiNames[c - 32];
    for (const CExtraGlyph& g : kExtraGlyphs)
        if (g.c == c)
            return g.pName;
    return {};
}

// The program is loaded before a number is reserved, so a font that fails leaves no unfilled
// object behind to make CPdfObjects::Save refuse the document. The index returned counts from 0
// and is what the other methods take as nFont.
int CSubsetFontSet::Add(CPdfObjects& pdf, const std::string& strPath, std::string& strError)
{
    CFont font;
    if (!font.program.Load(strPath, &strError))
        return -1;
    font.nObject = pdf.Reserve();
    m_arrFonts.push_back(std::move(font));
    return static_cast<int>(m_arrFonts.size()) - 1;
}

// Hands out codes as characters first appear and keeps them from then on, so strings encoded
// earlier stay valid. What it records here is what Write later puts into the subset, so every call
// must come before Write.
std::string CSubsetFontSet::Encode(int nFont, const std::u32string& strText)
{
    CFont& font = m_arrFonts[static_cast<std::size_t>(nFont)];
    std::string codes;
    for (const char32_t c : strText)
    {
        auto it = font.mapCodes.find(c);
        if (it == font.mapCodes.end())
        {
            const std::string glyph = GlyphName(c);
            // A character without a name and a name without a glyph in the program both end as a
            // negative width. The test comes before anything is stored, so a rejected character
            // leaves no entry in the maps.
            const int nWidth = glyph.empty() ? -1 : font.program.Width(glyph);
            if (nWidth < 0)
                throw std::runtime_error(font.program.FontName() + " has no glyph for U+" +
                                         std::to_string(static_cast<unsigned>(c)));
            // ASCII keeps its codes, as in the fonts' own encodings; the rest follow 127.
            int code = c <= 126 ? static_cast<int>(c) : font.nNextExtra++;
            // Codes are single bytes, so a font has room for 128 characters beyond ASCII, 128 to
            // 255. The first such character gets 128, the next new one 129.
            if (code > 255)
                throw std::runtime_error(font.program.FontName() + ": more than 256 characters");
            // The two maps and the width table are filled together. Encode looks up by character,
            // Width and Write by code, so an entry in one without the others would give wrong
            // output.
            it = font.mapCodes.emplace(c, code).first;
            font.mapChars[code] = c;
            font.arrWidths[code] = nWidth;
        }
        codes += static_cast<char>(it->second);
    }
    return codes;
}

// Widths are in thousandths of the font size: two codes of 500 each at 12 points give 1000 * 12 /
// 1000 = 12 points. The codes must come from Encode for the same font; one never given out counts
// as 0.
double CSubsetFontSet::Width(int nFont, const std::string& strCodes, double dSize) const
{
    const CFont& font = m_arrFonts[static_cast<std::size_t>(nFont)];
    int n = 0;
    // Where char is signed, codes above 127 are negative, so the cast is needed to index the
    // table.
    for (const char c : strCodes)
        n += font.arrWidths[static_cast<unsigned char>(c)];
    return n * dSize / 1000.0;
}

// Call it after the last Encode, with the same document that Add reserved the numbers in.
// Characters encoded later would be missing from the subset and from the widths.
void CSubsetFontSet::Write(CPdfObjects& pdf) const
{
    for (std::size_t i = 0; i < m_arrFonts.size(); ++i)
    {
        const CFont& font = m_arrFonts[i];
        // The map is sorted by code, so its ends are the lowest and highest codes in use. A font
        // that was added but never used falls back to the single code 32 with width 0.
        const int nFirst = font.mapChars.empty() ? 32 : font.mapChars.begin()->first;
        const int nLast = font.mapChars.empty() ? 32 : font.mapChars.rbegin()->first;
        std::map<int, std::string> encoding;
        std::vector<std::pair<unsigned, std::u32string>> unicode;
        std::string charSet;
        for (const auto& [code, c] : font.mapChars)
        {
            encoding[code] = GlyphName(c);
            charSet += "/" + encoding[code];
            // A ligature stands for the letters it joins.
            std::u32string text(1, c);
            if (c == U'\uFB00')
                text = U"ff";
            else if (c == U'\uFB01')
                text = U"fi";
            else if (c == U'\uFB02')
                text = U"fl";
            else if (c == U'\uFB03')
                text = U"ffi";
            // For example, if U+FB01 was given code 128, the map gets 128 with the text "fi",
            // written as <00660069>, so that the two letters can be found in extracted text.
            unicode.emplace_back(static_cast<unsigned>(code), text);
        }
        // The same tagged name goes into the subset program, the descriptor and the font
        // dictionary, where the three have to agree.
        const std::string name =
            SubsetTag(static_cast<int>(i), font.program.FontName()) + font.program.FontName();
        // The font dictionary below has no /Encoding, so a reader depends on the program's
        // built-in encoding to turn codes into glyphs. That is why the code table is handed over
        // here.
        const CType1Font::CProgram program = font.program.Subset(name, encoding);
        const int nFile =
            pdf.AddStream(program.strData, "/Length1 " + std::to_string(program.nClear) + " /Length2 " +
                                               std::to_string(program.nEncrypted) + " /Length3 " +
                                               std::to_string(program.nTrailer));
        // The box is left, bottom, right, top; its top and bottom also serve as /Ascent and
        // /Descent.
        const std::vector<int>& box = font.program.BBox();
        char angle[32];
        std::snprintf(angle, sizeof angle, "%g", font.program.ItalicAngle());
        const int nDescriptor = pdf.Add(
            "<< /Type /FontDescriptor /FontName /" + name + " /Flags 4 /FontBBox [" + std::to_string(box[0]) +
            " " + std::to_string(box[1]) + " " + std::to_string(box[2]) + " " + std::to_string(box[3]) +
            "] /ItalicAngle " + angle + " /Ascent " + std::to_string(box[3]) + " /Descent " +
            std::to_string(box[1]) + " /CapHeight 662 /XHeight 450 /StemV 80 /CharSet (" + charSet +
            ") /FontFile " + CPdfObjects::Ref(nFile) + " >>");
        const int nToUnicode = pdf.AddStream(CPdfObjects::ToUnicodeCMap(unicode, 1));
        std::string widths;
        // /Widths needs an entry for each code from first to last, with gaps included. Codes 65 to
        // 128 make 64 entries, and those never given out are 0.
        for (int code = nFirst; code <= nLast; ++code)
            widths += std::to_string(font.arrWidths[code]) + (code < nLast ? " " : "");
        // Fills the number reserved in Add, which makes good the references that pages took from
        // Object.
        pdf.Put(font.nObject, "<< /Type /Font /Subtype /Type1 /BaseFont /" + name + " /FirstChar " +
                                  std::to_string(nFirst) + " /LastChar " + std::to_string(nLast) +
                                  " /Widths [" + widths + "] /FontDescriptor " +
                                  CPdfObjects::Ref(nDescriptor) + " /ToUnicode " +
                                  CPdfObjects::Ref(nToUnicode) + " >>");
    }
}
