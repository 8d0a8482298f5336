// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListTestSupport.h"

#include <QLineEdit>
#include <QToolTip>

#include <functional>

using namespace listtest;

namespace
{
using XListCtrlTest = ListFixture;

// How far a pixel is from another colour.
int Distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// The first pixel of a line, from x0 towards x1, that differs from the background.
int FirstDrawn(const QImage& image, int nY, int x0, int x1, QRgb rgbBack)
{
    const int nStep = x1 >= x0 ? 1 : -1;
    for (int x = x0; x != x1; x += nStep)
    {
        if (Distance(image.pixel(x, nY), rgbBack) > 30)
            return x;
    }
    return -1;
}

TEST_F(XListCtrlTest, ARowBoxClickGoesToTheModelOnce)
{
    AddRows(2);
    ShowList();
    QSignalSpy spyBox(&list, &CXListCtrl::WM_XLISTCTRL_CHECKBOX_CLICKED);
    QSignalSpy spyClick(&list, &CXListCtrl::CellClicked);
    Click(View(), BoxCentre(1));

    EXPECT_FALSE(model.Checked(1));
    EXPECT_EQ(list.GetCellCheckbox(1, 0), CXCheckbox::kUnchecked);
    ASSERT_EQ(spyBox.count(), 1);
    EXPECT_EQ(spyBox[0][0].toInt(), 1);
    EXPECT_EQ(spyBox[0][1].toInt(), Packed(0));
    EXPECT_EQ(spyClick.count(), 1);
    EXPECT_EQ(list.GetFirstSelectedRow(), 1); // the press on a box selects its row
    EXPECT_TRUE(model.Checked(0));

    // The second click of a double click is one more click.
    DoubleClick(View(), BoxCentre(1));
    EXPECT_FALSE(model.Checked(1));
    EXPECT_EQ(spyBox.count(), 3);

    // Beside the box nothing changes.
    const QRect rcCell = list.GetCellRect(0, 0);
    Click(View(), QPoint(rcCell.right() - 2, rcCell.center().y()));
    EXPECT_TRUE(model.Checked(0));
    EXPECT_EQ(spyBox.count(), 3);
}

// Checked when every row is checked, unchecked when none is, mixed in between; rows without a
// box count neither way.
TEST_F(XListCtrlTest, HeaderBoxFollowsTheModel)
{
    CXHeaderCtrl* pHeader = list.GetHeaderCtrl();
    EXPECT_EQ(pHeader->GetCheckboxState(0), CXCheckbox::kUnchecked);
    AddRows(3);
    ShowList();
    EXPECT_EQ(pHeader->GetCheckboxState(0), CXCheckbox::kChecked);

    Click(View(), BoxCentre(1));
    EXPECT_EQ(pHeader->GetCheckboxState(0), CXCheckbox::kMixed);
    Click(View(), BoxCentre(1));
    EXPECT_EQ(pHeader->GetCheckboxState(0), CXCheckbox::kChecked);
    const auto set = [this](int nRow, bool bChecked)
    { model.item(nRow, 0)->setCheckState(bChecked ? Qt::Checked : Qt::Unchecked); };
    set(2, false);
    EXPECT_EQ(pHeader->GetCheckboxState(0), CXCheckbox::kMixed);
    set(0, false);
    set(1, false);
    EXPECT_EQ(pHeader->GetCheckboxState(0), CXCheckbox::kUnchecked);
    set(0, true);
    EXPECT_EQ(pHeader->GetCheckboxState(0), CXCheckbox::kMixed);
    model.item(1, 0)->setCheckable(false);
    model.item(2, 0)->setCheckable(false);
    EXPECT_EQ(pHeader->GetCheckboxState(0), CXCheckbox::kChecked);
    model.item(1, 0)->setCheckable(true);
    EXPECT_EQ(list.GetCellCheckbox(1, 0), CXCheckbox::kUnchecked);
    EXPECT_EQ(pHeader->GetCheckboxState(0), CXCheckbox::kMixed);

    // Removing the only unchecked row leaves every row checked.
    model.removeRow(1);
    EXPECT_EQ(pHeader->GetCheckboxState(0), CXCheckbox::kChecked);
    // A new row comes checked and keeps the header checked; an unchecked one mixes it.
    AddRows(1);
    EXPECT_EQ(pHeader->GetCheckboxState(0), CXCheckbox::kChecked);
    model.AppendFile(QStringLiteral("off.pdf"), false);
    EXPECT_EQ(pHeader->GetCheckboxState(0), CXCheckbox::kMixed);
    // No rows: nothing is checked.
    model.removeRows(0, model.rowCount());
    EXPECT_EQ(pHeader->GetCheckboxState(0), CXCheckbox::kUnchecked);
}

// The header box keeps no copy of the rows' states: whatever happens to the rows, in whatever
// order, it says what they hold.
TEST_F(XListCtrlTest, HeaderBoxAgreesWithTheRowsAfterAnyChanges)
{
    const auto expected = [this]
    {
        int nBoxes = 0;
        int nChecked = 0;
        for (int r = 0; r < model.rowCount(); ++r)
        {
            nBoxes += model.item(r, 0)->isCheckable() ? 1 : 0;
            nChecked += model.item(r, 0)->isCheckable() && model.Checked(r) ? 1 : 0;
        }
        return nChecked == 0        ? CXCheckbox::kUnchecked
               : nChecked == nBoxes ? CXCheckbox::kChecked
                                    : CXCheckbox::kMixed;
    };
    unsigned nSeed = 12345;
    const auto next = [&nSeed](int nBelow)
    {
        nSeed = nSeed * 1103515245u + 12345u;
        return static_cast<int>((nSeed >> 16) % static_cast<unsigned>(nBelow));
    };
    for (int nStep = 0; nStep < 600; ++nStep)
    {
        const int nRows = model.rowCount();
        const int nOp = nRows == 0 ? 0 : next(10);
        if (nOp <= 1)
            model.InsertFile(next(nRows + 1), QStringLiteral("f%1.pdf").arg(nStep), next(4) != 0);
        else if (nOp <= 3)
        {
            const int nAt = next(nRows);
            model.removeRows(nAt, 1 + next(std::min(nRows - nAt, 3)));
        }
        else if (nOp <= 7)
            model.item(next(nRows), 0)->setCheckState(next(5) == 0 ? Qt::Unchecked : Qt::Checked);
        else if (nOp == 8)
            model.item(next(nRows), 0)->setCheckable(next(3) != 0);
        else
            model.sort(1, next(2) == 0 ? Qt::AscendingOrder : Qt::DescendingOrder); // rows move
        ASSERT_EQ(list.GetHeaderCtrl()->GetCheckboxState(0), expected()) << "step " << nStep;
    }
}

TEST_F(XListCtrlTest, ClickingTheHeaderBoxSetsEveryRow)
{
    AddRows(3);
    ShowList();
    model.item(0, 0)->setCheckState(Qt::Unchecked);
    QWidget* pHeaderView = list.GetHeaderCtrl()->viewport();

    // Mixed header (one row unchecked): a click checks every row.
    ASSERT_EQ(list.GetHeaderCtrl()->GetCheckboxState(0), CXCheckbox::kMixed);
    QSignalSpy spy(&list, &CXListCtrl::WM_XLISTCTRL_CHECKBOX_CLICKED);
    Click(pHeaderView, HeaderBoxCentre());
    EXPECT_EQ(list.GetHeaderCtrl()->GetCheckboxState(0), CXCheckbox::kChecked);
    EXPECT_EQ(CheckedRows(), 3);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toInt(), -1);
    EXPECT_EQ(spy[0][1].toInt(), Packed(0));

