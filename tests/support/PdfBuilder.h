// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/GrayImage.h"

#include <string>
#include <vector>

// Writes small, valid PDF files for tests: pages of text in standard fonts (with an
// optional Differences array for Greek, Cyrillic or Hebrew glyph names) or in
// non-embedded CID fonts that rely on the predefined CMaps of a character collection
// (so their text needs the language-support data to be read). Pages may also be
// pictures only, as a scanner makes them: one gray image filling the page, no text.
class CPdfBuilder
{
public:
    struct Text
    {
        int nFont;
        double x, y, size;
        std::string bytes; // for a CID font: UCS-2 big-endian code units
    };

    // A Type1 standard font; strDifferences like "[128 /alpha /beta]" or empty.
    int AddSimpleFont(const std::string& strBaseFont, const std::string& strDifferences = {});
    // A Type0 font on the predefined CMap strCMap (e.g. "UniGB-UCS2-H") of the collection
    // Adobe-strOrdering.
    int AddCidFont(const std::string& strBaseFont, const std::string& strCMap, const std::string& strOrdering,
                   int nSupplement);
    void AddPage(const std::vector<Text>& arrTexts, double width = 612, double height = 792);
    // A page whose only content is image, an 8-bit DeviceGray picture (Flate-compressed)
    // stretched over the whole page.
    // dScale < 1 draws it into that share of the page's width and height, at the bottom left;
    // arrTexts are set over it.
    void AddImagePage(const CGrayImage& image, double width = 612, double height = 792,
                      const std::vector<Text>& arrTexts = {}, double dScale = 1.0);

    std::string Build() const;
    // A PDF file of the objects given as PDF text, numbered from 1, with object nRoot its
    // catalog, and its cross-reference table.
    static std::string Assemble(const std::vector<std::string>& arrObjects, int nRoot = 1);
    // A literal string of single-byte codes, escaped where needed.
    static std::string Literal(const std::string& bytes);
    bool Save(const std::string& strPath) const;

    // UTF-8 text to UCS-2 big-endian bytes (characters of the Basic Multilingual Plane).
    static std::string Ucs2(const std::string& strUtf8);

private:
    struct Font
    {
        std::string dict;
    };
    struct Page
    {
        std::string content;
        double width, height;
        // For a picture page: the compressed pixels and their size; empty otherwise.
        std::string image;
        int nImageWidth = 0, nImageHeight = 0;
    };
    std::vector<Font> m_arrFonts;
    std::vector<Page> m_arrPages;
    std::vector<bool> m_arrCid;
};
