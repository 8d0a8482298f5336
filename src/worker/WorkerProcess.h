// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/KnownFolders.h"

#include <string>

#include <sys/types.h>

// Starting a worker process and nothing else of the program, so that the command line
// can start its first worker before it loads its own libraries.
class CWorkerProcess
{
public:
    // The worker program's file name, in the folder of the program's executables.
    static constexpr const char* kProgram = "vorlix-convert-worker";

    // Starts strExecutable with one end of a new channel as its standard input and
    // output, its diagnostics dropped and default signal handling; nFd is the other end.
    // A bound of nMemoryLimitMiB (0: none) is passed on. False when it cannot be started.
    static bool Spawn(const std::string& strExecutable, unsigned long long nMemoryLimitMiB, pid_t& nPid,
                      int& nFd);
    // Half of the machine's memory, and at least 1 GiB, in MiB: the bound of one worker,
    // so that one document cannot take the machine and a heavy one still has room.
    static unsigned long long MemoryBoundMiB();
    // The folder of this process's executable, ending in '/'; empty when unknown. The same
    // folder as CKnownFolders::ModuleFolder, which works it out.
    static std::string ExecutableFolder() { return CKnownFolders::ModuleFolder(); }
};
