// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// A file path split once into drive, folder, title and extension. Folders end in '/';
// on Linux only '/' separates folders (a '\' is part of a name), on Windows both do and
// the folder is written with '/'. There is no length limit.
class CPath
{
public:
    struct FileInfo
    {
        bool bValid = false;
        std::uint64_t nSize = 0;
        std::uint32_t nSizeHigh = 0;
        std::uint32_t nSizeLow = 0;
    };

    CPath() = default;
    explicit CPath(const std::string& strPath);
    virtual ~CPath() = default;

    std::string GetFolder() const { return m_strDrive + m_strDir; }
    std::string GetFileTitle() const { return m_strTitle; }
    std::string GetExtension() const { return m_strExt.empty() ? std::string() : "." + m_strExt; }
    std::string GetFileName() const { return GetFileTitle() + GetExtension(); }
    std::string GetPath() const { return GetFolder() + GetFileName(); }
    // Reads the size of the regular file named by GetPath; false (and a size of 0) when
    // it cannot be opened for reading.
    bool GetFileInfo();
    std::uint64_t GetFileSize() const { return m_info.nSize; }

    std::string m_strDrive;
    std::string m_strDir;
    std::string m_strTitle;
    std::string m_strExt;
    FileInfo m_info;
};
