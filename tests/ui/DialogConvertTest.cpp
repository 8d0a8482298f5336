// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DialogConvert.h"
#include "app/VorlixRIV2AzovApp.h"
#include "controls/KCBusyProgressCtrl.h"
#include "controls/XEdit.h"
#include "controls/XListCtrl.h"
#include "convert/ConvertTexts.h"
#include "support/Fixtures.h"
#include "support/HookRecorder.h"
#include "support/TestFolders.h"
#include "support/ViewRuns.h"
#include "ui/ListColumns.h"
#include "ui/RunController.h"
#include "ui/VorlixRIV2AzovView.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <sys/stat.h>

namespace
{
class DialogConvertTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestUtil::PrepareApp(app, data.Path());
        app.m_nTextEncoding = 2;
        app.m_nOpenResult = 0;
        hooks.bMarkVerbs = true;
        hooks.fnOnMessage = [this](const std::string&)
        {
            onUiThread.push_back(QThread::currentThread() == qApp->thread());
            // The progress window is still up, and the job waits, while a message is shown.
            dialogUp.push_back(Progress() && Progress()->isVisible());
        };
        // Asked whether to stop a run, the user answers No unless a test says otherwise.
        hooks.bAnswerYes = false;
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
        // The list adds a file it cannot convert unchecked; these runs take it all the same.
        view.Queue().SetChecked(view.Queue().GetCount() - 1, true);
        return path;
    }
    QString Caption(int nRow) { return view.List().GetCellButtonCaption(nRow, 6); }
    void RunAndWait(const std::function<void()>& start) { TestUtil::RunAndWait(view, start); }
    // Serves this thread's events until the run that goes on has ended.
    void WaitForTheRunsEnd()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !view.RunController()->IsRunning(); }, 120000))
            << "the run did not end";
    }
    // A run of the checked rows (bBatch) or of row nItem, to its end.
    void Run(bool bBatch = true, int nItem = 0)
    {
        RunAndWait([&] { view.RunConvertDialog(bBatch, nItem); });
    }
    CDialogConvert* Progress() const
    {
        return view.RunController() ? view.RunController()->ProgressWindow() : nullptr;
    }
    const CRunSummary& RunSummary() const { return view.RunController()->Summary(); }
    // Serves events until the progress window's message line names strName.
    ::testing::AssertionResult WaitUntilShown(const char* pszName)
    {
        if (QTest::qWaitFor(
                [&]
                { return Progress() && Progress()->MessageLine()->text().contains(QLatin1String(pszName)); },
                60000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the progress window says '"
               << (Progress() ? Progress()->MessageLine()->text().toStdString() : "(no window)") << "'";
    }
    // Runs start the tests' worker program, which misbehaves on files named for it, in
    // place of the real one.
    void UseFakeWorker()
    {
        app.m_strModuleFolder = programs.Path();
        std::filesystem::create_symlink(VORLIX_FAKE_WORKER, programs.File("vorlix-convert-worker"));
    }

    CHookRecorder hooks; // outlives the view and its run
    CTestFolder data, work, programs;
    CVorlixRIV2AzovApp app;
    CVorlixRIV2AzovView view{app, nullptr};
    std::vector<bool> onUiThread, dialogUp; // beside each message box
};
} // namespace

