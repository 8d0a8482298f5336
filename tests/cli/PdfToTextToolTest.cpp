// The command-line converter, run as its own process the way scripts run it.
#include "support/Fixtures.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
CProcessResult Tool(const std::vector<std::string>& arrArgs)
{
    return TestUtil::RunProgram(TestUtil::BinFolder() + "vorlix-pdftotext", arrArgs);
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

TEST_F(CliTest, ConvertsBesideEachFileWithTheBatchRange)
{
    const std::string a = Copy("pages12", "a.pdf");
    const std::string b = Copy("gb", "b.pdf");
    const auto r = Tool({"-e", "gbk", a, b});
    EXPECT_EQ(r.nExit, 0) << r.strErr;
    EXPECT_EQ(r.strErr,
              "Converting a.pdf, please wait a moment...\nConverting b.pdf, please wait a moment...\n");
    EXPECT_EQ(TestUtil::ReadFile(work.File("a.txt")), TestUtil::ReferenceText(a, "GBK", 1, 12));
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
    const auto r = Tool({"-q", bad, missing, locked, "-f", "4", good});
    EXPECT_EQ(r.nExit, 1);
    EXPECT_EQ(r.strErr,
              bad + ": Not a valid pdf file!\n" + missing + ": The file does not exist.\n" + locked +
                  ": Copying of text from this document is not allowed.\n" + good + ": The '" + good +
                  "' file only contain 1 pages, please correct the page range in the setting dialog and "
                  "try again.\n");
    EXPECT_FALSE(TestUtil::Exists(work.File("good.txt")));

    EXPECT_EQ(Tool({"-q", good}).nExit, 0);
    EXPECT_TRUE(TestUtil::Exists(work.File("good.txt")));
    // An output folder that does not exist is a failure, not a success.
    const auto unwritable = Tool({"-q", "-o", work.File("nowhere"), good});
    EXPECT_EQ(unwritable.nExit, 1);
    EXPECT_NE(unwritable.strErr.find("cannot be created"), std::string::npos);
}

TEST_F(CliTest, BadUsageExitsWithTwo)
{
    for (const auto& args : std::vector<std::vector<std::string>>{{},
                                                                  {"-x", "a.pdf"},
                                                                  {"-e", "EBCDIC", "a.pdf"},
                                                                  {"-e", "18", "a.pdf"},
                                                                  {"-o"},
                                                                  {"-q"},
                                                                  {"--quiet=1", "a"}})
    {
        const auto r = Tool(args);
        EXPECT_EQ(r.nExit, 2) << (args.empty() ? "" : args[0]);
        EXPECT_NE(r.strErr.find("Usage:"), std::string::npos);
    }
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
