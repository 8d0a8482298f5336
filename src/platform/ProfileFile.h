// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

// Reads and writes INI-style profile files with the rules desktop users know from
// Windows profile files: a missing file, section or key gives the caller's default; an
// empty value stays empty; values are read whole, whatever their length; writing a key
// replaces its line or appends it at the end of its section, creating the section and
// the file when they are missing, and keeps every other line as it was. Section and key
// names match without regard to case.
//
// A file is replaced as a whole (a reader sees the old file or the new one, never a
// part), not at all when it already holds the new content, and never when the old file
// exists but cannot be read: its lines would be lost. A symbolic link at the file's name
// is kept and the file it points to is written.
class CProfileFile
{
public:
    using Values = std::vector<std::pair<std::string, std::string>>; // key, value

    static int GetInt(const std::string& strFile, const std::string& strSection, const std::string& strKey,
                      int nDefault);
    static std::string GetString(const std::string& strFile, const std::string& strSection,
                                 const std::string& strKey, const std::string& strDefault);
    // True when the file can be read or does not exist. False when something is at the
    // path that cannot be read (no permission, a folder, a device); pReason (when given)
    // then receives the system's text for it.
    static bool CanRead(const std::string& strFile, std::string* pReason = nullptr);
    // Returns false when the file cannot be written; the old file is then unchanged and
    // pError (when given) receives the reason.
    static bool WriteString(const std::string& strFile, const std::string& strSection,
                            const std::string& strKey, const std::string& strValue,
                            std::string* pError = nullptr);
    // Writes several keys of one section, in their order, with one replacement of the file.
    static bool WriteStrings(const std::string& strFile, const std::string& strSection,
                             const Values& arrValues, std::string* pError = nullptr);
};
