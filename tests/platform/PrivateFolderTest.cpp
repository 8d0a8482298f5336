// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PrivateFolder.h"
#include "platform/AtomicFile.h"
#include "support/ScopedEnvironment.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
std::size_t EntryCount(const std::string& strFolder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(strFolder), {}));
}

// Fills a private folder the way the program does: a file, folders of links, a link to
// a folder outside that must survive the removal.
void Fill(const std::string& strFolder, const std::string& strOutside)
{
    TestUtil::WriteFile(strFolder + "CMapConfig.ini", "x");
    fs::create_directories(strFolder + "EngineData/engine-1/cMap");
    fs::create_directory_symlink(strOutside, strFolder + "EngineData/engine-1/cMap/Adobe-GB1");
    fs::create_symlink(strOutside + "map", strFolder + "EngineData/engine-1/map");
    for (int i = 0; i < 300; ++i) // more entries than one reading of a folder returns
        TestUtil::WriteFile(strFolder + "EngineData/f" + std::to_string(i), "");
}

// The child's end: normal exit, or a signal with or without the program's handler.
enum class EEnd
{
    Exit,
    SignalHandled,
    SignalUnhandled,
};

// Makes and fills a private folder in a child process that then ends as asked; returns
// the folder's path and the child's wait status.
std::pair<std::string, int> InChild(const std::string& strTmp, const std::string& strOutside, EEnd eEnd,
                                    int nSignal = SIGTERM)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::close(fds[0]);
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        setenv("TMPDIR", strTmp.c_str(), 1);
        if (eEnd == EEnd::SignalHandled)
            CAtomicFile::RemoveTempFilesOnInterrupt();
        const std::string folder = CPrivateFolder::Path();
        Fill(folder, strOutside);
        [[maybe_unused]] auto n = ::write(fds[1], folder.data(), folder.size());
        ::close(fds[1]);
        if (eEnd != EEnd::Exit)
            ::raise(nSignal);
        std::exit(0);
    }
    ::close(fds[1]);
    std::string folder;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        folder.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return {folder, status};
}
} // namespace

TEST(PrivateFolderTest, IsMadeForTheUserAloneAndRemovedWhole)
{
    CTestFolder tmp, outside;
    TestUtil::WriteFile(outside.File("map"), "kept");
    CScopedEnvironment env;
    env.Set("TMPDIR", tmp.Path());
    CPrivateFolder::Remove();
    EXPECT_EQ(CPrivateFolder::Current(), "");

    const std::string folder = CPrivateFolder::Path();
    ASSERT_EQ(folder.rfind(tmp.Path() + "vorlix-pdf-to-text-", 0), 0u) << folder;
    EXPECT_EQ(folder.back(), '/');
    struct stat st;
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(CPrivateFolder::Path(), folder);
    EXPECT_EQ(CPrivateFolder::Current(), folder);

    Fill(folder, outside.Path());
    CPrivateFolder::Remove();
    EXPECT_EQ(EntryCount(tmp.Path()), 0u);
    EXPECT_EQ(CPrivateFolder::Current(), "");
    // What the links pointed to is untouched.
    EXPECT_EQ(TestUtil::ReadFile(outside.File("map")), "kept");

    // Removed by something else meanwhile: the next use makes a new one.
    const std::string second = CPrivateFolder::Path();
    fs::remove_all(second);
    const std::string third = CPrivateFolder::Path();
    EXPECT_TRUE(fs::is_directory(third));
    CPrivateFolder::Remove();

    // A temporary folder that cannot hold it sends it to /tmp.
    env.Set("TMPDIR", outside.File("map"));
    const std::string fallback = CPrivateFolder::Path();
    EXPECT_EQ(fallback.rfind("/tmp/vorlix-pdf-to-text-", 0), 0u) << fallback;
    CPrivateFolder::Remove();
    EXPECT_FALSE(fs::exists(fallback));
}

// Exit removes the folder; so do the termination signals where the program handles them
// (its own handler still runs and ends it by the signal). A signal the program leaves
// to the system is left alone.
TEST(PrivateFolderTest, GoesWhenTheProcessEnds)
{
    CTestFolder tmp, outside;
    TestUtil::WriteFile(outside.File("map"), "kept");

    const auto [exited, exitStatus] = InChild(tmp.Path(), outside.Path(), EEnd::Exit);
    ASSERT_FALSE(exited.empty());
    EXPECT_TRUE(WIFEXITED(exitStatus));
    EXPECT_FALSE(fs::exists(exited));

    for (const int nSignal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
    {
        const auto [folder, status] = InChild(tmp.Path(), outside.Path(), EEnd::SignalHandled, nSignal);
        ASSERT_FALSE(folder.empty()) << nSignal;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == nSignal) << nSignal;
        EXPECT_FALSE(fs::exists(folder)) << nSignal;
    }
    EXPECT_EQ(EntryCount(tmp.Path()), 0u);
    EXPECT_EQ(TestUtil::ReadFile(outside.File("map")), "kept");

    const auto [unhandled, status] = InChild(tmp.Path(), outside.Path(), EEnd::SignalUnhandled);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_TRUE(fs::exists(unhandled + "CMapConfig.ini"));
    fs::remove_all(unhandled);
}

// A forked child that exits (without running another program) leaves its parent's
// folder in place: only the process that made it removes it.
TEST(PrivateFolderTest, AForkedChildLeavesItsParentsFolder)
{
    CTestFolder tmp;
    CScopedEnvironment env;
    env.Set("TMPDIR", tmp.Path());
    const std::string folder = CPrivateFolder::Path();
    const pid_t child = ::fork();
    if (child == 0)
    {
        // The child's own use gets a folder of its own.
        const bool own = CPrivateFolder::Path() != folder;
        std::exit(own ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(EntryCount(tmp.Path()), 1u);
    CPrivateFolder::Remove();
}
