#pragma once

#include <string>
#include <vector>

// The most recently used files, newest first, at most ten, kept in the user's settings
// store under "Recent File List" (entries File1 to File10).
class CRecentFileList
{
public:
    static constexpr int kMaxEntries = 10;

    CRecentFileList();
    // Moves the path to the top (or inserts it there) and saves the list.
    void Add(const std::string& strPath);
    int GetCount() const { return static_cast<int>(m_arrPaths.size()); }
    // The entry at nIndex (0 = newest); empty outside the list.
    std::string GetEntry(int nIndex) const;
    const std::vector<std::string>& Entries() const { return m_arrPaths; }

    void Load();
    void Save() const;

private:
    std::vector<std::string> m_arrPaths;
};
