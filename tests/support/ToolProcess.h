// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/TestFolders.h"

#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

// How the converter is started: its working folder, standard input and standard error.
struct CToolOptions
{
    std::string strFolder; // the working folder; empty: this process's
    std::string strInput;  // the file standard input reads; empty: /dev/null
    int nInputFd = -1;     // or this descriptor
    int nErrorFd = -1;     // standard error to this descriptor (a terminal) instead of a file
};

// The command-line converter of the build started as a process of its own, for tests that
// give it standard input, a working folder or a terminal, or that signal it while it runs.
// Its standard output and standard error go to files unless a descriptor is given.
class CToolProcess
{
public:
    using COptions = CToolOptions;

    static CToolProcess Start(std::vector<std::string> arrArgs, const COptions& options);
    static CToolProcess Start(std::vector<std::string> arrArgs)
    {
        return Start(std::move(arrArgs), COptions());
    }
    // Starts it, waits for its end and returns what it wrote.
    static CProcessResult Run(std::vector<std::string> arrArgs, const COptions& options = COptions());

    pid_t Pid() const { return m_pid; }
    // Waits for the end; the exit status is -1 when a signal ended it.
    CProcessResult Finish() const;

private:
    pid_t m_pid = -1;
    std::shared_ptr<CTestFolder> m_io = std::make_shared<CTestFolder>();
};