    // Checked header: a click unchecks every row; unchecked: it checks them again.
    Click(pHeaderView, HeaderBoxCentre());
    EXPECT_EQ(list.GetHeaderCtrl()->GetCheckboxState(0), CXCheckbox::kUnchecked);
    EXPECT_EQ(CheckedRows(), 0);
    Click(pHeaderView, HeaderBoxCentre());
    EXPECT_EQ(CheckedRows(), 3);
}

TEST_F(XListCtrlTest, SpaceSetsTheBoxesOfTheSelectedRows)
{
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    AddRows(4);
    ShowList();
    list.setFocus();
    const auto checks = [this]
    {
        std::string states;
        for (int r = 0; r < model.rowCount(); ++r)
            states += model.Checked(r) ? 'x' : '-';
        return states;
    };
    // Nothing selected: Space changes no box.
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_EQ(checks(), "xxxx");

    model.item(3, 0)->setCheckState(Qt::Unchecked);
    Click(View(), CellCentre(1, 1));
    QTest::mouseClick(View(), Qt::LeftButton, Qt::ControlModifier, CellCentre(3, 1));
    ASSERT_EQ(list.GetSelectedRows(), (std::vector<int>{1, 3}));
    EXPECT_EQ(list.GetFirstSelectedRow(), 1);

    struct Step
    {
        const char* pszName;
        const char* pszChecks;
        int nHeader;
        std::vector<int> arrReported; // the rows whose box changed
    } steps[] = {
        {"the boxes differ: all checked", "xxxx", CXCheckbox::kChecked, {3}},
        {"all checked: all unchecked", "x-x-", CXCheckbox::kMixed, {1, 3}},
        {"all unchecked: all checked", "xxxx", CXCheckbox::kChecked, {1, 3}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.pszName);
        QSignalSpy spy(&list, &CXListCtrl::WM_XLISTCTRL_CHECKBOX_CLICKED);
        QTest::keyClick(&list, Qt::Key_Space);
        EXPECT_EQ(checks(), step.pszChecks);
        EXPECT_EQ(list.GetHeaderCtrl()->GetCheckboxState(0), step.nHeader);
        std::vector<int> arrReported;
        for (const QList<QVariant>& report : spy)
        {
            arrReported.push_back(report[0].toInt());
            EXPECT_EQ(report[1].toInt(), Packed(0));
        }
        EXPECT_EQ(arrReported, step.arrReported);
        EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{1, 3})); // Space keeps the selection
    }

    // Space in an open editor is typed.
    Click(View(), CellCentre(2, 5));
    ASSERT_NE(list.GetEditControl(), nullptr);
    QTest::keyClick(list.GetEditControl(), Qt::Key_Space);
    EXPECT_EQ(list.GetEditControl()->text(), QStringLiteral(" "));
    EXPECT_EQ(checks(), "xxxx");
}

