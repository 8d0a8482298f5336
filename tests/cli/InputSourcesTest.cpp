// SPDX-License-Identifier: GPL-3.0-or-later
// Where the command-line converter takes its files from and where the text goes besides
// text files: lists of files (lines or NUL-separated, from a file or a pipe), a PDF from
// standard input, the text on standard output, a file named twice, and shares of one list
// converted by several runs at once.
#include "support/Fixtures.h"
#include "support/ReportLines.h"
#include "support/ScopedEnvironment.h"
#include "support/TestFolders.h"
#include "support/ToolProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
const std::string kTryHelp = "Try 'vorlix-pdftotext --help' for more information.\n";

CProcessResult Tool(const std::vector<std::string>& arrArgs, const std::string& strFolder = {},
                    const std::string& strInput = {})
{
    return CToolProcess::Run(arrArgs, {strFolder, strInput});
}

// The private folders converters made in strTemp and left.
std::vector<std::string> LeftFolders(const std::string& strTemp)
{
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(strTemp))
        if (entry.path().filename().string().rfind("vorlix-pdf-to-text-", 0) == 0)
            left.push_back(entry.path().string());
    return left;
}

class InputSourcesTest : public ::testing::Test
{
protected:
    std::string Copy(const std::string& strFixture, const std::string& strName)
    {
        fs::create_directories(fs::path(work.File(strName)).parent_path());
        fs::copy_file(Fixtures::Path(strFixture), work.File(strName));
        return work.File(strName);
    }
    std::string Reference(const std::string& strFixture, const char* pszEncoding = "UTF-8")
    {
        return TestUtil::ReferenceText(Fixtures::Path(strFixture), pszEncoding, 1,
                                       strFixture == "pages12" ? 12 : 1);
    }
    CTestFolder work;
};
} // namespace

// A list names files one a line (CR LF and empty lines allowed) or NUL-separated; it comes
// from a file or from standard input, and its files follow those of the arguments.
TEST_F(InputSourcesTest, FilesFromALineOrNulListInAFileOrFromStandardInput)
{
    Copy("latin", "a.pdf");
    Copy("gb", "sub/b c.pdf");
    Copy("pages12", "first.pdf");
    const std::string lines = work.File("list.txt"), nuls = work.File("list.nul");
    TestUtil::WriteFile(lines, "a.pdf\r\n\n" + work.File("sub/b c.pdf") + "\r\n\r\n");
    TestUtil::WriteFile(nuls, std::string("a.pdf\0sub/b c.pdf\0\0", 20));
    const struct
    {
        const char* what;
        std::vector<std::string> args;
        std::string strInput;
    } cases[] = {
        {"lines in a file", {"--files-from", lines, "first.pdf"}, ""},
        {"NUL-separated in a file", {"--null", "--files-from=" + nuls, "first.pdf"}, ""},
        {"lines from standard input", {"first.pdf", "--files-from", "-"}, lines},
        {"NUL-separated from standard input", {"--files-from", "-", "--null", "first.pdf"}, nuls},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CTestFolder out;
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"-o", out.Path()});
        const auto r = Tool(args, work.Path(), c.strInput);
        EXPECT_EQ(r.nExit, 0) << r.strErr;
        // The arguments' files first, then the list's, in its order.
        EXPECT_EQ(r.strErr, "Converting first.pdf, please wait a moment...\n"
                            "Converting a.pdf, please wait a moment...\n"
                            "Converting b c.pdf, please wait a moment...\n3 converted\n");
        EXPECT_EQ(TestUtil::Tree(out.Path()),
                  (std::map<std::string, std::string>{{"a.txt", Reference("latin")},
                                                      {"b c.txt", Reference("gb")},
                                                      {"first.txt", Reference("pages12")}}));
    }

    // An empty list is nothing to do; a list that cannot be read is bad usage.
    TestUtil::WriteFile(lines, "\n\r\n");
    EXPECT_EQ(Tool({"--files-from", lines}, work.Path()).nExit, 0);
    EXPECT_EQ(Tool({"--files-from", work.File("none"), "a.pdf"}, work.Path()).nExit, 2);
    EXPECT_FALSE(TestUtil::Exists(work.File("a.txt")));
}

