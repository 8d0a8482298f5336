// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/RunSummary.h"

#include <gtest/gtest.h>

namespace
{
using EKind = CEntryOutcome::EKind;
using EGroup = CRunSummary::EGroup;

// Checks how a run summary sorts files by outcome, words its headline, reasons and copyable text,
// and picks the files to run again. Outcome builds one file's result, with the parts a test does
// not name left empty, and MixedRun feeds eight such results into a summary that several tests
// read. Files are added in run order, each with its entry number and path, and the questions are
// asked afterwards. Each test builds its own summaries, so no state passes from one to another.
CEntryOutcome Outcome(EKind eKind, const std::string& strOutput = {}, const std::string& strMessage = {},
                      const std::string& strWarning = {})
{
    CEntryOutcome outcome;
    outcome.eKind = eKind;
    outcome.strOutputPath = strOutput;
    outcome.strMessage = strMessage;
    outcome.strWarning = strWarning;
    return outcome;
}

// One file of every kind, in run order, as a run with the entries 0 to 7 reports them; the
// last file was never reached.
CRunSummary MixedRun()
{
    // Entry numbers here equal the positions in the run, so tests using this summary cannot tell
    // the two apart; OutcomesArriveAfterTheFilesAreListed uses different numbers for that.
    CRunSummary summary;
    summary.Add(0, "/in/a.pdf", Outcome(EKind::Written, "/out/a.txt"));
    summary.Add(1, "/in/b.pdf", Outcome(EKind::Refused, {}, "Not a valid pdf file!"));
    // The warning has two lines on purpose: the text test expects them joined into one.
    summary.Add(2, "/in/c.pdf",
                Outcome(EKind::Written, "/out/c.txt", {},
                        "pages 1-1,000 of 1,500\n3 characters could not be written in Latin1"));
    summary.Add(3, "/in/crash.pdf",
                Outcome(EKind::Failed, {}, "The file '/in/crash.pdf' could not be converted: it crashed."));
    summary.Add(4, "/in/r.pdf", Outcome(EKind::RangeRefused, {}, "The 'r.pdf' file only contain 0 pages"));
    summary.Add(5, "/in/big.pdf", Outcome(EKind::Stopped, {}, "Stopped before the conversion was done."));
    summary.Add(6, "/in/d.pdf", Outcome(EKind::Written, "/out/d.txt"));
    // Added without an outcome, which is enough for the file to count as not converted.
    summary.Add(7, "/in/e.pdf");
    return summary;
}
} // namespace

