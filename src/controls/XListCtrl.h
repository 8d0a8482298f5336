// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/XListDelegate.h"

#include <QList>
#include <QPointer>
#include <QTreeView>

#include <memory>
#include <vector>

class CXEdit;
class CXHeaderCtrl;
class CXListCtrlChecks;

// A report-style list (a header, one row per model row, one cell per column) over a table
// model, whose cells can show a check box, a push button or an in-place editor.
//
// Built on QTreeView used flat (no root decoration, no indentation, whole-row selection, rows
// of one height): that gives the report look, a real header view to replace with CXHeaderCtrl,
// per-pixel horizontal scrolling, selection and keyboard handling, and a per-row paint hook
// (drawRow) that hands every cell, left to right, to the list's CXListDelegate. A plain table
// view would bring a vertical header and per-cell selection that a report list does not have.
//
// The list keeps nothing of a row: what a cell shows and what the user changes live in the
// model, read and written through roles (see CXListDelegate). Row and column arguments are
// 0-based; out-of-range positions give false, an empty text or -1.
class CXListCtrl : public QTreeView
{
    Q_OBJECT
public:
    // The role of a model's data that gives a cell its push button, with this caption.
    static constexpr int kButtonCaptionRole = CXListDelegate::kButtonCaptionRole;

    static constexpr int kMinEditWidth = 5;     // narrower columns cannot be edited
    static constexpr int kEmptyTextOffset = 10; // the empty-list message starts this far below the header

    explicit CXListCtrl(QWidget* pParent = nullptr);
    ~CXListCtrl() override;

    CXHeaderCtrl* GetHeaderCtrl() const { return m_pHeader; }
    CXListDelegate* GetDelegate() const { return m_pDelegate; }

    // Shows the rows of a table model, one list row per model row; the columns and their
    // titles are the model's. A cell shows the model's display text, its tooltip (the text when
    // the model has none), a check box when its flags say user-checkable (checked when its
    // check state is Qt::Checked), a push button when it has kButtonCaptionRole data, and takes
    // an in-place edit when its flags say editable. The user's box clicks and edits go to the
    // model (setData with Qt::CheckStateRole or Qt::EditRole), which decides what the cell then
    // shows. A header box (given to the header before the model) follows the boxes of its
    // column: checked when every box is checked, unchecked when none is, mixed otherwise.
    void SetSourceModel(QAbstractItemModel* pModel);
    QAbstractItemModel* GetSourceModel() const { return m_pSource; }

    // Control id carried in the high 16 bits of the second argument of the WM_XLISTCTRL_ signals.
    void SetDlgCtrlID(int nId) { m_nCtrlId = nId; }
    int GetDlgCtrlID() const { return m_nCtrlId; }

    int GetColumnCount() const { return model() ? model()->columnCount(rootIndex()) : 0; }
    // The in-place editor of the column's cells keeps only the digits of what is typed or
    // pasted (starts off). The cells' texts themselves are not checked.
    void SetColumnDigitsOnly(int nCol, bool bOn = true);
    bool IsColumnDigitsOnly(int nCol) const;

    // Look: whole-row highlight, grid lines between cells, and selection kept visible (in the
    // button colour) while the list has no focus. All three start off.
    void SetFullRowSelect(bool bOn);
    void SetGridLines(bool bOn);
    void SetShowSelectionAlways(bool bOn);
    // Cell texts that do not fit end in "..." when on (starts off).
    void SetEllipsis(bool bOn);
    bool GetEllipsis() const;

    // Rows.
    int GetItemCount() const { return model() ? model()->rowCount(rootIndex()) : 0; }
    int GetFirstSelectedRow() const;
    // Every selected row, in ascending order.
    std::vector<int> GetSelectedRows() const;
    // Makes the row the current one and selects it alone.
    void SetCurrentRow(int nRow);

    // Cells, as the model gives them.
    QString GetCellText(int nRow, int nCol) const;
    QString GetCellTip(int nRow, int nCol) const;
    bool IsCellEditable(int nRow, int nCol) const;
    // -1 when the cell has no check box; otherwise CXCheckbox::kUnchecked or kChecked.
    int GetCellCheckbox(int nRow, int nCol) const;
    // Empty when the cell has no button.
    QString GetCellButtonCaption(int nRow, int nCol) const;
    // What Space does: in each column, the boxes of the selected rows are all checked, or all
    // unchecked when every one of them is checked already. Each box that changes is reported
    // as a click on it would be. False when no selected row has a box.
    bool ToggleSelectedCheckboxes();

    // The cell's bounds in viewport coordinates; empty when out of range.
    QRect GetCellRect(int nRow, int nCol) const;
    // Row and column under a point of the viewport.
    bool HitTestCell(const QPoint& pt, int* pnRow, int* pnCol) const;