// A PDF from standard input, or a file, with its text on standard output: the bytes of the
// text file a usual run writes, in the encoding asked for, and nothing left on disk.
TEST_F(InputSourcesTest, TextOnStandardOutputIsTheTextFile)
{
    CTestFolder temp;
    CScopedEnvironment env;
    env.Set("TMPDIR", temp.Path());
    const struct
    {
        const char* fixture;
        const char* encoding;
        std::vector<std::string> args; // "PDF" stands for the fixture's copy
        bool bFromStdin;
    } cases[] = {
        {"latin", "UTF-8", {"-", "--stdout"}, true},
        {"gb", "GBK", {"-e", "gbk", "-o", "-", "-"}, true},
        {"pages12", "Latin1", {"--stdout", "-e", "Latin1", "PDF"}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fixture);
        const std::string pdf = Copy(c.fixture, std::string(c.fixture) + ".pdf");
        ASSERT_EQ(Tool({"-q", "-e", c.encoding, pdf}).nExit, 0);
        const std::string text = TestUtil::ReadFile(work.File(std::string(c.fixture) + ".txt"));
        ASSERT_FALSE(text.empty());
        fs::remove(work.File(std::string(c.fixture) + ".txt"));

        std::vector<std::string> args = c.args;
        for (std::string& arg : args)
            if (arg == "PDF")
                arg = pdf;
        const auto before = TestUtil::Tree(work.Path());
        const auto r = Tool(args, work.Path(), c.bFromStdin ? pdf : std::string());
        EXPECT_EQ(r.nExit, 0) << r.strErr;
        EXPECT_TRUE(r.strOut == text) << r.strOut;
        // Progress goes to standard error.
        const std::string name = c.bFromStdin ? "standard input" : std::string(c.fixture) + ".pdf";
        EXPECT_EQ(r.strErr, "Converting " + name + ", please wait a moment...\n");
        EXPECT_EQ(TestUtil::Tree(work.Path()), before);
        EXPECT_EQ(LeftFolders(temp.Path()), std::vector<std::string>{});
    }

    // A reader that is gone ends the run without a word and without a signal that would
    // leave the private folder.
    const auto gone =
        TestUtil::RunProgram("sh", {"-c", "\"$0\" -q --stdout \"$1\" | true",
                                    TestUtil::BinFolder() + "vorlix-pdftotext", Fixtures::Path("pages1500")});
    EXPECT_EQ(gone.strErr, "");
    EXPECT_EQ(LeftFolders(temp.Path()), std::vector<std::string>{});

    // A document that cannot be converted writes nothing to standard output.
    const auto r = Tool({"-", "--stdout"}, work.Path(), Fixtures::Path("invalid"));
    EXPECT_EQ(r.nExit, 1);
    EXPECT_EQ(r.strOut, "");
    EXPECT_EQ(r.strErr.rfind("Converting standard input, please wait a moment...\nstandard input: ", 0), 0u)
        << r.strErr;
}

