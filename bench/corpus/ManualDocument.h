// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// A reference manual as a typesetting program sets one: a title page, justified
// paragraphs with emphasis, code, inline formulas and footnotes, chapter and section
// headings, lists, program listings, ruled tables, displayed formulas and running heads.
// Its fonts are embedded subset Type 1 fonts (made from the URW fonts) with ToUnicode maps
// and ligatures, one for every face and design size used, as such programs embed them:
// sixteen, of which a page of text uses a dozen or so. Each page lists only the fonts it
// uses, all of them objects shared by the whole document: the case of a long text-heavy
// document whose fonts every page sets up again.
class CManualDocument
{
public:
    // Writes exactly nPages pages to strPath; on failure says why in strError.
    static bool Write(const std::string& strPath, int nPages, std::string& strError);
};
