#pragma once

#include <string>

class CEngineConfig;

// The engine's settings object takes a data folder in its own layout (nameToUnicode/,
// cidToUnicode/, unicodeMap/, cMap/), not a configuration file. This lays out such a
// folder whose entries are links to exactly the files and folders a configuration
// names, so the engine uses those maps and no others. Folders are named after what
// they hold and reused while the configuration stays the same.
class CEngineDataFolder
{
public:
    // Prepares the folder under strBaseFolder (created when missing); when that cannot
    // be written, under a private temporary folder. Returns the folder, or an empty text
    // when none could be made.
    static std::string Prepare(const CEngineConfig& config, const std::string& strBaseFolder);

private:
    static bool Populate(const CEngineConfig& config, const std::string& strFolder);
};
