// SPDX-License-Identifier: GPL-3.0-or-later
#include "worker/WorkerProcess.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <unistd.h>

// Starts worker processes and works out how much memory one may have. The worker gets one end of a
// socket pair as both its standard input and output, and the caller keeps the other end.
extern char** environ;

bool CWorkerProcess::Spawn(const std::string& strExecutable, unsigned long long nMemoryLimitMiB, pid_t& nPid,
                           int& nFd)
{
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 do not carry the close-on-exec flag, so descriptors 0 and 1 stay
    // open in the worker while the originals close.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    // The engine's diagnostics are of no use to the user.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The worker starts with the default signal handling, whatever the run's process set.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int nSignal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        sigaddset(&defaults, nSignal);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    sigset_t none;
    sigemptyset(&none);
    // A signal mask is inherited: a signal blocked in this thread would stay blocked in the
    // worker.
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<std::string> args{strExecutable};
    if (nMemoryLimitMiB > 0)
    {
        args.push_back("--memory-limit");
        args.push_back(std::to_string(nMemoryLimitMiB));
    }
    // These pointers lead into the strings of args, which must not change from here on.
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    // A run puts one worker on each core: the recogniser's own threads would only compete
    // with the other workers.
    std::string strThreads = "OMP_THREAD_LIMIT=1";
    std::vector<char*> env;
    // An inherited setting is left out so that the name appears once; 17 is its length with the
    // '='.
    for (char** p = environ; *p; ++p)
        if (std::strncmp(*p, "OMP_THREAD_LIMIT=", 17) != 0)
            env.push_back(*p);
    env.push_back(strThreads.data());
    env.push_back(nullptr);
    pid_t pid = 0;
    const int nError = posix_spawn(&pid, strExecutable.c_str(), &actions, &attr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // The worker holds its own copies; with this one open, its end would never show as closed
    // here.
    close(fds[1]);
    if (nError != 0)
    {
        close(fds[0]);
        return false;
    }
    nPid = pid;
    nFd = fds[0];
    return true;
}

unsigned long long CWorkerProcess::MemoryBoundMiB()
{
    const long nPages = sysconf(_SC_PHYS_PAGES);
    const long nPageSize = sysconf(_SC_PAGESIZE);
    // Spawn takes 0 as no limit.
    if (nPages <= 0 || nPageSize <= 0)
        return 0;
    // Half the memory in MiB: 16 GiB gives 8192. A machine with 1 GiB would get 512, which the
    // minimum below raises to 1024.
    const unsigned long long nHalf =
        static_cast<unsigned long long>(nPages) * static_cast<unsigned long long>(nPageSize) / 2 >> 20;
    return std::max(nHalf, 1024ULL);
}
