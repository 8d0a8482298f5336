// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Where the text files of a run go: beside their sources, or all into one folder.
struct COutputRule
{
    bool bToFolder = false;
    std::string strFolder; // the folder, with or without its closing '/'
};
