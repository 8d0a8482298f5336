// SPDX-License-Identifier: GPL-3.0-or-later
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
    // Creates or replaces the file as a whole, so a reader sees the old file or the new
    // one and never a part; a file that already holds the content is not written at all.
    // False when it cannot be written, with the reason in pError (when given).
    static bool Write(const std::string& strFile, const std::string& strModuleFolder,
                      std::string* pError = nullptr);
};
