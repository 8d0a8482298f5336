#include "platform/FileSystem.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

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
    fs::create_directory(fs::path(strPath), ec);
    return fs::is_directory(fs::path(strPath), ec);
}

bool CFileSystem::CreateFolders(const std::string& strPath)
{
    std::error_code ec;
    fs::create_directories(fs::path(strPath), ec);
    return fs::is_directory(fs::path(strPath), ec);
}
