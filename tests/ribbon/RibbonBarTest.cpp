// SPDX-License-Identifier: GPL-3.0-or-later
// The ribbon bar: finding elements, actions triggered from everywhere, key tips, the
// application menu and its recent files, drop-down menus, status tips, collapsing, and how
// panels choose large or small buttons.
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonApplicationButton.h"
#include "ribbon/RibbonApplicationMenu.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonCategory.h"
#include "ribbon/RibbonCheckBox.h"
#include "ribbon/RibbonComboBox.h"
#include "ribbon/RibbonDropDownList.h"
#include "ribbon/RibbonEdit.h"
#include "ribbon/RibbonKeyTip.h"
#include "ribbon/RibbonPanel.h"
#include "ribbon/RibbonRecentFilesList.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QHoverEvent>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QSignalSpy>
#include <QStatusTipEvent>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// buttons is the state after the event, as Qt defines it: the left button for a press, none for a
// release. sendEvent delivers at once and straight to pWidget, so the effects can be checked on
// return, and a window lying above does not get in the way.
void SendMouse(QWidget* pWidget, QEvent::Type eType, const QPoint& pt, Qt::MouseButtons buttons)
{
    QMouseEvent event(eType, QPointF(pt), QPointF(pWidget->mapToGlobal(pt)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(pWidget, &event);
}

void Click(QWidget* pWidget, const QPoint& pt)
{
    SendMouse(pWidget, QEvent::MouseButtonPress, pt, Qt::LeftButton);
    SendMouse(pWidget, QEvent::MouseButtonRelease, pt, Qt::NoButton);
}

void Click(QWidget* pWidget)
{
    Click(pWidget, pWidget->rect().center());
}

// Follows the order in which Qt reports a double click: press, release, double click, release. The
// widget therefore handles a plain click first, and its reaction to that click is part of what a
// test sees.
void DoubleClick(QWidget* pWidget, const QPoint& pt)
{
    Click(pWidget, pt);
    SendMouse(pWidget, QEvent::MouseButtonDblClick, pt, Qt::LeftButton);
    SendMouse(pWidget, QEvent::MouseButtonRelease, pt, Qt::NoButton);
}

// Only the event is sent; the real pointer stays where it is. A test that depends on the pointer's
// position has to move it with QCursor::setPos.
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

// Notes the status tips that reach a window.
class CStatusTips : public QObject
{
public:
    // As an event filter on the window, it sees a tip only when Qt has passed it up from the
    // element to that window. The list belongs to the caller and must outlive this object.
    CStatusTips(QWidget* pWindow, QStringList* pTips) : m_pTips(pTips) { pWindow->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::StatusTip)
            m_pTips->append(static_cast<QStatusTipEvent*>(pEvent)->tip());
        // False lets the window still handle the event, so watching it changes nothing.
        return false;
    }

private:
    QStringList* m_pTips;
};

// Actions that note in one list which of them were triggered, by their ids.
class CActions : public QObject
{
public:
    // The id is kept in the action's data, where Of looks for it, and is also captured for the
    // triggered handler. The status tip is the text plus " status", so a text that ends in a blank
    // gives two blanks in the tip. The action is a child of this object and is deleted with it.
    QAction* Make(int nID, const QString& strText, const QString& strKeys = {}, const QIcon& icon = {})
    {
        auto* pAction = new QAction(icon, strText, this);
        pAction->setData(nID);
        pAction->setStatusTip(strText + QStringLiteral(" status"));
        CRibbonElement::SetKeyTip(pAction, strKeys);
        QObject::connect(pAction, &QAction::triggered, this, [this, nID]() { arrIssued.append(nID); });
        m_arrActions.append(pAction);
        return pAction;
    }
    // Returns the first match, so ids must differ within one test. An unknown id gives nullptr,
    // which a caller has to expect.
    QAction* Of(int nID) const
    {
        for (QAction* pAction : m_arrActions)
            if (pAction->data().toInt() == nID)
                return pAction;
        return nullptr;
    }

    // Ids in the order of triggering, with repeats kept: an action triggered twice by one click
    // shows as two entries, which is why tests compare the whole list.
    QList<int> arrIssued;

private:
    QList<QAction*> m_arrActions;
};

enum : int
{
    kOpen = 1,
    kRemove = 2,
    kOpenResult = 3,
    kEncoding = 4,
    kPathBox = 5,
    kHelp = 6,
    kStyle = 7,
    kExit = 9,
};

// A window with a text field that holds the focus and a ribbon laid out as the main window
// has it: Home (key H) with two panels, Help (key E), a Style button with a menu on the tab
// row (key S) and the application button (key F) with two buttons and recent files.
class RibbonBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* pLayout = new QVBoxLayout(&window);
        pLayout->setContentsMargins(0, 0, 0, 0);
        // Made without a parent; adding it to the layout makes it a child of the window, which
        // then deletes it. The same holds for the text field.
        pBar = new CRibbonBar;
        pLayout->addWidget(pBar);
        pField = new QLineEdit;
        pLayout->addWidget(pField);

        actions.Make(kOpen, QStringLiteral("Open PDF"), QStringLiteral("O"));
        actions.Make(kRemove, QStringLiteral("Remove"), QStringLiteral("R"));
        actions.Make(kOpenResult, QStringLiteral("Open Result"), QStringLiteral("E"));
        // The trailing colon and blank are deliberate input: the accessible name is expected
        // without them, while the status tip keeps them.
        actions.Make(kEncoding, QStringLiteral("Text Encoding: "), QStringLiteral("T"));
        // Has neither text nor key, so the path box shows no key-tip badge and can take its
        // accessible name only from a tooltip, which the Tab order test sets.
        actions.Make(kPathBox, QString());
        actions.Make(kHelp, QStringLiteral("Online Help"), QStringLiteral("O"));
        actions.Make(kStyle, QStringLiteral("Style"), QStringLiteral("S"));
        actions.Make(kExit, QStringLiteral("Exit"), QStringLiteral("X"));

        CRibbonApplicationButton* pApp = pBar->GetApplicationButton();
        pApp->SetKeys(QStringLiteral("f"));
        pApp->AddRecentFilesList(QStringLiteral("Recent Files"), 100);
        // The same action also gets a button on the Home panel below. A search for it finds two
        // elements, the Home one first, and tests that want the ribbon's button take index 0.
        pApp->Add(new CRibbonButton(actions.Of(kOpen)));
        pApp->AddToBottom(new CRibbonButton(actions.Of(kExit)));

        pHome = pBar->AddCategory(QStringLiteral("Home"), QStringLiteral("H"));
        CRibbonPanel* pPanel = pHome->AddPanel(QStringLiteral("Home"));
        pPanel->Add(new CRibbonButton(actions.Of(kOpen)));
        pPanel->AddSeparator();
        pRemove = new CRibbonButton(actions.Of(kRemove));
        pPanel->Add(pRemove);
        pPanel = pHome->AddPanel(QStringLiteral("Options"));
        // This key counts only while the panel is folded. Unfolded, Home's badges are O, R, E and
        // T; folded, N takes the place of E and T.
        pPanel->SetKeys(QStringLiteral("N"));
        pOptions = pPanel;
        pCheck = new CRibbonCheckBox(actions.Of(kOpenResult));
        pPanel->Add(pCheck);
        pCombo = new CRibbonComboBox(actions.Of(kEncoding), false, 100);
        pCombo->AddItem(QStringLiteral("Latin1"));
        pCombo->AddItem(QStringLiteral("Latin2"));
        pPanel->Add(pCombo);
        pPanel->Add(new CRibbonEdit(actions.Of(kPathBox), 150));

        pHelp = pBar->AddCategory(QStringLiteral("Help"), QStringLiteral("E"));
        pHelp->AddPanel(QStringLiteral("Help"))->Add(new CRibbonButton(actions.Of(kHelp)));

        pStyle = new CRibbonButton(actions.Of(kStyle));
        pStyleMenu = new QMenu;
        pStyleMenu->addAction(QStringLiteral("&Blue Style"));
        pStyleMenu->addAction(QStringLiteral("B&lack Style"));
        pStyle->SetMenu(pStyleMenu, true);
        pBar->AddToTabs(pStyle);

        window.resize(760, 300); // within the offscreen screen, so that menus need not move
        window.show();
        // Visibility, focus and positions on the screen are checked in the tests, so the window
        // has to be really shown first. A failure here is fatal and the test body is not run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        pField->setFocus();
    }

    void TearDown() override
    {
        for (QWidget* pWidget : QApplication::topLevelWidgets())
            if (pWidget->windowFlags() & Qt::Popup)
                pWidget->hide();
    }

    // Alt pressed and released in the text field, as a user does.
    void PressAlt()
    {
        // Alt must go down and up with no other key between to switch key-tip mode; a second call
        // switches it off again. The events go to the text field, so the ribbon has to notice keys
        // that are not sent to itself.
        QTest::keyPress(pField, Qt::Key_Alt);
        QTest::keyRelease(pField, Qt::Key_Alt);
    }

    // Sends one key click after another, so each key acts on the badges the one before it left.
    // Pass the application menu as target while it is open; otherwise the keys go to the text
    // field, which also lets a test check that none of them was typed there.
    void Type(const QString& strKeys, QWidget* pTarget = nullptr)
    {
        for (const QChar ch : strKeys)
            QTest::keyClick(pTarget ? pTarget : pField, ch.toLatin1());
    }

    CRibbonApplicationMenu* Menu() { return pBar->GetApplicationButton()->GetMenu(); }

    // Narrows the window until the Options panel folds into its button, the Home panel
    // still open beside it.
    void FoldOptions()
    {
        // Steps of 10 pixels stop soon after the fold, before the Home panel has to fold as well.
        // The events are processed after each step so that IsFolded answers for the new width. The
        // bound of 100 ends the loop if the panel never folds.
        for (int nWidth = window.width(); nWidth > 100 && !pOptions->IsFolded(); nWidth -= 10)
        {
            window.resize(nWidth, window.height());
            QCoreApplication::processEvents();
        }
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(pOptions->IsFolded());
        ASSERT_FALSE(pHome->GetPanels().first()->IsFolded());
    }

    // Declared ahead of the window and so destroyed after it: the ribbon's elements go while the
    // actions they were made from still exist.
    CActions actions;
    QWidget window;
    // This and the pointers below do not own anything. The widgets belong to the window's tree, so
    // none of them may be used after the window is gone.
    CRibbonBar* pBar = nullptr;
    QLineEdit* pField = nullptr;
    CRibbonCategory* pHome = nullptr;
    CRibbonCategory* pHelp = nullptr;
    CRibbonPanel* pOptions = nullptr;
    CRibbonButton* pRemove = nullptr;
    CRibbonCheckBox* pCheck = nullptr;
    CRibbonComboBox* pCombo = nullptr;
    CRibbonButton* pStyle = nullptr;
    QMenu* pStyleMenu = nullptr; // owned by the Style button
};

