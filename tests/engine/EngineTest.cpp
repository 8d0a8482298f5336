#include "engine/EngineConfig.h"
#include "engine/EngineDataFolder.h"
#include "engine/EngineDocument.h"
#include "engine/EngineSession.h"
#include "support/Fixtures.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(EngineConfigTest, ReadsTheCommandsOfTheConfigurationSyntax)
{
    CEngineConfig config;
    config.Parse("# comment line\r\n"
                 "unicodeMap  Latin2\t\"/a b/Latin2.map\"  # trailing comment\r\n"
                 "cidToUnicode Adobe-GB1 relative/gb\n"
                 "cMapDir Adobe-GB1 /cmaps\n"
                 "toUnicodeDir /tu\n"
                 "nameToUnicode /names\n"
                 "fontFile Times /ignored.pfa\n"
                 "unicodeMap Missing\n"
                 "\n",
                 "/base/");
    EXPECT_EQ(config.m_arrUnicodeMap, (std::vector<CEngineConfig::Named>{{"Latin2", "/a b/Latin2.map"}}));
    EXPECT_EQ(config.m_arrCidToUnicode,
              (std::vector<CEngineConfig::Named>{{"Adobe-GB1", "/base/relative/gb"}}));
    EXPECT_EQ(config.m_arrCMapDir, (std::vector<CEngineConfig::Named>{{"Adobe-GB1", "/cmaps"}}));
    EXPECT_EQ(config.m_arrToUnicodeDir, std::vector<std::string>{"/tu"});
    EXPECT_EQ(config.m_arrNameToUnicode, std::vector<std::string>{"/names"});
    EXPECT_TRUE(config.NamesUnicodeMap("Latin2"));
    EXPECT_FALSE(config.NamesUnicodeMap("Missing"));
}

TEST(EngineDataFolderTest, HoldsExactlyTheNamedMaps)
{
    CTestFolder base;
    TestUtil::WriteFile(base.File("gbk.map"), "0020 20\n");
    CEngineConfig config;
    config.Parse("unicodeMap GBK gbk.map\nunicodeMap ../escape gbk.map\ncMapDir Adobe-GB1 /nowhere\n"
                 "toUnicodeDir /tu\n",
                 base.Path());
    const std::string folder = CEngineDataFolder::Prepare(config, base.File("engine"));
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(fs::read_symlink(folder + "unicodeMap/GBK"), base.File("gbk.map"));
    std::vector<std::string> entries;
    for (const auto& sub : {"unicodeMap", "cidToUnicode", "nameToUnicode", "cMap"})
        for (const auto& e : fs::directory_iterator(folder + sub))
            entries.push_back(std::string(sub) + "/" + e.path().filename().string());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"cMap/Adobe-GB1", "cMap/toUnicode-0", "unicodeMap/GBK"}));
    EXPECT_FALSE(TestUtil::Exists(base.File("escape")));
    // The same configuration reuses its folder; another one gets its own.
    EXPECT_EQ(CEngineDataFolder::Prepare(config, base.File("engine")), folder);
    CEngineConfig other;
    EXPECT_NE(CEngineDataFolder::Prepare(other, base.File("engine")), folder);
}

TEST(EngineSessionTest, ExistsOnlyWhileAConversionNeedsIt)
{
    CTestFolder data;
    TestUtil::WriteFile(data.File("CMapConfig.ini"), "");
    EXPECT_FALSE(CEngineSession::IsActive());
    {
        CEngineSession session(data.File("CMapConfig.ini"));
        EXPECT_TRUE(CEngineSession::IsActive());
        session.SetTextEncoding("ASCII");
        EXPECT_TRUE(session.HasTextEncoding()); // the built-in 7-bit map
        session.SetTextEncoding("KOI8-R");
        EXPECT_FALSE(session.HasTextEncoding()); // not named by this configuration
    }
    EXPECT_FALSE(CEngineSession::IsActive());
}

TEST(EngineDocumentTest, ChecksDocumentsWithoutASettingsObject)
{
    ASSERT_FALSE(CEngineSession::IsActive());
    EXPECT_EQ(CEngineDocument(Fixtures::Path("pages12")).GetNumPages(), 12);
    EXPECT_TRUE(CEngineDocument(Fixtures::Path("pages12")).OkToCopy());
    EXPECT_FALSE(CEngineDocument(Fixtures::Path("nocopy")).OkToCopy());
    EXPECT_TRUE(CEngineDocument(Fixtures::Path("nocopy")).IsOk());
    for (const char* bad : {"invalid", "truncated", "empty", "userpw"})
        EXPECT_FALSE(CEngineDocument(Fixtures::Path(bad)).IsOk()) << bad;
    EXPECT_FALSE(CEngineDocument(Fixtures::Folder() + "missing.pdf").IsOk());
    EXPECT_TRUE(CEngineDocument(Fixtures::Path("pages0")).IsOk());
    EXPECT_EQ(CEngineDocument(Fixtures::Path("pages0")).GetNumPages(), 0);
}
