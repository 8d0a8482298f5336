#include "app/VorlixRIV2AzovApp.h"
#include "controls/XEdit.h"
#include "controls/XListCtrl.h"
#include "desktop/MessageService.h"
#include "platform/ShellService.h"
#include "support/Fixtures.h"
#include "support/TestFolders.h"
#include "ui/CommandIds.h"
#include "ui/VorlixRIV2AzovView.h"

#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
class ViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestUtil::PrepareApp(app, data.Path());
        CMessageService::SetHook(
            [this](const std::string& text, CMessageService::Icon icon)
            { messages.push_back((icon == CMessageService::Icon::Warning ? "warning:" : "") + text); });
        view.resize(800, 400);
        view.show();
    }
    void TearDown() override { CMessageService::SetHook({}); }

    std::string Copy(const std::string& strFixture, const std::string& strName)
    {
        const std::string path = work.File(strName);
        if (!TestUtil::Exists(path))
            std::filesystem::copy_file(Fixtures::Path(strFixture), path);
        return path;
    }
    QString Cell(int r, int c) { return view.List().GetCellText(r, c); }

    CTestFolder data, work;
    CVorlixRIV2AzovApp app;
    CVorlixRIV2AzovView view{app, nullptr};
    std::vector<std::string> messages;
};
} // namespace

TEST(ColumnWidthsTest, SharesOf64AndTheRestForTheLastColumn)
{
    EXPECT_EQ(CVorlixRIV2AzovView::ComputeColumnWidths(800, 0),
              (std::vector<int>{37, 236, 99, 87, 87, 124, 126}));
    EXPECT_EQ(CVorlixRIV2AzovView::ComputeColumnWidths(800, 17),
              (std::vector<int>{36, 231, 97, 85, 85, 122, 123}));
    EXPECT_EQ(CVorlixRIV2AzovView::ComputeColumnWidths(1024, 0),
              (std::vector<int>{47, 303, 127, 111, 111, 159, 162}));
}