TEST_F(RibbonBarTest, FindByActionCoversCategoriesTabRowAndApplicationMenu)
{
    // The order matters to other tests too: the category's element comes before the application
    // menu's.
    const QList<CRibbonElement*> arrOpen = pBar->FindByAction(actions.Of(kOpen));
    ASSERT_EQ(arrOpen.size(), 2);
    EXPECT_TRUE(pHome->isAncestorOf(arrOpen[0]));
    EXPECT_TRUE(Menu()->isAncestorOf(arrOpen[1]));
    EXPECT_EQ(pBar->FindByAction(actions.Of(kStyle)), QList<CRibbonElement*>{pStyle});
    EXPECT_EQ(pBar->FindByAction(actions.Of(kHelp)).size(), 1);
    EXPECT_EQ(pBar->FindByAction(actions.Of(kExit)).size(), 1);
    EXPECT_EQ(pBar->FindByAction(actions.Of(kEncoding)), QList<CRibbonElement*>{pCombo});
    QAction unused;
    EXPECT_TRUE(pBar->FindByAction(&unused).isEmpty());
    EXPECT_TRUE(pBar->FindByAction(nullptr).isEmpty()); // the separator has no action
    // Open PDF twice, separator, Remove, check box, list, text box, Online Help, Style, Exit.
    EXPECT_EQ(pBar->GetAllElements().size(), 10);

    // An element the owner deletes drops out.
    delete pRemove;
    // pRemove dangles from here on and must not be used again in this test. The bar has to have
    // dropped it too, or the search would read a deleted element.
    EXPECT_TRUE(pBar->FindByAction(actions.Of(kRemove)).isEmpty());
}

