#include "controls/XListCtrl.h"

#include "controls/XEdit.h"
#include "controls/XHeaderCtrl.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
const QString kBuiltInEmptyText = QStringLiteral("There are no items to show in this view.");

// A row of the list: its texts live in the tree item, everything else in one record per column.
class CXListRow : public QTreeWidgetItem
{
public:
    static constexpr int kType = QTreeWidgetItem::UserType + 42;

    explicit CXListRow(int nColumns) : QTreeWidgetItem(kType)
    {
        for (int i = 0; i < nColumns; ++i)
            m_arrData.push_back(std::make_unique<XLISTCTRLDATA>());
    }

    std::vector<std::unique_ptr<XLISTCTRLDATA>> m_arrData;
};

// Makes every row at least as tall as the list's button rows; the cells are painted by the list.
class CRowHeightDelegate : public QStyledItemDelegate
{
public:
    explicit CRowHeightDelegate(CXListCtrl* pList) : QStyledItemDelegate(pList), m_pList(pList) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize sz = QStyledItemDelegate::sizeHint(option, index);
        sz.setHeight(std::max(sz.height(), m_pList->GetButtonRowHeight()));
        return sz;
    }

private:
    CXListCtrl* m_pList;
};

CXListRow* AsRow(QTreeWidgetItem* pItem)
{
    return pItem && pItem->type() == CXListRow::kType ? static_cast<CXListRow*>(pItem) : nullptr;
}

// A box state as a model's check state.
QVariant CheckStateOf(int nState)
{
    return static_cast<int>(nState == CXCheckbox::kChecked ? Qt::Checked : Qt::Unchecked);
}
} // namespace

CXListCtrl::CXListCtrl(QWidget* pParent) : QTreeWidget(pParent)
{
    m_pHeader = new CXHeaderCtrl(this);
    setHeader(m_pHeader);
    setColumnCount(0);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setIndentation(0);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    setSortingEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setItemDelegate(new CRowHeightDelegate(this));
    viewport()->setMouseTracking(true);

    connect(this, &QAbstractItemView::clicked, this, &CXListCtrl::OnClicked);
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
        m_pEditor->disconnect(this);
        delete m_pEditor;
    }
}

// ---------------------------------------------------------------------------------------------
// Columns and look

int CXListCtrl::InsertColumn(int nCol, const QString& strTitle, Qt::Alignment nFormat, int nWidth)
{
    const int nCount = columnCount();
    if (nCol < 0)
        return -1;
    nCol = std::min(nCol, nCount);
    setColumnCount(nCount + 1);
    QTreeWidgetItem* pHeaderItem = headerItem();
    // Columns after the new one move one place to the right, with their texts and widths.
    for (int c = nCount; c > nCol; --c)
    {
        pHeaderItem->setText(c, pHeaderItem->text(c - 1));
        pHeaderItem->setTextAlignment(c, Qt::Alignment(pHeaderItem->textAlignment(c - 1)));
        setColumnWidth(c, columnWidth(c - 1));
        for (int r = 0; r < topLevelItemCount(); ++r)
            topLevelItem(r)->setText(c, topLevelItem(r)->text(c - 1));
    }
    if (static_cast<size_t>(nCol) < m_arrDigitsOnly.size())
        m_arrDigitsOnly.insert(m_arrDigitsOnly.begin() + nCol, false);
    pHeaderItem->setText(nCol, strTitle);
    pHeaderItem->setTextAlignment(nCol, nFormat | Qt::AlignVCenter);
    setColumnWidth(nCol, std::max(nWidth, 0));
    for (int r = 0; r < topLevelItemCount(); ++r)
    {
        QTreeWidgetItem* pItem = topLevelItem(r);
        if (nCol < nCount)
            pItem->setText(nCol, QString());
        if (CXListRow* pRow = AsRow(pItem))
        {
            const size_t nAt = std::min(static_cast<size_t>(nCol), pRow->m_arrData.size());
            pRow->m_arrData.insert(pRow->m_arrData.begin() + static_cast<std::ptrdiff_t>(nAt),
                                   std::make_unique<XLISTCTRLDATA>());
        }
    }
    return nCol;
}

