// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// A word the recogniser read, with its box on the page picture in pixels.
struct CRecognisedWord
{
    std::u32string strText;
    int nLeft = 0;
    int nTop = 0;
    int nRight = 0;
    int nBottom = 0;
    int nLine = 0; // the recogniser's line the word belongs to, counted over the page

    // The lines of a page's text layer, laid out with recognised words, count from here.
    static constexpr int kLayerLines = 1 << 24;
};

// Lays recognised words out as lines of text in columns, the way the text of a page
// with a text layer is laid out: words keep their places across the line (one column per
// average character width, from the leftmost word of the page), lines beside each other
// at the same height (columns of a page) share one line of text, and a wide gap between
// lines leaves blank lines.
class CRecognisedLayout
{
public:
    static std::vector<std::u32string> Lay(const std::vector<CRecognisedWord>& arrWords);
    // The recogniser's lines in the order it read them (each block's lines in turn), the
    // words of a line joined by one space: the text of a page read in reading order.
    static std::vector<std::u32string> InOrder(const std::vector<CRecognisedWord>& arrWords);
    // UTF-8 to code points; a broken sequence gives U+FFFD.
    static std::u32string FromUtf8(const std::string& strText);
};
