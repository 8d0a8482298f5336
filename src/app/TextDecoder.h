// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Reads text written in one of the output encodings back into characters, to show it as
// the text file will read. The two ISO-2022 encodings are written by the engine as their
// two-byte codes alone, without escapes (controls stay single bytes), and are read that way.
// Bytes that are not of the encoding read as U+FFFD. One piece after another may be read,
// each ending between two characters.
class CTextDecoder
{
public:
    // strEngineName: the engine name of the encoding table's entry ("Latin1", "Shift-JIS").
    explicit CTextDecoder(const std::string& strEngineName);
    ~CTextDecoder();
    CTextDecoder(const CTextDecoder&) = delete;
    CTextDecoder& operator=(const CTextDecoder&) = delete;

    // False when the system cannot read the encoding: every byte above 0x7F reads as U+FFFD.
    bool IsKnown() const;
    std::u32string Decode(std::string_view bytes);
    // The system's name of an engine name's encoding, and whether it is written as two-byte
    // codes with the high bits cleared.
    static std::string SystemName(const std::string& strEngineName, bool& bSevenBitPairs);

private:
    void DecodeSystem(std::string_view bytes, std::u32string& out);

    void* m_pConverter; // an iconv descriptor, (void*)-1 for none
    bool m_bSevenBitPairs = false;
};
