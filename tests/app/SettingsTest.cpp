// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CMapConfigWriter.h"
#include "app/EncodingTable.h"
#include "app/VorlixRIV2AzovApp.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>

#include "platform/PrivateFolder.h"
#include "support/FileSizeLimit.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// The configuration folder of the test's own home (see the test main).
std::string ConfigHome()
{
    // The variable must be set, as a std::string cannot be made from a null pointer. The '/' lets
    // callers append names directly.
    return std::string(std::getenv("XDG_CONFIG_HOME")) + "/";
}

// Shows whether a save put a new file in place: a file renamed over the old one has another inode
// number, while one left alone keeps its own.
ino_t Inode(const std::string& strPath)
{
    struct stat st
    {
    };
    ::stat(strPath.c_str(), &st);
    return st.st_ino;
}

// Gives each test an empty configuration folder and a fixed set of recognition languages. Tests
// write Settings.ini by hand where they need one, run InitCore on a new application object and
// compare its fields or the file's bytes. Members are destroyed in reverse order, so env goes
// before the folder its variable names.
class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Removes what an earlier test saved, since all of them share one configuration home.
        fs::remove_all(ConfigHome() + "VorlixPDF");
        // The recognition languages installed are English and German, whatever the machine has.
        for (const char* file : {"eng.traineddata", "deu.traineddata"})
            TestUtil::WriteFile(recognitionData.File(file), "");
        env.Set("TESSDATA_PREFIX", recognitionData.Path());
    }
    std::string DataFolder() const { return ConfigHome() + "VorlixPDF/Vorlix PDF to Text/"; }
    std::string SettingsFile() const { return DataFolder() + "Settings.ini"; }
    // Replaces the whole file. The folders are made here because this runs before InitCore, which
    // would otherwise create them.
    void WriteSettings(const std::string& strText) const
    {
        fs::create_directories(DataFolder());
        TestUtil::WriteFile(SettingsFile(), strText);
    }

    CTestFolder recognitionData;
    CScopedEnvironment env;
};
} // namespace

TEST_F(SettingsTest, FirstStartCreatesTheFoldersAndTakesTheDefaults)
{
    CVorlixRIV2AzovApp app;
    // With no Settings.ini present, the values checked below are the defaults.
    app.InitCore();
    EXPECT_EQ(app.m_strDataFolder, DataFolder());
    EXPECT_TRUE(fs::is_directory(app.m_strDataFolder));
    EXPECT_EQ(app.m_strSettingsFile, SettingsFile());
    EXPECT_EQ(app.m_strCMapConfigFile, app.m_strDataFolder + "CMapConfig.ini");
    EXPECT_TRUE(TestUtil::Exists(app.m_strCMapConfigFile));
    EXPECT_EQ(app.m_nTextEncoding, CVorlixRIV2AzovApp::kUtf8Encoding);
    EXPECT_EQ(app.m_nOutputPath, 0);
    EXPECT_EQ(app.m_nOpenResult, 1);
    EXPECT_EQ(app.m_strSavePath, std::string(std::getenv("HOME")) + "/Documents/");
    EXPECT_EQ(app.m_strModuleFolder, TestUtil::BinFolder());
    EXPECT_EQ(app.m_strStartupError, "");
    EXPECT_EQ(app.m_strSettingsProblem, "");
    EXPECT_EQ(app.m_strLanguageProblem, "");
    EXPECT_FALSE(TestUtil::Exists(SettingsFile())); // a start alone writes nothing

    app.SaveSettings();
    // A new file gets every key in this fixed order under [General]. TextEncoding=2 is the number
    // of kUtf8Encoding.
    EXPECT_EQ(TestUtil::ReadFile(SettingsFile()),
              "[General]\nTextEncoding=2\nOutputPath=0\nOpenResult=1\nSavePath=" + app.m_strSavePath +
                  "\nConvertJobs=0\nConvertTimeout=0\nRecogniseText=0\nRecogniseLanguages="
                  "eng\nKeepFolderTree=0\nSkipUpToDate=0\nTextLayout=0\nLineEnds=0\nPageBreaks="
                  "1\nByteOrderMark=0\nPageArea=0\n");
    // Unchanged settings leave the file alone: a reader holding it sees no change.
    const ino_t written = Inode(SettingsFile());
    // Nothing changed since the last save, so this call must find the content equal and not put a
    // new file in place.
    app.SaveSettings();
    EXPECT_EQ(Inode(SettingsFile()), written);
}