TEST_F(RibbonBarTest, TheBarsLookReachesEveryPartAndWhatIsAddedOrOpenedLater)
{
    const CRibbonTheme black = CRibbonTheme::Black();
    // Without a real difference between the two looks, the comparisons below would pass even if
    // SetTheme did nothing.
    ASSERT_NE(black, CRibbonTheme::Default());
    pBar->SetTheme(black);
    CRibbonApplicationButton* pApp = pBar->GetApplicationButton();
    // Asks the bar for its categories, panels and elements anew at each call, so the parts added
    // between two calls are checked as well.
    const auto expectAll = [&](const CRibbonTheme& theme)
    {
        EXPECT_EQ(pApp->GetTheme(), theme);
        EXPECT_EQ(Menu()->GetTheme(), theme);
        EXPECT_EQ(Menu()->GetRecentFilesList()->GetTheme(), theme);
        for (const CRibbonCategory* pCategory : pBar->GetCategories())
        {
            EXPECT_EQ(pCategory->GetTheme(), theme) << pCategory->GetName().toStdString();
            for (const CRibbonPanel* pPanel : pCategory->GetPanels())
                EXPECT_EQ(pPanel->GetTheme(), theme) << pPanel->GetName().toStdString();
        }
        for (const CRibbonElement* pElement : pBar->GetAllElements())
            EXPECT_EQ(pElement->GetTheme(), theme) << pElement->GetText().toStdString();
    };
    expectAll(black);
    // The category area paints in the look's colours.
    const QColor crTop = pHome->grab().toImage().pixelColor(pHome->width() - 1, 0);
    // The differences in red and blue may add up to 6, which leaves room for slight shading at the
    // edge: 3 off in both passes, 4 and 3 does not. Green is not compared.
    EXPECT_LE(std::abs(crTop.red() - black.crCategoryTop.red()) +
                  std::abs(crTop.blue() - black.crCategoryTop.blue()),
              6);

    // Parts added after the look was set take it too.
    CRibbonCategory* pLater = pBar->AddCategory(QStringLiteral("Later"), QStringLiteral("L"));
    pLater->AddPanel(QStringLiteral("Later"))->Add(new CRibbonButton(actions.Of(kHelp)));
    pBar->AddToTabs(new CRibbonButton(actions.Of(kHelp)));
    pApp->Add(new CRibbonButton(actions.Of(kHelp)));
    pApp->AddRecentFilesList(QStringLiteral("Recent"), 120);
    expectAll(black);

    // The list an element opens, and the key-tip badges, take the look of whoever opens them,
    // also when it changes while they show.
    pCombo->ShowDropDown();
    // The list is a child of the combo box, which is why it is looked up there and not through the
    // bar.
    auto* pList = pCombo->findChild<CRibbonDropDownList*>();
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList->GetTheme(), black);
    EXPECT_EQ(pList->GetList()->palette().color(QPalette::Highlight), black.crButtonHot);
    pCombo->CloseDropDown();
    PressAlt();
    const QList<CRibbonKeyTip*> arrBadges = pBar->findChildren<CRibbonKeyTip*>();
    ASSERT_FALSE(arrBadges.isEmpty());
    for (const CRibbonKeyTip* pBadge : arrBadges)
        EXPECT_EQ(pBadge->GetTheme(), black);
    // The badges are on show at this point, so the new look has to be passed on to them and not
    // merely picked up when they are next opened.
    const CRibbonTheme silver = CRibbonTheme::Silver();
    pBar->SetTheme(silver);
    expectAll(silver);
    for (const CRibbonKeyTip* pBadge : arrBadges)
        EXPECT_EQ(pBadge->GetTheme(), silver);
    pBar->HideKeyTips();
    pCombo->ShowDropDown();
    // pList was found under the black look. Reading it here relies on the combo box keeping one
    // list object through closing and opening again.
    EXPECT_EQ(pList->GetTheme(), silver);
}

TEST_F(RibbonBarTest, EveryElementTriggersItsActionOnceAndTheMenuClosesFirst)
{
    // Whatever the action opens must not appear under the menu.
    QList<bool> arrMenuOpen;
    // Notes whether the menu is visible at the moment the action fires; looking after the click
    // could not tell which came first.
    QObject::connect(actions.Of(kExit), &QAction::triggered, pBar,
                     [&]() { arrMenuOpen.append(Menu()->isVisible()); });
    Click(pBar->FindByAction(actions.Of(kOpen))[0]);
    Click(pRemove);
    Click(pCheck);
    Click(pBar->GetApplicationButton());
    ASSERT_TRUE(Menu()->isVisible());
    Click(pBar->FindByAction(actions.Of(kExit))[0]);
    EXPECT_FALSE(Menu()->isVisible());
    // A single false says two things: Exit fired once, and the menu was already hidden by then.
    EXPECT_EQ(arrMenuOpen, QList<bool>{false});
    EXPECT_EQ(actions.arrIssued, (QList<int>{kOpen, kRemove, kOpenResult, kExit}));
}

TEST_F(RibbonBarTest, KeyTipsLeadFromTheTabsToTheElements)
{
    const struct
    {
        const char* pszKeys;     // typed after Alt
        int nCommand;            // the action expected to be triggered
        const char* pszCategory; // active category afterwards
    } cases[] = {
        {"HO", kOpen, "Home"},
        {"hr", kRemove, "Home"},
        {"EO", kHelp, "Help"},
        {"HE", kOpenResult, "Home"},
    };
    // The keys are split as a user meets them. For "HE", H must switch to Home and trigger
    // nothing; E then means the Open Result box there, although E was the Help tab's key one level
    // earlier. Likewise O gives Open PDF under Home but Online Help under Help. The lower-case
    // "hr" shows that case does not matter.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszKeys);
        // Starts from the other category, so the first key has to switch it: a case that ends on
        // Home begins on Help, and the other way round.
        pBar->SetActiveCategory(QLatin1String(c.pszCategory) == QLatin1String("Home") ? pHelp : pHome);
        actions.arrIssued.clear();
        PressAlt();
        ASSERT_TRUE(pBar->IsKeyTipMode());
        // Badges come in a fixed order: application button, the category tabs from the left, then
        // the elements on the tab row.
        EXPECT_EQ(pBar->GetVisibleKeyTips(), (QStringList{"F", "H", "E", "S"}));
        Type(QString::fromLatin1(c.pszKeys).left(1));
        EXPECT_EQ(pBar->GetActiveCategory()->GetName(), QString::fromLatin1(c.pszCategory));
        EXPECT_TRUE(actions.arrIssued.isEmpty());
        Type(QString::fromLatin1(c.pszKeys).mid(1));
        EXPECT_EQ(actions.arrIssued, QList<int>{c.nCommand});
        EXPECT_FALSE(pBar->IsKeyTipMode());
        EXPECT_TRUE(pBar->GetVisibleKeyTips().isEmpty());
        EXPECT_EQ(pField->text(), QString()); // no key reached the field
    }
    // Of the four cases only "HE" reaches the check box, so it was toggled once and must now be
    // ticked.
    EXPECT_TRUE(pCheck->IsChecked());
}

