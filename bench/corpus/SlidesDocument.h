// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// A presentation: landscape slides of a few words each in twelve fonts (embedded compact
// and classic Type 1, embedded TrueType, standard fonts and a Type 3 bullet font with
// resources of its own), whose resource names change from slide to slide, a footer form
// that names a page font otherwise, now and then a font dictionary written into the page,
// and a picture on every slide.
class CSlidesDocument
{
public:
    static bool Write(const std::string& strPath, int nSlides, std::string& strError);
};
