// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/StreamFiles.h"

#include "platform/PrivateFolder.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

// Keeps stream data in a temporary folder that is made when first needed and removed with its
// contents by the destructor. Save gets the folder through Folder and copies a stream into a new
// file there; CopyOut is static and copies a given file to a stream. Paths that Save returned are
// good only while the object lives.
CStreamFiles::~CStreamFiles()
{
    if (m_strFolder.empty())
        return;
    // With an error code the removal does not throw on a file system error, which in a destructor
    // would end the program.
    std::error_code error;
    std::filesystem::remove_all(m_strFolder, error);
}

const std::string& CStreamFiles::Folder()
{
    if (!m_strFolder.empty())
        return m_strFolder;
    const std::string parent = CPrivateFolder::Path();
    if (parent.empty())
        return m_strFolder;
    // mkdtemp writes the final name over the X's in this buffer; m_strFolder is set only once that
    // worked, so a failed call is tried again next time.
    std::string folder = parent + "streams-XXXXXX";
    if (::mkdtemp(folder.data()))
        m_strFolder = folder + "/";
    return m_strFolder;
}

std::string CStreamFiles::Save(std::FILE* pIn, const std::string& strName, std::string& strError)
{
    if (Folder().empty())
    {
        strError = "no temporary folder can be made";
        return {};
    }
    const std::string path = m_strFolder + strName;
    // O_EXCL refuses a name that already exists, so saving twice under one name fails instead of
    // overwriting.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        strError = std::strerror(errno);
        return {};
    }
    int nError = 0;
    char buffer[65536];
    while (nError == 0 && pIn)
    {
        const std::size_t nRead = std::fread(buffer, 1, sizeof buffer, pIn);
        for (std::size_t nDone = 0; nDone < nRead && nError == 0;)
        {
            // A write may take only part of the buffer; the loop goes on from nDone, and an
            // interrupted write is repeated.
            const ssize_t n = ::write(fd, buffer + nDone, nRead - nDone);
            if (n < 0 && errno != EINTR)
                nError = errno;
            else if (n > 0)
                nDone += static_cast<std::size_t>(n);
        }
        if (nRead < sizeof buffer)
        {
            if (std::ferror(pIn))
                nError = EIO;
            break;
        }
    }
    if (!pIn)
        nError = EBADF;
    // Closing can report a late write error; an earlier error is kept, as it is the cause.
    if (::close(fd) != 0 && nError == 0)
        nError = errno;
    if (nError != 0)
    {
        strError = std::strerror(nError);
        ::unlink(path.c_str());
        return {};
    }
    return path;
}

int CStreamFiles::CopyOut(const std::string& strPath, std::FILE* pOut)
{
    std::FILE* pFile = std::fopen(strPath.c_str(), "rb");
    if (!pFile)
        return errno;
    struct sigaction ignore = {}, previous = {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    int nError = 0;
    char buffer[65536];
    std::size_t nRead = 0;
    while (nError == 0 && (nRead = std::fread(buffer, 1, sizeof buffer, pFile)) > 0)
        if (std::fwrite(buffer, 1, nRead, pOut) != nRead)
            nError = errno ? errno : EIO;
    if (nError == 0 && std::ferror(pFile))
        nError = EIO;
    std::fclose(pFile);
    // Buffered bytes may reach the pipe only here, so SIGPIPE stays ignored until after the flush.
    if (std::fflush(pOut) != 0 && nError == 0)
        nError = errno ? errno : EIO;
    ::sigaction(SIGPIPE, &previous, nullptr);
    return nError;
}