TEST_F(RibbonBarTest, KeyTipOfAListOpensItAndOfTheStyleButtonOpensItsMenu)
{
    // Counts openings: one key tip must announce the list or menu once, before the owner's last
    // chance to fill it has passed.
    QSignalSpy spyList(pCombo, &CRibbonElement::AboutToShowMenu);
    QSignalSpy spyMenu(pStyle, &CRibbonElement::AboutToShowMenu);
    PressAlt();
    Type(QStringLiteral("HT"));
    EXPECT_TRUE(pCombo->IsDroppedDown());
    EXPECT_EQ(spyList.count(), 1);
    pCombo->CloseDropDown();

    PressAlt();
    Type(QStringLiteral("S"));
    EXPECT_TRUE(pStyleMenu->isVisible());
    EXPECT_EQ(spyMenu.count(), 1);
    // For elements that open something, the key tip opens it and leaves the action alone; the
    // action of the list or of the Style button must not fire.
    EXPECT_TRUE(actions.arrIssued.isEmpty());
}

TEST_F(RibbonBarTest, EscapeDisabledAndUnknownKeysInKeyTipMode)
{
    actions.Of(kRemove)->setEnabled(false);
    PressAlt();
    Type(QStringLiteral("H"));
    const QStringList arrHome = pBar->GetVisibleKeyTips();
    // The disabled Remove keeps its badge R. Pressing it does nothing and, like the unknown Z,
    // leaves the mode and the badges as they are.
    EXPECT_EQ(arrHome, (QStringList{"O", "R", "E", "T"}));
    Type(QStringLiteral("RZ")); // a disabled element and a key nobody has
    EXPECT_TRUE(actions.arrIssued.isEmpty());
    EXPECT_EQ(pBar->GetVisibleKeyTips(), arrHome);

    // Escape goes back one level at a time: from Home's elements to the tab row, and from there
    // out of the mode.
    QTest::keyClick(pField, Qt::Key_Escape);
    EXPECT_EQ(pBar->GetVisibleKeyTips(), (QStringList{"F", "H", "E", "S"}));
    QTest::keyClick(pField, Qt::Key_Escape);
    EXPECT_FALSE(pBar->IsKeyTipMode());

    // Alt again, and a click anywhere, leave key-tip mode too.
    PressAlt();
    PressAlt();
    EXPECT_FALSE(pBar->IsKeyTipMode());
    PressAlt();
    Click(pField);
    EXPECT_FALSE(pBar->IsKeyTipMode());
    // Alt held with another key is a shortcut, not key-tip mode.
    QTest::keyPress(pField, Qt::Key_Alt);
    QTest::keyClick(pField, Qt::Key_H, Qt::AltModifier);
    QTest::keyRelease(pField, Qt::Key_Alt);
    EXPECT_FALSE(pBar->IsKeyTipMode());
    EXPECT_TRUE(actions.arrIssued.isEmpty());
}

TEST_F(RibbonBarTest, KeyTipOpensTheApplicationMenuAndPicksARecentFile)
{
    CRibbonApplicationButton* pApp = pBar->GetApplicationButton();
    pApp->SetRecentFiles({QStringLiteral("/a/one.pdf"), QStringLiteral("/b/two.pdf")});
    QSignalSpy spyRecent(pApp, &CRibbonApplicationButton::RecentFileChosen);
    PressAlt();
    Type(QStringLiteral("F"));
    ASSERT_TRUE(Menu()->isVisible());
    // The menu's own buttons come first, O and X, then the recent files numbered from 1.
    EXPECT_EQ(pBar->GetVisibleKeyTips(), (QStringList{"O", "X", "1", "2"}));
    Type(QStringLiteral("2"), Menu());
    EXPECT_FALSE(Menu()->isVisible());
    EXPECT_FALSE(pBar->IsKeyTipMode());
    ASSERT_EQ(spyRecent.count(), 1);
    // The signal carries a position counted from 0, the badge one counted from 1: key 2 reports
    // index 1, which is /b/two.pdf.
    EXPECT_EQ(spyRecent[0][0].toInt(), 1);

    // Escape in the menu goes back to the tab row's key tips.
    PressAlt();
    Type(QStringLiteral("F"));
    ASSERT_TRUE(Menu()->isVisible());
    QTest::keyClick(Menu(), Qt::Key_Escape);
    EXPECT_FALSE(Menu()->isVisible());
    EXPECT_EQ(pBar->GetVisibleKeyTips(), (QStringList{"F", "H", "E", "S"}));
}

TEST_F(RibbonBarTest, ApplicationMenuShowsTheOwnersRecentFilesAndReportsTheChosenOne)
{
    CRibbonApplicationButton* pApp = pBar->GetApplicationButton();
    const QStringList arrFiles = {QStringLiteral("/home/anna/new.pdf"),
                                  QStringLiteral("/home/anna/older.pdf"),
                                  QStringLiteral("/home/anna/oldest.pdf")};
    // The owner fills the list when the menu is about to open.
    QList<bool> arrVisibleAtSignal;
    // The signal has to come before the menu is shown. The list is empty until this handler fills
    // it, and the menu must then be laid out for the three new entries.
    QObject::connect(pApp, &CRibbonApplicationButton::AboutToShowMenu, pBar,
                     [&]()
                     {
                         arrVisibleAtSignal.append(Menu()->isVisible());
                         pApp->SetRecentFiles(arrFiles);
                     });
    QSignalSpy spyRecent(pApp, &CRibbonApplicationButton::RecentFileChosen);
    Click(pApp);
    ASSERT_TRUE(Menu()->isVisible());
    EXPECT_EQ(arrVisibleAtSignal, QList<bool>{false});
    CRibbonRecentFilesList* pList = Menu()->GetRecentFilesList();
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList->GetFiles(), arrFiles);
    EXPECT_TRUE(pList->isVisible());
    // The last entry's lower edge lies within the list, so its height was worked out after the
    // files were set and not from the empty list.
    EXPECT_GE(pList->height(), pList->GetEntryRect(2).bottom());

    Click(pList, pList->GetEntryRect(2).center());
    EXPECT_FALSE(Menu()->isVisible());
    ASSERT_EQ(spyRecent.count(), 1);
    EXPECT_EQ(spyRecent[0][0].toInt(), 2);

    // The title is no entry.
    Click(pApp);
    // Three pixels below the top is still the title. A click there must neither report a file nor
    // close the menu.
    Click(pList, QPoint(pList->width() / 2, 3));
    EXPECT_EQ(spyRecent.count(), 1);
    EXPECT_TRUE(Menu()->isVisible());
}

