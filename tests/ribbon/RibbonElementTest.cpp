// SPDX-License-Identifier: GPL-3.0-or-later
// Ribbon elements on their own: clicks, following their action, disabled state, the check box,
// the drop-down list and its rules, the text box, hover, status tips and tooltips.
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonCheckBox.h"
#include "ribbon/RibbonComboBox.h"
#include "ribbon/RibbonDropDownList.h"
#include "ribbon/RibbonEdit.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStatusTipEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Delivers one mouse event straight to the widget, whose handler has run by the time this returns.
// pt is in the widget's coordinates and may lie outside it. eButton is the button that changed and
// buttons those held afterwards, so a move during a drag passes NoButton and LeftButton.
void SendMouse(QWidget* pWidget, QEvent::Type eType, const QPoint& pt, Qt::MouseButton eButton,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(eType, QPointF(pt), QPointF(pWidget->mapToGlobal(pt)), eButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(pWidget, &event);
}

// The release reports NoButton as held, because Qt describes the state after the event.
void Click(QWidget* pWidget, const QPoint& pt, Qt::MouseButton eButton = Qt::LeftButton)
{
    SendMouse(pWidget, QEvent::MouseButtonPress, pt, eButton, eButton);
    SendMouse(pWidget, QEvent::MouseButtonRelease, pt, eButton, Qt::NoButton);
}

void Click(QWidget* pWidget)
{
    Click(pWidget, pWidget->rect().center());
}

// The real pointer does not move; the widget is only told that it did, so the result does not
// depend on where the cursor happens to be.
void Enter(QWidget* pWidget)
{
    const QPointF pt(2, 2);
    QEnterEvent event(pt, pWidget->mapToGlobal(pt), pWidget->mapToGlobal(pt));
    QApplication::sendEvent(pWidget, &event);
}

void Leave(QWidget* pWidget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(pWidget, &event);
}

// Hands the events of one type that reach a widget to a function, for as long as it lives.
class CEventRecorder : public QObject
{
public:
    // The recorder gets no parent, so the caller owns it, and Qt drops the filter when it is
    // destroyed. Whatever fn captures by reference has to outlive the recorder.
    CEventRecorder(QWidget* pWidget, QEvent::Type eType, std::function<void(QEvent*)> fn)
        : m_eType(eType), m_fn(std::move(fn))
    {
        pWidget->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == m_eType)
            m_fn(pEvent);
        // Returning false lets the event go on to the widget, so recording does not change what is
        // being tested.
        return false;
    }

private:
    QEvent::Type m_eType;
    std::function<void(QEvent*)> m_fn;
};

// Elements placed in a shown window at their own size, as a panel places them.
class RibbonElementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.resize(600, 200);
        host.show();
        // A failed assertion here makes GoogleTest skip the test body, so no test runs against a
        // window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    // Runs after a failed assertion too, so a list that a test left open is hidden before the next
    // one starts.
    void TearDown() override
    {
        for (QWidget* pWidget : QApplication::topLevelWidgets())
            if (pWidget->windowFlags() & Qt::Popup)
                pWidget->hide();
    }

    // An action the host owns, as a window owns its commands' actions.
    QAction* Action(const char* pszText)
    {
        auto* pAction = new QAction(QString::fromLatin1(pszText), &host);
        // Elements take their label from the icon text. Left unset, Qt would derive it from the
        // action's text and strip parts of it.
        pAction->setIconText(QString::fromLatin1(pszText));
        return pAction;
    }

    // The host becomes the parent and deletes the element. Showing comes last because setParent
    // hides a widget. The size is taken once, from the size hint at this moment; a test that
    // changes the content later has to resize the element itself. y keeps several elements from
    // overlapping.
    template <class T> T* Place(T* pElement, int y = 0)
    {
        pElement->setParent(&host);
        pElement->setGeometry(QRect(QPoint(10, 10 + y), pElement->sizeHint()));
        pElement->show();
        return pElement;
    }

    // A selection-only list with the given items.
    CRibbonComboBox* PlaceCombo(int nItems, bool bResizable = false)
    {
        auto* pCombo = Place(new CRibbonComboBox(Action("Encoding: "), false, 120));
        for (int i = 0; i < nItems; ++i)
            pCombo->AddItem(QStringLiteral("Item %1").arg(i));
        pCombo->EnableDropDownListResize(bResizable);
        return pCombo;
    }

    // Aims at the field rather than the middle of the element, since the label takes up part of
    // the width. A failed ASSERT leaves only this helper, not the test that called it.
    static void OpenByClick(CRibbonComboBox* pCombo)
    {
        Click(pCombo, pCombo->GetFieldRect().center());
        ASSERT_TRUE(pCombo->IsDroppedDown());
    }

    // The list has to be open. Mouse events of an item view go to its viewport, and visualItemRect
    // answers in the viewport's coordinates, so the two fit together.
    static void PickByClick(CRibbonComboBox* pCombo, int nIndex)
    {
        QListWidget* pList = pCombo->GetDropDown()->GetList();
        Click(pList->viewport(), pList->visualItemRect(pList->item(nIndex)).center());
    }

    // Each test gets a fresh host. It is the parent of the actions and the placed elements, so
    // they go with it after TearDown.
    QWidget host;
};

