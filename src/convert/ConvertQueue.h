// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/ConvertItem.h"
#include "convert/IQueueList.h"
#include "convert/InspectResult.h"
#include "convert/QueueEntry.h"

#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class IQueueObserver;

// The files the user collected, in list order (entry i is row i of the list), with the
// operations that add and remove files, the enabling rules of the list commands, and the
// conversion list of the next run. Every change of the entries is announced to the
// observer, before and after.
//
// The queue never opens a document itself: an added file gets its row at once, and its
// page count and whether a run can convert it come later from the inspector, a worker
// process that opens it, through OnInspected.
class CConvertQueue
{
public:
    CConvertQueue() = default;
    explicit CConvertQueue(IQueueList* pList) : m_pList(pList) {}
    CConvertQueue(const CConvertQueue&) = delete;
    CConvertQueue& operator=(const CConvertQueue&) = delete;

    void SetList(IQueueList* pList) { m_pList = pList; }
    void SetObserver(IQueueObserver* pObserver) { m_pObserver = pObserver; }

    // Asks for the check of an added document: its answer is to come back through
    // OnInspected with the entry's id.
    using InspectFn = std::function<void(int nId, const std::string& strPath)>;
    // The answers for these entries are no longer wanted: the entries have gone.
    using CancelFn = std::function<void(const std::vector<int>& arrIds)>;
    // Without an inspector the page counts of added documents stay unknown.
    void SetInspector(InspectFn fnInspect, CancelFn fnCancel);
    // The check of entry nId has come back: the page count is set, and the End Page text
    // with it unless the user typed one; a document no run can convert is refused and
    // unchecked (unless the user set its box meanwhile), one that needs a password notes
    // it, and either is reported as a problem of its add; a document the worker could not
    // read has Failed. An answer for an entry that has gone is dropped.
    void OnInspected(int nId, const CInspectResult& result);
    // Some added document has not been checked yet.
    bool IsInspecting() const { return !m_setAwaiting.empty(); }

    const std::vector<CQueueEntry>& GetEntries() const { return m_arrEntries; }
    int GetCount() const { return static_cast<int>(m_arrEntries.size()); }
    std::vector<std::string> GetSourcePaths() const;
    // The index of the entry with this id; -1 when it has gone.
    int FindEntry(int nId) const;

    // Changes of one entry. False when there is no such entry; a change that changes
    // nothing is not announced. Setting the box, even to what it shows, is the user's
    // choice, which the document's check keeps.
    bool SetChecked(int nEntry, bool bChecked);
    bool SetBeginPage(int nEntry, const std::string& strText);
    bool SetEndPage(int nEntry, const std::string& strText);
    bool SetOutcome(int nEntry, const CEntryOutcome& outcome);

    // Adds one file: the duplicate check, then (when the file exists) the entry, then the
    // recent-files entry. strAddedFrom: the added folder it was found in, if any.
    void AddFile(const std::string& strPath, const std::string& strAddedFrom = std::string());
    // True, after reporting it as a problem, when the exact path is queued already.
    bool IsFileQueued(const std::string& strPath);
    // Whether an entry has this source path; no message.
    bool HasFile(const std::string& strPath) const;
    // Appends the file's entry with its size, and asks the inspector to check the document.
    // A file that is not a regular file (a pipe or a device, which would keep a reader
    // waiting) is not checked: its entry is unchecked, refused for that reason, with 0
    // pages, and reported once it is there.
    void AddFileRow(const std::string& strPath, const std::string& strAddedFrom = std::string());

