// SPDX-License-Identifier: GPL-3.0-or-later
// --skip-up-to-date: a run started again converts only what is missing or changed, and
// what it leaves is what one whole run would have written.
#include "support/Fixtures.h"
#include "support/ReportLines.h"
#include "support/TestFolders.h"
#include "support/ToolProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// The status the report gives each source.
std::map<std::string, std::string> Statuses(const std::string& strReport)
{
    std::map<std::string, std::string> statuses;
    for (const QJsonObject& line : TestUtil::ReportLines(strReport))
        if (TestUtil::Str(line, "type") == "file")
            statuses[TestUtil::Str(line, "source")] = TestUtil::Str(line, "status");
    return statuses;
}

class SkipUpToDateTest : public ::testing::Test
{
protected:
    std::string Copy(const std::string& strFixture, const std::string& strName)
    {
        fs::create_directories(fs::path(work.File(strName)).parent_path());
        fs::copy_file(Fixtures::Path(strFixture), work.File(strName), fs::copy_options::overwrite_existing);
        return work.File(strName);
    }
    CTestFolder work;
};
} // namespace

// A run killed while it converts, started again with --skip-up-to-date, converts only the
// files it had not finished; the text files are then those of one whole run, byte for byte,
// and a third run converts nothing.
TEST_F(SkipUpToDateTest, AKilledRunStartedAgainEndsAsOneWholeRun)
{
    // One small file first, then long ones, in folders of a kept tree with shared names.
    std::string list = Copy("latin", "tree/first.pdf") + "\n";
    for (const char* name : {"tree/a/big.pdf", "tree/b/big.pdf", "tree/c/big.pdf", "tree/c/d/big.pdf"})
        list += Copy("pages1500", name) + "\n";
    list += Copy("greek", "tree/a/last.pdf") + "\n";
    TestUtil::WriteFile(work.File("list"), list);
    const std::vector<std::string> common = {"--files-from", work.File("list"), "--keep-tree",
                                             work.File("tree")};
    const auto run = [&](std::vector<std::string> args)
    {
        args.insert(args.end(), common.begin(), common.end());
        return args;
    };

    const CProcessResult whole = CToolProcess::Run(run({"-q", "-o", work.File("whole")}));
    ASSERT_EQ(whole.nExit, 0) << whole.strErr;
    const auto expected = TestUtil::Tree(work.File("whole"));
    ASSERT_EQ(expected.size(), 6u);

    // One file at a time; killed, held still to look, once the first file is reported.
    const std::string out = work.File("resumed"), first = work.File("first.jsonl");
    const CToolProcess killed = CToolProcess::Start(run({"-q", "-j", "1", "-o", out, "--report", first}));
    bool bCaught = false;
    int status = 0;
    while (!bCaught && ::waitpid(killed.Pid(), &status, WNOHANG) == 0)
    {
        ::kill(killed.Pid(), SIGSTOP);
        bCaught = TestUtil::Exists(first) && !TestUtil::ReadFile(first).empty();
        ::kill(killed.Pid(), bCaught ? SIGKILL : SIGCONT);
        if (!bCaught)
            ::usleep(500);
    }
    ASSERT_TRUE(bCaught) << "the run ended before it was seen reporting";
    killed.Finish();
    // What the killed run reported is whole lines, and no totals.
    const std::string firstReport = TestUtil::ReadFile(first);
    ASSERT_EQ(firstReport.back(), '\n');
    const std::map<std::string, std::string> done = Statuses(firstReport);
    ASSERT_GE(done.size(), 1u);
    ASSERT_LT(done.size(), 6u);
    EXPECT_EQ(TestUtil::ReportLines(firstReport).size(), done.size());

    const CProcessResult resumed =
        CToolProcess::Run(run({"-q", "--skip-up-to-date", "-o", out, "--report", work.File("second.jsonl")}));
    ASSERT_EQ(resumed.nExit, 0) << resumed.strErr;
    const std::map<std::string, std::string> second = Statuses(TestUtil::ReadFile(work.File("second.jsonl")));
    ASSERT_EQ(second.size(), 6u);
    for (const auto& [source, status2] : second)
        EXPECT_EQ(status2, done.count(source) ? "skipped" : "converted") << source;
    EXPECT_EQ(TestUtil::Tree(out), expected);

    // Nothing left to do: every file is skipped and no text file is written again.
    const auto before = fs::last_write_time(out + "/a/big.txt");
    const CProcessResult third = CToolProcess::Run(run({"--skip-up-to-date", "-o", out, "--report", "-"}));
    EXPECT_EQ(third.nExit, 0);
    for (const auto& [source, status3] : Statuses(third.strOut))
        EXPECT_EQ(status3, "skipped") << source;
    EXPECT_EQ(fs::last_write_time(out + "/a/big.txt"), before);
    EXPECT_NE(third.strErr.find("0 converted, 6 up to date"), std::string::npos) << third.strErr;
}

// A text file is up to date only while its source, its settings and the file itself are as
// the run that wrote it left them.
TEST_F(SkipUpToDateTest, WhatMakesATextFileOutOfDate)
{
    const std::string source = Copy("pages12", "a/x.pdf");
    const std::string text = work.File("out/x.txt");
    fs::create_directory(work.File("out"));
    ASSERT_EQ(CToolProcess::Run({"-q", "-o", work.File("out"), source}).nExit, 0);
    const struct
    {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> args;
        const char* status;
    } cases[] = {
        {"nothing changed", [] {}, {}, "skipped"},
        {"the source written again", [&] { Copy("pages12", "a/x.pdf"); }, {}, "converted"},
        {"nothing changed since", [] {}, {}, "skipped"},
        {"the text file edited",
         [&] { TestUtil::WriteFile(text, TestUtil::ReadFile(text) + "note"); },
         {},
         "converted"},
        {"another encoding", [] {}, {"-e", "Latin1"}, "converted"},
        {"the same encoding again", [] {}, {"-e", "Latin1"}, "skipped"},
        {"back to the first encoding", [] {}, {}, "converted"},
        {"another layout", [] {}, {"--layout", "reading"}, "converted"},
        {"the same layout again", [] {}, {"--layout", "reading"}, "skipped"},
        {"with a byte-order mark", [] {}, {"--layout", "reading", "--bom"}, "converted"},
        {"back to the usual text", [] {}, {}, "converted"},
        {"other pages", [] {}, {"-l", "3"}, "converted"},
        {"the same pages, said otherwise", [] {}, {"-f", "1", "-l", "3"}, "skipped"},
        {"all pages again", [] {}, {}, "converted"},
        {"the text file removed", [&] { fs::remove(text); }, {}, "converted"},
        {"a text file of another program", [&] { TestUtil::WriteFile(text, "mine"); }, {}, "converted"},
        {"a same-named source elsewhere", [] {}, {Copy("pages12", "b/x.pdf")}, "converted"},
        {"the first source again", [] {}, {}, "converted"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.change();
        std::vector<std::string> args = {"--skip-up-to-date", "-o", work.File("out"), "--report", "-"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        if (c.args.empty() || c.args[0][0] == '-')
            args.push_back(source);
        const CProcessResult r = CToolProcess::Run(args);
        ASSERT_EQ(r.nExit, 0) << r.strErr;
        const auto statuses = Statuses(r.strOut);
        ASSERT_EQ(statuses.size(), 1u);
        EXPECT_EQ(statuses.begin()->second, c.status);
    }
    // Whatever was skipped, the text file is the one a run converts now.
    EXPECT_EQ(TestUtil::ReadFile(text), TestUtil::ReferenceText(source, "UTF-8", 1, 12));
}
