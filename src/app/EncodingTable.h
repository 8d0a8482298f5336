// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The 18 output encodings in the order the encoding list shows them: the index is what
// Settings.ini stores, the engine name is what the engine receives, the label is what
// the user sees.
class CEncodingTable
{
public:
    static constexpr int kCount = 18;

    // The engine name of an index; "Latin1" for any index outside 0..17.
    static std::string GetEngineName(int nIndex);
    // The list label of an index; empty outside 0..17.
    static std::string GetLabel(int nIndex);
    // The index whose engine name matches (case-insensitive), or -1.
    static int FindEngineName(const std::string& strName);
    // True for the engine name of a Unicode encoding (UTF-8, the table's only one): one that
    // holds every character, and that a byte-order mark may begin.
    static bool IsUnicode(const std::string& strEngineName) { return strEngineName == "UTF-8"; }
};
