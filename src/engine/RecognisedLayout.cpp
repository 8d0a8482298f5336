// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/RecognisedLayout.h"

#include <algorithm>
#include <cmath>

namespace
{
// The farthest column a word is put at: a stray box far off to the right must not make a
// line of thousands of spaces.
constexpr int kMaxColumn = 400;
// Blank lines kept for the widest gap between two lines.
constexpr int kMaxBlankLines = 2;
// A gap between two words narrower than this many average characters is one space.
constexpr double kWordGap = 2.0;

struct CLine
{
    std::vector<const CRecognisedWord*> arrWords;
    int nTop = 0;
    int nBottom = 0;
    double Centre() const { return (nTop + nBottom) / 2.0; }
    int Height() const { return std::max(1, nBottom - nTop); }
};

double Median(std::vector<double> arrValues)
{
    if (arrValues.empty())
        return 0;
    const auto mid = arrValues.begin() + static_cast<std::ptrdiff_t>(arrValues.size() / 2);
    std::nth_element(arrValues.begin(), mid, arrValues.end());
    return *mid;
}

bool Overlaps(const CLine& row, const CLine& line)
{
    for (const CRecognisedWord* a : row.arrWords)
        for (const CRecognisedWord* b : line.arrWords)
            if (a->nLeft < b->nRight && b->nLeft < a->nRight)
                return true;
    return false;
}
bool IsBlank(char32_t c)
{
    return c == U' ' || c == U'\t' || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x3000 || c == 0xFEFF;
}

// A word's text without blanks at its ends: the recogniser may read blanks as part of a word,
// or as a word of its own, which is then empty.
std::u32string Trimmed(const std::u32string& strText)
{
    std::size_t nStart = 0;
    std::size_t nEnd = strText.size();
    while (nStart < nEnd && IsBlank(strText[nStart]))
        ++nStart;
    while (nEnd > nStart && IsBlank(strText[nEnd - 1]))
        --nEnd;
    return strText.substr(nStart, nEnd - nStart);
}
} // namespace

std::vector<std::u32string> CRecognisedLayout::InOrder(const std::vector<CRecognisedWord>& arrWords)
{
    std::vector<std::u32string> lines;
    for (std::size_t i = 0; i < arrWords.size(); ++i)
    {
        if (i == 0 || arrWords[i].nLine != arrWords[i - 1].nLine)
            lines.emplace_back();
        const std::u32string text = Trimmed(arrWords[i].strText);
        if (text.empty())
            continue;
        if (!lines.back().empty())
            lines.back() += U' ';
        lines.back() += text;
    }
    return lines;
}

std::vector<std::u32string> CRecognisedLayout::Lay(const std::vector<CRecognisedWord>& arrWords)
{
    std::vector<std::u32string> lines;
    if (arrWords.empty())
        return lines;

    // The recogniser's lines, in the order of their height on the page.
    std::vector<CLine> recognised;
    std::vector<double> widths;
    int nLeftmost = arrWords.front().nLeft;
    for (const CRecognisedWord& word : arrWords)
    {
        auto it =
            std::find_if(recognised.begin(), recognised.end(),
                         [&word](const CLine& line) { return line.arrWords.front()->nLine == word.nLine; });
        if (it == recognised.end())
        {
            recognised.push_back({{}, word.nTop, word.nBottom});
            it = std::prev(recognised.end());
        }
        it->arrWords.push_back(&word);
        it->nTop = std::min(it->nTop, word.nTop);
        it->nBottom = std::max(it->nBottom, word.nBottom);
        nLeftmost = std::min(nLeftmost, word.nLeft);
        if (!word.strText.empty())
            widths.push_back(static_cast<double>(word.nRight - word.nLeft) /
                             static_cast<double>(word.strText.size()));
    }
    std::stable_sort(recognised.begin(), recognised.end(),
                     [](const CLine& a, const CLine& b) { return a.Centre() < b.Centre(); });

    // Lines at the same height that do not overlap make one row.
    std::vector<CLine> rows;
    std::vector<double> heights;
    for (const CLine& line : recognised)
    {
        heights.push_back(line.Height());
        if (!rows.empty())
        {
            CLine& row = rows.back();
            if (std::abs(row.Centre() - line.Centre()) < std::min(row.Height(), line.Height()) / 2.0 &&
                !Overlaps(row, line))
            {
                row.arrWords.insert(row.arrWords.end(), line.arrWords.begin(), line.arrWords.end());
                row.nTop = std::min(row.nTop, line.nTop);
                row.nBottom = std::max(row.nBottom, line.nBottom);
                continue;
            }
        }
        rows.push_back(line);
    }

    const double dCharWidth = std::max(1.0, Median(widths));
    const double dLineHeight = std::max(1.0, Median(heights));
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        CLine& row = rows[i];
        if (i > 0)
        {
            const double dGap = row.nTop - rows[i - 1].nBottom;
            const int nBlank = std::clamp(static_cast<int>(dGap / dLineHeight), 0, kMaxBlankLines);
            lines.insert(lines.end(), static_cast<std::size_t>(nBlank), std::u32string());
        }
        std::stable_sort(row.arrWords.begin(), row.arrWords.end(),
                         [](const CRecognisedWord* a, const CRecognisedWord* b)
                         { return a->nLeft < b->nLeft; });
        std::u32string text;
        const CRecognisedWord* pBefore = nullptr;
        for (const CRecognisedWord* word : row.arrWords)
        {
            const std::u32string strWord = Trimmed(word->strText);
            if (strWord.empty())
                continue;
            int nColumn = static_cast<int>(std::lround((word->nLeft - nLeftmost) / dCharWidth));
            nColumn = std::min(nColumn, kMaxColumn);
            // Words never touch: one space at least between two, and just one for the gap
            // between words of a sentence, which the average width would make wider or narrower.
            if (pBefore)
            {
                if (word->nLeft - pBefore->nRight < kWordGap * dCharWidth)
                    nColumn = static_cast<int>(text.size()) + 1;
                nColumn = std::max(nColumn, static_cast<int>(text.size()) + 1);
            }
            pBefore = word;
            text.append(static_cast<std::size_t>(std::max(0, nColumn - static_cast<int>(text.size()))), U' ');
            text += strWord;
        }
        lines.push_back(std::move(text));
    }
    return lines;
}

std::u32string CRecognisedLayout::FromUtf8(const std::string& strText)
{
    std::u32string result;
    std::size_t i = 0;
    while (i < strText.size())
    {
        const auto c = static_cast<unsigned char>(strText[i]);
        int nMore = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        char32_t code = nMore == 0 ? c : nMore == 1 ? (c & 0x1F) : nMore == 2 ? (c & 0x0F) : (c & 0x07);
        ++i;
        bool bOk = nMore >= 0;
        for (int k = 0; bOk && k < nMore; ++k, ++i)
        {
            if (i >= strText.size() || (static_cast<unsigned char>(strText[i]) & 0xC0) != 0x80)
                bOk = false;
            else
                code = (code << 6) | (static_cast<unsigned char>(strText[i]) & 0x3F);
        }
        result += bOk && code <= 0x10FFFF ? code : U'\uFFFD';
    }
    return result;
}