TEST_F(RibbonBarTest, ButtonWithMenuOpensItRightAlignedAndTriggersNothing)
{
    QList<bool> arrVisibleAtSignal;
    QObject::connect(pStyle, &CRibbonElement::AboutToShowMenu, pBar,
                     [&]() { arrVisibleAtSignal.append(pStyleMenu->isVisible()); });
    Click(pStyle);
    ASSERT_TRUE(pStyleMenu->isVisible());
    EXPECT_EQ(arrVisibleAtSignal, QList<bool>{false});
    // Built in screen coordinates because the menu is a window of its own and its geometry is
    // given that way.
    const QRect rcButton(pStyle->mapToGlobal(QPoint(0, 0)), pStyle->size());
    EXPECT_EQ(pStyleMenu->geometry().right(), rcButton.right());
    // QRect::bottom is the last row inside the rectangle: a button at y 10 and 20 high has bottom
    // 29, and the menu starts at 30, directly below it with no gap or overlap.
    EXPECT_EQ(pStyleMenu->geometry().top(), rcButton.bottom() + 1);
    EXPECT_TRUE(actions.arrIssued.isEmpty());
}

TEST_F(RibbonBarTest, StatusTipsReachTheWindowFromPanelsAndTheApplicationMenu)
{
    // The application menu is a window of its own; its tips reach the ribbon's window all the same.
    QStringList arrTips;
    CStatusTips tips(&window, &arrTips);
    CRibbonElement* pExit = pBar->FindByAction(actions.Of(kExit))[0];
    Click(pBar->GetApplicationButton());
    ASSERT_TRUE(Menu()->isVisible());
    // The element type is spelled out because the three pointers have different classes, from
    // which no common list type would be deduced.
    for (CRibbonElement* pElement : std::initializer_list<CRibbonElement*>{pRemove, pCombo, pExit})
    {
        Enter(pElement);
        Leave(pElement);
    }
    // The keyboard moves through the menu's buttons.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason), focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    // Focus events must give the same tips as the pointer does, so keyboard users see them too.
    // That accounts for the second pair of Exit entries in the expected list.
    QApplication::sendEvent(pExit, &focusIn);
    QApplication::sendEvent(pExit, &focusOut);
    // Tips come in pairs: the text on entering and an empty one on leaving, which clears the
    // status bar. "Text Encoding:  status" has two blanks because the action's text already ends
    // in one.
    EXPECT_EQ(arrTips, (QStringList{"Remove status", "", "Text Encoding:  status", "", "Exit status", "",
                                    "Exit status", ""}));
}

TEST_F(RibbonBarTest, TabsSwitchCategoriesAndDoubleClickCollapses)
{
    // Kept to prove at the end that opening the ribbon again restores its full height.
    const int nExpanded = pBar->height();
    Click(pBar, pBar->GetTabRect(1).center());
    EXPECT_EQ(pBar->GetActiveCategory(), pHelp);
    EXPECT_TRUE(pHelp->isVisible());
    EXPECT_FALSE(pHome->isVisible());

    // Help is already active, so the plain click that comes first changes nothing, and the
    // collapse is due to the double click alone.
    DoubleClick(pBar, pBar->GetTabRect(1).center());
    EXPECT_TRUE(pBar->IsCollapsed());
    EXPECT_FALSE(pHelp->isVisible());
    // The window's layout gives the bar its new height only when events are processed, so the
    // height is waited for; the visibility above changes at once.
    EXPECT_TRUE(QTest::qWaitFor([&]() { return pBar->height() == pBar->TabRowHeight(); }));

    // A click on a tab of the collapsed ribbon opens it with that category.
    Click(pBar, pBar->GetTabRect(0).center());
    EXPECT_FALSE(pBar->IsCollapsed());
    EXPECT_EQ(pBar->GetActiveCategory(), pHome);
    EXPECT_TRUE(pHome->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&]() { return pBar->height() == nExpanded; }));
}

// A ribbon with one category whose panels are made for the test.
class RibbonLayoutTest : public ::testing::Test
{
protected:
    // The bar has no parent here and is a window of its own, so a test can give it any width
    // directly.
    void SetUp() override
    {
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::darkBlue);
        icon = QIcon(pixmap);
        pCategory = bar.AddCategory(QStringLiteral("Home"), QStringLiteral("H"));
    }

    // Buttons with an image, which can show large.
    CRibbonPanel* AddPanel(const QStringList& arrLabels, int nFirstID)
    {
        // nFirstID is a copy that counts up by label: three labels from 1 use ids 1, 2 and 3, so a
        // second panel in the same test has to start at 4.
        CRibbonPanel* pPanel = pCategory->AddPanel(QStringLiteral("Panel"));
        for (const QString& strLabel : arrLabels)
            pPanel->Add(new CRibbonButton(actions.Make(nFirstID++, strLabel, {}, icon)));
        return pPanel;
    }

    // Lays the bar out at a width and returns the layouts of a panel's buttons, "L" or "S".
    QString LayoutsAt(int nWidth, const CRibbonPanel* pPanel)
    {
        // RecalcLayout makes the result ready without waiting for events, so it can be read
        // straight away. Three buttons of which only the first is large give "LSS". Some callers
        // want just the resizing and ignore the string.
        bar.resize(nWidth, bar.sizeHint().height());
        bar.RecalcLayout();
        QString strLayouts;
        for (const CRibbonElement* pElement : pPanel->GetElements())
            strLayouts +=
                pElement->GetLayout() == CRibbonElement::ELayout::Large ? QLatin1Char('L') : QLatin1Char('S');
        return strLayouts;
    }

    CActions actions;
    QIcon icon;
    CRibbonBar bar;
    CRibbonCategory* pCategory = nullptr;
};

