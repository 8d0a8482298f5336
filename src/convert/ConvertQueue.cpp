// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/ConvertQueue.h"

#include "app/Path.h"
#include "convert/ConvertTexts.h"
#include "convert/IQueueList.h"
#include "convert/IQueueObserver.h"
#include "convert/OutputNames.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <utility>

void CConvertQueue::SetInspector(InspectFn fnInspect, CancelFn fnCancel)
{
    m_fnInspect = std::move(fnInspect);
    m_fnCancel = std::move(fnCancel);
}

int CConvertQueue::FindEntry(int nId) const
{
    // Entries are only appended, each with a larger id than all before, and removed: the ids
    // stay in ascending order, and a search by halves finds one.
    const auto it = std::lower_bound(m_arrEntries.begin(), m_arrEntries.end(), nId,
                                     [](const CQueueEntry& entry, int n) { return entry.nId < n; });
    return it != m_arrEntries.end() && it->nId == nId ? static_cast<int>(it - m_arrEntries.begin()) : -1;
}

std::vector<std::string> CConvertQueue::GetSourcePaths() const
{
    std::vector<std::string> paths;
    paths.reserve(m_arrEntries.size());
    for (const auto& entry : m_arrEntries)
        paths.push_back(entry.strSourcePath);
    return paths;
}

template <class Fn> bool CConvertQueue::Change(int nEntry, Fn&& fn)
{
    if (!IsEntry(nEntry))
        return false;
    if (fn(m_arrEntries[static_cast<std::size_t>(nEntry)]) && m_pObserver)
        m_pObserver->EntryChanged(nEntry);
    return true;
}

bool CConvertQueue::SetChecked(int nEntry, bool bChecked)
{
    return Change(nEntry,
                  [bChecked](CQueueEntry& entry)
                  {
                      entry.bCheckSet = true;
                      return std::exchange(entry.bChecked, bChecked) != bChecked;
                  });
}

bool CConvertQueue::SetBeginPage(int nEntry, const std::string& strText)
{
    return SetPageText(nEntry, &CQueueEntry::strBeginPage, strText);
}

bool CConvertQueue::SetEndPage(int nEntry, const std::string& strText)
{
    return SetPageText(nEntry, &CQueueEntry::strEndPage, strText);
}

bool CConvertQueue::SetPageText(int nEntry, std::string CQueueEntry::*pText, const std::string& strText)
{
    return Change(nEntry,
                  [pText, &strText](CQueueEntry& entry)
                  {
                      if (entry.*pText == strText)
                          return false;
                      entry.*pText = strText;
                      entry.bRangeEdited = true;
                      return true;
                  });
}

bool CConvertQueue::SetOutcome(int nEntry, const CEntryOutcome& outcome)
{
    return Change(nEntry, [&outcome](CQueueEntry& entry)
                  { return std::exchange(entry.outcome, outcome) != outcome; });
}

void IQueueList::ReportAddProblems(const std::vector<CAddProblem>& arrProblems)
{
    ShowMessage(CConvertQueue::AddProblemsText(arrProblems), true);
}