TEST_F(SettingsTest, AHandEditedFileKeepsItsOtherLines)
{
    // Mixes what hand editing brings: a comment, a section and a key in lower case, blanks round
    // '=', values out of range, CR LF line ends and a foreign section.
    WriteSettings("; kept comment\r\n[general]\r\nopenresult = 2\r\nTextEncoding=99\r\n"
                  "SavePath=\r\nOutputPath=-3\r\n[Other]\r\nKey=1\r\n");
    CVorlixRIV2AzovApp app;
    app.InitCore();
    EXPECT_EQ(app.m_strSavePath, ""); // present and empty: not the documents folder

    app.m_nTextEncoding = 5;
    app.m_strSavePath = "/out/";
    app.SaveSettings();
    // Known keys are rewritten where they stand, with their usual spelling, so "openresult = 2"
    // becomes "OpenResult=0". The out-of-range 2 and -3 are stored as the 0 and 1 they were loaded
    // as. Missing keys go to the end of the section, before [Other], with the file's own CR LF.
    EXPECT_EQ(TestUtil::ReadFile(SettingsFile()),
              "; kept comment\r\n[general]\r\nOpenResult=0\r\nTextEncoding=5\r\n"
              "SavePath=/out/\r\nOutputPath=1\r\nConvertJobs=0\r\nConvertTimeout=0\r\nRecogniseText=0\r\n"
              "RecogniseLanguages=eng\r\nKeepFolderTree=0\r\nSkipUpToDate=0\r\nTextLayout=0\r\nLineEnds="
              "0\r\nPageBreaks=1\r\nByteOrderMark=0\r\nPageArea=0\r\n[Other]\r\nKey=1\r\n");
}