TEST_F(ViewTest, RowsShowTheirFilesAndStayPairedWithTheirPaths)
{
    EXPECT_EQ(view.List().GetEmptyText(), "Please Add PDF Files to Convert.");
    for (const char* name : {"r0.pdf", "r1.pdf", "r2.pdf", "r3.pdf"})
        view.AddFile(Copy("pages12", name));
    ASSERT_EQ(view.List().GetItemCount(), 4);
    EXPECT_EQ(Cell(0, 1), "r0.pdf");
    EXPECT_EQ(Cell(0, 3), "12");
    EXPECT_EQ(Cell(0, 4), "1");
    EXPECT_EQ(Cell(0, 5), "12");
    EXPECT_EQ(view.List().GetCellTip(0, 1), "r0.pdf");
    EXPECT_EQ(view.List().GetCellButtonCaption(0, 6), "Convert");
    EXPECT_EQ(view.List().GetCellCheckbox(0, 0), 2);
    EXPECT_TRUE(view.List().IsCellEditable(0, 4));
    EXPECT_TRUE(view.List().IsCellEditable(0, 5));

    view.List().setCurrentItem(view.List().topLevelItem(2));
    EXPECT_TRUE(view.IsCommandEnabled(ID_FILE_REMOVE));
    view.OnCommand(ID_FILE_REMOVE);
    ASSERT_EQ(view.List().GetItemCount(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(Cell(r, 1).toStdString(),
                  std::filesystem::path(view.Queue().m_arrSourcePaths[r]).filename());
    EXPECT_EQ(Cell(2, 1), "r3.pdf");

    view.OnCommand(ID_FILE_REMOVE_ALL);
    EXPECT_EQ(view.List().GetItemCount(), 0);
    view.AddFile(Copy("pages12", "r1.pdf"));
    EXPECT_EQ(view.Queue().m_arrSourcePaths, std::vector<std::string>{work.File("r1.pdf")});
    EXPECT_EQ(Cell(0, 1), "r1.pdf");
}

TEST_F(ViewTest, CommandStatesFollowTheListAndItsChecks)
{
    QMenu* menu = view.CreateContextMenu(&view);
    const auto enabled = [](QMenu* m)
    {
        std::vector<bool> states;
        for (QAction* a : m->actions())
            if (!a->isSeparator())
                states.push_back(a->isEnabled());
        return states;
    };
    EXPECT_EQ(enabled(menu), (std::vector<bool>{false, false, false, true}));
    delete menu;

    view.AddFile(Copy("latin", "a.pdf"));
    view.AddFile(Copy("latin", "b.pdf"));
    EXPECT_TRUE(view.IsCommandEnabled(ID_FILE_CONVERT_START));
    view.List().SetCellCheckbox(0, 0, 1);
    view.List().SetCellCheckbox(1, 0, 1);
    EXPECT_FALSE(view.IsCommandEnabled(ID_FILE_CONVERT_START));
    view.List().SetCellCheckbox(1, 0, 2);
    EXPECT_TRUE(view.IsCommandEnabled(ID_FILE_CONVERT_START));
    EXPECT_TRUE(view.IsCommandEnabled(ID_FILE_REMOVE_ALL));
    EXPECT_TRUE(view.OnCommand(ID_FILE_CONVERT_STOP));
    EXPECT_EQ(view.List().GetItemCount(), 2);
}

TEST_F(ViewTest, DuplicatesAndRefusedFilesAsTheUserSeesThem)
{
    const std::string a = Copy("latin", "A.pdf");
    view.AddFile(a);
    view.AddFile(a);
    view.AddFile(Copy("nocopy", "locked.pdf"));
    EXPECT_EQ(messages, (std::vector<std::string>{"warning:" + a + "\nhas been added.",
                                                  "Copying of text from this document is not allowed."}));
    ASSERT_EQ(view.List().GetItemCount(), 2);
    EXPECT_EQ(Cell(1, 3), "0");
    EXPECT_EQ(Cell(1, 5), "0");
}

TEST_F(ViewTest, ColumnsFillTheWidthWithoutAHorizontalScrollBar)
{
    view.resize(800, 300);
    QApplication::processEvents();
    int sum = 0;
    for (int c = 0; c < 7; ++c)
        sum += view.List().columnWidth(c);
    EXPECT_EQ(sum, 796);
    for (int i = 0; i < 30; ++i)
        view.AddFile(Copy("latin", "f" + std::to_string(i) + ".pdf"));
    QApplication::processEvents();
    view.LayoutColumns(view.width(), view.height());
    sum = 0;
    for (int c = 0; c < 7; ++c)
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

    ASSERT_TRUE(view.List().EditCell(0, 5));
    ASSERT_NE(view.List().GetEditControl(), nullptr);
    view.List().GetEditControl()->setText("anything");
    QTest::keyClick(view.List().GetEditControl(), Qt::Key_Return);
    EXPECT_EQ(Cell(0, 5), "anything");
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
                view.Queue().m_mapWrittenPaths[b] = work.File("b.txt");
        });
    std::vector<std::string> opened;
    CShellService::SetHook(
        [&opened](CShellService::Verb, const std::string& path)
        {
            opened.push_back(path);
            return true;
        });

    // Nothing written: the row stays ready to convert.
    view.OnRowButtonClicked(1, 6);
    EXPECT_EQ(runs, (std::vector<std::pair<bool, int>>{{false, 1}}));
    EXPECT_EQ(view.List().GetCellButtonCaption(1, 6), "Convert");

    bWrites = true;
    view.OnRowButtonClicked(1, 6);
    EXPECT_EQ(runs.size(), 2u);
    EXPECT_EQ(view.List().GetCellButtonCaption(1, 6), "Open Result");
    EXPECT_TRUE(opened.empty()); // one click never does both

    // The file that was written, even after the output folder changed.
    app.m_nOutputPath = 1;
    app.m_strSavePath = "/chosen";
    view.OnRowButtonClicked(1, 6);
    EXPECT_EQ(opened, std::vector<std::string>{work.File("b.txt")});
    EXPECT_EQ(runs.size(), 2u);

    view.OnCommand(ID_FILE_CONVERT_START);
    EXPECT_EQ(runs.back(), (std::pair<bool, int>{true, 0}));
    CShellService::SetHook({});
}
