// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The version of the PDF engine the program was built with, for the About box; the windows
// need not see the engine's headers for it.
class CEngineVersion
{
public:
    // As the engine writes it, e.g. "22.12.0".
    static std::string Text();
};
