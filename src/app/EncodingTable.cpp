// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/EncodingTable.h"

#include <algorithm>
#include <cctype>

namespace
{
// Translates between a position in the encoding list, the name the engine knows and the text on
// screen. One constant table holds both strings of each encoding, and the position in it is the
// index. The two getters check the index and fall back to a fixed text, while the search goes the
// other way from a name to its index.
struct Row
{
    const char* engine;
    const char* label;
};

// Stored indexes depend on this order. With fewer rows than kCount the last ones would hold null
// pointers.
constexpr Row kRows[CEncodingTable::kCount] = {
    {"Latin1", "Latin1"},
    {"Latin2", "Latin2"},
    {"UTF-8", "UTF-8"},
    {"ASCII", "ASCII"},
    {"ISO-2022-CN", "ISO-2022-CN (Simplified Chinese)"},
    {"EUC-CN", "EUC-CN (Simplified Chinese)"},
    {"GBK", "GBK (Simplified Chinese)"},
    {"Big5", "Big5 (Traditional Chinese)"},
    {"KOI8-R", "KOI8-R (Cyrillic)"},
    {"ISO-8859-7", "ISO-8859-7 (Greek)"},
    {"ISO-8859-9", "ISO-8859-9 (Turkish) "},
    {"ISO-2022-JP", "ISO-2022-JP (Japanese)"},
    {"EUC-JP", "EUC-JP (Japanese)"},
    {"Shift-JIS", "Shift-JIS (Japanese)"},
    {"KSX1001", "KSX1001 (Korean)"},
    {"TIS-620", "TIS-620 (Thai)"},
    {"ISO-8859-8", "ISO-8859-8 (Hebrew)"},
    {"Windows-1255", "Windows-1255 (Hebrew)"},
};

bool InRange(int n)
{
    return n >= 0 && n < CEncodingTable::kCount;
}
} // namespace

std::string CEncodingTable::GetEngineName(int nIndex)
{
    return InRange(nIndex) ? kRows[nIndex].engine : "Latin1";
}

std::string CEncodingTable::GetLabel(int nIndex)
{
    return InRange(nIndex) ? kRows[nIndex].label : "";
}

int CEncodingTable::FindEngineName(const std::string& strName)
{
    const auto lower = [](std::string s)
    {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    // The first match wins: "shift-jis" gives 13.
    for (int i = 0; i < kCount; ++i)
        if (lower(kRows[i].engine) == lower(strName))
            return i;
    return -1;
}
