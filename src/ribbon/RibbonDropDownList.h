// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ribbon/RibbonTheme.h"

#include <QFrame>
#include <QStringList>

class QListWidget;

// The list a drop-down element opens: a popup below the element's field with one row per
// item, the pointer's row highlighted. A click or Return picks a row; Escape or a click
// elsewhere closes it. When resizable, a grip strip at the bottom lets the user drag the list
// taller or shorter.
class CRibbonDropDownList : public QFrame
{
    Q_OBJECT

public:
    static constexpr int kGripHeight = 10;
    static constexpr int kMaxVisibleRows = 12;

    explicit CRibbonDropDownList(QWidget* pOwner);

    void SetItems(const QStringList& arrItems, int nCurSel);
    void SetResizable(bool bResizable);
    bool IsResizable() const { return m_bResizable; }
    // Shows the list below rcAnchor (global coordinates; above it when the screen has no room
    // below), at least nMinWidth wide.
    void Open(const QRect& rcAnchor, int nMinWidth);

    // The look the list paints with, handed down by the element that opens it.
    void SetTheme(const CRibbonTheme& theme);
    const CRibbonTheme& GetTheme() const { return m_theme; }

    QListWidget* GetList() const { return m_pList; }
    // The grip strip, in the popup's coordinates; empty when the list is not resizable.
    QRect GetGripRect() const;
    // The smallest height the grip allows: three rows.
    int MinimumListHeight() const;

Q_SIGNALS:
    void ItemChosen(int nIndex);
    void Closed();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

private:
    int RowHeight() const;
    void Choose(int nIndex);

    QListWidget* m_pList = nullptr;
    CRibbonTheme m_theme = CRibbonTheme::Default();
    bool m_bResizable = false;
    bool m_bDragging = false;
    int m_nDragStartY = 0;      // global y where the grip drag started
    int m_nDragStartHeight = 0; // popup height when the grip drag started
};
