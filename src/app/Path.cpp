// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace
{
#ifdef _WIN32
// Cuts a path into its parts in the constructor and joins them again in the getters. A separate
// step opens the joined path and stores the file's size, so GetFileSize gives 0 until GetFileInfo
// has succeeded.
constexpr bool kBackslashSeparates = true;
#else
constexpr bool kBackslashSeparates = false;
#endif

bool IsSeparator(char c)
{
    return c == '/' || (kBackslashSeparates && c == '\\');
}
} // namespace

CPath::CPath(const std::string& strPath)
{
    std::string path = strPath;
    // Quotes are removed only as a pair; the size test keeps a single quote character from
    // counting as both.
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
        path = path.substr(1, path.size() - 2);
    if (path.empty())
        return;

    std::size_t pos = 0;
    if (kBackslashSeparates && path.size() >= 2 && path[1] == ':')
    {
        m_strDrive = path.substr(0, 2);
        pos = 2;
    }
    std::size_t lastSep = std::string::npos;
    for (std::size_t i = pos; i < path.size(); ++i)
        if (IsSeparator(path[i]))
            lastSep = i;
    std::string name;
    if (lastSep != std::string::npos)
    {
        m_strDir = path.substr(pos, lastSep + 1 - pos);
        if (kBackslashSeparates)
            std::replace(m_strDir.begin(), m_strDir.end(), '\\', '/');
        name = path.substr(lastSep + 1);
    }
    else
        name = path.substr(pos);

    // Only the last dot splits the name: "a.tar.gz" gives the title "a.tar" and the extension
    // "gz".
    const auto dot = name.rfind('.');
    m_strTitle = dot == std::string::npos ? name : name.substr(0, dot);
    if (!m_strTitle.empty() && dot != std::string::npos)
        m_strExt = name.substr(dot + 1);
}

bool CPath::GetFileInfo()
{
    // Cleared first, so that a failure leaves no size from an earlier call.
    m_info = FileInfo();
    const std::string path = GetPath();
    if (path.empty())
        return false;
    // Without O_NONBLOCK the open would wait on a named pipe that has no writer; fstat below then
    // turns the pipe away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st
    {
    };
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    if (!ok)
        return false;
    m_info.bValid = true;
    m_info.nSize = static_cast<std::uint64_t>(st.st_size);
    // A size of 5368709120 bytes splits into 1 (high) and 1073741824 (low).
    m_info.nSizeHigh = static_cast<std::uint32_t>(m_info.nSize >> 32);
    m_info.nSizeLow = static_cast<std::uint32_t>(m_info.nSize & 0xFFFFFFFFu);
    return true;
}
