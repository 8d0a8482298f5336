#pragma once

#include <string>

// What the queue needs from the list that shows it and from the program around it.
// The list view implements it; tests use a fake.
class IQueueList
{
public:
    virtual ~IQueueList() = default;

    // The entry of the first selected row; -1 when no row is selected.
    virtual int GetFirstSelectedRow() const = 0;
    // A modal OK message; bWarning shows the warning icon.
    virtual void ShowMessage(const std::string& strText, bool bWarning) = 0;
    // Puts a path at the top of the program's recent-files list.
    virtual void AddToRecentFileList(const std::string& strPath) = 0;
};
