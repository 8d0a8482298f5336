// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ribbon/RibbonTheme.h"

#include <QFrame>
#include <QList>
#include <QPointer>

class CRibbonElement;
class CRibbonRecentFilesList;

// The popup of the application button: a column of command buttons (32 px icons, text beside
// them) on the left, the recent-files list on the right and a row of buttons at the bottom
// right. Up and Down move the keyboard focus through the buttons; Escape or a click elsewhere
// closes it.
class CRibbonApplicationMenu : public QFrame
{
    Q_OBJECT

public:
    explicit CRibbonApplicationMenu(QWidget* pOwner);

    // Takes the element (the menu owns it from now on): left column, or bottom row.
    void Add(CRibbonElement* pElement);
    void AddToBottom(CRibbonElement* pElement);
    QList<CRibbonElement*> GetElements() const;
    QList<CRibbonElement*> GetBottomElements() const;
    CRibbonRecentFilesList* AddRecentFilesList(const QString& strLabel, int nWidth);
    CRibbonRecentFilesList* GetRecentFilesList() const { return m_pRecent; }

    // The look the menu paints with, handed down by the application button; the menu passes it
    // on to its elements and its recent-files list.
    void SetTheme(const CRibbonTheme& theme);
    const CRibbonTheme& GetTheme() const { return m_theme; }

    // Lays the menu out at its natural size.
    void RecalcLayout();
    QSize sizeHint() const override;
    // Lays the menu out and shows it with its top-left corner at ptGlobal (kept on the screen).
    void Popup(const QPoint& ptGlobal);

Q_SIGNALS:
    void Closed();

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    void Adopt(CRibbonElement* pElement);
    int LeftWidth() const;
    int ColumnHeight() const;
    int BottomHeight() const;
    QRect LeftRect() const;
    QRect RightRect() const;

    QList<QPointer<CRibbonElement>> m_arrElements;
    QList<QPointer<CRibbonElement>> m_arrBottom;
    CRibbonRecentFilesList* m_pRecent = nullptr;
    CRibbonTheme m_theme = CRibbonTheme::Default();
};
