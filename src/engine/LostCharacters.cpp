// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/LostCharacters.h"

#include <map>

namespace
{
// Marks of direction and joining that a Unicode encoding adds and no other one writes: they
// are no characters of the text.
bool IsFormatMark(char32_t c)
{
    // These have no code in most encodings, so without this test each would be counted as a lost
    // character.
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
           c == 0xFEFF;
}

// Gives one line more than there are separators, so text that ends in one has an empty last line:
// "A", LF, "B", LF gives "A", "B" and "".
std::vector<std::string> SplitBytes(const std::string& strText, const std::string& strEnd)
{
    std::vector<std::string> lines;
    std::size_t nStart = 0;
    while (true)
    {
        // An empty separator would be found at nStart again and again without end, so the whole
        // text is taken as one line instead.
        const std::size_t nEnd = strEnd.empty() ? std::string::npos : strText.find(strEnd, nStart);
        if (nEnd == std::string::npos)
        {
            lines.push_back(strText.substr(nStart));
            return lines;
        }
        lines.push_back(strText.substr(nStart, nEnd - nStart));
        nStart = nEnd + strEnd.size();
    }
}

// Splits by the same rule as SplitBytes, which lets Locate compare the two line counts. A CR
// before the LF stays in the line on both sides.
std::vector<std::u32string> SplitCharacters(const std::u32string& strText)
{
    std::vector<std::u32string> lines;
    std::size_t nStart = 0;
    while (true)
    {
        const std::size_t nEnd = strText.find(U'\n', nStart);
        if (nEnd == std::u32string::npos)
        {
            lines.push_back(strText.substr(nStart));
            return lines;
        }
        lines.push_back(strText.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
}

// Used where the places cannot be found, so that at least the number of lost characters is kept.
int CountLost(const std::u32string& strLine, const CLostCharacters::Encode& fnEncode)
{
    int n = 0;
    for (const char32_t c : strLine)
        if (!IsFormatMark(c) && fnEncode(c).empty())
            ++n;
    return n;
}

// The offsets in strLine (the encoded line) where the characters of strCharacters that have
// no code were left out; false when the two lines do not match.
bool LocateInLine(const std::string& strLine, const std::u32string& strCharacters,
                  const CLostCharacters::Encode& fnEncode, const std::string& strSpace,
                  std::vector<std::size_t>& arrOffsets)
{
    // The byte of strLine to be matched next. It moves only past bytes that matched, so it never
    // passes the end, where compare would throw.
    std::size_t j = 0;
    // An empty string never matches; otherwise an encoding without a space would keep the padding
    // loop below running for ever.
    const auto at = [&](const std::string& strBytes)
    { return !strBytes.empty() && strLine.compare(j, strBytes.size(), strBytes) == 0; };
    for (const char32_t c : strCharacters)
    {
        if (IsFormatMark(c))
            continue;
        const std::string bytes = fnEncode(c);
        if (bytes.empty())
        {
            // For "a€b" encoded as "ab", the "a" moves j to 1, the euro sign is noted at 1, and
            // "b" then matches there. Neighbouring lost characters get the same offset.
            arrOffsets.push_back(j);
            continue;
        }
        if (c == U' ')
        {
            // The encoded line may have fewer spaces here.
            if (at(bytes))
                j += bytes.size();
            continue;
        }
        // Or more.
        while (j < strLine.size() && at(strSpace) && bytes != strSpace)
            j += strSpace.size();
        // The loop above spares a space when the character itself encodes as one, such as a
        // no-break space written as a plain one, so that it can match here.
        if (!at(bytes))
            return false;
        j += bytes.size();
    }
    // Bytes left over at the end of strLine do not undo the match.
    return true;
}
} // namespace

std::vector<CLostCharacters::CMark> CLostCharacters::Locate(const std::string& strText,
                                                            const std::u32string& strCharacters,
                                                            const Encode& fnEncode)
{
    // Keyed by offset: this sums characters lost at the same place and keeps the marks in the
    // order of the text.
    std::map<std::size_t, int> marks;
    const std::string eol = fnEncode(U'\n');
    const std::string space = fnEncode(U' ');
    const std::vector<std::string> lines = SplitBytes(strText, eol);
    const std::vector<std::u32string> characters = SplitCharacters(strCharacters);
    if (lines.size() != characters.size())
    {
        // The test for zero matters: the map would otherwise gain an entry with a count of 0.
        if (const int n = CountLost(strCharacters, fnEncode))
            marks[strText.size()] += n;
    }
    else
    {
        std::size_t nLineStart = 0;
        for (std::size_t i = 0; i < lines.size(); ++i)
        {
            // New for each line, as a failed match may leave offsets here that must not be used.
            std::vector<std::size_t> offsets;
            if (LocateInLine(lines[i], characters[i], fnEncode, space, offsets))
                for (const std::size_t nOffset : offsets)
                    ++marks[nLineStart + nOffset];
            else if (const int n = CountLost(characters[i], fnEncode))
            {
                // Before the line's CR, if it has one.
                std::size_t nEnd = lines[i].size();
                const std::string cr = fnEncode(U'\r');
                if (!cr.empty() && nEnd >= cr.size() &&
                    lines[i].compare(nEnd - cr.size(), cr.size(), cr) == 0)
                    nEnd -= cr.size();
                marks[nLineStart + nEnd] += n;
            }
            // With LF as the separator, "ab", CR, LF, "cd" has a first line of 3 bytes, so the
            // second starts at 3 + 1 = 4.
            nLineStart += lines[i].size() + eol.size();
        }
    }
    std::vector<CMark> result;
    for (const auto& [nOffset, nCount] : marks)
        result.push_back({nOffset, nCount});
    return result;
}