    // The message shown when the list has no rows, in the palette's text colour; empty shows a
    // built-in message.
    void SetEmptyText(const QString& strText);
    QString GetEmptyText() const;
    QColor GetEmptyTextColour() const;

    // In-place editing. EditCell opens the delegate's editor over an editable cell (normally a
    // click, F2 or typing does it); the edit ends in the model.
    bool EditCell(int nRow, int nCol);
    CXEdit* GetEditControl() const;
    // Ends an open edit without its text.
    void CancelEditLabel();

    // The tip the list shows for a point of the viewport: the cell's tip, whole.
    QString TipTextAt(const QPoint& pt) const;

    static int PackColumn(int nCol, int nId) { return int((quint32(nCol) & 0xFFFFu) | (quint32(nId) << 16)); }

public Q_SLOTS:
    // Handled exactly like a click on the button of that cell.
    void WM_XBUTTON_CLICKED(int nRow, int nCol);

Q_SIGNALS:
    // nColAndId: column in the low 16 bits, the control id in the high 16 bits.
    void WM_XLISTCTRL_BUTTON_CLICKED(int nRow, int nColAndId);
    // nRow is -1 for the header's check box.
    void WM_XLISTCTRL_CHECKBOX_CLICKED(int nRow, int nColAndId);
    // An edit with text has ended (not sent when the edit was discarded), whether the model
    // took the text or not.
    void WM_XLISTCTRL_EDIT_END(int nRow, int nColAndId);
    // The model refused the text an edit ended with; the cell shows what the model keeps.
    void EditRefused(int nRow, int nCol, const QString& strText);
    // A click hit a cell of an existing row (after the list has handled its check boxes).
    void CellClicked(int nRow, int nCol);
    // An edit of the cell is about to begin; setting *pbRefuse to true stops it.
    void BeginLabelEdit(int nRow, int nCol, const QString& strText, bool* pbRefuse);
    // The selected rows changed.
    void SelectionChanged();

protected:
    void drawRow(QPainter* pPainter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    void paintEvent(QPaintEvent* pEvent) override;
    bool viewportEvent(QEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void focusInEvent(QFocusEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void closeEditor(QWidget* pEditor, QAbstractItemDelegate::EndEditHint eHint) override;

public:
    // Scrolls vertically only: a click on a cell never moves the list sideways.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    QModelIndex CellIndex(int nRow, int nCol) const;
    QStyleOptionViewItem CellOption(const QModelIndex& index) const;
    void HandleLeftDown(QMouseEvent* pEvent);
    // Opens the editor of the current row's current cell, or of its first editable cell, for
    // F2 or for a typed key (which the editor then gets).
    bool EditCurrentRow(QKeyEvent* pTyped);
    void EndEditWithText();

    void ReportButtonClick(int nRow, int nCol);
    void OnCheckboxClicked(const QModelIndex& index);
    void OnEditCommitted(const QModelIndex& index, const QString& strText, bool bTaken);
    void ReportEditEnd();
    void OnHeaderCheckboxClicked(int nRow, int nCol);
    // Sets the boxes of the rows (of the column nCol) to bChecked, reporting each one that
    // changes when bReport is set.
    void SetBoxes(const std::vector<int>& arrRows, int nCol, bool bChecked, bool bReport);

    // The header's boxes follow the model.
    void TrackHeaderBoxes();
    void ShowHeaderBox(const CXListCtrlChecks& checks);
    void OnRowsInserted(int nFirst, int nLast);
    void OnRowsAboutToBeRemoved();
    void OnRowsRemoved();
    void OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void RecountHeaderBoxes();

    CXHeaderCtrl* m_pHeader = nullptr;
    CXListDelegate* m_pDelegate = nullptr;
    int m_nCtrlId = 0;
    QString m_strEmptyText;
    bool m_bButtonOwnsPress = false;     // the press went to a cell button, not to the list
    QPersistentModelIndex m_pressEdited; // the cell whose editor the press opened
    QPointer<CXEdit> m_pEditor;
    QPersistentModelIndex m_editIndex; // the cell m_pEditor edits
    // An edit the model has been given, reported once its editor has closed.
    struct EndedEdit
    {
        QPersistentModelIndex index;
        QString strText;
        bool bTaken = false;
    };
    EndedEdit m_endedEdit;

    QPointer<QAbstractItemModel> m_pSource;
    QList<QMetaObject::Connection> m_arrSourceConnections;
    std::vector<std::unique_ptr<CXListCtrlChecks>> m_arrHeaderChecks; // one per column with a header box
    bool m_bSettingBoxes = false; // the header boxes are counted once the list is done
};
