// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

class CEngineConfig;

// The engine's settings object takes a data folder in its own layout (nameToUnicode/,
// cidToUnicode/, unicodeMap/, cMap/), not a configuration file. This lays out such a
// folder whose entries are links to exactly the files and folders a configuration
// names, so the engine uses those maps and no others.
//
// A folder is named after what it holds and shared by every process that uses the same
// configuration, now and in later runs. It is built under a temporary name and moved
// into place in one step, so no process ever sees a half-made one, and a process that
// loses that race to another simply uses the other's folder. A folder in place is never
// changed or removed; anything else found at its name (not a folder, or one without
// our completion stamp) is left alone and the next name is tried.
class CEngineDataFolder
{
public:
    // The folders that may hold the engine folders for a configuration file, in the order
    // they are tried: "vorlix-pdf-to-text/" in the user's cache folder ($XDG_CACHE_HOME,
    // else ~/.cache), the same in the user's runtime folder ($XDG_RUNTIME_DIR) when that
    // exists, and "EngineData/" beside the configuration file (named by an absolute path).
    // The program and its worker processes read the same file in the same environment, so
    // they all try the same folders and arrive at the same engine folder.
    static std::vector<std::string> BasesFor(const std::string& strConfigFile);
    // Prepares the folder under the first of arrBases where it is found complete or can be
    // made (a base is created when missing). When none serves: under this process's
    // private folder (CPrivateFolder), which goes when the process exits. Returns the
    // folder, ending in '/', or an empty text when none could be made.
    static std::string Prepare(const CEngineConfig& config, const std::vector<std::string>& arrBases);

private:
    static std::string Build(const CEngineConfig& config, const std::string& strFingerprint,
                             const std::string& strBaseFolder);
    static bool Populate(const CEngineConfig& config, const std::string& strFingerprint,
                         const std::string& strFolder);
};
