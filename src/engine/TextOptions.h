// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// How the text of a page is laid out and ended: the order of its text, the line ends, a
// form feed after each page, and the part of the page that is read. The defaults give the
// program's usual text: physical layout, CR LF, a form feed after each page, the crop box.
struct CTextOptions
{
    enum class ELayout
    {
        Physical, // the look of the page kept: columns side by side, as on paper
        Reading,  // columns read one after another, in the engine's reading order
        Raw       // the order of the page's content stream
    };

    ELayout eLayout = ELayout::Physical;
    bool bUnixLineEnds = false; // LF instead of CR LF
    bool bPageBreaks = true;    // a form feed after each page
    bool bMediaBox = false;     // the whole media box instead of the crop box

    bool operator==(const CTextOptions&) const = default;

    // "physical", "reading", "raw"; and back (nothing for another word).
    static const char* LayoutName(ELayout eLayout);
    static std::optional<ELayout> LayoutFromName(const std::string& strName);
    // One word for all of them, "physical/dos/breaks/crop", and back.
    std::string ToWord() const;
    static std::optional<CTextOptions> FromWord(const std::string& strWord);
};
