// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TextFormat.h"
#include "app/VorlixRIV2AzovApp.h"
#include "controls/XEdit.h"
#include "controls/XHeaderCtrl.h"
#include "controls/XListCtrl.h"
#include "convert/ConvertQueue.h"
#include "support/FakeQueueList.h"
#include "support/Fixtures.h"
#include "support/HookRecorder.h"
#include "support/QueueChecks.h"
#include "support/TestFolders.h"
#include "ui/ListColumns.h"
#include "ui/QueueModel.h"
#include "ui/VorlixRIV2AzovView.h"

#include <QAbstractItemModelTester>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <tuple>

namespace
{
class ViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestUtil::PrepareApp(app, data.Path());
        hooks.bMarkWarnings = true;
        hooks.bAnswerYes = true;
        view.resize(800, 400);
        view.show();
    }

    std::string Copy(const std::string& strFixture, const std::string& strName)
    {
        const std::string path = work.File(strName);
        if (!TestUtil::Exists(path))
            std::filesystem::copy_file(Fixtures::Path(strFixture), path);
        return path;
    }
    QString Cell(int r, int c) { return view.List().GetCellText(r, c); }
    // Until then the rows of the added documents show no page counts.
    void WaitForChecks() { ASSERT_TRUE(TestUtil::WaitForChecks(view.Queue())); }
    // Clicks the check box of a row, or the one in the header, as the user does.
    void ClickBox(int nRow)
    {
        const QRect cell = view.List().GetCellRect(nRow, COL_CHECK);
        QTest::mouseClick(view.List().viewport(), Qt::LeftButton, {},
                          cell.topLeft() + QPoint(5 + 6, cell.height() / 2));
    }
    void ClickHeaderBox()
    {
        QWidget* header = view.List().GetHeaderCtrl()->viewport();
        QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(5 + 6, header->height() / 2));
    }
    std::vector<bool> Checks()
    {
        std::vector<bool> checks;
        for (const auto& entry : view.Queue().GetEntries())
            checks.push_back(entry.bChecked);
        return checks;
    }

    CHookRecorder hooks; // outlives the view
    CTestFolder data, work;
    CVorlixRIV2AzovApp app;
    CVorlixRIV2AzovView view{app, nullptr};
};
} // namespace

// Status, the last column on screen, takes the rest; the Folder column, hidden by default,
// takes its room from File Name and Status when it is shown.
TEST(ColumnWidthsTest, SharesOf64AndTheRestForTheLastColumn)
{
    EXPECT_EQ(CVorlixRIV2AzovView::ComputeColumnWidths(800, 0),
              (std::vector<int>{37, 224, 74, 62, 74, 74, 112, 139, 0}));
    EXPECT_EQ(CVorlixRIV2AzovView::ComputeColumnWidths(800, 17),
              (std::vector<int>{36, 219, 73, 61, 73, 73, 109, 135, 0}));
    EXPECT_EQ(CVorlixRIV2AzovView::ComputeColumnWidths(1024, 0),
              (std::vector<int>{47, 287, 95, 79, 95, 95, 143, 179, 0}));
    EXPECT_EQ(CVorlixRIV2AzovView::ComputeColumnWidths(800, 0, {}, true),
              (std::vector<int>{37, 149, 74, 62, 74, 74, 112, 90, 124}));
}

TEST_F(ViewTest, RowsShowTheirFilesAndStayPairedWithTheirPaths)
{
    EXPECT_EQ(view.List().GetEmptyText(), "Please Add PDF Files to Convert.");
    for (const char* name : {"r0.pdf", "r1.pdf", "r2.pdf", "r3.pdf"})
        view.AddFile(Copy("pages12", name));
    WaitForChecks();
    ASSERT_EQ(view.List().GetItemCount(), 4);
    EXPECT_EQ(Cell(0, 1), "r0.pdf");
    EXPECT_EQ(Cell(0, 3), "12");
    EXPECT_EQ(Cell(0, 4), "1");
    EXPECT_EQ(Cell(0, 5), "12");
    EXPECT_EQ(view.List().GetCellTip(0, 1).toStdString(), work.File("r0.pdf")); // the whole path
    EXPECT_EQ(view.List().GetCellButtonCaption(0, 6), "Convert");
    EXPECT_EQ(view.List().GetCellCheckbox(0, 0), 2);
    EXPECT_TRUE(view.List().IsCellEditable(0, 4));
    EXPECT_TRUE(view.List().IsCellEditable(0, 5));

    view.List().SetCurrentRow(2);
    EXPECT_TRUE(view.CanRemove());
    view.OnFileRemove();
    ASSERT_EQ(view.List().GetItemCount(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(
            Cell(r, 1).toStdString(),
            std::filesystem::path(view.Queue().GetSourcePaths()[static_cast<std::size_t>(r)]).filename());
    EXPECT_EQ(Cell(2, 1), "r3.pdf");

    view.OnFileRemoveAll();
    EXPECT_EQ(view.List().GetItemCount(), 0);
    view.AddFile(Copy("pages12", "r1.pdf"));
    EXPECT_EQ(view.Queue().GetSourcePaths(), std::vector<std::string>{work.File("r1.pdf")});
    EXPECT_EQ(Cell(0, 1), "r1.pdf");
}

TEST_F(ViewTest, CommandStatesFollowTheListAndItsChecks)
{
    const auto enabled = [this] {
        return std::vector<bool>{view.CanRemove(), view.CanRemoveAll(), view.CanStartConvert()};
    };
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false}));

    view.AddFile(Copy("latin", "a.pdf"));
    view.AddFile(Copy("latin", "b.pdf"));
    EXPECT_TRUE(view.CanStartConvert());
    // The user's clicks on the boxes reach the entries.
    ClickBox(0);
    ClickBox(1);
    EXPECT_EQ(Checks(), (std::vector<bool>{false, false}));
    EXPECT_FALSE(view.CanStartConvert());
    ClickBox(1);
    EXPECT_EQ(Checks(), (std::vector<bool>{false, true}));
    EXPECT_TRUE(view.CanStartConvert());
    // The header box sets every row, and every entry with it.
    ClickHeaderBox();
    EXPECT_EQ(Checks(), (std::vector<bool>{true, true}));
    EXPECT_EQ(view.List().GetCellCheckbox(0, COL_CHECK), 2);
    ClickHeaderBox();
    EXPECT_EQ(Checks(), (std::vector<bool>{false, false}));
    EXPECT_FALSE(view.CanStartConvert());
    EXPECT_TRUE(view.CanRemoveAll());
    EXPECT_EQ(view.List().GetItemCount(), 2);
}

