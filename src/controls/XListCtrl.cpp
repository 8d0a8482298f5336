// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/XListCtrl.h"

#include "controls/XEdit.h"
#include "controls/XHeaderCtrl.h"
#include "controls/XListCtrlChecks.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace
{
const QString kBuiltInEmptyText = QStringLiteral("There are no items to show in this view.");

// A key that types something (not a shortcut, not a control character).
bool IsTyping(const QKeyEvent* pEvent)
{
    const QString strText = pEvent->text();
    if (strText.isEmpty() ||
        (pEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    return std::all_of(strText.begin(), strText.end(), [](QChar ch) { return ch.isPrint() && ch != u' '; });
}

bool IsDigits(const QString& strText)
{
    return std::all_of(strText.begin(), strText.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
}
} // namespace

CXListCtrl::CXListCtrl(QWidget* pParent) : QTreeView(pParent)
{
    m_pHeader = new CXHeaderCtrl(this);
    setHeader(m_pHeader);
    m_pDelegate = new CXListDelegate(this);
    setItemDelegate(m_pDelegate);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setIndentation(0);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Clicks, F2 and typing open the editors here, not the view's own triggers.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    setSortingEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    viewport()->setMouseTracking(true);

    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index)
            {
                if (index.isValid() && !index.parent().isValid())
                    Q_EMIT CellClicked(index.row(), index.column());
            });
    connect(m_pDelegate, &CXListDelegate::CheckboxClicked, this, &CXListCtrl::OnCheckboxClicked);
    connect(m_pDelegate, &CXListDelegate::ButtonClicked, this,
            [this](const QModelIndex& index) { ReportButtonClick(index.row(), index.column()); });
    connect(m_pDelegate, &CXListDelegate::EditorOpened, this,
            [this](CXEdit* pEditor, const QModelIndex& index)
            {
                m_pEditor = pEditor;
                m_editIndex = index;
            });
    connect(m_pDelegate, &CXListDelegate::EditorDone, this,
            [this](CXEdit* pEditor, bool bKeepText)
            {
                // An editor the view has let go of on its own (another row became current, the
                // rows were reset or the model went; a released editor is hidden first) says
                // nothing more.
                if (pEditor != m_pEditor || pEditor->isHidden() || !m_editIndex.isValid())
                {
                    if (pEditor == m_pEditor)
                        m_pEditor = nullptr;
                    return;
                }
                if (bKeepText)
                    commitData(pEditor);
                closeEditor(pEditor, QAbstractItemDelegate::NoHint);
            });
    connect(m_pDelegate, &CXListDelegate::EditCommitted, this, &CXListCtrl::OnEditCommitted);
    connect(m_pHeader, &CXHeaderCtrl::WM_XHEADERCTRL_CHECKBOX_CLICKED, this,
            &CXListCtrl::OnHeaderCheckboxClicked);
    // Clicks on the scroll bars and the header end an open edit, as any click outside it does.
    horizontalScrollBar()->installEventFilter(this);
    verticalScrollBar()->installEventFilter(this);
    m_pHeader->viewport()->installEventFilter(this);
}

CXListCtrl::~CXListCtrl()
{
    // The editor must not report its focus loss to a list that is going away.
    if (m_pEditor)
    {
        m_pEditor->disconnect();
        delete m_pEditor;
    }
}

// ---------------------------------------------------------------------------------------------
// Look

void CXListCtrl::SetColumnDigitsOnly(int nCol, bool bOn)
{
    m_pDelegate->SetColumnDigitsOnly(nCol, bOn);
}

bool CXListCtrl::IsColumnDigitsOnly(int nCol) const
{
    return m_pDelegate->IsColumnDigitsOnly(nCol);
}

void CXListCtrl::SetFullRowSelect(bool bOn)
{
    m_pDelegate->SetFullRowSelect(bOn);
    viewport()->update();
}

void CXListCtrl::SetGridLines(bool bOn)
{
    m_pDelegate->SetGridLines(bOn);
    viewport()->update();
}

void CXListCtrl::SetShowSelectionAlways(bool bOn)
{
    m_pDelegate->SetShowSelectionAlways(bOn);
    viewport()->update();
}

void CXListCtrl::SetEllipsis(bool bOn)
{
    m_pDelegate->SetEllipsis(bOn);
    viewport()->update();
}

bool CXListCtrl::GetEllipsis() const
{
    return m_pDelegate->GetEllipsis();
}

void CXListCtrl::SetEmptyText(const QString& strText)
{
    m_strEmptyText = strText;
    viewport()->update();
}

QString CXListCtrl::GetEmptyText() const
{
    return m_strEmptyText.isEmpty() ? kBuiltInEmptyText : m_strEmptyText;
}

QColor CXListCtrl::GetEmptyTextColour() const
{
    return palette().color(QPalette::Text);
}

// ---------------------------------------------------------------------------------------------
// Rows and cells

QModelIndex CXListCtrl::CellIndex(int nRow, int nCol) const
{
    if (nRow < 0 || nCol < 0 || !model())
        return QModelIndex();
    return model()->index(nRow, nCol, rootIndex());
}

QStyleOptionViewItem CXListCtrl::CellOption(const QModelIndex& index) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    return option;
}

