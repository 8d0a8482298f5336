// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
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
    // The usual text file of a source: with a rule into a folder and a tree root (strRoot,
    // else the rule's own), the one that keeps the source's place below that root
    // (KeptTreePath); otherwise, and for a source outside the root, MakeOutputPath's.
    static std::string Path(const COutputRule& rule, const std::string& strSource,
                            const std::string& strRoot = std::string());
    // strFolder, then the folders of strSource below strRoot, then the source's title with
    // ".txt"; nothing when the source is not below the root. Both paths are made absolute
    // (from the current folder) and normal ("a//b/./c/../x" is "a/b/x") first. When they do
    // not match so, they are compared once more with their links resolved, which finds a
    // root or source given through a link; the source's own name is never resolved, so a
    // link to a file elsewhere keeps its place in the tree. The result never leaves
    // strFolder.
    static std::optional<std::string> KeptTreePath(const std::string& strFolder, const std::string& strRoot,
                                                   const std::string& strSource);
    // "folder/x.txt" with n = 2 gives "folder/x (2).txt".
    static std::string Numbered(const std::string& strPath, int n);
    // The same text for two spellings of one path ("a//b/./x.txt" and "a/b/x.txt").
    static std::string Key(const std::string& strPath);
};
