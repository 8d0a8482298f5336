// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProfileFile.h"

#include "platform/FileSystem.h"

#include "platform/AtomicFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Reads and changes "key=value" settings grouped under "[section]" lines in a text file. Both
// directions split the text with SplitLines and recognise lines through SectionName and KeyName,
// so they agree on what a section or key is; names are compared without regard to case. Reading
// goes through FindValue, which loads the file anew for each lookup. Writing loads the file once,
// edits its lines in memory, and hands the whole text to CAtomicFile, so comments, blank lines and
// unrelated keys survive a change. Nothing is cached or locked between a read and a write.
std::string Trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

bool EqualNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  // std::tolower needs a value in the range of
                                                  // unsigned char; a plain char above 127 may be
                                                  // negative.
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}

// The lines of a file with the one line end used to join them again.
struct Lines
{
    std::vector<std::string> lines; // without their line ends
    std::string eol = "\n";
};

// A last line without a line end still counts, and a final line end adds no empty line: "a\n\nb"
// gives three lines, "a\n" gives one. A single "\r\n" anywhere selects that line end for the whole
// file when it is written back.
Lines SplitLines(const std::string& text)
{
    Lines result;
    if (text.find("\r\n") != std::string::npos)
        result.eol = "\r\n";
    std::size_t pos = 0;
    while (pos < text.size())
    {
        auto end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        result.lines.push_back(std::move(line));
        pos = end + 1;
    }
    return result;
}

// "[Name]" gives Name; anything else gives nothing.
std::optional<std::string> SectionName(const std::string& line)
{
    const std::string t = Trim(line);
    // Two characters are the least a header can have: "[]" is a section with an empty name. Text
    // after the first ']' is ignored.
    if (t.size() < 2 || t.front() != '[')
        return std::nullopt;
    const auto close = t.find(']');
    if (close == std::string::npos)
        return std::nullopt;
    return Trim(t.substr(1, close - 1));
}

// "key=value" gives key; a line without '=' or a comment gives nothing.
std::optional<std::string> KeyName(const std::string& line)
{
    const std::string t = Trim(line);
    if (t.empty() || t.front() == ';' || t.front() == '#')
        return std::nullopt;
    const auto eq = t.find('=');
    if (eq == std::string::npos)
        return std::nullopt;
    return Trim(t.substr(0, eq));
}

// Returns the first match in file order, also when a section name occurs more than once. No value
// means that the file, section or key was not found; a key with nothing after '=' gives an empty
// text instead.
std::optional<std::string> FindValue(const std::string& strFile, const std::string& strSection,
                                     const std::string& strKey)
{
    std::string text;
    if (CFileSystem::ReadFile(strFile, text, nullptr) != CFileSystem::ReadResult::Read)
        return std::nullopt;
    bool inSection = false;
    for (const auto& line : SplitLines(text).lines)
    {
        if (const auto name = SectionName(line))
        {
            inSection = EqualNoCase(*name, strSection);
            continue;
        }
        if (!inSection)
            continue;
        const auto key = KeyName(line);
        if (key && EqualNoCase(*key, strKey))
        {
            // KeyName has made sure that there is a '='. Only the first one separates, so "a=b=c"
            // gives "b=c".
            std::string value = Trim(line.substr(line.find('=') + 1));
            // One matching pair of quotes is removed after trimming, which lets a value keep
            // spaces at its ends. The size test keeps a lone quote from counting as both the
            // opening and the closing one.
            if (value.size() >= 2 && ((value.front() == '"' && value.back() == '"') ||
                                      (value.front() == '\'' && value.back() == '\'')))
                value = value.substr(1, value.size() - 2);
            return value;
        }
    }
    return std::nullopt;
}

} // namespace

