// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProfileFile.h"
#include "platform/FileSystem.h"
#include "support/TestFolders.h"

#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <sys/resource.h>
#include <sys/stat.h>

// Two kinds of absence: first the file itself does not exist, then X stands under [Other] but not
// under [General]. A lookup that ignored the section would return 1 here instead of the caller's
// 7.
TEST(ProfileFileTest, MissingFileSectionOrKeyGivesTheDefault)
{
    CTestFolder folder;
    const std::string file = folder.File("a.ini");
    EXPECT_EQ(CProfileFile::GetInt(file, "General", "X", 7), 7);
    EXPECT_EQ(CProfileFile::GetString(file, "General", "S", "dflt"), "dflt");
    TestUtil::WriteFile(file, "[Other]\nX=1\n[General]\nY=2\n");
    EXPECT_EQ(CProfileFile::GetInt(file, "General", "X", 7), 7);
    EXPECT_EQ(CProfileFile::GetInt(file, "General", "Y", 7), 2);
}

TEST(ProfileFileTest, ValuesReadAsTheProfileRulesSay)
{
    CTestFolder folder;
    const std::string file = folder.File("a.ini");
    TestUtil::WriteFile(file, "[General]\nA= 12abc \nB=-4\nC=abc\nD=\nE=\"quoted value\"\nF=a=b\n");
    // Reading skips the blank after the equals sign and stops at the first character that is no
    // digit, so " 12abc " gives 12. Section and key names match whatever their case.
    EXPECT_EQ(CProfileFile::GetInt(file, "general", "a", 0), 12);
    EXPECT_EQ(CProfileFile::GetInt(file, "General", "B", 0), -4);
    // The key is there but holds no number, so the result is 0 and not the default 5: the default
    // stands in for a missing key, not for a bad value. The empty D below follows the same rule.
    EXPECT_EQ(CProfileFile::GetInt(file, "General", "C", 5), 0);
    EXPECT_EQ(CProfileFile::GetString(file, "General", "D", "dflt"), "");
    EXPECT_EQ(CProfileFile::GetString(file, "General", "E", ""), "quoted value");
    EXPECT_EQ(CProfileFile::GetString(file, "General", "F", ""), "a=b");
}

TEST(ProfileFileTest, WritingCreatesFileAndSectionAndKeepsOtherLines)
{
    CTestFolder folder;
    const std::string file = folder.File("a.ini");
    EXPECT_TRUE(CProfileFile::WriteString(file, "General", "A", "1"));
    EXPECT_TRUE(CProfileFile::WriteString(file, "General", "B", "2"));
    EXPECT_TRUE(CProfileFile::WriteString(file, "General", "A", "3"));
    EXPECT_EQ(TestUtil::ReadFile(file), "[General]\nA=3\nB=2\n");

    TestUtil::WriteFile(file, "# note\n[First]\nK=v\n\n[Last]\nZ=1\n");
    // N goes after the section's last filled line, ahead of the blank line that parts it from
    // [Last]. The unknown section Added is put at the end of the file together with its key.
    EXPECT_TRUE(CProfileFile::WriteString(file, "First", "N", "new"));
    EXPECT_TRUE(CProfileFile::WriteString(file, "Added", "Q", "q"));
    EXPECT_EQ(TestUtil::ReadFile(file), "# note\n[First]\nK=v\nN=new\n\n[Last]\nZ=1\n[Added]\nQ=q\n");
}

TEST(ProfileFileTest, ValuesOfAnyLengthAreReadWhole)
{
    CTestFolder folder;
    const std::string file = folder.File("a.ini");
    // The value is 1023 + 20000 + 3 = 21026 characters long. The change of letter and the closing
    // "end" make a cut or shifted read show in the comparison.
    const std::string value = std::string(1023, 'a') + std::string(20000, 'b') + "end";
    ASSERT_TRUE(CProfileFile::WriteStrings(file, "General", {{"Long", value}, {"After", "7"}}));
    EXPECT_EQ(CProfileFile::GetString(file, "General", "Long", ""), value);
    EXPECT_EQ(CProfileFile::GetInt(file, "General", "After", 0), 7);
}

