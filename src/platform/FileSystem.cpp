// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Reads, tests, creates, stamps and deletes files through the system's calls, and reports failures
// as return values. ReadFile works on one open descriptor, so that what it checks is what it
// reads, and separates a path with nothing there from one that cannot be read. The tests, ReadFile
// and GetStamp follow symbolic links, while DeleteFile and the attribute calls act on the link
// itself. No state is kept between calls, so each answer holds only for the moment it was taken.
CFileSystem::ReadResult CFileSystem::ReadFile(const std::string& strPath, std::string& strText,
                                              std::string* pReason)
{
    // Cleared before anything can fail, so the early returns below also leave the caller an empty
    // text.
    strText.clear();
    // Non-blocking, so that a pipe at the path is refused below instead of waited on.
    const int fd = ::open(strPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
    {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return ReadResult::Missing;
        if (pReason)
            *pReason = std::strerror(error);
        return ReadResult::Failed;
    }
    // The descriptor is examined rather than the path, so a file swapped in after the open cannot
    // slip past the type check.
    struct stat st;
    std::string reason;
    if (::fstat(fd, &st) != 0)
        reason = std::strerror(errno);
    else if (S_ISDIR(st.st_mode))
        reason = std::strerror(EISDIR);
    else if (!S_ISREG(st.st_mode))
        reason = "Not a regular file";
    char buffer[1 << 14];
    // A reason set above skips the reading altogether; one set inside ends it. An empty file gives
    // n == 0 at once and counts as Read.
    while (reason.empty())
    {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            reason = std::strerror(errno);
        if (n <= 0)
            break;
        strText.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (reason.empty())
        return ReadResult::Read;
    // A read error can come after some blocks were appended, and a partial text must not pass for
    // the content.
    strText.clear();
    if (pReason)
        *pReason = reason;
    return ReadResult::Failed;
}

bool CFileSystem::PathExists(const std::string& strPath)
{
    std::error_code ec;
    return !strPath.empty() && fs::exists(fs::path(strPath), ec);
}

bool CFileSystem::IsDirectory(const std::string& strPath)
{
    std::error_code ec;
    return !strPath.empty() && fs::is_directory(fs::path(strPath), ec);
}

bool CFileSystem::IsRegularFile(const std::string& strPath)
{
    std::error_code ec;
    return !strPath.empty() && fs::is_regular_file(fs::path(strPath), ec);
}

bool CFileSystem::DeleteFile(const std::string& strPath)
{
    std::error_code ec;
    const fs::path path(strPath);
    // The link's own status is taken, so a link to a folder can be deleted, and so can one whose
    // target is gone.
    const auto status = fs::symlink_status(path, ec);
    if (ec || fs::is_directory(status) || !fs::exists(status))
        return false;
    return fs::remove(path, ec) && !ec;
}

bool CFileSystem::IsSameFile(const std::string& strA, const std::string& strB)
{
    std::error_code ec;
    const bool same = fs::equivalent(fs::path(strA), fs::path(strB), ec);
    return !ec && same;
}

bool CFileSystem::CreateFolder(const std::string& strPath)
{
    std::error_code ec;
    // The result is ignored because it is also false for a folder that already exists; the test
    // below decides, and gives false when a plain file holds the name.
    fs::create_directory(fs::path(strPath), ec);
    return fs::is_directory(fs::path(strPath), ec);
}

bool CFileSystem::CreateFolders(const std::string& strPath)
{
    std::error_code ec;
    fs::create_directories(fs::path(strPath), ec);
    return fs::is_directory(fs::path(strPath), ec);
}

std::optional<CFileSystem::CStamp> CFileSystem::GetStamp(const std::string& strPath)
{
    struct stat st;
    if (strPath.empty() || ::stat(strPath.c_str(), &st) != 0)
        return std::nullopt;
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
    return CStamp{static_cast<long long>(st.st_size),
                  static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

int CFileSystem::SetAttribute(const std::string& strPath, const std::string& strName,
                              const std::string& strValue)
{
    // Flags of 0 create the attribute or replace its present value.
    return ::lsetxattr(strPath.c_str(), strName.c_str(), strValue.data(), strValue.size(), 0) == 0 ? 0
                                                                                                   : errno;
}

std::optional<std::string> CFileSystem::GetAttribute(const std::string& strPath, const std::string& strName)
{
    // Records are small; a larger value is not one of ours.
    std::string value(4096, '\0');
    const ssize_t nSize = ::lgetxattr(strPath.c_str(), strName.c_str(), value.data(), value.size());
    if (nSize < 0)
        return std::nullopt;
    // Cuts the buffer to the bytes received, so a 12-byte value does not come back padded with
    // zeros to 4096.
    value.resize(static_cast<std::size_t>(nSize));
    return value;
}
