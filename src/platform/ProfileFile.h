#pragma once

#include <string>

// Reads and writes INI-style profile files with the rules desktop users know from
// Windows profile files: a missing file, section or key gives the caller's default; an
// empty value stays empty; values are read up to 1023 characters; writing a key replaces
// its line or appends it at the end of its section, creating the section and the file
// when they are missing, and keeps every other line as it was. Section and key names
// match without regard to case.
class CProfileFile
{
public:
    static constexpr std::size_t kMaxValue = 1023;

    static int GetInt(const std::string& strFile, const std::string& strSection, const std::string& strKey,
                      int nDefault);
    static std::string GetString(const std::string& strFile, const std::string& strSection,
                                 const std::string& strKey, const std::string& strDefault);
    // Returns false when the file cannot be written; the old file is then unchanged.
    static bool WriteString(const std::string& strFile, const std::string& strSection,
                            const std::string& strKey, const std::string& strValue);
};