int CXListCtrl::GetFirstSelectedRow() const
{
    int nFirst = -1;
    if (!selectionModel())
        return nFirst;
    for (const QItemSelectionRange& range : selectionModel()->selection())
    {
        if (range.parent() == rootIndex() && (nFirst < 0 || range.top() < nFirst))
            nFirst = range.top();
    }
    return nFirst;
}

std::vector<int> CXListCtrl::GetSelectedRows() const
{
    std::vector<int> arrRows;
    if (!selectionModel())
        return arrRows;
    // Ranges, not indexes: a selection of thousands of rows is a few ranges.
    for (const QItemSelectionRange& range : selectionModel()->selection())
    {
        if (range.parent() != rootIndex())
            continue;
        for (int r = range.top(); r <= range.bottom(); ++r)
            arrRows.push_back(r);
    }
    std::sort(arrRows.begin(), arrRows.end());
    arrRows.erase(std::unique(arrRows.begin(), arrRows.end()), arrRows.end());
    return arrRows;
}

void CXListCtrl::SetCurrentRow(int nRow)
{
    const QModelIndex index = CellIndex(nRow, 0);
    if (index.isValid())
        setCurrentIndex(index);
}

QString CXListCtrl::GetCellText(int nRow, int nCol) const
{
    return CellIndex(nRow, nCol).data(Qt::DisplayRole).toString();
}

QString CXListCtrl::GetCellTip(int nRow, int nCol) const
{
    return CXListDelegate::TipOf(CellIndex(nRow, nCol));
}

bool CXListCtrl::IsCellEditable(int nRow, int nCol) const
{
    return CellIndex(nRow, nCol).flags().testFlag(Qt::ItemIsEditable);
}

int CXListCtrl::GetCellCheckbox(int nRow, int nCol) const
{
    const QModelIndex index = CellIndex(nRow, nCol);
    if (!CXListDelegate::HasCheckbox(index))
        return -1;
    return CXListDelegate::IsChecked(index) ? CXCheckbox::kChecked : CXCheckbox::kUnchecked;
}

QString CXListCtrl::GetCellButtonCaption(int nRow, int nCol) const
{
    return CellIndex(nRow, nCol).data(kButtonCaptionRole).toString();
}

QRect CXListCtrl::GetCellRect(int nRow, int nCol) const
{
    if (!CellIndex(nRow, nCol).isValid())
        return QRect();
    const QRect rcRow = visualRect(CellIndex(nRow, 0));
    return QRect(columnViewportPosition(nCol), rcRow.top(), columnWidth(nCol), rcRow.height());
}

