#include "support/RecordingRun.h"

#include "convert/EntryOutcome.h"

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

void CRecordingRun::SetOutcome(int nEntry, const CEntryOutcome& outcome)
{
    std::string text = "outcome:" + std::to_string(nEntry) + ":";
    switch (outcome.eKind)
    {
    case CEntryOutcome::EKind::None:
        text += "none";
        break;
    case CEntryOutcome::EKind::Written:
        text += "written:" + outcome.strOutputPath;
        break;
    case CEntryOutcome::EKind::Refused:
        text += "refused:" + outcome.strMessage;
        break;
    case CEntryOutcome::EKind::RangeRefused:
        text += "range:" + outcome.strMessage;
        break;
    }
    std::lock_guard lock(m_mutex);
    m_arrEvents.push_back(text);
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

std::vector<std::string> CRecordingRun::Outcomes() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> outcomes;
    for (const auto& e : m_arrEvents)
        if (e.rfind("outcome:", 0) == 0)
            outcomes.push_back(e);
    return outcomes;
}
