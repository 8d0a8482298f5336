// SPDX-License-Identifier: GPL-3.0-or-later
// The engine built here with its patches against the system's library of the same
// version: for every test fixture and every generated benchmark document, in every text
// layout the conversion writes, both must end the same way and write the same bytes. The
// two runner programs of the engine benchmark do the work, each linked with one engine.
#include "BenchSupport.h"
#include "corpus/CjkDocument.h"
#include "corpus/ManualDocument.h"
#include "corpus/MergedDocument.h"
#include "corpus/SlidesDocument.h"
#include "support/Fixtures.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace
{
struct Engine
{
    const char* name;
    const char* program;
};
const Engine kPatched = {"patched", VORLIX_ENGINE_PATCHED};
const Engine kSystem = {"system", VORLIX_ENGINE_SYSTEM};

// The text layouts the conversion can write, by the runners' names for them.
const std::string kLayouts[] = {"physical"};

// The runners' exit status for arguments they refuse.
constexpr int kBadUsage = 2;

// A generated document: the benchmark's corpus at page counts that keep the test quick
// (the merged document's pages each bring fonts of their own, which the patched engine
// builds once and does not keep; the manual's shared fonts are kept and reused).
struct Generated
{
    const char* name;
    int nPages;
    std::function<bool(const std::string&, int, std::string&)> write;
};
const Generated kGenerated[] = {
    {"manual", 12, CManualDocument::Write},
    {"cjk", 6, CCjkDocument::Write},
    {"slides", 8, CSlidesDocument::Write},
    {"merged", 70, CMergedDocument::Write},
    {"columns", 3,
     [](const std::string& strPath, int nPages, std::string&)
     { return BenchSupport::GenerateDocument(strPath, nPages, 40); }},
};

struct Document
{
    std::string name;
    const Generated* pGenerated; // null for a fixture
};

// How gtest shows a case's document.
void PrintTo(const Document& document, std::ostream* pStream)
{
    *pStream << document.name;
}

std::vector<Document> Documents()
{
    std::vector<Document> documents;
    for (const std::string& name : Fixtures::Names())
        documents.push_back({name, nullptr});
    for (const Generated& generated : kGenerated)
        documents.push_back({generated.name, &generated});
    return documents;
}

// The document's file, made on first use; empty when it cannot be made.
std::string PathOf(const Document& document)
{
    if (!document.pGenerated)
        return Fixtures::Path(document.name);
    const std::string path = Fixtures::Folder() + document.name + ".pdf";
    std::string error;
    if (document.pGenerated->write(path, document.pGenerated->nPages, error))
        return path;
    ADD_FAILURE() << "cannot generate " << document.name << ": " << error;
    return {};
}

CProcessResult RunEngine(const Engine& engine, const std::string& strPdf, const std::string& strLayout,
                         std::vector<std::string> arrPages = {})
{
    std::vector<std::string> args = {strPdf, "UTF-8", strLayout};
    args.insert(args.end(), arrPages.begin(), arrPages.end());
    return TestUtil::RunProgram(engine.program, args);
}

std::vector<std::string> Split(const std::string& strText, const std::string& strSeparator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = strText.find(strSeparator, start)) != std::string::npos;
         start = end + strSeparator.size())
        parts.push_back(strText.substr(start, end - start));
    parts.push_back(strText.substr(start));
    return parts;
}

// Where two texts first differ, by page and line, with both lines.
std::string FirstDifference(const std::string& strA, const std::string& strB)
{
    const std::vector<std::string> pagesA = Split(strA, "\f"), pagesB = Split(strB, "\f");
    for (std::size_t p = 0; p < std::max(pagesA.size(), pagesB.size()); ++p)
    {
        const std::vector<std::string> linesA =
            p < pagesA.size() ? Split(pagesA[p], "\r\n") : std::vector<std::string>{"(no such page)"};
        const std::vector<std::string> linesB =
            p < pagesB.size() ? Split(pagesB[p], "\r\n") : std::vector<std::string>{"(no such page)"};
        for (std::size_t l = 0; l < std::max(linesA.size(), linesB.size()); ++l)
        {
            const std::string a = l < linesA.size() ? linesA[l] : "(no such line)";
            const std::string b = l < linesB.size() ? linesB[l] : "(no such line)";
            if (a != b)
                return "first difference on page " + std::to_string(p + 1) + ", line " +
                       std::to_string(l + 1) + ":\n  " + kPatched.name + ": [" + a + "]\n  " + kSystem.name +
                       ": [" + b + "]";
        }
    }
    return "no difference";
}

// The end of what a program wrote to its standard error, for messages.
std::string Tail(const std::string& strText)
{
    return strText.size() > 600 ? "..." + strText.substr(strText.size() - 600) : strText;
}