Qt::Alignment CXListCtrl::GetColumnAlignment(int nCol) const
{
    if (nCol < 0 || nCol >= columnCount())
        return Qt::AlignLeft;
    const Qt::Alignment nAlign = Qt::Alignment(headerItem()->textAlignment(nCol)) & Qt::AlignHorizontal_Mask;
    if (nAlign & Qt::AlignHCenter)
        return Qt::AlignHCenter;
    if (nAlign & Qt::AlignRight)
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

void CXListCtrl::SetColumnDigitsOnly(int nCol, bool bOn)
{
    if (nCol < 0 || nCol >= columnCount())
        return;
    if (static_cast<size_t>(nCol) >= m_arrDigitsOnly.size())
        m_arrDigitsOnly.resize(static_cast<size_t>(nCol) + 1, false);
    m_arrDigitsOnly[static_cast<size_t>(nCol)] = bOn;
}

bool CXListCtrl::IsColumnDigitsOnly(int nCol) const
{
    return nCol >= 0 && static_cast<size_t>(nCol) < m_arrDigitsOnly.size() &&
           m_arrDigitsOnly[static_cast<size_t>(nCol)];
}

void CXListCtrl::SetFullRowSelect(bool bOn)
{
    m_bFullRowSelect = bOn;
    viewport()->update();
}

void CXListCtrl::SetGridLines(bool bOn)
{
    m_bGridLines = bOn;
    viewport()->update();
}

void CXListCtrl::SetShowSelectionAlways(bool bOn)
{
    m_bShowSelAlways = bOn;
    viewport()->update();
}

void CXListCtrl::SetEllipsis(bool bOn)
{
    m_bEllipsis = bOn;
    viewport()->update();
}

// ---------------------------------------------------------------------------------------------
// Rows and cells

bool CXListCtrl::IsValidCell(int nRow, int nCol) const
{
    return nRow >= 0 && nRow < topLevelItemCount() && nCol >= 0 && nCol < columnCount();
}

XLISTCTRLDATA* CXListCtrl::GetCellData(int nRow, int nCol) const
{
    if (!IsValidCell(nRow, nCol))
        return nullptr;
    CXListRow* pRow = AsRow(topLevelItem(nRow));
    if (!pRow || static_cast<size_t>(nCol) >= pRow->m_arrData.size())
        return nullptr;
    return pRow->m_arrData[static_cast<size_t>(nCol)].get();
}

int CXListCtrl::InsertRow(int nRow, const QString& strText, const QColor& crText, const QColor& crBackground)
{
    if (nRow < 0 || columnCount() == 0)
        return -1;
    nRow = std::min(nRow, topLevelItemCount());
    ResetMouseState();
    auto* pRow = new CXListRow(columnCount());
    pRow->setText(0, strText);
    pRow->m_arrData[0]->crText = crText;
    pRow->m_arrData[0]->crBackground = crBackground;
    insertTopLevelItem(nRow, pRow);
    if (m_pEditor && nRow <= m_nEditRow)
        ++m_nEditRow; // the edited cell moved down with its row
    return nRow;
}

bool CXListCtrl::DeleteRow(int nRow)
{
    if (nRow < 0 || nRow >= topLevelItemCount())
        return false;
    if (m_pEditor)
    {
        if (nRow == m_nEditRow)
            EndEditWithoutText();
        else if (nRow < m_nEditRow)
            --m_nEditRow;
    }
    ResetMouseState();
    delete takeTopLevelItem(nRow); // the row's records and widgets go with it
    // The header boxes keep following the rows that are left.
    UpdateAllHeaderCheckboxes();
    return true;
}

void CXListCtrl::DeleteAllRows()
{
    EndEditWithoutText();
    ResetMouseState();
    clear();
    UpdateAllHeaderCheckboxes();
}

int CXListCtrl::GetFirstSelectedRow() const
{
    for (int r = 0; r < topLevelItemCount(); ++r)
    {
        if (topLevelItem(r)->isSelected())
            return r;
    }
    return -1;
}

std::vector<int> CXListCtrl::GetSelectedRows() const
{
    std::vector<int> arrRows;
    for (int r = 0; r < topLevelItemCount(); ++r)
    {
        if (topLevelItem(r)->isSelected())
            arrRows.push_back(r);
    }
    return arrRows;
}

bool CXListCtrl::SetCellText(int nRow, int nCol, const QString& strText)
{
    if (!IsValidCell(nRow, nCol))
        return false;
    topLevelItem(nRow)->setText(nCol, strText);
    RedrawCell(nRow, nCol);
    return true;
}

QString CXListCtrl::GetCellText(int nRow, int nCol) const
{
    return IsValidCell(nRow, nCol) ? topLevelItem(nRow)->text(nCol) : QString();
}

bool CXListCtrl::SetCellTip(int nRow, int nCol, const QString& strTip)
{
    XLISTCTRLDATA* pRec = GetCellData(nRow, nCol);
    if (!pRec)
        return false;
    pRec->strTip = strTip;
    return true;
}

QString CXListCtrl::GetCellTip(int nRow, int nCol) const
{
    const XLISTCTRLDATA* pRec = GetCellData(nRow, nCol);
    return pRec ? pRec->strTip : QString();
}

bool CXListCtrl::SetCellEditable(int nRow, int nCol, bool bEditable)
{
    XLISTCTRLDATA* pRec = GetCellData(nRow, nCol);
    if (!pRec)
        return false;
    pRec->bEditable = bEditable;
    RedrawCell(nRow, nCol);
    return true;
}

bool CXListCtrl::IsCellEditable(int nRow, int nCol) const
{
    const XLISTCTRLDATA* pRec = GetCellData(nRow, nCol);
    return pRec && pRec->bEditable;
}

bool CXListCtrl::AddCellCheckbox(int nRow, int nCol)
{
    XLISTCTRLDATA* pRec = GetCellData(nRow, nCol);
    if (!pRec)
        return false;
    if (!pRec->pCheckbox)
        pRec->pCheckbox = std::make_unique<CXCheckbox>(this);
    pRec->pCheckbox->m_nState = CXCheckbox::kChecked;
    RedrawCell(nRow, nCol);
    UpdateHeaderCheckbox(nCol);
    return true;
}

int CXListCtrl::GetCellCheckbox(int nRow, int nCol) const
{
    const XLISTCTRLDATA* pRec = GetCellData(nRow, nCol);
    return pRec && pRec->pCheckbox ? pRec->pCheckbox->m_nState : -1;
}

bool CXListCtrl::SetCellCheckbox(int nRow, int nCol, int nState)
{
    XLISTCTRLDATA* pRec = GetCellData(nRow, nCol);
    if (!pRec || !pRec->pCheckbox || nState < 0 || nState > CXCheckbox::kChecked)
        return false;
    pRec->pCheckbox->m_nState = nState;
    RedrawCell(nRow, nCol);
    UpdateHeaderCheckbox(nCol);
    return true;
}

bool CXListCtrl::ToggleSelectedCheckboxes()
{
    const std::vector<int> arrSelected = GetSelectedRows();
    bool bAnyBox = false;
    for (int nCol = 0; nCol < columnCount(); ++nCol)
    {
        std::vector<int> arrBoxed;
        bool bAllChecked = true;
        for (int nRow : arrSelected)
        {
            const int nState = GetCellCheckbox(nRow, nCol);
            if (nState != CXCheckbox::kUnchecked && nState != CXCheckbox::kChecked)
                continue; // no box, or a hidden one
            arrBoxed.push_back(nRow);
            bAllChecked = bAllChecked && nState == CXCheckbox::kChecked;
        }
        if (arrBoxed.empty())
            continue;
        bAnyBox = true;
        const int nNewState = bAllChecked ? CXCheckbox::kUnchecked : CXCheckbox::kChecked;
        for (int nRow : arrBoxed)
        {
            // Looked up again for every row: a report may have changed the rows.
            XLISTCTRLDATA* pRec = GetCellData(nRow, nCol);
            if (!pRec || !pRec->pCheckbox || pRec->pCheckbox->m_nState == nNewState ||
                pRec->pCheckbox->m_nState == 0)
                continue;
            pRec->pCheckbox->m_nState = nNewState;
            ReportBoxState(nRow, nCol, *pRec);
            Q_EMIT WM_XLISTCTRL_CHECKBOX_CLICKED(nRow, PackColumn(nCol, m_nCtrlId));
            RedrawCell(nRow, nCol);
        }
        UpdateHeaderCheckbox(nCol);
    }
    return bAnyBox;
}

bool CXListCtrl::AddCellButton(int nRow, int nCol)
{
    XLISTCTRLDATA* pRec = GetCellData(nRow, nCol);
    if (!pRec)
        return false;
    pRec->pButton = std::make_unique<CXButton>(this);
    UpdateRowHeight();
    RedrawCell(nRow, nCol);
    return true;
}

void CXListCtrl::UpdateRowHeight()
{
    // Measured once, from the list's font: the text height plus room for the button's frame.
    if (m_nButtonRowHeight != -2)
        return;
    m_nButtonRowHeight = fontMetrics().height() + 5;
    doItemsLayout();
}

QString CXListCtrl::GetCellButtonCaption(int nRow, int nCol) const
{
    const XLISTCTRLDATA* pRec = GetCellData(nRow, nCol);
    return pRec && pRec->pButton ? pRec->pButton->m_strCaption : QString();
}

bool CXListCtrl::SetCellButtonCaption(int nRow, int nCol, const QString& strCaption)
{
    XLISTCTRLDATA* pRec = GetCellData(nRow, nCol);
    if (!pRec || !pRec->pButton)
        return false;
    pRec->pButton->m_strCaption = strCaption;
    RedrawCell(nRow, nCol);
    return true;
}

void CXListCtrl::RedrawCell(int nRow, int nCol)
{
    if (nRow < 0 || nRow >= topLevelItemCount())
        return;
    QRect rc;
    if (nCol >= 0 && nCol < columnCount())
    {
        rc = GetCellRect(nRow, nCol).adjusted(-2, -2, 2, 2);
        const XLISTCTRLDATA* pRec = GetCellData(nRow, nCol);
        if (pRec && pRec->pButton && !pRec->pCheckbox)
            rc |= ButtonRect(nRow, nCol); // a centred button may overhang its cell
    }
    else
    {
        const QRect rcRow = visualRect(model()->index(nRow, 0));
        rc = QRect(0, rcRow.top(), viewport()->width(), rcRow.height());
    }
    viewport()->update(rc);
}

QRect CXListCtrl::GetCellRect(int nRow, int nCol) const
{
    if (!IsValidCell(nRow, nCol))
        return QRect();
    const QRect rcRow = visualRect(model()->index(nRow, 0));
    return QRect(columnViewportPosition(nCol), rcRow.top(), columnWidth(nCol), rcRow.height());
}

bool CXListCtrl::HitTestCell(const QPoint& pt, int* pnRow, int* pnCol) const
{
    const QModelIndex index = indexAt(pt);
    if (!index.isValid() || index.parent().isValid() || !IsValidCell(index.row(), index.column()))
        return false;
    *pnRow = index.row();
    *pnCol = index.column();
    return true;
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

QString CXListCtrl::TipTextAt(const QPoint& pt) const
{
    int nRow = -1;
    int nCol = -1;
    if (!HitTestCell(pt, &nRow, &nCol))
        return QString();
    return GetCellTip(nRow, nCol);
}

// ---------------------------------------------------------------------------------------------
// Source model

void CXListCtrl::SetSourceModel(QAbstractItemModel* pModel)
{
    for (const auto& connection : std::as_const(m_arrSourceConnections))
        disconnect(connection);
    m_arrSourceConnections.clear();
    m_pSource = pModel;
    if (!pModel)
        return;
    m_arrSourceConnections = {
        connect(pModel, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex& parent, int nFirst, int nLast)
                {
                    if (!parent.isValid())
                        InsertSourceRows(nFirst, nLast);
                }),
        connect(pModel, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex& parent, int nFirst, int nLast)
                {
                    if (parent.isValid())
                        return;
                    for (int r = nLast; r >= nFirst; --r)
                        DeleteRow(r);
                }),
        connect(pModel, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& topLeft, const QModelIndex& bottomRight)
                {
                    if (topLeft.parent().isValid())
                        return;
                    for (int r = topLeft.row(); r <= bottomRight.row(); ++r)
                        for (int c = topLeft.column(); c <= bottomRight.column(); ++c)
                            ApplySourceCell(r, c);
                }),
        // Anything else that moves rows around is simplest to show afresh.
        connect(pModel, &QAbstractItemModel::modelReset, this, &CXListCtrl::ReloadSourceRows),
        connect(pModel, &QAbstractItemModel::layoutChanged, this, &CXListCtrl::ReloadSourceRows),
        connect(pModel, &QAbstractItemModel::rowsMoved, this, &CXListCtrl::ReloadSourceRows),
    };
    ReloadSourceRows();
}

