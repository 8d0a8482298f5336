// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line converter, run as its own process the way scripts run it.
#include "support/Fixtures.h"
#include "support/ScopedEnvironment.h"
#include "support/TestFolders.h"
#include "support/ToolProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// The second line of every usage error.
const std::string kTryHelp = "Try 'vorlix-pdftotext --help' for more information.\n";

CProcessResult Tool(const std::vector<std::string>& arrArgs)
{
    return TestUtil::RunProgram(TestUtil::BinFolder() + "vorlix-pdftotext", arrArgs);
}

// Runs the converter in strFolder with its arguments as raw bytes (QProcess would pass them
// as UTF-8 text, and a file name need not be valid UTF-8).
CProcessResult ToolIn(const std::string& strFolder, std::vector<std::string> arrArgs)
{
    return CToolProcess::Run(std::move(arrArgs), {strFolder, {}});
}

class CliTest : public ::testing::Test
{
protected:
    std::string Copy(const std::string& strFixture, const std::string& strName)
    {
        std::filesystem::copy_file(Fixtures::Path(strFixture), work.File(strName));
        return work.File(strName);
    }
    CTestFolder work;
};
} // namespace

TEST_F(CliTest, ConvertsEveryPageBesideEachFile)
{
    const std::string a = Copy("pages1500", "a.pdf");
    const std::string b = Copy("gb", "b.pdf");
    const auto r = Tool({"-e", "gbk", a, b});
    EXPECT_EQ(r.nExit, 0) << r.strErr;
    EXPECT_EQ(r.strErr, "Converting a.pdf, please wait a moment...\nConverting b.pdf, please wait a "
                        "moment...\n2 converted\n");
    EXPECT_EQ(TestUtil::ReadFile(work.File("a.txt")), TestUtil::ReferenceText(a, "GBK", 1, 1500));
    EXPECT_EQ(TestUtil::ReadFile(work.File("b.txt")), TestUtil::ReferenceText(b, "GBK", 1, 1));
}

TEST_F(CliTest, PageRangeEncodingIndexAndOutputFolder)
{
    const std::string a = Copy("pages12", "a.pdf");
    CTestFolder out;
    const auto r = Tool({"-q", "-f", "3", "--last=5", "--encoding", "9", "-o", out.Path(), a});
    EXPECT_EQ(r.nExit, 0) << r.strErr;
    EXPECT_EQ(r.strErr, "");
    EXPECT_EQ(TestUtil::ReadFile(out.File("a.txt")), TestUtil::ReferenceText(a, "ISO-8859-7", 3, 5));
    EXPECT_FALSE(TestUtil::Exists(work.File("a.txt")));

    // Only a first page: up to the last page.
    EXPECT_EQ(Tool({"-q", "-f", "11", a}).nExit, 0);
    EXPECT_EQ(TestUtil::ReadFile(work.File("a.txt")), TestUtil::ReferenceText(a, "UTF-8", 11, 12));
}

TEST_F(CliTest, RefusalsAreReportedAndTheRunGoesOn)
{
    const std::string bad = Copy("invalid", "bad.pdf");
    const std::string locked = Copy("nocopy", "locked.pdf");
    const std::string good = Copy("latin", "good.pdf");
    const std::string missing = work.File("missing.pdf");
    const std::string secret = Copy("userpw", "secret.pdf");
    const std::string fifo = work.File("pipe.pdf");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto r = Tool({"-q", bad, missing, locked, secret, fifo, "-f", "4", good});
    EXPECT_EQ(r.nExit, 1);
    EXPECT_EQ(r.strErr, bad + ": Not a valid pdf file!\n" + missing + ": The file does not exist.\n" +
                            locked + ": Copying of text from this document is not allowed.\n" + secret +
                            ": This document needs a password.\n" + fifo + ": This is not a regular file.\n" +
                            good + ": Pages 4-end cannot be converted: the document has 1 page.\n" +
                            "0 converted, 6 refused\n");
    EXPECT_EQ(Tool({"-q", "-f", "3", "-l", "2", good}).strErr,
              good + ": Pages 3-2 cannot be converted: the document has 1 page.\n");
    EXPECT_FALSE(TestUtil::Exists(work.File("good.txt")));

    EXPECT_EQ(Tool({"-q", good}).nExit, 0);
    EXPECT_TRUE(TestUtil::Exists(work.File("good.txt")));
    // An output folder that does not exist is a failure, not a success.
    const auto unwritable = Tool({"-q", "-o", work.File("nowhere"), good});
    EXPECT_EQ(unwritable.nExit, 1);
    EXPECT_NE(unwritable.strErr.find("cannot be created"), std::string::npos);
}

