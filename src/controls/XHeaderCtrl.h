// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/XHeaderCtrlData.h"

#include <QColor>
#include <QHeaderView>
#include <QTimer>

#include <memory>
#include <vector>

// Column header that paints its own sections through the style and can show a check box in
// front of a column title. Clicking a box toggles it (a mixed box becomes checked) and reports
// the column; the owner list applies the new state to its rows.
class CXHeaderCtrl : public QHeaderView
{
    Q_OBJECT
public:
    static constexpr int kMargin = 5;         // left inset of the content, right inset of the title
    static constexpr int kLeaveCheckMs = 100; // how often the pointer is checked while over an item

    explicit CXHeaderCtrl(QWidget* pParent = nullptr);
    ~CXHeaderCtrl() override;

    // Makes sure column nCol has a record; a state other than 0 gives it a check box in that
    // state (1 unchecked, 2 checked, 3 mixed). The records grow in steps of ten.
    void AddHeaderColumnRecord(int nCol, int nState);
    XHEADERCTRLDATA* GetColumnRecord(int nCol) const;

    // 0 when the column has no check box.
    int GetCheckboxState(int nCol) const;
    // Sets the box of nCol (which must have one) to nState and repaints it.
    bool SetCheckboxState(int nCol, int nState);

    void EnableCheckboxes(bool bEnable) { m_bCheckboxesEnabled = bEnable; }
    bool CheckboxesEnabled() const { return m_bCheckboxesEnabled; }
    // Aligns every title the same way; an empty value returns to each column's own alignment.
    void SetForcedAlignment(Qt::Alignment nAlign)
    {
        m_nForcedAlign = nAlign;
        viewport()->update();
    }
    void SetTitleColour(int nCol, const QColor& crTitle);

    int GetHotItem() const { return m_nHotItem; }
    int GetHotCheckboxColumn() const { return m_nHotCheckbox; }
    bool IsTracking() const { return m_bTracking; }

    // The section under a point of the viewport, or -1.
    int HitTestItem(const QPoint& pt) const;
    // Where the box of a section is drawn, given the section's rectangle.
    static QRect CheckboxRect(const QRect& rcSection);

Q_SIGNALS:
    // A column's check box was clicked (nRow is always -1).
    void WM_XHEADERCTRL_CHECKBOX_CLICKED(int nRow, int nCol);

protected:
    void paintSection(QPainter* pPainter, const QRect& rect, int nLogical) const override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    bool viewportEvent(QEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;

private:
    QRect SectionRect(int nLogical) const;
    bool PointOnCheckbox(int nCol, const QPoint& pt) const;
    void HandleLeftDown(QMouseEvent* pEvent);
    void OnMouseLeave();
    void OnLeaveTimer();
    void RepaintSection(int nCol);
    void ClearHotCheckbox();

    std::vector<std::unique_ptr<XHEADERCTRLDATA>> m_arrColumns;
    int m_nHotItem = -1;
    int m_nHotCheckbox = -1;
    bool m_bTracking = false;
    QTimer m_timerLeave;
    QColor m_crText; // title colour, read from the palette when the header is created and when it changes
    Qt::Alignment m_nForcedAlign;
    bool m_bCheckboxesEnabled = true;
};
