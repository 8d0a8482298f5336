#pragma once

#include "controls/XListCtrlData.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QPointer>
#include <QTreeWidget>

#include <vector>

class CXEdit;
class CXHeaderCtrl;

// A report-style list (a header, one row per item, one cell per column) whose cells can carry a
// check box, a push button or an in-place editor.
//
// Built on QTreeWidget used flat (no root decoration, no indentation, whole-row selection):
// that gives the report look, a real header view to replace with CXHeaderCtrl, per-pixel
// horizontal scrolling, selection and keyboard handling, and a per-row paint hook (drawRow) in
// which every cell is painted here, widgets included. A plain table view would bring a
// vertical header and per-cell selection that a report list does not have.
//
// Every row owns one XLISTCTRLDATA per column; the records own the cell widgets and go with the
// row. Row and column arguments are 0-based; out-of-range positions make every operation a
// no-op that returns false, an empty text or -1.
//
// The rows either come from the owner, through the row and cell operations below, or follow a
// table model (SetSourceModel).
class CXListCtrl : public QTreeWidget
{
    Q_OBJECT
public:
    // The role of a source model's data that gives a cell its push button, with this caption.
    static constexpr int kButtonCaptionRole = Qt::UserRole + 1;

    static constexpr int kTextInset = 5;        // horizontal inset of cell text on each side
    static constexpr int kCheckboxInset = 5;    // left inset of a check box in a cell with text
    static constexpr int kMinEditWidth = 5;     // narrower columns cannot be edited
    static constexpr int kEmptyTextOffset = 10; // the empty-list message starts this far below the header

    explicit CXListCtrl(QWidget* pParent = nullptr);
    ~CXListCtrl() override;

    CXHeaderCtrl* GetHeaderCtrl() const { return m_pHeader; }

    // Shows the rows of a table model, one list row per model row, and follows its inserts,
    // removals, resets and changes. A cell shows the model's display text and its tooltip (the
    // text when the model has none); it is editable when its flags say so, has a check box when
    // they say user-checkable (checked when its check state is Qt::Checked), and a push button
    // when it has kButtonCaptionRole data. The user's check-box clicks and accepted edits go to
    // the model (setData with Qt::CheckStateRole or Qt::EditRole), which decides what the cell
    // then shows. The owner inserts the columns before it binds a model, and leaves the rows
    // and cells of a bound list to the model. Null ends the binding and keeps the rows.
    void SetSourceModel(QAbstractItemModel* pModel);
    QAbstractItemModel* GetSourceModel() const { return m_pSource; }

    // Control id carried in the high 16 bits of the second argument of the WM_XLISTCTRL_ signals.
    void SetDlgCtrlID(int nId) { m_nCtrlId = nId; }
    int GetDlgCtrlID() const { return m_nCtrlId; }

    // Columns. nFormat aligns the title, the cells' text and the in-place editor. Returns the
    // new column's index or -1. Existing rows get a record for the new column.
    int InsertColumn(int nCol, const QString& strTitle, Qt::Alignment nFormat = Qt::AlignLeft,
                     int nWidth = 100);
    int GetColumnCount() const { return columnCount(); }
    Qt::Alignment GetColumnAlignment(int nCol) const;
    // The in-place editor of the column's cells keeps only the digits of what is typed or
    // pasted (starts off). The cells' texts themselves are not checked.
    void SetColumnDigitsOnly(int nCol, bool bOn = true);
    bool IsColumnDigitsOnly(int nCol) const;

    // Look: whole-row highlight, grid lines between cells, and selection kept visible (in the
    // button colour) while the list has no focus. All three start off.
    void SetFullRowSelect(bool bOn);
    void SetGridLines(bool bOn);
    void SetShowSelectionAlways(bool bOn);
    // Cell and check-box texts that do not fit end in "..." when on (starts off).
    void SetEllipsis(bool bOn);
    bool GetEllipsis() const { return m_bEllipsis; }

    // Rows. InsertRow puts strText into column 0 and the colours into that cell's record
    // (invalid colours follow the palette); an index past the end appends.
    int InsertRow(int nRow, const QString& strText, const QColor& crText = QColor(),
                  const QColor& crBackground = QColor());
    int GetItemCount() const { return topLevelItemCount(); }
    bool DeleteRow(int nRow);
    void DeleteAllRows();
    int GetFirstSelectedRow() const;
    // Every selected row, in ascending order.
    std::vector<int> GetSelectedRows() const;

    // Cells.
    bool SetCellText(int nRow, int nCol, const QString& strText);
    QString GetCellText(int nRow, int nCol) const;
    bool SetCellTip(int nRow, int nCol, const QString& strTip);
    QString GetCellTip(int nRow, int nCol) const;
    bool SetCellEditable(int nRow, int nCol, bool bEditable = true);
    bool IsCellEditable(int nRow, int nCol) const;
    // Gives the cell a check box, checked, and lets the column's header box follow the rows:
    // checked when every row's box is checked, unchecked when none is, mixed otherwise.
    bool AddCellCheckbox(int nRow, int nCol);
    // -1 when the cell has no check box; otherwise 0 (hidden), 1 (unchecked) or 2 (checked).
    int GetCellCheckbox(int nRow, int nCol) const;
    bool SetCellCheckbox(int nRow, int nCol, int nState);
    // What Space does: in each column, the boxes of the selected rows are all checked, or all
    // unchecked when every one of them is checked already. Each box that changes is reported
    // as a click on it would be. False when no selected row has a box.
    bool ToggleSelectedCheckboxes();
    // Gives the cell a push button (caption "Convert", 80 pixels wide) and makes every row tall
    // enough for it.
    bool AddCellButton(int nRow, int nCol);
    QString GetCellButtonCaption(int nRow, int nCol) const;
    // Fails when the cell has no button.
    bool SetCellButtonCaption(int nRow, int nCol, const QString& strCaption = QStringLiteral("Open Result"));
    XLISTCTRLDATA* GetCellData(int nRow, int nCol) const;