// A document with an open password converts with the right one, from a file or standard
// input; a wrong one refuses it and says so; its copy permission still holds for the open
// password, while the owner password opens it with every permission; and the password is found
// in no file the run leaves behind.
TEST_F(CliTest, APasswordFromAFileOrStandardInput)
{
    const std::string secret = Copy("userpw", "secret.pdf");
    const std::string locked = Copy("userpw-nocopy", "locked.pdf");
    const std::string expected = TestUtil::ReferenceText(Fixtures::Path("latin"), "UTF-8", 1, 1);
    CTestFolder keys;
    TestUtil::WriteFile(keys.File("right"), "user-secret\r\nsecond line\n");
    TestUtil::WriteFile(keys.File("wrong"), "not-the-secret\n");
    TestUtil::WriteFile(keys.File("owner"), "owner-secret\n");

    auto r = Tool({"-q", "--password-file", keys.File("right"), secret, locked});
    EXPECT_EQ(r.nExit, 1);
    EXPECT_EQ(r.strErr,
              locked + ": Copying of text from this document is not allowed.\n1 converted, 1 refused\n");
    EXPECT_EQ(TestUtil::ReadFile(work.File("secret.txt")), expected);
    EXPECT_FALSE(TestUtil::Exists(work.File("locked.txt")));

    std::filesystem::remove(work.File("secret.txt"));
    r = Tool({"-q", "--password-file=" + keys.File("wrong"), secret});
    EXPECT_EQ(r.nExit, 1);
    EXPECT_EQ(r.strErr, secret + ": The password is not right.\n");
    EXPECT_FALSE(TestUtil::Exists(work.File("secret.txt")));
    r = Tool({"-q", secret});
    EXPECT_EQ(r.strErr, secret + ": This document needs a password.\n");

    // The owner password opens both, copying included.
    r = Tool({"-q", "--password-file", keys.File("owner"), secret, locked});
    EXPECT_EQ(r.nExit, 0) << r.strErr;
    EXPECT_EQ(TestUtil::ReadFile(work.File("locked.txt")), expected);
    std::filesystem::remove(work.File("secret.txt"));
    std::filesystem::remove(work.File("locked.txt"));

    r = TestUtil::RunProgram("sh", {"-c", "printf 'user-secret\\n' | \"$0\" -q --password-stdin \"$1\"",
                                    TestUtil::BinFolder() + "vorlix-pdftotext", secret});
    EXPECT_EQ(r.nExit, 0) << r.strErr;
    EXPECT_EQ(TestUtil::ReadFile(work.File("secret.txt")), expected);

    // No file the runs wrote or touched holds the password.
    for (const std::string& folder : {work.Path(), std::string(std::getenv("HOME"))})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        {
            if (!entry.is_regular_file())
                continue;
            EXPECT_EQ(TestUtil::ReadFile(entry.path().string()).find("user-secret"), std::string::npos)
                << entry.path();
        }

    // Where the password comes from is said once, and a file that gives none is bad usage,
    // with the reason.
    r = Tool({"--password-file", keys.File("none"), secret});
    EXPECT_EQ(r.nExit, 2);
    EXPECT_EQ(r.strErr, "vorlix-pdftotext: cannot read a password from '" + keys.File("none") +
                            "': No such file or directory\n");
    TestUtil::WriteFile(keys.File("empty"), "");
    EXPECT_EQ(Tool({"--password-file", keys.File("empty"), secret}).strErr,
              "vorlix-pdftotext: cannot read a password from '" + keys.File("empty") +
                  "': the file is empty\n");
    EXPECT_EQ(Tool({"--password-stdin", "--password-file", keys.File("right"), secret}).nExit, 2);
}

