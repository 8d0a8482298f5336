// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LanguageSupportCheck.h"

#include "engine/EngineConfig.h"
#include "engine/EngineDataFolder.h"

#include <set>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace
{
// Looks for the first thing that would stop text conversion and words it for the user. The
// configuration is loaded, its paths are gathered into one list and tested on disk, and only when
// they are all there is the engine's data folder prepared. The first failure ends the check with
// its message.
constexpr const char kLost[] = "Chinese, Japanese and Korean text and most encodings cannot be converted";

// stat follows links, so a link to a file or folder of the right kind counts as there.
bool IsThere(const std::string& strPath, bool bFolder)
{
    struct stat st;
    return ::stat(strPath.c_str(), &st) == 0 && (bFolder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode));
}
} // namespace

std::string CLanguageSupportCheck::Check(const std::string& strConfigFile, const std::string& strModuleFolder)
{
    CEngineConfig config;
    std::string reason;
    if (!config.Load(strConfigFile, &reason))
        return "The language-support configuration '" + strConfigFile + "' cannot be read: " + reason + ".";

    // What the configuration names, in its order; each path is tested once.
    std::vector<std::pair<std::string, bool>> named; // path, is a folder
    for (const auto& file : config.m_arrNameToUnicode)
        named.emplace_back(file, false);
    for (const auto& entry : config.m_arrCidToUnicode)
        named.emplace_back(entry.second, false);
    for (const auto& entry : config.m_arrUnicodeMap)
        named.emplace_back(entry.second, false);
    for (const auto& entry : config.m_arrCMapDir)
        named.emplace_back(entry.second, true);
    for (const auto& folder : config.m_arrToUnicodeDir)
        named.emplace_back(folder, true);

    // The folder name is joined without a separator, so strModuleFolder must end in '/':
    // "/opt/app/" gives "/opt/app/Unicode/".
    const std::string dataFolder = strModuleFolder + "Unicode/";
    std::set<std::string> tested;
    for (const auto& [path, bFolder] : named)
    {
        // insert comes first so that the path is remembered whatever the test says; a repeated
        // path is skipped without touching the disk.
        if (!tested.insert(path).second || IsThere(path, bFolder))
            continue;
        // The whole folder beside the executables missing is the likelier cause.
        if (!strModuleFolder.empty() && path.compare(0, dataFolder.size(), dataFolder) == 0 &&
            !IsThere(dataFolder, true))
            return "The language-support folder '" + dataFolder + "' is missing; " + kLost + ".";
        return std::string("The language-support ") + (bFolder ? "folder '" : "file '") + path +
               "' is missing; text or encodings that need it cannot be converted.";
    }

    // An empty result means that none of the base folders could be used.
    if (CEngineDataFolder::Prepare(config, CEngineDataFolder::BasesFor(strConfigFile)).empty())
        return std::string("No folder can be made for the language data of the engine; ") + kLost + ".";
    return {};
}