// The default is for a value that is not found, not for one that is no number: "abc" gives 0, and
// "12px" gives 12.
int CProfileFile::GetInt(const std::string& strFile, const std::string& strSection, const std::string& strKey,
                         int nDefault)
{
    const auto value = FindValue(strFile, strSection, strKey);
    if (!value)
        return nDefault;
    // The decimal number at the start of the value, as atoi reads it; no digits read as 0.
    const char* p = value->c_str();
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    long long n = 0;
    while (*p >= '0' && *p <= '9')
    {
        n = n * 10 + (*p++ - '0');
        // Capped at each digit so that a long row of digits cannot overflow. The cap is one above
        // INT32_MAX, so that -2147483648 is still reached exactly, while 99999999999 stops at
        // 2147483648 and the clamp below makes it 2147483647.
        if (n > 0x80000000LL)
            n = 0x80000000LL;
    }
    if (negative)
        n = -n;
    return static_cast<int>(std::clamp<long long>(n, INT32_MIN, INT32_MAX));
}

std::string CProfileFile::GetString(const std::string& strFile, const std::string& strSection,
                                    const std::string& strKey, const std::string& strDefault)
{
    return FindValue(strFile, strSection, strKey).value_or(strDefault);
}

// A missing file counts as readable, since the getters then simply give their defaults.
bool CProfileFile::CanRead(const std::string& strFile, std::string* pReason)
{
    std::string text;
    return CFileSystem::ReadFile(strFile, text, pReason) != CFileSystem::ReadResult::Failed;
}

bool CProfileFile::WriteString(const std::string& strFile, const std::string& strSection,
                               const std::string& strKey, const std::string& strValue, std::string* pError)
{
    return WriteStrings(strFile, strSection, {{strKey, strValue}}, pError);
}

// Applies all values to the lines in memory and writes once, so either all of them arrive or none
// does. Later values see the lines added by earlier ones, so a new section is created only once.
bool CProfileFile::WriteStrings(const std::string& strFile, const std::string& strSection,
                                const Values& arrValues, std::string* pError)
{
    std::string old;
    std::string reason;
    // Only a failed read stops here: going on with an empty text would replace the user's
    // settings. A missing file starts empty and is created.
    if (CFileSystem::ReadFile(strFile, old, &reason) == CFileSystem::ReadResult::Failed)
    {
        if (pError)
            *pError = reason;
        return false;
    }
    Lines file = SplitLines(old);

    for (const auto& [strKey, strValue] : arrValues)
    {
        const std::string newLine = strKey + "=" + strValue;
        // Find the section, its key, and the last key line of the section.
        std::optional<std::size_t> sectionLine, keyLine, lastInSection;
        bool inSection = false;
        for (std::size_t i = 0; i < file.lines.size(); ++i)
        {
            if (const auto name = SectionName(file.lines[i]))
            {
                if (inSection)
                    inSection = false;
                // Only the first section of that name is edited, which is also where FindValue
                // looks first.
                if (!sectionLine && EqualNoCase(*name, strSection))
                {
                    sectionLine = i;
                    lastInSection = i;
                    inSection = true;
                }
                continue;
            }
            if (!inSection)
                continue;
            // Blank lines do not move the insertion point, so a new key joins the section's text
            // and the gap before the next header stays. With "[A]", "x=1", "", "[B]" it goes in at
            // index 2, before the blank line.
            if (!Trim(file.lines[i]).empty())
                lastInSection = i;
            const auto key = KeyName(file.lines[i]);
            if (key && !keyLine && EqualNoCase(*key, strKey))
                keyLine = i;
        }
        if (keyLine)
            file.lines[*keyLine] = newLine;
        else if (sectionLine)
            file.lines.insert(file.lines.begin() + static_cast<std::ptrdiff_t>(*lastInSection) + 1, newLine);
        else
        {
            file.lines.push_back("[" + strSection + "]");
            file.lines.push_back(newLine);
        }
    }

    std::string text;
    // Each line gets the chosen line end, including a last one that had none.
    for (const auto& line : file.lines)
        text += line + file.eol;
    // Temporary files that a killed process left beside this one go first.
    CAtomicFile::RemoveLeftovers(strFile);
    // The link is followed so that a settings file kept elsewhere and linked here stays linked.
    return CAtomicFile::WriteWhole(strFile, text, /*bFollowLink*/ true, pError);
}
