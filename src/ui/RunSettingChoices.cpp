// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RunSettingChoices.h"

#include <algorithm>

// Builds the value and label pairs offered for a run setting and maps between row, value and
// label. Both builders put 0 first and the usual values after it in rising order, then call
// KeepStored last, which needs that order to place an unusual stored value.
CRunSettingChoices CRunSettingChoices::ForJobs(int nCores, int nMaxJobs, int nStored)
{
    CRunSettingChoices choices;
    choices.m_arrChoices.emplace_back(0, QStringLiteral("Automatic (%1)").arg(nCores));
    // Twice the cores leaves room for files that wait on the disk more than on a core; a small
    // machine still offers a few.
    const int nLast = std::min(std::max(8, 2 * nCores), nMaxJobs);
    // With 2 cores the list ends at 8, with 16 cores at 32, unless nMaxJobs is lower.
    for (int n = 1; n <= nLast; ++n)
        choices.m_arrChoices.emplace_back(n, QString::number(n));
    choices.KeepStored(nStored, nMaxJobs, QString::number(nStored));
    return choices;
}

CRunSettingChoices CRunSettingChoices::ForTimeLimit(int nMaxSeconds, int nStored)
{
    CRunSettingChoices choices;
    choices.m_arrChoices.emplace_back(0, QStringLiteral("Automatic"));
    for (int nSeconds : {30, 60, 2 * 60, 5 * 60, 10 * 60, 30 * 60, 60 * 60})
        if (nSeconds <= nMaxSeconds)
            choices.m_arrChoices.emplace_back(nSeconds, DurationLabel(nSeconds));
    choices.KeepStored(nStored, nMaxSeconds, DurationLabel(nStored));
    return choices;
}

QString CRunSettingChoices::DurationLabel(int nSeconds)
{
    // The largest unit that divides the duration, so that the label is exact.
    const auto label = [](int n, const char* pszUnit) {
        return QString::number(n) + QLatin1Char(' ') + QLatin1String(pszUnit) +
               QLatin1String(n == 1 ? "" : "s");
    };
    // 7200 gives "2 hours", 5400 "90 minutes" and 90 "90 seconds". Zero divides evenly by
    // everything, so without the test above 0 it would read "0 hours".
    if (nSeconds > 0 && nSeconds % 3600 == 0)
        return label(nSeconds / 3600, "hour");
    if (nSeconds > 0 && nSeconds % 60 == 0)
        return label(nSeconds / 60, "minute");
    return label(nSeconds, "second");
}

QString CRunSettingChoices::GetLabel(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_arrChoices[static_cast<std::size_t>(nIndex)].second
                                              : QString();
}

int CRunSettingChoices::GetValue(int nIndex, int nFallback) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_arrChoices[static_cast<std::size_t>(nIndex)].first
                                              : nFallback;
}

int CRunSettingChoices::IndexOf(int nValue) const
{
    const auto it = std::find_if(m_arrChoices.begin(), m_arrChoices.end(),
                                 [nValue](const auto& choice) { return choice.first == nValue; });
    return it == m_arrChoices.end() ? -1 : static_cast<int>(it - m_arrChoices.begin());
}

void CRunSettingChoices::KeepStored(int nStored, int nMax, QString strLabel)
{
    // A stored value out of range gets no entry, so IndexOf answers -1 for it; one already listed
    // is not added twice.
    if (nStored < 0 || nStored > nMax || IndexOf(nStored) >= 0)
        return;
    // Finds the first larger value, before which the new entry goes: 45 lands between 30 and 60.
    // When none is larger, this is the end and the entry is appended.
    const auto at = std::find_if(m_arrChoices.begin(), m_arrChoices.end(),
                                 [nStored](const auto& choice) { return choice.first > nStored; });
    m_arrChoices.emplace(at, nStored, std::move(strLabel));
}
