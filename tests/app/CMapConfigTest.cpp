// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CMapConfigWriter.h"
#include "app/VorlixRIV2AzovApp.h"
#include "engine/EngineConfig.h"
#include "support/TestFolders.h"

#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <functional>
#include <thread>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Checks the language-support configuration the program writes at start: its exact lines, its
// reading back through CEngineConfig, its replacement on disk and the text that names what is
// missing. BuildContent's text is the yardstick throughout: Lines cuts it at CR LF, the write
// tests compare whole files with it, and MakeLanguageData parses it to learn which files a module
// folder needs. Tests that use the application set its folders by hand and call WriteCMapConfig
// directly, so the configuration lands in a temporary folder.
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

// A new file renamed over the old one brings another inode number, so equal numbers before and
// after a call show that the file was not replaced. The structure starts zeroed.
ino_t Inode(const std::string& strPath)
{
    struct stat st
    {
    };
    ::stat(strPath.c_str(), &st);
    return st.st_ino;
}

// A module folder whose Unicode folder holds an empty stand-in for everything the
// configuration names.
void MakeLanguageData(const std::string& strModuleFolder)
{
    // The names come from parsing the configuration itself, so a map added to BuildContent gets
    // its file here without a change to this function.
    CEngineConfig config;
    config.Parse(CCMapConfigWriter::BuildContent(strModuleFolder), "");
    const auto file = [](const std::string& path)
    {
        fs::create_directories(fs::path(path).parent_path());
        TestUtil::WriteFile(path, "");
    };
    for (const auto& path : config.m_arrNameToUnicode)
        file(path);
    for (const auto& [name, path] : config.m_arrCidToUnicode)
        file(path);
    for (const auto& [name, path] : config.m_arrUnicodeMap)
        file(path);
    // These entries name folders, not files. Several may name the same one, which
    // create_directories accepts.
    for (const auto& [name, path] : config.m_arrCMapDir)
        fs::create_directories(path);
}
} // namespace

TEST(CMapConfigTest, TheFixedLinesWithTheModuleFolder)
{
    const auto lines = Lines(CCMapConfigWriter::BuildContent("/opt/tools/"));
    // The total is made up of 4 cidToUnicode, 17 unicodeMap, 4 cMapDir, 1 toUnicodeDir and 3
    // nameToUnicode lines, the numbers the next test finds after parsing.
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
    // The blank in "My Tools" would otherwise end the field early. The quotes go round the path
    // alone, and the parsed paths below must come back without them.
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
    // The old file is much longer than the new content, so a write that did not cut it would leave
    // a tail of 'x' and fail the comparison.
    TestUtil::WriteFile(data.File("CMapConfig.ini"),
                        "# edited by hand\nunicodeMap Latin2 /elsewhere\n" + std::string(10000, 'x'));
    app.WriteCMapConfig();
    EXPECT_EQ(app.m_strCMapConfigFile, data.File("CMapConfig.ini"));
    EXPECT_EQ(TestUtil::ReadFile(app.m_strCMapConfigFile), CCMapConfigWriter::BuildContent("/opt/tools/"));

    // A file that is right already is not written again: a reader holding it sees no change.
    const ino_t written = Inode(app.m_strCMapConfigFile);
    app.WriteCMapConfig();
    EXPECT_EQ(Inode(app.m_strCMapConfigFile), written);
}

// Processes starting together rewrite the file while others read it for a conversion:
// every reader sees one complete configuration, never a file cut short.
TEST(CMapConfigTest, ConcurrentWritersNeverShowAReaderAPart)
{
    CTestFolder data;
    const std::string file = data.File("CMapConfig.ini");
    // The two texts differ in length and in quoting, so a shortened file or a mixture of both
    // equals neither.
    const std::string a = CCMapConfigWriter::BuildContent("/opt/first/");
    const std::string b = CCMapConfigWriter::BuildContent("/home/someone/My Programs/second/");
    // A whole configuration is in place before the readers start; an early read would otherwise
    // match neither text and count as torn.
    ASSERT_TRUE(CCMapConfigWriter::Write(file, "/opt/first/"));

    std::atomic<bool> done{false};
    std::atomic<int> reads{0}, torn{0}, failed{0};
    std::vector<std::thread> readers, writers;
    for (int i = 0; i < 3; ++i)
        readers.emplace_back(
            [&]
            {
                // The flag is set after the writers have been joined, so reading goes on through
                // the last write.
                while (!done)
                {
                    const std::string seen = TestUtil::ReadFile(file);
                    if (seen != a && seen != b)
                        ++torn;
                    ++reads;
                }
            });
    for (int i = 0; i < 3; ++i)
        writers.emplace_back(
            [&, i]
            {
                // The parity of n + i sets the writers against each other: at n = 0 writers 0 and
                // 2 write the second folder and writer 1 the first. Together they make 3 x 25 = 75
                // writes.
                for (int n = 0; n < 25; ++n)
                    if (!CCMapConfigWriter::Write(file, (n + i) % 2 ? "/opt/first/"
                                                                    : "/home/someone/My Programs/second/"))
                        ++failed;
            });
    // The threads hold references to this function's variables, so all of them are joined before
    // the counts are checked and the variables go.
    for (auto& t : writers)
        t.join();
    done = true;
    for (auto& t : readers)
        t.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    // Nothing left beside it by the writers.
    EXPECT_EQ(std::distance(fs::directory_iterator(data.Path()), {}), 1);
}

