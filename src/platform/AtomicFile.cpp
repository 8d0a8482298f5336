// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/AtomicFile.h"

#include "platform/FileSystem.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr std::size_t kBufferSize = 1 << 16;
constexpr const char kPartMark[] = ".vorlix-part-";

std::atomic<unsigned> g_nCounter{0};

// The open temporary files of this process, in fixed storage that a signal handler can
// read without allocating.
constexpr int kSlots = 32;
constexpr std::size_t kSlotPath = 4096;
std::atomic<bool> g_slotClaimed[kSlots]; // owned by an open file
std::atomic<bool> g_slotReady[kSlots];   // holds a complete path for the handler
char g_slotPath[kSlots][kSlotPath];

// Set once an interrupt ends the process: no temporary file is made after that. The
// count is of the threads between that test and their file's creation, which the
// cleanup waits for so that no file appears behind its back.
std::atomic<bool> g_bEnding{false};
std::atomic<int> g_nCreating{0};

int TakeSlot(const std::string& strPath)
{
    if (strPath.size() >= kSlotPath)
        return -1;
    for (int i = 0; i < kSlots; ++i)
    {
        bool expected = false;
        if (!g_slotClaimed[i].compare_exchange_strong(expected, true))
            continue;
        std::memcpy(g_slotPath[i], strPath.c_str(), strPath.size() + 1);
        g_slotReady[i].store(true);
        return i;
    }
    return -1;
}

void ReleaseSlot(int& nSlot)
{
    if (nSlot < 0)
        return;
    g_slotReady[nSlot].store(false);
    g_slotClaimed[nSlot].store(false);
    nSlot = -1;
}

std::string FolderOf(const std::string& strPath)
{
    const auto slash = strPath.rfind('/');
    return slash == std::string::npos ? std::string() : strPath.substr(0, slash + 1);
}

std::string NameOf(const std::string& strPath)
{
    const auto slash = strPath.rfind('/');
    return slash == std::string::npos ? strPath : strPath.substr(slash + 1);
}

} // namespace

CAtomicFile::CAtomicFile(std::string strPath) : m_strPath(std::move(strPath)) {}

CAtomicFile::~CAtomicFile()
{
    Discard();
}

namespace
{
// Eight hex digits for a file name (FNV-1a): the same name always gives the same ones.
std::string NameHash(const std::string& strName)
{
    std::uint32_t h = 2166136261u;
    for (unsigned char c : strName)
        h = (h ^ c) * 16777619u;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text(8, '0');
    for (int i = 7; i >= 0; --i, h >>= 4)
        text[static_cast<std::size_t>(i)] = kHex[h & 0xF];
    return text;
}
} // namespace

std::string CAtomicFile::TempPrefix(const std::string& strPath)
{
    return FolderOf(strPath) + "." + (kPartMark + 1) + NameHash(NameOf(strPath)) + "-";
}

bool CAtomicFile::Open()
{
    Discard();
    m_nError = 0;
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        m_strTempPath = TempPrefix(m_strPath) + std::to_string(::getpid()) + "-" +
                        std::to_string(g_nCounter.fetch_add(1));
        ++g_nCreating;
        if (g_bEnding.load())
        {
            --g_nCreating;
            errno = EINTR;
            break;
        }
        // Known to the interrupt cleanup before it exists, so that no moment leaves it out.
        m_nSlot = TakeSlot(m_strTempPath);
        // The usual permissions of a new file (the process's umask applies).
        m_fd = ::open(m_strTempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        --g_nCreating;
        if (m_fd >= 0)
            return true;
        const int error = errno;
        ReleaseSlot(m_nSlot);
        errno = error;
        if (errno != EEXIST)
            break;
    }
    Fail(errno);
    m_strTempPath.clear();
    return false;
}

void CAtomicFile::Fail(int nError)
{
    if (m_nError == 0)
        m_nError = nError ? nError : EIO;
}

