// SPDX-License-Identifier: GPL-3.0-or-later
#include "worker/ProtocolReader.h"

#include "worker/WorkerProtocol.h"

// Cuts lines and counted runs of bytes out of one buffer that the source fills. What a read brings
// beyond the piece asked for stays there for the next call.
CProtocolReader::EResult CProtocolReader::ReadLine(std::string& strLine)
{
    std::size_t nEnd;
    while ((nEnd = m_strBuffer.find('\n')) == std::string::npos)
    {
        // Checked before each further read, so a line without an end cannot grow the buffer
        // forever.
        if (m_strBuffer.size() > CWorkerProtocol::kMaxLine)
            return EResult::Malformed;
        if (!m_source(m_strBuffer))
            return EResult::Ended;
    }
    strLine.assign(m_strBuffer, 0, nEnd);
    // The '\n' goes too: with "ab\ncd", nEnd is 2 and three bytes are dropped.
    m_strBuffer.erase(0, nEnd + 1);
    return EResult::Ok;
}

CProtocolReader::EResult CProtocolReader::ReadWords(std::vector<std::string>& arrWords)
{
    std::string line;
    const EResult eResult = ReadLine(line);
    if (eResult != EResult::Ok)
        return eResult;
    return CWorkerProtocol::Split(line, arrWords) ? EResult::Ok : EResult::Malformed;
}

CProtocolReader::EResult CProtocolReader::ReadBytes(std::size_t nSize, std::string& strOut)
{
    while (m_strBuffer.size() < nSize)
        if (!m_source(m_strBuffer))
            return EResult::Ended;
    strOut.assign(m_strBuffer, 0, nSize);
    m_strBuffer.erase(0, nSize);
    return EResult::Ok;
}
