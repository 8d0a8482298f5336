// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <utility>
#include <vector>

// The entries of a drop-down list that sets one whole-number setting of a run, each with the
// value it stands for, in the order the list shows them. The window fills its list from these
// and maps the chosen row back to a value, so the mapping can be checked without a window.
//
// A stored value that none of the usual entries stands for (a settings file edited by hand)
// gets an entry of its own, in order of value, so that showing the setting never changes it.
class CRunSettingChoices
{
public:
    // The number of worker processes at once: "Automatic (N)" (0, one per core, N the cores),
    // then 1 up to max(8, 2 x cores), at most nMaxJobs.
    static CRunSettingChoices ForJobs(int nCores, int nMaxJobs, int nStored);
    // The time bound of one file in seconds: "Automatic" (0), then 30 seconds to 1 hour, none
    // beyond nMaxSeconds.
    static CRunSettingChoices ForTimeLimit(int nMaxSeconds, int nStored);
    // A duration as the list names it: "1 hour", "2 minutes", "45 seconds".
    static QString DurationLabel(int nSeconds);

    int GetCount() const { return static_cast<int>(m_arrChoices.size()); }
    QString GetLabel(int nIndex) const;
    // The value of entry nIndex; nFallback when there is no such entry (no selection).
    int GetValue(int nIndex, int nFallback) const;
    // The entry that stands for nValue, -1 when none does (a value out of range).
    int IndexOf(int nValue) const;

private:
    // Adds nStored in order of value when it is in range and no entry has it yet.
    void KeepStored(int nStored, int nMax, QString strLabel);

    std::vector<std::pair<int, QString>> m_arrChoices; // value, label
};
