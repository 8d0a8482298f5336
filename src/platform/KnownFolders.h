// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

// The folders the program finds on its own: where its executable lives, the user's
// configuration, cache and documents folders. Every folder text ends in '/'; an empty
// text means the folder cannot be obtained (the user's folders need HOME, or for the
// configuration and cache folders an absolute XDG_CONFIG_HOME or XDG_CACHE_HOME). A folder
// named need not exist nor be writable.
class CKnownFolders
{
public:
    // The folder of this process's executable, where the other executables (the worker
    // program), the help pages and the character-map data lie beside it: the one place that
    // works it out. Written out here with nothing of Qt, so that the command line's starter,
    // which links no Qt, uses it too before it loads the program proper.
    static std::string ModuleFolder()
    {
        std::error_code ec;
        const std::string strExe = std::filesystem::read_symlink("/proc/self/exe", ec).string();
        const auto slash = strExe.rfind('/');
        return slash == std::string::npos ? std::string() : strExe.substr(0, slash + 1);
    }
    static std::string AppDataFolder();
    // For files that can be made again at any time: $XDG_CACHE_HOME, else ~/.cache.
    static std::string CacheFolder();
    static std::string DocumentsFolder();
    // Appends '/' unless the text is empty or already ends with one.
    static std::string WithSeparator(const std::string& strFolder);
};
