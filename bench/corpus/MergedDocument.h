#pragma once

#include <string>

// Pages joined from one-page documents: every page brings font objects of its own (a
// Type0 font addressed by glyph number with a 3,000-entry ToUnicode map, and an embedded
// compact Type 1 font), so no font is set up for more than one page. Fonts built once
// per document save nothing here; what they cost shows.
class CMergedDocument
{
public:
    static bool Write(const std::string& strPath, int nPages, std::string& strError);
};
