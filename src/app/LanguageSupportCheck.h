// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Finds out at start-up whether text in every script can be converted: whether the
// language-support configuration can be read, whether every data file and folder it
// names is there, and whether the engine gets a data folder laid out from it. The
// answer is one text for the user that names the first cause found, or an empty text
// when all is well. It costs one read of the configuration and a few file tests; the
// engine folder it prepares is the one the conversions then reuse.
class CLanguageSupportCheck
{
public:
    static std::string Check(const std::string& strConfigFile, const std::string& strModuleFolder);
};