// Whatever keeps some text from converting is named at start, in one text; nothing
// wrong gives no text.
TEST(CMapConfigTest, TheLanguageSupportCheckNamesTheCause)
{
    const std::string lost = "Chinese, Japanese and Korean text and most encodings cannot be converted.";
    // A case is a fault to set up and the text it must give. The text is built by a function
    // because the temporary folders' names are not known until the loop makes them.
    struct Case
    {
        const char* name;
        std::function<void(const std::string& data, const std::string& module)> prepare;
        std::function<std::string(const std::string& data, const std::string& module)> expected;
    };
    const auto none = [](const std::string&, const std::string&) { return std::string(); };
    const std::vector<Case> cases = {
        {"all there", [](const std::string&, const std::string&) {}, none},
        {"no language-support folder", [](const std::string&, const std::string&) {},
         [&](const std::string&, const std::string& module)
         { return "The language-support folder '" + module + "Unicode/' is missing; " + lost; }},
        {"one map missing",
         [](const std::string&, const std::string& module)
         {
             // Everything named is made first and one file taken away again, so the text has a
             // single cause to name.
             MakeLanguageData(module);
             fs::remove(module + "Unicode/Latin2.unicodeMap");
         },
         [](const std::string&, const std::string& module)
         {
             return "The language-support file '" + module +
                    "Unicode/Latin2.unicodeMap' is missing; text or encodings that need it cannot be "
                    "converted.";
         }},
        {"CMap folder missing",
         [](const std::string&, const std::string& module)
         {
             // The maps stay in place, so the missing folder inside Unicode is named and not
             // Unicode itself.
             MakeLanguageData(module);
             fs::remove_all(module + "Unicode/CMap");
         },
         [](const std::string&, const std::string& module)
         {
             return "The language-support folder '" + module +
                    "Unicode/CMap' is missing; text or encodings that need it cannot be converted.";
         }},
        {"a folder in the configuration's place",
         [](const std::string& data, const std::string&) { fs::create_directory(data + "CMapConfig.ini"); },
         [](const std::string& data, const std::string&)
         {
             // The module folder is as bare here as in the second case, yet the text speaks of the
             // configuration alone: a failed write is told ahead of missing language data.
             return "The language-support configuration '" + data +
                    "CMapConfig.ini' cannot be written: Is a directory.";
         }},
    };
    for (const Case& c : cases)
    {
        CTestFolder data, module;
        // The first case uses the data built beside the test program. The others get an empty
        // module folder of their own, which for the second case is already the fault.
        const bool real = std::string(c.name) == "all there";
        CVorlixRIV2AzovApp app;
        app.m_strDataFolder = data.Path();
        app.m_strModuleFolder = real ? TestUtil::BinFolder() : module.Path();
        // The fault has to be there before WriteCMapConfig runs, since that call also does the
        // check.
        c.prepare(data.Path(), module.Path());
        app.WriteCMapConfig();
        EXPECT_EQ(app.m_strLanguageProblem, c.expected(data.Path(), app.m_strModuleFolder)) << c.name;
    }
}

// A configuration that cannot be written is only a problem when it is not right already.
TEST(CMapConfigTest, AnUnwritableConfigurationThatIsRightIsFine)
{
    CTestFolder data;
    CVorlixRIV2AzovApp app;
    app.m_strDataFolder = data.Path();
    app.m_strModuleFolder = TestUtil::BinFolder();
    app.WriteCMapConfig();
    ASSERT_EQ(app.m_strLanguageProblem, "");
    {
        // While this object lives, writing content to a file fails with "File too large". The call
        // below still reports nothing, because the file already holds the right text.
        CFileSizeLimit noWrites(0);
        app.WriteCMapConfig();
        EXPECT_EQ(app.m_strLanguageProblem, "");

        TestUtil::WriteFile(app.m_strCMapConfigFile, ""); // cutting to nothing needs no space
        // The emptied file is no longer right, so this call has to write, and the limit makes it
        // fail.
        app.WriteCMapConfig();
    }
    EXPECT_EQ(app.m_strLanguageProblem, "The language-support configuration '" + app.m_strCMapConfigFile +
                                            "' cannot be written: File too large.");
    // The failed write leaves the file as it was, here empty, with no part of the new content in
    // it.
    EXPECT_EQ(TestUtil::ReadFile(app.m_strCMapConfigFile), "");
}

TEST(CMapConfigTest, EveryNamedDataFileIsBuilt)
{
    CEngineConfig config;
    // The paths are taken from the configuration for the test program's own folder, so a map that
    // is named but was not built fails here with its path.
    config.Parse(CCMapConfigWriter::BuildContent(TestUtil::BinFolder()), "");
    for (const auto& [name, file] : config.m_arrUnicodeMap)
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    for (const auto& [name, file] : config.m_arrCidToUnicode)
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    for (const auto& file : config.m_arrNameToUnicode)
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    // The configuration names the CMap folder but not the files in it, so one of them is looked
    // for by name.
    EXPECT_TRUE(std::filesystem::is_regular_file(TestUtil::BinFolder() + "Unicode/CMap/UniKS-UCS2-H"));
}
