// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/LostCharacters.h"

#include <string>
#include <vector>

class CTextDecoder;

// A page's text as a preview shows it: the bytes a conversion writes, read back in their
// encoding, in pieces of characters between the places where characters the encoding cannot
// hold were left out.
class CPreviewText
{
public:
    struct CPiece
    {
        std::u32string strText; // characters of the text, or
        int nLost = 0;          // characters left out here
        bool operator==(const CPiece&) const = default;
    };

    static std::vector<CPiece> Compose(const std::string& strText,
                                       const std::vector<CLostCharacters::CMark>& arrLost,
                                       CTextDecoder& decoder);
    // The characters of the pieces, without the places of lost ones.
    static std::u32string Characters(const std::vector<CPiece>& arrPieces);
    // The number of characters left out.
    static long long LostCount(const std::vector<CPiece>& arrPieces);
};