TEST_F(ViewTest, DuplicatesAndRefusedFilesAsTheUserSeesThem)
{
    const std::string a = Copy("latin", "A.pdf");
    const std::string locked = Copy("nocopy", "locked.pdf");
    view.AddFile(a);
    view.AddFile(a);
    view.AddFile(locked);
    WaitForChecks();
    EXPECT_EQ(hooks.Messages(),
              (std::vector<std::string>{"warning:" + a + "\nis already in the list.",
                                        "warning:" + locked +
                                            "\nCopying of text from this document is not allowed."
                                            "\nIt is listed unchecked, marked Refused."}));
    ASSERT_EQ(view.List().GetItemCount(), 2);
    EXPECT_EQ(Cell(1, COL_PAGES), "0");
    EXPECT_EQ(Cell(1, COL_END_PAGE), "0");
    EXPECT_EQ(view.List().GetCellCheckbox(1, COL_CHECK), 1);
    EXPECT_EQ(Cell(1, COL_STATUS), "Refused");
    EXPECT_EQ(view.List().GetCellTip(1, COL_STATUS),
              "Refused\nCopying of text from this document is not allowed.");

    // While the problems of an add are collected, they make one message at its end.
    hooks.Clear();
    view.BeginAddProblems();
    view.AddFile(a);
    view.AddFile(Copy("invalid", "bad.pdf"));
    view.AddFile(Copy("latin", "good.pdf"));
    EXPECT_TRUE(hooks.Messages().empty());
    view.EndAddProblems();
    WaitForChecks(); // told once the add has ended and its documents are checked
    EXPECT_EQ(hooks.Messages(),
              std::vector<std::string>{
                  "warning:" +
                  CConvertQueue::AddProblemsText({{a, CAddProblem::EKind::AlreadyListed},
                                                  {work.File("bad.pdf"), CAddProblem::EKind::NotValid}})});
    // An add without problems says nothing; one with a single problem names it alone.
    hooks.Clear();
    view.BeginAddProblems();
    view.EndAddProblems();
    view.BeginAddProblems();
    view.AddFile(a);
    view.EndAddProblems();
    EXPECT_EQ(hooks.Messages(), std::vector<std::string>{"warning:" + a + "\nis already in the list."});
}

TEST_F(ViewTest, ColumnsFillTheWidthWithoutAHorizontalScrollBar)
{
    view.resize(800, 300);
    QApplication::processEvents();
    int sum = 0;
    for (int c = 0; c < COL_COUNT; ++c)
        sum += view.List().columnWidth(c);
    EXPECT_EQ(sum, 796);
    for (int i = 0; i < 30; ++i)
        view.AddFile(Copy("latin", "f" + std::to_string(i) + ".pdf"));
    QApplication::processEvents();
    view.LayoutColumns(view.width(), view.height());
    sum = 0;
    for (int c = 0; c < COL_COUNT; ++c)
        sum += view.List().columnWidth(c);
    EXPECT_LE(sum, view.List().viewport()->width());
    EXPECT_FALSE(view.List().horizontalScrollBar()->isVisible());
}