TEST_F(XListCtrlTest, ButtonClickIsReportedBeforeTheRowIsSelected)
{
    AddRows(3);
    ShowList();
    int nSelectedDuringReport = -2;
    QObject::connect(&list, &CXListCtrl::WM_XLISTCTRL_BUTTON_CLICKED, &list,
                     [&](int, int) { nSelectedDuringReport = list.GetFirstSelectedRow(); });
    QSignalSpy spy(&list, &CXListCtrl::WM_XLISTCTRL_BUTTON_CLICKED);
    QSignalSpy spyCell(&list, &CXListCtrl::CellClicked);

    Click(View(), CellCentre(2, 6));

    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toInt(), 2);
    EXPECT_EQ(spy[0][1].toInt(), Packed(6));
    EXPECT_EQ(nSelectedDuringReport, -1);
    EXPECT_EQ(list.GetFirstSelectedRow(), 2);
    EXPECT_TRUE(list.hasFocus());
    EXPECT_EQ(spyCell.count(), 0); // the list never saw this press as a row click

    // A click sent by another window is handled the same way.
    list.WM_XBUTTON_CLICKED(0, 6);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[1][0].toInt(), 0);
    EXPECT_EQ(list.GetFirstSelectedRow(), 0);
    list.WM_XBUTTON_CLICKED(0, 5); // no button there
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(XListCtrlTest, PressMoveOffReleaseSendsNothing)
{
    AddRows(1);
    ShowList();
    const QRect rcButton = list.GetCellRect(0, 6);
    const QPoint ptButton = CellCentre(0, 6);
    const QPoint ptBox = BoxCentre(0);
    struct Case
    {
        const char* pszName;
        QPoint ptPress;
        QPoint ptAway;
        bool bComeBack; // the pointer returns over the widget before the release
    } cases[] = {
        {"button, released beside it", ptButton, QPoint(rcButton.left() + 3, ptButton.y()), false},
        {"button, left and came back", ptButton, CellCentre(0, 3), true},
        {"row box, released beside it", ptBox, QPoint(ptBox.x() + 15, ptBox.y()), false},
        {"row box, left and came back", ptBox, CellCentre(0, 3), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        QSignalSpy spyButton(&list, &CXListCtrl::WM_XLISTCTRL_BUTTON_CLICKED);
        QSignalSpy spyBox(&list, &CXListCtrl::WM_XLISTCTRL_CHECKBOX_CLICKED);
        Press(View(), c.ptPress);
        Drag(View(), c.ptAway);
        QPoint ptRelease = c.ptAway;
        if (c.bComeBack)
        {
            Drag(View(), c.ptPress);
            ptRelease = c.ptPress;
        }
        Release(View(), ptRelease);
        EXPECT_EQ(spyButton.count(), 0);
        EXPECT_EQ(spyBox.count(), 0);
        EXPECT_TRUE(model.Checked(0));
        EXPECT_EQ(list.GetDelegate()->PressedPart(), CXListDelegate::EPart::None);
    }
}

TEST_F(XListCtrlTest, ButtonGeometry)
{
    AddRows(1);
    ShowList();
    EXPECT_GE(list.GetCellRect(0, 0).height(), list.fontMetrics().height() + 5);

    struct Case
    {
        const char* pszName;
        int nWidth;
        QString strText;
    } cases[] = {
        {"narrow empty cell: 80 wide, centred, overhanging", 50, QString()},
        {"wide empty cell: centred", 140, QString()},
        {"cell with text: flush right", 140, QStringLiteral("done")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        list.setColumnWidth(6, c.nWidth);
        model.item(0, 6)->setText(c.strText);
        const QRect rcCell = list.GetCellRect(0, 6);
        const QRect rcButton = list.GetDelegate()->ButtonRect(rcCell, model.index(0, 6));
        EXPECT_EQ(rcButton.width(), 80);
        EXPECT_EQ(rcButton.top(), rcCell.top());
        EXPECT_EQ(rcButton.height(), rcCell.height());
        if (c.strText.isEmpty())
            EXPECT_EQ(rcButton.left(), rcCell.left() + (rcCell.width() - 80) / 2);
        else
            EXPECT_EQ(rcButton.right(), rcCell.right() - 2);
        // A click anywhere across the button, even where it overhangs, is a click on it.
        EXPECT_EQ(
            list.GetDelegate()->PartAt(rcCell, model.index(0, 6), QPoint(rcCell.left(), rcCell.center().y())),
            rcButton.left() <= rcCell.left() ? CXListDelegate::EPart::Button : CXListDelegate::EPart::None);
    }
}

TEST_F(XListCtrlTest, RenderedRowPutsTheBoxAndTheButtonWhereTheyBelong)
{
    AddRows(1);
    model.item(0, 6)->setText(QStringLiteral("x")); // a text puts the button flush right
    ShowList();
    QImage image = list.viewport()->grab().toImage();
    const QRgb rgbBack = list.palette().color(QPalette::Base).rgb();

    // Check box: the first drawn pixel of its middle line, counted from the cell's left edge.
    const QRect rcBoxCell = list.GetCellRect(0, 0);
    const int nBoxY = rcBoxCell.top() + (rcBoxCell.height() - 13) / 2 + 6;
    EXPECT_EQ(FirstDrawn(image, nBoxY, rcBoxCell.left(), rcBoxCell.right(), rgbBack) - rcBoxCell.left(), 5);

    // Button: the last drawn pixel of its middle line, counted from the cell's right edge.
    const QRect rcButtonCell = list.GetCellRect(0, 6);
    const int nButtonY = rcButtonCell.center().y();
    EXPECT_EQ(rcButtonCell.right() -
                  FirstDrawn(image, nButtonY, rcButtonCell.right(), rcButtonCell.left(), rgbBack),
              2);

    // With an empty text the box is centred instead.
    model.item(0, 0)->setText(QString());
    image = list.viewport()->grab().toImage();
    EXPECT_EQ(FirstDrawn(image, nBoxY, rcBoxCell.left(), rcBoxCell.right(), rgbBack),
              rcBoxCell.left() + (rcBoxCell.width() - 13) / 2 - 1);
}

// On a dark palette an unchecked box still shows: its frame stands out from the cell, where
// the style's own frame, a shade darker than the window, would vanish.
TEST_F(XListCtrlTest, AnUncheckedBoxShowsOnADarkList)
{
    QPalette pal = list.palette();
    pal.setColor(QPalette::Window, QColor(0x2B, 0x2F, 0x36));
    pal.setColor(QPalette::Base, QColor(0x1F, 0x22, 0x27));
    pal.setColor(QPalette::Text, QColor(0xE6, 0xE8, 0xEB));
    list.setPalette(pal);
    AddRows(1);
    model.item(0, 0)->setCheckState(Qt::Unchecked);
    ShowList();
    const QImage image = list.viewport()->grab().toImage();
    const QRect rcCell = list.GetCellRect(0, 0);
    const int nBase = pal.color(QPalette::Base).lightness();
    int nContrast = 0;
    for (int x = rcCell.left(); x <= rcCell.right(); ++x)
        nContrast =
            std::max(nContrast, std::abs(QColor(image.pixel(x, rcCell.center().y())).lightness() - nBase));
    EXPECT_GE(nContrast, 40);
}

// A selected row is painted in the highlight colours while the list has the focus and in the
// button colour otherwise; with a whole-row highlight every cell is, else only the first.
TEST_F(XListCtrlTest, SelectedRowsInTheHighlightOrTheButtonColour)
{
    QPalette pal = list.palette();
    pal.setColor(QPalette::Base, QColor(250, 250, 250));
    pal.setColor(QPalette::Highlight, QColor(0, 0, 200));
    pal.setColor(QPalette::Button, QColor(200, 200, 0));
    list.setPalette(pal);
    list.SetShowSelectionAlways(true);
    AddRows(2);
    QLineEdit other(&list); // somewhere else to put the focus
    other.setGeometry(0, 0, 1, 1);
    ShowList();
    list.SetCurrentRow(1);
    const auto colour = [this](int nRow, int nCol)
    {
        const QRect rc = list.GetCellRect(nRow, nCol);
        return list.viewport()->grab().toImage().pixel(rc.left() + 2, rc.top() + 2);
    };
    struct Case
    {
        const char* pszName;
        bool bFullRow;
        bool bFocus;
        QRgb rgbFirst;
        QRgb rgbOther;
    } cases[] = {
        {"focus, whole row", true, true, qRgb(0, 0, 200), qRgb(0, 0, 200)},
        {"no focus, whole row", true, false, qRgb(200, 200, 0), qRgb(200, 200, 0)},
        {"focus, first cell", false, true, qRgb(0, 0, 200), qRgb(250, 250, 250)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        list.SetFullRowSelect(c.bFullRow);
        if (c.bFocus)
            list.setFocus();
        else
            other.setFocus();
        QApplication::processEvents();
        ASSERT_EQ(list.hasFocus(), c.bFocus);
        EXPECT_EQ(colour(1, 0), c.rgbFirst);
        EXPECT_EQ(colour(1, 2), c.rgbOther);
        EXPECT_EQ(colour(0, 2), qRgb(250, 250, 250));
    }
}

TEST_F(XListCtrlTest, EmptyListShowsItsMessageBelowTheHeader)
{
    // Both messages use the palette's text colour, as the rows do.
    QPalette pal = list.palette();
    pal.setColor(QPalette::Text, QColor(170, 0, 0));
    list.setPalette(pal);
    ShowList();
    struct Case
    {
        const char* pszName;
        QString strSet;
        QString strShown;
        QColor crShown;
    } cases[] = {
        {"built-in", QString(), QStringLiteral("There are no items to show in this view."),
         QColor(170, 0, 0)},
        {"owner's", QStringLiteral("Please Add PDF Files to Convert."),
         QStringLiteral("Please Add PDF Files to Convert."), QColor(170, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        if (!c.strSet.isEmpty())
            list.SetEmptyText(c.strSet);
        EXPECT_EQ(list.GetEmptyText(), c.strShown);
        EXPECT_EQ(list.GetEmptyTextColour(), c.crShown);

        const QImage image = list.viewport()->grab().toImage();
        int nTop = -1;
        int nLeft = image.width();
        int nRight = -1;
        QRgb rgbStrongest = qRgb(255, 255, 255);
        for (int y = 0; y < image.height(); ++y)
        {
            for (int x = 0; x < image.width(); ++x)
            {
                const QRgb rgb = image.pixel(x, y);
                if (Distance(rgb, qRgb(255, 255, 255)) < 60)
                    continue;
                nTop = nTop < 0 ? y : nTop;
                nLeft = std::min(nLeft, x);
                nRight = std::max(nRight, x);
                if (Distance(rgb, qRgb(255, 255, 255)) > Distance(rgbStrongest, qRgb(255, 255, 255)))
                    rgbStrongest = rgb;
            }
        }
        ASSERT_GE(nTop, 0) << "no text painted";
        EXPECT_GE(nTop, 10);
        EXPECT_LE(nTop, 16);
        EXPECT_LE(std::abs(nLeft - (image.width() - 1 - nRight)), 3) << "not centred";
        EXPECT_LE(Distance(rgbStrongest, c.crShown.rgb()), 30);
    }
    // With a row, no message.
    AddRows(1);
    const QImage image = list.viewport()->grab().toImage();
    const QRect rcBelow(0, list.GetCellRect(0, 0).bottom() + 5, image.width(), 12);
    for (int y = rcBelow.top(); y <= rcBelow.bottom(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_LT(Distance(image.pixel(x, y), qRgb(255, 255, 255)), 60) << x << "," << y;
}

// A tip is shown whole, however long: a reason cut mid-word says nothing.
TEST_F(XListCtrlTest, TooltipShowsTheWholeCellTip)
{
    AddRows(2);
    ShowList();
    const QString strLong =
        QString(70, QLatin1Char('a')) + QStringLiteral(" the end of a long reason\nand more");
    model.item(1, 1)->setToolTip(strLong);
    model.item(0, 1)->setText(QString());

    EXPECT_EQ(list.TipTextAt(CellCentre(1, 1)), strLong);
    EXPECT_EQ(list.TipTextAt(CellCentre(1, 2)), QStringLiteral("12")); // no tip of its own: the text
    EXPECT_TRUE(list.TipTextAt(CellCentre(0, 1)).isEmpty());
    EXPECT_TRUE(list.TipTextAt(QPoint(5, list.viewport()->height() - 3)).isEmpty()); // below the rows

    QHelpEvent help(QEvent::ToolTip, CellCentre(1, 1), View()->mapToGlobal(CellCentre(1, 1)));
    QApplication::sendEvent(View(), &help);
    EXPECT_EQ(QToolTip::text(), strLong);
    QToolTip::hideText();
}

// The cells show what the model holds; positions outside it give nothing.
TEST_F(XListCtrlTest, CellsReadTheModel)
{
    model.AppendFile(QStringLiteral("a.pdf"));
    model.AppendFile(QStringLiteral("b.pdf"), false);
    model.item(1, 6)->setData(QStringLiteral("Open Result"), CXListCtrl::kButtonCaptionRole);
    const auto row = [this](int r)
    {
        std::string text = list.GetCellText(r, 1).toStdString() + "|" +
                           std::to_string(list.GetCellCheckbox(r, 0)) + "|" +
                           list.GetCellButtonCaption(r, 6).toStdString();
        for (int c = 0; c < 7; ++c)
            text += list.IsCellEditable(r, c) ? "|e" + std::to_string(c) : "";
        return text;
    };
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(row(0), "a.pdf|2|Convert|e4|e5");
    EXPECT_EQ(row(1), "b.pdf|1|Open Result|e4|e5");
    EXPECT_EQ(list.GetCellCheckbox(0, 1), -1);
    EXPECT_TRUE(list.GetCellButtonCaption(0, 5).isEmpty());
    for (const auto& [nRow, nCol] : {std::pair{2, 0}, std::pair{0, 7}, std::pair{-1, 0}})
    {
        SCOPED_TRACE(std::to_string(nRow) + "," + std::to_string(nCol));
        EXPECT_TRUE(list.GetCellText(nRow, nCol).isEmpty());
        EXPECT_EQ(list.GetCellCheckbox(nRow, nCol), -1);
        EXPECT_TRUE(list.GetCellRect(nRow, nCol).isNull());
        EXPECT_FALSE(list.IsCellEditable(nRow, nCol));
        EXPECT_FALSE(list.EditCell(nRow, nCol));
    }

    // Another model replaces the rows; no model leaves none.
    CFileTableModel other;
    other.AppendFile(QStringLiteral("x.pdf"));
    list.SetSourceModel(&other);
    EXPECT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(row(0), "x.pdf|2|Convert|e4|e5");
    list.SetSourceModel(nullptr);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetSourceModel(), nullptr);
}

TEST_F(XListCtrlTest, FirstSelectedRowFollowsClicks)
{
    AddRows(3);
    ShowList();
    EXPECT_EQ(list.GetFirstSelectedRow(), -1);
    QSignalSpy spy(&list, &CXListCtrl::CellClicked);
    QSignalSpy spySelection(&list, &CXListCtrl::SelectionChanged);
    Click(View(), CellCentre(2, 1));
    EXPECT_EQ(list.GetFirstSelectedRow(), 2);
    EXPECT_GE(spySelection.count(), 1);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toInt(), 2);
    EXPECT_EQ(spy[0][1].toInt(), 1);
    // A click that opens a cell's editor is a click on that cell too.
    Click(View(), CellCentre(1, 4));
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[1][0].toInt(), 1);
    EXPECT_EQ(spy[1][1].toInt(), 4);
    // Clicks below the rows reach no cell.
    Click(View(), QPoint(20, list.viewport()->height() - 3));
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(XListCtrlTest, TheUsersEditsGoToTheModelWhichHasTheLastWord)
{
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf"})
        model.AppendFile(QString::fromLatin1(name));
    ShowList();
    QSignalSpy spyRefused(&list, &CXListCtrl::EditRefused);
    const auto edit = [this](int nRow, int nCol, const QString& strText)
    {
        ASSERT_TRUE(list.EditCell(nRow, nCol));
        list.GetEditControl()->setText(strText);
        QTest::keyClick(list.GetEditControl(), Qt::Key_Return);
    };
    edit(2, 4, QStringLiteral("7"));
    EXPECT_EQ(model.Text(2, 4), QStringLiteral("7"));
    EXPECT_EQ(list.GetCellText(2, 4), QStringLiteral("7"));
    EXPECT_EQ(spyRefused.count(), 0);
    // The model keeps its own text, the cell shows it, and the owner hears of the refusal.
    edit(2, 5, QStringLiteral("last"));
    EXPECT_EQ(model.Text(2, 5), QStringLiteral("30"));
    EXPECT_EQ(list.GetCellText(2, 5), QStringLiteral("30"));
    ASSERT_EQ(spyRefused.count(), 1);
    EXPECT_EQ(spyRefused[0][0].toInt(), 2);
    EXPECT_EQ(spyRefused[0][1].toInt(), 5);
    EXPECT_EQ(spyRefused[0][2].toString(), QStringLiteral("last"));
    // An abandoned edit does not reach the model.
    ASSERT_TRUE(list.EditCell(0, 4));
    list.GetEditControl()->setText(QStringLiteral("9"));
    QTest::keyClick(list.GetEditControl(), Qt::Key_Escape);
    EXPECT_EQ(model.Text(0, 4), QStringLiteral("1"));
    // Cells the model does not let the user edit take no editor.
    EXPECT_FALSE(list.EditCell(0, 1));
}

// F2, or a key that types, edits the selected current row: its current cell when that takes
// an edit, else its first cell that does. A digits-only cell is not opened by a letter.
TEST_F(XListCtrlTest, F2AndTypingEditTheCurrentRow)
{
    AddRows(2);
    list.SetColumnDigitsOnly(4);
    ShowList();
    list.setFocus();
    struct Case
    {
        const char* pszName;
        int nCurrentCol;
        std::function<void()> fnKey;
        int nEditedCol; // -1: no editor
        const char* pszEditorText;
    } cases[] = {
        {"F2 on the file name", 1, [this] { QTest::keyClick(&list, Qt::Key_F2); }, 4, "1"},
        {"F2 on End Page", 5, [this] { QTest::keyClick(&list, Qt::Key_F2); }, 5, "30"},
        {"a digit", 1, [this] { QTest::keyClick(&list, Qt::Key_7); }, 4, "7"},
        {"a letter in a digits-only cell", 1, [this] { QTest::keyClick(&list, Qt::Key_A); }, -1, ""},
        {"a letter in End Page", 5, [this] { QTest::keyClick(&list, Qt::Key_A); }, 5, "a"},
        {"Ctrl+F2", 1, [this] { QTest::keyClick(&list, Qt::Key_F2, Qt::ControlModifier); }, -1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        list.setCurrentIndex(model.index(1, c.nCurrentCol));
        c.fnKey();
        ASSERT_EQ(list.GetEditControl() != nullptr, c.nEditedCol >= 0);
        if (c.nEditedCol < 0)
            continue;
        EXPECT_EQ(list.GetEditControl()->geometry().left(), list.GetCellRect(1, c.nEditedCol).left() + 2);
        EXPECT_EQ(list.GetEditControl()->text(), QString::fromLatin1(c.pszEditorText));
        list.CancelEditLabel();
        QApplication::processEvents();
    }
    // Without a selected row nothing opens.
    list.clearSelection();
    QTest::keyClick(&list, Qt::Key_F2);
    EXPECT_EQ(list.GetEditControl(), nullptr);
}
} // namespace