TEST(ProfileFileTest, AFailedWriteLeavesTheFileAsItWas)
{
    CTestFolder folder;
    std::string error;
    EXPECT_FALSE(CProfileFile::WriteString(folder.File("missing/a.ini"), "General", "A", "1", &error));
    EXPECT_FALSE(TestUtil::Exists(folder.File("missing")));
    EXPECT_EQ(error, "No such file or directory");

    // The disk fills while the new file is written: the old one stays byte for byte, and
    // no temporary file is left beside it.
    const std::string file = folder.File("a.ini");
    const std::string old = "; mine\r\n[General]\r\nA=1\r\nB=two\r\n";
    TestUtil::WriteFile(file, old);
    {
        // old is 31 bytes, so the limit is 39: the old text would still fit, but the new C line
        // alone takes at least 66 bytes and the write fails part way. The block ends the limit's
        // life before the checks below.
        CFileSizeLimit limit(old.size() + 8);
        EXPECT_FALSE(
            CProfileFile::WriteStrings(file, "General", {{"A", "2"}, {"C", std::string(64, 'c')}}, &error));
    }
    EXPECT_EQ(error, "File too large");
    EXPECT_EQ(TestUtil::ReadFile(file), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

// Something at the path that cannot be read is never replaced by a file holding only the
// new keys; a file that is not there is simply created.
TEST(ProfileFileTest, WhatCannotBeReadIsNotWrittenOver)
{
    CTestFolder folder;
    std::string reason;
    EXPECT_TRUE(CProfileFile::CanRead(folder.File("none.ini"), &reason));
    EXPECT_TRUE(CProfileFile::CanRead(folder.File("none/deeper.ini"), &reason));

    std::filesystem::create_directory(folder.File("dir.ini"));
    // Opening a pipe for reading waits for a writer, and none ever comes here. The type has to be
    // looked at before a plain open, or the test would hang.
    ASSERT_EQ(::mkfifo(folder.File("pipe.ini").c_str(), 0600), 0);
    for (const auto& [name, expected] : {std::pair<std::string, std::string>{"dir.ini", "Is a directory"},
                                         {"pipe.ini", "Not a regular file"}})
    {
        const std::string path = folder.File(name);
        // Kept from before the write, so that the last check in the loop would notice a regular
        // file put in the place of the folder or the pipe.
        const auto type = std::filesystem::symlink_status(path).type();
        EXPECT_FALSE(CProfileFile::CanRead(path, &reason)) << name;
        EXPECT_EQ(reason, expected);
        EXPECT_EQ(CProfileFile::GetString(path, "General", "A", "dflt"), "dflt");
        std::string error;
        EXPECT_FALSE(CProfileFile::WriteString(path, "General", "A", "1", &error)) << name;
        EXPECT_EQ(error, expected);
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), type) << name;
    }
}

TEST(FileSystemTest, DeletingRemovesFilesAndLinksButNeverFolders)
{
    CTestFolder folder;
    std::filesystem::create_directory(folder.File("dir.txt"));
    TestUtil::WriteFile(folder.File("target"), "t");
    std::filesystem::create_symlink(folder.File("target"), folder.File("link.txt"));
    TestUtil::WriteFile(folder.File("file.txt"), "f");

    // The folder is empty, so std::filesystem::remove would have deleted it; the refusal has to
    // come from its type, not from its contents.
    EXPECT_FALSE(CFileSystem::DeleteFile(folder.File("dir.txt")));
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("dir.txt")));
    EXPECT_TRUE(CFileSystem::DeleteFile(folder.File("link.txt")));
    EXPECT_EQ(TestUtil::ReadFile(folder.File("target")), "t");
    EXPECT_TRUE(CFileSystem::DeleteFile(folder.File("file.txt")));
    EXPECT_FALSE(CFileSystem::PathExists(folder.File("file.txt")));
    EXPECT_FALSE(CFileSystem::DeleteFile(folder.File("never.txt")));
}
