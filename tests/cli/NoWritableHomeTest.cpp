// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line converter where no folder of the user's can be written: without HOME,
// with a home it cannot write, with configuration and cache folders it cannot make, and
// as another user who shares nothing with the one who built it. Each converts every
// script in every encoding asked exactly as a run in a normal home does, and leaves
// nothing behind: no private folder in the temporary folder it was given, nothing in the
// places it could not write.
//
// Root writes whatever the permissions say, so where these tests run as root a folder
// that cannot be written is shown either to the user nobody (a root-owned folder of mode
// 0555) or, for root itself, as a path through a regular file, which no one can make.
#include "support/Fixtures.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Latin1 fails the CJK text, the CJK encodings fail the rest: each way the output must
// match the normal run's to the byte.
const char* const kEncodings[] = {"UTF-8", "GBK", "Big5", "EUC-JP", "KSX1001", "KOI8-R", "ISO-8859-7"};

struct CUser
{
    uid_t nUid;
    gid_t nGid;
};

// Whether a user other than the owner may run the program at path: every folder on the way
// searchable by others, and the file readable and executable by them. A checkout in a
// private folder is not.
bool OthersCanRun(const fs::path& path)
{
    std::error_code ec;
    const fs::perms file = fs::status(path, ec).permissions();
    if (ec || (file & fs::perms::others_exec) == fs::perms::none ||
        (file & fs::perms::others_read) == fs::perms::none)
        return false;
    for (fs::path folder = fs::absolute(path).parent_path();; folder = folder.parent_path())
    {
        const fs::perms perms = fs::status(folder, ec).permissions();
        if (ec || (perms & fs::perms::others_exec) == fs::perms::none)
            return false;
        if (folder == folder.root_path())
            return true;
    }
}

// The user nobody, when there is one and it can run the built programs.
std::optional<CUser> Nobody()
{
    const passwd* pw = ::getpwnam("nobody");
    if (!pw || !OthersCanRun(TestUtil::BinFolder() + "vorlix-pdftotext"))
        return std::nullopt;
    return CUser{pw->pw_uid, pw->pw_gid};
}

// The fixtures of every script, in a folder everyone can read.
class CInputs
{
public:
    CInputs()
    {
        fs::permissions(m_folder.Path(), fs::perms::owner_all | fs::perms::group_read |
                                             fs::perms::group_exec | fs::perms::others_read |
                                             fs::perms::others_exec);
        int nCount = 0;
        const Fixtures::Script* scripts = Fixtures::Scripts(&nCount);
        for (int i = 0; i < nCount; ++i)
        {
            const std::string path = m_folder.File(std::string(scripts[i].name) + ".pdf");
            fs::copy_file(Fixtures::Path(scripts[i].name), path);
            fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            m_arrFiles.push_back(path);
            m_arrNames.push_back(scripts[i].name);
        }
    }
    const std::vector<std::string>& Files() const { return m_arrFiles; }
    const std::vector<std::string>& Names() const { return m_arrNames; }

private:
    CTestFolder m_folder;
    std::vector<std::string> m_arrFiles, m_arrNames;
};