TEST_F(ViewTest, ClickingARowShowsItsPathAndEditsAreAccepted)
{
    view.AddFile(Copy("pages12", "a.pdf"));
    QString status;
    QObject::connect(&view, &CVorlixRIV2AzovView::StatusText, [&status](const QString& s) { status = s; });
    const QRect cell = view.List().GetCellRect(0, 1);
    QTest::mouseClick(view.List().viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(status.toStdString(), work.File("a.pdf"));

    // The page cells take the digits of what is typed, kept as typed, in the cell and in the
    // row's entry.
    for (const auto& [nCol, strTyped, strKept] :
         {std::tuple{COL_END_PAGE, "0x10", "010"}, std::tuple{COL_BEGIN_PAGE, " 3 ", "3"}})
    {
        ASSERT_TRUE(view.List().EditCell(0, nCol));
        ASSERT_NE(view.List().GetEditControl(), nullptr);
        QTest::keyClicks(view.List().GetEditControl(), strTyped);
        QTest::keyClick(view.List().GetEditControl(), Qt::Key_Return);
        EXPECT_EQ(Cell(0, nCol), strKept);
    }
    EXPECT_EQ(view.Queue().GetEntries()[0].strEndPage, "010");
    EXPECT_EQ(view.Queue().GetEntries()[0].strBeginPage, "3");
    // An edit the user abandons leaves the entry alone.
    ASSERT_TRUE(view.List().EditCell(0, COL_BEGIN_PAGE));
    QTest::keyClicks(view.List().GetEditControl(), "9");
    QTest::keyClick(view.List().GetEditControl(), Qt::Key_Escape);
    EXPECT_EQ(view.Queue().GetEntries()[0].strBeginPage, "3");
    EXPECT_EQ(Cell(0, COL_BEGIN_PAGE), "3");
}

// A page the document does not have, or a begin after the end, is refused as the user leaves
// the cell: the cell keeps what it had and a tip says which pages it takes. An end of 0 or
// nothing means the last page. A row whose pages are not known takes what it always took.
TEST_F(ViewTest, PageCellsRefuseWhatTheDocumentDoesNotHave)
{
    view.AddFile(Copy("pages12", "a.pdf"));
    view.AddFile(Copy("userpw", "locked.pdf"));
    WaitForChecks();
    const struct
    {
        int nRow;
        int nCol;
        const char* typed;
        const char* kept; // what the cell then holds
        const char* tip;  // the tip shown; empty for none
    } steps[] = {
        {0, COL_END_PAGE, "13", "12", "Pages 1 to 12"},
        {0, COL_END_PAGE, "7", "7", ""},
        {0, COL_BEGIN_PAGE, "13", "1", "Pages 1 to 7"},
        {0, COL_BEGIN_PAGE, "5", "5", ""},
        {0, COL_END_PAGE, "4", "7", "Pages 5 to 12"},
        {0, COL_END_PAGE, "0", "0", ""},
        {0, COL_BEGIN_PAGE, "13", "5", "Pages 1 to 12"},
        {0, COL_BEGIN_PAGE, "12", "12", ""},
        {0, COL_END_PAGE, "", "", ""},
        {1, COL_END_PAGE, "40", "40", ""},
        {1, COL_BEGIN_PAGE, "50", "50", ""},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(std::to_string(step.nCol) + " " + step.typed);
        ASSERT_TRUE(view.List().EditCell(step.nRow, step.nCol));
        view.List().GetEditControl()->selectAll();
        QTest::keyClick(view.List().GetEditControl(), Qt::Key_Delete);
        QTest::keyClicks(view.List().GetEditControl(), step.typed);
        QTest::keyClick(view.List().GetEditControl(), Qt::Key_Return);
        EXPECT_EQ(Cell(step.nRow, step.nCol), step.kept);
        const CQueueEntry& entry = view.Queue().GetEntries()[static_cast<std::size_t>(step.nRow)];
        EXPECT_EQ(step.nCol == COL_BEGIN_PAGE ? entry.strBeginPage : entry.strEndPage, step.kept);
        // Each refusal's tip differs from the one before, so a tip left over would show.
        if (*step.tip)
        {
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(QToolTip::text(), step.tip);
        }
    }
    QToolTip::hideText();
}

// Once the row the user clicked is gone, whichever way, the status bar no longer shows its path.
TEST_F(ViewTest, TheStatusBarForgetsARemovedRow)
{
    std::vector<QString> shown;
    QObject::connect(&view, &CVorlixRIV2AzovView::StatusText,
                     [&shown](const QString& s) { shown.push_back(s); });
    const struct
    {
        const char* how;
        std::function<void()> fnRemove;
    } ways[] = {
        {"Remove", [this] { view.OnFileRemove(); }},
        {"Delete", [this] { QTest::keyClick(&view.List(), Qt::Key_Delete); }},
        {"Remove All", [this] { view.OnFileRemoveAll(); }},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.how);
        view.AddFile(Copy("latin", "a.pdf"));
        view.AddFile(Copy("latin", "b.pdf"));
        shown.clear();
        QTest::mouseClick(view.List().viewport(), Qt::LeftButton, {},
                          view.List().GetCellRect(1, COL_FILE_NAME).center());
        // Another row going leaves the path alone.
        view.Queue().RemoveFiles({0});
        EXPECT_EQ(shown, std::vector<QString>{QString::fromStdString(work.File("b.pdf"))});
        view.List().setFocus();
        view.List().SetCurrentRow(0);
        way.fnRemove();
        EXPECT_EQ(view.Queue().GetCount(), 0);
        EXPECT_EQ(shown, (std::vector<QString>{QString::fromStdString(work.File("b.pdf")), QString()}));
    }
}

