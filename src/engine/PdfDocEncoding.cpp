// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/PdfDocEncoding.h"

#include "engine/RecognisedLayout.h"

namespace
{
// The characters of 0x18-0x1F and 0x80-0xA0, where the encoding differs from Latin-1; 0 for
// a code it leaves undefined.
constexpr char32_t kLow[8] = {0x02D8, 0x02C7, 0x02C6, 0x02D9, 0x02DD, 0x02DB, 0x02DA, 0x02DC};
// The index is the code less 0x80: the 0 at index 31 is the undefined 0x9F, and the euro sign at
// index 32 is 0xA0.
constexpr char32_t kHigh[33] = {0x2022, 0x2020, 0x2021, 0x2026, 0x2014, 0x2013, 0x0192, 0x2044, 0x2039,
                                0x203A, 0x2212, 0x2030, 0x201E, 0x201C, 0x201D, 0x2018, 0x2019, 0x201A,
                                0x2122, 0xFB01, 0xFB02, 0x0141, 0x0152, 0x0160, 0x0178, 0x017D, 0x0131,
                                0x0142, 0x0153, 0x0161, 0x017E, 0,      0x20AC};

// Looks through the tables first, then takes the codes shared with Latin-1: U+201C is at index 13
// of kHigh and becomes 0x8D.
std::optional<unsigned char> Code(char32_t c)
{
    for (int i = 0; i < 8; ++i)
        if (kLow[i] == c)
            return static_cast<unsigned char>(0x18 + i);
    // Without the test for 0, a NUL would match the undefined entry and become 0x9F.
    for (int i = 0; i < 33; ++i)
        if (kHigh[i] == c && c != 0)
            return static_cast<unsigned char>(0x80 + i);
    if (c < 0x18 || (c >= 0x20 && c < 0x7F) || (c >= 0xA1 && c <= 0xFF && c != 0xAD))
        return static_cast<unsigned char>(c);
    return std::nullopt;
}
} // namespace

std::optional<std::string> CPdfDocEncoding::FromUtf8(const std::string& strText)
{
    std::string out;
    // Malformed UTF-8 arrives as U+FFFD, which has no code here, so it fails like any other
    // character the encoding lacks. Empty text gives an empty string, not nothing.
    for (const char32_t c : CRecognisedLayout::FromUtf8(strText))
    {
        const std::optional<unsigned char> code = Code(c);
        if (!code)
            return std::nullopt;
        out += static_cast<char>(*code);
    }
    return out;
}
