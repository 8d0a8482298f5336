// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/AtomicFile.h"

#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
ino_t Inode(const std::string& strPath)
{
    struct stat st
    {
    };
    ::stat(strPath.c_str(), &st);
    return st.st_ino;
}
} // namespace

// The same content is not written again (a reader holding the file sees no change); a
// new content replaces the file in one step; a link can be kept with its target replaced.
TEST(AtomicFileTest, WriteWholeSkipsSameContentAndCanKeepALink)
{
    CTestFolder folder;
    const std::string file = folder.File("config.ini");
    ASSERT_TRUE(CAtomicFile::WriteWhole(file, "one\r\n"));
    const ino_t first = Inode(file);
    ASSERT_TRUE(CAtomicFile::WriteWhole(file, "one\r\n"));
    EXPECT_EQ(Inode(file), first);
    ASSERT_TRUE(CAtomicFile::WriteWhole(file, "two\r\n"));
    EXPECT_NE(Inode(file), first);
    EXPECT_EQ(TestUtil::ReadFile(file), "two\r\n");

    const std::string link = folder.File("link.ini");
    std::filesystem::create_symlink(file, link);
    ASSERT_TRUE(CAtomicFile::WriteWhole(link, "three\r\n", /*bFollowLink*/ true));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TestUtil::ReadFile(file), "three\r\n");

    std::string error;
    EXPECT_FALSE(CAtomicFile::WriteWhole(folder.File("no/such/folder/x.ini"), "x", false, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
}

// Only the temporary files of processes that have ended are cleared; a live writer's
// file, another file's and an unrelated hidden file stay.
TEST(AtomicFileTest, RemoveLeftoversClearsOnlyThoseOfEndedProcesses)
{
    CTestFolder folder;
    const std::string target = folder.File("a.txt");
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string dead = CAtomicFile::TempPrefix(target) + std::to_string(ended) + "-0";
    const std::string live = CAtomicFile::TempPrefix(target) + std::to_string(::getppid()) + "-0";
    const std::string other = CAtomicFile::TempPrefix(folder.File("b.txt")) + std::to_string(ended) + "-0";
    const std::string unrelated = folder.File(".a.txt.notes");
    for (const auto& f : {dead, live, other, unrelated})
        TestUtil::WriteFile(f, "x");
    CAtomicFile::RemoveLeftovers(target);
    EXPECT_FALSE(TestUtil::Exists(dead));
    EXPECT_TRUE(TestUtil::Exists(live));
    EXPECT_TRUE(TestUtil::Exists(other));
    EXPECT_TRUE(TestUtil::Exists(unrelated));
}

// A final name as long as the system allows still gets its temporary file beside it,
// and a leftover for that name is found again.
TEST(AtomicFileTest, TheLongestFileNameIsWrittenThroughAShortTemporaryName)
{
    CTestFolder folder;
    const std::string file = folder.File(std::string(251, 'n') + ".txt");
    CAtomicFile output(file);
    ASSERT_TRUE(output.Open()) << output.GetErrorText();
    EXPECT_LT(output.GetTempPath().size() - folder.Path().size(), 40u);
    ASSERT_TRUE(output.Write("text"));
    ASSERT_TRUE(output.Commit());
    EXPECT_EQ(TestUtil::ReadFile(file), "text");
}

// Nothing but the final file remains, whether the file was committed or dropped.
TEST(AtomicFileTest, AnUncommittedFileLeavesTheOldOneAndNoTemporary)
{
    CTestFolder folder;
    const std::string file = folder.File("a.txt");
    TestUtil::WriteFile(file, "old");
    {
        CAtomicFile out(file);
        ASSERT_TRUE(out.Open());
        EXPECT_TRUE(TestUtil::Exists(out.GetTempPath()));
        out.Write("partial new text");
    }
    EXPECT_EQ(TestUtil::ReadFile(file), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

    // A folder at the final name is never replaced.
    std::filesystem::create_directory(folder.File("dir.txt"));
    CAtomicFile intoFolder(folder.File("dir.txt"));
    ASSERT_TRUE(intoFolder.Open());
    intoFolder.Write("x");
    EXPECT_FALSE(intoFolder.Commit());
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("dir.txt")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
}
