// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

// The pages to convert, or a refusal with the message to show.
struct CPageRange
{
    bool bRefused = false;
    int nFirst = 1;
    int nLast = 0;
    std::string strMessage;
    // Said with the result when the rule converts less than the document has for a
    // reason of its own (empty otherwise).
    std::string strNote;
    // The pages of the document after nLast that the rule leaves out for that reason.
    int nPagesCut = 0;
};

// Given a document's page count, decides which pages to convert.
using RangeRule = std::function<CPageRange(int nPages)>;

class CRangeRules
{
public:
    static constexpr int kBatchPageLimit = 1000;

    // An entry's own range, from its begin and end page texts as typed: a begin below 1
    // reads as 1, an end below 1 or past the last page reads as the last page.
    static RangeRule SingleRow(const std::string& strBeginText, const std::string& strEndText,
                               const std::string& strSourcePath);
    // The command line's range: nFirst to nLast, where 0 means the first or the last page
    // and an end past the last page reads as the last page. A refusal names the pages
    // asked for and the document's page count.
    static RangeRule CommandLine(int nFirst, int nLast);
    // A batch run's range: page 1 to at most page 1000. A document without pages is
    // refused, that file alone.
    static RangeRule Batch(const std::string& strSourcePath);
    // A batch run's range of an entry whose range the user changed: as SingleRow, with a
    // refusal that makes sense in a batch (the file has no pages, or not those).
    static RangeRule EditedInBatch(const std::string& strBeginText, const std::string& strEndText,
                                   const std::string& strSourcePath);
    // The number at the start of a text, as C's atoi reads it.
    static int AtoI(const std::string& strText);
    static std::string RangeMessage(const std::string& strSourcePath, int nPages);
};
