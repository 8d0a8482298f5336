// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>
#include <vector>

// A Type 1 font program read from a file (binary, as the .t1 files of the URW fonts, or
// in the segments of a .pfb file) that can be written again as a subset: only the glyphs
// a document shows, under a new name and with an encoding of the document's own codes,
// the way typesetting programs embed their fonts.
class CType1Font
{
public:
    struct CProgram
    {
        std::string strData;
        // The lengths of the clear-text part, the encrypted part and the trailer, which a
        // font file stream names.
        std::size_t nClear = 0, nEncrypted = 0, nTrailer = 0;
    };

    bool Load(const std::string& strPath, std::string* pError = nullptr);

    const std::string& FontName() const { return m_strFontName; }
    // The advance width of a glyph in thousandths of the text size; -1 when the font has
    // no such glyph or only one built of two others, which a subset would have to carry
    // along.
    int Width(const std::string& strGlyph) const;
    // The font's bounding box (left, bottom, right, top) and italic angle.
    const std::vector<int>& BBox() const { return m_arrBBox; }
    double ItalicAngle() const { return m_dItalicAngle; }

    // The program as the file holds it, every glyph and the font's own encoding.
    CProgram Whole() const;
    // The program with the glyphs of mapEncoding (code to glyph name) and .notdef only,
    // named strName, whose built-in encoding gives each code its glyph.
    CProgram Subset(const std::string& strName, const std::map<int, std::string>& mapEncoding) const;

private:
    struct CGlyph
    {
        std::string strName;
        std::string strCharString; // still encrypted, as in the font
        int nWidth = -1;
    };

    bool Parse(const std::string& strClear, const std::string& strEncrypted, std::string* pError);

    std::string m_strFontName;
    std::vector<int> m_arrBBox;
    double m_dItalicAngle = 0;
    std::string m_strClear;       // up to and including "currentfile eexec" and its line end
    std::string m_strEncrypted;   // the private part as the file holds it
    std::string m_strPrivateHead; // decrypted, up to the first glyph of /CharStrings
    std::string m_strPrivateTail; // decrypted, after the last glyph
    std::string m_strRD, m_strND; // the font's names for readstring and def
    std::vector<CGlyph> m_arrGlyphs;
    std::map<std::string, std::size_t> m_mapGlyphs;
};
