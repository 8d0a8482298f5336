// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/IConvertRun.h"

#include <mutex>
#include <string>
#include <vector>

class CConvertJob;

// Records what a conversion tells its run, in order, from any thread: "text:...",
// "show:...", "pages:DONE/TOTAL", "recognising:PAGE/TOTAL". Attached to a job it also records the job's
// signals: "text:Converting NAME, please wait a moment..." when a file starts, its messages as "show:...",
// the outcomes of queue entries as "outcome:ENTRY:written:PATH", "outcome:ENTRY:refused:MESSAGE",
// "outcome:ENTRY:range:MESSAGE", "outcome:ENTRY:failed:MESSAGE" or "outcome:ENTRY:stopped", and a finished
// run as "text:Convert Finished.", "stop", "end".
class CRecordingRun : public IConvertRun
{
public:
    void Attach(CConvertJob& job);

    void SetMessageText(const std::string& strText) override;
    void ShowMessage(const std::string& strText) override;
    void PageDone(int nDone, int nTotal) override;
    void PageRecognising(int nPage, int nTotal) override;

    std::vector<std::string> Events() const;
    std::vector<std::string> Shown() const;    // the texts of ShowMessage only
    std::vector<std::string> Outcomes() const; // the outcome events only

protected:
    void Record(const std::string& strEvent);

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_arrEvents;
};
