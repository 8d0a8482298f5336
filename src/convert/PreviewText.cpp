// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/PreviewText.h"

#include "app/TextDecoder.h"

#include <algorithm>
#include <string_view>

// Cuts a page's encoded bytes at the byte offsets of the lost-character marks, decodes each
// stretch by itself and puts a counted, textless piece between them. Characters and LostCount then
// each read back one side of that list.
std::vector<CPreviewText::CPiece> CPreviewText::Compose(const std::string& strText,
                                                        const std::vector<CLostCharacters::CMark>& arrLost,
                                                        CTextDecoder& decoder)
{
    std::vector<CPiece> pieces;
    std::size_t nStart = 0;
    const std::string_view text(strText);
    for (const CLostCharacters::CMark& mark : arrLost)
    {
        // Clamping keeps a mark that lies before the last cut or past the end from giving a bad
        // length.
        const std::size_t nAt = std::clamp(mark.nOffset, nStart, strText.size());
        if (nAt > nStart)
            pieces.push_back({decoder.Decode(text.substr(nStart, nAt - nStart)), 0});
        // Marks at 2 and 4 in "abcdef" give "ab", lost, "cd", lost, "ef".
        if (mark.nCount > 0)
            pieces.push_back({{}, mark.nCount});
        nStart = nAt;
    }
    if (nStart < strText.size())
        pieces.push_back({decoder.Decode(text.substr(nStart)), 0});
    return pieces;
}

std::u32string CPreviewText::Characters(const std::vector<CPiece>& arrPieces)
{
    std::u32string out;
    for (const CPiece& piece : arrPieces)
        out += piece.strText;
    return out;
}

long long CPreviewText::LostCount(const std::vector<CPiece>& arrPieces)
{
    long long n = 0;
    for (const CPiece& piece : arrPieces)
        n += piece.nLost;
    return n;
}
