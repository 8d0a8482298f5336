// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/InputList.h"

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <set>
#include <utility>

#include <sys/stat.h>

// Turns a list of file names into the work of one run: a stream is cut into paths, repeated files
// are dropped, and one share of the rest is picked. Identity and sharing both rest on the resolved
// path, while the paths handed back keep the spelling they came with. The functions hold no state.
// Duplicates have to be dropped before the sharing, since Shard gives two mentions of one file two
// places.
bool CInputList::Read(std::FILE* pIn, bool bNul, std::vector<std::string>& arrPaths)
{
    if (!pIn)
        return false;
    const char cEnd = bNul ? '\0' : '\n';
    std::string path;
    const auto add = [&]()
    {
        if (!bNul && !path.empty() && path.back() == '\r')
            path.pop_back();
        if (!path.empty())
            arrPaths.push_back(path);
        path.clear();
    };
    int c = 0;
    while ((c = std::fgetc(pIn)) != EOF)
    {
        if (static_cast<char>(c) == cEnd)
            add();
        else
            path.push_back(static_cast<char>(c));
    }
    // The last entry may lack its end mark, so it is added here; after a closing end mark the path
    // is empty and nothing is added.
    add();
    return !std::ferror(pIn);
}

std::string CInputList::Resolve(const std::string& strPath)
{
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(strPath, error);
    if (error)
        path = strPath;
    return path.lexically_normal().string();
}

std::vector<std::string> CInputList::Distinct(const std::vector<std::string>& arrPaths)
{
    std::set<std::string> seenPaths;
    std::set<std::pair<dev_t, ino_t>> seenFiles;
    std::vector<std::string> distinct;
    for (const std::string& path : arrPaths)
    {
        if (!seenPaths.insert(Resolve(path)).second)
            continue;
        // A file that cannot be looked at (missing) is known by its path alone.
        struct stat st;
        if (::stat(path.c_str(), &st) == 0 && !seenFiles.insert({st.st_dev, st.st_ino}).second)
            continue;
        distinct.push_back(path);
    }
    return distinct;
}

std::vector<std::size_t> CInputList::Shard(const std::vector<std::string>& arrPaths, int nShard, int nCount)
{
    std::vector<std::string> keys;
    keys.reserve(arrPaths.size());
    for (const std::string& path : arrPaths)
        keys.push_back(Resolve(path));
    std::vector<std::size_t> order(arrPaths.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // std::string compares as unsigned bytes; equal keys keep their order.
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<std::size_t> taken;
    // Shard 2 of 3 over 7 files takes the sorted places 1 and 4, and stops at 7. nCount must be at
    // least 1, or i would not advance.
    for (std::size_t i = static_cast<std::size_t>(nShard - 1); i < order.size();
         i += static_cast<std::size_t>(nCount))
        taken.push_back(order[i]);
    std::sort(taken.begin(), taken.end());
    return taken;
}
