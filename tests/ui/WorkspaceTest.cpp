// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's workspace from one start to the next (size, place, state, column widths,
// the pickers' folder) and its fit on the screens, on a desktop of a large screen and a small
// one to its right (see TwoScreens.json).
#include "app/RecentFileList.h"
#include "app/VorlixRIV2AzovApp.h"
#include "controls/XHeaderCtrl.h"
#include "controls/XListCtrl.h"
#include "desktop/FileDialogs.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonCategory.h"
#include "ribbon/RibbonElement.h"
#include "ribbon/RibbonPanel.h"
#include "support/Fixtures.h"
#include "support/HookRecorder.h"
#include "support/TestFolders.h"
#include "ui/DialogFolderMemory.h"
#include "ui/ListColumns.h"
#include "ui/MainFrame.h"
#include "ui/VorlixRIV2AzovView.h"
#include "ui/WindowFit.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace
{
const QRect kLarge(0, 0, 1600, 1000);
const QRect kSmall(1600, 0, 640, 400);

class WorkspaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::remove_all(std::string(std::getenv("XDG_CONFIG_HOME")) + "/VorlixPDF");
        recent.Load();
        TestUtil::PrepareApp(app, data.Path());
        // Closing a window with files never converted asks first.
        hooks.bAnswerYes = true;
    }
    void TearDown() override
    {
        frame.reset();
        CFileDialogs::SetOpenHook({});
    }
    // A new window, as the next start of the program opens it.
    CMainFrame& Reopen()
    {
        if (frame)
            frame->close();
        frame = std::make_unique<CMainFrame>(app, recent);
        frame->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        return *frame;
    }
    std::vector<int> ColumnWidths() const
    {
        std::vector<int> widths;
        for (int i = 0; i < COL_COUNT; ++i)
            widths.push_back(frame->GetView()->List().columnWidth(i));
        return widths;
    }
    int UsedWidth() const
    {
        int nSum = 0;
        for (int width : ColumnWidths())
            nSum += width;
        return nSum;
    }
    // Drags the right edge of a column's header by dx pixels, as the user does.
    void DragColumnEdge(int nCol, int dx)
    {
        CXHeaderCtrl* header = frame->GetView()->List().GetHeaderCtrl();
        QWidget* target = header->viewport();
        const QPoint pt(header->sectionViewportPosition(nCol) + header->sectionSize(nCol) - 1,
                        target->height() / 2);
        const auto send = [target](QEvent::Type eType, const QPoint& ptAt, Qt::MouseButtons buttons)
        {
            QMouseEvent event(eType, QPointF(ptAt), QPointF(target->mapToGlobal(ptAt)), Qt::LeftButton,
                              buttons, Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        };
        send(QEvent::MouseButtonPress, pt, Qt::LeftButton);
        send(QEvent::MouseMove, pt + QPoint(dx / 2, 0), Qt::LeftButton);
        send(QEvent::MouseMove, pt + QPoint(dx, 0), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, pt + QPoint(dx, 0), Qt::NoButton);
    }

    CHookRecorder hooks; // goes after the window, which may ask as it closes
    CTestFolder data, work;
    CVorlixRIV2AzovApp app;
    CRecentFileList recent;
    std::unique_ptr<CMainFrame> frame;
};
} // namespace