TEST_F(RibbonElementTest, ButtonClickTriggersItsActionOnce)
{
    auto* pButton = Place(new CRibbonButton(Action("Open PDF")));
    QSignalSpy spy(pButton->GetAction(), &QAction::triggered);
    Click(pButton);
    ASSERT_EQ(spy.count(), 1);

    // Pressed, then released outside: no command. The right button does nothing.
    SendMouse(pButton, QEvent::MouseButtonPress, pButton->rect().center(), Qt::LeftButton, Qt::LeftButton);
    // The point lies outside the button, but the event is still sent to it, just as Qt keeps
    // sending moves to the widget that took the press.
    SendMouse(pButton, QEvent::MouseMove, QPoint(-20, -20), Qt::NoButton, Qt::LeftButton);
    SendMouse(pButton, QEvent::MouseButtonRelease, QPoint(-20, -20), Qt::LeftButton, Qt::NoButton);
    Click(pButton, pButton->rect().center(), Qt::RightButton);
    // Still the one trigger from the first click; neither the abandoned press nor the right click
    // added to it.
    EXPECT_EQ(spy.count(), 1);
}

// No event loop runs between changing the action and checking the elements, so an update that was
// queued or delayed would fail here.
TEST_F(RibbonElementTest, ElementsFollowTheirActionAtOnce)
{
    QAction* pAction = Action("Open Result");
    pAction->setCheckable(true);
    pAction->setToolTip(QStringLiteral("Open Result"));
    pAction->setStatusTip(QStringLiteral("Open the Result File or Folder"));
    // The key tip is stored with the action, not with an element, which is why both elements
    // answer "E" below.
    CRibbonElement::SetKeyTip(pAction, QStringLiteral("E"));
    // One action shown twice, as the ribbon and the application menu show a command.
    auto* pButton = Place(new CRibbonButton(pAction));
    auto* pCheck = Place(new CRibbonCheckBox(pAction), 40);
    const int nWidth = pButton->sizeHint().width();
    // The list type is spelled out because the two pointers have different types, from which a
    // plain braced list could not be deduced.
    for (CRibbonElement* pElement : std::initializer_list<CRibbonElement*>{pButton, pCheck})
    {
        EXPECT_EQ(pElement->GetText(), "Open Result");
        EXPECT_EQ(pElement->GetToolTipText(), "Open Result");
        EXPECT_EQ(pElement->GetDescription(), "Open the Result File or Folder");
        EXPECT_EQ(pElement->GetKeys(), "E");
        EXPECT_TRUE(pElement->isEnabled());
        EXPECT_FALSE(pElement->IsChecked());
    }

    pAction->setChecked(true);
    pAction->setEnabled(false);
    pAction->setIconText(QStringLiteral("Open the Result"));
    pAction->setStatusTip(QStringLiteral("Unavailable"));
    for (CRibbonElement* pElement : std::initializer_list<CRibbonElement*>{pButton, pCheck})
    {
        EXPECT_TRUE(pElement->IsChecked());
        EXPECT_FALSE(pElement->isEnabled());
        EXPECT_EQ(pElement->GetText(), "Open the Result");
        EXPECT_EQ(pElement->GetDescription(), "Unavailable");
    }
    EXPECT_GT(pButton->sizeHint().width(), nWidth); // a longer label needs more room

    // What is set on one element stays its own, whatever the action says later.
    pCheck->SetToolTipText(QString());
    pCheck->SetDescription(QStringLiteral("/home/anna/out/"));
    // Changes the action after the check box got its own description: the button follows, the
    // check box keeps its text.
    pAction->setStatusTip(QStringLiteral("Open the Result File or Folder"));
    EXPECT_EQ(pCheck->GetDescription(), "/home/anna/out/");
    EXPECT_EQ(pCheck->GetToolTipText(), "Open the Result"); // the label stands in for an empty title
    EXPECT_EQ(pButton->GetDescription(), "Open the Result File or Folder");
}

