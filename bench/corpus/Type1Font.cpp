// SPDX-License-Identifier: GPL-3.0-or-later
#include "corpus/Type1Font.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace
{
// The keys of the font's encryption: the private part and each glyph program.
constexpr unsigned kPrivateKey = 55665;
// The high byte of a key masks the first byte of its data: 4330 >> 8 is 16, so the first byte of a
// glyph program is XORed with 16.
constexpr unsigned kGlyphKey = 4330;

// Each output byte is the input byte XORed with the high byte of r. The cipher byte then goes into
// the next r, so decryption has to start at the first byte and cannot begin in the middle.
std::string Decrypt(const std::string& strData, unsigned r)
{
    std::string out(strData.size(), '\0');
    for (std::size_t i = 0; i < strData.size(); ++i)
    {
        // Where char is signed, a byte above 127 would become a huge unsigned number without the
        // cast and spoil r.
        const unsigned c = static_cast<unsigned char>(strData[i]);
        out[i] = static_cast<char>(c ^ (r >> 8));
        r = ((c + r) * 52845 + 22719) & 0xFFFF;
    }
    return out;
}

std::string Encrypt(const std::string& strPlain, unsigned r)
{
    std::string out(strPlain.size(), '\0');
    for (std::size_t i = 0; i < strPlain.size(); ++i)
    {
        const unsigned c = static_cast<unsigned char>(strPlain[i]) ^ (r >> 8);
        out[i] = static_cast<char>(c);
        // The key moves on with the cipher byte, which is the result c here and the input in
        // Decrypt. Using the plain byte would put the two out of step after the first byte.
        r = ((c + r) * 52845 + 22719) & 0xFFFF;
    }
    return out;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::size_t SkipSpace(const std::string& s, std::size_t i)
{
    while (i < s.size() && IsSpace(s[i]))
        ++i;
    return i;
}

// Only a blank or the end of the string ends a token; "/A/B" is one token. Like SkipSpace, this
// can return s.size(), which is no valid index.
std::size_t TokenEnd(const std::string& s, std::size_t i)
{
    while (i < s.size() && !IsSpace(s[i]))
        ++i;
    return i;
}

// The advance width a glyph program sets (hsbw or sbw), and whether it is an accented
// character made of two other glyphs (seac).
int GlyphWidth(const std::string& strCharString, int nLenIV, bool& bComposite)
{
    // The first nLenIV bytes are decrypted too, since the key for the rest depends on them; the
    // loop then starts behind them.
    const std::string plain = Decrypt(strCharString, kGlyphKey);
    std::vector<double> stack;
    int nWidth = -1;
    bComposite = false;
    for (std::size_t i = static_cast<std::size_t>(nLenIV); i < plain.size(); ++i)
    {
        const int v = static_cast<unsigned char>(plain[i]);
        // One byte holds -107 to 107; the next two branches take a second byte for 108 to 1131 and
        // -108 to -1131. The bytes 248 136 give 256 + 136 + 108 = 500. A number cut off by the end
        // of the program falls through to the last branch, which clears the stack.
        if (v >= 32 && v <= 246)
            stack.push_back(v - 139);
        else if (v >= 247 && v <= 250 && i + 1 < plain.size())
            stack.push_back((v - 247) * 256 + static_cast<unsigned char>(plain[++i]) + 108);
        else if (v >= 251 && v <= 254 && i + 1 < plain.size())
            stack.push_back(-(v - 251) * 256 - static_cast<unsigned char>(plain[++i]) - 108);
        else if (v == 255 && i + 4 < plain.size())
        {
            // Four bytes, highest first, are gathered unsigned and then read as signed: FF FF FF
            // FF gives -1.
            std::uint32_t n = 0;
            for (int k = 0; k < 4; ++k)
                n = (n << 8) | static_cast<unsigned char>(plain[++i]);
            stack.push_back(static_cast<std::int32_t>(n));
        }
        else if (v == 13 && stack.size() >= 2 && nWidth < 0)
        {
            // The operands of hsbw are the side bearing and the width, so the width is the second
            // from the bottom.
            nWidth = static_cast<int>(stack[1]);
            stack.clear();
        }
        else if (v == 12 && i + 1 < plain.size())
        {
            const int op = static_cast<unsigned char>(plain[++i]);
            // The operands of sbw are the side bearing in x and y, then the width in x and y; the
            // third is the one wanted.
            if (op == 7 && stack.size() >= 4 && nWidth < 0)
                nWidth = static_cast<int>(stack[2]);
            else if (op == 6)
                bComposite = true;
            else if (op == 12 && stack.size() >= 2)
            {
                // div: widths may be given as a quotient
                const double b = stack.back();
                stack.pop_back();
                stack.back() = b != 0 ? stack.back() / b : 0;
                // The quotient must stay on the stack for the operator that follows: "0 1500 2 div
                // hsbw" leaves 0 and 750, a width of 750.
                continue;
            }
            stack.clear();
        }
        else
            stack.clear();
    }
    return nWidth;
}

// A file that cannot be opened gives the same empty string as an empty file, so Load reports both
// as unreadable.
std::string ReadAll(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

bool CType1Font::Load(const std::string& strPath, std::string* pError)
{
    const std::string data = ReadAll(strPath);
    if (data.empty())
    {
        if (pError)
            *pError = "cannot read " + strPath;
        return false;
    }
    std::string clear, encrypted;
    if (static_cast<unsigned char>(data[0]) == 0x80)
    {
        // .pfb: segments of clear text (1) and binary (2), each with its length.
        std::size_t i = 0;
        while (i + 6 <= data.size() && static_cast<unsigned char>(data[i]) == 0x80 &&
               (data[i + 1] == 1 || data[i + 1] == 2))
        {
            std::size_t n = 0;
            // The length stands in bytes 2 to 5, lowest first, so it is gathered from byte 5 down:
            // 00 10 00 00 gives 4096. If it runs past the end of the file, substr takes what is
            // there.
            for (int k = 5; k >= 2; --k)
                n = (n << 8) | static_cast<unsigned char>(data[i + static_cast<std::size_t>(k)]);
            const std::string chunk = data.substr(i + 6, n);
            // Clear text behind the binary part is the old trailer; it is dropped because Program
            // writes its own.
            if (data[i + 1] == 2)
                encrypted += chunk;
            else if (encrypted.empty())
                clear += chunk;
            i += 6 + n;
        }
    }
    else
    {
        const std::string eexec = "currentfile eexec";
        const auto k = data.find(eexec);
        if (k == std::string::npos)
        {
            if (pError)
                *pError = strPath + " is no Type 1 font";
            return false;
        }
        // The blanks after eexec go to the clear part, since decryption has to start exactly at
        // the first cipher byte.
        const std::size_t start = SkipSpace(data, k + eexec.size());
        // The trailer is 512 zeros and cleartomark.
        const auto end = data.find(std::string(64, '0'), start);
        clear = data.substr(0, start);
        encrypted = data.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
    if (Parse(clear, encrypted, pError))
        return true;
    if (pError)
        *pError = strPath + ": " + *pError;
    return false;
}

// Members are filled while the parsing goes on, so after a failure the object may hold only part
// of a font.
bool CType1Font::Parse(const std::string& strClear, const std::string& strEncrypted, std::string* pError)
{
    const auto fail = [pError](const char* pWhat)
    {
        if (pError)
            *pError = pWhat;
        return false;
    };
    // Four leading bytes are cut off after decryption below, and substr(4) would throw on a
    // shorter string.
    if (strEncrypted.size() < 4 || strClear.find("eexec") == std::string::npos)
        return fail("no encrypted part");
    m_strClear = strClear;
    m_strEncrypted = strEncrypted;
    const auto name = strClear.find("/FontName");
    if (name == std::string::npos)
        return fail("no /FontName");
    // The 9 is the length of "/FontName" and the 1 steps over the slash: "/FontName /Abc def"
    // gives "Abc".
    const std::size_t nameStart = SkipSpace(strClear, name + 9) + 1;
    m_strFontName = strClear.substr(nameStart, TokenEnd(strClear, nameStart) - nameStart);
    const auto bbox = strClear.find("/FontBBox");
    if (bbox != std::string::npos)
    {
        const char* p = strClear.c_str() + strClear.find_first_of("{[", bbox) + 1;
        for (int k = 0; k < 4; ++k)
        {
            char* pEnd = nullptr;
            m_arrBBox.push_back(static_cast<int>(std::strtod(p, &pEnd)));
            p = pEnd;
        }
    }
    // A font without /FontBBox has pushed no numbers above and gets this default box.
    if (m_arrBBox.size() != 4)
        m_arrBBox = {0, -250, 1000, 1000};
    const auto angle = strClear.find("/ItalicAngle");
    if (angle != std::string::npos)
        m_dItalicAngle = std::strtod(strClear.c_str() + angle + 12, nullptr);

    const std::string plain = Decrypt(strEncrypted, kPrivateKey).substr(4);
    int nLenIV = 4;
    if (const auto iv = plain.find("/lenIV"); iv != std::string::npos)
        nLenIV = std::atoi(plain.c_str() + iv + 6);
    const auto strings = plain.find("/CharStrings");
    // The glyphs start behind the word begin that opens the dictionary, as in "/CharStrings 269
    // dict dup begin".
    const auto begin = strings == std::string::npos ? strings : plain.find("begin", strings);
    if (begin == std::string::npos)
        return fail("no /CharStrings");
    std::size_t pos = SkipSpace(plain, begin + 5);
    m_strPrivateHead = plain.substr(0, pos);
    while (true)
    {
        // An entry reads as "/A 120 RD ", 120 binary bytes and " ND". The first token without a
        // slash, such as end, closes the list.
        const std::size_t at = SkipSpace(plain, pos);
        if (at >= plain.size() || plain[at] != '/')
            break;
        CGlyph glyph;
        const std::size_t nameEnd = TokenEnd(plain, at);
        glyph.strName = plain.substr(at + 1, nameEnd - at - 1);
        std::size_t i = SkipSpace(plain, nameEnd);
        // The length is the only way to find the end of the program, since its binary bytes may
        // look like blanks or slashes.
        const std::size_t nLength = std::strtoul(plain.c_str() + i, nullptr, 10);
        i = SkipSpace(plain, TokenEnd(plain, i));
        const std::size_t rdEnd = TokenEnd(plain, i);
        // Each glyph overwrites this name and m_strND; Subset writes the last ones read for all
        // its glyphs.
        m_strRD = plain.substr(i, rdEnd - i);
        i = rdEnd + 1; // one space before the binary glyph program
        if (i + nLength > plain.size())
            return fail("glyph program past the end");
        glyph.strCharString = plain.substr(i, nLength);
        i = SkipSpace(plain, i + nLength);
        const std::size_t ndEnd = TokenEnd(plain, i);
        m_strND = plain.substr(i, ndEnd - i);
        pos = ndEnd;
        bool bComposite = false;
        glyph.nWidth = GlyphWidth(glyph.strCharString, nLenIV, bComposite);
        if (bComposite)
            glyph.nWidth = -1;
        // size() is the index the glyph is about to get, and its name must be used before the push
        // moves it away.
        m_mapGlyphs[glyph.strName] = m_arrGlyphs.size();
        m_arrGlyphs.push_back(std::move(glyph));
    }
    m_strPrivateTail = plain.substr(pos);
    // What follows closefile is the rest of the last cipher block, not part of the font.
    if (const auto close = m_strPrivateTail.find("closefile"); close != std::string::npos)
        m_strPrivateTail = m_strPrivateTail.substr(0, close + 9) + "\n";
    // Subset gives .notdef to the codes without a glyph and puts it into its output, so a font
    // that lacks it is refused.
    if (m_arrGlyphs.empty() || !m_mapGlyphs.count(".notdef"))
        return fail("no glyphs");
    return true;
}

int CType1Font::Width(const std::string& strGlyph) const
{
    const auto it = m_mapGlyphs.find(strGlyph);
    return it == m_mapGlyphs.end() ? -1 : m_arrGlyphs[it->second].nWidth;
}

namespace
{
// Load leaves the file's own trailer out, so a new one is made: 8 lines of 65 bytes and 12 for
// cleartomark, 532 bytes. The three lengths add up to the size of strData.
CType1Font::CProgram Program(const std::string& strClear, const std::string& strEncrypted)
{
    std::string trailer;
    for (int i = 0; i < 8; ++i)
        trailer += std::string(64, '0') + "\n";
    trailer += "cleartomark\n";
    CType1Font::CProgram program;
    program.strData = strClear + strEncrypted + trailer;
    program.nClear = strClear.size();
    program.nEncrypted = strEncrypted.size();
    program.nTrailer = trailer.size();
    return program;
}
} // namespace

CType1Font::CProgram CType1Font::Whole() const
{
    return Program(m_strClear, m_strEncrypted);
}

// Needs a font that Load accepted, because the searches for /FontName and /CharStrings count on
// Parse having found them. The clear part is edited in a copy; the private part is joined from the
// kept pieces and encrypted anew, while the glyph programs inside it keep their own encryption.
CType1Font::CProgram CType1Font::Subset(const std::string& strName,
                                        const std::map<int, std::string>& mapEncoding) const
{
    std::string clear = m_strClear;
    const auto replace = [&clear](std::size_t from, std::size_t to, const std::string& s)
    { clear.replace(from, to - from, s); };

    // Each edit shifts the text behind it, so every position is looked up just before it is used.
    const auto name = clear.find("/FontName");
    const std::size_t nameStart = SkipSpace(clear, name + 9);
    replace(nameStart, TokenEnd(clear, nameStart), "/" + strName);

    std::string encoding = "/Encoding 256 array\n0 1 255 {1 index exch /.notdef put} for\n";
    for (const auto& [code, glyph] : mapEncoding)
        encoding += "dup " + std::to_string(code) + " /" + glyph + " put\n";
    encoding += "readonly def";
    const auto enc = clear.find("/Encoding");
    if (enc != std::string::npos)
    {
        const std::size_t value = SkipSpace(clear, enc + 9);
        std::size_t end;
        // The short form ends at the first "def". An encoding array may contain /.notdef, which
        // also holds "def", so the other branch looks for "readonly def".
        if (clear.compare(value, 16, "StandardEncoding") == 0)
            end = clear.find("def", value) + 3;
        else
            end = clear.find("readonly def", value) + 12;
        replace(enc, end, encoding);
    }
    // A subset is another font than the one its identifier names.
    if (const auto id = clear.find("/UniqueID"); id != std::string::npos)
        replace(id, clear.find('\n', id) + 1, "");

    // A set, so that a glyph shown under two codes is selected once.
    std::set<std::string> used{".notdef"};
    for (const auto& [code, glyph] : mapEncoding)
        used.insert(glyph);
    std::string glyphs;
    std::size_t nCount = 0;
    for (const CGlyph& glyph : m_arrGlyphs)
    {
        if (!used.count(glyph.strName))
            continue;
        // The length counts the still encrypted bytes, and exactly one blank must stand between
        // the RD name and the program, as when Parse reads it.
        glyphs += "/" + glyph.strName + " " + std::to_string(glyph.strCharString.size()) + " " + m_strRD +
                  " " + glyph.strCharString + " " + m_strND + "\n";
        ++nCount;
    }
    std::string head = m_strPrivateHead;
    const auto strings = head.find("/CharStrings");
    // The number behind /CharStrings is the size of the dictionary: with three glyphs written, 269
    // becomes 3.
    const std::size_t count = SkipSpace(head, strings + 12);
    head.replace(count, TokenEnd(head, count) - count, std::to_string(nCount));

    // The four bytes in front stand in for those Parse cut off, since a reader drops the first
    // four after decrypting. Head, glyphs and tail are encrypted in one run because the key
    // carries on from byte to byte.
    return Program(
        clear, Encrypt(std::string("\x5B\x6A\x1C\x3D", 4) + head + glyphs + m_strPrivateTail, kPrivateKey));
}
