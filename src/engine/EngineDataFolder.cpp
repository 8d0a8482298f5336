#include "engine/EngineDataFolder.h"

#include "engine/EngineConfig.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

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
    // Where links are not available, copy the file or folder.
    fs::copy(fs::path(strTarget), link, fs::copy_options::recursive, ec);
    return !ec;
}

std::mutex g_cacheMutex;
std::map<std::string, std::string> g_cache; // fingerprint + base, folder

} // namespace

bool CEngineDataFolder::Populate(const CEngineConfig& config, const std::string& strFolder)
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
    int n = 0;
    for (const auto& file : config.m_arrNameToUnicode)
        Link(file, root / "nameToUnicode" / (std::to_string(n++)));
    for (const auto& [name, file] : config.m_arrCidToUnicode)
        if (IsPlainName(name) && !fs::exists(fs::symlink_status(root / "cidToUnicode" / name, ec)))
            Link(file, root / "cidToUnicode" / name);
    for (const auto& [name, file] : config.m_arrUnicodeMap)
        if (IsPlainName(name) && !fs::exists(fs::symlink_status(root / "unicodeMap" / name, ec)))
            Link(file, root / "unicodeMap" / name);
    for (const auto& [name, folder] : config.m_arrCMapDir)
        if (IsPlainName(name) && !fs::exists(fs::symlink_status(root / "cMap" / name, ec)))
            Link(folder, root / "cMap" / name);
    // Every entry of cMap/ is also searched for Unicode mapping CMaps; a folder named
    // only for that purpose gets a name that no character collection has.
    n = 0;
    for (const auto& folder : config.m_arrToUnicodeDir)
        Link(folder, root / "cMap" / ("toUnicode-" + std::to_string(n++)));
    return true;
}

std::string CEngineDataFolder::Prepare(const CEngineConfig& config, const std::string& strBaseFolder)
{
    const std::string fingerprint = config.Fingerprint();
    const std::string key = strBaseFolder + '\0' + fingerprint;
    std::error_code ec;
    {
        std::lock_guard lock(g_cacheMutex);
        const auto it = g_cache.find(key);
        if (it != g_cache.end() && fs::is_directory(fs::path(it->second), ec))
            return it->second;
    }

    const std::string name = "engine-" + Fnv1a(fingerprint);
    std::random_device rd;
    const auto build = [&](const fs::path& base) -> std::string
    {
        std::error_code e;
        fs::create_directories(base, e);
        const fs::path final = base / name;
        if (fs::is_directory(final, e))
            return final.string() + "/";
        // Build beside the final name and move it into place in one step, so another
        // process never sees a half-made folder.
        const fs::path temp =
            base / (name + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        if (!Populate(config, temp.string()))
        {
            fs::remove_all(temp, e);
            return {};
        }
        fs::rename(temp, final, e);
        if (e)
            fs::remove_all(temp, e);
        return fs::is_directory(final, e) ? final.string() + "/" : std::string();
    };

    std::string folder;
    if (!strBaseFolder.empty())
        folder = build(fs::path(strBaseFolder));
    if (folder.empty())
    {
        // A private folder of this process when the data folder cannot be written.
        std::string templ = (fs::temp_directory_path(ec) / "vorlix-engine-XXXXXX").string();
        if (::mkdtemp(templ.data()))
            folder = build(fs::path(templ));
    }
    if (!folder.empty())
    {
        std::lock_guard lock(g_cacheMutex);
        g_cache[key] = folder;
    }
    return folder;
}
