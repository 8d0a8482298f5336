#include "ListTestSupport.h"

#include <QStandardItemModel>
#include <QToolTip>

using namespace listtest;

namespace
{
using XListCtrlTest = ListFixture;

// How far a pixel is from another colour.
int Distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

TEST_F(XListCtrlTest, RowCheckboxTogglesOncePerClickWhicheverReportComesFirst)
{
    AddRows(2);
    ShowList();
    // The click notification normally follows the release; it may also arrive before it.
    for (bool bNotificationFirst : {false, true})
    {
        SCOPED_TRACE(bNotificationFirst ? "notification first" : "release first");
        const int nBefore = list.GetCellCheckbox(1, 0);
        QSignalSpy spyBox(&list, &CXListCtrl::WM_XLISTCTRL_CHECKBOX_CLICKED);
        QSignalSpy spyClick(&list, &CXListCtrl::CellClicked);
        Press(View(), BoxCentre(1));
        if (bNotificationFirst)
            Q_EMIT list.clicked(list.model()->index(1, 0));
        Release(View(), BoxCentre(1));

        EXPECT_EQ(list.GetCellCheckbox(1, 0), CXCheckbox::Toggled(nBefore));
        ASSERT_EQ(spyBox.count(), 1);
        EXPECT_EQ(spyBox[0][0].toInt(), 1);
        EXPECT_EQ(spyBox[0][1].toInt(), Packed(0));
        EXPECT_GE(spyClick.count(), 1);
        EXPECT_EQ(list.GetFirstSelectedRow(), 1); // the press on a box selects its row
        EXPECT_TRUE(list.GetModified());
        EXPECT_TRUE(list.GetCellData(1, 0)->bModified);
    }
    EXPECT_EQ(list.GetCellCheckbox(0, 0), CXCheckbox::kChecked);
}

TEST_F(XListCtrlTest, ClickOutsideTheBoxDoesNotToggle)
{
    AddRows(1);
    ShowList();
    const QRect rcCell = list.GetCellRect(0, 0);
    Click(View(), QPoint(rcCell.right() - 2, rcCell.center().y()));
    EXPECT_EQ(list.GetCellCheckbox(0, 0), CXCheckbox::kChecked);
    EXPECT_FALSE(list.GetModified());
}

// Checked when every row is checked, unchecked when none is, mixed in between.
TEST_F(XListCtrlTest, HeaderBoxFollowsTheRows)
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
    list.SetCellCheckbox(2, 0, CXCheckbox::kUnchecked);
    EXPECT_EQ(pHeader->GetCheckboxState(0), CXCheckbox::kMixed);
    list.SetCellCheckbox(0, 0, CXCheckbox::kUnchecked);
    list.SetCellCheckbox(1, 0, CXCheckbox::kUnchecked);
    EXPECT_EQ(pHeader->GetCheckboxState(0), CXCheckbox::kUnchecked);
    list.SetCellCheckbox(0, 0, CXCheckbox::kChecked);
    EXPECT_EQ(pHeader->GetCheckboxState(0), CXCheckbox::kMixed);
    // A hidden box counts neither way.
    list.SetCellCheckbox(1, 0, 0);
    list.SetCellCheckbox(2, 0, 0);
    EXPECT_EQ(pHeader->GetCheckboxState(0), CXCheckbox::kChecked);
    list.SetCellCheckbox(1, 0, CXCheckbox::kUnchecked);

    // Removing the only unchecked row leaves every row checked.
    list.DeleteRow(1);
    EXPECT_EQ(pHeader->GetCheckboxState(0), CXCheckbox::kChecked);
    // A new row comes checked and keeps the header checked.
    AddRows(1);
    EXPECT_EQ(pHeader->GetCheckboxState(0), CXCheckbox::kChecked);
    // No rows: nothing is checked.
    list.DeleteAllRows();
    EXPECT_EQ(pHeader->GetCheckboxState(0), CXCheckbox::kUnchecked);
}