void CXListCtrl::ReloadSourceRows()
{
    DeleteAllRows();
    if (m_pSource && m_pSource->rowCount() > 0)
        InsertSourceRows(0, m_pSource->rowCount() - 1);
}

void CXListCtrl::InsertSourceRows(int nFirst, int nLast)
{
    const bool bUpdates = updatesEnabled();
    setUpdatesEnabled(false);
    for (int r = nFirst; r <= nLast; ++r)
    {
        if (InsertRow(r, QString()) < 0)
            break; // no columns yet
        for (int c = 0; c < columnCount(); ++c)
            ApplySourceCell(r, c);
    }
    setUpdatesEnabled(bUpdates);
}

void CXListCtrl::ApplySourceCell(int nRow, int nCol)
{
    XLISTCTRLDATA* pRec = GetCellData(nRow, nCol);
    if (!m_pSource || !pRec)
        return;
    const QModelIndex index = m_pSource->index(nRow, nCol);
    if (!index.isValid())
        return;
    const QString strText = index.data(Qt::DisplayRole).toString();
    const QVariant tip = index.data(Qt::ToolTipRole);
    topLevelItem(nRow)->setText(nCol, strText);
    pRec->strTip = tip.isValid() ? tip.toString() : strText;
    const Qt::ItemFlags flags = index.flags();
    pRec->bEditable = flags.testFlag(Qt::ItemIsEditable);

    if (flags.testFlag(Qt::ItemIsUserCheckable))
    {
        const int nState = index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? CXCheckbox::kChecked
                                                                                 : CXCheckbox::kUnchecked;
        if (!pRec->pCheckbox || pRec->pCheckbox->m_nState != nState)
        {
            if (!pRec->pCheckbox)
                pRec->pCheckbox = std::make_unique<CXCheckbox>(this);
            pRec->pCheckbox->m_nState = nState;
            UpdateHeaderCheckbox(nCol);
        }
    }
    else if (pRec->pCheckbox)
    {
        pRec->pCheckbox.reset();
        UpdateHeaderCheckbox(nCol);
    }

    const QVariant caption = index.data(kButtonCaptionRole);
    if (caption.isValid())
    {
        if (!pRec->pButton)
        {
            pRec->pButton = std::make_unique<CXButton>(this);
            UpdateRowHeight();
        }
        pRec->pButton->m_strCaption = caption.toString();
    }
    else
        pRec->pButton.reset();
    RedrawCell(nRow, nCol);
}

