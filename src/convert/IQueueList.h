// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// A file an add could not take as it is, and why.
struct CAddProblem
{
    enum class EKind
    {
        AlreadyListed,  // the exact path is in the list already; nothing was added
        CannotOpen,     // given from outside the window and not a file that can be read; not added
        NotRegularFile, // a pipe, a device or the like: listed unchecked and refused
        NotValid,       // not a PDF document the engine can open: listed unchecked and refused
        NoCopy,         // its permissions forbid copying its text: listed unchecked and refused
        NeedsPassword   // listed as it is; a run asks for its open password
    };

    std::string strPath;
    EKind eKind = EKind::NotValid;

    bool operator==(const CAddProblem&) const = default;
};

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
    // Problems found while files were added: those of one add group together once all of its
    // files have been checked, any other one alone as it is found. By default one warning
    // message tells them (CConvertQueue::AddProblemsText).
    virtual void ReportAddProblems(const std::vector<CAddProblem>& arrProblems);
};
