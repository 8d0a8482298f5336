// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ribbon/RibbonElement.h"

#include <QMenu>
#include <QPointer>

// A push button showing an action. In a panel a button with an image shows large (the 32 px
// image above a label of up to two lines) or small (the 16 px image left of the label); one
// without an image is always small. On the tab row and in the application menu its container
// chooses. A checked action gives the button a pressed face. A button with a menu opens the
// menu instead of triggering the action.
class CRibbonButton : public CRibbonElement
{
    Q_OBJECT

public:
    explicit CRibbonButton(QAction* pAction, bool bAlwaysShowDescription = false);

    // Gives the button a drop-down menu, opened below the button, left-aligned or aligned with
    // the button's right edge. The button keeps no ownership unless the menu has no parent.
    void SetMenu(QMenu* pMenu, bool bRightAlign = false);
    QMenu* GetMenu() const { return m_pMenu; }
    bool IsMenuRightAligned() const { return m_bRightAlign; }

    // In the application menu, shows the description under the label.
    bool IsAlwaysShowDescription() const { return m_bAlwaysShowDescription; }

    // Opens the menu (a button with a menu), or triggers the action.
    void Activate() override;
    bool CanBeLarge() const override { return !GetIcon().isNull(); }
    QSize SizeFor(ELayout eLayout) const override;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

private:
    void ShowMenu();
    bool HasArrow() const { return m_pMenu != nullptr; }

    bool m_bAlwaysShowDescription = false;
    QPointer<QMenu> m_pMenu;
    bool m_bRightAlign = false;
    bool m_bMenuOpen = false; // the button's menu is showing
};