void CXListCtrl::ReportBoxState(int nRow, int nCol, XLISTCTRLDATA& rec)
{
    rec.bModified = true;
    m_bModified = true;
    WriteToSource(nRow, nCol, CheckStateOf(rec.pCheckbox->m_nState), Qt::CheckStateRole);
}

void CXListCtrl::WriteToSource(int nRow, int nCol, const QVariant& value, int nRole)
{
    if (!m_pSource)
        return;
    const QModelIndex index = m_pSource->index(nRow, nCol);
    if (!index.isValid())
        return;
    m_pSource->setData(index, value, nRole);
    // Whether the model took the value, changed it or refused it, the cell shows what it keeps.
    ApplySourceCell(nRow, nCol);
}

// ---------------------------------------------------------------------------------------------
// Painting

QRect CXListCtrl::CheckboxRect(const QRect& rcCell, bool bTextEmpty) const
{
    const int nTop = rcCell.top() + (rcCell.height() - CXCheckbox::kSize) / 2;
    // A box alone is centred; a box in front of a text sits at the left.
    const int nLeft = bTextEmpty ? rcCell.left() + (rcCell.width() - CXCheckbox::kSize) / 2 - 1
                                 : rcCell.left() + kCheckboxInset;
    return QRect(nLeft, nTop, CXCheckbox::kSize, CXCheckbox::kSize);
}

QRect CXListCtrl::ButtonRect(int nRow, int nCol, int* pnTaken) const
{
    const XLISTCTRLDATA* pRec = GetCellData(nRow, nCol);
    if (!pRec || !pRec->pButton)
        return QRect();
    return pRec->pButton->LayoutRect(GetCellRect(nRow, nCol), GetCellText(nRow, nCol).isEmpty(),
                                     fontMetrics(), pnTaken);
}

bool CXListCtrl::PointOnCheckbox(int nRow, int nCol, const QPoint& pt) const
{
    const XLISTCTRLDATA* pRec = GetCellData(nRow, nCol);
    if (!pRec || !pRec->pCheckbox || pRec->pCheckbox->m_nState == 0)
        return false;
    return CheckboxRect(GetCellRect(nRow, nCol), GetCellText(nRow, nCol).isEmpty()).contains(pt);
}

