// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TextDecoder.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>

namespace
{
// Converts bytes to UTF-32 through iconv. The name table turns an engine name into the system's
// name, from which the constructor opens one descriptor, held until the destructor closes it.
// Decode gives ordinary encodings to DecodeSystem in one piece; for the two-byte seven-bit ones it
// first splits controls from pairs, sets the high bits and sends each pair through the same
// converter.
constexpr char32_t kReplacement = 0xFFFD;
const auto kNoConverter = reinterpret_cast<void*>(static_cast<std::intptr_t>(-1));

struct CName
{
    const char* pszEngine;
    const char* pszSystem;
    bool bSevenBitPairs;
};
constexpr CName kNames[] = {
    {"Latin1", "ISO-8859-1", false},
    {"Latin2", "ISO-8859-2", false},
    {"UTF-8", "UTF-8", false},
    {"ASCII", "ISO-8859-1", false},
    {"ISO-2022-CN", "EUC-CN", true},
    {"EUC-CN", "EUC-CN", false},
    {"GBK", "GBK", false},
    {"Big5", "BIG5", false},
    {"KOI8-R", "KOI8-R", false},
    {"ISO-8859-7", "ISO-8859-7", false},
    {"ISO-8859-9", "ISO-8859-9", false},
    {"ISO-2022-JP", "EUC-JP", true},
    {"EUC-JP", "EUC-JP", false},
    {"Shift-JIS", "SHIFT_JIS", false},
    {"KSX1001", "EUC-KR", false},
    {"TIS-620", "TIS-620", false},
    {"ISO-8859-8", "ISO-8859-8", false},
    {"Windows-1255", "CP1255", false},
};
} // namespace

std::string CTextDecoder::SystemName(const std::string& strEngineName, bool& bSevenBitPairs)
{
    bSevenBitPairs = false;
    for (const CName& name : kNames)
        if (strEngineName == name.pszEngine)
        {
            bSevenBitPairs = name.bSevenBitPairs;
            return name.pszSystem;
        }
    // A name outside the table still gets a converter, as every byte has a meaning in ISO-8859-1.
    return "ISO-8859-1";
}

CTextDecoder::CTextDecoder(const std::string& strEngineName)
{
    const std::string name = SystemName(strEngineName, m_bSevenBitPairs);
    // Little-endian by name, so that no byte-order mark comes out and the units match how
    // DecodeSystem puts them together.
    m_pConverter = iconv_open("UTF-32LE", name.c_str());
}

CTextDecoder::~CTextDecoder()
{
    if (m_pConverter != kNoConverter)
        iconv_close(static_cast<iconv_t>(m_pConverter));
}

bool CTextDecoder::IsKnown() const
{
    return m_pConverter != kNoConverter;
}

void CTextDecoder::DecodeSystem(std::string_view bytes, std::u32string& out)
{
    if (!IsKnown())
    {
        for (const char c : bytes)
            out += static_cast<unsigned char>(c) < 0x80 ? static_cast<char32_t>(c) : kReplacement;
        return;
    }
    auto* pIn = const_cast<char*>(bytes.data());
    std::size_t nIn = bytes.size();
    char buffer[4096];
    const auto take = [&out, &buffer](const char* pEnd)
    {
        for (const char* p = buffer; p + 4 <= pEnd; p += 4)
        {
            const auto* b = reinterpret_cast<const unsigned char*>(p);
            // The top byte is widened before its shift, as a shift by 24 could reach the sign bit
            // of an int.
            out += static_cast<char32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<char32_t>(b[3]) << 24);
        }
    };
    while (nIn > 0)
    {
        char* pOut = buffer;
        std::size_t nOut = sizeof buffer;
        const std::size_t n = iconv(static_cast<iconv_t>(m_pConverter), &pIn, &nIn, &pOut, &nOut);
        // Kept before take runs, as growing the string may change errno.
        const int nError = errno;
        take(pOut);
        if (n != static_cast<std::size_t>(-1) || nError == E2BIG)
            continue;
        // A byte that is not of the encoding, or a character cut off at the end.
        out += kReplacement;
        // EINVAL means that the input ends inside a character: the whole rest becomes one U+FFFD.
        // For any other error one byte is skipped and reading resumes at the next.
        if (nError == EINVAL)
            break;
        ++pIn;
        --nIn;
    }
    // A converter that holds a character back (to join it with a mark that may follow) gives
    // it now, and is back in its first state for the next piece.
    char* pOut = buffer;
    std::size_t nOut = sizeof buffer;
    iconv(static_cast<iconv_t>(m_pConverter), nullptr, nullptr, &pOut, &nOut);
    take(pOut);
}

std::u32string CTextDecoder::Decode(std::string_view bytes)
{
    std::u32string out;
    if (!m_bSevenBitPairs)
    {
        DecodeSystem(bytes, out);
        return out;
    }
    std::string pair(2, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x21 || b > 0x7E)
        {
            out += b < 0x21 ? static_cast<char32_t>(b) : kReplacement;
            continue;
        }
        const auto b2 = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        // A first byte without a valid second is replaced alone, and the second is looked at
        // afresh: 0x30 0x0A gives U+FFFD and then the line feed. At the end of the input, b2 is 0
        // and takes this way too.
        if (b2 < 0x21 || b2 > 0x7E)
        {
            out += kReplacement;
            continue;
        }
        // 0x30 0x21 becomes 0xB0 0xA1, the EUC form of the same code.
        pair[0] = static_cast<char>(b | 0x80);
        pair[1] = static_cast<char>(b2 | 0x80);
        DecodeSystem(pair, out);
        ++i;
    }
    return out;
}