    // An add group: the problems of the files added between Begin and End (the file
    // checks' too, which come later) are told together through ReportAddProblems, once the
    // group has ended and every check of its files has come back; none when there were
    // none. Problems outside a group are told one by one as they are found. A Begin while a
    // group is open continues it. DiscardAddGroups ends every group without a message.
    void BeginAddGroup();
    void EndAddGroup();
    void DiscardAddGroups();
    // A problem found outside the queue while a file was being added (a file given from
    // outside that cannot be read): told with the group's, or at once.
    void ReportAddProblem(const CAddProblem& problem);
    // A problem as a message of its own: the path, the reason and what became of the file.
    static std::string AddProblemText(const CAddProblem& problem);
    // The problems of one add as one message: a single one as AddProblemText, several under
    // a heading per reason, at most kListedPerProblem paths under each.
    static std::string AddProblemsText(const std::vector<CAddProblem>& arrProblems);
    static constexpr int kListedPerProblem = 10;
    // Removes the entry of the first selected row.
    void RemoveSelectedFile();
    // Removes the entries of the given rows, in any order; rows given twice or past the end
    // count once or not at all. Each run of neighbouring entries is announced as one removal,
    // the last run first. Returns how many entries went.
    int RemoveFiles(const std::vector<int>& arrEntries);
    void RemoveAllFiles();
    // Some entry has not been converted since it was added.
    bool HasUnconvertedEntries() const;

    // The conversion list of a batch run: every checked entry, in order, with the page range
    // the user gave its row, or from page 1 to at most page 1000 when the user gave none.
    void RebuildConvertList();
    const std::vector<CConvertItem>& GetConvertList() const { return m_arrConvertList; }
    // The conversion list of a run of one entry, with the entry's own page range, checked or
    // not; empty when there is no such entry.
    std::vector<CConvertItem> RowConvertList(int nEntry) const;
    // The conversion list of a batch run of the given entries alone, checked or not, in
    // list order, each with the range a batch run gives it; entries that do not exist are
    // left out.
    std::vector<CConvertItem> EntriesConvertList(const std::vector<int>& arrEntries) const;

    // Gives each item the text file of its entry. An entry keeps the text file it was given
    // before while its usual name (fnUsualPath of its source and the folder it was added
    // from: the output settings' name) is the same; otherwise it gets the usual name, or the
    // first numbered one ("x (2).txt") that no other entry of the list holds and, being
    // numbered, no file on disk has, so no run ever writes a text file that belongs to
    // another entry.
    void AssignTextPaths(std::vector<CConvertItem>& arrItems,
                         const std::function<std::string(const std::string& strSource,
                                                         const std::string& strAddedFrom)>& fnUsualPath);

    bool CanRemove() const;
    bool CanRemoveAll() const;
    // Rebuilds the conversion list first.
    bool CanStartConvert();

private:
    // The problems of one add group, each with its place in the order the files were given.
    struct CAddGroup
    {
        std::vector<std::pair<int, CAddProblem>> arrProblems;
        std::unordered_set<int> setAwaiting; // the ids of its entries whose check has not come back
        bool bEnded = false;
        bool bDiscarded = false;
    };

    bool IsEntry(int nEntry) const { return nEntry >= 0 && nEntry < GetCount(); }
    // A problem with its place in the order: to the open group, or told at once.
    void Report(int nOrder, const CAddProblem& problem);
    // Tells the problems of every group that has ended and has all its checks back.
    void ReportFinishedGroups();
    // The entries of ids are going: their checks are cancelled and their groups wait no more.
    void ForgetChecks(const std::vector<int>& arrIds);
    // The item of a batch run for an entry: its own range when the user changed it.
    CConvertItem BatchItem(int nEntry) const;
    // Applies fn to the entry and announces the change when fn reports one.
    template <class Fn> bool Change(int nEntry, Fn&& fn);
    // A typed page text of the entry (its begin or end page): the range is then the user's.
    bool SetPageText(int nEntry, std::string CQueueEntry::*pText, const std::string& strText);

    IQueueList* m_pList = nullptr;
    IQueueObserver* m_pObserver = nullptr;
    std::vector<CQueueEntry> m_arrEntries;
    std::vector<CConvertItem> m_arrConvertList;
    // Entry ids, and the order of the problems of files that got no entry.
    int m_nNextSerial = 1;
    InspectFn m_fnInspect;
    CancelFn m_fnCancel;
    std::unordered_set<int> m_setAwaiting; // the ids of the entries whose check has not come back
    std::list<CAddGroup> m_groups;         // the last one may be open; the others wait for checks
    std::unordered_map<int, std::list<CAddGroup>::iterator> m_groupOf; // of an awaited id
};