// A password with letters outside ASCII opens documents of every security handler: the older
// ones (RC4 40 and 128 bits, AES-128) expect it in PDFDocEncoding, AES-256 in UTF-8. A password
// file may begin with a UTF-8 byte-order mark.
TEST_F(CliTest, APasswordBeyondAsciiOpensEveryKindOfEncryption)
{
    const std::string expected = TestUtil::ReferenceText(Fixtures::Path("latin"), "UTF-8", 1, 1);
    CTestFolder keys;
    TestUtil::WriteFile(keys.File("plain"), "p\xC3\xA4ssw\xC3\xB6rd\n");
    TestUtil::WriteFile(keys.File("marked"), "\xEF\xBB\xBFp\xC3\xA4ssw\xC3\xB6rd\n");
    const struct
    {
        const char* name;
        std::vector<std::string> encryption;
    } kinds[] = {{"rc4-40", {"40"}},
                 {"rc4-128", {"128", "--use-aes=n"}},
                 {"aes-128", {"128", "--use-aes=y"}},
                 {"aes-256", {"256"}}};
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(kind.name);
        const std::string pdf = work.File(std::string(kind.name) + ".pdf");
        std::vector<std::string> args = {"--allow-weak-crypto", "--encrypt", "p\xC3\xA4ssw\xC3\xB6rd",
                                         "\xC3\xB6wner"};
        args.insert(args.end(), kind.encryption.begin(), kind.encryption.end());
        args.insert(args.end(), {"--", Fixtures::Path("latin"), pdf});
        ASSERT_EQ(TestUtil::RunProgram("qpdf", args).nExit, 0);
        for (const char* key : {"plain", "marked"})
        {
            const auto r = Tool({"-q", "--password-file", keys.File(key), pdf});
            EXPECT_EQ(r.nExit, 0) << key << ": " << r.strErr;
            EXPECT_EQ(TestUtil::ReadFile(work.File(std::string(kind.name) + ".txt")), expected) << key;
            std::filesystem::remove(work.File(std::string(kind.name) + ".txt"));
        }
    }
}

TEST_F(CliTest, BadUsageExitsWithTwo)
{
    for (const auto& args : std::vector<std::vector<std::string>>{{},
                                                                  {"-x", "a.pdf"},
                                                                  {"-e", "EBCDIC", "a.pdf"},
                                                                  {"-e", "18", "a.pdf"},
                                                                  {"-o"},
                                                                  {"-q"},
                                                                  {"--quiet=1", "a"},
                                                                  {"-f", "x", "a.pdf"},
                                                                  {"-l", "-3", "a.pdf"},
                                                                  {"--first=1.5", "a.pdf"},
                                                                  {"-l", "", "a.pdf"}})
    {
        const auto r = Tool(args);
        EXPECT_EQ(r.nExit, 2) << (args.empty() ? "" : args[0]);
        EXPECT_NE(r.strErr.find(kTryHelp), std::string::npos) << r.strErr;
    }
}

