// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace
{
// Empty until ScratchFolder fills it, then ends in a slash so that callers can append a file name.
std::string g_strScratch;

// Runs at exit. The error_code form reports a failure without throwing, since an exception leaving
// an exit handler would end the program through terminate.
void RemoveScratch()
{
    std::error_code ec;
    std::filesystem::remove_all(g_strScratch, ec);
}
} // namespace

void FuzzSupport::Require(bool bHolds, const char* pszWhat)
{
    if (bHolds)
        return;
    std::fprintf(stderr, "fuzz target: this does not hold: %s\n", pszWhat);
    // The abort makes libFuzzer report the input as a crash.
    std::abort();
}

std::string FuzzSupport::ScratchFolder()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       std::error_code ec;
                       std::string templ =
                           (std::filesystem::temp_directory_path(ec) / "vorlix-fuzz-XXXXXX").string();
                       // mkdtemp overwrites the six X characters in place, so templ must be
                       // writable.
                       Require(!ec && ::mkdtemp(templ.data()), "a scratch folder can be made");
                       g_strScratch = templ + "/";
                       std::atexit(RemoveScratch);
                   });
    return g_strScratch;
}

void FuzzSupport::WriteFile(const std::string& strPath, const void* pData, std::size_t nSize)
{
    const int fd = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Require(fd >= 0, "a scratch file can be written");
    const auto* p = static_cast<const char*>(pData);
    // write may take fewer bytes than asked, so the rest is offered again. With nSize 0 the file
    // is left empty.
    while (nSize > 0)
    {
        const ssize_t n = ::write(fd, p, nSize);
        Require(n > 0, "a scratch file can be written");
        p += n;
        nSize -= static_cast<std::size_t>(n);
    }
    ::close(fd);
}
