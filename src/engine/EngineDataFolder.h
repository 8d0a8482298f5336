#pragma once

#include <string>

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
    // Where the folders for a configuration file go: "EngineData/" beside the file;
    // empty when there is no file.
    static std::string BaseFor(const std::string& strConfigFile);
    // Prepares the folder under strBaseFolder (created when missing). When that is empty
    // or cannot be written: under the user's cache folder ($XDG_CACHE_HOME, else
    // ~/.cache), then under the user's runtime folder ($XDG_RUNTIME_DIR), and only as a
    // last resort under a private temporary folder that is removed when the process
    // exits. Returns the folder, ending in '/', or an empty text when none could be made.
    static std::string Prepare(const CEngineConfig& config, const std::string& strBaseFolder);

private:
    static std::string Build(const CEngineConfig& config, const std::string& strFingerprint,
                             const std::string& strBaseFolder);
    static bool Populate(const CEngineConfig& config, const std::string& strFingerprint,
                         const std::string& strFolder);
};