TEST_F(XListCtrlTest, ClickingTheHeaderBoxSetsEveryRow)
{
    AddRows(3);
    ShowList();
    list.SetCellCheckbox(0, 0, CXCheckbox::kUnchecked);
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

    // Checked header: a click unchecks every row.
    Click(pHeaderView, HeaderBoxCentre());
    EXPECT_EQ(list.GetHeaderCtrl()->GetCheckboxState(0), CXCheckbox::kUnchecked);
    EXPECT_EQ(CheckedRows(), 0);
    EXPECT_TRUE(list.GetModified());
    EXPECT_TRUE(list.updatesEnabled());
    // Unchecked header: a click checks every row again.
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
        for (int r = 0; r < list.GetItemCount(); ++r)
            states += list.GetCellCheckbox(r, 0) == CXCheckbox::kChecked ? 'x' : '-';
        return states;
    };
    // Nothing selected: Space changes no box.
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_EQ(checks(), "xxxx");

    list.SetCellCheckbox(3, 0, CXCheckbox::kUnchecked);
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
    EXPECT_TRUE(list.GetCellData(1, 0)->bModified);
    EXPECT_FALSE(list.GetCellData(0, 0)->bModified);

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
    list.SetCellButtonCaption(2, 6, QStringLiteral("Convert"));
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
        EXPECT_EQ(list.GetCellCheckbox(0, 0), CXCheckbox::kChecked);
        EXPECT_FALSE(list.GetCellData(0, 6)->pButton->m_bPressed);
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
        list.SetCellText(0, 6, c.strText);
        list.viewport()->grab(); // paints, which lays the button out
        const QRect rcCell = list.GetCellRect(0, 6);
        const QRect rcButton = list.GetCellData(0, 6)->pButton->m_rect;
        EXPECT_EQ(rcButton.width(), 80);
        EXPECT_EQ(rcButton.top(), rcCell.top());
        EXPECT_EQ(rcButton.height(), rcCell.height());
        if (c.strText.isEmpty())
            EXPECT_EQ(rcButton.left(), rcCell.left() + (rcCell.width() - 80) / 2);
        else
            EXPECT_EQ(rcButton.right(), rcCell.right() - 2);
    }
}

TEST_F(XListCtrlTest, RenderedRowPutsTheBoxAndTheButtonWhereTheyBelong)
{
    AddRows(1);
    list.SetCellText(0, 6, QStringLiteral("x")); // a text puts the button flush right
    ShowList();
    const QImage image = list.viewport()->grab().toImage();
    const QRgb rgbBack = list.palette().color(QPalette::Base).rgb();

    // Check box: the first drawn pixel of its middle line, counted from the cell's left edge.
    const QRect rcBoxCell = list.GetCellRect(0, 0);
    const int nBoxY = rcBoxCell.top() + (rcBoxCell.height() - 13) / 2 + 6;
    int nBoxLeft = -1;
    for (int x = rcBoxCell.left(); x < rcBoxCell.right() && nBoxLeft < 0; ++x)
    {
        if (Distance(image.pixel(x, nBoxY), rgbBack) > 30)
            nBoxLeft = x;
    }
    EXPECT_EQ(nBoxLeft - rcBoxCell.left(), 5);

    // Button: the last drawn pixel of its middle line, counted from the cell's right edge.
    const QRect rcButtonCell = list.GetCellRect(0, 6);
    const int nButtonY = rcButtonCell.center().y();
    int nButtonRight = -1;
    for (int x = rcButtonCell.right(); x > rcButtonCell.left() && nButtonRight < 0; --x)
    {
        if (Distance(image.pixel(x, nButtonY), rgbBack) > 30)
            nButtonRight = x;
    }
    EXPECT_EQ(rcButtonCell.right() - nButtonRight, 2);

    // With an empty text the box is centred instead.
    list.SetCellText(0, 0, QString());
    list.viewport()->grab();
    const QRect rcBox = list.GetCellData(0, 0)->pCheckbox->m_rect;
    EXPECT_EQ(rcBox.left(), rcBoxCell.left() + (rcBoxCell.width() - 13) / 2 - 1);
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

    AddRows(1);
    EXPECT_EQ(list.GetItemCount(), 1);
    list.DeleteAllRows();
    EXPECT_EQ(list.GetItemCount(), 0);
}

// A tip is shown whole, however long: a reason cut mid-word says nothing.
TEST_F(XListCtrlTest, TooltipShowsTheWholeCellTip)
{
    AddRows(2);
    ShowList();
    const QString strLong =
        QString(70, QLatin1Char('a')) + QStringLiteral(" the end of a long reason\nand more");
    list.SetCellTip(1, 1, strLong);
    list.SetCellTip(0, 1, QString());

    EXPECT_EQ(list.TipTextAt(CellCentre(1, 1)), strLong);
    EXPECT_EQ(list.TipTextAt(CellCentre(1, 2)), QStringLiteral("12"));
    EXPECT_TRUE(list.TipTextAt(CellCentre(0, 1)).isEmpty());
    EXPECT_TRUE(list.TipTextAt(QPoint(5, list.viewport()->height() - 3)).isEmpty()); // below the rows

    QHelpEvent help(QEvent::ToolTip, CellCentre(1, 1), View()->mapToGlobal(CellCentre(1, 1)));
    QApplication::sendEvent(View(), &help);
    EXPECT_EQ(QToolTip::text(), strLong);
    QToolTip::hideText();
}