// Values edited by hand mean one thing everywhere: what the window shows after loading
// is what a conversion does.
TEST_F(SettingsTest, StoredValuesAreBroughtIntoTheirRanges)
{
    struct Case
    {
        const char* stored;
        int nTextEncoding, nOutputPath, nOpenResult;
    };
    // An encoding number outside 0 to 17 gives 0, also when it is too large for an int, and not
    // the default 2 of a missing key. OutputPath takes other numbers, such as 2 and -3, as 1, but
    // a word as 0. OpenResult is on for 1 alone. A leading number is enough: "5 (GBK)" is read as
    // 5.
    const Case cases[] = {
        {"TextEncoding=17\nOutputPath=1\nOpenResult=0\n", 17, 1, 0},
        {"TextEncoding=18\nOutputPath=2\nOpenResult=2\n", 0, 1, 0},
        {"TextEncoding=-1\nOutputPath=-3\nOpenResult=-1\n", 0, 1, 0},
        {"TextEncoding=99999999999\nOutputPath=0\nOpenResult=1\n", 0, 0, 1},
        {"TextEncoding=5 (GBK)\nOutputPath=none\nOpenResult= 1\n", 5, 0, 1},
    };
    for (const Case& c : cases)
    {
        WriteSettings(std::string("[General]\n") + c.stored);
        // A new object for each case, so that no value is carried over from the one before.
        CVorlixRIV2AzovApp app;
        app.InitCore();
        EXPECT_EQ(app.m_nTextEncoding, c.nTextEncoding) << c.stored;
        EXPECT_EQ(app.m_nOutputPath, c.nOutputPath) << c.stored;
        EXPECT_EQ(app.m_nOpenResult, c.nOpenResult) << c.stored;
        // Ties the loaded number to the name a conversion uses, so that the two cannot drift
        // apart.
        EXPECT_EQ(app.GetTextEncodingName(), CEncodingTable::GetEngineName(c.nTextEncoding)) << c.stored;
    }

    // Out of range, the run's use of the machine falls back to automatic (0).
    const struct
    {
        const char* stored;
        int nJobs, nTimeout;
    } runCases[] = {
        {"ConvertJobs=4\nConvertTimeout=90\n", 4, 90},
        {"ConvertJobs=64\nConvertTimeout=86400\n", 64, 86400},
        {"ConvertJobs=65\nConvertTimeout=86401\n", 0, 0},
        {"ConvertJobs=-2\nConvertTimeout=-1\n", 0, 0},
        {"ConvertJobs=many\n", 0, 0},
    };
    // The upper bounds 64 and 86400 are themselves accepted, and one more gives 0. A word such as
    // "many" and a missing key give 0 as well.
    for (const auto& c : runCases)
    {
        WriteSettings(std::string("[General]\n") + c.stored);
        CVorlixRIV2AzovApp app;
        app.InitCore();
        EXPECT_EQ(app.m_nConvertJobs, c.nJobs) << c.stored;
        EXPECT_EQ(app.m_nConvertTimeout, c.nTimeout) << c.stored;
    }

    // Recognition is on for 1 alone, and its languages are installed ones: any other
    // falls back to English.
    const struct
    {
        const char* stored;
        int nRecognise;
        const char* languages;
    } recognitionCases[] = {
        {"RecogniseText=1\nRecogniseLanguages=deu\n", 1, "deu"},
        {"RecogniseText=1\nRecogniseLanguages=eng+deu\n", 1, "eng+deu"},
        {"RecogniseText=2\nRecogniseLanguages=fra\n", 0, "eng"},
        {"RecogniseText=-1\nRecogniseLanguages=deu+fra\n", 0, "eng"},
        {"RecogniseText=on\nRecogniseLanguages=\n", 0, "eng"},
        {"RecogniseLanguages=../eng\n", 0, "eng"},
    };
    // One language that is not installed spoils the whole list: "deu+fra" gives "eng" and not
    // "deu". A name with a path in it, such as "../eng", is not an installed language either.
    for (const auto& c : recognitionCases)
    {
        WriteSettings(std::string("[General]\n") + c.stored);
        CVorlixRIV2AzovApp app;
        app.InitCore();
        EXPECT_EQ(app.m_nRecognise, c.nRecognise) << c.stored;
        EXPECT_EQ(app.m_strRecogniseLanguages, c.languages) << c.stored;
    }

    // The form of the text: a value outside its choices is the default.
    const struct
    {
        const char* stored;
        // A pointer to member lets one table check several fields; app.*form.pnValue below reads
        // the field the row names.
        int CVorlixRIV2AzovApp::*pnValue;
        int nExpected;
    } forms[] = {
        {"TextLayout=2", &CVorlixRIV2AzovApp::m_nTextLayout, 2},
        {"TextLayout=3", &CVorlixRIV2AzovApp::m_nTextLayout, 0},
        {"TextLayout=-1", &CVorlixRIV2AzovApp::m_nTextLayout, 0},
        {"LineEnds=1", &CVorlixRIV2AzovApp::m_nLineEnds, 1},
        {"LineEnds=2", &CVorlixRIV2AzovApp::m_nLineEnds, 0},
        {"PageBreaks=0", &CVorlixRIV2AzovApp::m_nPageBreaks, 0},
        {"PageBreaks=7", &CVorlixRIV2AzovApp::m_nPageBreaks, 1},
        {"PageBreaks=1", &CVorlixRIV2AzovApp::m_nPageBreaks, 1},
        {"ByteOrderMark=1", &CVorlixRIV2AzovApp::m_nByteOrderMark, 1},
        {"ByteOrderMark=x", &CVorlixRIV2AzovApp::m_nByteOrderMark, 0},
        {"PageArea=1", &CVorlixRIV2AzovApp::m_nPageArea, 1},
        {"PageArea=9", &CVorlixRIV2AzovApp::m_nPageArea, 0},
    };
    // The fallback is the field's own default and not always 0: PageBreaks=7 gives 1, while
    // TextLayout=3 gives 0.
    for (const auto& form : forms)
    {
        WriteSettings(std::string("[General]\n") + form.stored + "\n");
        CVorlixRIV2AzovApp app;
        app.InitCore();
        EXPECT_EQ(app.*form.pnValue, form.nExpected) << form.stored;
    }

    // The folder structure of added folders is kept, and up-to-date files skipped, for 1 alone.
    for (const auto& [stored, nOn] : {std::pair{"1\n", 1}, std::pair{"2\n", 0}, std::pair{"yes\n", 0}})
    {
        // Both keys follow the same rule, so each stored value is tried with each of them, and the
        // check picks the field that belongs to the key.
        for (const char* pszKey : {"KeepFolderTree", "SkipUpToDate"})
        {
            WriteSettings(std::string("[General]\n") + pszKey + "=" + stored);
            CVorlixRIV2AzovApp app;
            app.InitCore();
            EXPECT_EQ(std::string(pszKey) == "KeepFolderTree" ? app.m_nKeepFolderTree : app.m_nSkipUpToDate,
                      nOn)
                << pszKey << "=" << stored;
        }
    }
}

