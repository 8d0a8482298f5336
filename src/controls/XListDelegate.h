// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/XButton.h"
#include "controls/XCheckbox.h"

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include <vector>

class CXEdit;
class QAbstractItemView;

// Paints the cells of a report list and handles what happens inside them. Everything it
// shows comes from the model through roles, so that a row's state lives in the model alone:
// the display text, the tooltip (the text when there is none), the alignment (the column
// header's when the cell has none), a check box when the flags say user-checkable (checked
// when the check state is Qt::Checked), a push button when the cell has kButtonCaptionRole
// data, and an in-place editor when the flags say editable.
//
// A click on a box hands the toggled state to the model (setData with Qt::CheckStateRole) and
// reports the box; a click on a button is only reported. An edit ends in the model too
// (setData with Qt::EditRole), which decides what the cell then shows.
//
// Only one box or button is ever hot or pressed, so that state is kept here, for the cell
// under the pointer, and not per row.
class CXListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // The role of a cell's data that gives the cell its push button, with this caption.
    static constexpr int kButtonCaptionRole = Qt::UserRole + 1;

    static constexpr int kTextInset = 5;      // horizontal inset of cell text on each side
    static constexpr int kCheckboxInset = 5;  // left inset of a check box in a cell with text
    static constexpr int kButtonRowExtra = 5; // a row with a button is this much taller than its text

    // The part of a cell a point is on.
    enum class EPart
    {
        None,
        Checkbox,
        Button,
    };

    explicit CXListDelegate(QAbstractItemView* pView);
    ~CXListDelegate() override;

    // Look: whole-row highlight, grid lines between cells, and selection kept visible (in the
    // button colour) while the list has no focus; texts that do not fit end in "...". All
    // start off.
    void SetFullRowSelect(bool bOn) { m_bFullRowSelect = bOn; }
    void SetGridLines(bool bOn) { m_bGridLines = bOn; }
    void SetShowSelectionAlways(bool bOn) { m_bShowSelAlways = bOn; }
    void SetEllipsis(bool bOn) { m_bEllipsis = bOn; }
    bool GetEllipsis() const { return m_bEllipsis; }
    // The editor of the column's cells keeps only the digits of what is typed or pasted.
    void SetColumnDigitsOnly(int nCol, bool bOn);
    bool IsColumnDigitsOnly(int nCol) const;

    // What a cell shows, read through the roles.
    static QString TipOf(const QModelIndex& index);
    static bool HasCheckbox(const QModelIndex& index);
    static bool IsChecked(const QModelIndex& index);
    static bool HasButton(const QModelIndex& index);
    // Left, centred or right.
    static Qt::Alignment AlignmentOf(const QModelIndex& index);

    // Where the parts of a cell are, given the cell's rectangle.
    static QRect CheckboxRect(const QRect& rcCell, bool bTextEmpty);
    QRect ButtonRect(const QRect& rcCell, const QModelIndex& index) const;
    EPart PartAt(const QRect& rcCell, const QModelIndex& index, const QPoint& pt) const;

    // The pointer's state: the part it is over, and the part the left button went down on.
    bool IsHot(const QModelIndex& index, EPart ePart) const { return m_eHot == ePart && m_hot == index; }
    bool IsPressed(const QModelIndex& index, EPart ePart) const
    {
        return m_ePressed == ePart && m_pressed == index;
    }
    EPart PressedPart() const { return m_ePressed; }
    void ClearPressed();
    void ClearHot();

    // QStyledItemDelegate
    void paint(QPainter* pPainter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* pParent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* pEditor, const QModelIndex& index) const override;
    void setModelData(QWidget* pEditor, QAbstractItemModel* pModel, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* pEditor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    bool editorEvent(QEvent* pEvent, QAbstractItemModel* pModel, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* pEvent, QAbstractItemView* pView, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

Q_SIGNALS:
    // The user clicked the cell's box; the model has been given the toggled state.
    void CheckboxClicked(const QModelIndex& index);
    // The user clicked the cell's button.
    void ButtonClicked(const QModelIndex& index);
    // An editor has been made for the cell.
    void EditorOpened(CXEdit* pEditor, const QModelIndex& index) const;
    // The user ended the edit: with its text (Enter, or the focus went elsewhere) or without
    // (Escape). The view then commits the text, if kept, and closes the editor, unless it has
    // let go of the editor already.
    void EditorDone(CXEdit* pEditor, bool bKeepText);
    // An edit ended with strText, which the model took or refused.
    void EditCommitted(const QModelIndex& index, const QString& strText, bool bTaken) const;

protected:
    // The editor ends its edits itself (Enter and losing the focus keep the text, Escape drops
    // it), each exactly once; the delegate's own key and focus handling would end them twice.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void Repaint(const QModelIndex& index) const;
    void SetHot(const QModelIndex& index, EPart ePart);
    void CellColours(const QStyleOptionViewItem& option, const QModelIndex& index, QColor* pcrText,
                     QColor* pcrBack) const;

    QAbstractItemView* m_pView;
    bool m_bFullRowSelect = false;
    bool m_bGridLines = false;
    bool m_bShowSelAlways = false;
    bool m_bEllipsis = false;
    std::vector<bool> m_arrDigitsOnly; // per column; missing entries are off

    QPersistentModelIndex m_hot;
    EPart m_eHot = EPart::None;
    QPersistentModelIndex m_pressed;
    EPart m_ePressed = EPart::None;

    // One box and one button draw every cell's, set up for each cell in turn.
    mutable CXCheckbox m_box;
    mutable CXButton m_button;
};
