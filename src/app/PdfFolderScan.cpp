// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PdfFolderScan.h"

#include "app/Path.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace
{
using FolderId = std::pair<dev_t, ino_t>;

// tolower is undefined for negative values, which bytes above 127 are where char is signed.
char Fold(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Adds the PDF files of the folder and of the folders below it to arrFiles, in name order.
void Walk(const fs::path& folder, std::set<FolderId>& visited, std::vector<std::string>& arrFiles)
{
    // stat follows links, so the folder a scan starts from may itself be a link. Device and inode
    // identify the folder whatever path led to it, and the pair is stored before the listing so
    // that a way back to it from below is recognised.
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        !visited.insert({st.st_dev, st.st_ino}).second)
        return;

    std::error_code ec;
    // A folder without read permission gives an empty listing here and not an error; other
    // failures leave through ec.
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    if (ec)
        return;
    struct Entry
    {
        std::string strName;
        fs::path path;
        bool bFolder;
    };
    // The entries are gathered before anything is added, since a directory is listed in no
    // particular order.
    std::vector<Entry> entries;
    for (; it != fs::directory_iterator(); it.increment(ec))
    {
        // When reading on fails, the entries found so far are still sorted and used.
        if (ec)
            break;
        const fs::directory_entry& entry = *it;
        // Kept apart from ec, so that trouble with one entry does not end the loop; the tests then
        // answer false and the entry is left out.
        std::error_code ecEntry;
        // A link counts as what it points to when that is a file; a linked folder is left out.
        if (entry.is_symlink(ecEntry))
        {
            // is_regular_file looks through the link, and so would is_directory. That is why links
            // are handled first: further down, a linked folder would be taken for a real one.
            if (entry.is_regular_file(ecEntry) && CPdfFolderScan::HasPdfExtension(entry.path().filename()))
                entries.push_back({entry.path().filename(), entry.path(), false});
        }
        else if (entry.is_directory(ecEntry))
            entries.push_back({entry.path().filename(), entry.path(), true});
        else if (entry.is_regular_file(ecEntry) && CPdfFolderScan::HasPdfExtension(entry.path().filename()))
            entries.push_back({entry.path().filename(), entry.path(), false});
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b)
              { return CPdfFolderScan::CompareNames(a.strName, b.strName) < 0; });
    for (const Entry& entry : entries)
    {
        // Walking the subfolder at this point, and not after the loop, puts its files at the place
        // of its name.
        if (entry.bFolder)
            Walk(entry.path, visited, arrFiles);
        else
            arrFiles.push_back(entry.path);
    }
}
} // namespace

std::vector<std::string> CPdfFolderScan::Scan(const std::string& strFolder)
{
    std::vector<std::string> files;
    if (strFolder.empty())
        return files;
    // The set lives for one scan, so a later scan of the same folder starts afresh.
    std::set<FolderId> visited;
    Walk(fs::path(strFolder), visited, files);
    return files;
}

bool CPdfFolderScan::HasPdfExtension(const std::string& strPath)
{
    std::string ext = CPath(strPath).GetExtension();
    std::transform(ext.begin(), ext.end(), ext.begin(), Fold);
    return ext == ".pdf";
}

int CPdfFolderScan::CompareNames(const std::string& strA, const std::string& strB)
{
    // Both names are read side by side, each with its own position, because equal numbers may
    // differ in length. For "file2.pdf" and "file10.pdf" the letters match, then the runs "2" and
    // "10" have 1 and 2 digits, and the result is -1.
    std::size_t i = 0, j = 0;
    while (i < strA.size() && j < strB.size())
    {
        if (IsDigit(strA[i]) && IsDigit(strB[j]))
        {
            // Numbers by value: leading zeros do not count, then the longer number is larger,
            // then the first differing digit decides.
            std::size_t iEnd = i, jEnd = j;
            while (iEnd < strA.size() && IsDigit(strA[iEnd]))
                ++iEnd;
            while (jEnd < strB.size() && IsDigit(strB[jEnd]))
                ++jEnd;
            std::size_t iStart = i, jStart = j;
            // The last digit is kept even if it is a zero, so "000" becomes "0" and not an empty
            // run.
            while (iStart + 1 < iEnd && strA[iStart] == '0')
                ++iStart;
            while (jStart + 1 < jEnd && strB[jStart] == '0')
                ++jStart;
            if (iEnd - iStart != jEnd - jStart)
                return iEnd - iStart < jEnd - jStart ? -1 : 1;
            // With equal lengths the order of the characters is the order of the values. No number
            // is computed, so a run of digits of any length cannot overflow.
            const int digits = strA.compare(iStart, iEnd - iStart, strB, jStart, jEnd - jStart);
            if (digits != 0)
                return digits;
            // Equal values end here, as in "007" and "7"; i moves on by 3 and j by 1.
            i = iEnd;
            j = jEnd;
            continue;
        }
        // Compared as unsigned, so bytes above 127 come after the ASCII characters.
        const unsigned char a = static_cast<unsigned char>(Fold(strA[i]));
        const unsigned char b = static_cast<unsigned char>(Fold(strB[j]));
        if (a != b)
            return a < b ? -1 : 1;
        ++i;
        ++j;
    }
    // One name has run out and is the start of the other, so the shorter comes first: "a" before
    // "ab".
    if (i < strA.size() || j < strB.size())
        return i < strA.size() ? 1 : -1;
    // Equal but for case or leading zeros: the bytes decide, so the order is always the same.
    return strA.compare(strB);
}
