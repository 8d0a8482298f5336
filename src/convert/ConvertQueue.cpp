#include "convert/ConvertQueue.h"

#include "app/Path.h"
#include "convert/ConvertTexts.h"
#include "engine/EngineDocument.h"
#include "platform/FileSystem.h"

void CConvertQueue::AddFile(const std::string& strPath)
{
    if (IsFileQueued(strPath))
        return;
    if (CFileSystem::PathExists(strPath))
    {
        m_arrSourcePaths.push_back(strPath);
        AddFileRow(strPath);
    }
    if (m_pList)
        m_pList->AddToRecentFileList(strPath);
}

bool CConvertQueue::IsFileQueued(const std::string& strPath)
{
    for (const auto& queued : m_arrSourcePaths)
    {
        if (queued == strPath)
        {
            if (m_pList)
                m_pList->ShowMessage(strPath + "\nhas been added.", true);
            return true;
        }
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
    if (m_pList)
        m_pList->AppendRow(MakeRow(strPath, path.GetFileSize(), nPages));
}

void CConvertQueue::RemoveSelectedFile()
{
    if (!m_pList)
        return;
    const int nRow = m_pList->GetFirstSelectedRow();
    if (nRow < 0 || nRow >= static_cast<int>(m_arrSourcePaths.size()))
        return;
    m_pList->DeleteRow(nRow);
    m_mapWrittenPaths.erase(m_arrSourcePaths[static_cast<std::size_t>(nRow)]);
    m_arrSourcePaths.erase(m_arrSourcePaths.begin() + nRow);
}

void CConvertQueue::RemoveAllFiles()
{
    if (m_pList)
        m_pList->DeleteAllRows();
    m_arrConvertPaths.clear();
    m_arrSourcePaths.clear();
    m_mapWrittenPaths.clear();
}

void CConvertQueue::RebuildConvertList()
{
    m_arrConvertPaths.clear();
    if (!m_pList)
        return;
    const int nRows = std::min(m_pList->GetRowCount(), static_cast<int>(m_arrSourcePaths.size()));
    for (int i = 0; i < nRows; ++i)
        if (m_pList->IsRowChecked(i))
            m_arrConvertPaths.emplace_back(i, m_arrSourcePaths[static_cast<std::size_t>(i)]);
}

bool CConvertQueue::CanRemove() const
{
    return m_pList && m_pList->GetFirstSelectedRow() >= 0;
}

bool CConvertQueue::CanRemoveAll() const
{
    return m_pList && m_pList->GetRowCount() > 0;
}

bool CConvertQueue::CanStartConvert()
{
    RebuildConvertList();
    return !m_arrConvertPaths.empty();
}

CQueueRow CConvertQueue::MakeRow(const std::string& strPath, std::uint64_t nBytes, int nPages)
{
    CQueueRow row;
    const std::string pages = std::to_string(nPages);
    row.arrText[0] = " ";
    row.arrText[1] = CPath(strPath).GetFileName();
    row.arrText[2] = FormatThousands(std::to_string(nBytes / 1024));
    row.arrText[3] = pages;
    row.arrText[4] = "1";
    row.arrText[5] = pages;
    row.arrText[6] = "";
    return row;
}

std::string CConvertQueue::FormatThousands(const std::string& strDigits)
{
    std::string result;
    const std::size_t n = strDigits.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        if (i > 0 && (n - i) % 3 == 0)
            result += ',';
        result += strDigits[i];
    }
    return result;
}
