#pragma once

#include "convert/IQueueList.h"

#include <string>
#include <vector>

// A list without a window: rows with their cells and check state, a selection, and a
// record of messages and recent-file entries.
class CFakeQueueList : public IQueueList
{
public:
    struct Row
    {
        CQueueRow cells;
        bool bChecked = true;
    };

    int GetRowCount() const override { return static_cast<int>(m_arrRows.size()); }
    void AppendRow(const CQueueRow& row) override { m_arrRows.push_back({row, true}); }
    void DeleteRow(int nRow) override { m_arrRows.erase(m_arrRows.begin() + nRow); }
    void DeleteAllRows() override { m_arrRows.clear(); }
    int GetFirstSelectedRow() const override { return m_nSelected < GetRowCount() ? m_nSelected : -1; }
    bool IsRowChecked(int nRow) const override { return m_arrRows[static_cast<std::size_t>(nRow)].bChecked; }
    void ShowMessage(const std::string& strText, bool bWarning) override
    {
        m_arrMessages.push_back((bWarning ? "warning:" : "") + strText);
    }
    void AddToRecentFileList(const std::string& strPath) override { m_arrRecent.push_back(strPath); }

    std::vector<Row> m_arrRows;
    int m_nSelected = -1;
    std::vector<std::string> m_arrMessages;
    std::vector<std::string> m_arrRecent;
};