bool CXListCtrl::PointOnButton(int nRow, int nCol, const QPoint& pt) const
{
    const XLISTCTRLDATA* pRec = GetCellData(nRow, nCol);
    if (!pRec || !pRec->pButton || pRec->pCheckbox)
        return false;
    // The button's left and right, and the row's full height.
    const QRect rcButton = ButtonRect(nRow, nCol);
    const QRect rcCell = GetCellRect(nRow, nCol);
    return pt.x() >= rcButton.left() && pt.x() <= rcButton.right() && pt.y() >= rcCell.top() &&
           pt.y() <= rcCell.bottom();
}

void CXListCtrl::CellColours(int nRow, int nCol, const XLISTCTRLDATA* pRec, QColor* pcrText,
                             QColor* pcrBack) const
{
    const QPalette& pal = palette();
    *pcrText = pRec && pRec->crText.isValid() ? pRec->crText : pal.color(QPalette::Text);
    *pcrBack = pRec && pRec->crBackground.isValid() ? pRec->crBackground : pal.color(QPalette::Base);
    if (!topLevelItem(nRow)->isSelected() || !(m_bFullRowSelect || nCol == 0))
        return;
    if (hasFocus())
    {
        *pcrText = pal.color(QPalette::HighlightedText);
        *pcrBack = pal.color(QPalette::Highlight);
    }
    else if (m_bShowSelAlways)
    {
        *pcrText = pal.color(QPalette::Text);
        *pcrBack = pal.color(QPalette::Button);
    }
}

void CXListCtrl::drawRow(QPainter* pPainter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    // Every cell is painted here, left to right; nothing of the default item painting is used.
    const int nViewWidth = viewport()->width();
    for (int nCol = 0; nCol < columnCount(); ++nCol)
    {
        const int nWidth = columnWidth(nCol);
        if (isColumnHidden(nCol) || nWidth <= 0)
            continue;
        const QRect rcCell(columnViewportPosition(nCol), option.rect.top(), nWidth, option.rect.height());
        // Cells far outside the view are skipped; the margin leaves room for an overhanging button.
        if (rcCell.right() < -CXButton::kDefaultWidth || rcCell.left() > nViewWidth + CXButton::kDefaultWidth)
            continue;
        DrawCell(*pPainter, index.row(), nCol, rcCell);
    }
}

void CXListCtrl::DrawCell(QPainter& painter, int nRow, int nCol, const QRect& rcCell) const
{
    const XLISTCTRLDATA* pRec = GetCellData(nRow, nCol);
    QColor crText;
    QColor crBack;
    CellColours(nRow, nCol, pRec, &crText, &crBack);
    const QString strText = GetCellText(nRow, nCol);

    painter.save();
    painter.setFont(font());
    painter.fillRect(rcCell, crBack);
    if (m_bGridLines)
    {
        painter.setPen(palette().color(QPalette::Midlight));
        painter.drawLine(rcCell.topRight(), rcCell.bottomRight());
        painter.drawLine(rcCell.bottomLeft(), rcCell.bottomRight());
    }

    const int nCellRight = rcCell.left() + rcCell.width(); // exclusive
    auto drawText = [&](const QRect& rc, Qt::Alignment nAlign)
    {
        if (rc.width() <= 0)
            return;
        const QString strShown =
            m_bEllipsis ? painter.fontMetrics().elidedText(strText, Qt::ElideRight, rc.width()) : strText;
        painter.setPen(crText);
        painter.drawText(rc, int(nAlign | Qt::AlignVCenter | Qt::TextSingleLine), strShown);
    };

    if (pRec && pRec->pCheckbox)
    {
        const QRect rcBox = CheckboxRect(rcCell, strText.isEmpty());
        pRec->pCheckbox->Draw(painter, rcBox);
        if (!strText.isEmpty())
        {
            const int nLeft = rcBox.left() + CXCheckbox::kAdvance;
            drawText(QRect(nLeft, rcCell.top(), nCellRight - nLeft, rcCell.height()), Qt::AlignLeft);
        }
    }
    else
    {
        int nTextRight = nCellRight;
        if (pRec && pRec->pButton)
        {
            int nTaken = 0;
            const QRect rcButton =
                pRec->pButton->LayoutRect(rcCell, strText.isEmpty(), painter.fontMetrics(), &nTaken);
            pRec->pButton->Draw(painter, rcButton);
            nTextRight = nCellRight - nTaken;
            if (nTextRight <= rcCell.left())
                nTextRight = rcCell.left() + 1;
        }
        if (!strText.isEmpty())
        {
            const QRect rcText(rcCell.left() + kTextInset, rcCell.top(),
                               nTextRight - rcCell.left() - 2 * kTextInset, rcCell.height());
            drawText(rcText, GetColumnAlignment(nCol));
        }
    }
    painter.restore();
}

void CXListCtrl::paintEvent(QPaintEvent* pEvent)
{
    QTreeWidget::paintEvent(pEvent);
    if (topLevelItemCount() > 0)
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
    switch (pEvent->type())
    {
    case QEvent::ToolTip:
    {
        auto* pHelp = static_cast<QHelpEvent*>(pEvent);
        int nRow = -1;
        int nCol = -1;
        const QString strTip = TipTextAt(pHelp->pos());
        if (strTip.isEmpty() || !HitTestCell(pHelp->pos(), &nRow, &nCol))
        {
            QToolTip::hideText();
            pEvent->ignore();
        }
        else
        {
            QToolTip::showText(pHelp->globalPos(), strTip, viewport(), GetCellRect(nRow, nCol));
        }
        return true;
    }
    case QEvent::Leave:
        SetHot(&m_hotButton, CellPos());
        SetHot(&m_hotCheckbox, CellPos());
        break;
    default:
        break;
    }
    return QTreeWidget::viewportEvent(pEvent);
}