// The short forms, values joined to their option, words after "--" taken as files however
// they look, and file and folder names that are bytes rather than UTF-8.
TEST_F(CliTest, OptionFormsAndFileNames)
{
    Copy("gb", "b.pdf");
    Copy("pages12", "-f.pdf");
    Copy("latin", "\xE9t\xE9.pdf");
    std::filesystem::create_directory(work.File("d\xFF"));
    // Each run converts one fixture and names one missing file (or none).
    const struct
    {
        std::vector<std::string> args;
        std::string strMissing;
        std::string strText; // relative to the working folder
        const char* fixture;
        const char* encoding;
        int nFirst, nLast;
    } cases[] = {
        {{"-qegbk", "-f1", "b.pdf"}, "", "b.txt", "gb", "GBK", 1, 1},
        {{"-q", "--first=3", "-l3", "--", "-f.pdf", "-q"}, "-q", "-f.txt", "pages12", "UTF-8", 3, 3},
        {{"-q", "-od\xFF", "\xE9t\xE9.pdf", "\xE9t\xE9"},
         "\xE9t\xE9",
         "d\xFF/\xE9t\xE9.txt",
         "latin",
         "UTF-8",
         1,
         1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.strText);
        const auto r = ToolIn(work.Path(), c.args);
        EXPECT_EQ(r.nExit, c.strMissing.empty() ? 0 : 1) << r.strErr;
        EXPECT_EQ(r.strErr, c.strMissing.empty()
                                ? ""
                                : c.strMissing + ": The file does not exist.\n1 converted, 1 refused\n");
        const std::string expected =
            TestUtil::ReferenceText(Fixtures::Path(c.fixture), c.encoding, c.nFirst, c.nLast);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(TestUtil::ReadFile(work.File(c.strText)), expected);
    }
}

TEST_F(CliTest, UsageMessages)
{
    // Asked for, the usage text goes to standard output.
    const std::string usage = Tool({"--help"}).strOut;
    EXPECT_EQ(usage.rfind("Usage: vorlix-pdftotext ", 0), 0u) << usage;
    const auto h = Tool({"-h"});
    EXPECT_EQ(h.nExit, 0);
    EXPECT_EQ(h.strOut, usage);
    EXPECT_EQ(h.strErr, "");

    // Bad usage: what is wrong and where to read more, on standard error.
    const struct
    {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"-x", "a.pdf"}, "unknown option -x"},
        {{"a.pdf", "--pages=3"}, "unknown option --pages"},
        {{"-q1", "a.pdf"}, "unknown option -1"},
        {{"a.pdf", "-o"}, "missing value after '-o'"},
        {{"--first", "two", "a.pdf"}, "option --first needs a page number, not 'two'"},
        {{"-q"}, "no file given"},
    };
    for (const auto& c : cases)
    {
        const auto r = Tool(c.args);
        EXPECT_EQ(r.nExit, 2);
        EXPECT_EQ(r.strErr, "vorlix-pdftotext: " + std::string(c.error) + "\n" + kTryHelp) << c.error;
        EXPECT_EQ(r.strOut, "");
    }
}