TEST_F(SettingsTest, ALongSavePathIsReadWholeAndKept)
{
    // With 5002 characters the path is longer than the 4096 bytes of Linux's PATH_MAX, so a buffer
    // of that size would cut it.
    const std::string longPath = "/" + std::string(5000, 'p') + "/";
    WriteSettings("[General]\nSavePath=" + longPath + "\n");
    {
        // The first object is gone before the second loads, so the second can know the path from
        // the file alone.
        CVorlixRIV2AzovApp app;
        app.InitCore();
        EXPECT_EQ(app.m_strSavePath, longPath);
        // A change to another value makes the save rewrite the file, and the long path has to
        // survive that.
        app.m_nTextEncoding = 2;
        app.SaveSettings();
    }
    CVorlixRIV2AzovApp next;
    next.InitCore();
    EXPECT_EQ(next.m_strSavePath, longPath);
    EXPECT_EQ(next.m_nTextEncoding, 2);
}

// A settings file that exists but cannot be read is named to the user and survives the
// run: the defaults serve and nothing is written over it.
TEST_F(SettingsTest, AnUnreadableFileIsKeptAndNamed)
{
    struct Case
    {
        const char* name;
        const char* reason;
        bool bNeedsPermissions; // root reads whatever the permissions say
    };
    const Case cases[] = {
        {"folder", "(Is a directory)", false},
        {"pipe", "(Not a regular file)", false},
        {"no permission", "(Permission denied)", true},
    };
    for (const Case& c : cases)
    {
        // A superuser could read the file all the same, so the expected refusal would not come.
        if (c.bNeedsPermissions && ::geteuid() == 0)
            continue;
        // The framework calls SetUp once for the whole test. Calling it again clears away the
        // folder, pipe or file of the previous case.
        SetUp();
        fs::create_directories(DataFolder());
        const std::string name(c.name);
        if (name == "folder")
            fs::create_directory(SettingsFile());
        else if (name == "pipe")
            ASSERT_EQ(::mkfifo(SettingsFile().c_str(), 0600), 0);
        else
        {
            TestUtil::WriteFile(SettingsFile(), "[General]\nTextEncoding=5\n");
            fs::permissions(SettingsFile(), fs::perms::none);
        }
        // Noted without following links and compared after the save: a new file renamed over the
        // pipe would turn it into a regular file.
        const auto type = fs::symlink_status(SettingsFile()).type();

        CVorlixRIV2AzovApp app;
        // A plain open of the pipe for reading would wait for a writer that never comes, so
        // InitCore has to recognise the kind of file for this case to end.
        app.InitCore();
        EXPECT_EQ(app.m_strSettingsProblem, "The settings file '" + SettingsFile() + "' cannot be read " +
                                                c.reason +
                                                ", so the defaults are used and the file is left as it is.")
            << c.name;
        EXPECT_EQ(app.m_nTextEncoding, CVorlixRIV2AzovApp::kUtf8Encoding) << c.name;
        EXPECT_EQ(app.m_strStartupError, "") << c.name;
        // A changed value gives the save something to write, so the file staying as it is cannot
        // be put down to equal content.
        app.m_nTextEncoding = 7;
        app.SaveSettings();
        EXPECT_EQ(fs::symlink_status(SettingsFile()).type(), type) << c.name;
        if (name == "no permission")
        {
            // The test needs the right to read back before it can compare the content.
            fs::permissions(SettingsFile(), fs::perms::owner_read);
            EXPECT_EQ(TestUtil::ReadFile(SettingsFile()), "[General]\nTextEncoding=5\n");
        }
        // No temporary file of a write that did not happen.
        for (const auto& entry : fs::directory_iterator(DataFolder()))
            EXPECT_EQ(entry.path().filename().string().find(".Settings.ini"), std::string::npos) << c.name;
    }
}