// The list's header offers the optional columns, each with a mark while it is shown. The
// Folder column tells same-named files apart; it sits beside File Name and takes its room from
// the columns there, so that the columns still fill the width.
TEST_F(ViewTest, TheHeaderMenuShowsAndHidesTheFolderColumn)
{
    std::filesystem::create_directories(work.File("one"));
    view.AddFile(Copy("latin", "one/same.pdf"));
    view.AddFile(Copy("latin", "same.pdf"));
    const auto folderAction = [this]() -> QAction*
    {
        QMenu* menu = view.CreateHeaderMenu(&view);
        menu->deleteLater();
        EXPECT_EQ(menu->actions().size(), 1);
        return menu->actions().value(0);
    };
    const auto used = [this]
    {
        int nSum = 0;
        for (int c = 0; c < COL_COUNT; ++c)
            nSum += view.List().isColumnHidden(c) ? 0 : view.List().columnWidth(c);
        return nSum;
    };
    QApplication::processEvents();
    const int nUsed = used();
    // A right click on the header brings the menu up, not the list's own.
    QWidget* header = view.List().GetHeaderCtrl()->viewport();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(50, 5), header->mapToGlobal(QPoint(50, 5)));
    QApplication::sendEvent(header, &click);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->objectName(), "ColumnsMenu");
    popup->close();
    QAction* folder = folderAction();
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->text(), "Folder");
    EXPECT_TRUE(folder->isCheckable());
    EXPECT_FALSE(folder->isChecked());
    EXPECT_TRUE(view.List().isColumnHidden(COL_FOLDER));

    folder->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(view.IsColumnShown(COL_FOLDER));
    EXPECT_FALSE(view.List().isColumnHidden(COL_FOLDER));
    EXPECT_TRUE(folderAction()->isChecked());
    EXPECT_EQ(Cell(0, COL_FOLDER).toStdString(), work.File("one/"));
    EXPECT_EQ(Cell(1, COL_FOLDER).toStdString(), work.Path());
    EXPECT_EQ(view.List().GetCellRect(0, COL_FOLDER).left(),
              view.List().GetCellRect(0, COL_FILE_NAME).right() + 1);
    EXPECT_EQ(used(), nUsed);

    folderAction()->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(view.IsColumnShown(COL_FOLDER));
    EXPECT_TRUE(view.List().isColumnHidden(COL_FOLDER));
    EXPECT_EQ(used(), nUsed);
}

TEST_F(ViewTest, ResultButtonsConvertTheirRowThenOpenTheResult)
{
    view.AddFile(Copy("latin", "a.pdf"));
    const std::string b = Copy("latin", "b.pdf");
    view.AddFile(b);
    // A run that writes its row's text file where the settings of that moment said.
    std::vector<std::pair<bool, int>> runs;
    bool bWrites = false;
    view.SetRunDialog(
        [&](bool bBatch, int nItem)
        {
            runs.emplace_back(bBatch, nItem);
            if (bWrites)
                TestUtil::WriteFile(work.File("b.txt"), "text");
            view.Queue().SetOutcome(
                nItem, bWrites ? CEntryOutcome{CEntryOutcome::EKind::Written, work.File("b.txt"), "", ""}
                               : CEntryOutcome{CEntryOutcome::EKind::Refused, "", "refused", ""});
        });
    // Nothing written: the row stays ready to convert.
    view.OnRowButtonClicked(1, 6);
    EXPECT_EQ(runs, (std::vector<std::pair<bool, int>>{{false, 1}}));
    EXPECT_EQ(view.List().GetCellButtonCaption(1, 6), "Convert");

    bWrites = true;
    view.OnRowButtonClicked(1, 6);
    EXPECT_EQ(runs.size(), 2u);
    EXPECT_EQ(view.List().GetCellButtonCaption(1, 6), "Open Result");
    EXPECT_TRUE(hooks.Opened().empty()); // one click never does both

    // The file that was written, even after the output folder changed.
    app.m_nOutputPath = 1;
    app.m_strSavePath = work.File("chosen");
    std::filesystem::create_directory(app.m_strSavePath);
    view.OnRowButtonClicked(1, 6);
    EXPECT_EQ(hooks.Opened(), std::vector<std::string>{work.File("b.txt")});
    EXPECT_EQ(runs.size(), 2u);

    EXPECT_TRUE(hooks.Messages().empty());

    // A click that opens nothing says why: the file is gone, or nothing can open it.
    std::filesystem::remove(work.File("b.txt"));
    view.OnRowButtonClicked(1, 6);
    TestUtil::WriteFile(work.File("b.txt"), "text");
    hooks.bOpenerOpens = false;
    view.OnRowButtonClicked(1, 6);
    EXPECT_EQ(hooks.Messages(), (std::vector<std::string>{"warning:The text file '" + work.File("b.txt") +
                                                              "' no longer exists.",
                                                          "warning:The text file '" + work.File("b.txt") +
                                                              "' could not be opened: no program to open it "
                                                              "was found."}));
    EXPECT_EQ(hooks.Opened().size(), 2u);

    view.OnFileConvertStart();
    EXPECT_EQ(runs.back(), (std::pair<bool, int>{true, 0}));
}

