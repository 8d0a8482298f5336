// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/RangeRule.h"

#include <string>

// One file of a run, decided on the user-interface thread when the run starts: the queue
// entry it comes from, its source, the pages to convert and its text file.
struct CConvertItem
{
    int nEntry = -1;
    std::string strSourcePath;
    RangeRule rule;
    std::string strOutputPath; // empty until the run's plan decides it
    // Why the front end refused the file before the run (it is then not converted, and
    // reported refused in its turn); empty for a file to convert.
    std::string strRefusal{};
};