void CXListCtrl::focusInEvent(QFocusEvent* pEvent)
{
    QTreeWidget::focusInEvent(pEvent);
    viewport()->update(); // selected rows change colour with the focus
}

void CXListCtrl::focusOutEvent(QFocusEvent* pEvent)
{
    QTreeWidget::focusOutEvent(pEvent);
    viewport()->update();
}

// ---------------------------------------------------------------------------------------------
// Mouse

CXControl* CXListCtrl::CellWidget(const CellPos& cell) const
{
    const XLISTCTRLDATA* pRec = GetCellData(cell.nRow, cell.nCol);
    if (!pRec)
        return nullptr;
    if (pRec->pCheckbox)
        return pRec->pCheckbox.get();
    return pRec->pButton.get();
}

void CXListCtrl::SetHot(CellPos* pHot, const CellPos& cellNew)
{
    if (*pHot == cellNew)
        return;
    // The widget the pointer left is neither hot nor pressed any more: leaving cancels a click.
    if (CXControl* pOld = CellWidget(*pHot))
    {
        const bool bChanged = pOld->m_bHot || pOld->m_bPressed;
        pOld->m_bHot = false;
        pOld->m_bPressed = false;
        if (bChanged)
            RedrawCell(pHot->nRow, pHot->nCol);
    }
    *pHot = cellNew;
    if (CXControl* pNew = CellWidget(cellNew); pNew && !pNew->m_bHot)
    {
        pNew->m_bHot = true;
        RedrawCell(cellNew.nRow, cellNew.nCol);
    }
}

void CXListCtrl::UpdateHot(const QPoint& pt)
{
    CellPos hotButton;
    CellPos hotCheckbox;
    int nRow = -1;
    int nCol = -1;
    if (HitTestCell(pt, &nRow, &nCol))
    {
        if (PointOnCheckbox(nRow, nCol, pt))
            hotCheckbox = {nRow, nCol};
        else if (PointOnButton(nRow, nCol, pt))
            hotButton = {nRow, nCol};
    }
    SetHot(&m_hotButton, hotButton);
    SetHot(&m_hotCheckbox, hotCheckbox);
}

void CXListCtrl::ClearPressed()
{
    if (CXControl* pWidget = CellWidget(m_pressed); pWidget && pWidget->m_bPressed)
    {
        pWidget->m_bPressed = false;
        RedrawCell(m_pressed.nRow, m_pressed.nCol);
    }
    m_pressed = CellPos();
}

void CXListCtrl::ResetMouseState()
{
    // Rows are about to move: the remembered cells would point at other rows.
    ClearPressed();
    SetHot(&m_hotButton, CellPos());
    SetHot(&m_hotCheckbox, CellPos());
    m_bButtonOwnsPress = false;
}

void CXListCtrl::HandleLeftDown(QMouseEvent* pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    m_ptLastDown = pt;
    m_bButtonOwnsPress = false;
    ClearPressed();
    UpdateHot(pt);

    auto passOn = [&]()
    {
        if (pEvent->type() == QEvent::MouseButtonPress)
        {
            QTreeWidget::mousePressEvent(pEvent);
            return;
        }
        QMouseEvent press(QEvent::MouseButtonPress, pEvent->position(), pEvent->scenePosition(),
                          pEvent->globalPosition(), pEvent->button(), pEvent->buttons(), pEvent->modifiers(),
                          pEvent->pointingDevice());
        QTreeWidget::mousePressEvent(&press);
    };

    int nRow = -1;
    int nCol = -1;
    if (!HitTestCell(pt, &nRow, &nCol))
    {
        passOn();
        return;
    }
    XLISTCTRLDATA* pRec = GetCellData(nRow, nCol);
    if (pRec && PointOnCheckbox(nRow, nCol, pt))
    {
        pRec->pCheckbox->m_bPressed = true;
        m_pressed = {nRow, nCol};
        RedrawCell(nRow, nCol);
        passOn(); // the row gets selected as usual
    }
    else if (pRec && pRec->bEditable && !(pEvent->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
    {
        // A Shift or Ctrl click only extends the selection; a plain click edits.
        passOn();
        EditCell(nRow, nCol);
    }
    else if (pRec && PointOnButton(nRow, nCol, pt))
    {
        // The button keeps the press to itself: the row is selected only after the click has
        // been reported.
        pRec->pButton->m_bPressed = true;
        m_pressed = {nRow, nCol};
        m_bButtonOwnsPress = true;
        RedrawCell(nRow, nCol);
        pEvent->accept();
    }
    else
    {
        passOn();
    }
}

void CXListCtrl::mousePressEvent(QMouseEvent* pEvent)
{
    // A click anywhere on the list ends an open edit first, keeping its text.
    EndEditWithText();
    if (pEvent->button() != Qt::LeftButton)
    {
        QTreeWidget::mousePressEvent(pEvent);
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
        QTreeWidget::mouseDoubleClickEvent(pEvent);
        return;
    }
    HandleLeftDown(pEvent);
}

void CXListCtrl::HandleWidgetRelease(int nRow, int nCol, const QPoint& pt)
{
    XLISTCTRLDATA* pRec = GetCellData(nRow, nCol);
    if (!pRec)
        return;
    // Whichever of the release and the click notification comes first consumes the press.
    if (pRec->pCheckbox)
    {
        if (!PointOnCheckbox(nRow, nCol, pt))
            return;
        const bool bWasPressed = pRec->pCheckbox->m_bPressed;
        pRec->pCheckbox->m_bPressed = false;
        if (bWasPressed)
        {
            m_pressed = CellPos();
            pRec->pCheckbox->Toggle();
            ReportBoxState(nRow, nCol, *pRec);
            Q_EMIT WM_XLISTCTRL_CHECKBOX_CLICKED(nRow, PackColumn(nCol, m_nCtrlId));
            UpdateHeaderCheckbox(nCol);
        }
        RedrawCell(nRow, nCol);
    }
    else if (pRec->pButton)
    {
        if (!PointOnButton(nRow, nCol, pt))
            return;
        const bool bWasPressed = pRec->pButton->m_bPressed;
        pRec->pButton->m_bPressed = false;
        RedrawCell(nRow, nCol);
        if (bWasPressed)
        {
            m_pressed = CellPos();
            ReportButtonClick(nRow, nCol);
        }
    }
}

void CXListCtrl::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton)
    {
        QTreeWidget::mouseReleaseEvent(pEvent);
        return;
    }
    const bool bButtonOwnsPress = m_bButtonOwnsPress;
    m_bButtonOwnsPress = false;
    const QPoint pt = pEvent->position().toPoint();
    int nRow = -1;
    int nCol = -1;
    if (HitTestCell(pt, &nRow, &nCol))
        HandleWidgetRelease(nRow, nCol, pt);
    ClearPressed();
    if (bButtonOwnsPress)
    {
        pEvent->accept();
        return;
    }
    QTreeWidget::mouseReleaseEvent(pEvent); // emits clicked(), see OnClicked
}

