#pragma once

#include "convert/IConvertRun.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// Records what a conversion worker asks of its run, in order, from any thread:
// "text:...", "show:...", "stop", "end", "caption:ROW:...". Cells can be preset.
class CRecordingRun : public IConvertRun
{
public:
    void SetMessageText(const std::string& strText) override;
    void ShowMessage(const std::string& strText) override;
    void StopBusy() override;
    void EndRun() override;
    std::string GetCellText(int nRow, int nColumn) override;
    bool SetRowButtonCaption(int nRow, const std::string& strCaption) override;

    void SetCell(int nRow, int nColumn, const std::string& strText);
    std::vector<std::string> Events() const;
    std::vector<std::string> Shown() const; // the texts of ShowMessage only

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_arrEvents;
    std::map<std::pair<int, int>, std::string> m_cells;
};