namespace
{
using EProblem = CAddProblem::EKind;

// The problems in the order a collected message lists them: what keeps a file from being
// converted first, what needs no action last.
constexpr EProblem kProblemOrder[] = {EProblem::NotValid,      EProblem::NoCopy,     EProblem::NotRegularFile,
                                      EProblem::NeedsPassword, EProblem::CannotOpen, EProblem::AlreadyListed};

// What each problem says: its reason, what became of the file (after the reason; empty when
// the reason says it), and its heading in a collected message.
struct CProblemTexts
{
    EProblem eKind;
    const char* pszReason;
    const char* pszOutcome;
    const char* pszHeading;
};
constexpr CProblemTexts kProblemTexts[] = {
    {EProblem::AlreadyListed, "is already in the list.", "", "Already in the list:"},
    {EProblem::CannotOpen, "The file cannot be opened.", "", "Cannot be opened, not added:"},
    {EProblem::NotRegularFile, ConvertTexts::kNotRegularFile, "It is listed unchecked, marked Refused.",
     "Not a regular file, listed unchecked and marked Refused:"},
    {EProblem::NotValid, ConvertTexts::kNotValid, "It is listed unchecked, marked Refused.",
     "Not a valid pdf file, listed unchecked and marked Refused:"},
    {EProblem::NoCopy, ConvertTexts::kNoCopy, "It is listed unchecked, marked Refused.",
     "Copying of text not allowed, listed unchecked and marked Refused:"},
    {EProblem::NeedsPassword, ConvertTexts::kNeedsPassword, "Converting it asks for the password.",
     "Needs a password, which converting it asks for:"},
};

const CProblemTexts& TextsOf(EProblem eKind)
{
    for (const CProblemTexts& texts : kProblemTexts)
        if (texts.eKind == eKind)
            return texts;
    return kProblemTexts[0];
}

const char* ProblemReason(EProblem eKind)
{
    return TextsOf(eKind).pszReason;
}
} // namespace

std::string CConvertQueue::AddProblemText(const CAddProblem& problem)
{
    std::string text = problem.strPath + "\n" + ProblemReason(problem.eKind);
    if (const std::string outcome = TextsOf(problem.eKind).pszOutcome; !outcome.empty())
        text += "\n" + outcome;
    return text;
}

std::string CConvertQueue::AddProblemsText(const std::vector<CAddProblem>& arrProblems)
{
    if (arrProblems.size() == 1)
        return AddProblemText(arrProblems.front());
    std::string text = "Problems with " + std::to_string(arrProblems.size()) + " of the files added:\n";
    for (const EProblem eKind : kProblemOrder)
    {
        int nCount = 0;
        for (const CAddProblem& problem : arrProblems)
        {
            if (problem.eKind != eKind)
                continue;
            if (nCount == 0)
                text += std::string("\n") + TextsOf(eKind).pszHeading + "\n";
            if (nCount < kListedPerProblem)
                text += "    " + problem.strPath + "\n";
            ++nCount;
        }
        if (nCount > kListedPerProblem)
            text += "    ...and " + std::to_string(nCount - kListedPerProblem) + " more\n";
    }
    text.pop_back();
    return text;
}

void CConvertQueue::AddFile(const std::string& strPath, const std::string& strAddedFrom)
{
    if (IsFileQueued(strPath))
        return;
    if (CFileSystem::PathExists(strPath))
        AddFileRow(strPath, strAddedFrom);
    if (m_pList)
        m_pList->AddToRecentFileList(strPath);
}

bool CConvertQueue::HasFile(const std::string& strPath) const
{
    return std::any_of(m_arrEntries.begin(), m_arrEntries.end(),
                       [&strPath](const CQueueEntry& entry) { return entry.strSourcePath == strPath; });
}

bool CConvertQueue::IsFileQueued(const std::string& strPath)
{
    if (!HasFile(strPath))
        return false;
    Report(m_nNextSerial++, {strPath, CAddProblem::EKind::AlreadyListed});
    return true;
}

