// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RunSettingChoices.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The entries as "value label" pairs, "|" between them.
std::string Describe(const CRunSettingChoices& choices)
{
    // The fallback -99 is no value the tests expect, so an index that GetValue did not accept
    // would show up in the text as "-99" and fail the comparison.
    std::string text;
    for (int i = 0; i < choices.GetCount(); ++i)
        text += (i ? "|" : "") + std::to_string(choices.GetValue(i, -99)) + " " +
                choices.GetLabel(i).toStdString();
    return text;
}

// Every entry maps back to its own index.
void ExpectRoundTrip(const CRunSettingChoices& choices)
{
    // IndexOf gives one index per value, so this also fails when two entries share a value, for
    // instance when a stored value already in the list is added a second time.
    for (int i = 0; i < choices.GetCount(); ++i)
        EXPECT_EQ(choices.IndexOf(choices.GetValue(i, -99)), i) << i;
}
} // namespace

// The last number is twice the cores, raised to 8 and then cut to the maximum: 1 core gives 8, 6
// cores give 12, and 40 cores give 80, cut to 64.
TEST(RunSettingChoices, JobsOfferAutomaticThenUpToTwiceTheCoresAndAtLeastEight)
{
    const struct
    {
        int nCores, nMax, nStored;
        const char* first;
        int nLastNumber;   // the last entry of 1, 2, ...
        std::string extra; // an entry after it for the stored value; empty for none
        int nStoredIndex;
    } cases[] = {
        {1, 64, 0, "Automatic (1)", 8, "", 0},
        {4, 64, 3, "Automatic (4)", 8, "", 3},
        {6, 64, 12, "Automatic (6)", 12, "", 12},
        {40, 64, 64, "Automatic (40)", 64, "", 64}, // capped by the maximum
        {2, 64, 20, "Automatic (2)", 8, "20", 9},   // stored by hand: kept
        {2, 64, 65, "Automatic (2)", 8, "", -1},    // out of range: no entry
        {2, 64, -1, "Automatic (2)", 8, "", -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nCores) + " cores, stored " + std::to_string(c.nStored));
        const CRunSettingChoices choices = CRunSettingChoices::ForJobs(c.nCores, c.nMax, c.nStored);
        // With 2 cores and 20 stored this is 1 + 8 + 1 = 10 entries, which puts the extra one at
        // index 9. A wrong count ends the test here, before the checks below index into the list.
        ASSERT_EQ(choices.GetCount(), 1 + c.nLastNumber + (c.extra.empty() ? 0 : 1));
        EXPECT_EQ(choices.GetLabel(0).toStdString(), c.first);
        EXPECT_EQ(choices.GetValue(0, -99), 0);
        // Automatic takes index 0 with value 0, so each number sits at the index equal to itself.
        for (int n = 1; n <= c.nLastNumber; ++n)
        {
            EXPECT_EQ(choices.GetValue(n, -99), n);
            EXPECT_EQ(choices.GetLabel(n).toStdString(), std::to_string(n));
        }
        if (!c.extra.empty())
        {
            EXPECT_EQ(choices.GetLabel(choices.GetCount() - 1).toStdString(), c.extra);
        }
        // A stored value outside 0 to nMax gets no entry, and IndexOf answers -1 for it.
        EXPECT_EQ(choices.IndexOf(c.nStored), c.nStoredIndex);
        ExpectRoundTrip(choices);
    }
}

// A stored limit that is not among the usual ones is inserted by size: 45 lands between 30 and 60
// at index 2, and 86400 follows the eight usual entries at index 8. A maximum of 300 drops the
// longer usual limits.
TEST(RunSettingChoices, TimeLimitsKeepAnOddStoredValueInOrder)
{
    const std::string usual = "0 Automatic|30 30 seconds|60 1 minute|120 2 minutes|300 5 minutes|"
                              "600 10 minutes|1800 30 minutes|3600 1 hour";
    const struct
    {
        int nMax, nStored;
        std::string entries;
        int nStoredIndex;
    } cases[] = {
        {86400, 0, usual, 0},
        {86400, 600, usual, 5},
        {86400, 45,
         "0 Automatic|30 30 seconds|45 45 seconds|60 1 minute|120 2 minutes|300 5 minutes|"
         "600 10 minutes|1800 30 minutes|3600 1 hour",
         2},
        {86400, 1,
         "0 Automatic|1 1 second|30 30 seconds|60 1 minute|120 2 minutes|300 5 minutes|"
         "600 10 minutes|1800 30 minutes|3600 1 hour",
         1},
        {86400, 86400, usual + "|86400 24 hours", 8},
        {86400, 86401, usual, -1}, // beyond the maximum: not a setting a run takes
        {86400, -30, usual, -1},
        {300, 0, "0 Automatic|30 30 seconds|60 1 minute|120 2 minutes|300 5 minutes", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("stored " + std::to_string(c.nStored));
        const CRunSettingChoices choices = CRunSettingChoices::ForTimeLimit(c.nMax, c.nStored);
        EXPECT_EQ(Describe(choices), c.entries);
        EXPECT_EQ(choices.IndexOf(c.nStored), c.nStoredIndex);
        ExpectRoundTrip(choices);
    }
}

// A unit is used only when it divides the seconds without remainder: 3660 is no whole number of
// hours but is 61 minutes, while 90 and 3601 stay in seconds.
TEST(RunSettingChoices, DurationsAreNamedInTheLargestExactUnit)
{
    const std::pair<int, const char*> cases[] = {
        {1, "1 second"},        {59, "59 seconds"},   {90, "90 seconds"}, {60, "1 minute"},
        {180, "3 minutes"},     {3660, "61 minutes"}, {3600, "1 hour"},   {7200, "2 hours"},
        {3601, "3601 seconds"}, {86400, "24 hours"},
    };
    for (const auto& [nSeconds, label] : cases)
        EXPECT_EQ(CRunSettingChoices::DurationLabel(nSeconds).toStdString(), label) << nSeconds;
}

TEST(RunSettingChoices, NoEntryMeansTheFallback)
{
    const CRunSettingChoices choices = CRunSettingChoices::ForTimeLimit(86400, 0);
    // GetCount() is the first index past the end. No entry has the value 77, so it can only come
    // from the fallback.
    for (int nIndex : {-1, choices.GetCount(), 1000})
        EXPECT_EQ(choices.GetValue(nIndex, 77), 77) << nIndex;
    // GetLabel takes no fallback; an index without an entry gives an empty string.
    EXPECT_EQ(choices.GetLabel(-1), QString());
}
