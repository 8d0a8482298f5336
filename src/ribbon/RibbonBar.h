// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ribbon/RibbonTheme.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAction;
class CRibbonApplicationButton;
class CRibbonCategory;
class CRibbonElement;
class CRibbonKeyTip;
class CRibbonPanel;

// The ribbon: a tab row (application button on the left, one tab per category, extra elements
// on the right) over the active category's panels. Its elements show the owner's actions: the
// owner hears of a click through the action, and sets the states on the action, which every
// element showing it follows.
//
// Keyboard: pressing and releasing Alt in the bar's window shows key-tip badges on the
// application button, the tabs and the tab-row elements. Typing a tab's key selects that
// category and shows the badges of its elements, and of its folded panels in their place;
// typing an element's key activates it (a button triggers its action, a list opens, a check
// box toggles); typing a folded panel's key opens its popup and shows the badges of the
// elements in it; typing the application button's key opens its menu and shows the badges
// of the menu's buttons and recent files. Escape goes back one level (closing the menu or
// the popup), and leaves key-tip mode at the top; Alt or a click leaves it too.
// Tab goes through the tab row (where Left, Right, Home and End choose the category), the
// application button, the active category's elements and the tab-row elements, in the order
// they are shown; a click takes no focus.
class CRibbonBar : public QWidget
{
    Q_OBJECT

public:
    explicit CRibbonBar(QWidget* pParent = nullptr);
    ~CRibbonBar() override;

    CRibbonApplicationButton* GetApplicationButton() { return m_pAppButton; }

    // Adds a category; the first one becomes the active one.
    CRibbonCategory* AddCategory(const QString& strName, const QString& strKeyTip);
    QList<CRibbonCategory*> GetCategories() const { return m_arrCategories; }
    CRibbonCategory* GetActiveCategory() const { return m_pActive; }
    void SetActiveCategory(CRibbonCategory* pCategory);

    // Takes the element (the bar owns it from now on) and shows it small on the right of the
    // tab row. Several such elements stand left to right in the order they were added.
    void AddToTabs(CRibbonElement* pElement);
    QList<CRibbonElement*> GetTabElements() const;

    // Every element that shows the action: in the categories, on the tab row and in the
    // application menu.
    QList<CRibbonElement*> FindByAction(const QAction* pAction) const;
    QList<CRibbonElement*> GetAllElements() const;

    // The look of the whole ribbon: the bar hands it down to its categories (and their panels
    // and elements), the tab-row elements, the application button (and its menu) and the key
    // tips, and to each of them added later.
    void SetTheme(const CRibbonTheme& theme);
    const CRibbonTheme& GetTheme() const { return m_theme; }

    // Key-tip mode, as pressing and releasing Alt starts it.
    void ShowKeyTips();
    void HideKeyTips();
    bool IsKeyTipMode() const { return m_eKeyTipLevel != EKeyTipLevel::None; }
    // The keys of the badges now shown, in the order they were placed.
    QStringList GetVisibleKeyTips() const;

    // A collapsed ribbon shows the tab row only; double-clicking a tab switches.
    void SetCollapsed(bool bCollapsed);
    bool IsCollapsed() const { return m_bCollapsed; }

    // The rectangle of a category's tab, in the bar's coordinates.
    QRect GetTabRect(int nIndex) const { return m_arrTabRects.value(nIndex); }
    int TabRowHeight() const;

    void RecalcLayout();
    // Puts the ribbon's controls into the Tab order in the order they are shown (RecalcLayout
    // does it, and a panel that folds or unfolds has it done).
    void UpdateTabOrder();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    bool event(QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void focusInEvent(QFocusEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;

private:
    enum class EKeyTipLevel
    {
        None,
        Top,      // application button, tabs, tab-row elements
        Category, // the active category's elements, and its folded panels
        Panel,    // the elements in the popup of a folded panel
        Menu,     // the application menu's buttons and recent files
    };
    struct SKeyTip
    {
        QString strKeys; // upper case
        bool bEnabled = true;
        QPointer<CRibbonKeyTip> pBadge;
        std::function<void()> fnAction;
    };

    void ShowKeyTipLevel(EKeyTipLevel eLevel);
    void AddKeyTip(QWidget* pHost, const QString& strKeys, const QPoint& ptCentre, bool bEnabled,
                   std::function<void()> fnAction);
    void AddElementKeyTip(QWidget* pHost, CRibbonElement* pElement);
    void ClearKeyTips();
    void ActivateFromKeyTip(CRibbonElement* pElement);
    void OpenPanelFromKeyTip(CRibbonPanel* pPanel);
    bool HandleKeyTipKey(QKeyEvent* pEvent);
    bool IsOwnWindow(QObject* pObject) const;
    int TabAt(const QPoint& pt) const;

    CRibbonApplicationButton* m_pAppButton = nullptr;
    QList<CRibbonCategory*> m_arrCategories;
    CRibbonCategory* m_pActive = nullptr;
    QList<QPointer<CRibbonElement>> m_arrTabElements;
    QList<QRect> m_arrTabRects;
    int m_nHotTab = -1;
    CRibbonTheme m_theme;
    bool m_bCollapsed = false;
    bool m_bPressExpanded = false; // the press before a double click expanded the ribbon
    bool m_bAltPressed = false;    // Alt went down with no other key since
    EKeyTipLevel m_eKeyTipLevel = EKeyTipLevel::None;
    QList<SKeyTip> m_arrKeyTips;
    QPointer<CRibbonPanel> m_pKeyTipPanel; // the folded panel whose popup shows badges
    QString m_strTyped;
};