bool CXListCtrl::HitTestCell(const QPoint& pt, int* pnRow, int* pnCol) const
{
    const QModelIndex index = indexAt(pt);
    if (!index.isValid() || index.parent() != rootIndex())
        return false;
    *pnRow = index.row();
    *pnCol = index.column();
    return true;
}

QString CXListCtrl::TipTextAt(const QPoint& pt) const
{
    return CXListDelegate::TipOf(indexAt(pt));
}

// ---------------------------------------------------------------------------------------------
// Check boxes

void CXListCtrl::SetBoxes(const std::vector<int>& arrRows, int nCol, bool bChecked, bool bReport)
{
    // The header boxes are counted once at the end rather than after each row.
    m_bSettingBoxes = true;
    for (int nRow : arrRows)
    {
        // Looked up again for every row: a report may have changed the rows.
        const QModelIndex index = CellIndex(nRow, nCol);
        if (!CXListDelegate::HasCheckbox(index) || CXListDelegate::IsChecked(index) == bChecked)
            continue;
        model()->setData(index, bChecked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        if (bReport)
            Q_EMIT WM_XLISTCTRL_CHECKBOX_CLICKED(nRow, PackColumn(nCol, m_nCtrlId));
    }
    m_bSettingBoxes = false;
    RecountHeaderBoxes();
}

bool CXListCtrl::ToggleSelectedCheckboxes()
{
    const std::vector<int> arrSelected = GetSelectedRows();
    bool bAnyBox = false;
    for (int nCol = 0; nCol < GetColumnCount(); ++nCol)
    {
        std::vector<int> arrBoxed;
        bool bAllChecked = true;
        for (int nRow : arrSelected)
        {
            const int nState = GetCellCheckbox(nRow, nCol);
            if (nState < 0)
                continue;
            arrBoxed.push_back(nRow);
            bAllChecked = bAllChecked && nState == CXCheckbox::kChecked;
        }
        if (arrBoxed.empty())
            continue;
        bAnyBox = true;
        SetBoxes(arrBoxed, nCol, !bAllChecked, true);
    }
    return bAnyBox;
}

void CXListCtrl::OnCheckboxClicked(const QModelIndex& index)
{
    Q_EMIT WM_XLISTCTRL_CHECKBOX_CLICKED(index.row(), PackColumn(index.column(), m_nCtrlId));
}

void CXListCtrl::OnHeaderCheckboxClicked(int /*nRow*/, int nCol)
{
    Q_EMIT WM_XLISTCTRL_CHECKBOX_CLICKED(-1, PackColumn(nCol, m_nCtrlId));
    // The header has already toggled its box (a mixed one to checked); every row follows it.
    const int nState = m_pHeader->GetCheckboxState(nCol);
    if (nState == 0)
        return;
    std::vector<int> arrRows(static_cast<size_t>(GetItemCount()));
    for (size_t i = 0; i < arrRows.size(); ++i)
        arrRows[i] = static_cast<int>(i);
    SetBoxes(arrRows, nCol, nState == CXCheckbox::kChecked, false);
}

// ---------------------------------------------------------------------------------------------
// The model and the header's boxes

void CXListCtrl::SetSourceModel(QAbstractItemModel* pModel)
{
    EndEditWithText();
    for (const auto& connection : std::as_const(m_arrSourceConnections))
        disconnect(connection);
    m_arrSourceConnections.clear();
    m_arrHeaderChecks.clear();
    m_pDelegate->ClearPressed();
    m_pDelegate->ClearHot();
    m_pSource = pModel;
    if (pModel)
    {
        // Before the view's own handling, which would first hand the edit of a row that goes
        // to the model.
        m_arrSourceConnections.append(connect(pModel, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                                              [this](const QModelIndex& parent, int nFirst, int nLast)
                                              {
                                                  if (m_pEditor && m_editIndex.parent() == parent &&
                                                      m_editIndex.row() >= nFirst &&
                                                      m_editIndex.row() <= nLast)
                                                      CancelEditLabel();
                                              }));
    }
    setModel(pModel);
    if (!pModel)
        return;
    m_arrSourceConnections += {
        connect(pModel, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex& parent, int nFirst, int nLast)
                {
                    if (parent == rootIndex())
                        OnRowsInserted(nFirst, nLast);
                }),
        connect(pModel, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex& parent)
                {
                    if (parent == rootIndex())
                        OnRowsAboutToBeRemoved();
                }),
        connect(pModel, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex& parent)
                {
                    if (parent == rootIndex())
                        OnRowsRemoved();
                }),
        connect(pModel, &QAbstractItemModel::dataChanged, this, &CXListCtrl::OnDataChanged),
        // Anything else that moves rows around is simplest to count afresh.
        connect(pModel, &QAbstractItemModel::modelReset, this, &CXListCtrl::RecountHeaderBoxes),
        connect(pModel, &QAbstractItemModel::layoutChanged, this, &CXListCtrl::RecountHeaderBoxes),
        connect(pModel, &QAbstractItemModel::rowsMoved, this, &CXListCtrl::RecountHeaderBoxes),
        connect(pModel, &QAbstractItemModel::columnsInserted, this, &CXListCtrl::TrackHeaderBoxes),
        connect(pModel, &QAbstractItemModel::columnsRemoved, this, &CXListCtrl::TrackHeaderBoxes),
    };
    TrackHeaderBoxes();
}

