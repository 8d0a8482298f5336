#pragma once

#include "convert/IConvertRun.h"

#include <cstdio>
#include <string>

// Shows a conversion run on a terminal: progress lines and messages go to standard
// error, each message after the path of the file it concerns.
class CTerminalRun : public IConvertRun
{
public:
    CTerminalRun(std::FILE* pErr, bool bQuiet) : m_pErr(pErr), m_bQuiet(bQuiet) {}

    // The file that the next messages concern; also clears the message count.
    void BeginFile(const std::string& strPath);
    int MessageCount() const { return m_nMessages; }
    // A line about the current file that is no problem; quiet runs leave it out.
    void Note(const std::string& strText);

    void SetMessageText(const std::string& strText) override;
    void ShowMessage(const std::string& strText) override;
    void StopBusy() override {}
    void EndRun() override {}

private:
    std::FILE* m_pErr;
    bool m_bQuiet;
    std::string m_strFile;
    int m_nMessages = 0;
};
