// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/VorlixRIV2AzovApp.h"
#include "controls/XListCtrl.h"
#include "support/Fixtures.h"
#include "support/HookRecorder.h"
#include "support/TestFolders.h"
#include "support/ViewRuns.h"
#include "ui/DialogConvert.h"
#include "ui/DialogRunSummary.h"
#include "ui/RunController.h"
#include "ui/VorlixRIV2AzovView.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace
{
// Runs through the view with the tests' worker program, which crashes on "crash-open"
// files and holds "wait" files until their ".go" file exists.
class RunSummaryDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestUtil::PrepareApp(app, data.Path());
        app.m_nTextEncoding = 2;
        app.m_nOpenResult = 0;
        app.m_nConvertJobs = 1;
        app.m_strModuleFolder = programs.Path();
        std::filesystem::create_symlink(VORLIX_FAKE_WORKER, programs.File("vorlix-convert-worker"));
        hooks.bMarkVerbs = true;
        view.resize(800, 400);
        view.show();
    }
    std::string Add(const std::string& strFixture, const std::string& strName)
    {
        const std::string path = work.File(strName);
        std::filesystem::copy_file(Fixtures::Path(strFixture), path);
        view.AddFile(path);
        // Once the document's check has come back, and with it any message about it.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !view.Queue().IsInspecting(); }, 60000));
        return path;
    }
    // a.pdf converts, b.pdf is refused, crash-open.pdf fails.
    void RunMixedBatch()
    {
        Add("latin", "a.pdf");
        Add("invalid", "b.pdf");
        Add("latin", "crash-open.pdf");
        view.Queue().SetChecked(1, true); // listed unchecked as refused; the user ticks it all the same
        hooks.Clear();
        RunAndWait([this] { view.OnFileConvertStart(); });
    }
    void RunAndWait(const std::function<void()>& start) { TestUtil::RunAndWait(view, start); }
    CDialogRunSummary* Summary() const { return view.RunSummaryDialog(); }
    // "Heading (n)" for every group, then "  name | reason" for its files.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> lines;
        const QTreeWidget* tree = Summary()->Files();
        for (int g = 0; g < tree->topLevelItemCount(); ++g)
        {
            const QTreeWidgetItem* group = tree->topLevelItem(g);
            lines.push_back(group->text(0).toStdString());
            for (int f = 0; f < group->childCount(); ++f)
                lines.push_back("  " + group->child(f)->text(0).toStdString() + " | " +
                                group->child(f)->text(1).toStdString());
        }
        return lines;
    }
    CEntryOutcome::EKind Kind(int nEntry)
    {
        return view.Queue().GetEntries()[static_cast<std::size_t>(nEntry)].outcome.eKind;
    }

    CHookRecorder hooks; // outlives the view and its run
    CTestFolder data, work, programs;
    CVorlixRIV2AzovApp app;
    CVorlixRIV2AzovView view{app, nullptr};
};
} // namespace

