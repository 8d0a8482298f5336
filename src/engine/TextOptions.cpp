// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/TextOptions.h"

#include <sstream>
#include <vector>

// Writes the text options as one word, such as "reading/unix/nobreaks/crop", and reads such a word
// back. LayoutFromName() compares against LayoutName(), so layout spellings stand in one place;
// those of the other three fields stand in both ToWord() and FromWord() and must change together.
const char* CTextOptions::LayoutName(ELayout eLayout)
{
    switch (eLayout)
    {
    case ELayout::Reading:
        return "reading";
    case ELayout::Raw:
        return "raw";
    case ELayout::Physical:
        break;
    }
    return "physical";
}

std::optional<CTextOptions::ELayout> CTextOptions::LayoutFromName(const std::string& strName)
{
    // A new layout has to join this list too, or its name could not be read back.
    for (const ELayout eLayout : {ELayout::Physical, ELayout::Reading, ELayout::Raw})
        if (strName == LayoutName(eLayout))
            return eLayout;
    return std::nullopt;
}

std::string CTextOptions::ToWord() const
{
    return std::string(LayoutName(eLayout)) + (bUnixLineEnds ? "/unix" : "/dos") +
           (bPageBreaks ? "/breaks" : "/nobreaks") + (bMediaBox ? "/media" : "/crop");
}

std::optional<CTextOptions> CTextOptions::FromWord(const std::string& strWord)
{
    std::vector<std::string> parts;
    std::istringstream in(strWord);
    for (std::string part; std::getline(in, part, '/');)
        parts.push_back(part);
    // Without exactly four parts there is no layout, and the test below stops before it touches
    // parts[1] to parts[3].
    const std::optional<ELayout> layout = parts.size() == 4 ? LayoutFromName(parts[0]) : std::nullopt;
    if (!layout || (parts[1] != "dos" && parts[1] != "unix") ||
        (parts[2] != "breaks" && parts[2] != "nobreaks") || (parts[3] != "crop" && parts[3] != "media"))
        return std::nullopt;
    CTextOptions options;
    options.eLayout = *layout;
    options.bUnixLineEnds = parts[1] == "unix";
    options.bPageBreaks = parts[2] == "breaks";
    options.bMediaBox = parts[3] == "media";
    return options;
}
