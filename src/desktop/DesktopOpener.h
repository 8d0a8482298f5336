// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ShellService.h"

#include <string>

// The desktop's own opener (files in their associated programs, folders in the file
// browser, addresses in the default program), installed as the shell service's backend.
class CDesktopOpener
{
public:
    static void Install();
    // Callable from any thread: the request is carried out on the user-interface thread.
    static bool Open(CShellService::Verb eVerb, const std::string& strPath);
};
