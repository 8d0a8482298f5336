#include "cli/TerminalRun.h"

void CTerminalRun::BeginFile(const std::string& strPath)
{
    m_strFile = strPath;
    m_nMessages = 0;
}

void CTerminalRun::SetMessageText(const std::string& strText)
{
    if (!m_bQuiet)
        std::fprintf(m_pErr, "%s\n", strText.c_str());
}

void CTerminalRun::ShowMessage(const std::string& strText)
{
    ++m_nMessages;
    std::fprintf(m_pErr, "%s: %s\n", m_strFile.c_str(), strText.c_str());
}

void CTerminalRun::Note(const std::string& strText)
{
    if (!m_bQuiet)
        std::fprintf(m_pErr, "%s: %s\n", m_strFile.c_str(), strText.c_str());
}
