// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/RunProgress.h"

#include <gtest/gtest.h>

// The window names the file started last with its pages, and the share of the run done
// counts every file under way with the share of its pages done.
TEST(RunProgressTest, NamesTheLatestFileAndCountsEveryFileUnderWay)
{
    CRunProgress progress;
    EXPECT_EQ(progress.Text(), "");
    EXPECT_EQ(progress.Fraction(), 0);

    progress.FileStarted(0, 4, "a.pdf");
    EXPECT_EQ(progress.Text(), "File 1 of 4: a.pdf");
    progress.FileStarted(1, 4, "b.pdf");
    progress.PageProgress(0, 500, 1000); // a.pdf, half done, is not the file named
    progress.PageProgress(1, 1, 2000);
    EXPECT_EQ(progress.Text(), "File 2 of 4: b.pdf\nPage 1 of 2,000");
    EXPECT_DOUBLE_EQ(progress.Fraction(), (0.5 + 0.0005) / 4);

    progress.FileFinished(0);
    progress.PageProgress(0, 1000, 1000); // late news of a file that has ended counts no more
    progress.PageProgress(1, 1000, 2000);
    EXPECT_DOUBLE_EQ(progress.Fraction(), (1 + 0.5) / 4);
    for (int i = 1; i < 4; ++i)
        progress.FileFinished(i);
    EXPECT_DOUBLE_EQ(progress.Fraction(), 1);
}

// A scanned page being read is named until its text is in, for the file named only.
TEST(RunProgressTest, SaysWhichPageIsBeingRecognised)
{
    CRunProgress progress;
    progress.FileStarted(0, 2, "a.pdf");
    progress.FileStarted(1, 2, "scan.pdf");
    progress.PageRecognising(0, 5, 10); // not the file named
    EXPECT_EQ(progress.Text(), "File 2 of 2: scan.pdf");
    progress.PageRecognising(1, 3, 40);
    EXPECT_EQ(progress.Text(), "File 2 of 2: scan.pdf\nRecognising page 3 of 40");
    progress.PageProgress(1, 3, 40);
    EXPECT_EQ(progress.Text(), "File 2 of 2: scan.pdf\nPage 3 of 40");
}