TEST_F(DialogConvertTest, ABatchRunConvertsTheCheckedRowsAndCloses)
{
    const std::string a = Add("pages12", "a.pdf");
    Add("latin", "b.pdf");
    Add("nocopy", "c.pdf");
    const std::string d = Add("gb", "d.pdf");
    hooks.Clear();
    onUiThread.clear();
    dialogUp.clear();
    view.Queue().SetChecked(1, false);
    // The worker's outcomes reach the entries, and so the list, on this thread only.
    std::vector<bool> changesOnUiThread;
    QObject::connect(&view.Model(), &QAbstractItemModel::dataChanged,
                     [&] { changesOnUiThread.push_back(QThread::currentThread() == qApp->thread()); });

    Run();
    ASSERT_NE(Progress(), nullptr);
    EXPECT_EQ(Progress()->result(), QDialog::Accepted);
    EXPECT_FALSE(Progress()->isVisible());
    // c.pdf, refused when it was added already, keeps the same outcome: its row does not change.
    EXPECT_EQ(changesOnUiThread, (std::vector<bool>{true, true}));

    EXPECT_EQ(Caption(0), "Open Result");
    EXPECT_EQ(Caption(1), "Convert");
    EXPECT_EQ(Caption(2), "Convert"); // refused: no result to open
    EXPECT_EQ(Caption(3), "Open Result");
    EXPECT_EQ(TestUtil::ReadFile(work.File("a.txt")), TestUtil::ReferenceText(a, "UTF-8", 1, 12));
    EXPECT_EQ(TestUtil::ReadFile(work.File("d.txt")), TestUtil::ReferenceText(d, "UTF-8", 1, 1));
    EXPECT_FALSE(TestUtil::Exists(work.File("b.txt")));
    EXPECT_EQ(hooks.Messages(),
              std::vector<std::string>{"Copying of text from this document is not allowed."});
    EXPECT_EQ(onUiThread, std::vector<bool>{true});
    EXPECT_EQ(dialogUp, std::vector<bool>{true});
    EXPECT_EQ(Progress()->MessageLine()->text(), "Convert Finished.");
    EXPECT_FALSE(Progress()->BusyIndicator()->IsAnimating());
    EXPECT_TRUE(hooks.Opened().empty());
}

