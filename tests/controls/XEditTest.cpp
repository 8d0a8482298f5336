// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListTestSupport.h"

#include <QClipboard>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>

#include <functional>

using namespace listtest;

namespace
{
// Records the edit reports the list sends to its owner.
class XEditTest : public ListFixture
{
protected:
    // Rows and the report handler are in place before the list is shown, so no test starts with a
    // half-built view. Each test begins with three rows whose columns 4 and 5 read "1" and "30".
    void SetUp() override
    {
        ListFixture::SetUp();
        AddRows(3);
        QObject::connect(&list, &CXListCtrl::WM_XLISTCTRL_EDIT_END, &list,
                         [this](int nRow, int nColAndId)
                         {
                             ++nEditEnd;
                             nEditEndRow = nRow;
                             nEditEndArg = nColAndId;
                         });
        ShowList();
    }

    // Null while no cell is being edited. Tests ask again after each step instead of holding the
    // pointer, because the editor is destroyed some time after its edit ends.
    CXEdit* Editor() { return list.GetEditControl(); }

    // Clicks the cell, types the text over the selected old one.
    void ClickAndType(int nRow, int nCol, const QString& strText)
    {
        Click(View(), CellCentre(nRow, nCol));
        // A failed ASSERT leaves only this helper, not the calling test; it keeps keys from being
        // sent to a null editor.
        ASSERT_NE(Editor(), nullptr);
        QTest::keyClicks(Editor(), strText);
    }