bool CAtomicFile::Flush()
{
    std::size_t done = 0;
    while (done < m_buffer.size())
    {
        const ssize_t n = ::write(m_fd, m_buffer.data() + done, m_buffer.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            Fail(n < 0 ? errno : ENOSPC);
            m_buffer.clear();
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    m_buffer.clear();
    return true;
}

bool CAtomicFile::Write(const char* pData, std::size_t nSize)
{
    if (m_fd < 0)
        Fail(EBADF);
    if (Failed())
        return false;
    m_buffer.append(pData, nSize);
    if (m_buffer.size() >= kBufferSize)
        return Flush();
    return true;
}

bool CAtomicFile::Commit(bool bSync, const std::function<void(const std::string&)>& fnBeforeRename)
{
    if (m_fd < 0)
        Fail(EBADF);
    if (!Failed())
        Flush();
    if (!Failed() && bSync && ::fsync(m_fd) != 0)
        Fail(errno);
    if (m_fd >= 0)
    {
        if (::close(m_fd) != 0)
            Fail(errno);
        m_fd = -1;
    }
    if (!Failed())
    {
        struct stat st;
        // A folder at the final name is never replaced (rename would take an empty one).
        if (::lstat(m_strPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            Fail(EISDIR);
        else
        {
            if (fnBeforeRename)
                fnBeforeRename(m_strTempPath);
            if (::rename(m_strTempPath.c_str(), m_strPath.c_str()) != 0)
                Fail(errno);
        }
    }
    if (Failed())
    {
        Discard();
        return false;
    }
    ReleaseSlot(m_nSlot);
    m_strTempPath.clear();
    return true;
}

void CAtomicFile::Discard()
{
    if (m_fd >= 0)
    {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_strTempPath.empty())
    {
        ::unlink(m_strTempPath.c_str());
        m_strTempPath.clear();
    }
    ReleaseSlot(m_nSlot);
    m_buffer.clear();
}

std::string CAtomicFile::GetErrorText() const
{
    return m_nError ? std::string(std::strerror(m_nError)) : std::string();
}

bool CAtomicFile::WriteWhole(const std::string& strPath, const std::string& strContent, bool bFollowLink,
                             std::string* pError)
{
    std::string strTarget = strPath;
    if (bFollowLink)
    {
        // Keep the link, replace what it points to (a dangling link gets its target made).
        char resolved[PATH_MAX];
        struct stat st;
        if (::lstat(strPath.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        {
            if (::realpath(strPath.c_str(), resolved))
                strTarget = resolved;
            else
            {
                std::string link(static_cast<std::size_t>(st.st_size ? st.st_size : PATH_MAX), '\0');
                const ssize_t n = ::readlink(strPath.c_str(), link.data(), link.size());
                if (n > 0)
                {
                    link.resize(static_cast<std::size_t>(n));
                    strTarget = link.front() == '/' ? link : FolderOf(strPath) + link;
                }
            }
        }
    }
    std::string strOld;
    if (CFileSystem::ReadFile(strTarget, strOld) == CFileSystem::ReadResult::Read && strOld == strContent)
        return true;
    CAtomicFile file(strTarget);
    const bool ok = file.Open() && file.Write(strContent) && file.Commit(/*bSync*/ true);
    if (!ok && pError)
        *pError = file.GetErrorText();
    return ok;
}

void CAtomicFile::RemoveOpenTempFiles()
{
    // Threads that are creating a temporary file right now finish first (for a moment at
    // most: the thread of this call may be one of them); later ones make none.
    g_bEnding.store(true);
    for (int nWait = 0; nWait < 200 && g_nCreating.load() > 0; ++nWait)
    {
        const timespec pause{0, 1000000};
        ::nanosleep(&pause, nullptr);
    }
    for (int i = 0; i < kSlots; ++i)
        if (g_slotReady[i].load())
            ::unlink(g_slotPath[i]);
}

namespace
{
void OnInterrupt(int nSignal)
{
    CAtomicFile::RemoveOpenTempFiles();
    std::signal(nSignal, SIG_DFL);
    std::raise(nSignal);
}
} // namespace

void CAtomicFile::RemoveTempFilesOnInterrupt()
{
    for (int nSignal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        std::signal(nSignal, OnInterrupt);
}

namespace
{
// True for ".vorlix-part-HASH-PID-N" (and the ".NAME.vorlix-part-PID-N" of earlier
// versions) when process PID has ended (never this process).
bool IsLeftOverByEndedProcess(const std::string& strName)
{
    const auto mark = strName.rfind(kPartMark);
    if (strName.empty() || strName.front() != '.' || mark == std::string::npos)
        return false;
    std::string rest = strName.substr(mark + sizeof kPartMark - 1);
    // The process number is the field before the last.
    const auto last = rest.rfind('-');
    if (last == std::string::npos)
        return false;
    const auto before = rest.rfind('-', last == 0 ? 0 : last - 1);
    if (before != std::string::npos && before < last)
        rest = rest.substr(before + 1);
    const auto dash = rest.find('-');
    if (dash == std::string::npos || dash == 0)
        return false;
    char* end = nullptr;
    const long pid = std::strtol(rest.c_str(), &end, 10);
    if (end != rest.c_str() + dash || pid <= 0 || pid == ::getpid())
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// What ended processes left in each folder, read once per folder and process: a batch
// into one folder then reads that folder once, not once per file.
std::mutex g_leftoverMutex;
std::map<std::string, std::vector<std::string>> g_leftovers; // folder, file names

std::vector<std::string> ScanLeftovers(const std::string& strFolder)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(strFolder.empty() ? "." : strFolder.c_str());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir))
        if (IsLeftOverByEndedProcess(entry->d_name))
            names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}
} // namespace

void CAtomicFile::RemoveLeftovers(const std::string& strPath)
{
    const std::string folder = FolderOf(strPath);
    const std::string prefix = TempPrefix(strPath).substr(folder.size());
    const std::string oldPrefix = std::string(".").append(NameOf(strPath)).append(kPartMark);
    std::lock_guard lock(g_leftoverMutex);
    auto it = g_leftovers.find(folder);
    if (it == g_leftovers.end())
        it = g_leftovers.emplace(folder, ScanLeftovers(folder)).first;
    std::erase_if(it->second,
                  [&](const std::string& name)
                  {
                      if (name.compare(0, prefix.size(), prefix) != 0 &&
                          name.compare(0, oldPrefix.size(), oldPrefix) != 0)
                          return false;
                      ::unlink((folder + name).c_str());
                      return true;
                  });
}