void CConvertQueue::AddFileRow(const std::string& strPath, const std::string& strAddedFrom)
{
    CQueueEntry entry;
    entry.nId = m_nNextSerial++;
    // A pipe or device would keep a reader waiting forever: it is not given to a worker. A file
    // no run can convert is listed refused and unchecked, so that Start Convert leaves it out
    // and the row says why.
    const bool bRegular = CFileSystem::IsRegularFile(strPath);
    if (!bRegular)
    {
        entry.nPages = 0;
        entry.strEndPage = "0";
        entry.outcome.eKind = CEntryOutcome::EKind::Refused;
        entry.outcome.strMessage = ProblemReason(CAddProblem::EKind::NotRegularFile);
        entry.bChecked = false;
    }
    CPath path(strPath);
    path.GetFileInfo();
    entry.strSourcePath = strPath;
    entry.strAddedFrom = strAddedFrom;
    entry.nBytes = path.GetFileSize();

    const int nId = entry.nId;
    const int nEntry = GetCount();
    if (m_pObserver)
        m_pObserver->BeginInsertEntries(nEntry, nEntry);
    m_arrEntries.push_back(std::move(entry));
    if (m_pObserver)
        m_pObserver->EndInsertEntries();
    if (!bRegular)
    {
        // Told once the row is there, so that a message about it is not shown over a list without it.
        Report(nId, {strPath, CAddProblem::EKind::NotRegularFile});
        return;
    }
    if (!m_fnInspect)
        return;
    m_setAwaiting.insert(nId);
    if (!m_groups.empty() && !m_groups.back().bEnded)
    {
        m_groups.back().setAwaiting.insert(nId);
        m_groupOf.emplace(nId, std::prev(m_groups.end()));
    }
    m_fnInspect(nId, strPath);
}

void CConvertQueue::OnInspected(int nId, const CInspectResult& result)
{
    if (m_setAwaiting.erase(nId) == 0)
        return;
    const int nEntry = FindEntry(nId);
    if (nEntry < 0)
        return;
    CQueueEntry& entry = m_arrEntries[static_cast<std::size_t>(nEntry)];
    using EResult = CInspectResult::EKind;
    std::optional<CAddProblem::EKind> problem;
    switch (result.eKind)
    {
    case EResult::Opened:
        break;
    case EResult::NotValid:
        problem = CAddProblem::EKind::NotValid;
        break;
    case EResult::NoCopy:
        problem = CAddProblem::EKind::NoCopy;
        break;
    case EResult::NeedsPassword:
        problem = CAddProblem::EKind::NeedsPassword;
        break;
    case EResult::Failed:
        break;
    }
    entry.nPages = result.eKind == EResult::Opened ? result.nPages : 0;
    if (!entry.bRangeEdited)
        entry.strEndPage = std::to_string(entry.nPages);
    // What a run found meanwhile says more than the check.
    const bool bNoOutcome = entry.outcome.eKind == CEntryOutcome::EKind::None;
    if (result.eKind == EResult::Failed && bNoOutcome)
    {
        entry.outcome.eKind = CEntryOutcome::EKind::Failed;
        entry.outcome.strMessage = result.strMessage;
    }
    else if (problem && bNoOutcome)
    {
        // A protected document can be converted with its password: it stays as it is, and
        // its row says what converting it asks for. No run can convert the others.
        entry.outcome.strMessage = ProblemReason(*problem);
        if (*problem != CAddProblem::EKind::NeedsPassword)
            entry.outcome.eKind = CEntryOutcome::EKind::Refused;
    }
    if (problem && *problem != CAddProblem::EKind::NeedsPassword && !entry.bCheckSet)
        entry.bChecked = false;
    const std::string strPath = entry.strSourcePath;
    if (m_pObserver)
        m_pObserver->EntryChanged(nEntry);

    const auto itGroup = m_groupOf.find(nId);
    if (itGroup == m_groupOf.end())
    {
        if (problem && m_pList)
            m_pList->ReportAddProblems({{strPath, *problem}});
        return;
    }
    CAddGroup& group = *itGroup->second;
    m_groupOf.erase(itGroup);
    group.setAwaiting.erase(nId);
    if (problem)
        group.arrProblems.emplace_back(nId, CAddProblem{strPath, *problem});
    ReportFinishedGroups();
}

void CConvertQueue::Report(int nOrder, const CAddProblem& problem)
{
    if (!m_groups.empty() && !m_groups.back().bEnded)
        m_groups.back().arrProblems.emplace_back(nOrder, problem);
    else if (m_pList)
        m_pList->ReportAddProblems({problem});
}

