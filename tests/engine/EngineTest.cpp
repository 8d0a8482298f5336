// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/EngineConfig.h"
#include "engine/EngineDataFolder.h"
#include "engine/EngineDocument.h"
#include "engine/EngineSession.h"
#include "support/Fixtures.h"
#include "support/TestFolders.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <latch>
#include <optional>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

// A small configuration with one map of its own, under strFolder.
CEngineConfig SmallConfig(const std::string& strFolder)
{
    // Parse resolves the relative name gbk.map against its second argument, so strFolder has to be
    // the folder written to here. The name is appended directly, so strFolder must end in a slash.
    TestUtil::WriteFile(strFolder + "gbk.map", "0020 20\n");
    CEngineConfig config;
    config.Parse("unicodeMap GBK gbk.map\ncMapDir Adobe-GB1 " + TestUtil::BinFolder() + "Unicode/CMap\n",
                 strFolder);
    return config;
}

// The names directly inside a folder, not those further down. They are sorted because
// directory_iterator gives no fixed order and the callers compare whole lists.
std::vector<std::string> Entries(const std::string& strFolder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(strFolder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The id of a child that has already ended. Waiting for it matters: until it is reaped it stays in
// the process table and its id still counts as existing. The child leaves by _exit so that it runs
// none of the exit handlers copied from the test program.
pid_t EndedProcess()
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}
} // namespace

TEST(EngineConfigTest, ReadsTheCommandsOfTheConfigurationSyntax)
{
    CEngineConfig config;
    // The input mixes CRLF and LF ends, tabs, doubled spaces, a quoted path and a trailing
    // comment, so each has to be handled in the same pass.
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
    // The quotes keep the path whole despite its space. The later line "unicodeMap Missing" has no
    // file and therefore adds no second entry.
    EXPECT_EQ(config.m_arrUnicodeMap, (std::vector<CEngineConfig::Named>{{"Latin2", "/a b/Latin2.map"}}));
    // Only a relative path gets the base: relative/gb becomes /base/relative/gb, while /cmaps
    // below stays as written.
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
    // The name ../escape would lead out of the unicodeMap folder if it were used as an entry's
    // name, so it must be dropped while the valid GBK line beside it is kept.
    config.Parse("unicodeMap GBK gbk.map\nunicodeMap ../escape gbk.map\ncMapDir Adobe-GB1 /nowhere\n"
                 "toUnicodeDir /tu\n",
                 base.Path());
    const std::string folder = CEngineDataFolder::Prepare(config, {base.File("engine")});
    ASSERT_FALSE(folder.empty());
    // The map is linked, not copied: the entry's target is the path that Parse resolved.
    EXPECT_EQ(fs::read_symlink(folder + "unicodeMap/GBK"), base.File("gbk.map"));
    std::vector<std::string> entries;
    for (const auto& sub : {"unicodeMap", "cidToUnicode", "nameToUnicode", "cMap"})
        for (const auto& e : fs::directory_iterator(folder + sub))
            entries.push_back(std::string(sub) + "/" + e.path().filename().string());
    std::sort(entries.begin(), entries.end());
    // A toUnicodeDir has no name of its own, so it appears in cMap under a numbered one,
    // toUnicode-0. Adobe-GB1 is listed although this test never creates /nowhere.
    EXPECT_EQ(entries, (std::vector<std::string>{"cMap/Adobe-GB1", "cMap/toUnicode-0", "unicodeMap/GBK"}));
    EXPECT_FALSE(TestUtil::Exists(base.File("escape")));
    // The same configuration reuses its folder; another one gets its own.
    EXPECT_EQ(CEngineDataFolder::Prepare(config, {base.File("engine")}), folder);
    CEngineConfig other;
    EXPECT_NE(CEngineDataFolder::Prepare(other, {base.File("engine")}), folder);
}

