// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/EngineDataFolder.h"

#include "engine/EngineConfig.h"
#include "platform/KnownFolders.h"
#include "platform/PrivateFolder.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>
#include <vector>

#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// The program's own folder inside the user's cache and runtime folders.
constexpr const char kSharedSubfolder[] = "vorlix-pdf-to-text/";
// Written last into a folder being built: a folder holding it with the configuration's
// fingerprint is complete.
constexpr const char kStampName[] = "fingerprint";
// Temporary folders are NAME.part-PID-N, so that those of killed processes can be found.
constexpr const char kPartMark[] = ".part-";
// How many names a configuration may take when something foreign blocks the first.
constexpr int kNames = 4;

std::atomic<unsigned> g_nCounter{0};

std::mutex g_cacheMutex;
std::map<std::string, std::string> g_cache; // bases + fingerprint, folder

std::string Fnv1a(const std::string& s)
{
    std::uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : s)
    {
        h ^= c;
        h *= 1099511628211ULL;
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

std::string WithSlash(const std::string& s)
{
    return s.empty() || s.back() == '/' ? s : s + "/";
}

// A name the configuration gives must stay one entry inside its folder.
bool IsPlainName(const std::string& s)
{
    return !s.empty() && s != "." && s != ".." && s.find('/') == std::string::npos;
}

bool Link(const std::string& strTarget, const fs::path& link)
{
    std::error_code ec;
    fs::create_symlink(fs::path(strTarget), link, ec);
    if (!ec)
        return true;
    // Where links are not available, copy the file or folder. A missing target has
    // nothing to copy: the engine then finds that map missing, as it would with the
    // configuration file itself.
    if (!fs::exists(fs::path(strTarget), ec))
        return true;
    fs::copy(fs::path(strTarget), link, fs::copy_options::recursive, ec);
    return !ec;
}

enum class State
{
    Absent,
    Complete,
    Foreign, // something at the name that is not a complete folder of this configuration
};

State Inspect(const std::string& strFolder, const std::string& strFingerprint)
{
    struct stat st;
    if (::lstat(strFolder.c_str(), &st) != 0)
        return errno == ENOENT ? State::Absent : State::Foreign;
    if (!S_ISDIR(st.st_mode))
        return State::Foreign;
    std::ifstream in(strFolder + "/" + kStampName, std::ios::binary);
    std::ostringstream stamp;
    stamp << in.rdbuf();
    return in && stamp.str() == strFingerprint ? State::Complete : State::Foreign;
}

// Removes the temporary folders that ended processes left while building strName.
void RemoveStaleParts(const std::string& strBase, const std::string& strName)
{
    const std::string prefix = strName + kPartMark;
    std::error_code ec;
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(fs::path(strBase), ec), end; !ec && it != end; it.increment(ec))
    {
        const std::string entry = it->path().filename().string();
        if (entry.compare(0, prefix.size(), prefix) != 0)
            continue;
        char* after = nullptr;
        const long pid = std::strtol(entry.c_str() + prefix.size(), &after, 10);
        if (pid <= 0 || *after != '-' || pid == ::getpid())
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            stale.push_back(it->path());
    }
    for (const auto& path : stale)
        fs::remove_all(path, ec);
}

} // namespace

std::vector<std::string> CEngineDataFolder::BasesFor(const std::string& strConfigFile)
{
    std::vector<std::string> bases;
    const std::string cache = CKnownFolders::CacheFolder();
    if (!cache.empty())
        bases.push_back(cache + kSharedSubfolder);
    // The runtime folder is the user's own by definition; use it only when it exists.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    if (runtime && runtime[0] == '/' && fs::is_directory(fs::path(runtime), ec))
        bases.push_back(WithSlash(runtime) + kSharedSubfolder);
    // Never the current folder: a configuration named by a relative path adds nothing.
    if (!strConfigFile.empty() && strConfigFile.front() == '/')
        bases.push_back(strConfigFile.substr(0, strConfigFile.rfind('/') + 1) + "EngineData/");
    return bases;
}