namespace
{
// A queue and the model that shows it, without a window; the test answers for the checks of
// the added documents.
class QueueModelTest : public ::testing::Test
{
protected:
    QueueModelTest()
    {
        queue.SetInspector([](int, const std::string&) {}, [](const std::vector<int>&) {});
    }
    // The check of entry nEntry's document found nPages pages.
    void Answer(int nEntry, int nPages)
    {
        queue.OnInspected(queue.GetEntries()[static_cast<std::size_t>(nEntry)].nId,
                          {CInspectResult::EKind::Opened, nPages, ""});
    }
    std::string Copy(const std::string& strFixture, const std::string& strName)
    {
        std::filesystem::copy_file(Fixtures::Path(strFixture), work.File(strName));
        return work.File(strName);
    }
    QVariant Data(int nRow, int nCol, int nRole = Qt::DisplayRole)
    {
        return model.data(model.index(nRow, nCol), nRole);
    }
    QString Caption(int nRow) { return Data(nRow, COL_RESULT, CXListCtrl::kButtonCaptionRole).toString(); }

    CTestFolder work;
    CFakeQueueList list;
    CConvertQueue queue{&list};
    CQueueModel model{queue};
};

std::vector<std::string>* g_pModelWarnings = nullptr;
void CollectModelWarning(QtMsgType eType, const QMessageLogContext&, const QString& strText)
{
    if (g_pModelWarnings && eType != QtDebugMsg && eType != QtInfoMsg)
        g_pModelWarnings->push_back(strText.toStdString());
}
} // namespace

