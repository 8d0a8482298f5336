// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/RecognisedLayout.h"

#include <gtest/gtest.h>

namespace
{
// A word whose characters are 10 pixels wide and 20 high, at character column nColumn of
// a row at nTop.
CRecognisedWord Word(const std::u32string& text, double dColumn, int nTop, int nLine)
{
    const int nLeft = 100 + static_cast<int>(dColumn * 10);
    return {text, nLeft, nTop, nLeft + static_cast<int>(text.size()) * 10, nTop + 20, nLine};
}
} // namespace

// Recognised words become lines as a text layer's words do: one space between the words of
// a sentence, wider gaps kept as columns, lines of two columns at one height on one line,
// blank lines for wide vertical gaps, and nothing for no words.
TEST(RecognisedLayoutTest, LaysWordsOutInLinesAndColumns)
{
    const struct
    {
        const char* what;
        std::vector<CRecognisedWord> words;
        std::vector<std::u32string> lines;
    } cases[] = {
        {"nothing", {}, {}},
        {"a sentence",
         {Word(U"The", 0, 0, 0), Word(U"quick", 4.4, 0, 0), Word(U"fox.", 11.3, 0, 0)},
         {U"The quick fox."}},
        {"a table row keeps its columns",
         {Word(U"Name", 0, 0, 0), Word(U"Price", 20, 0, 0)},
         {U"Name                Price"}},
        {"indented line, then a paragraph gap",
         {Word(U"Title", 4, 0, 0), Word(U"Body", 0, 30, 1), Word(U"End", 0, 100, 2)},
         {U"    Title", U"Body", U"", U"", U"End"}},
        {"two columns at one height share a line",
         {Word(U"left", 0, 0, 0), Word(U"one", 5, 30, 1), Word(U"right", 30, 2, 2), Word(U"two", 30, 31, 3)},
         {U"left                          right", U"     one                      two"}},
        {"a stray box far right is pulled in",
         {Word(U"a", 0, 0, 0), Word(U"b", 100000, 0, 0)},
         {U"a" + std::u32string(399, U' ') + U"b"}},
        // The recogniser may read blanks as a word: they make no spaces at a line's end and no
        // line of spaces alone.
        {"blank words leave no trailing spaces",
         {Word(U"end", 0, 0, 0), Word(U"  ", 10, 0, 0), Word(U"\u00A0\u3000", 0, 30, 1),
          Word(U"next ", 0, 60, 2)},
         {U"end", U"", U"next"}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CRecognisedLayout::Lay(c.words), c.lines) << c.what;
        for (const std::u32string& line : CRecognisedLayout::InOrder(c.words))
            EXPECT_TRUE(line.empty() || line.back() != U' ') << c.what;
    }
}

TEST(RecognisedLayoutTest, DecodesUtf8AndMarksBrokenSequences)
{
    EXPECT_EQ(CRecognisedLayout::FromUtf8("Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"), U"Café € 😀");
    EXPECT_EQ(CRecognisedLayout::FromUtf8("a\xC3"), U"a\uFFFD");
    EXPECT_EQ(CRecognisedLayout::FromUtf8("\xFF"
                                          "b"),
              U"\uFFFDb");
}
