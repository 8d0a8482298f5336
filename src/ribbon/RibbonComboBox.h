// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ribbon/RibbonElement.h"

#include <QStringList>

class CRibbonDropDownList;
class QLineEdit;

// A drop-down list with its label (the action's icon text, and its icon when it has one) on the
// left of the field. A selection-only list shows the selected item in the field; with an edit
// box the field is a text box the user can type into. Clicking the field (or the element's key
// tip) opens the list; picking an item, also the one already selected, selects it and triggers
// the action, whose owner reads the selection; so does Return in the edit box. From the
// keyboard, Return and Space open a selection-only list, F4 and Alt+Down any list.
class CRibbonComboBox : public CRibbonElement
{
    Q_OBJECT

public:
    CRibbonComboBox(QAction* pAction, bool bHasEditBox, int nWidth);

    // Appends an item; returns its index.
    int AddItem(const QString& strItem);
    int GetCount() const { return int(m_arrItems.size()); }
    QString GetItem(int nIndex) const;
    void RemoveAllItems();
    // Selects item nIndex. An index at or beyond the number of items is refused (false, the
    // selection stays); a negative index clears the selection, so the field shows no item.
    bool SelectItem(int nIndex);
    // The selected item, -1 when none.
    int GetCurSel() const { return m_nCurSel; }
    // The text in the field: what was typed into the edit box, or the selected item.
    QString GetEditText() const;

    // Widens the field, for as long as the list has its items, so that the widest of them shows
    // whole; the width given at the start is then the least the field takes.
    void FitFieldToItems();

    // Whether the user may drag the open list taller or shorter.
    void EnableDropDownListResize(bool bEnable) { m_bResizable = bEnable; }
    bool IsDropDownListResizable() const { return m_bResizable; }

    // Opens the list.
    void Activate() override;
    void ShowDropDown();
    void CloseDropDown();
    bool IsDroppedDown() const;
    // The open (or last opened) list; null before the list was first opened.
    CRibbonDropDownList* GetDropDown() const { return m_pDropDown; }
    // The field's rectangle in the element's coordinates.
    QRect GetFieldRect() const;

    QSize SizeFor(ELayout eLayout) const override;
    bool HasField() const override { return true; }
    int GetLabelWidth() const override;
    int GetFieldWidth() const override { return FieldWidth() + 1; }
    void SetLabelWidth(int nWidth) override;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void OnItemChosen(int nIndex);
    int FieldHeight() const;
    int FieldWidth() const;
    void PlaceEdit(); // the edit box over the field's text area

    bool m_bHasEditBox = false;
    int m_nWidth = 0;
    bool m_bFitItems = false;
    QStringList m_arrItems;
    int m_nCurSel = -1;
    bool m_bResizable = false;
    int m_nLabelWidth = -1; // the width given by the panel; -1: the natural width
    QLineEdit* m_pEdit = nullptr;
    CRibbonDropDownList* m_pDropDown = nullptr;
};
