// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

// Opens a file in its associated program or shows a folder in the file browser, without a
// shell and without building a command line from the path. The desktop program installs
// the desktop's opener as the backend; without one nothing is opened. Tests install a
// hook that records the request instead.
class CShellService
{
public:
    enum class Verb
    {
        Open,    // a file in its associated program
        Explore, // a folder in the file browser
        Url      // a web or mail address in the user's default program
    };
    using Hook = std::function<bool(Verb, const std::string&)>;

    // Returns false when nothing could be opened; callers ignore the result where a
    // failure is not reported.
    static bool Execute(Verb eVerb, const std::string& strPath);
    static bool ExecuteUrl(const std::string& strAddress) { return Execute(Verb::Url, strAddress); }
    // The opener that does the work (the desktop's); an empty one opens nothing.
    static void SetBackend(Hook backend);
    // Replaces the backend for tests; an empty hook restores it.
    static void SetHook(Hook hook);
};
