// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// File tests, reading and deletion on paths given as the operating system's bytes.
class CFileSystem
{
public:
    enum class ReadResult
    {
        Read,
        Missing, // nothing at the path, or a path through something that is not a folder
        Failed,  // something is there that cannot be read (the reason says what)
    };
    // Reads a whole regular file. A pipe, device or folder is refused at once rather than
    // waited on. On failure strText is empty and pReason (when given) receives the reason.
    static ReadResult ReadFile(const std::string& strPath, std::string& strText,
                               std::string* pReason = nullptr);

    // True when anything (file or folder) exists at the path.
    static bool PathExists(const std::string& strPath);
    static bool IsDirectory(const std::string& strPath);
    // True for a regular file (links followed): not a folder, pipe, socket or device.
    static bool IsRegularFile(const std::string& strPath);
    // Deletes the file at the path; never a folder. False when nothing was deleted.
    static bool DeleteFile(const std::string& strPath);
    // True when both paths name the same existing file (links followed).
    static bool IsSameFile(const std::string& strA, const std::string& strB);
    // Creates one folder level; true when it exists afterwards.
    static bool CreateFolder(const std::string& strPath);
    // Creates a folder and any missing parents; true when it exists afterwards.
    static bool CreateFolders(const std::string& strPath);

    // What tells one version of a file from another: its size and the time of its last
    // change, in nanoseconds since the epoch.
    struct CStamp
    {
        long long nSize = 0;
        long long nModified = 0;
        bool operator==(const CStamp&) const = default;
    };
    // The stamp of the file at the path (links followed); nothing when there is none.
    static std::optional<CStamp> GetStamp(const std::string& strPath);
    // An extended attribute of the file itself (a link at the path is not followed): set,
    // or read (nothing when it has none or the file system keeps none). Setting returns 0
    // or the error number, ENOTSUP where the file system keeps no attributes.
    static int SetAttribute(const std::string& strPath, const std::string& strName,
                            const std::string& strValue);
    static std::optional<std::string> GetAttribute(const std::string& strPath, const std::string& strName);
};