TEST_F(DialogConvertTest, MessagesAppearInFileOrderWhileTheWorkerWaits)
{
    Add("invalid", "1.pdf");
    Add("nocopy", "2.pdf");
    Add("empty", "3.pdf");
    hooks.Clear();
    onUiThread.clear();
    dialogUp.clear();
    Run();
    EXPECT_EQ(hooks.Messages(),
              (std::vector<std::string>{"Not a valid pdf file!",
                                        "Copying of text from this document is not allowed.",
                                        "Not a valid pdf file!"}));
    EXPECT_EQ(onUiThread, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(dialogUp, (std::vector<bool>{true, true, true}));
}

// A message names the file it is about; in a run of several files the user may choose not
// to be stopped again, and the rest of the run only records what happens.
TEST_F(DialogConvertTest, AProblemNamesItsFileAndNeedNotStopTheRunAgain)
{
    const std::string first = Add("invalid", "1.pdf");
    Add("nocopy", "2.pdf");
    Add("empty", "3.pdf");
    hooks.bDontStop = true; // "Don't stop for further problems in this run"
    Run();
    EXPECT_EQ(hooks.FileMessages(), std::vector<std::string>{"Not a valid pdf file!|" + first + "|offer"});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(view.Queue().GetEntries()[static_cast<std::size_t>(i)].outcome.eKind,
                  CEntryOutcome::EKind::Refused)
            << i;
    EXPECT_EQ(view.Queue().GetEntries()[1].outcome.strMessage,
              "Copying of text from this document is not allowed.");

    // A run of one file has nothing further to offer.
    hooks.Clear();
    hooks.bDontStop = false;
    Run(false, 0);
    EXPECT_EQ(hooks.FileMessages(), std::vector<std::string>{"Not a valid pdf file!|" + first + "|no offer"});
}

// A document without pages refuses that file alone, in any batch, and says so in batch
// terms; the run goes on and finishes.
TEST_F(DialogConvertTest, ARowWithoutPagesIsRefusedAloneAndTheBatchGoesOn)
{
    Add("latin", "a.pdf");
    const std::string zero = Add("pages0", "z.pdf");
    Add("latin", "c.pdf");
    app.m_nOpenResult = 1;
    app.m_nConvertJobs = 1;
    Run();
    EXPECT_EQ(view.RunController()->Result(), 0);
    EXPECT_EQ(Caption(0), "Open Result");
    EXPECT_EQ(Caption(1), "Convert");
    EXPECT_EQ(Caption(2), "Open Result");
    EXPECT_EQ(hooks.Messages().back(),
              "The file '" + zero + "' has no pages, so there is nothing to convert.");
    EXPECT_EQ(view.Queue().GetEntries()[1].outcome.eKind, CEntryOutcome::EKind::RangeRefused);
    EXPECT_TRUE(TestUtil::Exists(work.File("c.txt")));
    EXPECT_EQ(Progress()->MessageLine()->text(), "Convert Finished.");
    EXPECT_EQ(hooks.Opened(), std::vector<std::string>{"explore:" + work.Path()});
}

// Start Convert converts the range the user typed in a row; rows left alone keep the batch's.
TEST_F(DialogConvertTest, StartConvertUsesTheRangeTypedInARow)
{
    const std::string edited = Add("pages12", "a.pdf");
    const std::string plain = Add("pages12", "b.pdf");
    view.Queue().SetBeginPage(0, "5");
    view.Queue().SetEndPage(0, "10");
    Run();
    EXPECT_EQ(TestUtil::ReadFile(work.File("a.txt")), TestUtil::ReferenceText(edited, "UTF-8", 5, 10));
    EXPECT_EQ(TestUtil::ReadFile(work.File("b.txt")), TestUtil::ReferenceText(plain, "UTF-8", 1, 12));
}

// Two sources of one name into one folder: each row keeps its own text file whichever way it
// is converted later, so converting one never replaces the other's text.
TEST_F(DialogConvertTest, SameNamedRowsKeepTheirOwnTextFilesFromRunToRun)
{
    std::filesystem::create_directories(work.File("dupA"));
    std::filesystem::create_directories(work.File("dupB"));
    const std::string a = Add("latin", "dupA/report.pdf");
    const std::string b = Add("greek", "dupB/report.pdf");
    app.m_nOutputPath = 1;
    app.m_strSavePath = work.File("out");
    std::filesystem::create_directories(app.m_strSavePath);
    const std::string textA = work.File("out/report.txt"), textB = work.File("out/report (2).txt");
    const auto check = [&]
    {
        EXPECT_EQ(TestUtil::ReadFile(textA), TestUtil::ReferenceText(a, "UTF-8", 1, 1));
        EXPECT_EQ(TestUtil::ReadFile(textB), TestUtil::ReferenceText(b, "UTF-8", 1, 1));
        EXPECT_EQ(view.Queue().GetEntries()[0].outcome.strOutputPath, textA);
        EXPECT_EQ(view.Queue().GetEntries()[1].outcome.strOutputPath, textB);
    };
    Run();
    check();
    // B alone, as its own button runs it, then by Start Convert with A unchecked.
    Run(false, 1);
    check();
    view.Queue().SetChecked(0, false);
    Run();
    check();
}

TEST_F(DialogConvertTest, OneRowFromItsButtonWithItsOwnRange)
{
    const std::string a = Add("pages12", "a.pdf");
    Add("latin", "b.pdf");
    view.Queue().SetBeginPage(0, "3");
    view.Queue().SetEndPage(0, "4");
    view.Queue().SetChecked(0, false); // unchecked rows convert from their own button too
    app.m_nOpenResult = 1;
    RunAndWait([this] { view.OnRowButtonClicked(0, 6); });
    EXPECT_EQ(TestUtil::ReadFile(work.File("a.txt")), TestUtil::ReferenceText(a, "UTF-8", 3, 4));
    EXPECT_FALSE(TestUtil::Exists(work.File("b.txt")));
    EXPECT_EQ(Caption(0), "Open Result");
    EXPECT_EQ(Caption(1), "Convert");
    EXPECT_EQ(hooks.Opened(), std::vector<std::string>{"open:" + work.File("a.txt")});
}

TEST_F(DialogConvertTest, ARefusedRangeLeavesTheRowToConvertAgain)
{
    Add("pages12", "a.pdf");
    view.Queue().SetBeginPage(0, "13");
    RunAndWait([this] { view.OnRowButtonClicked(0, 6); });
    EXPECT_EQ(view.RunController()->Result(), -1);
    ASSERT_EQ(hooks.Messages().size(), 1u);
    EXPECT_NE(hooks.Messages()[0].find("only contain 12 pages"), std::string::npos);
    EXPECT_EQ(Caption(0), "Convert");
    EXPECT_FALSE(TestUtil::Exists(work.File("a.txt")));
}

TEST_F(DialogConvertTest, OpensTheOneFileOrTheFolderOfTheFirstResult)
{
    app.m_nOpenResult = 1;
    Add("latin", "a.pdf");
    Add("latin", "b.pdf");
    view.Queue().SetChecked(1, false);
    Run();
    EXPECT_EQ(hooks.Opened(), std::vector<std::string>{"open:" + work.File("a.txt")});
    hooks.Clear();
    view.Queue().SetChecked(1, true);
    Run();
    EXPECT_EQ(hooks.Opened(), std::vector<std::string>{"explore:" + work.Path()});
}

// Start Convert returns while the run goes on, with nothing of its own to wait in: the progress
// window is up over the view, and Escape answered No, closing it from the program and
// repainting leave it up and the run going. The run ends when its file is let go, and only
// then does the window close.
TEST_F(DialogConvertTest, StartConvertReturnsWhileTheRunGoesOnBehindItsWindow)
{
    UseFakeWorker();
    const std::string a = Add("latin", "wait-a.pdf"); // its worker answers once the test lets it
    app.m_nOpenResult = 1;
    std::vector<bool> running;
    QObject::connect(&view, &CVorlixRIV2AzovView::RunningChanged, &view,
                     [&running](bool bRunning) { running.push_back(bRunning); });
    view.RunConvertDialog(true, 0);
    ASSERT_NE(Progress(), nullptr);
    EXPECT_EQ(running, std::vector<bool>{true});
    EXPECT_TRUE(view.RunController()->IsRunning());
    EXPECT_TRUE(Progress()->isVisible());
    EXPECT_EQ(Progress()->windowModality(), Qt::WindowModal);
    EXPECT_EQ(Progress()->parentWidget(), view.window());

    ASSERT_TRUE(WaitUntilShown("wait-a.pdf"));
    QTest::keyClick(Progress(), Qt::Key_Escape);
    Progress()->close();
    Progress()->repaint();
    EXPECT_TRUE(Progress()->isVisible() && Progress()->IsRunning())
        << "Escape, closing or repainting ended the window during the run";
    EXPECT_EQ(hooks.Questions().size(), 1u); // Escape asked; closing from the program does not
    EXPECT_EQ(running, std::vector<bool>{true});

    TestUtil::WriteFile(a + ".go", "");
    WaitForTheRunsEnd();
    EXPECT_EQ(running, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Progress()->isVisible());
    EXPECT_EQ(Progress()->MessageLine()->text(), "Convert Finished.");
    EXPECT_EQ(hooks.Opened(), std::vector<std::string>{"open:" + work.File("wait-a.txt")});
    EXPECT_EQ(TestUtil::ReadFile(work.File("wait-a.txt")), TestUtil::ReferenceText(a, "UTF-8", 1, 1));
}

// A run reads the settings once, when it starts: settings changed while it goes on are the
// next run's. The text is in the encoding, and where, the settings said at the start.
TEST_F(DialogConvertTest, ARunKeepsTheSettingsItStartedWith)
{
    UseFakeWorker();
    const std::string a = Add("latin", "wait-a.pdf");
    view.RunConvertDialog(true, 0);
    ASSERT_TRUE(WaitUntilShown("wait-a.pdf"));
    app.m_nTextEncoding = 0; // Latin1
    app.m_nOutputPath = 1;
    app.m_strSavePath = work.File("elsewhere");
    app.m_nOpenResult = 1;
    app.m_strModuleFolder = "/nonexistent/";
    TestUtil::WriteFile(a + ".go", "");
    WaitForTheRunsEnd();
    const std::string utf8 = TestUtil::ReferenceText(a, "UTF-8", 1, 1);
    ASSERT_NE(utf8, TestUtil::ReferenceText(a, "Latin1", 1, 1));
    EXPECT_EQ(TestUtil::ReadFile(work.File("wait-a.txt")), utf8);
    EXPECT_EQ(view.Queue().GetEntries()[0].outcome.strOutputPath, work.File("wait-a.txt"));
    EXPECT_FALSE(TestUtil::Exists(work.File("elsewhere")));
    EXPECT_TRUE(hooks.Opened().empty());
}

// Stop ends the file under way at once: the worker converting it is ended, its old text
// file stays, its row says it was stopped, and the files after it are not started.
TEST_F(DialogConvertTest, StopEndsTheRunAtOnceAndKeepsTheOldTextFile)
{
    UseFakeWorker();
    Add("latin", "first.pdf");
    Add("pages1500", "wait-big.pdf"); // its worker answers only when told to, which never happens
    Add("latin", "last.pdf");
    TestUtil::WriteFile(work.File("wait-big.txt"), "from an earlier run");
    app.m_nConvertJobs = 1;
    RunAndWait(
        [this]
        {
            view.RunConvertDialog(true, 0);
            ASSERT_TRUE(WaitUntilShown("wait-big.pdf"));
            QTest::mouseClick(Progress()->StopButton(), Qt::LeftButton);
        });
    EXPECT_EQ(Caption(0), "Open Result");
    EXPECT_EQ(Caption(1), "Convert");
    EXPECT_EQ(Caption(2), "Convert");
    EXPECT_EQ(view.Queue().GetEntries()[1].outcome.eKind, CEntryOutcome::EKind::Stopped);
    // The row says so where the pointer rests on it.
    EXPECT_EQ(view.Model().index(1, 1).data(Qt::ToolTipRole).toString().toStdString(),
              work.File("wait-big.pdf") + "\nStopped before the conversion was done.");
    // The row the run never reached says so, and Retry Failed takes it with the stopped one.
    EXPECT_EQ(view.Queue().GetEntries()[2].outcome.eKind, CEntryOutcome::EKind::NotReached);
    EXPECT_EQ(view.Queue().GetEntries()[2].outcome.strMessage, "The run was stopped before this file.");
    EXPECT_EQ(RunSummary().RetryEntries(), (std::vector<int>{1, 2}));
    EXPECT_EQ(TestUtil::ReadFile(work.File("wait-big.txt")), "from an earlier run");
    EXPECT_FALSE(TestUtil::Exists(work.File("last.txt")));
    EXPECT_EQ(Progress()->MessageLine()->text(), "Stopping...");
    EXPECT_FALSE(Progress()->StopButton()->isEnabled());
    EXPECT_FALSE(Progress()->isVisible());
    EXPECT_TRUE(hooks.Messages().empty());
}

// A worker that dies fails only its file; the run goes on with a fresh worker.
TEST_F(DialogConvertTest, ACrashingWorkerFailsOnlyItsFile)
{
    UseFakeWorker();
    Add("latin", "a.pdf");
    const std::string crash = Add("latin", "crash-open.pdf");
    Add("greek", "b.pdf");
    Run();
    EXPECT_EQ(Caption(0), "Open Result");
    EXPECT_EQ(Caption(1), "Convert");
    EXPECT_EQ(Caption(2), "Open Result");
    EXPECT_EQ(hooks.Messages(),
              std::vector<std::string>{"The file '" + crash +
                                       "' could not be converted: the engine stopped unexpectedly."});
    EXPECT_EQ(view.Queue().GetEntries()[1].outcome.eKind, CEntryOutcome::EKind::Failed);
    EXPECT_EQ(Progress()->MessageLine()->text(), "Convert Finished.");
}

TEST_F(DialogConvertTest, StartConvertWithNothingCheckedEndsAtOnce)
{
    Add("latin", "a.pdf");
    view.Queue().SetChecked(0, false);
    Run();
    EXPECT_EQ(Progress()->result(), QDialog::Accepted);
    EXPECT_EQ(Progress()->MessageLine()->text(), "");
    EXPECT_EQ(Caption(0), "Convert");
}

// After a mixed run every row's status cell says what happened to it, and only the row whose
// text file was written offers it; a Korean document in Latin1 is written with a warning.
TEST_F(DialogConvertTest, EachRowSaysWhatTheRunDidWithIt)
{
    UseFakeWorker();
    app.m_nTextEncoding = 0; // Latin1
    Add("latin", "a.pdf");
    Add("korean", "k.pdf");
    Add("nocopy", "locked.pdf");
    Add("latin", "crash-open.pdf");
    Run();
    const auto cell = [this](int nRow, int nRole)
    { return view.Model().index(nRow, COL_STATUS).data(nRole).toString().toStdString(); };
    const struct
    {
        const char* caption;
        const char* status;
    } expected[] = {{"Open Result", "Converted"},
                    {"Open Result", "Warning"},
                    {"Convert", "Refused"},
                    {"Convert", "Failed"}};
    for (int r = 0; r < 4; ++r)
    {
        SCOPED_TRACE(r);
        EXPECT_EQ(Caption(r).toStdString(), expected[r].caption);
        EXPECT_EQ(cell(r, Qt::DisplayRole), expected[r].status);
        EXPECT_EQ(view.List().GetCellText(r, COL_STATUS).toStdString(), expected[r].status);
    }
    EXPECT_THAT(cell(1, Qt::ToolTipRole),
                ::testing::MatchesRegex("Converted with a warning\n[1-9][0-9]* characters could not be "
                                        "written in Latin1; UTF-8 keeps every character"));
    EXPECT_EQ(cell(2, Qt::ToolTipRole), "Refused\nCopying of text from this document is not allowed.");
    EXPECT_EQ(cell(3, Qt::ToolTipRole), "Failed\nThe file '" + work.File("crash-open.pdf") +
                                            "' could not be converted: the engine stopped unexpectedly.");
}

// A scanned document converted with recognition off says in its row that its pages have no
// text layer and how to read them; with recognition on it is simply converted.
TEST_F(DialogConvertTest, AScannedRowSaysHowToReadItsPages)
{
    Add("scanned", "s.pdf");
    const auto cell = [this](int nRole)
    { return view.Model().index(0, COL_STATUS).data(nRole).toString().toStdString(); };
    for (const int nRecognise : {0, 1})
    {
        app.m_nRecognise = nRecognise;
        app.m_strRecogniseLanguages = "eng";
        Run();
        EXPECT_EQ(Caption(0).toStdString(), "Open Result");
        if (nRecognise == 0)
            EXPECT_EQ(cell(Qt::ToolTipRole),
                      "Converted with a warning\n2 of 2 pages have no text layer: they may "
                      "be scanned; turn on Recognise text in scanned pages");
        else
            EXPECT_EQ(cell(Qt::DisplayRole), "Converted");
    }
    EXPECT_GT(Fixtures::RecoveredShare(Fixtures::ScannedText(1), TestUtil::ReadFile(work.File("s.txt"))),
              0.95);
}

// Escape asks before it stops: No lets the run go on, Yes stops it as the Stop button does.
TEST_F(DialogConvertTest, EscapeAsksWhetherToStopAndYesStops)
{
    UseFakeWorker();
    Add("latin", "wait-a.pdf"); // its worker answers only when told to, which never happens
    Add("latin", "b.pdf");
    TestUtil::WriteFile(work.File("wait-a.txt"), "from an earlier run");
    app.m_nConvertJobs = 1;
    bool bRunningAfterNo = false;
    RunAndWait(
        [&]
        {
            view.RunConvertDialog(true, 0);
            ASSERT_TRUE(WaitUntilShown("wait-a.pdf"));
            QTest::keyClick(Progress(), Qt::Key_Escape);
            bRunningAfterNo = Progress()->IsRunning() && Progress()->StopButton()->isEnabled();
            hooks.bAnswerYes = true;
            QTest::keyClick(Progress(), Qt::Key_Escape);
        });
    const std::string question = "Stop the conversion? Files not converted yet keep their old text files.";
    EXPECT_EQ(hooks.Questions(), (std::vector<std::string>{question, question}));
    EXPECT_TRUE(bRunningAfterNo);
    EXPECT_EQ(Progress()->MessageLine()->text(), "Stopping...");
    EXPECT_EQ(view.Queue().GetEntries()[0].outcome.eKind, CEntryOutcome::EKind::Stopped);
    EXPECT_EQ(TestUtil::ReadFile(work.File("wait-a.txt")), "from an earlier run");
    EXPECT_FALSE(TestUtil::Exists(work.File("b.txt")));
}

// A document with an open password asks for it, again after a wrong one; Cancel refuses it as
// before; the copy permission still holds with the right password.
TEST_F(DialogConvertTest, AProtectedDocumentAsksForItsPassword)
{
    const std::string secret = Add("userpw", "secret.pdf");
    const std::string locked = Add("userpw-nocopy", "locked.pdf");
    const std::string again = Add("userpw", "again.pdf");
    hooks.Clear();
    hooks.arrPasswordAnswers = {{"wrong"}, {"user-secret"}, {"user-secret"}}; // then Cancel
    app.m_nConvertJobs = 1; // one question after the other, in file order
    Run();
    EXPECT_EQ(hooks.Passwords(), (std::vector<std::string>{secret, secret + " again", locked, again}));
    EXPECT_EQ(TestUtil::ReadFile(work.File("secret.txt")),
              TestUtil::ReferenceText(Fixtures::Path("latin"), "UTF-8", 1, 1));
    EXPECT_EQ(hooks.Messages(),
              (std::vector<std::string>{"Copying of text from this document is not allowed.",
                                        "This document needs a password."}));
    EXPECT_EQ(Caption(0), "Open Result");
    EXPECT_EQ(Caption(1), "Convert");
    EXPECT_EQ(Caption(2), "Convert");
    EXPECT_FALSE(TestUtil::Exists(work.File("again.txt")));
}

// In a batch nobody watches, protected files need not stop the run: the password box offers
// to use its password for the run's other protected files or to skip them all, and after
// "Don't stop for further problems" they are refused without a question and left for Retry.
TEST_F(DialogConvertTest, ProtectedFilesInABatchFollowTheRunsChoices)
{
    struct
    {
        const char* name;
        const char* pszPassword; // the first question's answer: this password, or Cancel for none
        bool bSkipProtected;
        bool bUseForOthers;
        bool bDontStop; // answer to the first message box
        int nAsked;
        std::vector<bool> written;
    } cases[] = {
        {"use for others", "user-secret", false, true, false, 1, {true, true, true, true}},
        {"skip protected", nullptr, true, false, false, 1, {false, true, false, true}},
        {"don't stop", nullptr, false, false, true, 1, {false, true, false, true}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        view.Queue().RemoveAllFiles();
        for (const char* name : {"p1.pdf", "plain.pdf", "p2.pdf", "plain2.pdf"})
            std::filesystem::remove(work.File(name));
        Add("userpw", "p1.pdf");
        Add("latin", "plain.pdf");
        Add("userpw", "p2.pdf");
        Add("latin", "plain2.pdf");
        for (const char* name : {"p1.txt", "plain.txt", "p2.txt", "plain2.txt"})
            std::filesystem::remove(work.File(name));
        hooks.Clear();
        CMessageService::CPasswordAnswer answer;
        if (c.pszPassword)
            answer.strPassword = c.pszPassword;
        answer.bSkipProtected = c.bSkipProtected;
        answer.bUseForOthers = c.bUseForOthers;
        hooks.arrPasswordAnswers = {answer}; // then Cancel
        hooks.bDontStop = c.bDontStop;
        app.m_nConvertJobs = 1;
        Run();
        EXPECT_EQ(hooks.PasswordOffers(), std::vector<bool>(static_cast<std::size_t>(c.nAsked), true));
        const char* texts[] = {"p1.txt", "plain.txt", "p2.txt", "plain2.txt"};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(TestUtil::Exists(work.File(texts[i])), c.written[static_cast<std::size_t>(i)])
                << texts[i];
        if (!c.written[0])
        {
            EXPECT_EQ(view.Queue().GetEntries()[2].outcome.strMessage, "This document needs a password.");
            EXPECT_EQ(RunSummary().RetryEntries(), (std::vector<int>{0, 2}));
        }
    }
}

// With "Skip files whose text is up to date", Start Convert leaves out the rows whose text
// files were written from them as they are now and says so in the row; a changed source is
// converted again, and a row's own Convert converts whatever its text file says.
TEST_F(DialogConvertTest, StartConvertCanLeaveOutWhatIsUpToDate)
{
    const std::string a = Add("latin", "a.pdf");
    const std::string b = Add("pages12", "b.pdf");
    Run();
    ASSERT_EQ(view.Queue().GetEntries()[0].outcome.eKind, CEntryOutcome::EKind::Written);
    const auto inode = [](const std::string& strPath)
    {
        struct stat st = {};
        return ::stat(strPath.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    const std::string text = work.File("a.txt");
    const ino_t first = inode(text);
    std::filesystem::copy_file(Fixtures::Path("pages12"), b,
                               std::filesystem::copy_options::overwrite_existing);

    app.m_nSkipUpToDate = 1;
    Run();
    const auto status = [this](int nRow)
    { return view.Model().index(nRow, COL_STATUS).data(Qt::DisplayRole).toString().toStdString(); };
    EXPECT_EQ(status(0), "Up to date");
    EXPECT_EQ(Caption(0).toStdString(), "Open Result");
    EXPECT_EQ(view.Model().index(0, COL_STATUS).data(Qt::ToolTipRole).toString().toStdString(),
              std::string("Up to date\n") + ConvertTexts::kUpToDate);
    EXPECT_EQ(inode(text), first);
    EXPECT_EQ(status(1), "Converted");
    EXPECT_EQ(RunSummary().Headline(), "2 files: 1 converted, 1 up to date");

    Run(false, 0);
    EXPECT_EQ(status(0), "Converted");
    EXPECT_NE(inode(text), first);
}

// The form of the text chosen in the window reaches the workers of a run: the text file is
// the engine's own tool's text with the matching flags, and the summary says the form.
TEST_F(DialogConvertTest, ARunWritesTheTextInTheFormChosen)
{
    const std::string pdf = Add("pages12", "a.pdf");
    app.m_nTextLayout = 1;
    app.m_nLineEnds = 1;
    app.m_nPageBreaks = 0;
    app.m_nByteOrderMark = 1;
    app.m_nPageArea = 1;
    Run();
    const CProcessResult oracle = TestUtil::RunProgram(
        "/usr/bin/pdftotext", {"-eol", "unix", "-nopgbrk", "-enc", "UTF-8", pdf, work.File("oracle.txt")});
    ASSERT_EQ(oracle.nExit, 0);
    EXPECT_EQ(TestUtil::ReadFile(work.File("a.txt")),
              "\xEF\xBB\xBF" + TestUtil::ReadFile(work.File("oracle.txt")));
    EXPECT_EQ(RunSummary().GetTextForm(),
              "Reading order, LF line ends, no page breaks, byte-order mark, media box");
    // The usual form again: the usual text.
    app.m_nTextLayout = 0;
    app.m_nLineEnds = 0;
    app.m_nPageBreaks = 1;
    app.m_nByteOrderMark = 0;
    app.m_nPageArea = 0;
    Run();
    EXPECT_EQ(TestUtil::ReadFile(work.File("a.txt")), TestUtil::ReferenceText(pdf, "UTF-8", 1, 12));
    EXPECT_EQ(RunSummary().GetTextForm(),
              "Physical layout, CR LF line ends, a form feed after each page, crop box");
}
