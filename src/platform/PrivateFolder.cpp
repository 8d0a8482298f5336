// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PrivateFolder.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
constexpr const char kNamePrefix[] = "vorlix-pdf-to-text-";
constexpr std::size_t kMaxPath = 4096;
// The folder holds a few levels (configuration, engine folders, their map folders); the
// bound only keeps a strange tree from using up the stack of a signal handler.
constexpr int kMaxDepth = 16;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

std::mutex g_mutex;
std::string g_strFolder; // ends in '/'; empty while there is none

// What the removal needs, in fixed storage that a signal handler reads without allocating.
char g_szFolder[kMaxPath]; // without the final '/'
std::atomic<pid_t> g_nOwner{0};
std::atomic<bool> g_bArmed{false};

struct sigaction g_previous[kSignalCount];
bool g_bExitRegistered = false;

// One entry as the system's directory reading call returns it.
struct DirEntry64
{
    ino64_t d_ino;
    off64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[1];
};

bool IsDotOrDotDot(const char* pName)
{
    return pName[0] == '.' && (pName[1] == '\0' || (pName[1] == '.' && pName[2] == '\0'));
}

// Removes the entry pName of the folder nParentFd and, for a folder, all it holds. Links
// are removed, never followed. Only calls that are safe in a signal handler.
void RemoveTreeAt(int nParentFd, const char* pName, int nDepth)
{
    if (::unlinkat(nParentFd, pName, 0) == 0 || errno == ENOENT || nDepth > kMaxDepth)
        return;
    const int fd = ::openat(nParentFd, pName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    alignas(8) char buffer[1024];
    // Entries removed while the folder is read may make the reading skip others: read it
    // again until a reading finds nothing.
    for (int pass = 0; pass < 8; ++pass)
    {
        bool bFound = false;
        ::lseek(fd, 0, SEEK_SET);
        for (;;)
        {
            const long n = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (long offset = 0; offset < n;)
            {
                const auto* entry = reinterpret_cast<const DirEntry64*>(buffer + offset);
                offset += entry->d_reclen;
                if (IsDotOrDotDot(entry->d_name))
                    continue;
                bFound = true;
                RemoveTreeAt(fd, entry->d_name, nDepth + 1);
            }
        }
        if (!bFound)
            break;
    }
    ::close(fd);
    ::unlinkat(nParentFd, pName, AT_REMOVEDIR);
}

// Removes the folder when this process made it (a forked child that exits never removes
// its parent's). Safe in a signal handler.
void RemoveArmed()
{
    if (g_bArmed.exchange(false) && g_nOwner.load() == ::getpid())
        RemoveTreeAt(AT_FDCWD, g_szFolder, 0);
}

void OnSignal(int nSignal, siginfo_t* pInfo, void* pContext)
{
    RemoveArmed();
    for (int i = 0; i < kSignalCount; ++i)
    {
        if (kSignals[i] != nSignal)
            continue;
        // The program's own handler then does what it does (it ends the program).
        const struct sigaction& previous = g_previous[i];
        if (previous.sa_flags & SA_SIGINFO)
            previous.sa_sigaction(nSignal, pInfo, pContext);
        else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN)
            previous.sa_handler(nSignal);
    }
}

// Runs before the program's own handlers of the termination signals, where it has them;
// a signal the program leaves to the system keeps its usual effect. Checked each time a
// folder is made, so handlers the program set up since are found too.
void InstallHandlers()
{
    for (int i = 0; i < kSignalCount; ++i)
    {
        struct sigaction current = {};
        if (::sigaction(kSignals[i], nullptr, &current) != 0)
            continue;
        const bool bInfo = (current.sa_flags & SA_SIGINFO) != 0;
        if ((bInfo && current.sa_sigaction == OnSignal) ||
            (!bInfo && (current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN)))
            continue;
        g_previous[i] = current;
        struct sigaction ours = current;
        ours.sa_sigaction = OnSignal;
        ours.sa_flags = current.sa_flags | SA_SIGINFO;
        ::sigaction(kSignals[i], &ours, nullptr);
    }
}

void RemoveAtExit()
{
    CPrivateFolder::Remove();
}

bool IsOwnFolder(const std::string& strFolder)
{
    struct stat st;
    return ::lstat(strFolder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

std::string MakeIn(const std::string& strParent)
{
    if (strParent.empty() || strParent.front() != '/')
        return {};
    std::string templ = strParent;
    if (templ.back() != '/')
        templ += '/';
    templ += std::string(kNamePrefix) + "XXXXXX";
    if (templ.size() >= kMaxPath || !::mkdtemp(templ.data()))
        return {};
    return templ;
}
} // namespace

std::string CPrivateFolder::Path()
{
    std::lock_guard lock(g_mutex);
    if (!g_strFolder.empty() && g_nOwner.load() == ::getpid() && IsOwnFolder(g_strFolder))
        return g_strFolder;
    // Gone meanwhile, or made by the parent of this forked process: a new one.
    g_bArmed = false;
    g_strFolder.clear();

    // mkdtemp gives the folder to the user alone (0700).
    const char* tmpdir = std::getenv("TMPDIR");
    std::string folder = MakeIn(tmpdir ? tmpdir : "");
    if (folder.empty())
        folder = MakeIn("/tmp");
    if (folder.empty())
        return {};
    std::memcpy(g_szFolder, folder.c_str(), folder.size() + 1);
    g_nOwner = ::getpid();
    g_bArmed = true;
    if (!g_bExitRegistered)
    {
        g_bExitRegistered = true;
        std::atexit(RemoveAtExit);
    }
    InstallHandlers();
    g_strFolder = folder + "/";
    return g_strFolder;
}

std::string CPrivateFolder::Current()
{
    std::lock_guard lock(g_mutex);
    return g_nOwner.load() == ::getpid() && IsOwnFolder(g_strFolder) ? g_strFolder : std::string();
}

void CPrivateFolder::Remove()
{
    std::lock_guard lock(g_mutex);
    RemoveArmed();
    g_strFolder.clear();
}