    // Repaints the cell (the whole row when nCol is out of range).
    void RedrawCell(int nRow, int nCol);
    // The cell's bounds in viewport coordinates; empty when out of range.
    QRect GetCellRect(int nRow, int nCol) const;
    // Row and column under a point of the viewport.
    bool HitTestCell(const QPoint& pt, int* pnRow, int* pnCol) const;

    // The message shown when the list has no rows, in the palette's text colour; empty shows a
    // built-in message.
    void SetEmptyText(const QString& strText);
    QString GetEmptyText() const;
    QColor GetEmptyTextColour() const;

    bool GetModified() const { return m_bModified; }
    int GetButtonRowHeight() const { return m_nButtonRowHeight; }

    // In-place editing. EditCell opens the editor over the cell (normally a click does it).
    bool EditCell(int nRow, int nCol);
    CXEdit* GetEditControl() const;
    // Ends an open edit without its text; further end requests are ignored until the next edit.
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
    // An accepted or rejected edit with text has ended (not sent when the edit was discarded).
    void WM_XLISTCTRL_EDIT_END(int nRow, int nColAndId);
    // A click hit a cell of an existing row (after the list has handled its check boxes).
    void CellClicked(int nRow, int nCol);
    // The editor has opened over the cell; setting *pbRefuse to true closes it again.
    void BeginLabelEdit(int nRow, int nCol, const QString& strText, bool* pbRefuse);
    // The edit is ending. pstrText is the typed text, or null when it was discarded; set
    // *pbAccept to true to write the typed text into the cell (it starts false).
    void EndLabelEdit(int nRow, int nCol, const QString* pstrText, bool* pbAccept);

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

public:
    // Scrolls vertically only: a click on a cell never moves the list sideways.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    struct CellPos
    {
        int nRow = -1;
        int nCol = -1;
        bool operator==(const CellPos&) const = default;
    };

    bool IsValidCell(int nRow, int nCol) const;
    void DrawCell(QPainter& painter, int nRow, int nCol, const QRect& rcCell) const;
    void CellColours(int nRow, int nCol, const XLISTCTRLDATA* pRec, QColor* pcrText, QColor* pcrBack) const;
    QRect CheckboxRect(const QRect& rcCell, bool bTextEmpty) const;
    QRect ButtonRect(int nRow, int nCol, int* pnTaken = nullptr) const;
    bool PointOnCheckbox(int nRow, int nCol, const QPoint& pt) const;
    bool PointOnButton(int nRow, int nCol, const QPoint& pt) const;
    CXControl* CellWidget(const CellPos& cell) const;

    void HandleLeftDown(QMouseEvent* pEvent);
    void HandleWidgetRelease(int nRow, int nCol, const QPoint& pt);
    void ClearPressed();
    void ResetMouseState();
    void UpdateHot(const QPoint& pt);
    void SetHot(CellPos* pHot, const CellPos& cellNew);
    void OnClicked(const QModelIndex& index);
    void ReportButtonClick(int nRow, int nCol);
    void UpdateHeaderCheckbox(int nCol);
    void UpdateAllHeaderCheckboxes();
    void OnHeaderCheckboxClicked(int nRow, int nCol);
    void UpdateRowHeight();

    void EndEditWithText();
    void EndEditWithoutText();
    void DestroyEditor();

    void ReloadSourceRows();
    void InsertSourceRows(int nFirst, int nLast);
    void ApplySourceCell(int nRow, int nCol);
    // Hands the user's change of a cell to the source model, then shows what the model keeps.
    void WriteToSource(int nRow, int nCol, const QVariant& value, int nRole);
    // A row's box now in the state the user gave it: marked modified and handed to the model.
    void ReportBoxState(int nRow, int nCol, XLISTCTRLDATA& rec);

    CXHeaderCtrl* m_pHeader = nullptr;
    int m_nCtrlId = 0;
    std::vector<bool> m_arrDigitsOnly; // per column; missing entries are off
    QString m_strEmptyText;
    bool m_bEllipsis = false;
    bool m_bFullRowSelect = false;
    bool m_bGridLines = false;
    bool m_bShowSelAlways = false;
    int m_nButtonRowHeight = -2; // -2 until the first button cell measures it
    CellPos m_hotButton;
    CellPos m_hotCheckbox;
    CellPos m_pressed;               // the widget the left button went down on
    bool m_bButtonOwnsPress = false; // the press went to a cell button, not to the list
    QPoint m_ptLastDown;
    bool m_bModified = false;

    QPointer<CXEdit> m_pEditor;
    int m_nEditRow = 0;
    int m_nEditCol = 0;
    QString m_strPrevText;
    bool m_bCancelled = false;
    bool m_bEnding = false;

    QPointer<QAbstractItemModel> m_pSource;
    QList<QMetaObject::Connection> m_arrSourceConnections;
};