bool CEngineDataFolder::Populate(const CEngineConfig& config, const std::string& strFingerprint,
                                 const std::string& strFolder)
{
    const fs::path root(strFolder);
    std::error_code ec;
    for (const char* sub : {"nameToUnicode", "cidToUnicode", "unicodeMap", "cMap"})
    {
        fs::create_directories(root / sub, ec);
        if (ec)
            return false;
    }
    // A missing target is linked all the same: the engine then finds the map missing
    // when a conversion needs it, as it would with the configuration file itself.
    bool ok = true;
    int n = 0;
    for (const auto& file : config.m_arrNameToUnicode)
        ok = Link(file, root / "nameToUnicode" / (std::to_string(n++))) && ok;
    for (const auto& [name, file] : config.m_arrCidToUnicode)
        if (IsPlainName(name) && !fs::exists(fs::symlink_status(root / "cidToUnicode" / name, ec)))
            ok = Link(file, root / "cidToUnicode" / name) && ok;
    for (const auto& [name, file] : config.m_arrUnicodeMap)
        if (IsPlainName(name) && !fs::exists(fs::symlink_status(root / "unicodeMap" / name, ec)))
            ok = Link(file, root / "unicodeMap" / name) && ok;
    for (const auto& [name, folder] : config.m_arrCMapDir)
        if (IsPlainName(name) && !fs::exists(fs::symlink_status(root / "cMap" / name, ec)))
            ok = Link(folder, root / "cMap" / name) && ok;
    // Every entry of cMap/ is also searched for Unicode mapping CMaps; a folder named
    // only for that purpose gets a name that no character collection has.
    n = 0;
    for (const auto& folder : config.m_arrToUnicodeDir)
        ok = Link(folder, root / "cMap" / ("toUnicode-" + std::to_string(n++))) && ok;
    if (!ok)
        return false;
    std::ofstream stamp(root / kStampName, std::ios::binary);
    stamp << strFingerprint;
    stamp.close();
    return !stamp.fail();
}

std::string CEngineDataFolder::Build(const CEngineConfig& config, const std::string& strFingerprint,
                                     const std::string& strBaseFolder)
{
    std::error_code ec;
    fs::create_directories(fs::path(strBaseFolder), ec);
    const std::string name = "engine-" + Fnv1a(strFingerprint);
    bool cleaned = false;
    for (int i = 0; i < kNames; ++i)
    {
        const std::string final =
            strBaseFolder + name + (i == 0 ? std::string() : std::string(".").append(std::to_string(i)));
        State state = Inspect(final, strFingerprint);
        if (state == State::Complete)
            return final + "/";
        if (state == State::Foreign)
            continue;
        if (!cleaned)
        {
            RemoveStaleParts(strBaseFolder, name);
            cleaned = true;
        }
        const std::string temp = strBaseFolder + name + kPartMark + std::to_string(::getpid()) + "-" +
                                 std::to_string(g_nCounter.fetch_add(1));
        if (!Populate(config, strFingerprint, temp))
        {
            fs::remove_all(fs::path(temp), ec);
            return {};
        }
        if (::rename(temp.c_str(), final.c_str()) == 0)
            return final + "/";
        fs::remove_all(fs::path(temp), ec);
        // Another process or thread was first: its folder serves as well as this one.
        state = Inspect(final, strFingerprint);
        if (state == State::Complete)
            return final + "/";
        if (state == State::Absent)
            return {};
    }
    return {};
}

std::string CEngineDataFolder::Prepare(const CEngineConfig& config, const std::vector<std::string>& arrBases)
{
    const std::string fingerprint = config.Fingerprint();
    std::string key;
    for (const auto& base : arrBases)
        key += base + '\0';
    key += fingerprint;
    std::error_code ec;
    {
        std::lock_guard lock(g_cacheMutex);
        const auto it = g_cache.find(key);
        if (it != g_cache.end() && fs::is_directory(fs::path(it->second), ec))
            return it->second;
    }

    std::string folder;
    for (const auto& base : arrBases)
        if (folder.empty() && !base.empty())
            folder = Build(config, fingerprint, WithSlash(base));
    if (folder.empty())
    {
        const std::string priv = CPrivateFolder::Path();
        if (!priv.empty())
            folder = Build(config, fingerprint, priv);
    }
    if (!folder.empty())
    {
        std::lock_guard lock(g_cacheMutex);
        g_cache[key] = folder;
    }
    return folder;
}
