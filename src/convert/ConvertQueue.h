#pragma once

#include "convert/IQueueList.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The files the user collected: one source path per list row (row i shows entry i), the
// checked rows a batch run converts, and the output paths of the last batch run; with
// the operations that add and remove files and the enabling rules of the list commands.
class CConvertQueue
{
public:
    using ConvertEntry = std::pair<int, std::string>; // row index, source path

    CConvertQueue() = default;
    explicit CConvertQueue(IQueueList* pList) : m_pList(pList) {}
    void SetList(IQueueList* pList) { m_pList = pList; }

    // Adds one file: the duplicate check, then (when the file exists) the row, then the
    // recent-files entry.
    void AddFile(const std::string& strPath);
    // True, after the warning, when the exact path is queued already.
    bool IsFileQueued(const std::string& strPath);
    // Checks the document with the engine and appends its row; a refused file gets its
    // message and a row with 0 pages.
    void AddFileRow(const std::string& strPath);
    void RemoveSelectedFile();
    void RemoveAllFiles();
    void RebuildConvertList();

    bool CanRemove() const;
    bool CanRemoveAll() const;
    // Rebuilds the conversion list first.
    bool CanStartConvert();

    // The cells of a new row for a file of nBytes bytes and nPages pages.
    static CQueueRow MakeRow(const std::string& strPath, std::uint64_t nBytes, int nPages);
    // Inserts a comma before every group of three digits from the right.
    static std::string FormatThousands(const std::string& strDigits);

    std::vector<std::string> m_arrSourcePaths;
    std::vector<ConvertEntry> m_arrConvertPaths;
    std::vector<std::string> m_arrResultPaths;
    // The text file that the last run of each source wrote, by source path; a source
    // whose last run wrote nothing has no entry.
    std::map<std::string, std::string> m_mapWrittenPaths;

private:
    IQueueList* m_pList = nullptr;
};
