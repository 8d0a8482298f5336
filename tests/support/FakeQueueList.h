#pragma once

#include "convert/IQueueList.h"

#include <string>
#include <vector>

// A list without a window: a selection, and a record of messages and recent-file entries.
class CFakeQueueList : public IQueueList
{
public:
    int GetFirstSelectedRow() const override { return m_nSelected; }
    void ShowMessage(const std::string& strText, bool bWarning) override
    {
        m_arrMessages.push_back((bWarning ? "warning:" : "") + strText);
    }
    void AddToRecentFileList(const std::string& strPath) override { m_arrRecent.push_back(strPath); }

    int m_nSelected = -1;
    std::vector<std::string> m_arrMessages;
    std::vector<std::string> m_arrRecent;
};
