#pragma once

#include <string>

// The folders the program finds on its own: where its executable lives, the user's
// configuration folder and documents folder. Every folder text ends in '/'; an empty
// text means the folder cannot be obtained (the user's folders need HOME, or for the
// configuration folder an absolute XDG_CONFIG_HOME).
class CKnownFolders
{
public:
    static std::string ModuleFolder();
    static std::string AppDataFolder();
    static std::string DocumentsFolder();
    // Appends '/' unless the text is empty or already ends with one.
    static std::string WithSeparator(const std::string& strFolder);
};
