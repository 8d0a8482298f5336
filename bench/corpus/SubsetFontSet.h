// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "corpus/Type1Font.h"

#include <map>
#include <string>
#include <vector>

class CPdfObjects;

// The embedded fonts of a typeset document: Type 1 programs that give each character the
// document shows a one-byte code of its font, and are written as subsets of the glyphs
// used, with their widths, a descriptor and a ToUnicode map, once every page is known.
class CSubsetFontSet
{
public:
    // Reserves the font's object; returns its index, -1 when the program cannot be read.
    int Add(CPdfObjects& pdf, const std::string& strPath, std::string& strError);

    // The codes of strText in font nFont; throws std::runtime_error for a character the
    // font has no glyph for.
    std::string Encode(int nFont, const std::u32string& strText);
    // The advance of codes strCodes of font nFont at dSize points.
    double Width(int nFont, const std::string& strCodes, double dSize) const;
    int Object(int nFont) const { return m_arrFonts[static_cast<std::size_t>(nFont)].nObject; }
    // The font's name in the resources of a page: /F and its index.
    static std::string ResourceName(int nFont) { return "F" + std::to_string(nFont + 1); }

    // The font dictionaries, descriptors, subset programs and ToUnicode maps.
    void Write(CPdfObjects& pdf) const;

    // The glyph name of a character the documents use, empty when there is none.
    static std::string GlyphName(char32_t c);

private:
    struct CFont
    {
        CType1Font program;
        int nObject = 0;
        std::map<char32_t, int> mapCodes;
        std::map<int, char32_t> mapChars;
        int arrWidths[256] = {};
        int nNextExtra = 128;
    };
    std::vector<CFont> m_arrFonts;
};
