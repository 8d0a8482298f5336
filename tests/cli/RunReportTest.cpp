// SPDX-License-Identifier: GPL-3.0-or-later
// What the command line tells the programs and people that run it: the report in JSON
// Lines (checked against its schema), the exit statuses, the last line of counts, and the
// live line on a terminal.
#include "cli/JsonReport.h"
#include "cli/ProgressLine.h"
#include "support/Fixtures.h"
#include "support/ReportLines.h"
#include "support/TestFolders.h"
#include "support/ToolProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <pty.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// The schema of a report line and the program that checks a report against it.
const std::string kSchema = std::string(VORLIX_SOURCE_DIR) + "/docs/report.schema.json";
const std::string kValidator = std::string(VORLIX_SOURCE_DIR) + "/tests/cli/validate_report.py";

class RunReportTest : public ::testing::Test
{
protected:
    std::string Copy(const std::string& strFixture, const std::string& strName)
    {
        fs::create_directories(fs::path(work.File(strName)).parent_path());
        fs::copy_file(Fixtures::Path(strFixture), work.File(strName));
        return work.File(strName);
    }
    // The validator's verdict on a report: "N" (its file lines) or the faults it found.
    static std::string Validate(const std::string& strReport)
    {
        const CProcessResult r = TestUtil::RunProgram("/usr/bin/python3", {kValidator, kSchema, strReport});
        return r.strOut + r.strErr;
    }
    CTestFolder work;
};
} // namespace

// Every line of a report is one the schema accepts, in input order, with what each file
// became; the totals add up; a name that is not UTF-8 comes back byte for byte.
TEST_F(RunReportTest, EachFileHasALineInInputOrderThatTheSchemaAccepts)
{
    const std::vector<std::string> sources = {Copy("latin", "a/one.pdf"),       Copy("pages12", "a/two.pdf"),
                                              Copy("greek", "b/greek.pdf"),     Copy("scanned", "b/scan.pdf"),
                                              Copy("invalid", "b/bad.pdf"),     work.File("c/none.pdf"),
                                              Copy("latin", "b/\xff-latin.pdf")};
    const std::string out = work.File("out/");
    fs::create_directory(out);
    const std::string report = work.File("report.jsonl");
    std::vector<std::string> args = {"-j", "2", "-e", "Latin1", "-o", out, "--report", report};
    args.insert(args.end(), sources.begin(), sources.end());
    const CProcessResult r = CToolProcess::Run(args);
    EXPECT_EQ(r.nExit, 1) << r.strErr;
    EXPECT_EQ(Validate(report), "7\n");

    const std::vector<QJsonObject> lines = TestUtil::ReportLines(TestUtil::ReadFile(report));
    ASSERT_EQ(lines.size(), 8u);
    const struct
    {
        const char* status;
        const char* warning; // the kind of its one warning, or nothing
        int nPages;          // the document's pages, -1 for null
    } expected[] = {{"converted", nullptr, 1},
                    {"converted", nullptr, 12},
                    {"converted-with-warnings", "characters-lost", 1},
                    {"converted-with-warnings", "scanned-pages", 2},
                    {"refused", nullptr, -1},
                    {"refused", nullptr, -1},
                    {"converted", nullptr, 1}};
    for (std::size_t i = 0; i < sources.size(); ++i)
    {
        SCOPED_TRACE(sources[i]);
        const QJsonObject& line = lines[i];
        if (i != 6) // not UTF-8: checked below
        {
            EXPECT_EQ(TestUtil::Str(line, "source"), sources[i]);
        }
        EXPECT_EQ(TestUtil::Str(line, "status"), expected[i].status);
        const QJsonArray warnings = line.value(QLatin1String("warnings")).toArray();
        ASSERT_EQ(warnings.size(), expected[i].warning ? 1 : 0);
        if (expected[i].warning)
        {
            EXPECT_EQ(TestUtil::Str(warnings[0].toObject(), "kind"), expected[i].warning);
        }
        EXPECT_EQ(line.value(QLatin1String("pages")).toInt(-1), expected[i].nPages);
        const bool bWritten = TestUtil::Str(line, "status").rfind("converted", 0) == 0;
        if (bWritten)
        {
            const std::string text = TestUtil::Str(line, "text_file");
            EXPECT_EQ(
                line.value(QLatin1String("bytes_written")).toInteger(),
                static_cast<qint64>(i == 6 ? fs::file_size(out + "\xff-latin.txt") : fs::file_size(text)));
            EXPECT_EQ(line.value(QLatin1String("pages_converted")).toInt(), expected[i].nPages);
        }
        else
            EXPECT_TRUE(line.value(QLatin1String("text_file")).isNull());
    }
    EXPECT_EQ(lines[3]
                  .value(QLatin1String("warnings"))
                  .toArray()[0]
                  .toObject()
                  .value(QLatin1String("count"))
                  .toInt(),
              2);
    EXPECT_EQ(TestUtil::Str(lines[5], "reason"), "The file does not exist.");
    EXPECT_EQ(TestUtil::Str(lines[7], "type"), "totals");
    EXPECT_EQ(lines[7].value(QLatin1String("exit_status")).toInt(), 1);
    // The escape of a byte that is not UTF-8 gives that byte back to a reader that asks.
    const CProcessResult named = TestUtil::RunProgram(
        "/usr/bin/python3", {"-c",
                             "import json,os,sys; line=open(sys.argv[1],'rb').read().split(b'\\n')[6]; "
                             "sys.stdout.buffer.write(os.fsencode(json.loads(line)['source']))",
                             report});
    EXPECT_EQ(named.strOut, sources[6]);
    // The last line of a run of several files, with the converted files counted whole.
    EXPECT_NE(r.strErr.find("\n5 converted, 2 with warnings, 2 refused\n"), std::string::npos) << r.strErr;
    // The temporary folder's removal reads names as UTF-8: these go first.
    fs::remove(sources[6]);
    fs::remove(out + "\xff-latin.txt");
}

