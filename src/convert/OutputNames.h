// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

struct COutputRule;

// The text files of one run, decided before it starts. Two sources of one run never
// share a text file: a source whose text file name an earlier source of the same run
// took already gets the next free numbered name, the way file managers name copies
// ("x.txt", "x (2).txt", "x (3).txt"). A file left by an earlier run is replaced as usual.
class COutputNames
{
public:
    static std::vector<std::string> Assign(const COutputRule& rule,
                                           const std::vector<std::string>& arrSources);
    // "folder/x.txt" with n = 2 gives "folder/x (2).txt".
    static std::string Numbered(const std::string& strPath, int n);
    // The same text for two spellings of one path ("a//b/./x.txt" and "a/b/x.txt").
    static std::string Key(const std::string& strPath);
};