TEST_F(QueueModelTest, ARowShowsItsEntry)
{
    const std::string a = Copy("pages12", "Report.final.PDF");
    queue.AddFile(a);
    Answer(0, 12);
    ASSERT_EQ(model.rowCount(), 1);
    ASSERT_EQ(model.columnCount(), COL_COUNT);
    const std::string size = std::to_string((std::filesystem::file_size(a) + 1023) / 1024);
    const std::vector<std::string> texts{" ", "Report.final.PDF", size, "12", "1", "12", "", "", work.Path()};
    const std::vector<std::string> titles{"",         "File Name", "Size(kb)", "Pages", "Begin Page",
                                          "End Page", "Result",    "Status",   "Folder"};
    for (int c = 0; c < COL_COUNT; ++c)
    {
        SCOPED_TRACE(c);
        EXPECT_EQ(Data(0, c).toString().toStdString(), texts[static_cast<std::size_t>(c)]);
        // Each cell's text is its tip, but the file name's is the whole path.
        EXPECT_EQ(Data(0, c, Qt::ToolTipRole).toString().toStdString(),
                  c == COL_FILE_NAME ? a : texts[static_cast<std::size_t>(c)]);
        EXPECT_EQ(model.headerData(c, Qt::Horizontal).toString().toStdString(),
                  titles[static_cast<std::size_t>(c)]);
        // The check box is the row's check; only the page cells take typing.
        const Qt::ItemFlags flags = model.flags(model.index(0, c));
        EXPECT_EQ(flags.testFlag(Qt::ItemIsUserCheckable), c == COL_CHECK);
        EXPECT_EQ(flags.testFlag(Qt::ItemIsEditable), c == COL_BEGIN_PAGE || c == COL_END_PAGE);
        EXPECT_EQ(Data(0, c, CXListCtrl::kButtonCaptionRole).isValid(), c == COL_RESULT);
    }
    EXPECT_EQ(Data(0, COL_CHECK, Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(Caption(0), "Convert");
    EXPECT_FALSE(Data(1, COL_FILE_NAME).isValid());
}

// The row offers its result only while its last run is one that wrote the text file, and
// its status cell says in a word what that run did, with the whole of it and the reason in
// the tip.
TEST_F(QueueModelTest, TheButtonCaptionAndStatusFollowTheLastOutcome)
{
    queue.AddFile(Copy("latin", "a.pdf"));
    queue.AddFile(Copy("latin", "b.pdf"));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    using EKind = CEntryOutcome::EKind;
    const std::string lost = "3 characters could not be written in Latin1; UTF-8 keeps every character";
    const struct
    {
        CEntryOutcome outcome;
        const char* caption;
        const char* status;
        const char* heading; // the tip's first line
    } cases[] = {
        {{EKind::Written, work.File("b.txt"), "", ""}, "Open Result", "Converted", "Converted"},
        {{EKind::Refused, "", "Not a valid pdf file!", ""}, "Convert", "Refused", "Refused"},
        {{EKind::Written, work.File("b (2).txt"), "", lost},
         "Open Result",
         "Warning",
         "Converted with a warning"},
        {{EKind::RangeRefused, "", "The '...' file only contain 0 pages", ""},
         "Convert",
         "Refused",
         "Refused"},
        {{EKind::Failed, "", "The file 'b.pdf' could not be converted: the engine stopped unexpectedly.", ""},
         "Convert",
         "Failed",
         "Failed"},
        {{EKind::Stopped, "", "", ""}, "Convert", "Stopped", "Stopped"},
        {{EKind::NotReached, "", "The run was stopped before this file.", ""},
         "Convert",
         "Not converted",
         "Not converted"},
        {{EKind::None, "", "", ""}, "Convert", "", ""},
    };
    for (const auto& [outcome, caption, status, heading] : cases)
    {
        SCOPED_TRACE(status);
        changed.clear();
        queue.SetOutcome(1, outcome);
        EXPECT_EQ(Caption(1), caption);
        EXPECT_EQ(Data(1, COL_STATUS).toString(), status);
        const std::string note = outcome.strMessage + outcome.strWarning;
        EXPECT_EQ(Data(1, COL_STATUS, Qt::ToolTipRole).toString().toStdString(),
                  note.empty() ? std::string(heading) : std::string(heading) + "\n" + note);
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 1);
        EXPECT_EQ(changed[0][1].value<QModelIndex>().column(), COL_COUNT - 1);
    }
    EXPECT_EQ(Caption(0), "Convert");
}

TEST_F(QueueModelTest, TheUsersChangesReachTheEntries)
{
    queue.AddFile(Copy("pages12", "a.pdf"));
    Answer(0, 12);
    const auto at = [this](int nCol) { return model.index(0, nCol); };
    EXPECT_TRUE(model.setData(at(COL_BEGIN_PAGE), QStringLiteral("5")));
    EXPECT_TRUE(model.setData(at(COL_END_PAGE), QStringLiteral(" 7 pages")));
    EXPECT_TRUE(model.setData(at(COL_CHECK), Qt::Unchecked, Qt::CheckStateRole));
    const CQueueEntry& entry = queue.GetEntries()[0];
    EXPECT_EQ(entry.strBeginPage, "5");
    EXPECT_EQ(entry.strEndPage, " 7 pages"); // kept as typed
    EXPECT_FALSE(entry.bChecked);
    EXPECT_EQ(Data(0, COL_END_PAGE).toString(), " 7 pages");
    EXPECT_EQ(Data(0, COL_CHECK, Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // The run of that row reads them when it is set up.
    const CPageRange range = queue.RowConvertList(0)[0].rule(12);
    EXPECT_EQ(std::make_pair(range.nFirst, range.nLast), std::make_pair(5, 7));

    // What the user cannot change stays as it is.
    EXPECT_FALSE(model.setData(at(COL_FILE_NAME), QStringLiteral("other.pdf")));
    EXPECT_FALSE(model.setData(at(COL_PAGES), QStringLiteral("99")));
    EXPECT_FALSE(model.setData(at(COL_BEGIN_PAGE), Qt::Checked, Qt::CheckStateRole));
    EXPECT_FALSE(model.setData(model.index(1, COL_BEGIN_PAGE), QStringLiteral("1")));
    EXPECT_EQ(Data(0, COL_FILE_NAME).toString(), "a.pdf");
    EXPECT_EQ(Data(0, COL_PAGES).toString(), "12");
    EXPECT_EQ(entry.strBeginPage, "5");
    // Nor pages the document does not have, or a begin after the end.
    EXPECT_EQ(model.PageCellRefusal(at(COL_END_PAGE), QStringLiteral("13")), "Pages 5 to 12");
    EXPECT_FALSE(model.setData(at(COL_END_PAGE), QStringLiteral("13")));
    EXPECT_FALSE(model.setData(at(COL_BEGIN_PAGE), QStringLiteral("8")));
    EXPECT_EQ(model.PageCellRefusal(at(COL_BEGIN_PAGE), QStringLiteral("7")), "");
    EXPECT_EQ(entry.strEndPage, " 7 pages");
    EXPECT_EQ(entry.strBeginPage, "5");
}

// Until its document's check comes back, a row shows an ellipsis for its pages and no End
// Page, and its page cells take any page; then the count and its rule hold.
TEST_F(QueueModelTest, ARowWhosePagesAreNotKnownYet)
{
    queue.AddFile(Copy("pages12", "a.pdf"));
    queue.AddFile(Copy("pages12", "b.pdf"));
    for (int nRow : {0, 1})
    {
        EXPECT_EQ(Data(nRow, COL_PAGES).toString(), QString(QChar(0x2026)));
        EXPECT_EQ(Data(nRow, COL_PAGES, Qt::ToolTipRole).toString(), "The page count is not known yet.");
        EXPECT_EQ(Data(nRow, COL_END_PAGE).toString(), "");
        EXPECT_EQ(Data(nRow, COL_BEGIN_PAGE).toString(), "1");
    }
    EXPECT_EQ(model.PageCellRefusal(model.index(0, COL_BEGIN_PAGE), QStringLiteral("999")), "");
    EXPECT_TRUE(model.setData(model.index(0, COL_END_PAGE), QStringLiteral("40")));
    EXPECT_EQ(Data(0, COL_END_PAGE).toString(), "40"); // what the user typed shows

    Answer(0, 12);
    Answer(1, 12);
    EXPECT_EQ(Data(1, COL_PAGES).toString(), "12");
    EXPECT_EQ(Data(1, COL_END_PAGE).toString(), "12");
    EXPECT_EQ(model.PageCellRefusal(model.index(1, COL_END_PAGE), QStringLiteral("13")), "Pages 1 to 12");
    EXPECT_FALSE(model.setData(model.index(1, COL_END_PAGE), QStringLiteral("13")));

    // The same rules on entries made here, with the counts a document cannot have.
    CQueueEntry unknown;
    unknown.nPages = -1;
    unknown.strEndPage = "-1";
    EXPECT_EQ(CQueueModel::CellText(unknown, COL_END_PAGE), "");
    EXPECT_EQ(CQueueModel::PageRefusal(unknown, false, QStringLiteral("5000")), "");
    EXPECT_EQ(CQueueModel::PageRefusal(unknown, true, QStringLiteral("5000")), "");
    CQueueEntry none;
    none.nPages = 0;
    none.strEndPage = "0";
    EXPECT_EQ(CQueueModel::CellText(none, COL_PAGES), "0");
    EXPECT_EQ(CQueueModel::CellText(none, COL_END_PAGE), "0");
}

// Views rely on every insert, removal, reset and change being announced correctly.
TEST_F(QueueModelTest, ViewsSeeEveryChangeOfTheQueue)
{
    std::vector<std::string> warnings;
    g_pModelWarnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(CollectModelWarning);
    {
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
        for (const char* name : {"a.pdf", "b.pdf", "c.pdf"})
            queue.AddFile(Copy("latin", name));
        model.setData(model.index(2, COL_END_PAGE), QStringLiteral("0"));
        model.setData(model.index(0, COL_CHECK), Qt::Unchecked, Qt::CheckStateRole);
        queue.SetOutcome(1, {CEntryOutcome::EKind::Written, work.File("b.txt"), "", ""});
        list.m_nSelected = 1;
        queue.RemoveSelectedFile();
        EXPECT_EQ(model.rowCount(), 2);
        EXPECT_EQ(Data(1, COL_FILE_NAME).toString(), "c.pdf");
        EXPECT_EQ(Data(1, COL_END_PAGE).toString(), "0");
        queue.RemoveAllFiles();
        EXPECT_EQ(model.rowCount(), 0);
        queue.AddFile(work.File("b.pdf"));
        EXPECT_EQ(Caption(0), "Convert"); // a new entry has no outcome yet
    }
    qInstallMessageHandler(previous);
    g_pModelWarnings = nullptr;
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// Sizes are rounded up to whole kilobytes, so only an empty file shows 0.
TEST(QueueModelFormatTest, SizesInWholeKilobytesGroupedByThousands)
{
    const std::pair<const char*, const char*> groups[] = {
        {"0", "0"}, {"999", "999"}, {"1000", "1,000"}, {"123456", "123,456"}, {"1234567", "1,234,567"}};
    for (const auto& [in, out] : groups)
        EXPECT_EQ(CTextFormat::FormatThousands(in), out);
    const std::pair<std::uint64_t, const char*> sizes[] = {
        {0, "0"},           {1, "1"},           {500, "1"},
        {1024, "1"},        {1025, "2"},        {1048575, "1,024"},
        {1048576, "1,024"}, {1048577, "1,025"}, {6ULL << 40, "6,442,450,944"}};
    for (const auto& [nBytes, text] : sizes)
        EXPECT_EQ(CQueueModel::FormatKilobytes(nBytes), text) << nBytes;
}

namespace
{
// The file list with five rows, for the selection, key and removal cases.
class ViewListTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        for (const char* name : {"r0.pdf", "r1.pdf", "r2.pdf", "r3.pdf", "r4.pdf"})
            view.AddFile(Copy("latin", name));
        WaitForChecks();
        hooks.bAnswerYes = false;
        view.List().setFocus();
    }
    void ClickRow(int nRow, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(view.List().viewport(), Qt::LeftButton, modifiers,
                          view.List().GetCellRect(nRow, COL_FILE_NAME).center());
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const std::string& path : view.Queue().GetSourcePaths())
            names.push_back(std::filesystem::path(path).filename());
        return names;
    }
};
} // namespace

TEST_F(ViewListTest, DeleteRemovesExactlyTheSelectedRows)
{
    // Ctrl adds a row, Shift with an arrow extends from the current one.
    ClickRow(0);
    ClickRow(2, Qt::ControlModifier);
    QTest::keyClick(&view.List(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(view.List().GetSelectedRows(), (std::vector<int>{0, 2, 3}));
    EXPECT_TRUE(view.CanRemove());
    QTest::keyClick(&view.List(), Qt::Key_Delete);
    EXPECT_EQ(Names(), (std::vector<std::string>{"r1.pdf", "r4.pdf"}));
    EXPECT_EQ(Cell(1, COL_FILE_NAME), "r4.pdf");
    EXPECT_TRUE(hooks.Questions().empty());

    // The command does the same; with nothing selected neither does anything.
    ClickRow(1);
    view.OnFileRemove();
    EXPECT_EQ(Names(), std::vector<std::string>{"r1.pdf"});
    view.List().clearSelection();
    EXPECT_FALSE(view.CanRemove());
    QTest::keyClick(&view.List(), Qt::Key_Delete);
    EXPECT_EQ(view.List().GetItemCount(), 1);

    // Delete in a page cell's editor stays there.
    ASSERT_TRUE(view.List().EditCell(0, COL_END_PAGE));
    view.List().selectAll();
    QTest::keyClick(view.List().GetEditControl(), Qt::Key_Delete);
    EXPECT_EQ(view.List().GetEditControl()->text(), "");
    EXPECT_EQ(view.List().GetItemCount(), 1);
}

TEST_F(ViewListTest, SpaceSetsTheChecksOfTheSelectedRows)
{
    view.Queue().SetChecked(3, false);
    ClickRow(1);
    ClickRow(3, Qt::ShiftModifier);
    QTest::keyClick(&view.List(), Qt::Key_Space); // they differ: all checked
    EXPECT_EQ(Checks(), (std::vector<bool>{true, true, true, true, true}));
    QTest::keyClick(&view.List(), Qt::Key_Space);
    EXPECT_EQ(Checks(), (std::vector<bool>{true, false, false, false, true}));
    EXPECT_EQ(view.List().GetHeaderCtrl()->GetCheckboxState(COL_CHECK), CXCheckbox::kMixed);
    QTest::keyClick(&view.List(), Qt::Key_Space);
    EXPECT_EQ(Checks(), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(view.List().GetHeaderCtrl()->GetCheckboxState(COL_CHECK), CXCheckbox::kChecked);

    // Space in a page cell's editor is the editor's: no check changes.
    ASSERT_TRUE(view.List().EditCell(2, COL_BEGIN_PAGE));
    QTest::keyClick(view.List().GetEditControl(), Qt::Key_Space);
    EXPECT_EQ(Checks(), (std::vector<bool>{true, true, true, true, true}));
}

TEST_F(ViewListTest, RemoveAllAsksWhileSomeRowIsUnconverted)
{
    const CEntryOutcome written{CEntryOutcome::EKind::Written, work.File("x.txt"), "", ""};
    for (int i = 0; i < 4; ++i)
        view.Queue().SetOutcome(i, written);
    // One row never converted: No keeps every row.
    view.OnFileRemoveAll();
    EXPECT_EQ(hooks.Questions(),
              std::vector<std::string>{
                  "Remove all files from the list? Some of them have not been converted yet."});
    EXPECT_EQ(view.List().GetItemCount(), 5);
    // Yes removes them.
    hooks.bAnswerYes = true;
    view.OnFileRemoveAll();
    EXPECT_EQ(hooks.Questions().size(), 2u);
    EXPECT_EQ(view.List().GetItemCount(), 0);
    EXPECT_EQ(view.List().GetHeaderCtrl()->GetCheckboxState(COL_CHECK), CXCheckbox::kUnchecked);

    // Every row converted, whatever came of it: no question.
    view.AddFile(work.File("r0.pdf"));
    view.Queue().SetOutcome(0, {CEntryOutcome::EKind::Refused, "", "refused", ""});
    hooks.bAnswerYes = false;
    view.OnFileRemoveAll();
    EXPECT_EQ(hooks.Questions().size(), 2u);
    EXPECT_EQ(view.List().GetItemCount(), 0);
}

// The list's own ways into the view: a click on a row's button runs that row, and a typed
// digit or F2 edits the selected row's first page cell, whose refusal comes back as a tip.
TEST_F(ViewListTest, ButtonsAndKeysOfTheRowsReachTheView)
{
    std::vector<std::pair<bool, int>> runs;
    view.SetRunDialog([&runs](bool bBatch, int nItem) { runs.emplace_back(bBatch, nItem); });
    QTest::mouseClick(view.List().viewport(), Qt::LeftButton, {},
                      view.List().GetCellRect(3, COL_RESULT).center());
    EXPECT_EQ(runs, (std::vector<std::pair<bool, int>>{{false, 3}}));
    EXPECT_EQ(view.List().GetSelectedRows(), std::vector<int>{3});

    ClickRow(1);
    QTest::keyClick(&view.List(), Qt::Key_2);
    ASSERT_NE(view.List().GetEditControl(), nullptr);
    EXPECT_EQ(view.List().GetEditControl()->text(), "2");
    QTest::keyClick(view.List().GetEditControl(), Qt::Key_Return);
    EXPECT_EQ(view.Queue().GetEntries()[1].strBeginPage, "1"); // a document of one page
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "Pages 1 to 1");
    QToolTip::hideText();

    QTest::keyClick(&view.List(), Qt::Key_F2);
    ASSERT_NE(view.List().GetEditControl(), nullptr);
    QTest::keyClicks(view.List().GetEditControl(), "0");
    QTest::keyClick(view.List().GetEditControl(), Qt::Key_Return);
    EXPECT_EQ(view.Queue().GetEntries()[1].strBeginPage, "0");
    EXPECT_EQ(Cell(1, COL_BEGIN_PAGE), "0");
}
