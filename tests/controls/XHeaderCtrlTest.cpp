// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListTestSupport.h"

#include <QCursor>

using namespace listtest;

namespace
{
// Keeps leave and move events from a widget, as when the window system loses them.
class SwallowPointerEvents : public QObject
{
public:
    // Returning true stops the event before the widget sees it; all other types pass through, so
    // painting and timers go on.
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        return pEvent->type() == QEvent::Leave || pEvent->type() == QEvent::MouseMove;
    }
};

// Both rows start checked, and the header box, although added unchecked, follows them and reads
// checked when a test begins.
class XHeaderCtrlTest : public ListFixture
{
protected:
    void SetUp() override
    {
        ListFixture::SetUp();
        AddRows(2);
        ShowList();
        pHeader = list.GetHeaderCtrl();
        pHeaderView = pHeader->viewport();
    }

    // Both pointers are borrowed: the header and its viewport belong to the list and are not
    // deleted here.
    CXHeaderCtrl* pHeader = nullptr;
    QWidget* pHeaderView = nullptr;
};

TEST_F(XHeaderCtrlTest, HotItemEndsSoonAfterThePointerLeaves)
{
    const QPoint ptTitle(pHeader->sectionViewportPosition(1) + 30, pHeaderView->height() / 2);
    // The real cursor is moved as well as the event sent, so that the two agree on where the
    // pointer is.
    QCursor::setPos(pHeaderView->mapToGlobal(ptTitle));
    Hover(pHeaderView, ptTitle);
    EXPECT_EQ(pHeader->GetHotItem(), 1);
    EXPECT_TRUE(pHeader->IsTracking());

    // The pointer goes away and no leave or move event reaches the header; its watch timer
    // notices anyway.
    SwallowPointerEvents swallow;
    // Installed before the cursor moves; otherwise a real leave event could end the hot item and
    // the timer would go untested.
    pHeaderView->installEventFilter(&swallow);
    QCursor::setPos(list.mapToGlobal(QPoint(list.width() / 2, list.height() - 5)));
    QApplication::processEvents();
    // Still hot after all pending events, which shows that none of them carried the news.
    EXPECT_EQ(pHeader->GetHotItem(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pHeader->GetHotItem() == -1; }, 5000));
    EXPECT_FALSE(pHeader->IsTracking());
    pHeaderView->removeEventFilter(&swallow);
}

TEST_F(XHeaderCtrlTest, BoxUnderThePointerIsHot)
{
    Hover(pHeaderView, HeaderBoxCentre());
    EXPECT_EQ(pHeader->GetHotCheckboxColumn(), 0);
    EXPECT_TRUE(pHeader->GetColumnRecord(0)->pCheckbox->m_bHot);
    // The box covers pixels 5 to 17 of the section with its centre at 11. Twelve further is 23,
    // outside the box but still inside the 40 pixel column.
    Hover(pHeaderView, HeaderBoxCentre() + QPoint(12, 0));
    EXPECT_EQ(pHeader->GetHotCheckboxColumn(), -1);
    EXPECT_FALSE(pHeader->GetColumnRecord(0)->pCheckbox->m_bHot);
}

// Leaving the box with the button down gives up the press for good: coming back before the release
// does not revive it.
TEST_F(XHeaderCtrlTest, PressMoveOffReleaseChangesNothing)
{
    for (bool bComeBack : {false, true})
    {
        SCOPED_TRACE(bComeBack ? "left and came back" : "released beside the box");
        QSignalSpy spy(pHeader, &CXHeaderCtrl::WM_XHEADERCTRL_CHECKBOX_CLICKED);
        const QPoint ptAway = HeaderBoxCentre() + QPoint(14, 0);
        Press(pHeaderView, HeaderBoxCentre());
        Drag(pHeaderView, ptAway);
        if (bComeBack)
            Drag(pHeaderView, HeaderBoxCentre());
        Release(pHeaderView, bComeBack ? HeaderBoxCentre() : ptAway);
        EXPECT_EQ(spy.count(), 0);
        EXPECT_EQ(pHeader->GetCheckboxState(0), CXCheckbox::kChecked);
        EXPECT_EQ(CheckedRows(), 2);
    }
}

