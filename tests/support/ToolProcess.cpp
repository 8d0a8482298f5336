// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ToolProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

CToolProcess CToolProcess::Start(std::vector<std::string> arrArgs, const COptions& options)
{
    CToolProcess started;
    // Paths and arguments are built before the fork, so the child need not allocate memory, which
    // could hang if another thread held the allocator's lock.
    const std::string tool = TestUtil::BinFolder() + "vorlix-pdftotext";
    const std::string out = started.m_io->File("out"), err = started.m_io->File("err");
    std::vector<char*> argv{const_cast<char*>("vorlix-pdftotext")};
    for (auto& a : arrArgs)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    started.m_pid = ::fork();
    // The parent leaves here, also when fork failed; Finish() then sees the negative id and
    // returns the default result.
    if (started.m_pid != 0)
        return started;
    const int fdIn =
        options.nInputFd >= 0
            ? options.nInputFd
            : ::open(options.strInput.empty() ? "/dev/null" : options.strInput.c_str(), O_RDONLY);
    // _exit ends the child without running the exit handlers or flushing the buffers it inherited
    // from the test. A failed setup thus shows as exit status 127.
    if (fdIn < 0 || ::dup2(fdIn, 0) < 0)
        ::_exit(127);
    for (const auto& [file, fd] : {std::pair{&out, 1}, std::pair{&err, 2}})
    {
        const int fdFile = fd == 2 && options.nErrorFd >= 0
                               ? options.nErrorFd
                               : ::open(file->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fdFile < 0 || ::dup2(fdFile, fd) < 0)
            ::_exit(127);
    }
    // The folder changes only after the files are open, so a relative strInput is resolved in the
    // caller's folder, while relative paths in the arguments are resolved in strFolder.
    if (!options.strFolder.empty() && ::chdir(options.strFolder.c_str()) != 0)
        ::_exit(127);
    ::execv(tool.c_str(), argv.data());
    ::_exit(127);
}

CProcessResult CToolProcess::Run(std::vector<std::string> arrArgs, const COptions& options)
{
    return Start(std::move(arrArgs), options).Finish();
}

CProcessResult CToolProcess::Finish() const
{
    CProcessResult result;
    int status = 0;
    // A process can be waited for once: a second Finish() gets the default result, with nExit -1
    // and no output.
    if (m_pid < 0 || ::waitpid(m_pid, &status, 0) != m_pid)
        return result;
    result.nExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.strOut = TestUtil::ReadFile(m_io->File("out"));
    result.strErr = TestUtil::ReadFile(m_io->File("err"));
    return result;
}
