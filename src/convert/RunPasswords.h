// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <set>
#include <string>

// The open passwords of one run's protected documents, and the user's choices for the rest of
// the run: a password given for the others is tried first on each later protected file, and
// the user may skip every further protected file. Nothing is kept beyond the run's life.
// One call at a time (the run asks one question at a time).
class CRunPasswords
{
public:
    struct CAnswer
    {
        std::optional<std::string> strPassword; // nothing for Cancel
        bool bSkipProtected = false;            // refuse this and every later protected file
        bool bUseForOthers = false;             // try strPassword on the later protected files
    };
    // Asks the user for the password of strFile; bRetry when the one the user gave for it
    // before was wrong.
    using Ask = std::function<CAnswer(const std::string& strFile, bool bRetry)>;

    // The password to try on file nIndex (its path strFile), or nothing to refuse it; bRetry
    // when the one tried before on it was wrong. The user is asked only when bAskUser is set
    // and neither skipping nor the shared password settles it.
    std::optional<std::string> Password(int nIndex, const std::string& strFile, bool bRetry, bool bAskUser,
                                        const Ask& ask);

    // The user chose to skip every further protected file of the run.
    bool IsSkipping() const { return m_bSkip; }

private:
    std::atomic<bool> m_bSkip{false};
    std::optional<std::string> m_strShared;
    std::set<int> m_arrSharedTried; // files the shared password was tried on
    std::set<int> m_arrAsked;       // files the user was asked about
};