void CXListCtrl::mouseMoveEvent(QMouseEvent* pEvent)
{
    UpdateHot(pEvent->position().toPoint());
    if (m_bButtonOwnsPress)
    {
        pEvent->accept(); // no drag selection while a cell button holds the press
        return;
    }
    QTreeWidget::mouseMoveEvent(pEvent);
}

void CXListCtrl::OnClicked(const QModelIndex& index)
{
    if (!index.isValid() || index.parent().isValid())
        return;
    const int nRow = index.row();
    const int nCol = index.column();
    HandleWidgetRelease(nRow, nCol, m_ptLastDown);
    if (IsValidCell(nRow, nCol))
        Q_EMIT CellClicked(nRow, nCol);
}

void CXListCtrl::ReportButtonClick(int nRow, int nCol)
{
    Q_EMIT WM_XLISTCTRL_BUTTON_CLICKED(nRow, PackColumn(nCol, m_nCtrlId));
    // The parent's handling may have removed rows.
    if (nRow >= 0 && nRow < topLevelItemCount())
    {
        setCurrentItem(topLevelItem(nRow));
        setFocus(Qt::OtherFocusReason);
    }
}

void CXListCtrl::WM_XBUTTON_CLICKED(int nRow, int nCol)
{
    const XLISTCTRLDATA* pRec = GetCellData(nRow, nCol);
    if (pRec && pRec->pButton)
        ReportButtonClick(nRow, nCol);
}

void CXListCtrl::wheelEvent(QWheelEvent* pEvent)
{
    EndEditWithText();
    QTreeWidget::wheelEvent(pEvent);
}

void CXListCtrl::keyPressEvent(QKeyEvent* pEvent)
{
    // Space sets the boxes of the selected rows; with Ctrl or Shift it keeps its selection
    // meaning. A held key toggles once.
    if (pEvent->key() == Qt::Key_Space && (pEvent->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
    {
        if (pEvent->isAutoRepeat() || ToggleSelectedCheckboxes())
        {
            pEvent->accept();
            return;
        }
    }
    QTreeWidget::keyPressEvent(pEvent);
}

bool CXListCtrl::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::MouseButtonPress &&
        (pWatched == horizontalScrollBar() || pWatched == verticalScrollBar() ||
         pWatched == m_pHeader->viewport()))
        EndEditWithText();
    return QTreeWidget::eventFilter(pWatched, pEvent);
}

void CXListCtrl::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    const int nHorizontal = horizontalScrollBar()->value();
    QTreeWidget::scrollTo(index, hint);
    horizontalScrollBar()->setValue(nHorizontal);
}

// ---------------------------------------------------------------------------------------------
// Header check boxes

void CXListCtrl::UpdateHeaderCheckbox(int nCol)
{
    if (m_pHeader->GetCheckboxState(nCol) == 0)
        return;
    // Checked when every shown row box is checked, unchecked when none is (or there is none),
    // mixed in between.
    int nBoxes = 0;
    int nChecked = 0;
    for (int r = 0; r < topLevelItemCount(); ++r)
    {
        const int nState = GetCellCheckbox(r, nCol);
        if (nState == CXCheckbox::kUnchecked || nState == CXCheckbox::kChecked)
            ++nBoxes;
        if (nState == CXCheckbox::kChecked)
            ++nChecked;
    }
    const int nHeaderState = nChecked == 0        ? CXCheckbox::kUnchecked
                             : nChecked == nBoxes ? CXCheckbox::kChecked
                                                  : CXCheckbox::kMixed;
    m_pHeader->SetCheckboxState(nCol, nHeaderState);
}

void CXListCtrl::UpdateAllHeaderCheckboxes()
{
    for (int c = 0; c < columnCount(); ++c)
        UpdateHeaderCheckbox(c);
}

