// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ribbon/RibbonTheme.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QAction;

// Base of everything a ribbon shows in its panels, on its tab row and in its application menu.
// An element shows a QAction: the action's icon text is its label, its icon the element's image,
// its tooltip the tooltip title, its status tip the description, and its key tip (see SetKeyTip)
// the badge the element shows in key-tip mode. The element follows the action's enabled and
// checked states as they change, and a click or the key tip triggers the action. Any number of
// elements (and menus) may show the same action. Its container lays it out (see ELayout).
//
// The keyboard reaches every element with Tab (a click leaves the focus where it was): Return
// and Space then do what a click does. Its accessible name is the action's label (without the
// mnemonic mark and a trailing colon), or the action's tooltip when the label is empty; its
// accessible description is the status tip.
//
// While the pointer or the keyboard focus is on an element, the element sends the action's
// status tip to its window as a QStatusTipEvent (from the application menu and a folded panel's
// popup, to the window the ribbon sits in), and an empty one when it leaves.
class CRibbonElement : public QWidget
{
    Q_OBJECT

public:
    // How the container shows the element.
    enum class ELayout
    {
        Small,      // one row: 16 px icon with the text right of it
        Large,      // the panel's full height: 32 px icon with the text below it
        MenuItem,   // a row of the application menu: 32 px icon with the text right of it
        MenuBottom, // the bottom row of the application menu: a framed small button
    };

    explicit CRibbonElement(QAction* pAction = nullptr, QWidget* pParent = nullptr);

    QAction* GetAction() const { return m_pAction; }
    // The action's icon text; empty without an action.
    QString GetText() const { return m_strText; }
    QIcon GetIcon() const;

    // The letter(s) on the key-tip badge of every element that shows the action; typing them
    // activates the element. Kept on the action, so that all its elements agree.
    static void SetKeyTip(QAction* pAction, const QString& strKeys);
    static QString KeyTipOf(const QAction* pAction);
    QString GetKeys() const { return KeyTipOf(m_pAction); }

    // Tooltip title: the action's tooltip, or the text set here for this element alone.
    void SetToolTipText(const QString& strTitle);
    QString GetToolTipText() const;
    // Body of the tooltip: the action's status tip, or the text set here for this element alone.
    void SetDescription(const QString& strText);
    QString GetDescription() const;
    // The tooltip as rich text: the title in bold, the description below it.
    QString GetToolTipHtml() const;

    bool IsChecked() const;

    // What a click or the element's key tip does; nothing while the element is disabled.
    // The base triggers the action.
    virtual void Activate();

    ELayout GetLayout() const { return m_eLayout; }
    void SetLayout(ELayout eLayout);
    // Whether the element has a large form (a button with an image).
    virtual bool CanBeLarge() const { return false; }
    // The size the element wants in the given layout; a large element gets the panel's height.
    virtual QSize SizeFor(ELayout eLayout) const;
    QSize sizeHint() const override { return SizeFor(m_eLayout); }

    // Elements with a label in front of a field (lists, text boxes) line their fields up when
    // they share a panel column: the natural width of the label part, the width of the field,
    // and the label width to use (at least the natural one).
    virtual bool HasField() const { return false; }
    virtual int GetLabelWidth() const { return 0; }
    virtual int GetFieldWidth() const { return 0; }
    virtual void SetLabelWidth(int nWidth) { (void)nWidth; }

    bool IsHot() const { return m_bHot; }

    // The look the element paints with; its container hands it down (the default look until
    // then).
    void SetTheme(const CRibbonTheme& theme);
    const CRibbonTheme& GetTheme() const { return m_theme; }

    // The name an element showing the action gives assistive tools; empty without an action.
    static QString AccessibleNameOf(const QAction* pAction);

    // The elements of a guarded list that still exist, in order. Containers keep guarded
    // lists, so that an element the owner deletes simply drops out.
    static QList<CRibbonElement*> Live(const QList<QPointer<CRibbonElement>>& arrElements);

Q_SIGNALS:
    // A menu or list of the element is about to open.
    void AboutToShowMenu();

protected:
    bool event(QEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;
    void focusInEvent(QFocusEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

    // Triggers the action, after closing the popup the element sits in (the application menu,
    // a folded panel's popup), so that whatever the action opens does not appear under it.
    void TriggerAction();

    // The label colour: the tab row's text colour there, the element text colour elsewhere,
    // faded while the element is disabled.
    QColor LabelColour() const;
    // Called when the layout or the label changed; the default asks the container to lay out anew.
    virtual void OnSizeChanged();

    void SetHot(bool bHot);
    // Gives the element, and the text boxes it is made of, the action's accessible name and
    // description. Elements that make text boxes call it once they have made them.
    void UpdateAccessibleName();

    // Click handling shared by the elements that act on a click: a left press marks the
    // element pressed, and a left release over it activates it. Each returns false for
    // an event it leaves to the caller.
    bool BeginPress(QMouseEvent* pEvent);
    bool EndPress(QMouseEvent* pEvent);
    bool IsPressed() const { return m_bPressed; }

private:
    void OnActionChanged();
    void ShowStatusTip(bool bOn);

    QPointer<QAction> m_pAction;
    QString m_strText;       // the action's icon text as last laid out
    bool m_bHasIcon = false; // whether the action had an icon then
    std::optional<QString> m_strToolTip;
    std::optional<QString> m_strDescription;
    ELayout m_eLayout = ELayout::Small;
    CRibbonTheme m_theme = CRibbonTheme::Default();
    bool m_bHot = false;
    bool m_bPressed = false; // left button held down on the element
};