// The groups do not match the kinds one to one: Written splits in two by whether there is a
// warning, and RangeRefused falls in with Refused.
TEST(RunSummaryTest, SortsEveryOutcomeIntoItsGroupInRunOrder)
{
    const CRunSummary summary = MixedRun();
    const struct
    {
        EGroup eGroup;
        std::vector<int> arrFiles;
    } cases[] = {
        {EGroup::Converted, {0, 6}}, {EGroup::ConvertedWithWarning, {2}},
        {EGroup::Refused, {1, 4}},   {EGroup::Failed, {3}},
        {EGroup::Stopped, {5}},      {EGroup::NotConverted, {7}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(summary.Group(c.eGroup), c.arrFiles) << CRunSummary::GroupHeading(c.eGroup);
    // The 3 converted include the one with a warning, so the counts add up to the total: 3 + 2 + 1
    // + 1 + 1 = 8.
    EXPECT_EQ(summary.Headline(),
              "8 files: 3 converted (1 with a warning), 2 refused, 1 failed, 1 stopped, 1 not converted");
}

// The converted count is given even when it is 0, while other groups without files are left out.
// One file takes the singular "file", and one warning reads "with a warning" where two read "with
// warnings".
TEST(RunSummaryTest, HeadlineCountsWithTheRightWords)
{
    const struct
    {
        std::vector<CEntryOutcome> arrOutcomes;
        const char* pszHeadline;
    } cases[] = {
        {{}, "0 files: 0 converted"},
        {{Outcome(EKind::Written, "/o/a.txt")}, "1 file: 1 converted"},
        {{Outcome(EKind::Refused, {}, "x"), Outcome(EKind::Failed, {}, "y")},
         "2 files: 0 converted, 1 refused, 1 failed"},
        {{Outcome(EKind::Written, "/o/a.txt", {}, "w"), Outcome(EKind::Written, "/o/b.txt", {}, "w")},
         "2 files: 2 converted (2 with warnings)"},
    };
    for (const auto& c : cases)
    {
        CRunSummary summary;
        // FileCount() is read before the file is added, so the first file gets entry 0 and
        // "/in/0.pdf", the next entry 1 and "/in/1.pdf".
        for (const CEntryOutcome& outcome : c.arrOutcomes)
            summary.Add(summary.FileCount(), "/in/" + std::to_string(summary.FileCount()) + ".pdf", outcome);
        EXPECT_EQ(summary.Headline(), c.pszHeadline);
    }
}

// The text to copy: the headline, then the groups that have files, the ones that need
// attention first, one line per file with its reason; reasons of several lines become one.
TEST(RunSummaryTest, TextListsTheGroupsWithOneLinePerFile)
{
    // The heading says "Converted (2)" though the headline says 3, because c.pdf is listed under
    // its warning instead. The line break in that warning comes out as "; ".
    EXPECT_EQ(MixedRun().Text(),
              "8 files: 3 converted (1 with a warning), 2 refused, 1 failed, 1 stopped, 1 not converted\n"
              "\n"
              "Failed (1):\n"
              "  crash.pdf: The file '/in/crash.pdf' could not be converted: it crashed.\n"
              "\n"
              "Stopped (1):\n"
              "  big.pdf: Stopped before the conversion was done.\n"
              "\n"
              "Not converted (1):\n"
              "  e.pdf: The run ended before this file was converted.\n"
              "\n"
              "Refused (2):\n"
              "  b.pdf: Not a valid pdf file!\n"
              "  r.pdf: The 'r.pdf' file only contain 0 pages\n"
              "\n"
              "Converted with a warning (1):\n"
              "  c.pdf: pages 1-1,000 of 1,500; 3 characters could not be written in Latin1; written to "
              "/out/c.txt\n"
              "\n"
              "Converted (2):\n"
              "  a.pdf: written to /out/a.txt\n"
              "  d.pdf: written to /out/d.txt\n");

    // A Windows line break after a full stop becomes a single space, not "; ", and leaves no
    // carriage return behind.
    CRunSummary twoLines;
    twoLines.Add(0, "/in/a.pdf",
                 Outcome(EKind::Refused, {}, "The language support is missing.\r\nInstall it."));
    EXPECT_EQ(twoLines.Reason(0), "The language support is missing. Install it.");
}

// A reason starts with what matters most, so that a narrow column still shows it: a warning
// before the text file's path, and for a file the run never reached, why.
TEST(RunSummaryTest, ReasonsPutTheOutcomeBeforeThePath)
{
    // A message given with NotReached is used as it stands; without one, NotReached and None share
    // the same default sentence.
    const struct
    {
        CEntryOutcome outcome;
        const char* reason;
    } cases[] = {
        {Outcome(EKind::Written, "/out/a.txt"), "written to /out/a.txt"},
        {Outcome(EKind::Written, "/out/a.txt", {}, "2 of 5 pages have no text layer"),
         "2 of 5 pages have no text layer; written to /out/a.txt"},
        {Outcome(EKind::NotReached, {}, "The run was stopped before this file."),
         "The run was stopped before this file."},
        {Outcome(EKind::NotReached), "The run ended before this file was converted."},
        {Outcome(EKind::None), "The run ended before this file was converted."},
    };
    for (const auto& c : cases)
    {
        CRunSummary summary;
        summary.Add(0, "/in/a.pdf", c.outcome);
        EXPECT_EQ(summary.Reason(0), c.reason);
    }
}

// Files of the same name from different folders are told apart by their paths.
TEST(RunSummaryTest, SameNamesShowTheirPaths)
{
    CRunSummary summary;
    summary.Add(0, "/one/a.pdf", Outcome(EKind::Written, "/one/a.txt"));
    summary.Add(1, "/two/a.pdf", Outcome(EKind::Written, "/two/a (2).txt"));
    summary.Add(2, "/two/b.pdf", Outcome(EKind::Written, "/two/b.txt"));
    // Only the names that clash grow into paths: b.pdf keeps its short label though it shares a
    // folder with one of the a.pdf files.
    EXPECT_EQ(summary.Label(0), "/one/a.pdf");
    EXPECT_EQ(summary.Label(1), "/two/a.pdf");
    EXPECT_EQ(summary.Label(2), "b.pdf");
}

// Failed and stopped files, files the run never reached and files refused for want of a
// password are retried, other refused ones are not; found again by path, files removed from
// the list since are left out, and moved ones get their new entries.
TEST(RunSummaryTest, RetriesFailedAndStoppedFilesByTheirPaths)
{
    const CRunSummary summary = MixedRun();
    // Of the refused files, neither 1 nor 4 is here, since neither refusal is about a password.
    EXPECT_EQ(summary.RetryEntries(), (std::vector<int>{3, 5, 7}));
    CRunSummary protectedRun;
    // The kind is the same Refused as for b.pdf in MixedRun, which is not retried; the message
    // about the password is what sets this one apart.
    protectedRun.Add(0, "/in/p.pdf", Outcome(EKind::Refused, {}, "This document needs a password."));
    protectedRun.Add(1, "/in/q.pdf", Outcome(EKind::NotReached, {}, "The run was stopped before this file."));
    EXPECT_EQ(protectedRun.RetryEntries(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(summary.CanRetry());

    // The result holds positions in the list passed in, ordered by the run: crash.pdf ran before
    // big.pdf, so its position 2 comes before 0. The converted a.pdf is passed over, and e.pdf,
    // absent from the list, is dropped.
    EXPECT_EQ(summary.RetryEntries({"/in/big.pdf", "/in/a.pdf", "/in/crash.pdf"}), (std::vector<int>{2, 0}));
    EXPECT_EQ(summary.RetryEntries({"/in/big.pdf"}), std::vector<int>{0});
    // Both files are still listed, but one was converted and the other refused as invalid, so
    // nothing remains to retry.
    EXPECT_TRUE(summary.RetryEntries({"/in/a.pdf", "/in/b.pdf"}).empty());

    CRunSummary clean;
    clean.Add(0, "/in/a.pdf", Outcome(EKind::Written, "/out/a.txt"));
    clean.Add(1, "/in/b.pdf", Outcome(EKind::Refused, {}, "Not a valid pdf file!"));
    EXPECT_FALSE(clean.CanRetry());
}

// The folder keeps its trailing slash, and is empty when no text file was written.
TEST(RunSummaryTest, OutputFolderIsThatOfTheFirstTextFileWritten)
{
    EXPECT_EQ(MixedRun().OutputFolder(), "/out/");

    CRunSummary none;
    none.Add(0, "/in/b.pdf", Outcome(EKind::Refused, {}, "Not a valid pdf file!"));
    none.Add(1, "/in/c.pdf", Outcome(EKind::Failed, {}, "crashed"));
    EXPECT_EQ(none.OutputFolder(), "");

    // The failed file ahead of it is skipped, and an output path without a folder gives "./"
    // rather than an empty string, which would read as nothing written.
    CRunSummary bare;
    bare.Add(0, "b.pdf", Outcome(EKind::Failed, {}, "crashed"));
    bare.Add(1, "a.pdf", Outcome(EKind::Written, "a.txt"));
    EXPECT_EQ(bare.OutputFolder(), "./");
}

// Outcomes are set by a file's position in the run, while retries answer with entry numbers; 4 and
// 9 keep the two distinct.
TEST(RunSummaryTest, OutcomesArriveAfterTheFilesAreListed)
{
    CRunSummary summary;
    summary.Add(4, "/in/a.pdf");
    summary.Add(9, "/in/b.pdf");
    EXPECT_EQ(summary.Count(EGroup::NotConverted), 2);
    EXPECT_TRUE(summary.SetOutcome(1, Outcome(EKind::Failed, {}, "crashed")));
    // With two files the valid positions are 0 and 1, so 2 and -1 are turned down, and the
    // headline below shows that they changed no counts.
    EXPECT_FALSE(summary.SetOutcome(2, Outcome(EKind::Failed, {}, "crashed")));
    EXPECT_FALSE(summary.SetOutcome(-1, Outcome(EKind::Failed, {}, "crashed")));
    // Entry 4 is retried because it never got an outcome, entry 9 because it failed.
    EXPECT_EQ(summary.RetryEntries(), (std::vector<int>{4, 9}));
    EXPECT_EQ(summary.Headline(), "2 files: 0 converted, 1 failed, 1 not converted");
}