TEST_F(XListCtrlTest, OperationsCheckTheirPositions)
{
    AddRows(3);
    EXPECT_EQ(list.InsertRow(-1, QStringLiteral("x")), -1);
    EXPECT_FALSE(list.SetCellText(3, 0, QStringLiteral("x")));
    EXPECT_FALSE(list.SetCellText(0, 7, QStringLiteral("x")));
    EXPECT_FALSE(list.SetCellTip(-1, 0, QStringLiteral("x")));
    EXPECT_FALSE(list.AddCellCheckbox(0, 7));
    EXPECT_FALSE(list.AddCellButton(3, 6));
    EXPECT_TRUE(list.GetCellText(0, 7).isEmpty());
    EXPECT_TRUE(list.GetCellRect(3, 0).isNull());
    EXPECT_EQ(list.GetCellCheckbox(0, 1), -1);
    EXPECT_FALSE(list.DeleteRow(3));
    list.RedrawCell(7, 0); // nothing to do, nothing breaks

    // Captions: only cells with a button have one.
    EXPECT_EQ(list.GetCellButtonCaption(1, 6), QStringLiteral("Convert"));
    EXPECT_TRUE(list.GetCellButtonCaption(1, 5).isEmpty());
    EXPECT_FALSE(list.SetCellButtonCaption(1, 5));
    EXPECT_TRUE(list.SetCellButtonCaption(1, 6));
    EXPECT_EQ(list.GetCellButtonCaption(1, 6), QStringLiteral("Open Result"));

    // Deleting a row moves the later rows up with their cells and widgets.
    list.SetCellText(2, 1, QStringLiteral("third"));
    list.SetCellButtonCaption(2, 6, QStringLiteral("Third"));
    ASSERT_TRUE(list.DeleteRow(1));
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetCellText(1, 1), QStringLiteral("third"));
    EXPECT_EQ(list.GetCellButtonCaption(1, 6), QStringLiteral("Third"));

    // A row inserted in front, and a column added later, both get their records.
    EXPECT_EQ(list.InsertRow(0, QStringLiteral("first")), 0);
    EXPECT_EQ(list.GetCellText(2, 1), QStringLiteral("third"));
    EXPECT_EQ(list.InsertColumn(7, QStringLiteral("Extra"), Qt::AlignRight, 50), 7);
    EXPECT_TRUE(list.SetCellTip(2, 7, QStringLiteral("tip")));
    EXPECT_EQ(list.GetColumnAlignment(7), Qt::AlignRight);
    EXPECT_EQ(list.InsertColumn(1, QStringLiteral("Inserted")), 1);
    EXPECT_EQ(list.GetCellText(2, 2), QStringLiteral("third"));
    EXPECT_EQ(list.GetCellButtonCaption(2, 7), QStringLiteral("Third"));
    EXPECT_EQ(list.headerItem()->text(2), QStringLiteral("File Name"));
}

TEST_F(XListCtrlTest, FirstSelectedRowFollowsClicks)
{
    AddRows(3);
    ShowList();
    EXPECT_EQ(list.GetFirstSelectedRow(), -1);
    QSignalSpy spy(&list, &CXListCtrl::CellClicked);
    Click(View(), CellCentre(2, 1));
    EXPECT_EQ(list.GetFirstSelectedRow(), 2);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toInt(), 2);
    EXPECT_EQ(spy[0][1].toInt(), 1);
    // Clicks below the rows reach no cell.
    Click(View(), QPoint(20, list.viewport()->height() - 3));
    EXPECT_EQ(spy.count(), 1);
}

// A table model shaped like the file list: a check box in column 0, editable columns 4 and 5,
// a button in column 6. It keeps no text in column 5 that does not start with a digit.
class CFileTableModel : public QStandardItemModel
{
public:
    CFileTableModel() : QStandardItemModel(0, 7) {}

    void AppendFile(const QString& strName, bool bChecked = true)
    {
        QList<QStandardItem*> items;
        for (const QString& text : {QStringLiteral(" "), strName, QStringLiteral("12"), QStringLiteral("30"),
                                    QStringLiteral("1"), QStringLiteral("30"), QString()})
        {
            auto* item = new QStandardItem(text);
            item->setEditable(items.size() == 4 || items.size() == 5);
            items.append(item);
        }
        items[0]->setCheckable(true);
        items[0]->setCheckState(bChecked ? Qt::Checked : Qt::Unchecked);
        items[1]->setToolTip(QStringLiteral("/full/path/") + strName);
        items[6]->setData(QStringLiteral("Convert"), CXListCtrl::kButtonCaptionRole);
        appendRow(items);
    }

    bool setData(const QModelIndex& index, const QVariant& value, int nRole) override
    {
        if (index.column() == 5 && nRole == Qt::EditRole && !value.toString().front().isDigit())
            return false;
        return QStandardItemModel::setData(index, value, nRole);
    }
};

