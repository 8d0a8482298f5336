#include "app/CMapConfigWriter.h"
#include "app/VorlixRIV2AzovApp.h"
#include "engine/EngineConfig.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size())
    {
        const auto end = text.find("\r\n", pos);
        if (end == std::string::npos)
        {
            lines.push_back(text.substr(pos)); // a line without CR LF fails the count below
            break;
        }
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}
} // namespace

TEST(CMapConfigTest, TheFixedLinesWithTheModuleFolder)
{
    const auto lines = Lines(CCMapConfigWriter::BuildContent("/opt/tools/"));
    ASSERT_EQ(lines.size(), 29u);
    EXPECT_EQ(lines[0], "cidToUnicode\tAdobe-GB1\t/opt/tools/Unicode/Adobe-GB1.cidToUnicode");
    EXPECT_EQ(lines[2], "unicodeMap\tEUC-CN\t\t/opt/tools/Unicode/EUC-CN.unicodeMap");
    EXPECT_EQ(lines[4], "cMapDir\t\tAdobe-GB1\t/opt/tools/Unicode/CMap");
    EXPECT_EQ(lines[5], "toUnicodeDir\t\t\t/opt/tools/Unicode/CMap");
    EXPECT_EQ(lines[7], "nameToUnicode\t\t\t/opt/tools/Unicode/Thai.nameToUnicode");
    EXPECT_EQ(lines[27], "unicodeMap\tKOI8-R\t\t/opt/tools/Unicode/KOI8-R.unicodeMap");
    EXPECT_EQ(lines[28], "unicodeMap\tKSX1001\t\t/opt/tools/Unicode/KSX1001.unicodeMap");
}

TEST(CMapConfigTest, APathWithABlankIsQuotedAndReadBack)
{
    const std::string content = CCMapConfigWriter::BuildContent("/home/me/My Tools/");
    EXPECT_EQ(Lines(content)[0],
              "cidToUnicode\tAdobe-GB1\t\"/home/me/My Tools/Unicode/Adobe-GB1.cidToUnicode\"");
    CEngineConfig config;
    config.Parse(content, "");
    ASSERT_EQ(config.m_arrCidToUnicode.size(), 4u);
    EXPECT_EQ(config.m_arrCidToUnicode[0].second, "/home/me/My Tools/Unicode/Adobe-GB1.cidToUnicode");
    EXPECT_EQ(config.m_arrUnicodeMap.size(), 17u);
    EXPECT_EQ(config.m_arrCMapDir.size(), 4u);
    EXPECT_EQ(config.m_arrToUnicodeDir, std::vector<std::string>{"/home/me/My Tools/Unicode/CMap"});
    EXPECT_EQ(config.m_arrNameToUnicode.size(), 3u);
}

TEST(CMapConfigTest, EveryStartReplacesAHandEditedFile)
{
    CTestFolder data;
    CVorlixRIV2AzovApp app;
    app.m_strModuleFolder = "/opt/tools/";
    app.m_strDataFolder = data.Path();
    TestUtil::WriteFile(data.File("CMapConfig.ini"),
                        "# edited by hand\nunicodeMap Latin2 /elsewhere\n" + std::string(10000, 'x'));
    app.WriteCMapConfig();
    EXPECT_EQ(app.m_strCMapConfigFile, data.File("CMapConfig.ini"));
    EXPECT_EQ(TestUtil::ReadFile(app.m_strCMapConfigFile), CCMapConfigWriter::BuildContent("/opt/tools/"));
}

TEST(CMapConfigTest, EveryNamedDataFileIsBuilt)
{
    CEngineConfig config;
    config.Parse(CCMapConfigWriter::BuildContent(TestUtil::BinFolder()), "");
    for (const auto& [name, file] : config.m_arrUnicodeMap)
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    for (const auto& [name, file] : config.m_arrCidToUnicode)
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    for (const auto& file : config.m_arrNameToUnicode)
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    EXPECT_TRUE(std::filesystem::is_regular_file(TestUtil::BinFolder() + "Unicode/CMap/UniKS-UCS2-H"));
}