// One run of the converter with exactly the environment given (and PATH), as user, when
// given; standard error is returned in strErr.
CProcessResult RunAs(const std::vector<std::string>& arrArgs, const std::vector<std::string>& arrEnv,
                     const std::optional<CUser>& user, const std::string& strErrFile)
{
    const std::string tool = TestUtil::BinFolder() + "vorlix-pdftotext";
    std::vector<std::string> args{"vorlix-pdftotext"};
    args.insert(args.end(), arrArgs.begin(), arrArgs.end());
    std::vector<std::string> env = arrEnv;
    env.push_back(std::string("PATH=") + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin"));
    std::vector<char*> argv, envp;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    CProcessResult result;
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        const int fd = ::open(strErrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ::dup2(fd, 2) < 0 || ::chdir("/") != 0)
            ::_exit(126);
        if (user && (::setgroups(0, nullptr) != 0 || ::setgid(user->nGid) != 0 || ::setuid(user->nUid) != 0))
            ::_exit(126);
        ::execve(tool.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.nExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.strErr = TestUtil::ReadFile(strErrFile);
    return result;
}

// The texts of every file in every encoding, keyed "encoding/name"; each run writes into a
// folder of its own under strOutput.
std::map<std::string, std::string> ConvertAll(const CInputs& inputs, const std::vector<std::string>& arrEnv,
                                              const std::optional<CUser>& user, const std::string& strOutput,
                                              const std::string& strLabel)
{
    CTestFolder logs;
    std::map<std::string, std::string> texts;
    for (const char* encoding : kEncodings)
    {
        const std::string out = strOutput + encoding + "/";
        fs::create_directory(out);
        if (user && ::chown(out.c_str(), user->nUid, user->nGid) != 0)
            ADD_FAILURE() << "cannot give " << out << " to the user";
        std::vector<std::string> args{"-qq", "-e", encoding, "-o", out};
        args.insert(args.end(), inputs.Files().begin(), inputs.Files().end());
        const CProcessResult r = RunAs(args, arrEnv, user, logs.File("err"));
        EXPECT_EQ(r.nExit, 0) << strLabel << ", " << encoding << ": " << r.strErr;
        EXPECT_EQ(r.strErr, "") << strLabel << ", " << encoding;
        for (const std::string& name : inputs.Names())
            texts[std::string(encoding) + "/" + name] = TestUtil::ReadFile(out + name + ".txt");
    }
    return texts;
}

// A folder for one run's temporary folder, the user's own.
std::string TempFolderFor(const CTestFolder& parent, const std::string& strName,
                          const std::optional<CUser>& user)
{
    const std::string folder = parent.File(strName);
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all);
    if (user && ::chown(folder.c_str(), user->nUid, user->nGid) != 0)
        ADD_FAILURE() << "cannot give " << folder << " to the user";
    return folder;
}

void OpenToOthers(const std::string& strFolder)
{
    fs::permissions(strFolder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
}

class NoWritableHomeTest : public ::testing::Test
{
protected:
    // The texts of the normal run, made on first use: a home of its own that can be written.
    const std::map<std::string, std::string>& Normal()
    {
        if (!m_normal.empty())
            return m_normal;
        const std::string home = m_work.File("home/");
        fs::create_directory(home);
        const std::string out = m_work.File("normal/");
        fs::create_directory(out);
        m_normal = ConvertAll(
            m_inputs,
            {"HOME=" + home, "XDG_CONFIG_HOME=" + home + ".config", "XDG_CACHE_HOME=" + home + ".cache"},
            std::nullopt, out, "normal run");
        // It is what it should be: never empty, and the reference tool's text for each
        // script in its own encoding where that tool knows the encoding.
        for (const auto& [key, text] : m_normal)
            EXPECT_NE(text, "") << key;
        int nCount = 0;
        const Fixtures::Script* scripts = Fixtures::Scripts(&nCount);
        for (int i = 0; i < nCount; ++i)
        {
            const auto it = m_normal.find(std::string(scripts[i].encoding) + "/" + scripts[i].name);
            if (it == m_normal.end())
                continue;
            const std::string reference = TestUtil::ReferenceText(
                m_inputs.Files()[static_cast<std::size_t>(i)], scripts[i].encoding, 1, 1);
            if (!reference.empty())
            {
                EXPECT_EQ(it->second, reference) << it->first;
            }
        }
        return m_normal;
    }

    // Converts as strLabel says and compares with the normal run; the temporary folder given
    // is empty afterwards.
    void ExpectSameAsNormal(const std::string& strLabel, std::vector<std::string> arrEnv,
                            const std::optional<CUser>& user)
    {
        SCOPED_TRACE(strLabel);
        CTestFolder scratch;
        OpenToOthers(scratch.Path());
        const std::string tmp = TempFolderFor(scratch, "tmp", user);
        const std::string out = scratch.File("out/");
        fs::create_directory(out);
        arrEnv.push_back("TMPDIR=" + tmp);
        const auto texts = ConvertAll(m_inputs, arrEnv, user, out, strLabel);
        for (const auto& [key, text] : Normal())
            EXPECT_EQ(texts.at(key), text) << key;
        EXPECT_TRUE(fs::is_empty(tmp)) << "left in the temporary folder";
    }

    CTestFolder m_work;
    CInputs m_inputs;
    std::map<std::string, std::string> m_normal;
};
} // namespace

TEST_F(NoWritableHomeTest, WithoutAHomeItCanWriteItConvertsAsInANormalHome)
{
    const bool bRoot = ::geteuid() == 0;
    const std::optional<CUser> nobody = bRoot ? Nobody() : std::nullopt;

    ExpectSameAsNormal("HOME unset", {}, std::nullopt);

    // A home that exists but cannot be written: root-owned and 0555, which root alone
    // could still write, so under root the run is nobody's.
    CTestFolder homes;
    OpenToOthers(homes.Path());
    const std::string readOnlyHome = homes.File("read-only-home");
    fs::create_directory(readOnlyHome);
    fs::permissions(readOnlyHome, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read |
                                      fs::perms::others_exec);
    if (!bRoot || nobody)
        ExpectSameAsNormal("HOME read-only", {"HOME=" + readOnlyHome}, nobody);
    EXPECT_TRUE(fs::is_empty(readOnlyHome));

    // Configuration and cache folders that cannot be made (a path through a file for root,
    // a folder of mode 0555 for anyone else), beside a home that could be written: it is
    // not used in their place.
    const std::string writableHome = homes.File("writable-home");
    fs::create_directory(writableHome);
    std::string config, cache;
    if (bRoot)
    {
        TestUtil::WriteFile(homes.File("file"), "");
        config = homes.File("file/config");
        cache = homes.File("file/cache");
    }
    else
    {
        config = homes.File("config");
        cache = homes.File("cache");
        for (const std::string& folder : {config, cache})
        {
            fs::create_directory(folder);
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        }
    }
    ExpectSameAsNormal("configuration and cache folders unwritable",
                       {"HOME=" + writableHome, "XDG_CONFIG_HOME=" + config, "XDG_CACHE_HOME=" + cache},
                       std::nullopt);
    EXPECT_TRUE(fs::is_empty(writableHome));
    if (bRoot)
    {
        EXPECT_EQ(TestUtil::ReadFile(homes.File("file")), "");
    }
    else
    {
        for (const std::string& folder : {config, cache})
            EXPECT_TRUE(fs::is_empty(folder)) << folder;
    }
}

TEST_F(NoWritableHomeTest, AnotherUserSharingNothingConvertsAsTheNormalRunDoes)
{
    const std::optional<CUser> nobody = ::geteuid() == 0 ? Nobody() : std::nullopt;
    if (!nobody)
        GTEST_SKIP()
            << "runs as another user only when the tests run as root and the built programs are open to "
               "other users";
    // nobody's own home, as the password file has it: a folder that does not exist.
    const passwd* pw = ::getpwnam("nobody");
    const std::string home = pw && pw->pw_dir ? pw->pw_dir : "/nonexistent";
    const bool bHomeWasThere = fs::exists(home);
    ExpectSameAsNormal("nobody", {"HOME=" + home, "USER=nobody", "LOGNAME=nobody"}, nobody);
    EXPECT_EQ(fs::exists(home), bHomeWasThere);
}
