// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// The most recently used files, newest first, at most ten, kept in the user's settings
// store under "Recent File List" (entries File1 to File10).
class CRecentFileList
{
public:
    static constexpr int kMaxEntries = 10;

    // While one exists, Add keeps the list in memory only; it is saved once when the last
    // one ends, so that adding many files at once writes the store once.
    class CBatch
    {
    public:
        explicit CBatch(CRecentFileList& list) : m_list(list) { ++m_list.m_nBatches; }
        ~CBatch();
        CBatch(const CBatch&) = delete;
        CBatch& operator=(const CBatch&) = delete;

    private:
        CRecentFileList& m_list;
    };

    CRecentFileList();
    // Moves the path to the top (or inserts it there) and saves the list (at the end of
    // the batch, in one).
    void Add(const std::string& strPath);
    int GetCount() const { return static_cast<int>(m_arrPaths.size()); }
    // The entry at nIndex (0 = newest); empty outside the list.
    std::string GetEntry(int nIndex) const;
    const std::vector<std::string>& Entries() const { return m_arrPaths; }

    void Load();
    void Save() const;

private:
    std::vector<std::string> m_arrPaths;
    int m_nBatches = 0;
    bool m_bUnsaved = false;
};