// Users who keep their settings elsewhere link Settings.ini to them: the link stays and
// the file it points to receives the settings.
TEST_F(SettingsTest, ALinkAtTheSettingsFileIsKept)
{
    CTestFolder elsewhere;
    const std::string target = elsewhere.File("vorlix.ini");
    TestUtil::WriteFile(target, "[General]\nTextEncoding=9\n");
    fs::create_directories(DataFolder());
    // The link's target lies outside the settings folder, so the save has to write in another
    // folder than the one the link is in.
    fs::create_symlink(target, SettingsFile());

    CVorlixRIV2AzovApp app;
    app.InitCore();
    EXPECT_EQ(app.m_nTextEncoding, 9);
    app.m_nTextEncoding = 12;
    app.SaveSettings();
    // A new file renamed over Settings.ini would replace the link and leave the target with its
    // old text. The link, where it points and the target's content are therefore checked
    // separately.
    EXPECT_TRUE(fs::is_symlink(SettingsFile()));
    EXPECT_EQ(fs::read_symlink(SettingsFile()), target);
    EXPECT_EQ(TestUtil::ReadFile(target),
              "[General]\nTextEncoding=12\nOutputPath=0\nOpenResult=1\nSavePath=" + app.m_strSavePath +
                  "\nConvertJobs=0\nConvertTimeout=0\nRecogniseText=0\nRecogniseLanguages="
                  "eng\nKeepFolderTree=0\nSkipUpToDate=0\nTextLayout=0\nLineEnds=0\nPageBreaks="
                  "1\nByteOrderMark=0\nPageArea=0\n");
}

// Another process reading Settings.ini while this one saves sees the old four settings
// or the new four, never a part of the file nor a mix of the two.
TEST_F(SettingsTest, AReaderSeesTheOldOrTheNewSettingsWhole)
{
    CVorlixRIV2AzovApp app;
    app.InitCore();
    // Builds the complete file for four chosen values, with the other keys at their defaults. It
    // must match what SaveSettings writes byte for byte, because the readers compare whole files;
    // a new key has to be added here too.
    const auto text = [](int nEncoding, int nOutput, int nOpen, const std::string& strPath)
    {
        return "[General]\nTextEncoding=" + std::to_string(nEncoding) +
               "\nOutputPath=" + std::to_string(nOutput) + "\nOpenResult=" + std::to_string(nOpen) +
               "\nSavePath=" + strPath +
               "\nConvertJobs=0\nConvertTimeout=0\nRecogniseText=0\nRecogniseLanguages=eng\nKeepFolderTree="
               "0\nSkipUpToDate=0\nTextLayout=0\nLineEnds=0\nPageBreaks=1\nByteOrderMark=0\nPageArea=0\n";
    };
    // The lengths differ by about 3000 characters, so a file written over in place would show a
    // cut or a leftover tail.
    const std::string longA = "/a/" + std::string(3000, 'a') + "/";
    const std::string longB = "/b/";
    const std::string first = text(1, 0, 1, longA);
    const std::string second = text(2, 1, 0, longB);
    app.m_nTextEncoding = 1;
    app.m_nOutputPath = 0;
    app.m_nOpenResult = 1;
    app.m_strSavePath = longA;
    // The first text is in place before any reader starts, so even the earliest read has a whole
    // file to find.
    app.SaveSettings();

    std::atomic<bool> done{false};
    std::atomic<int> reads{0}, torn{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i)
        readers.emplace_back(
            [&]
            {
                // The readers go through the file and never touch app, which this thread keeps
                // changing.
                while (!done)
                {
                    const std::string seen = TestUtil::ReadFile(SettingsFile());
                    if (seen != first && seen != second)
                        ++torn;
                    ++reads;
                }
            });
    for (int i = 0; i < 60; ++i)
    {
        // All four values change in each round, so each save has something to write. Round 0
        // writes the second text and round 59, the last, the first, which is what the final check
        // expects.
        const bool b = i % 2 == 0;
        app.m_nTextEncoding = b ? 2 : 1;
        app.m_nOutputPath = b ? 1 : 0;
        app.m_nOpenResult = b ? 0 : 1;
        app.m_strSavePath = b ? longB : longA;
        app.SaveSettings();
    }
    // Set after the last save and before the joins: the readers would otherwise never end.
    done = true;
    for (auto& t : readers)
        t.join();
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_EQ(TestUtil::ReadFile(SettingsFile()), first);
}

