#pragma once

#include "ribbon/RibbonElement.h"

#include <QMenu>
#include <QPointer>

// A push button with a small and a large image. In a panel it shows large (image above a
// label of up to two lines) or small (image left of the label); on the tab row and in the
// application menu its container chooses. A button with a menu opens the menu instead of
// issuing a command.
class CRibbonButton : public CRibbonElement
{
    Q_OBJECT

public:
    CRibbonButton(int nID, const QString& strText, int nSmallImage = -1, int nLargeImage = -1,
                  bool bAlwaysShowDescription = false);

    // Gives the button a drop-down menu, opened below the button, left-aligned or aligned with
    // the button's right edge. The button keeps no ownership unless the menu has no parent.
    void SetMenu(QMenu* pMenu, bool bRightAlign = false);
    QMenu* GetMenu() const { return m_pMenu; }
    bool IsMenuRightAligned() const { return m_bRightAlign; }

    int GetSmallImage() const { return m_nSmallImage; }
    int GetLargeImage() const { return m_nLargeImage; }
    // In the application menu, shows the description under the label.
    bool IsAlwaysShowDescription() const { return m_bAlwaysShowDescription; }

    // Opens the menu (a button with a menu), or issues the command.
    void Activate() override;
    bool CanBeLarge() const override { return m_nLargeImage >= 0; }
    QSize SizeFor(ELayout eLayout) const override;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

private:
    void ShowMenu();
    QIcon IconFor(ELayout eLayout) const;
    bool HasArrow() const { return m_pMenu != nullptr; }

    int m_nSmallImage = -1;
    int m_nLargeImage = -1;
    bool m_bAlwaysShowDescription = false;
    QPointer<QMenu> m_pMenu;
    bool m_bRightAlign = false;
    bool m_bMenuOpen = false; // the button's menu is showing
};