void CXListCtrl::TrackHeaderBoxes()
{
    m_arrHeaderChecks.clear();
    if (!m_pSource)
        return;
    for (int nCol = 0; nCol < GetColumnCount(); ++nCol)
        if (m_pHeader->GetCheckboxState(nCol) != 0)
            m_arrHeaderChecks.push_back(std::make_unique<CXListCtrlChecks>(m_pSource, nCol));
    RecountHeaderBoxes();
}

void CXListCtrl::ShowHeaderBox(const CXListCtrlChecks& checks)
{
    m_pHeader->SetCheckboxState(checks.GetColumn(), checks.GetState());
}

void CXListCtrl::RecountHeaderBoxes()
{
    for (const auto& pChecks : m_arrHeaderChecks)
    {
        pChecks->Recount();
        ShowHeaderBox(*pChecks);
    }
}

void CXListCtrl::OnRowsInserted(int nFirst, int nLast)
{
    if (m_bSettingBoxes)
        return;
    for (const auto& pChecks : m_arrHeaderChecks)
    {
        pChecks->RowsInserted(nFirst, nLast);
        ShowHeaderBox(*pChecks);
    }
}

void CXListCtrl::OnRowsAboutToBeRemoved()
{
    // The rows are about to move: a pressed or hot part would belong to another row.
    m_pDelegate->ClearPressed();
    m_pDelegate->ClearHot();
    m_bButtonOwnsPress = false;
    for (const auto& pChecks : m_arrHeaderChecks)
        pChecks->RowsAboutToBeRemoved();
}

void CXListCtrl::OnRowsRemoved()
{
    if (m_bSettingBoxes)
        return;
    for (const auto& pChecks : m_arrHeaderChecks)
    {
        pChecks->RowsRemoved();
        ShowHeaderBox(*pChecks);
    }
}

void CXListCtrl::OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    // Whatever the roles say: a model may tell a change of its flags (a box that comes or
    // goes) under a role of its own. Looking at the known rows and the changed ones is cheap.
    if (m_bSettingBoxes || topLeft.parent() != rootIndex())
        return;
    for (const auto& pChecks : m_arrHeaderChecks)
    {
        if (pChecks->GetColumn() < topLeft.column() || pChecks->GetColumn() > bottomRight.column())
            continue;
        pChecks->RowsChanged(topLeft.row(), bottomRight.row());
        ShowHeaderBox(*pChecks);
    }
}

// ---------------------------------------------------------------------------------------------
// Painting