// Processes and threads that need the same folder at the same moment all get one
// complete folder; the losers of the race leave nothing behind.
TEST(EngineDataFolderTest, SimultaneousPreparationsShareOneCompleteFolder)
{
    CTestFolder maps, base;
    const CEngineConfig config = SmallConfig(maps.Path());
    constexpr int kThreads = 8;
    // The count equals the number of threads, so the last arrival releases them all together. With
    // fewer threads than the count, every one would wait for ever.
    std::latch start(kThreads);
    std::vector<std::string> folders(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back(
            [&, i]
            {
                start.arrive_and_wait();
                // Each thread writes only its own element of a vector that is already full size,
                // so no lock is needed. The results are read after the joins.
                folders[i] = CEngineDataFolder::Prepare(config, {base.Path()});
            });
    for (auto& t : threads)
        t.join();
    ASSERT_FALSE(folders[0].empty());
    for (const auto& folder : folders)
        EXPECT_EQ(folder, folders[0]);
    EXPECT_EQ(fs::read_symlink(folders[0] + "unicodeMap/GBK"), maps.File("gbk.map"));
    // One entry means that no thread left a second folder or a half-made one in the base.
    EXPECT_EQ(Entries(base.Path()).size(), 1u);
}

// What the program did not put complete at a folder's name is never used, changed or
// removed: the next name serves. Half-made folders of ended processes are cleared.
TEST(EngineDataFolderTest, SomethingElseAtTheNameIsLeftAlone)
{
    CTestFolder maps, first;
    const CEngineConfig config = SmallConfig(maps.Path());
    // The name depends on the configuration and not on the base, so preparing once in a separate
    // folder tells which name to block below. The returned path ends in a slash, hence parent_path
    // before filename.
    const std::string name =
        fs::path(CEngineDataFolder::Prepare(config, {first.Path()})).parent_path().filename();
    ASSERT_EQ(name.rfind("engine-", 0), 0u);

    for (const char* kind : {"file", "half-made folder"})
    {
        CTestFolder base;
        const std::string blocked = base.File(name);
        // Converted to a string because comparing two char pointers would compare addresses, not
        // text.
        if (std::string(kind) == "file")
            TestUtil::WriteFile(blocked, "not ours");
        else
            fs::create_directories(blocked + "/unicodeMap");
        const std::string folder = CEngineDataFolder::Prepare(config, {base.Path()});
        // With engine-X taken, the result is engine-X.1/ in the same base, for a plain file and
        // for an incomplete folder alike.
        EXPECT_EQ(folder, blocked + ".1/") << kind;
        EXPECT_TRUE(TestUtil::Exists(folder + "unicodeMap/GBK")) << kind;
        if (std::string(kind) == "file")
            EXPECT_EQ(TestUtil::ReadFile(blocked), "not ours");
        else
            EXPECT_EQ(Entries(blocked), std::vector<std::string>{"unicodeMap"});
    }

    CTestFolder base;
    // A half-made folder carries the id of the process making it, as in engine-X.part-123-0. That
    // id decides whether it may be cleared.
    const std::string dead = name + ".part-" + std::to_string(EndedProcess()) + "-0";
    // The parent process is still running and is not this one, so its folder has to count as work
    // in progress.
    const std::string live = name + ".part-" + std::to_string(::getppid()) + "-0";
    fs::create_directories(base.File(dead) + "/cMap");
    fs::create_directories(base.File(live) + "/cMap");
    EXPECT_EQ(CEngineDataFolder::Prepare(config, {base.Path()}), base.File(name) + "/");
    // The dead process's folder is gone and the live one's remains. The finished name sorts first
    // because it is a prefix of the other.
    EXPECT_EQ(Entries(base.Path()), (std::vector<std::string>{name, live}));
}

// The program and its workers look for the engine folder in the same places, in the same
// order, from the configuration file and the environment alone: first the user's cache.
TEST(EngineDataFolderTest, TheBasesComeFromTheCacheTheRuntimeFolderAndTheConfiguration)
{
    CTestFolder folders;
    // Only "runtime" is created. The case "missing runtime" names a folder that does not exist,
    // and that base is then left out.
    fs::create_directories(folders.File("runtime"));
    const std::string sub = "vorlix-pdf-to-text/";
    const std::string beside = "/settings/EngineData/";
    struct Case
    {
        const char* name;
        // An empty optional leaves the variable unset, which differs from setting it to an empty
        // string.
        std::optional<std::string> cache, home, runtime;
        std::vector<std::string> expected;
    };
    // A set cache folder wins over the one under home, the runtime folder comes after either, and
    // the folder beside the configuration is last. Relative values of the cache or home variable
    // add nothing.
    const Case cases[] = {
        {"cache",
         folders.File("cache"),
         folders.File("home"),
         std::nullopt,
         {folders.File("cache/") + sub, beside}},
        {"home cache",
         std::nullopt,
         folders.File("home"),
         std::nullopt,
         {folders.File("home/.cache/") + sub, beside}},
        {"runtime",
         std::nullopt,
         folders.File("home"),
         folders.File("runtime"),
         {folders.File("home/.cache/") + sub, folders.File("runtime/") + sub, beside}},
        {"missing runtime",
         std::nullopt,
         folders.File("home"),
         folders.File("none"),
         {folders.File("home/.cache/") + sub, beside}},
        {"relative cache, no home", "cache", std::nullopt, std::nullopt, {beside}},
        {"relative home", std::nullopt, "home", std::nullopt, {beside}},
    };
    for (const Case& c : cases)
    {
        CScopedEnvironment env;
        env.Set("XDG_CACHE_HOME", c.cache);
        env.Set("HOME", c.home);
        env.Set("XDG_RUNTIME_DIR", c.runtime);
        EXPECT_EQ(CEngineDataFolder::BasesFor("/settings/CMapConfig.ini"), c.expected) << c.name;
    }
    // A configuration named by a relative path adds no folder: nothing goes into the
    // current folder.
    CScopedEnvironment env;
    // With all three variables unset, the configuration's own path is the only source left for a
    // base.
    for (const char* name : {"XDG_CACHE_HOME", "HOME", "XDG_RUNTIME_DIR"})
        env.Set(name, std::nullopt);
    EXPECT_EQ(CEngineDataFolder::BasesFor("CMapConfig.ini"), std::vector<std::string>{});
}

// A base that cannot be written is passed over for the next; when none serves, a private
// folder that goes with the process holds it: nothing is left in the temporary folder.
TEST(EngineDataFolderTest, FallsBackToTheNextBaseThenToAPrivateOne)
{
    CTestFolder maps, folders, tmp;
    const CEngineConfig config = SmallConfig(maps.Path());
    const std::string blocked = folders.File("blocked"); // a file: nothing can be made under it
    TestUtil::WriteFile(blocked, "");
    const std::string folder =
        CEngineDataFolder::Prepare(config, {blocked + "/cache/", folders.File("next/")});
    EXPECT_EQ(folder.rfind(folders.File("next/engine-"), 0), 0u) << folder;
    EXPECT_TRUE(TestUtil::Exists(folder + "unicodeMap/GBK"));

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    // The private folder lasts as long as its process, so a child makes it and the parent looks at
    // what remains after the child has ended.
    const pid_t child = ::fork();
    if (child == 0)
    {
        // Set after the fork, so the temporary folder changes for the child alone.
        setenv("TMPDIR", tmp.Path().c_str(), 1);
        const std::string folder =
            CEngineDataFolder::Prepare(config, {blocked + "/cache/", blocked + "/last/"});
        // Checked before the exit, while the folder still exists; the parent could no longer tell
        // whether it was complete.
        const bool complete = TestUtil::Exists(folder + "unicodeMap/GBK");
        const std::string report = (complete ? "complete " : "incomplete ") + folder;
        [[maybe_unused]] const auto n = ::write(pipeFds[1], report.data(), report.size());
        ::close(pipeFds[1]);
        // exit runs the exit handlers and static destructors, which _exit would skip, and the
        // parent expects the folder to be gone afterwards.
        std::exit(0);
    }
    ::close(pipeFds[1]);
    std::string report;
    char buffer[4096];
    // The read returns 0 only when every write end is closed, which is why the parent closes its
    // own first. Otherwise this loop would never end.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(report.rfind("complete " + tmp.Path() + "vorlix-pdf-to-text-", 0), 0u) << report;
    EXPECT_TRUE(Entries(tmp.Path()).empty());
}

TEST(EngineSessionTest, ExistsOnlyWhileAConversionNeedsIt)
{
    CTestFolder data;
    TestUtil::WriteFile(data.File("CMapConfig.ini"), "");
    // Checked before, during and after the inner block, so the session's lifetime alone accounts
    // for the change.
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
    // The checks below must work with no session, so one left active by another test would make
    // them prove nothing.
    ASSERT_FALSE(CEngineSession::IsActive());
    EXPECT_EQ(CEngineDocument(Fixtures::Path("pages12")).GetNumPages(), 12);
    EXPECT_TRUE(CEngineDocument(Fixtures::Path("pages12")).OkToCopy());
    EXPECT_FALSE(CEngineDocument(Fixtures::Path("nocopy")).OkToCopy());
    // A document that forbids copying still opens: the permission and the success of opening are
    // separate answers.
    EXPECT_TRUE(CEngineDocument(Fixtures::Path("nocopy")).IsOk());
    // "userpw" is among these because no password is given here.
    for (const char* bad : {"invalid", "truncated", "empty", "userpw"})
        EXPECT_FALSE(CEngineDocument(Fixtures::Path(bad)).IsOk()) << bad;
    EXPECT_FALSE(CEngineDocument(Fixtures::Folder() + "missing.pdf").IsOk());
    EXPECT_TRUE(CEngineDocument(Fixtures::Path("pages0")).IsOk());
    // Zero pages is a valid count for a document that opened, so it must not be taken for a
    // failure.
    EXPECT_EQ(CEngineDocument(Fixtures::Path("pages0")).GetNumPages(), 0);
}
