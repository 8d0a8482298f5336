// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/IQueueList.h"

#include <string>
#include <vector>

// A list without a window: a selection, and a record of messages, problem reports and
// recent-file entries. Problems are also told as messages, as a list does by default.
class CFakeQueueList : public IQueueList
{
public:
    int GetFirstSelectedRow() const override { return m_nSelected; }
    void ShowMessage(const std::string& strText, bool bWarning) override
    {
        m_arrMessages.push_back((bWarning ? "warning:" : "") + strText);
    }
    void AddToRecentFileList(const std::string& strPath) override { m_arrRecent.push_back(strPath); }
    void ReportAddProblems(const std::vector<CAddProblem>& arrProblems) override
    {
        m_arrReports.push_back(arrProblems);
        IQueueList::ReportAddProblems(arrProblems);
    }

    int m_nSelected = -1;
    std::vector<std::string> m_arrMessages;
    std::vector<std::string> m_arrRecent;
    std::vector<std::vector<CAddProblem>> m_arrReports;
};