void CXListCtrl::drawRow(QPainter* pPainter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    // Every cell goes to the delegate, left to right; nothing of the tree's own row painting
    // (branches, row panel, focus frame) is used.
    QStyleOptionViewItem opt = option;
    opt.state.setFlag(QStyle::State_Selected, selectionModel() && selectionModel()->isSelected(index));
    const int nViewWidth = viewport()->width();
    for (int nVisual = 0; nVisual < m_pHeader->count(); ++nVisual)
    {
        const int nCol = m_pHeader->logicalIndex(nVisual);
        const int nWidth = columnWidth(nCol);
        if (isColumnHidden(nCol) || nWidth <= 0)
            continue;
        const QRect rcCell(columnViewportPosition(nCol), option.rect.top(), nWidth, option.rect.height());
        // Cells far outside the view are skipped; the margin leaves room for an overhanging button.
        if (rcCell.right() < -CXButton::kDefaultWidth || rcCell.left() > nViewWidth + CXButton::kDefaultWidth)
            continue;
        opt.rect = rcCell;
        m_pDelegate->paint(pPainter, opt, index.siblingAtColumn(nCol));
    }
}

void CXListCtrl::paintEvent(QPaintEvent* pEvent)
{
    QTreeView::paintEvent(pEvent);
    if (GetItemCount() > 0)
        return;
    // The empty-list message: on the list's background, centred, from a little below the header
    // down.
    QPainter painter(viewport());
    QRect rc = viewport()->rect();
    rc.setTop(rc.top() + kEmptyTextOffset);
    painter.fillRect(rc, palette().color(QPalette::Base));
    painter.setFont(font());
    painter.setPen(GetEmptyTextColour());
    painter.drawText(rc, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, GetEmptyText());
}

bool CXListCtrl::viewportEvent(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::Leave)
        m_pDelegate->ClearHot();
    return QTreeView::viewportEvent(pEvent);
}

void CXListCtrl::focusInEvent(QFocusEvent* pEvent)
{
    QTreeView::focusInEvent(pEvent);
    viewport()->update(); // selected rows change colour with the focus
}

void CXListCtrl::focusOutEvent(QFocusEvent* pEvent)
{
    QTreeView::focusOutEvent(pEvent);
    viewport()->update();
}

void CXListCtrl::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    Q_EMIT SelectionChanged();
}

// ---------------------------------------------------------------------------------------------
// Mouse

void CXListCtrl::HandleLeftDown(QMouseEvent* pEvent)
{
    m_bButtonOwnsPress = false;
    m_pressEdited = QPersistentModelIndex();
    // The view hands the press to the delegate first: a press on a box goes on to select the
    // row, a press on a button stays with the button.
    if (pEvent->type() == QEvent::MouseButtonPress)
    {
        QTreeView::mousePressEvent(pEvent);
    }
    else
    {
        QMouseEvent press(QEvent::MouseButtonPress, pEvent->position(), pEvent->scenePosition(),
                          pEvent->globalPosition(), pEvent->button(), pEvent->buttons(), pEvent->modifiers(),
                          pEvent->pointingDevice());
        QTreeView::mousePressEvent(&press);
    }
    const QModelIndex index = indexAt(pEvent->position().toPoint());
    if (m_pDelegate->PressedPart() == CXListDelegate::EPart::Button)
    {
        m_bButtonOwnsPress = true;
        pEvent->accept();
        return;
    }
    // A plain click on an editable cell edits it; a Shift or Ctrl click only extends the
    // selection.
    if (m_pDelegate->PressedPart() == CXListDelegate::EPart::None && index.isValid() &&
        index.flags().testFlag(Qt::ItemIsEditable) &&
        !(pEvent->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) &&
        EditCell(index.row(), index.column()))
        m_pressEdited = index;
}