// Every row of the list shows its model row: texts, tips, boxes, editable cells, buttons.
std::vector<std::string> Rows(const CXListCtrl& list)
{
    std::vector<std::string> rows;
    for (int r = 0; r < list.GetItemCount(); ++r)
    {
        std::string row = list.GetCellText(r, 1).toStdString() + "|" + list.GetCellTip(r, 1).toStdString() +
                          "|" + std::to_string(list.GetCellCheckbox(r, 0)) + "|" +
                          list.GetCellButtonCaption(r, 6).toStdString();
        for (int c = 0; c < 7; ++c)
            row += list.IsCellEditable(r, c) ? "|e" + std::to_string(c) : "";
        rows.push_back(row);
    }
    return rows;
}

TEST_F(XListCtrlTest, ABoundListFollowsItsModel)
{
    CFileTableModel model;
    model.AppendFile(QStringLiteral("a.pdf"));
    model.AppendFile(QStringLiteral("b.pdf"), false);
    list.SetSourceModel(&model);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"a.pdf|/full/path/a.pdf|2|Convert|e4|e5",
                                                    "b.pdf|/full/path/b.pdf|1|Convert|e4|e5"}));
    EXPECT_EQ(list.GetCellTip(0, 3), QStringLiteral("30")); // no tip of its own: the text
    EXPECT_GT(list.GetButtonRowHeight(), 0);
    EXPECT_EQ(list.GetHeaderCtrl()->GetCheckboxState(0), CXCheckbox::kMixed);

    model.AppendFile(QStringLiteral("c.pdf"));
    model.removeRow(0);
    model.item(0, 0)->setCheckState(Qt::Checked);
    model.item(1, 6)->setData(QStringLiteral("Open Result"), CXListCtrl::kButtonCaptionRole);
    model.item(1, 1)->setText(QStringLiteral("renamed.pdf"));
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"b.pdf|/full/path/b.pdf|2|Convert|e4|e5",
                                                    "renamed.pdf|/full/path/c.pdf|2|Open Result|e4|e5"}));
    EXPECT_EQ(list.GetHeaderCtrl()->GetCheckboxState(0), CXCheckbox::kChecked);

    // Another model replaces the rows; no model leaves them as they are.
    CFileTableModel other;
    other.AppendFile(QStringLiteral("x.pdf"));
    list.SetSourceModel(&other);
    EXPECT_EQ(Rows(list), std::vector<std::string>{"x.pdf|/full/path/x.pdf|2|Convert|e4|e5"});
    list.SetSourceModel(nullptr);
    other.AppendFile(QStringLiteral("y.pdf"));
    model.removeRows(0, 2);
    EXPECT_EQ(list.GetItemCount(), 1);
}

TEST_F(XListCtrlTest, TheUsersChangesGoToTheModelWhichHasTheLastWord)
{
    CFileTableModel model;
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf"})
        model.AppendFile(QString::fromLatin1(name));
    list.SetSourceModel(&model);
    ShowList();
    const auto modelChecks = [&model]
    {
        std::vector<bool> checks;
        for (int r = 0; r < model.rowCount(); ++r)
            checks.push_back(model.item(r, 0)->checkState() == Qt::Checked);
        return checks;
    };

    Click(View(), BoxCentre(1));
    EXPECT_EQ(modelChecks(), (std::vector<bool>{true, false, true}));
    Click(list.GetHeaderCtrl()->viewport(), HeaderBoxCentre());
    EXPECT_EQ(modelChecks(), (std::vector<bool>{true, true, true}));
    Click(list.GetHeaderCtrl()->viewport(), HeaderBoxCentre());
    EXPECT_EQ(modelChecks(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(CheckedRows(), 0);

    const auto edit = [this](int nRow, int nCol, const QString& strText)
    {
        ASSERT_TRUE(list.EditCell(nRow, nCol));
        list.GetEditControl()->setText(strText);
        QTest::keyClick(list.GetEditControl(), Qt::Key_Return);
    };
    edit(2, 4, QStringLiteral("7"));
    EXPECT_EQ(model.item(2, 4)->text(), QStringLiteral("7"));
    EXPECT_EQ(list.GetCellText(2, 4), QStringLiteral("7"));
    // The model keeps its own text and the cell shows it again.
    edit(2, 5, QStringLiteral("last"));
    EXPECT_EQ(model.item(2, 5)->text(), QStringLiteral("30"));
    EXPECT_EQ(list.GetCellText(2, 5), QStringLiteral("30"));
    // An abandoned edit does not reach the model.
    ASSERT_TRUE(list.EditCell(0, 4));
    list.GetEditControl()->setText(QStringLiteral("9"));
    QTest::keyClick(list.GetEditControl(), Qt::Key_Escape);
    EXPECT_EQ(model.item(0, 4)->text(), QStringLiteral("1"));
}
} // namespace