// Tries each kind of element by mouse and by Activate, since the two may take different paths to
// the action. sendEvent delivers to disabled widgets as well, so it is the element that has to
// ignore the click.
TEST_F(RibbonElementTest, DisabledElementsTakeNoInput)
{
    auto* pButton = Place(new CRibbonButton(Action("Remove")));
    auto* pCheck = Place(new CRibbonCheckBox(Action("Open Result")), 40);
    auto* pCombo = Place(new CRibbonComboBox(Action("Encoding: "), false, 100), 80);
    pCombo->AddItem(QStringLiteral("Latin1"));
    auto* pEdit = Place(new CRibbonEdit(Action(""), 150), 120);
    for (CRibbonElement* pElement : std::initializer_list<CRibbonElement*>{pButton, pCheck, pCombo, pEdit})
    {
        SCOPED_TRACE(pElement->GetText().toStdString());
        pElement->GetAction()->setEnabled(false);
        EXPECT_FALSE(pElement->isEnabled());
        QSignalSpy spyTriggered(pElement->GetAction(), &QAction::triggered);
        // A combo box could react by opening its list without triggering its action, so the menu
        // signal is watched too.
        QSignalSpy spyMenu(pElement, &CRibbonElement::AboutToShowMenu);
        Click(pElement);
        pElement->Activate(); // what its key tip does
        EXPECT_EQ(spyTriggered.count(), 0);
        EXPECT_EQ(spyMenu.count(), 0);
    }
    EXPECT_FALSE(pCheck->IsChecked());
    EXPECT_FALSE(pCombo->IsDroppedDown());
    EXPECT_FALSE(pEdit->GetLineEdit()->hasFocus());

    // Shows that the zero counts came from the disabled state: the same click works once the
    // action is enabled again.
    pButton->GetAction()->setEnabled(true);
    QSignalSpy spy(pButton->GetAction(), &QAction::triggered);
    Click(pButton);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(RibbonElementTest, CheckBoxClickTogglesTheMarkAndTriggersTheAction)
{
    auto* pCheck = Place(new CRibbonCheckBox(Action("Open Result")));
    QAction* pAction = pCheck->GetAction();
    // The action was created without being made checkable, so the check box must have done that
    // itself.
    EXPECT_TRUE(pAction->isCheckable());
    QSignalSpy spy(pAction, &QAction::triggered);
    // The owner sees the new mark when it hears of the click.
    QList<bool> arrMarks;
    QObject::connect(pAction, &QAction::triggered, pCheck, [&]() { arrMarks.append(pCheck->IsChecked()); });
    Click(pCheck);
    Click(pCheck);
    pCheck->Activate();
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(arrMarks, (QList<bool>{true, false, true}));
}

// The cases run in order on one combo box, so each starts from the selection the previous one
// left. With three items, 1 is selected, then 3 and 18 are refused and 1 stays. After -1 has
// cleared the selection, 3 is refused and it stays -1.
TEST_F(RibbonElementTest, SelectItemRefusesIndexesBeyondTheItemsAndClearsOnNegative)
{
    auto* pCombo = PlaceCombo(3);
    EXPECT_EQ(pCombo->GetCurSel(), -1);
    EXPECT_EQ(pCombo->GetCount(), 3);
    const struct
    {
        int nRequest;
        bool bResult;
        int nSelected; // after the request
    } cases[] = {
        {1, true, 1}, {3, false, 1},  {18, false, 1}, {2, true, 2},
        {0, true, 0}, {-1, true, -1}, {3, false, -1}, {-5, true, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nRequest);
        EXPECT_EQ(pCombo->SelectItem(c.nRequest), c.bResult);
        EXPECT_EQ(pCombo->GetCurSel(), c.nSelected);
        EXPECT_EQ(pCombo->GetEditText(),
                  c.nSelected < 0 ? QString() : QStringLiteral("Item %1").arg(c.nSelected));
    }
    auto* pEmpty = PlaceCombo(0);
    // Index 0 already equals the item count of an empty list, so it is refused like 3 in a list of
    // three.
    EXPECT_FALSE(pEmpty->SelectItem(0));
    EXPECT_EQ(pEmpty->GetCurSel(), -1);
}

TEST_F(RibbonElementTest, PickingAnItemTriggersTheActionAlsoWhenItWasSelected)
{
    auto* pCombo = PlaceCombo(3);
    pCombo->SelectItem(1);
    // The spy starts after SelectItem(1), so it counts only what the user picks.
    QSignalSpy spy(pCombo->GetAction(), &QAction::triggered);
    // The owner refreshes before the list is there.
    QList<bool> arrOpenAtSignal;
    QObject::connect(pCombo, &CRibbonElement::AboutToShowMenu, pCombo,
                     [&]() { arrOpenAtSignal.append(pCombo->IsDroppedDown()); });

    OpenByClick(pCombo);
    QListWidget* pList = pCombo->GetDropDown()->GetList();
    EXPECT_EQ(pList->count(), 3);
    // The list opens with the selected item as its current row, so the keyboard continues from
    // there.
    EXPECT_EQ(pList->currentRow(), 1);
    PickByClick(pCombo, 1);
    EXPECT_FALSE(pCombo->IsDroppedDown());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(pCombo->GetCurSel(), 1);

    OpenByClick(pCombo);
    PickByClick(pCombo, 1);
    EXPECT_EQ(spy.count(), 2);

    OpenByClick(pCombo);
    PickByClick(pCombo, 2);
    EXPECT_EQ(spy.count(), 3);
    EXPECT_EQ(pCombo->GetCurSel(), 2);
    // One entry per opening, each false: the signal came once each time, before the list was open.
    EXPECT_EQ(arrOpenAtSignal, (QList<bool>{false, false, false}));
}

TEST_F(RibbonElementTest, DropDownListTakesReturnAndEscape)
{
    auto* pCombo = PlaceCombo(4);
    pCombo->SelectItem(0);
    QSignalSpy spy(pCombo->GetAction(), &QAction::triggered);
    pCombo->Activate();
    ASSERT_TRUE(pCombo->IsDroppedDown());
    QListWidget* pList = pCombo->GetDropDown()->GetList();
    // From row 0, two steps down reach row 2, which Return then takes over as the selection.
    QTest::keyClick(pList, Qt::Key_Down);
    QTest::keyClick(pList, Qt::Key_Down);
    QTest::keyClick(pList, Qt::Key_Return);
    EXPECT_FALSE(pCombo->IsDroppedDown());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(pCombo->GetCurSel(), 2);

    pCombo->Activate();
    ASSERT_TRUE(pCombo->IsDroppedDown());
    // The step moves only the list's current row; Escape closes without passing it on, so the
    // selection stays 2. pList is used again here, which relies on the drop-down keeping its list
    // widget between openings.
    QTest::keyClick(pList, Qt::Key_Down);
    QTest::keyClick(pList, Qt::Key_Escape);
    EXPECT_FALSE(pCombo->IsDroppedDown());
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(pCombo->GetCurSel(), 2);
}

TEST_F(RibbonElementTest, ResizableListCanBeDraggedShorterAndTallerWithinItsRows)
{
    auto* pCombo = PlaceCombo(18, true);
    pCombo->Activate();
    CRibbonDropDownList* pDropDown = pCombo->GetDropDown();
    ASSERT_TRUE(pDropDown->isVisible());
    // The row height depends on font and style, so it is measured and the drags are given in rows.
    const int nRow = pDropDown->GetList()->visualItemRect(pDropDown->GetList()->item(0)).height();
    const int nStart = pDropDown->height();
    // Reads the grip's place anew on each call, because it moves with the lower edge. A negative
    // dy makes the list shorter.
    const auto drag = [pDropDown](int dy)
    {
        const QPoint pt = pDropDown->GetGripRect().center();
        SendMouse(pDropDown, QEvent::MouseButtonPress, pt, Qt::LeftButton, Qt::LeftButton);
        SendMouse(pDropDown, QEvent::MouseMove, pt + QPoint(0, dy), Qt::NoButton, Qt::LeftButton);
        SendMouse(pDropDown, QEvent::MouseButtonRelease, pt + QPoint(0, dy), Qt::LeftButton, Qt::NoButton);
    };
    drag(-2 * nRow);
    EXPECT_EQ(pDropDown->height(), nStart - 2 * nRow);
    // Continues from the height the last drag left: two rows less, then one more, makes one row
    // less than at the start.
    drag(nRow);
    EXPECT_EQ(pDropDown->height(), nStart - nRow);
    // Never shorter than three rows, never taller than all rows.
    drag(-1000);
    const int nMinimum = pDropDown->height();
    EXPECT_LT(nMinimum, nStart - nRow);
    // The row limits are checked on the viewport, as the height of the whole drop-down also
    // includes the grip.
    EXPECT_GE(pDropDown->GetList()->viewport()->height(), 3 * nRow);
    drag(5000);
    EXPECT_LE(pDropDown->GetList()->viewport()->height(), 18 * nRow);
    // Taller than at the start means the list had opened with fewer than its 18 rows showing.
    EXPECT_GT(pDropDown->height(), nStart);
    pCombo->CloseDropDown();

    auto* pFixed = PlaceCombo(18, false);
    pFixed->Activate();
    CRibbonDropDownList* pFixedDown = pFixed->GetDropDown();
    EXPECT_TRUE(pFixedDown->GetGripRect().isEmpty());
    const int nFixed = pFixedDown->height();
    // There is no grip to aim at, so the drag starts just above the middle of the lower edge.
    const QPoint pt(pFixedDown->width() / 2, pFixedDown->height() - 3);
    SendMouse(pFixedDown, QEvent::MouseButtonPress, pt, Qt::LeftButton, Qt::LeftButton);
    SendMouse(pFixedDown, QEvent::MouseMove, pt + QPoint(0, -60), Qt::NoButton, Qt::LeftButton);
    SendMouse(pFixedDown, QEvent::MouseButtonRelease, pt + QPoint(0, -60), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(pFixedDown->height(), nFixed);
}

TEST_F(RibbonElementTest, TextBoxWithoutTextEntryOnlyDisplaysItsText)
{
    auto* pEdit = Place(new CRibbonEdit(Action(""), 207));
    QSignalSpy spy(pEdit->GetAction(), &QAction::triggered);
    pEdit->EnableTextEntry(false);
    pEdit->SetEditText(QStringLiteral("/home/anna/out/"));
    pEdit->Activate();
    EXPECT_FALSE(pEdit->GetLineEdit()->hasFocus());
    // The keys go directly to the line edit, with or without focus, so it must refuse them itself.
    QTest::keyClicks(pEdit->GetLineEdit(), QStringLiteral("xyz"));
    QTest::keyClick(pEdit->GetLineEdit(), Qt::Key_Return);
    EXPECT_EQ(pEdit->GetEditText(), QStringLiteral("/home/anna/out/"));
    EXPECT_EQ(spy.count(), 0);

    pEdit->EnableTextEntry(true);
    host.activateWindow();
    pEdit->Activate();
    // The window system may activate the host with a delay, so the focus is waited for.
    EXPECT_TRUE(QTest::qWaitFor([pEdit]() { return pEdit->GetLineEdit()->hasFocus(); }));
    QTest::keyClicks(pEdit->GetLineEdit(), QStringLiteral("/tmp/"));
    QTest::keyClick(pEdit->GetLineEdit(), Qt::Key_Return);
    EXPECT_EQ(pEdit->GetEditText(), QStringLiteral("/tmp/")); // Activate selected the old text
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(RibbonElementTest, HoverShowsTheStatusTipAndTheTooltipShowsTitleAndDescription)
{
    QAction* pAction = Action("Open PDF");
    pAction->setToolTip(QStringLiteral("Open <PDF>"));
    pAction->setStatusTip(QStringLiteral("Open Existing PDF Files"));
    auto* pButton = Place(new CRibbonButton(pAction));
    // The window hears of the status tip while the pointer is on the element.
    QStringList arrTips;
    // Listens on the host because a status tip event travels from the widget up to its window.
    // Declared after arrTips, so it is destroyed first.
    CEventRecorder recorder(&host, QEvent::StatusTip,
                            [&](QEvent* pEvent)
                            { arrTips.append(static_cast<QStatusTipEvent*>(pEvent)->tip()); });
    Enter(pButton);
    EXPECT_TRUE(pButton->IsHot());
    Leave(pButton);
    EXPECT_FALSE(pButton->IsHot());
    // Leaving sends an empty tip, which clears the text shown for the element.
    EXPECT_EQ(arrTips, (QStringList{"Open Existing PDF Files", ""}));

    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), pButton->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(pButton, &help);
    EXPECT_TRUE(QTest::qWaitFor([]() { return QToolTip::isVisible(); }));
    // The title appears as rich text, so its angle brackets have to be escaped or they would be
    // taken for a tag.
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("<b>Open &lt;PDF&gt;</b>")));
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("<br>Open Existing PDF Files")));

    // A display-only text box still shows its tooltip, also over its field.
    auto* pEdit = Place(new CRibbonEdit(Action(""), 207), 60);
    pEdit->EnableTextEntry(false);
    pEdit->SetToolTipText(QStringLiteral("/home/anna/out/"));
    pEdit->SetDescription(QStringLiteral("Show the Output File Path"));
    QHelpEvent helpEdit(QEvent::ToolTip, QPoint(5, 5), pEdit->GetLineEdit()->mapToGlobal(QPoint(5, 5)));
    // Sent to the inner line edit, because that is the widget under the pointer when it is over
    // the field.
    QApplication::sendEvent(pEdit->GetLineEdit(), &helpEdit);
    EXPECT_TRUE(
        QTest::qWaitFor([]() { return QToolTip::text().contains(QStringLiteral("/home/anna/out/")); }));
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Show the Output File Path")));
    QToolTip::hideText();
}
} // namespace

// A list of a few fixed items can ask for a field that shows the widest of them whole, in
// the element's size too, so that the panel makes room for it.
TEST_F(RibbonElementTest, AListFittedToItsItemsShowsTheWidestWhole)
{
    // A field width of 40 is meant to be too narrow for the items, so the fitting has to widen it.
    auto* pCombo = Place(new CRibbonComboBox(Action("Output Path: "), false, 40));
    const QString strWidest = QStringLiteral("Save to Source Folder");
    pCombo->AddItem(QStringLiteral("Specific Path"));
    pCombo->AddItem(strWidest);
    pCombo->FitFieldToItems();
    // Place took the size before any items were there, so the new size hint is applied by hand.
    pCombo->resize(pCombo->sizeHint());
    QStyleOptionComboBox option;
    option.initFrom(pCombo);
    option.rect = pCombo->GetFieldRect();
    option.frame = true;
    // Asks the style for the part of the field left for text, without frame and arrow; comparing
    // the whole field would pass even with the text cut off.
    const QRect rcText =
        pCombo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, pCombo);
    EXPECT_GE(rcText.width(), pCombo->fontMetrics().horizontalAdvance(strWidest));
    EXPECT_LE(pCombo->GetFieldRect().right(), pCombo->rect().right());
}
