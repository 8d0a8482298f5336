// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/EngineConfig.h"

#include "platform/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <sstream>

namespace
{
// Turns configuration text into lists of map files and folders, and those lists into one
// comparable text. Load empties the object, reads the file and hands its text to Parse, which
// splits each line into fields and appends recognised commands to the member lists, with relative
// paths joined to the base folder. Fingerprint then serialises the lists, and CEngineDataFolder
// uses the result to name and verify its folders.
std::string Resolve(const std::string& strPath, const std::string& strBaseFolder)
{
    // An empty base leaves a relative path as written. The base must end in '/', since the two are
    // simply joined.
    if (strPath.empty() || strPath.front() == '/' || strBaseFolder.empty())
        return strPath;
    return strBaseFolder + strPath;
}
} // namespace

bool CEngineConfig::Load(const std::string& strFile, std::string* pError)
{
    *this = CEngineConfig();
    std::string text, reason;
    if (CFileSystem::ReadFile(strFile, text, &reason) != CFileSystem::ReadResult::Read)
    {
        if (pError)
            *pError = reason.empty() ? std::strerror(ENOENT) : reason;
        return false;
    }
    const auto slash = strFile.rfind('/');
    // Keeps the slash: "/etc/x/conf" gives "/etc/x/". A bare file name gives an empty base.
    Parse(text, slash == std::string::npos ? std::string() : strFile.substr(0, slash + 1));
    return true;
}

std::vector<std::string> CEngineConfig::SplitFields(const std::string& strLine)
{
    std::vector<std::string> fields;
    std::size_t i = 0;
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (i < strLine.size())
    {
        while (i < strLine.size() && isBlank(strLine[i]))
            ++i;
        // '#' starts a comment only where a field would begin; inside a field, as in a#b, it is
        // kept.
        if (i >= strLine.size() || strLine[i] == '#')
            break;
        std::string field;
        if (strLine[i] == '"')
        {
            const auto close = strLine.find('"', i + 1);
            const auto end = close == std::string::npos ? strLine.size() : close;
            field = strLine.substr(i + 1, end - i - 1);
            // Steps past the closing quote: for "a b" c, the quote is at 4 and i becomes 5.
            // Without a closing quote the field takes the rest of the line, and i passes the end,
            // which stops the loop.
            i = end + 1;
        }
        else
        {
            while (i < strLine.size() && !isBlank(strLine[i]))
                field += strLine[i++];
        }
        fields.push_back(std::move(field));
    }
    return fields;
}

// Appends without clearing, so repeated calls accumulate. A known command with the wrong number of
// fields is skipped silently.
void CEngineConfig::Parse(const std::string& strText, const std::string& strBaseFolder)
{
    std::istringstream lines(strText);
    std::string line;
    while (std::getline(lines, line))
    {
        const auto f = SplitFields(line);
        if (f.empty())
            continue;
        const std::string& cmd = f[0];
        if (cmd == "cidToUnicode" && f.size() == 3)
            m_arrCidToUnicode.emplace_back(f[1], Resolve(f[2], strBaseFolder));
        else if (cmd == "unicodeMap" && f.size() == 3)
            m_arrUnicodeMap.emplace_back(f[1], Resolve(f[2], strBaseFolder));
        else if (cmd == "cMapDir" && f.size() == 3)
            m_arrCMapDir.emplace_back(f[1], Resolve(f[2], strBaseFolder));
        else if (cmd == "toUnicodeDir" && f.size() == 2)
            m_arrToUnicodeDir.push_back(Resolve(f[1], strBaseFolder));
        else if (cmd == "nameToUnicode" && f.size() == 2)
            m_arrNameToUnicode.push_back(Resolve(f[1], strBaseFolder));
    }
}

bool CEngineConfig::NamesUnicodeMap(const std::string& strEncoding) const
{
    for (const auto& [name, path] : m_arrUnicodeMap)
        if (name == strEncoding)
            return true;
    return false;
}

std::string CEngineConfig::Fingerprint() const
{
    std::string s;
    // The NUL separators keep ("ab", "c") distinct from ("a", "bc"). Entry order within a kind
    // counts; file contents do not.
    const auto add = [&s](const std::string& kind, const std::string& a, const std::string& b)
    { s += kind + '\0' + a + '\0' + b + '\n'; };
    for (const auto& [n, p] : m_arrCidToUnicode)
        add("c", n, p);
    for (const auto& [n, p] : m_arrUnicodeMap)
        add("u", n, p);
    for (const auto& [n, p] : m_arrCMapDir)
        add("m", n, p);
    for (const auto& p : m_arrToUnicodeDir)
        add("t", "", p);
    for (const auto& p : m_arrNameToUnicode)
        add("n", "", p);
    return s;
}
