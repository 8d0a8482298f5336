#pragma once

#include "convert/IConvertRun.h"

#include <mutex>
#include <string>
#include <vector>

// Records what a conversion worker asks of its run, in order, from any thread:
// "text:...", "show:...", "stop", "end", and the outcomes of queue entries as
// "outcome:ENTRY:written:PATH", "outcome:ENTRY:refused:MESSAGE" or
// "outcome:ENTRY:range:MESSAGE".
class CRecordingRun : public IConvertRun
{
public:
    void SetMessageText(const std::string& strText) override;
    void ShowMessage(const std::string& strText) override;
    void StopBusy() override;
    void EndRun() override;
    void SetOutcome(int nEntry, const CEntryOutcome& outcome) override;

    std::vector<std::string> Events() const;
    std::vector<std::string> Shown() const;    // the texts of ShowMessage only
    std::vector<std::string> Outcomes() const; // the outcome events only

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_arrEvents;
};
