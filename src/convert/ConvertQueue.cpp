#include "convert/ConvertQueue.h"

#include "app/Path.h"
#include "convert/ConvertTexts.h"
#include "convert/IQueueList.h"
#include "convert/IQueueObserver.h"
#include "engine/EngineDocument.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <iterator>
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
    return Change(nEntry, [&strText](CQueueEntry& entry)
                  { return std::exchange(entry.strBeginPage, strText) != strText; });
}

bool CConvertQueue::SetEndPage(int nEntry, const std::string& strText)
{
    return Change(nEntry, [&strText](CQueueEntry& entry)
                  { return std::exchange(entry.strEndPage, strText) != strText; });
}

bool CConvertQueue::SetOutcome(int nEntry, const CEntryOutcome& outcome)
{
    return Change(nEntry, [&outcome](CQueueEntry& entry)
                  { return std::exchange(entry.outcome, outcome) != outcome; });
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
    if (HasFile(strPath))
    {
        if (m_pList)
            m_pList->ShowMessage(strPath + "\nhas been added.", true);
        return true;
    }
    return false;
}

void CConvertQueue::AddFileRow(const std::string& strPath)
{
    int nPages = 0;
    if (!CFileSystem::IsRegularFile(strPath))
    {
        // A pipe or device would keep the engine waiting forever.
        if (m_pList)
            m_pList->ShowMessage(ConvertTexts::kNotRegularFile, false);
    }
    else
    {
        const CEngineDocument doc(strPath);
        if (!doc.IsOk())
        {
            if (m_pList)
                m_pList->ShowMessage(
                    doc.NeedsPassword() ? ConvertTexts::kNeedsPassword : ConvertTexts::kNotValid, false);
        }
        else if (!doc.OkToCopy())
        {
            if (m_pList)
                m_pList->ShowMessage(ConvertTexts::kNoCopy, false);
        }
        else
            nPages = doc.GetNumPages();
    }
    CPath path(strPath);
    path.GetFileInfo();
    CQueueEntry entry;
    entry.strSourcePath = strPath;
    entry.nBytes = path.GetFileSize();
    entry.nPages = nPages;
    entry.strEndPage = std::to_string(nPages);

    const int nEntry = GetCount();
    if (m_pObserver)
        m_pObserver->BeginInsertEntries(nEntry, nEntry);
    m_arrEntries.push_back(std::move(entry));
    if (m_pObserver)
        m_pObserver->EndInsertEntries();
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

void CConvertQueue::RebuildConvertList()
{
    m_arrConvertList.clear();
    for (int i = 0; i < GetCount(); ++i)
    {
        const CQueueEntry& entry = m_arrEntries[static_cast<std::size_t>(i)];
        if (entry.bChecked)
            m_arrConvertList.push_back({i, entry.strSourcePath, CRangeRules::Batch(entry.strSourcePath), {}});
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
        const CQueueEntry& entry = m_arrEntries[static_cast<std::size_t>(i)];
        items.push_back({i, entry.strSourcePath, CRangeRules::Batch(entry.strSourcePath), {}});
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
