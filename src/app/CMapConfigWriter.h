#pragma once

#include <string>

// Writes the language-support configuration file CMapConfig.ini: the fixed list of maps
// of the "Unicode" folder beside the executable, one engine command a line, CR LF line
// ends. A path field that holds a blank is put in double quotes.
class CCMapConfigWriter
{
public:
    // The whole file content for a module folder ending in '/'.
    static std::string BuildContent(const std::string& strModuleFolder);
    // Creates or replaces the file; false when it cannot be written.
    static bool Write(const std::string& strFile, const std::string& strModuleFolder);
};
