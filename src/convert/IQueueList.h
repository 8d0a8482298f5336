#pragma once

#include <string>

// One new row of the file list: the texts of its seven cells.
struct CQueueRow
{
    static constexpr int kColumns = 7;
    std::string arrText[kColumns];
};

// What the queue needs from the list that shows it and from the program around it.
// The list view implements it over its list control; tests use a fake.
class IQueueList
{
public:
    virtual ~IQueueList() = default;

    virtual int GetRowCount() const = 0;
    // Appends a row: check box (checked) in column 0, editable columns 4 and 5, a
    // "Convert" button in column 6; each cell's text is also its tip.
    virtual void AppendRow(const CQueueRow& row) = 0;
    virtual void DeleteRow(int nRow) = 0;
    virtual void DeleteAllRows() = 0;
    // -1 when no row is selected.
    virtual int GetFirstSelectedRow() const = 0;
    // True when the row has its check box and it is checked.
    virtual bool IsRowChecked(int nRow) const = 0;

    // A modal OK message; bWarning shows the warning icon.
    virtual void ShowMessage(const std::string& strText, bool bWarning) = 0;
    // Puts a path at the top of the program's recent-files list.
    virtual void AddToRecentFileList(const std::string& strPath) = 0;
};
