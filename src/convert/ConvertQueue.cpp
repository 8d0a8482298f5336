#include "convert/ConvertQueue.h"

#include "app/Path.h"
#include "convert/ConvertTexts.h"
#include "convert/IQueueList.h"
#include "convert/IQueueObserver.h"
#include "convert/OutputNames.h"
#include "engine/EngineDocument.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <utility>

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
    return Change(nEntry, [bChecked](CQueueEntry& entry)
                  { return std::exchange(entry.bChecked, bChecked) != bChecked; });
}

bool CConvertQueue::SetBeginPage(int nEntry, const std::string& strText)
{
    return Change(nEntry,
                  [&strText](CQueueEntry& entry)
                  {
                      if (entry.strBeginPage == strText)
                          return false;
                      entry.strBeginPage = strText;
                      entry.bRangeEdited = true;
                      return true;
                  });
}

bool CConvertQueue::SetEndPage(int nEntry, const std::string& strText)
{
    return Change(nEntry,
                  [&strText](CQueueEntry& entry)
                  {
                      if (entry.strEndPage == strText)
                          return false;
                      entry.strEndPage = strText;
                      entry.bRangeEdited = true;
                      return true;
                  });
}

bool CConvertQueue::SetOutcome(int nEntry, const CEntryOutcome& outcome)
{
    return Change(nEntry, [&outcome](CQueueEntry& entry)
                  { return std::exchange(entry.outcome, outcome) != outcome; });
}

void IQueueList::ReportAddProblem(const CAddProblem& problem)
{
    ShowMessage(CConvertQueue::AddProblemText(problem), true);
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

void CConvertQueue::AddFile(const std::string& strPath)
{
    if (IsFileQueued(strPath))
        return;
    if (CFileSystem::PathExists(strPath))
        AddFileRow(strPath);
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
    if (m_pList)
        m_pList->ReportAddProblem({strPath, CAddProblem::EKind::AlreadyListed});
    return true;
}

void CConvertQueue::AddFileRow(const std::string& strPath)
{
    CQueueEntry entry;
    std::optional<CAddProblem::EKind> problem;
    // A pipe or device would keep the engine waiting forever.
    if (!CFileSystem::IsRegularFile(strPath))
        problem = CAddProblem::EKind::NotRegularFile;
    else
    {
        const CEngineDocument doc(strPath);
        if (!doc.IsOk())
            problem = doc.NeedsPassword() ? CAddProblem::EKind::NeedsPassword : CAddProblem::EKind::NotValid;
        else if (!doc.OkToCopy())
            problem = CAddProblem::EKind::NoCopy;
        else
            entry.nPages = doc.GetNumPages();
    }
    if (problem)
    {
        // A file no run can convert is listed refused and unchecked, so that Start Convert
        // leaves it out and the row says why. A protected one can be converted with its
        // password: it stays as it is, and its row says what converting it asks for.
        entry.outcome.strMessage = ProblemReason(*problem);
        if (*problem != CAddProblem::EKind::NeedsPassword)
        {
            entry.outcome.eKind = CEntryOutcome::EKind::Refused;
            entry.bChecked = false;
        }
    }
    CPath path(strPath);
    path.GetFileInfo();
    entry.strSourcePath = strPath;
    entry.nBytes = path.GetFileSize();
    entry.strEndPage = std::to_string(entry.nPages);

    const int nEntry = GetCount();
    if (m_pObserver)
        m_pObserver->BeginInsertEntries(nEntry, nEntry);
    m_arrEntries.push_back(std::move(entry));
    if (m_pObserver)
        m_pObserver->EndInsertEntries();
    // Told once the row is there, so that a message about it is not shown over a list without it.
    if (problem && m_pList)
        m_pList->ReportAddProblem({strPath, *problem});
}

void CConvertQueue::RemoveSelectedFile()
{
    if (!m_pList)
        return;
    const int nEntry = m_pList->GetFirstSelectedRow();
    if (!IsEntry(nEntry))
        return;
    if (m_pObserver)
        m_pObserver->BeginRemoveEntries(nEntry, nEntry);
    m_arrEntries.erase(m_arrEntries.begin() + nEntry);
    if (m_pObserver)
        m_pObserver->EndRemoveEntries();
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
    if (m_pObserver)
        m_pObserver->BeginResetEntries();
    m_arrEntries.clear();
    m_arrConvertList.clear();
    if (m_pObserver)
        m_pObserver->EndResetEntries();
}

CConvertItem CConvertQueue::BatchItem(int nEntry) const
{
    const CQueueEntry& entry = m_arrEntries[static_cast<std::size_t>(nEntry)];
    return {nEntry,
            entry.strSourcePath,
            entry.bRangeEdited
                ? CRangeRules::EditedInBatch(entry.strBeginPage, entry.strEndPage, entry.strSourcePath)
                : CRangeRules::Batch(entry.strSourcePath),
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

void CConvertQueue::AssignTextPaths(std::vector<CConvertItem>& arrItems,
                                    const std::function<std::string(const std::string&)>& fnUsualPath)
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
        const std::string usual = fnUsualPath(entry.strSourcePath);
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