TEST(WindowFitTest, TheMinimumSizeIsThePreferredOneWhereTheScreenHasRoomForIt)
{
    struct Case
    {
        QSize sizeAvailable, sizeFrame, sizeExpected;
    } const cases[] = {
        {{1920, 1040}, {0, 0}, {800, 600}}, {{1920, 1040}, {8, 30}, {800, 600}},
        {{960, 470}, {8, 30}, {800, 440}}, // a 1920 x 1000 screen at twice the scale, less a panel
        {{640, 400}, {4, 4}, {640, 396}},  // the side borders may reach past the edges
        {{10, 10}, {20, 20}, {10, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sizeAvailable.width());
        EXPECT_EQ(CWindowFit::MinimumSize(c.sizeAvailable, c.sizeFrame), c.sizeExpected);
    }
}

TEST(WindowFitTest, AWindowOffTheScreensComesBackOnTheOneItCoversMost)
{
    const QList<QRect> screens{kLarge, kSmall};
    struct Case
    {
        const char* pszWhat;
        QRect rcWindow, rcExpected;
    } const cases[] = {
        {"within the large screen", {100, 100, 900, 700}, {100, 100, 900, 700}},
        {"across both screens", {1200, 50, 800, 300}, {1200, 50, 800, 300}},
        {"off every screen", {5000, 3000, 900, 700}, {700, 300, 900, 700}}, // on the primary screen
        {"below the small screen", {1700, 300, 500, 300}, {1700, 100, 500, 300}},
        {"too large for the small screen", {1700, 10, 900, 700}, {1600, 0, 640, 400}},
        {"left of the large screen", {-600, 200, 900, 700}, {0, 200, 900, 700}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        EXPECT_EQ(CWindowFit::PlaceOnScreens(c.rcWindow, screens), c.rcExpected);
    }
}

TEST_F(WorkspaceTest, TheWindowOpensWithTheSizePlaceAndStateItWasClosedWith)
{
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the test runs on the desktop of TwoScreens.json";
    Reopen().setGeometry(210, 160, 900, 700);
    QApplication::processEvents();
    const QRect rcKept = frame->geometry();
    EXPECT_EQ(Reopen().geometry(), rcKept);
    EXPECT_FALSE(frame->isMaximized());

    frame->showMaximized();
    QApplication::processEvents();
    EXPECT_TRUE(Reopen().isMaximized());
    frame->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(frame->geometry(), rcKept);
}

TEST_F(WorkspaceTest, AWindowKeptOffTheScreensOpensOnOne)
{
    for (const QPoint& pt : {QPoint(5000, 3000), QPoint(-3000, 200), QPoint(1500, 900)})
    {
        SCOPED_TRACE(pt.x());
        Reopen().setGeometry(QRect(pt, QSize(900, 700)));
        QApplication::processEvents();
        Reopen();
        const QRect rcFrame = frame->frameGeometry();
        EXPECT_TRUE(kLarge.contains(rcFrame) || kSmall.contains(rcFrame))
            << rcFrame.x() << "," << rcFrame.y();
    }
}

// On the small screen the window may be as small as the screen, and its controls still fit:
// the ribbon folds panels, and the list keeps room for rows.
TEST_F(WorkspaceTest, OnASmallScreenTheWholeWindowFitsAndStaysUsable)
{
    EXPECT_EQ(Reopen().minimumSize(), CWindowFit::kPreferredMinimum);
    frame->move(kSmall.topLeft() + QPoint(10, 10));
    QApplication::processEvents();
    ASSERT_EQ(frame->screen()->geometry(), kSmall);
    frame->resize(frame->minimumSize());
    QApplication::processEvents();
    EXPECT_LE(frame->width(), kSmall.width());
    EXPECT_LE(frame->frameGeometry().height(), kSmall.height());
    const QRect rcWindow = frame->rect();
    const auto inWindow = [&](const QWidget* widget)
    { return rcWindow.contains(QRect(widget->mapTo(frame.get(), QPoint(0, 0)), widget->size())); };
    CRibbonBar* ribbon = frame->GetRibbon();
    for (CRibbonElement* element : ribbon->GetTabElements())
        EXPECT_TRUE(inWindow(element));
    for (CRibbonPanel* panel : ribbon->GetActiveCategory()->GetPanels())
    {
        SCOPED_TRACE(panel->GetName().toStdString());
        EXPECT_TRUE(inWindow(panel));
        if (panel->IsFolded())
            continue;
        for (CRibbonElement* element : panel->GetElements())
        {
            EXPECT_TRUE(inWindow(element));
        }
    }
    CXListCtrl& list = frame->GetView()->List();
    EXPECT_GE(list.viewport()->height(), 5 * list.fontMetrics().height());
    EXPECT_TRUE(frame->statusBar()->isVisible());
    EXPECT_LE(frame->statusBar()->geometry().bottom(), rcWindow.bottom());
}

TEST_F(WorkspaceTest, ColumnWidthsTheUserSetAreKeptAndFollowTheWindowWidth)
{
    Reopen().resize(1000, 700);
    QApplication::processEvents();
    const std::vector<int> defaults = ColumnWidths();
    const int nUsed = UsedWidth();
    DragColumnEdge(COL_FILE_NAME, 80);
    const std::vector<int> dragged = ColumnWidths();
    EXPECT_EQ(dragged[COL_FILE_NAME], defaults[COL_FILE_NAME] + 80);
    EXPECT_EQ(dragged[COL_SIZE], defaults[COL_SIZE]);
    // The last column gives up what the dragged one took: no horizontal scroll bar appears.
    EXPECT_EQ(UsedWidth(), nUsed);

    Reopen().resize(1000, 700);
    QApplication::processEvents();
    EXPECT_EQ(ColumnWidths(), dragged);
    // Twice the room for the columns, twice as wide columns (within a pixel of rounding).
    frame->resize(frame->width() + frame->GetView()->width() - 2, 700);
    QApplication::processEvents();
    EXPECT_NEAR(ColumnWidths()[COL_FILE_NAME], 2 * dragged[COL_FILE_NAME], 1);

    // A list kept for other columns than these is ignored.
    frame->close();
    frame.reset();
    QSettings("VorlixPDF", "Vorlix PDF to Text")
        .setValue("Workspace/ColumnShares", QVariantList{2000, 3000, 5000});
    Reopen().resize(1000, 700);
    QApplication::processEvents();
    EXPECT_EQ(ColumnWidths(), defaults);
}

// The Folder column, shown from the header's menu, stays shown from one start to the next with
// the width the user gave it; hidden again, it gives its room back to File Name. Widths kept
// by a version without the column still count.
TEST_F(WorkspaceTest, TheFolderColumnStaysAsTheUserLeftIt)
{
    Reopen().resize(1000, 700);
    QApplication::processEvents();
    const int nUsed = UsedWidth();
    const auto setFolderShown = [this](bool bShown)
    {
        std::unique_ptr<QMenu> menu(frame->GetView()->CreateHeaderMenu(nullptr));
        ASSERT_EQ(menu->actions().size(), 1);
        QAction* folder = menu->actions()[0];
        EXPECT_EQ(folder->text(), "Folder");
        EXPECT_NE(folder->isChecked(), bShown);
        folder->trigger();
        QApplication::processEvents();
    };
    setFolderShown(true);
    EXPECT_GT(ColumnWidths()[COL_FOLDER], 0);
    EXPECT_EQ(UsedWidth(), nUsed);
    DragColumnEdge(COL_FOLDER, 40);
    const std::vector<int> dragged = ColumnWidths();
    EXPECT_EQ(UsedWidth(), nUsed);

    Reopen().resize(1000, 700);
    QApplication::processEvents();
    EXPECT_TRUE(frame->GetView()->IsColumnShown(COL_FOLDER));
    EXPECT_EQ(ColumnWidths(), dragged);

    setFolderShown(false);
    EXPECT_EQ(ColumnWidths()[COL_FOLDER], 0);
    EXPECT_NEAR(ColumnWidths()[COL_FILE_NAME], dragged[COL_FILE_NAME] + dragged[COL_FOLDER], 1);
    EXPECT_EQ(UsedWidth(), nUsed);
    Reopen().resize(1000, 700);
    QApplication::processEvents();
    EXPECT_FALSE(frame->GetView()->IsColumnShown(COL_FOLDER));
    EXPECT_NEAR(ColumnWidths()[COL_FILE_NAME], dragged[COL_FILE_NAME] + dragged[COL_FOLDER], 1);

    // Shares of the eight columns before the Folder column.
    frame->close();
    frame.reset();
    QSettings("VorlixPDF", "Vorlix PDF to Text")
        .setValue("Workspace/ColumnShares", QVariantList{500, 4000, 1000, 700, 800, 800, 1200, 1000});
    Reopen().resize(1000, 700);
    QApplication::processEvents();
    const int nWidth = frame->GetView()->width() - 2;
    EXPECT_NEAR(ColumnWidths()[COL_FILE_NAME], nWidth * 4000 / 10000, 1);
    EXPECT_EQ(ColumnWidths()[COL_FOLDER], 0);
    EXPECT_EQ(UsedWidth(), nUsed);
}

TEST_F(WorkspaceTest, TheOpenDialogStartsInTheFolderFilesWerePickedInLast)
{
    const std::string pdf = work.File("a.pdf");
    std::filesystem::copy_file(Fixtures::Path("latin"), pdf);
    QStringList starts;
    CFileDialogs::SetOpenInHook(
        [&](const QString& strStart)
        {
            starts << strStart;
            return QStringList{QString::fromStdString(pdf)};
        });
    const QString folder = QString::fromStdString(work.Path()).chopped(1);
    Reopen().OnOpenPdf();
    frame->OnOpenPdf();
    Reopen().OnOpenPdf();
    EXPECT_EQ(starts, (QStringList{QString(), folder, folder}));
    // The Add Folder picker starts there too.
    EXPECT_EQ(CDialogFolderMemory::Get(), folder);

    // A folder that is gone is no place to start.
    CDialogFolderMemory::Set(folder + "/gone");
    EXPECT_EQ(CDialogFolderMemory::Get(), QString());
}
