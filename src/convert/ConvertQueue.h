#pragma once

#include "convert/ConvertItem.h"
#include "convert/IQueueList.h"
#include "convert/QueueEntry.h"

#include <functional>
#include <string>
#include <vector>

class IQueueObserver;

// The files the user collected, in list order (entry i is row i of the list), with the
// operations that add and remove files, the enabling rules of the list commands, and the
// conversion list of the next run. Every change of the entries is announced to the
// observer, before and after.
class CConvertQueue
{
public:
    CConvertQueue() = default;
    explicit CConvertQueue(IQueueList* pList) : m_pList(pList) {}
    CConvertQueue(const CConvertQueue&) = delete;
    CConvertQueue& operator=(const CConvertQueue&) = delete;

    void SetList(IQueueList* pList) { m_pList = pList; }
    void SetObserver(IQueueObserver* pObserver) { m_pObserver = pObserver; }

    const std::vector<CQueueEntry>& GetEntries() const { return m_arrEntries; }
    int GetCount() const { return static_cast<int>(m_arrEntries.size()); }
    std::vector<std::string> GetSourcePaths() const;

    // Changes of one entry. False when there is no such entry; a change that changes
    // nothing is not announced.
    bool SetChecked(int nEntry, bool bChecked);
    bool SetBeginPage(int nEntry, const std::string& strText);
    bool SetEndPage(int nEntry, const std::string& strText);
    bool SetOutcome(int nEntry, const CEntryOutcome& outcome);

    // Adds one file: the duplicate check, then (when the file exists) the entry, then the
    // recent-files entry.
    void AddFile(const std::string& strPath);
    // True, after reporting it to the list, when the exact path is queued already.
    bool IsFileQueued(const std::string& strPath);
    // Whether an entry has this source path; no message.
    bool HasFile(const std::string& strPath) const;
    // Checks the document with the engine and appends its entry. A file no run can convert
    // (not a regular file, not a valid document, copying forbidden) gets an unchecked entry
    // refused for that reason and 0 pages; a document that needs a password gets an entry
    // with 0 pages that notes it. Either is reported to the list once its entry is there.
    void AddFileRow(const std::string& strPath);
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
    // before while its usual name (fnUsualPath of its source: the output settings' name) is
    // the same; otherwise it gets the usual name, or the first numbered one ("x (2).txt")
    // that no other entry of the list holds and, being numbered, no file on disk has, so no
    // run ever writes a text file that belongs to another entry.
    void AssignTextPaths(std::vector<CConvertItem>& arrItems,
                         const std::function<std::string(const std::string&)>& fnUsualPath);

    bool CanRemove() const;
    bool CanRemoveAll() const;
    // Rebuilds the conversion list first.
    bool CanStartConvert();

private:
    bool IsEntry(int nEntry) const { return nEntry >= 0 && nEntry < GetCount(); }
    // The item of a batch run for an entry: its own range when the user changed it.
    CConvertItem BatchItem(int nEntry) const;
    // Applies fn to the entry and announces the change when fn reports one.
    template <class Fn> bool Change(int nEntry, Fn&& fn);

    IQueueList* m_pList = nullptr;
    IQueueObserver* m_pObserver = nullptr;
    std::vector<CQueueEntry> m_arrEntries;
    std::vector<CConvertItem> m_arrConvertList;
};
