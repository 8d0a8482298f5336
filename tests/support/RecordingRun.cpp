#include "support/RecordingRun.h"

void CRecordingRun::SetMessageText(const std::string& strText)
{
    std::lock_guard lock(m_mutex);
    m_arrEvents.push_back("text:" + strText);
}

void CRecordingRun::ShowMessage(const std::string& strText)
{
    std::lock_guard lock(m_mutex);
    m_arrEvents.push_back("show:" + strText);
}

void CRecordingRun::StopBusy()
{
    std::lock_guard lock(m_mutex);
    m_arrEvents.push_back("stop");
}

void CRecordingRun::EndRun()
{
    std::lock_guard lock(m_mutex);
    m_arrEvents.push_back("end");
}

std::string CRecordingRun::GetCellText(int nRow, int nColumn)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_cells.find({nRow, nColumn});
    return it == m_cells.end() ? std::string() : it->second;
}

bool CRecordingRun::SetRowButtonCaption(int nRow, const std::string& strCaption)
{
    std::lock_guard lock(m_mutex);
    m_arrEvents.push_back("caption:" + std::to_string(nRow) + ":" + strCaption);
    return true;
}

void CRecordingRun::SetCell(int nRow, int nColumn, const std::string& strText)
{
    std::lock_guard lock(m_mutex);
    m_cells[{nRow, nColumn}] = strText;
}

std::vector<std::string> CRecordingRun::Events() const
{
    std::lock_guard lock(m_mutex);
    return m_arrEvents;
}

std::vector<std::string> CRecordingRun::Shown() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> shown;
    for (const auto& e : m_arrEvents)
        if (e.rfind("show:", 0) == 0)
            shown.push_back(e.substr(5));
    return shown;
}