void CXListCtrl::mousePressEvent(QMouseEvent* pEvent)
{
    // A click anywhere on the list ends an open edit first, keeping its text.
    EndEditWithText();
    if (pEvent->button() != Qt::LeftButton)
    {
        QTreeView::mousePressEvent(pEvent);
        return;
    }
    HandleLeftDown(pEvent);
}

void CXListCtrl::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    // The second click of a double click is one more press.
    EndEditWithText();
    if (pEvent->button() != Qt::LeftButton)
    {
        QTreeView::mouseDoubleClickEvent(pEvent);
        return;
    }
    HandleLeftDown(pEvent);
}

void CXListCtrl::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton)
    {
        QTreeView::mouseReleaseEvent(pEvent);
        return;
    }
    const QPoint pt = pEvent->position().toPoint();
    const QModelIndex index = indexAt(pt);
    if (std::exchange(m_bButtonOwnsPress, false))
    {
        // The view never saw this press as its own: the delegate alone gets the release.
        if (index.isValid())
            m_pDelegate->editorEvent(pEvent, model(), CellOption(index), index);
        m_pDelegate->ClearPressed();
        pEvent->accept();
        return;
    }
    const QPersistentModelIndex edited = std::exchange(m_pressEdited, QPersistentModelIndex());
    QTreeView::mouseReleaseEvent(pEvent); // a box gets its release from the view, through the delegate
    m_pDelegate->ClearPressed();
    // A click that opened an editor is a click on its cell all the same.
    if (edited.isValid() && edited == index)
        Q_EMIT CellClicked(edited.row(), edited.column());
}

void CXListCtrl::mouseMoveEvent(QMouseEvent* pEvent)
{
    const QModelIndex index = indexAt(pEvent->position().toPoint());
    m_pDelegate->editorEvent(pEvent, model(), CellOption(index), index);
    if (m_bButtonOwnsPress)
    {
        pEvent->accept(); // no drag selection while a cell button holds the press
        return;
    }
    QTreeView::mouseMoveEvent(pEvent);
}

void CXListCtrl::ReportButtonClick(int nRow, int nCol)
{
    Q_EMIT WM_XLISTCTRL_BUTTON_CLICKED(nRow, PackColumn(nCol, m_nCtrlId));
    // The parent's handling may have removed rows.
    if (nRow >= 0 && nRow < GetItemCount())
    {
        SetCurrentRow(nRow);
        setFocus(Qt::OtherFocusReason);
    }
}

void CXListCtrl::WM_XBUTTON_CLICKED(int nRow, int nCol)
{
    if (CXListDelegate::HasButton(CellIndex(nRow, nCol)))
        ReportButtonClick(nRow, nCol);
}

void CXListCtrl::wheelEvent(QWheelEvent* pEvent)
{
    EndEditWithText();
    QTreeView::wheelEvent(pEvent);
}

bool CXListCtrl::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::MouseButtonPress &&
        (pWatched == horizontalScrollBar() || pWatched == verticalScrollBar() ||
         pWatched == m_pHeader->viewport()))
        EndEditWithText();
    return QTreeView::eventFilter(pWatched, pEvent);
}

void CXListCtrl::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    const int nHorizontal = horizontalScrollBar()->value();
    QTreeView::scrollTo(index, hint);
    horizontalScrollBar()->setValue(nHorizontal);
}

// ---------------------------------------------------------------------------------------------
// Keys

void CXListCtrl::keyPressEvent(QKeyEvent* pEvent)
{
    const Qt::KeyboardModifiers modifiers = pEvent->modifiers() & ~Qt::KeypadModifier;
    // Space sets the boxes of the selected rows; with Ctrl or Shift it keeps its selection
    // meaning. A held key toggles once.
    if (pEvent->key() == Qt::Key_Space && modifiers == Qt::NoModifier)
    {
        if (pEvent->isAutoRepeat() || ToggleSelectedCheckboxes())
        {
            pEvent->accept();
            return;
        }
    }
    // F2, or typing, edits the current row.
    if ((pEvent->key() == Qt::Key_F2 && modifiers == Qt::NoModifier && EditCurrentRow(nullptr)) ||
        (IsTyping(pEvent) && EditCurrentRow(pEvent)))
    {
        pEvent->accept();
        return;
    }
    QTreeView::keyPressEvent(pEvent);
}