    // Lets a closed editor go away.
    static void Settle()
    {
        // processEvents() by itself does not carry out a deleteLater() made at this loop level, so
        // the deferred deletes are sent explicitly. Pending focus and layout events run first.
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    int nEditEnd = 0;
    int nEditEndRow = -1;
    // Column in the low 16 bits and control id above them: column 5 of list 1001 arrives as 5 +
    // 1001 * 65536 = 65601541.
    int nEditEndArg = -1;
};

TEST_F(XEditTest, ClickOpensTheEditorOverTheCellWithTheTextSelected)
{
    QSignalSpy spyBegin(&list, &CXListCtrl::BeginLabelEdit);
    // Differs from the "1" that every row starts with, so the checks below prove the text came
    // from this cell.
    model.item(1, 4)->setText(QStringLiteral("12"));
    Click(View(), CellCentre(1, 4));
    ASSERT_NE(Editor(), nullptr);
    const QRect rcCell = list.GetCellRect(1, 4);
    // The editor is inset two pixels on the left and right and reaches one pixel below the cell: a
    // column 70 wide gives an editor 66 wide.
    EXPECT_EQ(Editor()->geometry(),
              QRect(rcCell.left() + 2, rcCell.top(), rcCell.width() - 4, rcCell.height() + 1));
    EXPECT_EQ(Editor()->text(), QStringLiteral("12"));
    EXPECT_EQ(Editor()->selectedText(), QStringLiteral("12"));
    EXPECT_TRUE(Editor()->hasFocus());
    EXPECT_EQ(Editor()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(list.GetFirstSelectedRow(), 1);
    ASSERT_EQ(spyBegin.count(), 1);
    EXPECT_EQ(spyBegin[0][0].toInt(), 1);
    EXPECT_EQ(spyBegin[0][1].toInt(), 4);
    EXPECT_EQ(spyBegin[0][2].toString(), QStringLiteral("12"));

    // Until the user types, the editor follows the model; then it keeps the user's text.
    model.item(1, 4)->setText(QStringLiteral("13"));
    EXPECT_EQ(Editor()->text(), QStringLiteral("13"));
    // The typed 4 replaces 13 instead of joining it, so the refreshed text must have been selected
    // again.
    QTest::keyClicks(Editor(), QStringLiteral("4"));
    model.item(1, 4)->setText(QStringLiteral("15"));
    EXPECT_EQ(Editor()->text(), QStringLiteral("4"));
}

TEST_F(XEditTest, EachWayOfEndingKeepsOrDropsTheText)
{
    // A child of the list, so taking the focus does not deactivate the window. At one pixel in
    // size it stays clear of the points clicked below.
    QLineEdit other(&list); // somewhere else to put the focus
    other.setGeometry(0, 0, 1, 1);
    other.show();
    struct Case
    {
        const char* pszName;
        // Calls Editor() when it runs, not when the table is built, since every round opens a new
        // editor.
        std::function<void()> end;
        bool bKept;
    } cases[] = {
        {"Enter", [&] { QTest::keyClick(Editor(), Qt::Key_Return); }, true},
        {"Enter on the keypad", [&] { QTest::keyClick(Editor(), Qt::Key_Enter, Qt::KeypadModifier); }, true},
        {"focus moves away", [&] { other.setFocus(); }, true},
        {"mouse wheel",
         [&]
         {
             // An angle delta of -120 is one wheel notch down. It goes straight to the viewport,
             // not to the editor.
             QWheelEvent wheel(QPointF(CellCentre(0, 1)), QPointF(View()->mapToGlobal(CellCentre(0, 1))),
                               QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                               false);
             QApplication::sendEvent(View(), &wheel);
         },
         true},
        {"click on the header", [&] { Click(list.GetHeaderCtrl()->viewport(), QPoint(300, 5)); }, true},
        {"click on a scroll bar", [&] { Click(list.verticalScrollBar(), QPoint(2, 2)); }, true},
        {"Escape", [&] { QTest::keyClick(Editor(), Qt::Key_Escape); }, false},
        {"cancel request", [&] { list.CancelEditLabel(); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // An earlier round may have left "7" here. Without the reset a dropped edit could not be
        // told from a kept one.
        model.item(2, 5)->setText(QStringLiteral("30"));
        nEditEnd = 0;
        ClickAndType(2, 5, QStringLiteral("7"));
        c.end();
        // Let the editor go away; its own focus loss must not report a second time.
        Settle();

        EXPECT_EQ(Editor(), nullptr);
        // The model takes "7" because it starts with a digit; column 5 turns down other text.
        EXPECT_EQ(model.Text(2, 5), c.bKept ? QStringLiteral("7") : QStringLiteral("30"));
        EXPECT_EQ(list.GetCellText(2, 5), model.Text(2, 5));
        EXPECT_EQ(nEditEnd, c.bKept ? 1 : 0);
        if (c.bKept)
        {
            EXPECT_EQ(nEditEndRow, 2);
            EXPECT_EQ(nEditEndArg, Packed(5));
        }
    }
}

// The answer comes back through the bool pointer, so the handler has to run before the signal
// returns. Sender and receiver are the same object on one thread, which makes the connection a
// direct call.
TEST_F(XEditTest, OwnerCanRefuseTheEdit)
{
    QObject::connect(&list, &CXListCtrl::BeginLabelEdit, &list,
                     [](int, int nCol, const QString&, bool* pbRefuse) { *pbRefuse = nCol == 5; });
    Click(View(), CellCentre(0, 5));
    EXPECT_EQ(Editor(), nullptr);
    Click(View(), CellCentre(0, 4));
    EXPECT_NE(Editor(), nullptr);
}

TEST_F(XEditTest, ClickOnAnotherEditableCellEndsTheFirstEditAndOpensTheSecond)
{
    ClickAndType(0, 4, QStringLiteral("3"));
    Click(View(), CellCentre(1, 5));
    EXPECT_EQ(model.Text(0, 4), QStringLiteral("3"));
    // One click does both jobs in order: the first edit is stored and reported, then the second
    // opens. The count is still 1 because the second has not ended.
    EXPECT_EQ(nEditEnd, 1);
    EXPECT_EQ(nEditEndRow, 0);
    EXPECT_EQ(nEditEndArg, Packed(4));
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->geometry().left(), list.GetCellRect(1, 5).left() + 2);
    EXPECT_EQ(Editor()->text(), QStringLiteral("30"));
    EXPECT_EQ(list.GetFirstSelectedRow(), 1);

    // A click on a cell that is not editable only ends the edit.
    QTest::keyClicks(Editor(), QStringLiteral("9"));
    Click(View(), CellCentre(2, 1));
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(model.Text(1, 5), QStringLiteral("9"));
    EXPECT_EQ(nEditEnd, 2);
}

// Two pixels are taken off each side, so a column of 5 leaves an editor 5 - 4 = 1 pixel wide,
// while a column of 4 leaves nothing.
TEST_F(XEditTest, ColumnsNarrowerThanFivePixelsCannotBeEdited)
{
    for (int nWidth : {0, 4, 5})
    {
        SCOPED_TRACE(nWidth);
        list.setColumnWidth(4, nWidth);
        EXPECT_EQ(list.EditCell(0, 4), nWidth >= 5);
        EXPECT_EQ(Editor() != nullptr, nWidth >= 5);
        list.CancelEditLabel();
        Settle();
    }
}

TEST_F(XEditTest, CellStartingOutsideTheViewIsScrolledToTheLeftEdge)
{
    list.resize(260, 200);
    // Columns 4 to 6 now span 70 + 70 + 300 = 440 pixels, more than the view, so column 4 can
    // reach the left edge. With the usual 100 they would span 240, and scrolling could stop short.
    list.setColumnWidth(6, 300); // room to scroll every page cell to the left edge
    QApplication::processEvents();
    QScrollBar* pScroll = list.horizontalScrollBar();
    ASSERT_GT(pScroll->maximum(), 0);

    // A cell to the right of the view.
    pScroll->setValue(0);
    // Columns 0 to 3 take 40 + 200 + 70 + 60 = 370 pixels, which puts column 4 wholly outside a
    // view of at most 260.
    ASSERT_GT(list.GetCellRect(0, 4).left(), list.viewport()->width());
    ASSERT_TRUE(list.EditCell(0, 4));
    EXPECT_EQ(list.GetCellRect(0, 4).left(), 0);
    EXPECT_EQ(Editor()->geometry().left(), 2);
    EXPECT_LE(Editor()->geometry().right(), list.viewport()->width() - 1);
    list.CancelEditLabel();
    Settle();

    // A cell whose left part is scrolled off to the left, clicked on its visible part.
    pScroll->setValue(list.columnViewportPosition(5) + pScroll->value() + 20);
    // The view position plus the scroll value is the column's place in the content, 440. Scrolling
    // 20 further puts the cell's left at -20 and its right at 49, so part of it can still be
    // clicked.
    const QRect rcCell = list.GetCellRect(0, 5);
    ASSERT_LT(rcCell.left(), 0);
    ASSERT_GT(rcCell.right(), 5);
    Click(View(), QPoint(rcCell.right() - 5, rcCell.center().y()));
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(list.GetCellRect(0, 5).left(), 0);
    EXPECT_EQ(Editor()->geometry().left(), 2);
}

TEST_F(XEditTest, RemovingTheEditedRowDropsTheEdit)
{
    ClickAndType(1, 4, QStringLiteral("5"));
    model.removeRow(1);
    Settle();
    EXPECT_EQ(Editor(), nullptr);
    // The row is gone, so there is nowhere to store the text and the owner hears nothing.
    EXPECT_EQ(nEditEnd, 0);
    EXPECT_EQ(model.Text(1, 4), QStringLiteral("1")); // the row that moved up is untouched

    // An edit below a removed row stays with its row.
    ClickAndType(1, 4, QStringLiteral("8"));
    model.removeRow(0);
    Settle(); // the rows are laid out again
    EXPECT_EQ(Editor()->geometry().top(), list.GetCellRect(0, 4).top());
    QTest::keyClick(Editor(), Qt::Key_Return);
    EXPECT_EQ(model.Text(0, 4), QStringLiteral("8"));
    // The edit began in row 1, but the report carries the row's number at the time it ends.
    EXPECT_EQ(nEditEndRow, 0);
}

TEST_F(XEditTest, DigitsOnlyColumnsKeepTheDigitsOfWhatIsTypedOrPasted)
{
    list.SetColumnDigitsOnly(4);
    EXPECT_TRUE(list.IsColumnDigitsOnly(4));
    EXPECT_FALSE(list.IsColumnDigitsOnly(5));
    const auto paste = [this](const QString& strText)
    {
        QGuiApplication::clipboard()->setText(strText);
        QTest::keyClick(Editor(), Qt::Key_V, Qt::ControlModifier);
    };
    struct Case
    {
        const char* pszName;
        int nCol;
        bool bPaste;
        const char* pszCell;
    } cases[] = {
        {"typed", 4, false, "123"},
        {"pasted", 4, true, "123"},
        {"typed, other column", 5, false, "12a3"},
        {"pasted, other column", 5, true, "12a3"},
    };
    // Opening the editor selects the old text, so each round replaces what the one before it
    // stored. "12a3" starts with a digit, so column 5 keeps it whole, while column 4 drops the a.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        Click(View(), CellCentre(0, c.nCol));
        ASSERT_NE(Editor(), nullptr);
        if (c.bPaste)
            paste(QStringLiteral("12a3"));
        else
            QTest::keyClicks(Editor(), QStringLiteral("12a3"));
        QTest::keyClick(Editor(), Qt::Key_Return);
        EXPECT_EQ(model.Text(0, c.nCol), QString::fromLatin1(c.pszCell));
    }

    // A paste into the middle leaves the cursor after the digits it brought.
    Click(View(), CellCentre(1, 4));
    QTest::keyClicks(Editor(), QStringLiteral("45"));
    // The cursor sits between 4 and 5. The paste brings only 12, giving 4125 with the cursor after
    // the 2, so the 7 makes 41275. A cursor left at the end would give 41257.
    Editor()->setCursorPosition(1);
    paste(QStringLiteral("x1 2-"));
    QTest::keyClicks(Editor(), QStringLiteral("7"));
    EXPECT_EQ(Editor()->text(), QStringLiteral("41275"));
    QTest::keyClick(Editor(), Qt::Key_Escape);

    // A cell's own text is not checked: left alone, it comes back as it was.
    model.item(2, 4)->setText(QStringLiteral(" 3x"));
    Click(View(), CellCentre(2, 4));
    EXPECT_EQ(Editor()->text(), QStringLiteral(" 3x"));
    // Only input is filtered. Enter without typing must not strip the space and the x from text
    // the model already held.
    QTest::keyClick(Editor(), Qt::Key_Return);
    EXPECT_EQ(model.Text(2, 4), QStringLiteral(" 3x"));
}

TEST_F(XEditTest, CancelWithoutAnOpenEditorChangesNothing)
{
    ClickAndType(0, 4, QStringLiteral("6"));
    QTest::keyClick(Editor(), Qt::Key_Return);
    // Clears the report made by Enter, so a count above 0 could come only from the cancel.
    nEditEnd = 0;
    list.CancelEditLabel();
    EXPECT_EQ(nEditEnd, 0);
    EXPECT_EQ(model.Text(0, 4), QStringLiteral("6"));
}
} // namespace