TEST_F(RibbonLayoutTest, ButtonsTurnSmallFromTheRightAsThePanelNarrows)
{
    CRibbonPanel* pPanel =
        AddPanel({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")}, 1);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    EXPECT_EQ(LayoutsAt(2000, pPanel), QStringLiteral("LLL"));
    // x() is the left margin; doubling it takes the right margin to be the same. Added to a panel
    // width, it gives the bar width at which that panel just fits.
    const int nPad = 2 * pPanel->x(); // the category's margins
    // Four levels for three buttons: all large, one large, all small, and folded. The loop below
    // covers the first three, the last check the fourth.
    ASSERT_EQ(pPanel->GetLevelCount(), 4);
    // There is no "LLS": a single small button would take a column of its own, and here the last
    // two turn small together.
    const QString expected[] = {QStringLiteral("LLL"), QStringLiteral("LSS"), QStringLiteral("SSS")};
    for (int nLevel = 0; nLevel < 3; ++nLevel)
    {
        SCOPED_TRACE(nLevel);
        const int nWidth = pPanel->GetWidthAt(nLevel) + nPad;
        EXPECT_EQ(LayoutsAt(nWidth, pPanel), expected[nLevel]);
        EXPECT_FALSE(pPanel->IsFolded());
        EXPECT_LE(pPanel->geometry().right(), nWidth - 1);
        // Checks the step from the other side: one pixel less than the wider level needs must
        // already give this level. With the exact fit above, this pins down where each change
        // happens.
        if (nLevel > 0)
        {
            EXPECT_LT(pPanel->GetWidthAt(nLevel), pPanel->GetWidthAt(nLevel - 1));
            EXPECT_EQ(LayoutsAt(pPanel->GetWidthAt(nLevel - 1) + nPad - 1, pPanel), expected[nLevel]);
        }
    }
    // Small buttons stack in one column, each one row high.
    const QList<CRibbonElement*> arrButtons = pPanel->GetElements();
    EXPECT_EQ(arrButtons[0]->x(), arrButtons[2]->x());
    EXPECT_LT(arrButtons[0]->geometry().bottom(), arrButtons[1]->y());
    EXPECT_LT(arrButtons[1]->geometry().bottom(), arrButtons[2]->y());

    // Narrower still, the panel folds into one button; wide again, it unfolds.
    LayoutsAt(pPanel->GetWidthAt(2) + nPad - 1, pPanel);
    EXPECT_TRUE(pPanel->IsFolded());
    // Folding must save room even against the narrowest unfolded level, or it would serve no
    // purpose.
    EXPECT_LT(pPanel->width(), pPanel->GetWidthAt(2));
    for (const CRibbonElement* pButton : arrButtons)
        EXPECT_FALSE(pButton->isVisible());
    EXPECT_EQ(LayoutsAt(2000, pPanel), QStringLiteral("LLL"));
    EXPECT_FALSE(pPanel->IsFolded());
    for (const CRibbonElement* pButton : arrButtons)
        EXPECT_TRUE(pButton->isVisible());
}

TEST_F(RibbonLayoutTest, FoldedPanelOpensItsElementsInAPopup)
{
    CRibbonPanel* pPanel =
        AddPanel({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")}, 1);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    // 60 pixels is too narrow for the panel even with all its buttons small.
    LayoutsAt(60, pPanel);
    ASSERT_TRUE(pPanel->IsFolded());
    Click(pPanel);
    ASSERT_TRUE(pPanel->IsPopupVisible());
    // The popup shows the panel at its widest, with its buttons working as usual.
    const QList<CRibbonElement*> arrButtons = pPanel->GetElements();
    for (const CRibbonElement* pButton : arrButtons)
    {
        EXPECT_TRUE(pButton->isVisible());
        EXPECT_EQ(pButton->GetLayout(), CRibbonElement::ELayout::Large);
    }
    // The bar must find an element while it sits in the popup as well, so an owner can still reach
    // it by its action.
    EXPECT_EQ(bar.FindByAction(actions.Of(2)), QList<CRibbonElement*>{arrButtons[1]});
    Click(arrButtons[1]);
    EXPECT_EQ(actions.arrIssued, QList<int>{2});
    EXPECT_FALSE(pPanel->IsPopupVisible());
    EXPECT_FALSE(arrButtons[1]->isVisible());
    // isAncestorOf does not look across windows, so this holds only when the button has been moved
    // back from the popup into the panel itself.
    EXPECT_TRUE(pPanel->isAncestorOf(arrButtons[1]));
}

TEST_F(RibbonLayoutTest, RightPanelNarrowsFirstAndSmallElementsStackInThrees)
{
    CRibbonPanel* pLeft =
        AddPanel({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")}, 1);
    CRibbonPanel* pRight =
        AddPanel({QStringLiteral("Delta"), QStringLiteral("Epsilon"), QStringLiteral("Zeta")}, 4);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    EXPECT_EQ(LayoutsAt(2000, pLeft), QStringLiteral("LLL"));
    // The narrowest bar in which both panels are at their widest. right() is the last column
    // inside the panel, hence the 1, and the left margin stands for the equal one on the right:
    // 599 + 1 + 4 would give 604.
    const int nFull = pRight->geometry().right() + 1 + pLeft->x();
    EXPECT_EQ(LayoutsAt(nFull, pRight), QStringLiteral("LLL"));
    // A single missing pixel must cost the right panel one level and leave the left one untouched.
    const QString strRight = LayoutsAt(nFull - 1, pRight);
    EXPECT_EQ(pRight->GetLevel(), 1);
    EXPECT_EQ(strRight.front(), QLatin1Char('L'));
    EXPECT_EQ(strRight.back(), QLatin1Char('S'));
    EXPECT_EQ(LayoutsAt(nFull - 1, pLeft), QStringLiteral("LLL"));

    // Four small-only elements: three in the first column, the fourth in a second one.
    CRibbonPanel* pChecks = pCategory->AddPanel(QStringLiteral("Checks"));
    QList<CRibbonCheckBox*> arrChecks;
    for (int i = 0; i < 4; ++i)
    {
        // Made without an icon; check boxes show small at any width, so the column rule can be
        // tested even with 2000 pixels to spare.
        arrChecks.append(new CRibbonCheckBox(actions.Make(10 + i, QStringLiteral("Check %1").arg(i))));
        pChecks->Add(arrChecks.last());
    }
    LayoutsAt(2000, pChecks);
    EXPECT_EQ(arrChecks[0]->x(), arrChecks[1]->x());
    EXPECT_EQ(arrChecks[1]->x(), arrChecks[2]->x());
    EXPECT_LT(arrChecks[0]->y(), arrChecks[1]->y());
    EXPECT_LT(arrChecks[1]->y(), arrChecks[2]->y());
    // Further right than the whole first column, not just lower: the fourth box begins a new
    // column.
    EXPECT_GT(arrChecks[3]->x(), arrChecks[0]->geometry().right());
}
} // namespace

namespace
{
// The widgets Tab visits from the focused one until it comes back, at most nMax of them.
QList<QWidget*> TabStops(int nMax = 30)
{
    // The starting widget is left out of the result. With no focus at the start the list is empty,
    // and nMax ends the walk if Tab circles among other widgets and never returns to the start.
    QList<QWidget*> arrStops;
    QWidget* pStart = QApplication::focusWidget();
    for (int i = 0; i < nMax && pStart; ++i)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* pNow = QApplication::focusWidget();
        if (!pNow || pNow == pStart)
            break;
        arrStops.append(pNow);
    }
    return arrStops;
}

void FocusInActiveWindow(QWidget* pWidget)
{
    // Qt gives a widget the keyboard focus only in the active window, so activation is waited for
    // before the focus is set. A failed wait leaves this helper but not the calling test.
    pWidget->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pWidget->window()));
    pWidget->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([pWidget]() { return pWidget->hasFocus(); }));
}
} // namespace

TEST_F(RibbonBarTest, TabGoesThroughTheRibbonInOrderAndEveryStopHasAName)
{
    actions.Of(kPathBox)->setToolTip(QStringLiteral("Output Path")); // a box without a label
    FocusInActiveWindow(pField);
    auto* pPathBox = pHome->findChild<CRibbonEdit*>();
    // The walk starts in the text field, which is therefore not listed. The order is tab row,
    // application button, the active category from left to right, then the Style button, though
    // that one sits on the tab row. The separator is no stop.
    const QList<QWidget*> arrExpected{pBar,
                                      pBar->GetApplicationButton(),
                                      pBar->FindByAction(actions.Of(kOpen))[0],
                                      pRemove,
                                      pCheck,
                                      pCombo,
                                      pPathBox->GetLineEdit(),
                                      pStyle};
    EXPECT_EQ(TabStops(), arrExpected);
    QStringList arrNames;
    for (QWidget* pStop : arrExpected)
        arrNames.append(pStop->accessibleName());
    // "Text Encoding: " is expected without its colon and blank, and the path box, which has no
    // text, under its tooltip.
    EXPECT_EQ(arrNames, (QStringList{"Home tab", "Application menu", "Open PDF", "Remove", "Open Result",
                                     "Text Encoding", "Output Path", "Style"}));
    EXPECT_EQ(pCheck->accessibleDescription(), QStringLiteral("Open Result status"));

    // The application button is named after its tooltip; a display-only box is still reached.
    pBar->GetApplicationButton()->SetToolTipText(QStringLiteral("Converter"));
    EXPECT_EQ(pBar->GetApplicationButton()->accessibleName(), QStringLiteral("Converter"));
    pPathBox->EnableTextEntry(false);
    // The walk before it may have left the focus elsewhere, and TabStops measures from wherever
    // the focus is.
    FocusInActiveWindow(pField);
    EXPECT_TRUE(TabStops().contains(pPathBox->GetLineEdit()));

    // Another category brings its own elements into the order, and the tab row its name.
    pBar->SetActiveCategory(pHelp);
    EXPECT_EQ(pBar->accessibleName(), QStringLiteral("Help tab"));
    FocusInActiveWindow(pField);
    EXPECT_EQ(TabStops(), (QList<QWidget*>{pBar, pBar->GetApplicationButton(),
                                           pBar->FindByAction(actions.Of(kHelp))[0], pStyle}));
}

TEST_F(RibbonBarTest, KeysActOnTheFocusedControlAsAClickDoes)
{
    FocusInActiveWindow(pBar);
    QTest::keyClick(pBar, Qt::Key_Right);
    EXPECT_EQ(pBar->GetActiveCategory(), pHelp);
    // The arrow does not wrap round: at the last tab the category stays as it is.
    QTest::keyClick(pBar, Qt::Key_Right); // the last one stays
    EXPECT_EQ(pBar->GetActiveCategory(), pHelp);
    QTest::keyClick(pBar, Qt::Key_Home);
    EXPECT_EQ(pBar->GetActiveCategory(), pHome);

    FocusInActiveWindow(pCheck);
    QTest::keyClick(pCheck, Qt::Key_Space);
    EXPECT_EQ(actions.arrIssued, QList<int>{kOpenResult});
    FocusInActiveWindow(pRemove);
    QTest::keyClick(pRemove, Qt::Key_Return);
    EXPECT_EQ(actions.arrIssued, (QList<int>{kOpenResult, kRemove}));

    FocusInActiveWindow(pCombo);
    QTest::keyClick(pCombo, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(pCombo->IsDroppedDown());
    EXPECT_EQ(pCombo->GetDropDown()->GetList()->accessibleName(), QStringLiteral("Text Encoding"));
    pCombo->CloseDropDown();

    FocusInActiveWindow(pBar->GetApplicationButton());
    QTest::keyClick(pBar->GetApplicationButton(), Qt::Key_Return);
    EXPECT_TRUE(Menu()->isVisible());
    // Closed by hand, because an open popup would take the keys meant for the path box below.
    Menu()->hide();

    // Return in a text box is the box's own: it does not also act on the element around it.
    auto* pPathBox = pHome->findChild<CRibbonEdit*>();
    FocusInActiveWindow(pPathBox->GetLineEdit());
    QTest::keyClicks(pPathBox->GetLineEdit(), QStringLiteral("/tmp/"));
    QTest::keyClick(pPathBox->GetLineEdit(), Qt::Key_Return);
    // Exactly one new entry: typing the five characters triggers nothing, and Return triggers the
    // box's action once. A Return that also reached the element around the field would add
    // another.
    EXPECT_EQ(actions.arrIssued, (QList<int>{kOpenResult, kRemove, kPathBox}));
}

TEST_F(RibbonLayoutTest, AFoldedPanelOpensFromTheKeyboardAndItsElementsComeBackInOrder)
{
    CRibbonPanel* pPanel =
        AddPanel({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")}, 1);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    LayoutsAt(60, pPanel);
    ASSERT_TRUE(pPanel->IsFolded());
    EXPECT_EQ(pPanel->accessibleName(), QStringLiteral("Panel"));
    FocusInActiveWindow(pPanel);
    QTest::keyClick(pPanel, Qt::Key_Return);
    ASSERT_TRUE(pPanel->IsPopupVisible());
    const QList<CRibbonElement*> arrButtons = pPanel->GetElements();
    // Opened from the keyboard, the popup puts the focus on its first element, so the user can go
    // on without the mouse.
    EXPECT_TRUE(arrButtons[0]->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_FALSE(pPanel->IsPopupVisible());

    // Unfolded, the panel is no stop of its own, and its buttons follow in their order.
    LayoutsAt(2000, pPanel);
    FocusInActiveWindow(&bar);
    // The buttons have been moved into the popup's window and back, which takes them out of the
    // ribbon's Tab order. They must return to their old places and not simply be added at the end.
    EXPECT_EQ(TabStops(),
              (QList<QWidget*>{bar.GetApplicationButton(), arrButtons[0], arrButtons[1], arrButtons[2]}));
}

// In a narrow window the Options panel folds into its button: its key tip opens the popup,
// where its elements show theirs; Escape closes the popup and goes back to the category's
// badges.
TEST_F(RibbonBarTest, KeyTipsReachTheElementsOfAFoldedPanel)
{
    FoldOptions();
    PressAlt();
    Type(QStringLiteral("H"));
    // A folded panel counts as one element with its own key, so N stands here for both the check
    // box and the list.
    EXPECT_EQ(pBar->GetVisibleKeyTips(), (QStringList{"O", "R", "N"}));
    Type(QStringLiteral("N"));
    ASSERT_TRUE(pOptions->IsPopupVisible());
    EXPECT_EQ(pBar->GetVisibleKeyTips(), (QStringList{"E", "T"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(pOptions->IsPopupVisible());
    EXPECT_EQ(pBar->GetVisibleKeyTips(), (QStringList{"O", "R", "N"}));

    // Typed without a new Alt: the Escape above closed the popup but stayed in key-tip mode on
    // Home's badges, so N and T go on from there.
    Type(QStringLiteral("NT"));
    EXPECT_TRUE(pCombo->IsDroppedDown());
    EXPECT_FALSE(pBar->IsKeyTipMode());
    pCombo->CloseDropDown();
    // Opening the list ends key-tip mode but leaves the popup around it open, so the test closes
    // it before it starts afresh.
    pOptions->GetPopup()->hide();

    PressAlt();
    Type(QStringLiteral("HNE"));
    EXPECT_EQ(actions.arrIssued, QList<int>{kOpenResult});
    // Triggering an element closes the popup by itself, unlike opening a list inside it.
    EXPECT_FALSE(pOptions->IsPopupVisible());
    EXPECT_FALSE(pBar->IsKeyTipMode());
    EXPECT_EQ(pField->text(), QString()); // no key reached the field
}

// The popup of a folded panel opens inside the window, wide enough for every element, and
// Tab goes through its elements.
TEST_F(RibbonBarTest, AFoldedPanelsPopupStaysInsideTheWindowAndTabGoesThroughIt)
{
    // Away from the screen's corner, so that the window's edges differ from the screen's and a
    // popup kept merely within the screen would not pass unnoticed on the left.
    window.move(40, 30);
    FoldOptions();
    FocusInActiveWindow(pOptions);
    QTest::keyClick(pOptions, Qt::Key_Return);
    ASSERT_TRUE(pOptions->IsPopupVisible());
    const QRect rcPopup = pOptions->GetPopup()->geometry();
    const QRect rcWindow(window.mapToGlobal(QPoint(0, 0)), window.size());
    EXPECT_GE(rcPopup.left(), rcWindow.left());
    EXPECT_LE(rcPopup.right(), rcWindow.right());
    // The geometry is relative to the element's parent, so it can be compared with the popup's own
    // rectangle because the elements sit directly in the popup while it is open.
    for (const CRibbonElement* pElement : pOptions->GetElements())
        EXPECT_TRUE(pOptions->GetPopup()->rect().contains(pElement->geometry()))
            << pElement->accessibleName().toStdString();

    // Looked up in the popup and not in the category, since the box has been moved there for as
    // long as the popup is open.
    auto* pPathBox = pOptions->GetPopup()->findChild<CRibbonEdit*>();
    ASSERT_NE(pPathBox, nullptr);
    EXPECT_TRUE(pCheck->hasFocus());
    QList<QWidget*> arrStops;
    for (int i = 0; i < 3; ++i)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        arrStops.append(QApplication::focusWidget());
    }
    // Three stops for three elements: from the check box to the list, to the text box and back to
    // the check box, so Tab stays within the popup.
    EXPECT_EQ(arrStops, (QList<QWidget*>{pCombo, pPathBox->GetLineEdit(), pCheck}));
}

// The popup holds the mouse while it is open: once it closes, the folded panel is drawn at
// rest again unless the pointer is over it.
TEST_F(RibbonLayoutTest, AFoldedPanelIsAtRestOnceItsPopupCloses)
{
    CRibbonPanel* pPanel =
        AddPanel({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")}, 1);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    LayoutsAt(60, pPanel);
    ASSERT_TRUE(pPanel->IsFolded());
    // The reference picture, taken before any hover event; the comparison at the end is against
    // this one.
    const QImage rest = pPanel->grab().toImage();
    QHoverEvent enter(QEvent::HoverEnter, QPointF(5, 5), QPointF(pPanel->mapToGlobal(QPoint(5, 5))),
                      QPointF(-1, -1));
    QApplication::sendEvent(pPanel, &enter);
    // Proves that hovering changes the picture. Without it, the last check would also pass for a
    // panel that never shows the hot state.
    ASSERT_NE(pPanel->grab().toImage(), rest); // hot under the pointer

    Click(pPanel);
    ASSERT_TRUE(pPanel->IsPopupVisible());
    const QList<CRibbonElement*> arrButtons = pPanel->GetElements();
    // Moves the real pointer off the panel and onto the button in the popup. The panel gets no
    // leave event from this test, so it has to work out for itself, once the popup closes, that
    // the pointer is no longer over it.
    QCursor::setPos(arrButtons[1]->mapToGlobal(arrButtons[1]->rect().center()));
    Click(arrButtons[1]);
    ASSERT_FALSE(pPanel->IsPopupVisible());
    EXPECT_EQ(pPanel->grab().toImage(), rest);
}