// Interrupted while it reads standard input, the program removes the copy it was saving.
TEST_F(InputSourcesTest, AnInterruptedReadingOfStandardInputLeavesNothing)
{
    CTestFolder temp;
    CScopedEnvironment env;
    env.Set("TMPDIR", temp.Path());
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const CToolProcess started = CToolProcess::Start({"-", "--stdout"}, {work.Path(), {}, fds[0]});
    ::close(fds[0]);
    const std::string part = TestUtil::ReadFile(Fixtures::Path("pages12")).substr(0, 100);
    ASSERT_EQ(::write(fds[1], part.data(), part.size()), static_cast<ssize_t>(part.size()));
    // Until the copy is being made.
    bool bSeen = false;
    for (int i = 0; i < 600 && !bSeen; ++i)
    {
        for (const std::string& folder : LeftFolders(temp.Path()))
            for (const auto& entry : fs::recursive_directory_iterator(folder))
                bSeen = bSeen || entry.path().filename() == "stdin.pdf";
        if (!bSeen)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(bSeen);
    ::kill(started.Pid(), SIGTERM);
    const auto r = started.Finish();
    ::close(fds[1]);
    EXPECT_NE(r.nExit, 0);
    EXPECT_EQ(LeftFolders(temp.Path()), std::vector<std::string>{});
}

TEST_F(InputSourcesTest, BadUsageOfStandardStreamsAndShares)
{
    Copy("latin", "a.pdf");
    Copy("gb", "b.pdf");
    TestUtil::WriteFile(work.File("two"), "a.pdf\nb.pdf\n");
    const struct
    {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--stdout", "a.pdf", "b.pdf"}, "option --stdout takes one file, not 2"},
        {{"-o", "-", "a.pdf", "--files-from", "two"}, "option --stdout takes one file, not 2"},
        {{"-"},
         "a PDF from standard input ('-') needs --stdout: there is no file name to name its text file"},
        {{"--stdout", "-", "-"}, "standard input ('-') can be converted once only"},
        {{"--stdout", "-", "--files-from", "-"},
         "standard input can give one of the PDF, the list of files and the password only"},
        {{"--stdout", "-", "--password-stdin"},
         "standard input can give one of the PDF, the list of files and the password only"},
        {{"--stdout", "-o", "out", "a.pdf"}, "options --stdout and --output-dir exclude each other"},
        {{"--null", "a.pdf"}, "option --null needs --files-from"},
        {{"--shard", "0/3", "a.pdf"}, "option --shard needs K/N with 1 <= K <= N, not '0/3'"},
        {{"--shard", "4/3", "a.pdf"}, "option --shard needs K/N with 1 <= K <= N, not '4/3'"},
        {{"--shard=2", "a.pdf"}, "option --shard needs K/N with 1 <= K <= N, not '2'"},
    };
    for (const auto& c : cases)
    {
        const auto r = Tool(c.args, work.Path());
        EXPECT_EQ(r.nExit, 2) << c.error;
        EXPECT_EQ(r.strErr, "vorlix-pdftotext: " + std::string(c.error) + "\n" + kTryHelp);
        EXPECT_EQ(r.strOut, "");
    }
    EXPECT_FALSE(TestUtil::Exists(work.File("a.txt")));
}

// A file named twice, by other spellings of its path, through a link or another hard link,
// is converted once, under its first name.
TEST_F(InputSourcesTest, AFileNamedTwiceIsConvertedOnce)
{
    const std::string a = Copy("latin", "d/a.pdf");
    fs::create_symlink(a, work.File("link.pdf"));
    fs::create_hard_link(a, work.File("hard.pdf"));
    TestUtil::WriteFile(work.File("list"), "./d/../d/a.pdf\nhard.pdf\n");
    CTestFolder out;
    const auto r = Tool(
        {"-o", out.Path(), "d/a.pdf", "d//a.pdf", work.File("d/a.pdf"), "link.pdf", "--files-from", "list"},
        work.Path());
    EXPECT_EQ(r.nExit, 0) << r.strErr;
    EXPECT_EQ(r.strErr, "Converting a.pdf, please wait a moment...\n");
    EXPECT_EQ(TestUtil::Tree(out.Path()),
              (std::map<std::string, std::string>{{"a.txt", Reference("latin")}}));
}

// Four runs at once, each with its share of one list, write exactly the text files of a
// run over the whole list: byte for byte, none twice, none missing; the same-named files
// of two folders get the same names as in the whole run.
TEST_F(InputSourcesTest, SharesOfOneListMakeTheWholeRun)
{
    const char* fixtures[] = {"latin", "greek", "cyrillic", "gb", "big5", "japanese", "korean", "pages12"};
    std::string list;
    for (int i = 0; i < 13; ++i)
    {
        // Two folders, and one name in both.
        const std::string name =
            (i % 2 ? "odd/" : "even/") + std::string(i == 12 ? "f1" : "f" + std::to_string(i)) + ".pdf";
        Copy(fixtures[i % 8], name);
        list += name + "\n";
    }
    TestUtil::WriteFile(work.File("list"), list);

    CTestFolder whole;
    const auto all = Tool({"-q", "--files-from", "list", "-o", whole.Path()}, work.Path());
    ASSERT_EQ(all.nExit, 0) << all.strErr;
    const auto expected = TestUtil::Tree(whole.Path());
    ASSERT_EQ(expected.size(), 13u);
    ASSERT_EQ(expected.count("f1 (2).txt"), 1u);

    constexpr int kShards = 4;
    std::vector<std::unique_ptr<CTestFolder>> outs;
    std::vector<CToolProcess> runs;
    for (int k = 1; k <= kShards; ++k)
    {
        outs.push_back(std::make_unique<CTestFolder>());
        runs.push_back(CToolProcess::Start({"-q", "-j", "1", "--shard",
                                            std::to_string(k) + "/" + std::to_string(kShards), "--files-from",
                                            "list", "-o", outs.back()->Path(), "--report", "-"},
                                           {work.Path(), {}}));
    }
    std::map<std::string, std::string> together;
    std::multiset<std::string> reported;
    for (int k = 0; k < kShards; ++k)
    {
        const auto r = runs[k].Finish();
        EXPECT_EQ(r.nExit, 0) << "shard " << k + 1 << ": " << r.strErr;
        // The reports merged name every file once, each converted; each ends with its share.
        const std::vector<QJsonObject> lines = TestUtil::ReportLines(r.strOut);
        ASSERT_FALSE(lines.empty());
        for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        {
            reported.insert(TestUtil::Str(lines[i], "source"));
            EXPECT_EQ(TestUtil::Str(lines[i], "status"), "converted");
        }
        EXPECT_EQ(TestUtil::Str(lines.back(), "shard"),
                  std::to_string(k + 1) + "/" + std::to_string(kShards));
        const auto share = TestUtil::Tree(outs[k]->Path());
        // 13 files in 4 shares: 4, 3, 3, 3.
        EXPECT_EQ(share.size(), k == 0 ? 4u : 3u) << "shard " << k + 1;
        for (const auto& [name, text] : share)
            EXPECT_TRUE(together.emplace(name, text).second) << name << " is in two shares";
    }
    EXPECT_EQ(together, expected);
    std::multiset<std::string> listed;
    for (std::size_t nStart = 0; nStart < list.size(); nStart = list.find('\n', nStart) + 1)
        listed.insert(list.substr(nStart, list.find('\n', nStart) - nStart));
    EXPECT_EQ(reported, listed);
}
