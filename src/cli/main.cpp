// SPDX-License-Identifier: GPL-3.0-or-later
#include "worker/WorkerProcess.h"

#include <csignal>
#include <cstdio>
#include <string>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

// The command line's executable. It starts the first worker at once and only then loads
// the program proper, with its libraries, while the worker sets itself up: a short
// conversion then waits for one program start, not for two one after the other.
int main(int argc, char** argv)
{
    const std::string folder = CWorkerProcess::ExecutableFolder();
    pid_t nPid = -1;
    int nFd = -1;
    if (argc > 1 && !folder.empty() &&
        !CWorkerProcess::Spawn(folder + CWorkerProcess::kProgram, CWorkerProcess::MemoryBoundMiB(), nPid,
                               nFd))
        nPid = -1;

    using ProgramMain = int (*)(int, char**, int, int);
    void* pProgram = dlopen((folder + "libvorlix-pdftotext.so").c_str(), RTLD_LAZY | RTLD_LOCAL);
    const auto fnMain =
        pProgram ? reinterpret_cast<ProgramMain>(dlsym(pProgram, "VorlixPdfToTextMain")) : nullptr;
    if (!fnMain)
    {
        std::fprintf(stderr, "vorlix-pdftotext: the program cannot be loaded: %s\n", dlerror());
        if (nPid > 0)
        {
            kill(nPid, SIGKILL);
            waitpid(nPid, nullptr, 0);
        }
        return 1;
    }
    return fnMain(argc, argv, nPid, nFd);
}