TEST_F(RunSummaryDialogTest, ABatchRunEndsWithItsSummaryByGroup)
{
    RunMixedBatch();
    ASSERT_NE(Summary(), nullptr);
    EXPECT_TRUE(Summary()->isVisible());
    EXPECT_EQ(Summary()->Headline()->text(), "3 files: 1 converted, 1 refused, 1 failed");
    EXPECT_EQ(Shown(), (std::vector<std::string>{
                           "Failed (1)",
                           "  crash-open.pdf | The file '" + work.File("crash-open.pdf") +
                               "' could not be converted: the engine stopped unexpectedly.",
                           "Refused (1)",
                           "  b.pdf | Not a valid pdf file!",
                           "Converted (1)",
                           "  a.pdf | written to " + work.File("a.txt"),
                       }));
    EXPECT_EQ(Summary()->Files()->topLevelItem(0)->child(0)->toolTip(0).toStdString(),
              work.File("crash-open.pdf"));
    EXPECT_TRUE(Summary()->RetryButton()->isEnabled());

    ASSERT_TRUE(Summary()->OpenFolderButton()->isEnabled());
    QTest::mouseClick(Summary()->OpenFolderButton(), Qt::LeftButton);
    EXPECT_EQ(hooks.Opened(), std::vector<std::string>{"explore:" + work.Path()});

    QTest::mouseClick(Summary()->CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(Summary()->isVisible());
}

// The Copy button and Ctrl+C, also from the file list, put the whole summary on the clipboard.
TEST_F(RunSummaryDialogTest, CopyPutsTheSummaryTextOnTheClipboard)
{
    RunMixedBatch();
    ASSERT_NE(Summary(), nullptr);
    const QString expected = QString::fromStdString(Summary()->Summary().Text());
    EXPECT_TRUE(expected.contains(QLatin1String("  b.pdf: Not a valid pdf file!\n")));

    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    QTest::mouseClick(Summary()->CopyButton(), Qt::LeftButton);
    EXPECT_EQ(clipboard->text(), expected);

    clipboard->clear();
    Summary()->activateWindow();
    Summary()->Files()->setFocus();
    Summary()->Files()->setCurrentItem(Summary()->Files()->topLevelItem(0)->child(0));
    QTest::keyClick(Summary()->Files(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), expected);
}

// Retry Failed runs the failed row alone, by the batch rule, found by its path after the rows
// above it went away, and leaves the check boxes as they are. A run of one file ends without
// a summary.
TEST_F(RunSummaryDialogTest, RetryRunsOnlyTheFailedRowsAgain)
{
    RunMixedBatch();
    ASSERT_NE(Summary(), nullptr);
    std::filesystem::remove(work.File("a.txt"));
    view.List().SetCurrentRow(0);
    view.OnFileRemove(); // a.pdf: crash-open.pdf is entry 1 now
    view.Queue().SetChecked(1, false);
    hooks.Clear();

    ASSERT_TRUE(Summary()->RetryButton()->isEnabled());
    RunAndWait([this] { QTest::mouseClick(Summary()->RetryButton(), Qt::LeftButton); });
    EXPECT_EQ(hooks.Messages(),
              std::vector<std::string>{"The file '" + work.File("crash-open.pdf") +
                                       "' could not be converted: the engine stopped unexpectedly."});
    EXPECT_FALSE(TestUtil::Exists(work.File("a.txt")));
    EXPECT_EQ(Kind(1), CEntryOutcome::EKind::Failed);
    EXPECT_TRUE(view.Queue().GetEntries()[0].bChecked);
    EXPECT_FALSE(view.Queue().GetEntries()[1].bChecked);
    EXPECT_FALSE(Summary()->isVisible());

    // Once the files to retry have left the list, there is nothing to retry.
    RunAndWait([this] { view.OnFileConvertStart(); }); // b.pdf alone: one file, no summary
    EXPECT_FALSE(Summary()->isVisible());
    view.Queue().SetChecked(1, true);
    RunAndWait([this] { view.OnFileConvertStart(); });
    ASSERT_TRUE(Summary()->isVisible());
    EXPECT_TRUE(Summary()->RetryButton()->isEnabled());
    EXPECT_FALSE(Summary()->OpenFolderButton()->isEnabled()); // nothing was written
    view.List().SetCurrentRow(1);
    view.OnFileRemove();
    EXPECT_FALSE(Summary()->RetryButton()->isEnabled());
}

// A stopped run has its summary too: the file under way is stopped, the files after it are
// not converted and say why, and Retry converts both.
TEST_F(RunSummaryDialogTest, AStoppedRunListsWhatItDidNotReach)
{
    Add("latin", "first.pdf");
    const std::string wait = Add("latin", "wait.pdf");
    Add("latin", "last.pdf");
    RunAndWait(
        [this]
        {
            view.OnFileConvertStart();
            CDialogConvert* progress = view.RunController()->ProgressWindow();
            ASSERT_TRUE(QTest::qWaitFor(
                [progress] { return progress->MessageLine()->text().contains("wait.pdf"); }, 60000));
            QTest::mouseClick(progress->StopButton(), Qt::LeftButton);
        });
    ASSERT_NE(Summary(), nullptr);
    EXPECT_EQ(Summary()->Headline()->text(), "3 files: 1 converted, 1 stopped, 1 not converted");
    EXPECT_EQ(Shown(), (std::vector<std::string>{
                           "Stopped (1)",
                           "  wait.pdf | Stopped before the conversion was done.",
                           "Not converted (1)",
                           "  last.pdf | The run was stopped before this file.",
                           "Converted (1)",
                           "  first.pdf | written to " + work.File("first.txt"),
                       }));

    TestUtil::WriteFile(wait + ".go", "");
    RunAndWait([this] { QTest::mouseClick(Summary()->RetryButton(), Qt::LeftButton); });
    EXPECT_EQ(Kind(1), CEntryOutcome::EKind::Written);
    EXPECT_EQ(Kind(2), CEntryOutcome::EKind::Written);
    EXPECT_TRUE(TestUtil::Exists(work.File("last.txt")));
}
