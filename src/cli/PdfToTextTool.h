// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The command-line converter: sets up the program's folders and language-support
// configuration as the desktop program does (without its settings file), converts every
// file named, and reports on the terminal.
class CPdfToTextTool
{
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitSomeFailed = 1;
    static constexpr int kExitUsage = 2;
    static constexpr int kExitWarnings = 3; // with --strict: all converted, some with warnings

    // pIn is read for --password-stdin.
    static int Run(const std::vector<std::string>& arrArgs, std::FILE* pOut, std::FILE* pErr,
                   std::FILE* pIn = stdin);
    // The exit status of a run from its counts.
    static int ExitStatus(int nRefusedOrFailed, int nWithWarnings, bool bStrict);
};