// What the exit status and the last line say, by what the files became and the options given.
TEST_F(RunReportTest, TheExitStatusAndTheLastLineFollowTheOutcomes)
{
    const std::string good = Copy("latin", "good.pdf"), more = Copy("pages12", "more.pdf");
    const std::string scan = Copy("scanned", "scan.pdf"), bad = Copy("invalid", "bad.pdf");
    const struct
    {
        std::vector<std::string> args;
        int nExit;
        const char* last; // the last line of standard error, or nullptr for none of counts
        bool bOnlyLast;   // nothing else on standard error
    } cases[] = {
        {{good, more}, 0, "2 converted", false},
        {{good, scan}, 0, "2 converted, 1 with a warning", false},
        {{"--strict", good, scan}, 3, "2 converted, 1 with a warning", false},
        {{"--strict", good, more}, 0, "2 converted", false},
        {{"--strict", good, scan, bad}, 1, "2 converted, 1 with a warning, 1 refused", false},
        {{"-q", good, scan}, 0, "2 converted, 1 with a warning", true},
        {{"-qq", good, bad}, 1, nullptr, true},
        {{"--silent", "--strict", good, scan}, 3, nullptr, true},
        {{good}, 0, nullptr, false},
        {{"-q", bad}, 1, nullptr, false},
    };
    for (const auto& c : cases)
    {
        std::string shown;
        for (const std::string& arg : c.args)
            shown += fs::path(arg).filename().string() + " ";
        SCOPED_TRACE(shown);
        std::vector<std::string> args = c.args;
        const std::string out = work.File("out-" + std::to_string(&c - cases));
        fs::create_directory(out);
        args.insert(args.begin(), {"-o", out});
        const CProcessResult r = CToolProcess::Run(args);
        EXPECT_EQ(r.nExit, c.nExit) << r.strErr;
        const std::string err = r.strErr;
        const std::size_t nLast = err.empty() ? 0 : err.rfind('\n', err.size() - 2) + 1;
        const std::string last = err.empty() ? "" : err.substr(nLast, err.size() - nLast - 1);
        if (c.last)
        {
            EXPECT_EQ(last, c.last);
        }
        else
        {
            EXPECT_EQ(last.find(" converted"), std::string::npos) << last;
        }
        if (c.bOnlyLast)
        {
            EXPECT_EQ(err, c.last ? std::string(c.last) + "\n" : std::string());
        }
    }
}

// The report is written line by line as files finish; one that cannot be made stops the
// run before anything is converted; standard output takes it with "-".
TEST_F(RunReportTest, TheReportGoesWhereItIsAskedOrNothingIsConverted)
{
    const std::string good = Copy("latin", "good.pdf");
    const CProcessResult blocked = CToolProcess::Run({"--report", work.File("no/such/folder/r.jsonl"), good});
    EXPECT_EQ(blocked.nExit, 2);
    EXPECT_NE(blocked.strErr.find("cannot write the report '" + work.File("no/such/folder/r.jsonl") + "'"),
              std::string::npos)
        << blocked.strErr;
    EXPECT_FALSE(fs::exists(work.File("good.txt")));

    // A report that cannot be written to the end is a failure, said with its reason; the text
    // file is converted all the same.
    const CProcessResult full = CToolProcess::Run({"--report", "/dev/full", "-q", good});
    EXPECT_EQ(full.nExit, 1);
    EXPECT_NE(full.strErr.find("cannot write the report '/dev/full': No space left on device"),
              std::string::npos)
        << full.strErr;
    EXPECT_TRUE(fs::exists(work.File("good.txt")));
    fs::remove(work.File("good.txt"));

    const CProcessResult piped = CToolProcess::Run({"--report", "-", "-q", good});
    EXPECT_EQ(piped.nExit, 0);
    const std::vector<QJsonObject> lines = TestUtil::ReportLines(piped.strOut);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(TestUtil::Str(lines[0], "text_file"), work.File("good.txt"));
    EXPECT_TRUE(lines[1].value(QLatin1String("shard")).isNull());
    // The text of standard input, to standard output: both named "-".
    TestUtil::WriteFile(work.File("r.jsonl"), "old");
    const CProcessResult streamed =
        CToolProcess::Run({"-", "--stdout", "--report", work.File("r.jsonl")}, {{}, Fixtures::Path("latin")});
    EXPECT_EQ(streamed.nExit, 0) << streamed.strErr;
    EXPECT_EQ(Validate(work.File("r.jsonl")), "1\n");
    const std::vector<QJsonObject> streamedLines =
        TestUtil::ReportLines(TestUtil::ReadFile(work.File("r.jsonl")));
    EXPECT_EQ(TestUtil::Str(streamedLines[0], "source"), "-");
    EXPECT_EQ(TestUtil::Str(streamedLines[0], "text_file"), "-");
    EXPECT_EQ(CToolProcess::Run({"-", "--stdout", "--report", "-"}).nExit, 2);
}

