// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Where the characters an encoding cannot hold were left out of a page's text. The engine
// writes nothing for such a character; to show the reader where one was, the page's text in
// the encoding is laid beside the same page's characters, line by line, and each character
// with no code is placed at the point of the text where its neighbours meet.
class CLostCharacters
{
public:
    // nCount characters were left out of the text just before its byte nOffset.
    struct CMark
    {
        std::size_t nOffset = 0;
        int nCount = 0;
        bool operator==(const CMark&) const = default;
    };
    // The bytes of one character in the encoding; empty when it has no code there.
    using Encode = std::function<std::string(char32_t c)>;

    // strText: the page's text in the encoding; strCharacters: the same page's text with
    // every character (as the engine writes it in a Unicode encoding). Runs of spaces may
    // differ in length between the two: the engine pads a line by the bytes it wrote. Where
    // a line cannot be matched (its order differs, or it was read by recognition), its lost
    // characters are placed at the line's end, and where the lines do not match at all, at
    // the end of the text. Marks come in the order of the text, one for each offset.
    static std::vector<CMark> Locate(const std::string& strText, const std::u32string& strCharacters,
                                     const Encode& fnEncode);
};
