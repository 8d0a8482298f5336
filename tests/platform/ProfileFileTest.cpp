#include "platform/ProfileFile.h"
#include "platform/FileSystem.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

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
    EXPECT_EQ(CProfileFile::GetInt(file, "general", "a", 0), 12);
    EXPECT_EQ(CProfileFile::GetInt(file, "General", "B", 0), -4);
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
    EXPECT_TRUE(CProfileFile::WriteString(file, "First", "N", "new"));
    EXPECT_TRUE(CProfileFile::WriteString(file, "Added", "Q", "q"));
    EXPECT_EQ(TestUtil::ReadFile(file), "# note\n[First]\nK=v\nN=new\n\n[Last]\nZ=1\n[Added]\nQ=q\n");
}

TEST(ProfileFileTest, AFailedWriteLeavesTheFileAsItWas)
{
    CTestFolder folder;
    EXPECT_FALSE(CProfileFile::WriteString(folder.File("missing/a.ini"), "General", "A", "1"));
    EXPECT_FALSE(TestUtil::Exists(folder.File("missing")));
}

TEST(FileSystemTest, DeletingRemovesFilesAndLinksButNeverFolders)
{
    CTestFolder folder;
    std::filesystem::create_directory(folder.File("dir.txt"));
    TestUtil::WriteFile(folder.File("target"), "t");
    std::filesystem::create_symlink(folder.File("target"), folder.File("link.txt"));
    TestUtil::WriteFile(folder.File("file.txt"), "f");

    EXPECT_FALSE(CFileSystem::DeleteFile(folder.File("dir.txt")));
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("dir.txt")));
    EXPECT_TRUE(CFileSystem::DeleteFile(folder.File("link.txt")));
    EXPECT_EQ(TestUtil::ReadFile(folder.File("target")), "t");
    EXPECT_TRUE(CFileSystem::DeleteFile(folder.File("file.txt")));
    EXPECT_FALSE(CFileSystem::PathExists(folder.File("file.txt")));
    EXPECT_FALSE(CFileSystem::DeleteFile(folder.File("never.txt")));
}
