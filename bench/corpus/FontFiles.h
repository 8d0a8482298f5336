// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Font files as the generators embed them.
namespace FontFiles
{
// The file's bytes; empty when it cannot be read.
std::string Read(const std::string& strPath);
// The table strTag ("CFF ") of an OpenType font; empty when it has none.
std::string OpenTypeTable(const std::string& strFont, const std::string& strTag);
} // namespace FontFiles