void CXListCtrl::OnHeaderCheckboxClicked(int /*nRow*/, int nCol)
{
    Q_EMIT WM_XLISTCTRL_CHECKBOX_CLICKED(-1, PackColumn(nCol, m_nCtrlId));
    // The header has already toggled its box (a mixed one to checked); every row follows it.
    const int nState = m_pHeader->GetCheckboxState(nCol);
    if (nState == 0)
        return;
    const bool bUpdates = updatesEnabled();
    setUpdatesEnabled(false);
    for (int r = 0; r < topLevelItemCount(); ++r)
    {
        XLISTCTRLDATA* pRec = GetCellData(r, nCol);
        if (pRec && pRec->pCheckbox && pRec->pCheckbox->m_nState != 0)
        {
            pRec->pCheckbox->m_nState = nState;
            ReportBoxState(r, nCol, *pRec);
        }
    }
    setUpdatesEnabled(bUpdates);
    viewport()->update(QRect(columnViewportPosition(nCol), 0, columnWidth(nCol), viewport()->height()));
}

// ---------------------------------------------------------------------------------------------
// In-place editing

bool CXListCtrl::EditCell(int nRow, int nCol)
{
    if (!IsValidCell(nRow, nCol) || isColumnHidden(nCol) || columnWidth(nCol) < kMinEditWidth ||
        !GetCellData(nRow, nCol))
        return false;
    EndEditWithText(); // one editor at a time

    const QModelIndex index = model()->index(nRow, nCol);
    scrollTo(index);
    // A cell that starts outside the view is first scrolled to the view's left edge.
    int nX = columnViewportPosition(nCol);
    if (nX < 0 || nX > viewport()->width())
    {
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + nX);
        nX = columnViewportPosition(nCol);
    }
    const QRect rcRow = visualRect(index);
    // Two pixels in from the cell's left, four narrower than the column, one taller than the
    // row, and never past the view's right edge.
    const int nLeft = nX + 2;
    const int nRight = std::min(nLeft + columnWidth(nCol) - 4, viewport()->width());
    if (nRight <= nLeft)
        return false;
    const QRect rcEdit(nLeft, rcRow.top(), nRight - nLeft, rcRow.height() + 1);

    m_strPrevText = GetCellText(nRow, nCol);
    m_bCancelled = false;
    auto* pEdit = new CXEdit(this, m_strPrevText, viewport());
    pEdit->SetDigitsOnly(IsColumnDigitsOnly(nCol));
    pEdit->setAlignment(GetColumnAlignment(nCol) | Qt::AlignVCenter);
    pEdit->setGeometry(rcEdit);
    connect(pEdit, &CXEdit::WM_XEDIT_KILL_FOCUS, this, &CXListCtrl::EndEditWithText);
    connect(pEdit, &CXEdit::WM_XEDIT_VK_ESCAPE, this, &CXListCtrl::EndEditWithoutText);
    m_pEditor = pEdit;
    m_nEditRow = nRow;
    m_nEditCol = nCol;

    bool bRefuse = false;
    Q_EMIT BeginLabelEdit(nRow, nCol, m_strPrevText, &bRefuse);
    if (m_pEditor != pEdit)
        return false; // the parent ended the edit itself
    if (bRefuse)
    {
        DestroyEditor();
        return false;
    }
    pEdit->show();
    pEdit->setFocus(Qt::OtherFocusReason);
    pEdit->selectAll();
    return true;
}

CXEdit* CXListCtrl::GetEditControl() const
{
    return m_pEditor;
}

void CXListCtrl::DestroyEditor()
{
    CXEdit* pEdit = m_pEditor;
    m_pEditor = nullptr;
    if (!pEdit)
        return;
    pEdit->disconnect(this);
    if (pEdit->hasFocus())
        setFocus(Qt::OtherFocusReason);
    pEdit->hide();
    pEdit->deleteLater(); // it may be in the middle of its own key or focus handling
}

void CXListCtrl::EndEditWithText()
{
    if (m_bEnding || m_bCancelled || !m_pEditor)
        return;
    m_bEnding = true;
    CXEdit* pEdit = m_pEditor;
    const int nRow = m_nEditRow;
    const int nCol = m_nEditCol;
    const QString strText = pEdit->text();
    bool bAccept = false;
    Q_EMIT EndLabelEdit(nRow, nCol, &strText, &bAccept);
    if (m_pEditor == pEdit)
    {
        DestroyEditor();
        if (bAccept && IsValidCell(nRow, nCol))
        {
            SetCellText(nRow, nCol, strText);
            if (strText != m_strPrevText)
            {
                if (XLISTCTRLDATA* pRec = GetCellData(nRow, nCol))
                    pRec->bModified = true;
                m_bModified = true;
            }
            WriteToSource(nRow, nCol, strText, Qt::EditRole);
        }
        RedrawCell(nRow, nCol);
        Q_EMIT WM_XLISTCTRL_EDIT_END(nRow, PackColumn(nCol, m_nCtrlId));
    }
    m_bEnding = false;
}

void CXListCtrl::EndEditWithoutText()
{
    if (!m_pEditor)
        return;
    bool bIgnored = false;
    Q_EMIT EndLabelEdit(m_nEditRow, m_nEditCol, nullptr, &bIgnored);
    DestroyEditor();
    if (IsValidCell(m_nEditRow, m_nEditCol))
        SetCellText(m_nEditRow, m_nEditCol, m_strPrevText);
}

void CXListCtrl::CancelEditLabel()
{
    if (!m_pEditor)
        return;
    m_bCancelled = true;
    EndEditWithoutText();
}
