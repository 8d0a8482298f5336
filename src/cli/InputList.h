// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The list of files a command-line run converts: read from a list file, with each file
// taken once, and the part of it one of several runs over the same list takes.
class CInputList
{
public:
    // The paths of a list, one a line (a CR before the line end is dropped) or, with bNul,
    // separated by NUL bytes as "find -print0" writes them; empty entries are skipped.
    // False when the stream cannot be read.
    static bool Read(std::FILE* pIn, bool bNul, std::vector<std::string>& arrPaths);
    // The path made absolute and normal ("a/./b/../c.pdf" in /w gives "/w/a/c.pdf"): the
    // same text for two spellings of one path.
    static std::string Resolve(const std::string& strPath);
    // The paths without the later mentions of a file named before: the same path once
    // resolved, or the same file (device and inode) under another name. The order stays.
    static std::vector<std::string> Distinct(const std::vector<std::string>& arrPaths);
    // The positions in arrPaths of shard nShard (1 to nCount) of nCount: sorted by the
    // bytes of their resolved paths, the files whose 0-based place modulo nCount is
    // nShard - 1. Every run over the same list finds the same shares, and together they
    // take each file once. In ascending order of position.
    static std::vector<std::size_t> Shard(const std::vector<std::string>& arrPaths, int nShard, int nCount);
};