TEST_F(XHeaderCtrlTest, DoubleClickTogglesTwice)
{
    QSignalSpy spy(pHeader, &CXHeaderCtrl::WM_XHEADERCTRL_CHECKBOX_CLICKED);
    QSignalSpy spyList(&list, &CXListCtrl::WM_XLISTCTRL_CHECKBOX_CLICKED);
    DoubleClick(pHeaderView, HeaderBoxCentre());
    // The double click event counts as a second press, so each release completes one toggle:
    // checked, unchecked, checked. The rows follow both times and end as they began.
    ASSERT_EQ(spy.count(), 2);
    // Row -1 stands for the header itself; the second argument is the column.
    EXPECT_EQ(spy[0][0].toInt(), -1);
    EXPECT_EQ(spy[0][1].toInt(), 0);
    EXPECT_EQ(spyList.count(), 2);
    EXPECT_EQ(pHeader->GetCheckboxState(0), CXCheckbox::kChecked);
    EXPECT_EQ(CheckedRows(), 2);
}

TEST_F(XHeaderCtrlTest, DisabledBoxesIgnoreClicks)
{
    struct Case
    {
        const char* pszName;
        bool bAllEnabled;
        bool bColumnEnabled;
        int nExpected;
    } cases[] = {
        {"all boxes disabled", false, true, CXCheckbox::kChecked},
        {"column disabled", true, false, CXCheckbox::kChecked},
        {"enabled", true, true, CXCheckbox::kUnchecked},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // State and both switches are set afresh each round, so no case depends on the one before.
        // A click gets through only when both switches are on.
        pHeader->SetCheckboxState(0, CXCheckbox::kChecked);
        pHeader->EnableCheckboxes(c.bAllEnabled);
        pHeader->GetColumnRecord(0)->bEnabled = c.bColumnEnabled;
        Click(pHeaderView, HeaderBoxCentre());
        EXPECT_EQ(pHeader->GetCheckboxState(0), c.nExpected);
    }
}

TEST_F(XHeaderCtrlTest, RecordsAndStates)
{
    // Columns without a box report state 0; records grow past the last column asked for.
    EXPECT_EQ(pHeader->GetCheckboxState(3), 0);
    // Setting a state does not create a box; it reports failure for a column that has none.
    EXPECT_FALSE(pHeader->SetCheckboxState(3, CXCheckbox::kChecked));
    EXPECT_EQ(pHeader->GetColumnRecord(16), nullptr);
    pHeader->AddHeaderColumnRecord(12, CXCheckbox::kChecked);
    // Asking for column 12 also makes a record for 21, though the model has only 7 columns. Column
    // 16 had none before the call.
    EXPECT_NE(pHeader->GetColumnRecord(21), nullptr);
    EXPECT_EQ(pHeader->GetCheckboxState(12), CXCheckbox::kChecked);
    EXPECT_EQ(pHeader->GetCheckboxState(0), CXCheckbox::kChecked); // untouched
}

TEST_F(XHeaderCtrlTest, BoxIsPaintedFivePixelsIntoTheSection)
{
    // Grabbing paints the header at once, so the image and the rectangle read next describe the
    // same drawing.
    const QImage image = pHeaderView->grab().toImage();
    const QRect rcBox = pHeader->GetColumnRecord(0)->pCheckbox->m_rect;
    EXPECT_EQ(rcBox.left(), pHeader->sectionViewportPosition(0) + 5);
    EXPECT_EQ(rcBox.size(), QSize(13, 13));
    EXPECT_EQ(rcBox.top(), (pHeaderView->height() - 13) / 2);
    // The box is drawn: its middle differs from the section face just left of it.
    const int nY = rcBox.center().y();
    // With the section at 0 the samples lie at x = 8, inside the box, and x = 2, on the bare face.
    EXPECT_NE(image.pixel(rcBox.left() + 3, nY), image.pixel(rcBox.left() - 3, nY));
}
} // namespace

// A look set after the header was made brings its colours: light titles on a dark header.
TEST_F(XHeaderCtrlTest, TitlesFollowAPaletteSetLater)
{
    QPalette dark = list.palette();
    dark.setColor(QPalette::Button, Qt::black);
    dark.setColor(QPalette::Window, Qt::black);
    dark.setColor(QPalette::ButtonText, Qt::white);
    // Set on the list alone; the header has to pick the colours up from its parent.
    list.setPalette(dark);
    QApplication::processEvents();
    const QRect rcTitle(pHeader->sectionViewportPosition(1), 0, pHeader->sectionSize(1),
                        pHeaderView->height());
    const QImage image = pHeaderView->grab(rcTitle).toImage();
    int nLight = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            nLight += qGray(image.pixel(x, y)) > 200;
    // The face is black, so pixels above 200 come from light drawing such as the title. Asking for
    // more than 10 keeps a few stray ones from passing the test.
    EXPECT_GT(nLight, 10);
}