void CConvertQueue::ReportAddProblem(const CAddProblem& problem)
{
    Report(m_nNextSerial++, problem);
}

void CConvertQueue::BeginAddGroup()
{
    if (m_groups.empty() || m_groups.back().bEnded)
        m_groups.emplace_back();
}

void CConvertQueue::EndAddGroup()
{
    if (m_groups.empty() || m_groups.back().bEnded)
        return;
    m_groups.back().bEnded = true;
    ReportFinishedGroups();
}

void CConvertQueue::DiscardAddGroups()
{
    for (CAddGroup& group : m_groups)
        group.bEnded = group.bDiscarded = true;
    ReportFinishedGroups();
}

void CConvertQueue::ReportFinishedGroups()
{
    std::vector<std::vector<CAddProblem>> arrReady;
    for (auto it = m_groups.begin(); it != m_groups.end();)
    {
        if (!it->bEnded || !it->setAwaiting.empty())
        {
            ++it;
            continue;
        }
        if (!it->bDiscarded && !it->arrProblems.empty())
        {
            // In the order the files were given, whenever their checks came back.
            std::stable_sort(it->arrProblems.begin(), it->arrProblems.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            std::vector<CAddProblem>& problems = arrReady.emplace_back();
            for (auto& [nOrder, problem] : it->arrProblems)
                problems.push_back(std::move(problem));
        }
        it = m_groups.erase(it);
    }
    // Last, with the queue settled: a message waits for the user, and checks come back meanwhile.
    for (const std::vector<CAddProblem>& problems : arrReady)
        if (m_pList)
            m_pList->ReportAddProblems(problems);
}

void CConvertQueue::ForgetChecks(const std::vector<int>& arrIds)
{
    std::vector<int> arrCancelled;
    for (const int nId : arrIds)
    {
        if (m_setAwaiting.erase(nId) == 0)
            continue;
        arrCancelled.push_back(nId);
        if (const auto it = m_groupOf.find(nId); it != m_groupOf.end())
        {
            it->second->setAwaiting.erase(nId);
            m_groupOf.erase(it);
        }
    }
    if (arrCancelled.empty())
        return;
    if (m_fnCancel)
        m_fnCancel(arrCancelled);
    ReportFinishedGroups();
}

void CConvertQueue::RemoveSelectedFile()
{
    if (!m_pList)
        return;
    RemoveFiles({m_pList->GetFirstSelectedRow()});
}

int CConvertQueue::RemoveFiles(const std::vector<int>& arrEntries)
{
    std::vector<int> arrRows;
    for (int nEntry : arrEntries)
    {
        if (IsEntry(nEntry))
            arrRows.push_back(nEntry);
    }
    std::sort(arrRows.begin(), arrRows.end());
    arrRows.erase(std::unique(arrRows.begin(), arrRows.end()), arrRows.end());
    std::vector<int> arrIds;
    for (const int nEntry : arrRows)
        arrIds.push_back(m_arrEntries[static_cast<std::size_t>(nEntry)].nId);
    // From the end, so that the rows still to go keep their numbers.
    auto itEnd = arrRows.end();
    while (itEnd != arrRows.begin())
    {
        auto itFirst = std::prev(itEnd);
        while (itFirst != arrRows.begin() && *std::prev(itFirst) == *itFirst - 1)
            --itFirst;
        const int nFirst = *itFirst;
        const int nLast = *std::prev(itEnd);
        if (m_pObserver)
            m_pObserver->BeginRemoveEntries(nFirst, nLast);
        m_arrEntries.erase(m_arrEntries.begin() + nFirst, m_arrEntries.begin() + nLast + 1);
        if (m_pObserver)
            m_pObserver->EndRemoveEntries();
        itEnd = itFirst;
    }
    ForgetChecks(arrIds);
    return static_cast<int>(arrRows.size());
}

bool CConvertQueue::HasUnconvertedEntries() const
{
    return std::any_of(m_arrEntries.begin(), m_arrEntries.end(),
                       [](const CQueueEntry& entry)
                       { return entry.outcome.eKind == CEntryOutcome::EKind::None; });
}

void CConvertQueue::RemoveAllFiles()
{
    std::vector<int> arrIds(m_setAwaiting.begin(), m_setAwaiting.end());
    if (m_pObserver)
        m_pObserver->BeginResetEntries();
    m_arrEntries.clear();
    m_arrConvertList.clear();
    if (m_pObserver)
        m_pObserver->EndResetEntries();
    ForgetChecks(arrIds);
}

CConvertItem CConvertQueue::BatchItem(int nEntry) const
{
    const CQueueEntry& entry = m_arrEntries[static_cast<std::size_t>(nEntry)];
    return {nEntry,
            entry.strSourcePath,
            entry.bRangeEdited
                ? CRangeRules::EditedInBatch(entry.strBeginPage, entry.strEndPage, entry.strSourcePath)
                : CRangeRules::Batch(entry.strSourcePath),
            {},
            {}};
}

void CConvertQueue::RebuildConvertList()
{
    m_arrConvertList.clear();
    for (int i = 0; i < GetCount(); ++i)
    {
        if (m_arrEntries[static_cast<std::size_t>(i)].bChecked)
            m_arrConvertList.push_back(BatchItem(i));
    }
}

void CConvertQueue::AssignTextPaths(
    std::vector<CConvertItem>& arrItems,
    const std::function<std::string(const std::string& strSource, const std::string& strAddedFrom)>&
        fnUsualPath)
{
    // How many entries hold each text file.
    std::unordered_map<std::string, int> taken;
    for (const CQueueEntry& entry : m_arrEntries)
        if (!entry.strTextPath.empty())
            ++taken[COutputNames::Key(entry.strTextPath)];
    for (CConvertItem& item : arrItems)
    {
        if (!IsEntry(item.nEntry))
            continue;
        CQueueEntry& entry = m_arrEntries[static_cast<std::size_t>(item.nEntry)];
        const std::string usual = fnUsualPath(entry.strSourcePath, entry.strAddedFrom);
        if (entry.strTextPath.empty() || entry.strTextPathBase != usual)
        {
            if (!entry.strTextPath.empty())
                --taken[COutputNames::Key(entry.strTextPath)];
            std::string path = usual;
            for (int n = 2; taken[COutputNames::Key(path)] > 0 || (n > 2 && CFileSystem::PathExists(path));
                 ++n)
                path = COutputNames::Numbered(usual, n);
            ++taken[COutputNames::Key(path)];
            entry.strTextPath = path;
            entry.strTextPathBase = usual;
        }
        item.strOutputPath = entry.strTextPath;
    }
}

std::vector<CConvertItem> CConvertQueue::RowConvertList(int nEntry) const
{
    if (!IsEntry(nEntry))
        return {};
    const CQueueEntry& entry = m_arrEntries[static_cast<std::size_t>(nEntry)];
    return {{nEntry,
             entry.strSourcePath,
             CRangeRules::SingleRow(entry.strBeginPage, entry.strEndPage, entry.strSourcePath),
             {},
             {}}};
}

std::vector<CConvertItem> CConvertQueue::EntriesConvertList(const std::vector<int>& arrEntries) const
{
    std::vector<CConvertItem> items;
    for (int i = 0; i < GetCount(); ++i)
    {
        if (std::find(arrEntries.begin(), arrEntries.end(), i) == arrEntries.end())
            continue;
        items.push_back(BatchItem(i));
    }
    return items;
}

bool CConvertQueue::CanRemove() const
{
    return m_pList && IsEntry(m_pList->GetFirstSelectedRow());
}

bool CConvertQueue::CanRemoveAll() const
{
    return !m_arrEntries.empty();
}

bool CConvertQueue::CanStartConvert()
{
    RebuildConvertList();
    return !m_arrConvertList.empty();
}