// Without a settings folder that can be written the program runs all the same: settings
// kept there earlier are read, changes live in memory and the reason is there to be told
// once. The language-support configuration goes to the process's private folder, so
// every script and encoding still converts. Nothing is made in the current folder, at the
// root of the file system or in place of a file.
TEST_F(SettingsTest, WithoutAWritableSettingsFolderTheSettingsAreNotKeptButEverythingRuns)
{
    CTestFolder cwd, folder;
    const QString oldCwd = QDir::currentPath();
    // The current folder is an empty one for the length of the test, so that anything made through
    // a relative path shows up there at the end.
    ASSERT_TRUE(QDir::setCurrent(QFile::decodeName(QByteArray::fromStdString(cwd.Path()))));
    // Noted beforehand, so that a folder the machine already had is not blamed on this test.
    const bool rootHadIt = TestUtil::Exists("/.config/VorlixPDF");
    const std::string notKept = ". Changes to them apply until the program ends but will not be kept.";
    TestUtil::WriteFile(folder.File("file"), "");
    const std::string readOnly = folder.File("read-only/");
    const std::string readOnlyData = readOnly + "VorlixPDF/Vorlix PDF to Text/";
    fs::create_directories(readOnlyData);
    TestUtil::WriteFile(readOnlyData + "Settings.ini", "[General]\nTextEncoding=5\n");
    // Without the write permission the stored file can still be read, but no new file can be made
    // beside it.
    fs::permissions(readOnlyData, fs::perms::owner_read | fs::perms::owner_exec);
    struct Case
    {
        const char* name;
        // No value means that the variable is not set at all, which differs from an empty one.
        std::optional<std::string> home, configHome;
        std::string dataFolder, reason;
        int nTextEncoding;
        bool bNeedsPermissions; // root writes whatever the permissions say
    };
    // A relative XDG_CONFIG_HOME counts as not given, so the second case ends like the first. The
    // last case alone has stored settings, hence its encoding 5 in place of the default.
    const Case cases[] = {
        {"no HOME", std::nullopt, std::nullopt, "",
         "there is no folder for them, as the HOME variable is not set", CVorlixRIV2AzovApp::kUtf8Encoding,
         false},
        {"no HOME, relative configuration home", std::nullopt, "relative/config", "",
         "there is no folder for them, as the HOME variable is not set", CVorlixRIV2AzovApp::kUtf8Encoding,
         false},
        {"a file as configuration home", std::getenv("HOME"), folder.File("file"),
         folder.File("file/VorlixPDF/Vorlix PDF to Text/"),
         "the folder '" + folder.File("file/VorlixPDF/Vorlix PDF to Text/") +
             "' cannot be written (Not a directory)",
         CVorlixRIV2AzovApp::kUtf8Encoding, false},
        {"read-only settings folder", std::getenv("HOME"), readOnly, readOnlyData,
         "the folder '" + readOnlyData + "' cannot be written (Permission denied)", 5, true},
    };
    for (const Case& c : cases)
    {
        if (c.bNeedsPermissions && ::geteuid() == 0)
            continue;
        // Hides the fixture's member of the same name and lasts for one case.
        CScopedEnvironment env;
        env.Set("HOME", c.home);
        env.Set("XDG_CONFIG_HOME", c.configHome);
        {
            // The block ends the object's life before the private folder with its configuration
            // file is removed.
            CVorlixRIV2AzovApp app;
            app.InitCore();
            EXPECT_EQ(app.m_strStartupError, "") << c.name;
            EXPECT_EQ(app.m_strSettingsProblem, "") << c.name;
            EXPECT_EQ(app.m_strLanguageProblem, "") << c.name;
            EXPECT_EQ(app.m_strSettingsNotKept, "The settings cannot be saved: " + c.reason + notKept)
                << c.name;
            EXPECT_EQ(app.m_strDataFolder, c.dataFolder) << c.name;
            EXPECT_EQ(app.m_nTextEncoding, c.nTextEncoding) << c.name;
            // Without HOME there is no documents folder to offer, so the program's own folder is
            // the default for saved texts.
            if (!c.home)
            {
                EXPECT_EQ(app.m_strSavePath, TestUtil::BinFolder()) << c.name;
            }
            const std::string priv = CPrivateFolder::Current();
            // An empty name would turn the path expected below into a bare "CMapConfig.ini" in the
            // current folder.
            ASSERT_FALSE(priv.empty()) << c.name;
            EXPECT_EQ(app.m_strCMapConfigFile, priv + "CMapConfig.ini") << c.name;
            EXPECT_EQ(TestUtil::ReadFile(app.m_strCMapConfigFile),
                      CCMapConfigWriter::BuildContent(app.m_strModuleFolder))
                << c.name;
            // A later failed save returns false but must not replace the reason found at start.
            app.m_nTextEncoding = 7;
            EXPECT_FALSE(app.SaveSettings()) << c.name;
            // The first reason stays.
            EXPECT_EQ(app.m_strSettingsNotKept, "The settings cannot be saved: " + c.reason + notKept)
                << c.name;
        }
        CPrivateFolder::Remove();
    }
    EXPECT_EQ(TestUtil::ReadFile(folder.File("file")), "");
    // Files can be removed from a folder only with write permission on it, so this lets the test
    // folder be cleared.
    fs::permissions(readOnlyData, fs::perms::owner_all);
    EXPECT_EQ(TestUtil::ReadFile(readOnlyData + "Settings.ini"), "[General]\nTextEncoding=5\n");
    // Settings.ini is the one entry: neither a configuration file nor a temporary one was left
    // beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(readOnlyData), {}), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(cwd.Path()), {}), 0);
    if (!rootHadIt)
    {
        EXPECT_FALSE(TestUtil::Exists("/.config/VorlixPDF"));
    }
    // Goes back before the temporary current folder is removed at the end of the test.
    QDir::setCurrent(oldCwd);

    // An absolute XDG_CONFIG_HOME is enough on its own.
    CScopedEnvironment env;
    env.Set("HOME", std::nullopt);
    // This folder does not exist yet, so InitCore has the whole chain of folders to make.
    env.Set("XDG_CONFIG_HOME", folder.File("xdg"));
    CVorlixRIV2AzovApp xdg;
    xdg.InitCore();
    EXPECT_EQ(xdg.m_strSettingsNotKept, "");
    EXPECT_EQ(xdg.m_strDataFolder, folder.File("xdg/VorlixPDF/Vorlix PDF to Text/"));
    EXPECT_EQ(xdg.m_strCMapConfigFile, xdg.m_strDataFolder + "CMapConfig.ini");
}

// A save that fails later (a full disk) says why, once: the first reason is kept.
TEST_F(SettingsTest, AFailedSaveSaysTheSettingsAreNotKept)
{
    CVorlixRIV2AzovApp app;
    app.InitCore();
    ASSERT_EQ(app.m_strSettingsNotKept, "");
    app.m_nTextEncoding = 7;
    {
        // Set after InitCore, so that the start itself succeeds and the save is the first thing to
        // fail.
        CFileSizeLimit full(0);
        EXPECT_FALSE(app.SaveSettings());
    }
    EXPECT_EQ(app.m_strSettingsNotKept,
              "The settings cannot be saved: the file '" + SettingsFile() +
                  "' cannot be written (File too large). Changes to them apply until "
                  "the program ends but will not be kept.");
    // The failed save leaves no empty or partial file under the real name.
    EXPECT_FALSE(TestUtil::Exists(SettingsFile()));
    // With the limit gone the same object saves again, and the value it kept in memory reaches the
    // file.
    EXPECT_TRUE(app.SaveSettings());
    EXPECT_NE(TestUtil::ReadFile(SettingsFile()).find("TextEncoding=7\n"), std::string::npos);
}
