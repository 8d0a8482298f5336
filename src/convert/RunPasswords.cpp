// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/RunPasswords.h"

std::optional<std::string> CRunPasswords::Password(int nIndex, const std::string& strFile, bool bRetry,
                                                   bool bAskUser, const Ask& ask)
{
    if (m_bSkip)
        return std::nullopt;
    // The password given for the others comes first, once for each file.
    if (m_strShared && !m_arrAsked.count(nIndex) && m_arrSharedTried.insert(nIndex).second)
        return m_strShared;
    if (!bAskUser || !ask)
        return std::nullopt;
    // "Not right" only speaks of a password the user gave for this very file.
    const bool bUserRetry = bRetry && m_arrAsked.count(nIndex) > 0;
    m_arrAsked.insert(nIndex);
    CAnswer answer = ask(strFile, bUserRetry);
    if (answer.bSkipProtected)
    {
        m_bSkip = true;
        return std::nullopt;
    }
    if (answer.strPassword && answer.bUseForOthers)
        m_strShared = answer.strPassword;
    return std::move(answer.strPassword);
}
