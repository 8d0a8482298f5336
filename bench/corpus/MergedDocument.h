// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Pages joined from one-page documents: every page brings font objects of its own, so no
// font is set up for more than one page. Fonts built once per document save nothing here;
// what they cost shows, in time and in memory. The glyph font is a heavy one, as producers
// that keep the glyph numbers of a large font write them: a Type0 font addressed by glyph
// numbers up to 65,535, whose ToUnicode map and CIDToGIDMap (to the subset's own glyphs)
// span that whole range, about 0.5 MB once set up, with a width for every glyph used;
// beside it an embedded compact Type 1 font.
class CMergedDocument
{
public:
    static bool Write(const std::string& strPath, int nPages, std::string& strError);
};
