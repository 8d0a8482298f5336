// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/LostCharacters.h"

#include <gtest/gtest.h>

namespace
{
using CMark = CLostCharacters::CMark;

// Latin-1 as the engine writes it: one byte for each character up to U+00FF, none beyond.
std::string Latin1(char32_t c)
{
    return c <= 0xFF ? std::string(1, static_cast<char>(c)) : std::string();
}
} // namespace

// The text in the encoding against the same page's characters: each character with no code
// is placed where it was left out, in lines whose padding may differ, and a line that does not
// match (read in another order) keeps its count at its end.
TEST(LostCharactersTest, EachLostCharacterIsPlacedWhereItWasLeftOut)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::u32string characters;
        std::vector<CMark> marks;
    };
    const Case cases[] = {
        {"nothing lost", "Caf\xE9\r\n\f", U"Café\r\n\f", {}},
        {"one inside a word", "ab\r\n", U"a\u03B1b\r\n", {{1, 1}}},
        {"a run and a second line", "x  y\r\nz\r\n", U"x \u03B1\u03B2 y\r\n\u4E2Dz\r\n", {{2, 2}, {6, 1}}},
        // The engine pads a line by the bytes it wrote: the text has more spaces before the
        // next column than the characters do.
        {"padding differs", "A  B\n", U"A\u03B1 B\n", {{1, 1}}},
        {"line in another order", "cba\r\nok\r\n", U"ab\u05D0c\r\nok\r\n", {{3, 1}}},
        {"lines do not match", "one line", U"\u05D0\nsecond", {{8, 1}}},
        {"direction marks are no characters", "ab\n", U"\u202Ba\u202Cb\n", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CLostCharacters::Locate(c.text, c.characters, Latin1), c.marks) << c.name;
}
