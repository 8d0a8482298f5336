#include "app/VorlixRIV2AzovApp.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace
{
// The configuration folder of the test's own home (see the test main).
std::string ConfigHome()
{
    return std::string(std::getenv("XDG_CONFIG_HOME")) + "/";
}

class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override { std::filesystem::remove_all(ConfigHome() + "VorlixPDF"); }
    std::string SettingsFile() const { return ConfigHome() + "VorlixPDF/Vorlix PDF to Text/Settings.ini"; }
};
} // namespace

TEST_F(SettingsTest, FirstStartCreatesTheFoldersAndTakesTheDefaults)
{
    CVorlixRIV2AzovApp app;
    app.InitCore();
    EXPECT_EQ(app.m_strDataFolder, ConfigHome() + "VorlixPDF/Vorlix PDF to Text/");
    EXPECT_TRUE(std::filesystem::is_directory(app.m_strDataFolder));
    EXPECT_EQ(app.m_strSettingsFile, SettingsFile());
    EXPECT_EQ(app.m_strCMapConfigFile, app.m_strDataFolder + "CMapConfig.ini");
    EXPECT_TRUE(TestUtil::Exists(app.m_strCMapConfigFile));
    EXPECT_EQ(app.m_nTextEncoding, 0);
    EXPECT_EQ(app.m_nOutputPath, 0);
    EXPECT_EQ(app.m_nOpenResult, 1);
    EXPECT_EQ(app.m_strSavePath, std::string(std::getenv("HOME")) + "/Documents/");
    EXPECT_EQ(app.m_strModuleFolder, TestUtil::BinFolder());
    EXPECT_FALSE(TestUtil::Exists(SettingsFile())); // written at exit only

    app.SaveSettings();
    EXPECT_EQ(TestUtil::ReadFile(SettingsFile()),
              "[General]\nTextEncoding=0\nOutputPath=0\nOpenResult=1\nSavePath=" + app.m_strSavePath + "\n");
}

TEST_F(SettingsTest, StoredValuesAreTakenAsTheyAre)
{
    std::filesystem::create_directories(ConfigHome() + "VorlixPDF/Vorlix PDF to Text");
    TestUtil::WriteFile(SettingsFile(), "; kept comment\r\n[general]\r\nopenresult = 2\r\nTextEncoding=99\r\n"
                                        "SavePath=\r\nOutputPath=-3\r\n[Other]\r\nKey=1\r\n");
    CVorlixRIV2AzovApp app;
    app.InitCore();
    EXPECT_EQ(app.m_nOpenResult, 2);
    EXPECT_EQ(app.m_nTextEncoding, 99);
    EXPECT_EQ(app.GetTextEncodingName(), "Latin1");
    EXPECT_EQ(app.m_strSavePath, ""); // present and empty: not the documents folder
    EXPECT_EQ(app.m_nOutputPath, -3);

    app.m_nTextEncoding = 5;
    app.m_strSavePath = "/out/";
    app.SaveSettings();
    EXPECT_EQ(TestUtil::ReadFile(SettingsFile()),
              "; kept comment\r\n[general]\r\nOpenResult=2\r\nTextEncoding=5\r\n"
              "SavePath=/out/\r\nOutputPath=-3\r\n[Other]\r\nKey=1\r\n");
}

TEST_F(SettingsTest, ALongSavePathIsCutTo1023Characters)
{
    std::filesystem::create_directories(ConfigHome() + "VorlixPDF/Vorlix PDF to Text");
    const std::string longPath = "/" + std::string(1500, 'p');
    TestUtil::WriteFile(SettingsFile(), "[General]\nSavePath=" + longPath + "\n");
    CVorlixRIV2AzovApp app;
    app.InitCore();
    EXPECT_EQ(app.m_strSavePath, longPath.substr(0, 1023));
}

TEST_F(SettingsTest, WithoutAConfigurationFolderTheModuleFolderServes)
{
    const std::string saved = std::getenv("XDG_CONFIG_HOME");
    const std::string savedHome = std::getenv("HOME");
    // A configuration home that is a file cannot hold folders: the data folder cannot
    // be made and the settings keep their defaults, silently.
    CTestFolder folder;
    TestUtil::WriteFile(folder.File("config"), "");
    setenv("XDG_CONFIG_HOME", folder.File("config").c_str(), 1);
    CVorlixRIV2AzovApp app;
    app.InitCore();
    EXPECT_EQ(app.m_nOpenResult, 1);
    app.SaveSettings();
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
    EXPECT_EQ(TestUtil::ReadFile(folder.File("config")), "");
}