bool CXListCtrl::EditCurrentRow(QKeyEvent* pTyped)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !selectionModel()->isSelected(current))
        return false;
    // The current cell when it takes an edit, else the row's first one that does, on screen.
    int nCol = -1;
    const auto editable = [this](const QModelIndex& index)
    {
        return index.flags().testFlag(Qt::ItemIsEditable) && !isColumnHidden(index.column()) &&
               columnWidth(index.column()) >= kMinEditWidth;
    };
    if (editable(current))
        nCol = current.column();
    for (int nVisual = 0; nCol < 0 && nVisual < m_pHeader->count(); ++nVisual)
        if (editable(current.siblingAtColumn(m_pHeader->logicalIndex(nVisual))))
            nCol = m_pHeader->logicalIndex(nVisual);
    // A digits-only cell is not opened by a key it would drop.
    if (nCol < 0 || (pTyped && IsColumnDigitsOnly(nCol) && !IsDigits(pTyped->text())))
        return false;
    if (!EditCell(current.row(), nCol))
        return false;
    if (pTyped && m_pEditor)
        QApplication::sendEvent(m_pEditor, pTyped);
    return true;
}

// ---------------------------------------------------------------------------------------------
// In-place editing

bool CXListCtrl::EditCell(int nRow, int nCol)
{
    const QModelIndex index = CellIndex(nRow, nCol);
    if (!index.isValid() || !index.flags().testFlag(Qt::ItemIsEditable) || isColumnHidden(nCol) ||
        columnWidth(nCol) < kMinEditWidth)
        return false;
    EndEditWithText(); // one editor at a time

    scrollTo(index);
    // A cell that starts outside the view is first scrolled to the view's left edge.
    const int nX = columnViewportPosition(nCol);
    if (nX < 0 || nX > viewport()->width())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + nX);
    if (columnViewportPosition(nCol) + 2 >= viewport()->width())
        return false;

    bool bRefuse = false;
    Q_EMIT BeginLabelEdit(nRow, nCol, index.data(Qt::EditRole).toString(), &bRefuse);
    if (bRefuse)
        return false;
    m_pEditor = nullptr;
    return edit(index, QAbstractItemView::AllEditTriggers, nullptr) && m_pEditor;
}

CXEdit* CXListCtrl::GetEditControl() const
{
    return m_pEditor;
}

void CXListCtrl::EndEditWithText()
{
    if (m_pEditor)
        m_pEditor->EndEdit(true);
}

void CXListCtrl::CancelEditLabel()
{
    if (m_pEditor)
        m_pEditor->EndEdit(false);
}

void CXListCtrl::closeEditor(QWidget* pEditor, QAbstractItemDelegate::EndEditHint eHint)
{
    if (pEditor == m_pEditor)
        m_pEditor = nullptr;
    QTreeView::closeEditor(pEditor, eHint);
    ReportEditEnd();
}

void CXListCtrl::OnEditCommitted(const QModelIndex& index, const QString& strText, bool bTaken)
{
    // Told once the editor has gone and the focus is back, so that what the owner shows about
    // the edit (a tip, a message) is not swept away by the editor's going.
    ReportEditEnd();
    m_endedEdit = {index, strText, bTaken};
}

void CXListCtrl::ReportEditEnd()
{
    const EndedEdit ended = std::exchange(m_endedEdit, EndedEdit());
    if (!ended.index.isValid())
        return;
    if (!ended.bTaken)
        Q_EMIT EditRefused(ended.index.row(), ended.index.column(), ended.strText);
    Q_EMIT WM_XLISTCTRL_EDIT_END(ended.index.row(), PackColumn(ended.index.column(), m_nCtrlId));
}
