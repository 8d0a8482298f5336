// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

// The language-support configuration file as the engine reads it: one command a line,
// fields separated by white space, an argument in double quotes may hold blanks, '#'
// starts a comment, lines end in CR LF or LF, unknown commands are ignored. Relative
// paths are taken from the configuration file's folder.
class CEngineConfig
{
public:
    using Named = std::pair<std::string, std::string>; // name, path

    // False when the file cannot be read; the configuration is then empty and pError
    // (when given) receives the system's reason.
    bool Load(const std::string& strFile, std::string* pError = nullptr);
    void Parse(const std::string& strText, const std::string& strBaseFolder);

    std::vector<Named> m_arrCidToUnicode; // collection, file
    std::vector<Named> m_arrUnicodeMap;   // encoding, file
    std::vector<Named> m_arrCMapDir;      // collection, folder
    std::vector<std::string> m_arrToUnicodeDir;
    std::vector<std::string> m_arrNameToUnicode;

    bool NamesUnicodeMap(const std::string& strEncoding) const;
    // A text that changes whenever what the configuration names changes.
    std::string Fingerprint() const;

private:
    static std::vector<std::string> SplitFields(const std::string& strLine);
};