// JSON strings of any bytes: escapes where JSON needs them, UTF-8 as it is, and each byte
// outside valid UTF-8 as the lone surrogate of that byte.
TEST(JsonReportTest, AStringKeepsEveryByte)
{
    const std::pair<std::string, std::string> cases[] = {
        {"plain/path.pdf", "\"plain/path.pdf\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"line\nend\r\ttab\x01\x7f", "\"line\\nend\\r\\ttab\\u0001\\u007f\""},
        {"\xce\xb1\xce\xb2 \xe4\xb8\xad \xf0\x9f\x93\x84",
         "\"\xce\xb1\xce\xb2 \xe4\xb8\xad \xf0\x9f\x93\x84\""},
        {"bad\xff", "\"bad\\udcff\""},
        {"cut\xc3", "\"cut\\udcc3\""},
        {"overlong\xc0\xaf", "\"overlong\\udcc0\\udcaf\""},
        {"surrogate\xed\xa0\x80", "\"surrogate\\udced\\udca0\\udc80\""},
        {std::string("nul\0byte", 8), "\"nul\\u0000byte\""},
    };
    for (const auto& [bytes, json] : cases)
        EXPECT_EQ(CJsonReport::Quote(bytes), json) << json;
}

// The live line's words: the files done of all, the pace, and the time left once a file is done.
TEST(ProgressLineTest, SaysFilesPaceAndTimeLeft)
{
    const struct
    {
        int nDone, nFiles;
        long long nPages;
        double dSeconds;
        const char* text;
    } cases[] = {
        {0, 1, 0, 0.1, "0 of 1 file"},
        {0, 3, 40, 2.0, "0 of 3 files, 20 pages/s"},
        {1, 3, 12, 2.0, "1 of 3 files, 6 pages/s, 0:04 left"},
        {3, 3, 36, 6.0, "3 of 3 files, 6 pages/s"},
        {100, 12040, 250000, 100.0, "100 of 12,040 files, 2,500 pages/s, 3:19:00 left"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CProgressLine::Text(c.nDone, c.nFiles, c.nPages, c.dSeconds), c.text);
}

// On a terminal a run shows one line redrawn in place, not a line for each file, and clears
// it before its last line of counts.
TEST_F(RunReportTest, ATerminalGetsOneLiveLine)
{
    const std::vector<std::string> files = {Copy("latin", "a.pdf"), Copy("pages12", "b.pdf"),
                                            Copy("greek", "c.pdf")};
    int nMaster = -1, nSlave = -1;
    ASSERT_EQ(::openpty(&nMaster, &nSlave, nullptr, nullptr, nullptr), 0);
    std::vector<std::string> args = {"-j", "1"};
    args.insert(args.end(), files.begin(), files.end());
    const CToolProcess tool = CToolProcess::Start(args, {{}, {}, -1, nSlave});
    ::close(nSlave);
    std::string screen;
    char buffer[4096];
    for (ssize_t n; (n = ::read(nMaster, buffer, sizeof buffer)) > 0;)
        screen.append(buffer, static_cast<std::size_t>(n));
    ::close(nMaster);
    const CProcessResult r = tool.Finish();
    EXPECT_EQ(r.nExit, 0);
    EXPECT_EQ(screen.find("Converting"), std::string::npos) << screen;
    EXPECT_NE(screen.find("\r\033[K3 of 3 files"), std::string::npos) << screen;
    // The terminal turns "\n" into "\r\n".
    const std::string end = "\r\033[K3 converted\r\n";
    ASSERT_GE(screen.size(), end.size());
    EXPECT_EQ(screen.substr(screen.size() - end.size()), end) << screen;
}