std::string Collapsed(const std::string& strText)
{
    std::istringstream words(strText);
    std::string collapsed, word;
    while (words >> word)
        collapsed += (collapsed.empty() ? "" : " ") + word;
    return collapsed;
}

int Count(const std::string& strText, const std::string& strPart)
{
    int n = 0;
    for (std::size_t at = strText.find(strPart); at != std::string::npos; at = strText.find(strPart, at + 1))
        ++n;
    return n;
}

class EngineDiffTest : public testing::TestWithParam<std::tuple<Document, std::string>>
{
};

std::string CaseName(const testing::TestParamInfo<EngineDiffTest::ParamType>& info)
{
    std::string name = std::get<0>(info.param).name + "_" + std::get<1>(info.param);
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}
} // namespace

TEST_P(EngineDiffTest, BothEnginesEndAlikeAndWriteTheSameBytes)
{
    const auto& [document, layout] = GetParam();
    const std::string path = PathOf(document);
    ASSERT_FALSE(path.empty());
    const CProcessResult patched = RunEngine(kPatched, path, layout);
    const CProcessResult system = RunEngine(kSystem, path, layout);
    const std::string what = document.name + " (" + path + "), " + layout + " layout";
    for (const auto& [engine, run] : {std::pair{kPatched, &patched}, std::pair{kSystem, &system}})
    {
        // Neither may crash, refuse the arguments or find a fault in the engine under a
        // sanitizer, even where both would agree.
        EXPECT_GE(run->nExit, 0) << what << ": the " << engine.name << " engine crashed\n"
                                 << Tail(run->strErr);
        EXPECT_NE(run->nExit, kBadUsage) << what << ": " << engine.name << ": " << Tail(run->strErr);
        EXPECT_EQ(run->strErr.find("Sanitizer"), std::string::npos) << what << ": " << engine.name << ":\n"
                                                                    << Tail(run->strErr);
    }
    if (document.pGenerated) // made to be converted; a fixture may be made to fail
    {
        EXPECT_EQ(patched.nExit, 0) << what << ": " << Tail(patched.strErr);
        EXPECT_FALSE(patched.strOut.empty()) << what;
    }
    EXPECT_EQ(patched.nExit, system.nExit) << what << ": the engines end differently\n"
                                           << kPatched.name << ": " << Tail(patched.strErr) << "\n"
                                           << kSystem.name << ": " << Tail(system.strErr);
    EXPECT_TRUE(patched.strOut == system.strOut)
        << what << ": the texts differ (" << patched.strOut.size() << " and " << system.strOut.size()
        << " bytes), " << FirstDifference(patched.strOut, system.strOut);
}

INSTANTIATE_TEST_SUITE_P(Documents, EngineDiffTest,
                         testing::Combine(testing::ValuesIn(Documents()), testing::ValuesIn(kLayouts)),
                         CaseName);

// The engine rebuilds the xref table of "xrefbroken" when page 3 first needs the object
// the table has wrong, after pages 1 and 2 have set up the font every page shares; what
// each page shows is still its own text, read through the table that held when the page
// set up its fonts.
TEST(EngineXrefRebuildTest, RebuildsTheTableInTheMiddleOfTheTextAndKeepsEveryPage)
{
    const std::string path = Fixtures::Path("xrefbroken");
    // What the engine says when it sets out to rebuild the table.
    const std::string rebuilding = "try to reconstruct";
    for (const Engine& engine : {kPatched, kSystem})
    {
        SCOPED_TRACE(engine.name);
        const CProcessResult before =
            RunEngine(engine, path, "physical", {"1", std::to_string(Fixtures::kXrefBrokenPage - 1)});
        ASSERT_EQ(before.nExit, 0) << Tail(before.strErr);
        EXPECT_EQ(Count(before.strErr, rebuilding), 0) << before.strErr;

        const CProcessResult whole = RunEngine(engine, path, "physical");
        ASSERT_EQ(whole.nExit, 0) << Tail(whole.strErr);
        EXPECT_EQ(Count(whole.strErr, rebuilding), 1) << whole.strErr;
        const std::vector<std::string> pages = Split(whole.strOut, "\f");
        ASSERT_EQ(pages.size(), 5u) << whole.strOut; // four pages, each ended by a form feed
        EXPECT_EQ(pages.back(), "");
        for (int nPage = 1; nPage <= 4; ++nPage)
            EXPECT_EQ(Collapsed(pages[static_cast<std::size_t>(nPage - 1)]),
                      Collapsed(Fixtures::XrefBrokenText(nPage)))
                << "page " << nPage;
    }
}
