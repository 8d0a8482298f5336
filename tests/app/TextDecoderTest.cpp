// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TextDecoder.h"
#include "app/EncodingTable.h"

#include <gtest/gtest.h>

// Text as the engine writes it in each kind of encoding reads back as its characters: the
// ISO-2022 ones as bare two-byte codes, the Korean one in its EUC form.
TEST(TextDecoderTest, EachEncodingReadsBackTheEnginesBytes)
{
    struct Case
    {
        const char* encoding;
        std::string bytes;
        std::u32string characters;
    };
    const Case cases[] = {
        {"Latin1", "Caf\xE9\r\n\f", U"Café\r\n\f"},
        {"UTF-8", "\xCE\xB1\xE4\xB8\xAD", U"\u03B1\u4E2D"},
        {"ISO-8859-7", "\xE1\xE2", U"\u03B1\u03B2"},
        {"KOI8-R", "\xF0\xD2", U"\u041F\u0440"},
        {"Windows-1255", "\xF9\xEC", U"\u05E9\u05DC"},
        {"TIS-620", "\xA1", U"\u0E01"},
        {"Shift-JIS", "\x93\xFA\x96\x7B", U"\u65E5\u672C"},
        {"EUC-JP", "\xC6\xFC\xCB\xDC", U"\u65E5\u672C"},
        {"ISO-2022-JP", "\x46\x7C\x4B\x5C\r\n", U"\u65E5\u672C\r\n"},
        {"ISO-2022-CN", "\x56\x50\x21\x21", U"\u4E2D\u3000"},
        {"GBK", "\xD6\xD0", U"\u4E2D"},
        {"Big5", "\xA4\xA4", U"\u4E2D"},
        {"KSX1001", "\xC7\xD1", U"\uD55C"},
    };
    for (const Case& c : cases)
    {
        CTextDecoder decoder(c.encoding);
        EXPECT_TRUE(decoder.IsKnown()) << c.encoding;
        EXPECT_EQ(decoder.Decode(c.bytes), c.characters) << c.encoding;
    }
    // Every entry of the table has a decoder on this system.
    for (int i = 0; i < CEncodingTable::kCount; ++i)
        EXPECT_TRUE(CTextDecoder(CEncodingTable::GetEngineName(i)).IsKnown()) << i;
}

TEST(TextDecoderTest, BytesNotOfTheEncodingReadAsReplacements)
{
    CTextDecoder utf8("UTF-8");
    EXPECT_EQ(utf8.Decode("a\xFF"
                          "b"),
              U"a\uFFFDb");
    // A character cut off at the end of a piece, and the next piece read afresh.
    EXPECT_EQ(utf8.Decode("x\xE4\xB8"), U"x\uFFFD");
    EXPECT_EQ(utf8.Decode("y"), U"y");
    CTextDecoder jis("ISO-2022-JP");
    EXPECT_EQ(jis.Decode("\x46"), U"\uFFFD");
}
