// SPDX-License-Identifier: GPL-3.0-or-later
// The language-support configuration file decides which maps the engine uses.
#include "app/CMapConfigWriter.h"
#include "app/EncodingTable.h"
#include "app/VorlixRIV2AzovApp.h"
#include "convert/ConvertFile.h"
#include "support/Fixtures.h"
#include "support/RecordingRun.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
std::string ConvertWith(const std::string& strConfig, int nEncoding, const std::string& strFixture)
{
    CTestFolder data, out;
    CVorlixRIV2AzovApp app;
    app.m_strDataFolder = data.Path();
    app.m_strCMapConfigFile = data.File("CMapConfig.ini");
    TestUtil::WriteFile(app.m_strCMapConfigFile, strConfig);
    app.m_nTextEncoding = nEncoding;
    app.m_nOutputPath = 1;
    app.m_strSavePath = out.Path();
    CRecordingRun run;
    const std::string src = Fixtures::Path(strFixture);
    const auto result = TestUtil::ConvertFile(app, run, src, CRangeRules::Batch(src));
    return TestUtil::ReadFile(result.strOutputPath);
}

std::string WithoutLinesContaining(const std::string& strConfig, const std::vector<std::string>& arrWords)
{
    std::istringstream in(strConfig);
    std::string line, result;
    while (std::getline(in, line))
    {
        bool drop = false;
        for (const auto& w : arrWords)
            drop = drop || line.find(w) != std::string::npos;
        if (!drop)
            result += line + "\n";
    }
    return result;
}
} // namespace

TEST(ConfigurationTest, AUnicodeMapLineDecidesTheOutput)
{
    const std::string standard = CCMapConfigWriter::BuildContent(TestUtil::BinFolder());
    const int latin2 = CEncodingTable::FindEngineName("Latin2");
    const std::string normal = ConvertWith(standard, latin2, "latin");

    // Point the Latin2 line at the Greek map: the same document now comes out differently.
    std::string redirected = standard;
    redirected.replace(redirected.find("Latin2.unicodeMap"), 17, "ISO-8859-7.unicodeMap");
    const std::string changed = ConvertWith(redirected, latin2, "latin");
    EXPECT_NE(changed, normal);
    EXPECT_EQ(changed, ConvertWith(standard, CEncodingTable::FindEngineName("ISO-8859-7"), "latin"));
}

TEST(ConfigurationTest, WithoutTheChineseLinesTheChineseTextIsLost)
{
    const std::string standard = CCMapConfigWriter::BuildContent(TestUtil::BinFolder());
    const std::string chinese = "\xE4\xB8\xAD\xE6\x96\x87";
    EXPECT_NE(ConvertWith(standard, 2, "gb").find(chinese), std::string::npos);
    const std::string stripped = WithoutLinesContaining(standard, {"Adobe-GB1", "toUnicodeDir"});
    const std::string text = ConvertWith(stripped, 2, "gb");
    EXPECT_EQ(text.find(chinese), std::string::npos);
    EXPECT_NE(text.find("ASCII line"), std::string::npos);
}

TEST(ConfigurationTest, AMissingOrEmptyConfigurationKeepsTheBuiltInMaps)
{
    // UTF-8 is built into the engine; an encoding from a data file is reported missing.
    EXPECT_NE(ConvertWith("", 2, "latin").find("Second line"), std::string::npos);
    CTestFolder data, out;
    CVorlixRIV2AzovApp app;
    app.m_strCMapConfigFile = data.File("absent.ini");
    app.m_nTextEncoding = CEncodingTable::FindEngineName("GBK");
    app.m_nOutputPath = 1;
    app.m_strSavePath = out.Path();
    CRecordingRun run;
    const std::string src = Fixtures::Path("latin");
    const auto result = TestUtil::ConvertFile(app, run, src, CRangeRules::Batch(src));
    EXPECT_EQ(result.eOutcome, EConvertOutcome::Refused);
    EXPECT_EQ(run.Shown(), std::vector<std::string>{"The text encoding 'GBK' is not available."});
    EXPECT_FALSE(TestUtil::Exists(result.strOutputPath));
}

// When the program's own language support is known to be broken, a document whose text
// would be lost for it is refused rather than written as if complete; its old text file
// stays. Documents that need no missing map still convert.
TEST(ConfigurationTest, TextLostToBrokenLanguageSupportIsRefused)
{
    const std::string stripped = WithoutLinesContaining(
        CCMapConfigWriter::BuildContent(TestUtil::BinFolder()), {"Adobe-GB1", "toUnicodeDir"});
    CTestFolder data, out;
    CVorlixRIV2AzovApp app;
    app.m_strCMapConfigFile = data.File("CMapConfig.ini");
    TestUtil::WriteFile(app.m_strCMapConfigFile, stripped);
    app.m_strLanguageProblem = "The language-support folder is missing.";
    app.m_nTextEncoding = 2;
    app.m_nOutputPath = 1;
    app.m_strSavePath = out.Path();
    TestUtil::WriteFile(out.File("gb.txt"), "old text");
    CRecordingRun run;
    const std::string gb = Fixtures::Path("gb");
    const auto refused = TestUtil::ConvertFile(app, run, gb, CRangeRules::Batch(gb));
    EXPECT_EQ(refused.eOutcome, EConvertOutcome::Refused);
    EXPECT_FALSE(refused.bWritten);
    EXPECT_EQ(run.Shown(),
              std::vector<std::string>{"The language support this document needs is missing, so its "
                                       "text would be incomplete.\nThe language-support folder is "
                                       "missing."});
    EXPECT_EQ(TestUtil::ReadFile(out.File("gb.txt")), "old text");

    const std::string latin = Fixtures::Path("latin");
    EXPECT_TRUE(TestUtil::ConvertFile(app, run, latin, CRangeRules::Batch(latin)).bWritten);
}