// The recognition languages are checked before anything is converted: one that is not
// installed is bad usage, and the message names those that are.
TEST_F(CliTest, RecognitionLanguagesMustBeInstalled)
{
    const std::string usage = Tool({"--help"}).strOut;
    EXPECT_NE(usage.find("--ocr-lang LANGS"), std::string::npos);
    const std::string a = Copy("latin", "a.pdf");
    CTestFolder data, none;
    for (const char* file : {"eng.traineddata", "fra.traineddata", "osd.traineddata", "deu.txt"})
        TestUtil::WriteFile(data.File(file), "");
    CScopedEnvironment env;
    const struct
    {
        const CTestFolder* folder;
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {&data,
         {"--ocr-lang", "deu", a},
         "the recognition language 'deu' is not installed (installed: eng, fra)"},
        {&data,
         {"--ocr-lang=eng+deu", "--ocr", a},
         "the recognition language 'deu' is not installed (installed: eng, fra)"},
        {&data,
         {"--ocr-lang", "osd", a},
         "the recognition language 'osd' is not installed (installed: eng, fra)"},
        {&data, {"--ocr-lang", "", a}, "no recognition language is given (installed: eng, fra)"},
        {&data, {a, "--ocr-lang"}, "missing value after '--ocr-lang'"},
        {&none,
         {"--ocr", a},
         "the recognition language 'eng' is not installed (no recognition language is installed)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.error);
        env.Set("TESSDATA_PREFIX", c.folder->Path());
        const auto r = Tool(c.args);
        EXPECT_EQ(r.nExit, 2);
        EXPECT_EQ(r.strErr, "vorlix-pdftotext: " + std::string(c.error) + "\n" + kTryHelp);
    }
    EXPECT_FALSE(TestUtil::Exists(work.File("a.txt")));
    // Installed ones pass, alone or joined; without --ocr the languages are not looked at.
    env.Set("TESSDATA_PREFIX", data.Path());
    EXPECT_EQ(Tool({"--ocr-lang", "fra+eng", "--list-encodings"}).nExit, 0);
    env.Set("TESSDATA_PREFIX", none.Path());
    EXPECT_EQ(Tool({"-q", a}).nExit, 0);
}

TEST_F(CliTest, SaysItsVersion)
{
    const auto r = Tool({"--version"});
    EXPECT_EQ(r.nExit, 0);
    EXPECT_EQ(r.strOut.rfind("vorlix-pdftotext 1.", 0), 0u) << r.strOut;
    // The program and its versions on the first line, then the licence.
    const std::size_t nLineEnd = r.strOut.find('\n');
    ASSERT_NE(nLineEnd, std::string::npos);
    EXPECT_NE(r.strOut.substr(0, nLineEnd).find("text engine"), std::string::npos);
    EXPECT_EQ(r.strOut.substr(nLineEnd + 1),
              "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
              "This is free software: you are free to change and redistribute it.\n"
              "There is NO WARRANTY, to the extent permitted by law.\n");
}

// Same-named sources of one run never share a text file, and the run says where the
// second one went.
TEST_F(CliTest, SameNamedSourcesGetDistinctTextFiles)
{
    const std::string a = Copy("latin", "x.pdf");
    const std::string b = Copy("gb", "x.PDF");
    std::filesystem::create_directory(work.File("d"));
    std::filesystem::copy_file(Fixtures::Path("pages12"), work.File("d/x.pdf"));
    CTestFolder out;
    const auto r = Tool({"-o", out.Path(), a, b, work.File("d/x.pdf")});
    EXPECT_EQ(r.nExit, 0) << r.strErr;
    EXPECT_EQ(TestUtil::ReadFile(out.File("x.txt")), TestUtil::ReferenceText(a, "UTF-8", 1, 1));
    EXPECT_EQ(TestUtil::ReadFile(out.File("x (2).txt")), TestUtil::ReferenceText(b, "UTF-8", 1, 1));
    EXPECT_EQ(TestUtil::ReadFile(out.File("x (3).txt")),
              TestUtil::ReferenceText(work.File("d/x.pdf"), "UTF-8", 1, 12));
    EXPECT_NE(r.strErr.find(b + ": written to '" + out.Path() + "x (2).txt'"), std::string::npos) << r.strErr;
}

namespace
{
std::vector<std::string> PartFiles(const std::string& strFolder)
{
    std::vector<std::string> parts;
    for (const auto& entry : std::filesystem::directory_iterator(strFolder))
        if (entry.path().filename().string().find(".vorlix-part-") != std::string::npos)
            parts.push_back(entry.path().string());
    return parts;
}
} // namespace

// A conversion killed in the middle of writing leaves every old text file exactly as it
// was; SIGKILL leaves a plainly named partial file that the next run in the folder
// clears, a catchable signal leaves none.
TEST_F(CliTest, AKilledConversionLeavesTheOldTextFiles)
{
    for (const int nSignal : {SIGKILL, SIGTERM})
    {
        SCOPED_TRACE(nSignal);
        CTestFolder folder;
        std::filesystem::copy_file(Fixtures::Path("pages1500"), folder.File("big.pdf"));
        // Two files at once: two text files may be under way when the signal comes.
        std::vector<std::string> args{"-q", "-j", "2", "-o", folder.Path()};
        std::vector<std::string> outputs;
        for (int i = 0; i < 30; ++i)
        {
            args.push_back(folder.File("big.pdf"));
            outputs.push_back(folder.Path() +
                              (i == 0 ? "big.txt" : "big (" + std::to_string(i + 1) + ").txt"));
            TestUtil::WriteFile(outputs.back(), "old text " + std::to_string(i));
        }
        const CToolProcess tool = CToolProcess::Start(args);
        const pid_t pid = tool.Pid();
        ASSERT_GE(pid, 0);
        // Hold the program still while looking, and strike once a text file is being written.
        bool bCaught = false;
        int status = 0;
        while (!bCaught && ::waitpid(pid, &status, WNOHANG) == 0)
        {
            ::kill(pid, SIGSTOP);
            bCaught = !PartFiles(folder.Path()).empty();
            if (bCaught)
                ::kill(pid, nSignal);
            ::kill(pid, SIGCONT);
            if (!bCaught)
                ::usleep(200);
        }
        ASSERT_TRUE(bCaught) << "the run ended before it was seen writing";
        EXPECT_EQ(tool.Finish().nExit, -1); // ended by the signal

        const std::string fresh = TestUtil::ReferenceText(folder.File("big.pdf"), "UTF-8", 1, 1500);
        for (std::size_t i = 0; i < outputs.size(); ++i)
        {
            const std::string text = TestUtil::ReadFile(outputs[i]);
            EXPECT_TRUE(text == "old text " + std::to_string(i) || text == fresh) << outputs[i];
        }
        if (nSignal == SIGKILL)
            EXPECT_TRUE(PartFiles(folder.Path()).size() == 1u || PartFiles(folder.Path()).size() == 2u);
        else
            EXPECT_TRUE(PartFiles(folder.Path()).empty());
        // The next run of the same files clears what a killed one left, whichever file's
        // worker was caught writing.
        args.insert(args.begin(), {"-l", "1"});
        EXPECT_EQ(Tool(args).nExit, 0);
        EXPECT_TRUE(PartFiles(folder.Path()).empty());
    }
}

// Characters the chosen encoding cannot hold are said in one warning line; the file is
// still converted (exit status 0), and -q leaves the line out.
TEST_F(CliTest, WarnsOfCharactersTheEncodingCannotHold)
{
    const std::string korean = Copy("korean", "k.pdf");
    const auto r = Tool({"-e", "Latin1", korean});
    EXPECT_EQ(r.nExit, 0) << r.strErr;
    EXPECT_EQ(r.strErr,
              "Converting k.pdf, please wait a moment...\n" + korean +
                  ": warning: 3 characters could not be written in Latin1; UTF-8 keeps every character\n");
    const auto quiet = Tool({"-q", "-e", "Latin1", korean});
    EXPECT_EQ(quiet.nExit, 0);
    EXPECT_EQ(quiet.strErr, "");
    EXPECT_EQ(Tool({"-q", korean}).strErr, "");
}

// A document of scanned pages gives empty pages and one warning line that names --ocr;
// with --ocr its words are read, and nothing is left to warn of.
TEST_F(CliTest, ScannedPagesWarnWithoutOcrAndAreReadWithIt)
{
    const std::string scanned = Copy("scanned", "s.pdf");
    const auto off = Tool({scanned});
    EXPECT_EQ(off.nExit, 0) << off.strErr;
    EXPECT_EQ(off.strErr,
              "Converting s.pdf, please wait a moment...\n" + scanned +
                  ": warning: 2 of 2 pages have no text layer: they may be scanned; turn on --ocr\n");
    EXPECT_EQ(TestUtil::ReadFile(work.File("s.txt")), "\f\f");

    const auto on = Tool({"--ocr", scanned});
    EXPECT_EQ(on.nExit, 0) << on.strErr;
    EXPECT_EQ(on.strErr, "Converting s.pdf, please wait a moment...\n");
    const std::string text = TestUtil::ReadFile(work.File("s.txt"));
    EXPECT_GT(Fixtures::RecoveredShare(
                  std::string(Fixtures::ScannedText(1)) + "\n" + Fixtures::ScannedText(2), text),
              0.95)
        << text;
}

TEST_F(CliTest, ListsTheEncodings)
{
    const auto r = Tool({"--list-encodings"});
    EXPECT_EQ(r.nExit, 0);
    EXPECT_EQ(std::count(r.strOut.begin(), r.strOut.end(), '\n'), 18);
    EXPECT_NE(r.strOut.find(" 0  Latin1        Latin1\n"), std::string::npos);
    EXPECT_NE(r.strOut.find("14  KSX1001       KSX1001 (Korean)\n"), std::string::npos);
}

TEST_F(CliTest, LeavesTheDesktopSettingsAlone)
{
    const std::string a = Copy("latin", "a.pdf");
    const std::string data = std::string(std::getenv("XDG_CONFIG_HOME")) + "/VorlixPDF/Vorlix PDF to Text/";
    std::filesystem::remove_all(data);
    EXPECT_EQ(Tool({"-q", a}).nExit, 0);
    EXPECT_TRUE(TestUtil::Exists(data + "CMapConfig.ini"));
    EXPECT_FALSE(TestUtil::Exists(data + "Settings.ini"));
}

// Killing or freezing the worker process of a running conversion fails the file it was
// converting, with a message, and no other: the run goes on with a fresh worker.
TEST_F(CliTest, AKilledOrFrozenWorkerFailsOnlyItsFile)
{
    for (const int nSignal : {SIGKILL, SIGSTOP})
    {
        SCOPED_TRACE(nSignal);
        CTestFolder folder;
        std::vector<std::string> args{"-q", "-j", "1", "--timeout", "3"};
        std::vector<std::string> sources;
        for (const char* fixture : {"pages1500", "latin", "greek", "pages12"})
        {
            sources.push_back(folder.File(std::string(fixture) + ".pdf"));
            std::filesystem::copy_file(Fixtures::Path(fixture), sources.back());
            TestUtil::WriteFile(folder.File(std::string(fixture) + ".txt"), "old text");
            args.push_back(sources.back());
        }
        const CToolProcess tool = CToolProcess::Start(args);
        const pid_t pid = tool.Pid();
        ASSERT_GE(pid, 0);
        // Strike the first worker as soon as it is there.
        bool bStruck = false;
        int status = 0;
        while (!bStruck && ::waitpid(pid, &status, WNOHANG) == 0)
        {
            for (const pid_t worker : TestUtil::ChildProcesses(pid, "vorlix-convert"))
                bStruck = ::kill(worker, nSignal) == 0;
            if (!bStruck)
                ::usleep(100);
        }
        ASSERT_TRUE(bStruck) << "the run ended before its worker was seen";
        const CProcessResult r = tool.Finish();
        EXPECT_EQ(r.nExit, 1);

        const std::string messages = r.strErr;
        const std::string why =
            nSignal == SIGKILL ? "the engine stopped unexpectedly." : "it took longer than 3 seconds.";
        int nFailed = 0;
        for (std::size_t i = 0; i < sources.size(); ++i)
        {
            const std::string output = sources[i].substr(0, sources[i].size() - 4) + ".txt";
            const std::string line =
                sources[i] + ": The file '" + sources[i] + "' could not be converted: " + why;
            if (messages.find(line) != std::string::npos)
            {
                ++nFailed;
                EXPECT_EQ(TestUtil::ReadFile(output), "old text");
            }
            else
                EXPECT_EQ(TestUtil::ReadFile(output),
                          TestUtil::ReferenceText(sources[i], "UTF-8", 1, i == 0 ? 1500 : 12))
                    << sources[i];
        }
        EXPECT_EQ(nFailed, 1) << messages;
        EXPECT_TRUE(PartFiles(folder.Path()).empty());
    }
}
