// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/RangeRule.h"

#include "app/TextFormat.h"

#include "convert/ConvertTexts.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

// Builds the rules that settle which pages to convert once a document's page count is known. Each
// factory returns a closure holding its own copies of the inputs, so a rule can be made before the
// document is opened and outlive the arguments. Typed texts go through AtoI first; the closure
// then trims the range to the document and either returns it or marks it refused with a message.
// EditedInBatch wraps SingleRow and changes the refusal text alone.
int CRangeRules::AtoI(const std::string& strText)
{
    std::size_t i = 0;
    while (i < strText.size() && (strText[i] == ' ' || (strText[i] >= '\t' && strText[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < strText.size() && (strText[i] == '+' || strText[i] == '-'))
        negative = strText[i++] == '-';
    long long n = 0;
    while (i < strText.size() && strText[i] >= '0' && strText[i] <= '9')
    {
        // The cap lies beyond the int range, so a long run of digits can't overflow, yet the clamp
        // below still ends at INT_MAX or INT_MIN.
        n = std::min<long long>(n * 10 + (strText[i++] - '0'), 1LL << 32);
    }
    n = negative ? -n : n;
    return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

std::string CRangeRules::RangeMessage(const std::string& strSourcePath, int nPages)
{
    // The count goes in before the path, so a "%d" within a file name is never taken for the
    // placeholder.
    const std::string count = std::to_string(nPages);
    std::string text = ConvertTexts::kPageRange;
    text.replace(text.find("%d"), 2, count);
    text.replace(text.find("%s"), 2, strSourcePath);
    return text;
}

RangeRule CRangeRules::SingleRow(const std::string& strBeginText, const std::string& strEndText,
                                 const std::string& strSourcePath)
{
    const int nBegin = AtoI(strBeginText);
    const int nEnd = AtoI(strEndText);
    return [=](int nPages)
    {
        CPageRange range;
        range.nFirst = std::max(nBegin, 1);
        // With 12 pages, "0" and "" give 1-12, while "20" and "30" give 20-12, which is refused. A
        // document of 0 pages is refused too, as nFirst is at least 1.
        range.nLast = nEnd < 1 ? nPages : std::min(nEnd, nPages);
        if (range.nFirst > range.nLast)
        {
            range.bRefused = true;
            range.strMessage = RangeMessage(strSourcePath, nPages);
        }
        return range;
    };
}

namespace
{
// The refusal of a batch run: the file has no pages, or not the ones its row asks for.
std::string BatchRefusal(const std::string& strSourcePath, int nPages)
{
    std::string text = nPages < 1 ? ConvertTexts::kNoPages : ConvertTexts::kRowRange;
    text.replace(text.find("%s"), 2, strSourcePath);
    if (const auto at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, CTextFormat::FormatThousands(nPages));
    return text;
}
} // namespace

RangeRule CRangeRules::EditedInBatch(const std::string& strBeginText, const std::string& strEndText,
                                     const std::string& strSourcePath)
{
    const RangeRule row = SingleRow(strBeginText, strEndText, strSourcePath);
    return [=](int nPages)
    {
        // kBatchPageLimit is not applied here: a range the user typed is converted in full.
        CPageRange range = row(nPages);
        if (range.bRefused)
            range.strMessage = BatchRefusal(strSourcePath, nPages);
        return range;
    };
}

RangeRule CRangeRules::Batch(const std::string& strSourcePath)
{
    return [=](int nPages)
    {
        CPageRange range;
        if (nPages < 1)
        {
            range.bRefused = true;
            range.strMessage = BatchRefusal(strSourcePath, nPages);
            return range;
        }
        range.nFirst = 1;
        range.nLast = std::min(nPages, kBatchPageLimit);
        // A document of 2500 pages gives 1-1000 with 1500 cut, and the note below is set; at 1000
        // pages or fewer the cut is 0 and the note stays empty.
        range.nPagesCut = nPages - range.nLast;
        if (range.nLast < nPages)
            range.strNote = "pages 1-" + CTextFormat::FormatThousands(range.nLast) + " of " +
                            CTextFormat::FormatThousands(nPages) +
                            " were converted; the row's Convert button converts its own page range";
        return range;
    };
}

RangeRule CRangeRules::CommandLine(int nFirst, int nLast)
{
    return [=](int nPages)
    {
        CPageRange range;
        range.nFirst = std::max(nFirst, 1);
        range.nLast = nLast < 1 ? nPages : std::min(nLast, nPages);
        if (range.nFirst > range.nLast || nPages < 1)
        {
            // The message shows the end as it was asked for, not as trimmed: 20-30 of a 12-page
            // document reads "20-30", and an open end reads "20-end".
            range.bRefused = true;
            const std::string asked =
                std::to_string(range.nFirst) + "-" + (nLast < 1 ? std::string("end") : std::to_string(nLast));
            std::string text = ConvertTexts::kCommandLineRange;
            text.replace(text.find("%s"), 2, asked);
            // The word is replaced along with the number, so that one page reads "1 page".
            text.replace(text.find("%d pages"), 8,
                         std::to_string(nPages) + (nPages == 1 ? " page" : " pages"));
            range.strMessage = text;
        }
        return range;
    };
}
