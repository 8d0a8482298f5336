// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Japanese text with some Chinese, as office programs write it: fonts that are not
// embedded and rely on the predefined CMaps of the Adobe-Japan1 and Adobe-GB1 character
// collections (horizontal and vertical), an embedded TrueType font addressed by glyph
// number with a 3,000-entry ToUnicode map, and Helvetica for Latin text, all six in one
// font dictionary that every page shares.
class CCjkDocument
{
public:
    static bool Write(const std::string& strPath, int nPages, std::string& strError);
};
