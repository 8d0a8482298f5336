// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/XListDelegate.h"

#include "controls/XEdit.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

// Draws list cells from model roles, works out which part of a cell a point is on, and turns
// clicks and in-place edits into model changes and signals. Painting and hit testing rest on the
// same rectangles, from CheckboxRect and the button's LayoutRect, so what is drawn is what can be
// clicked. editorEvent asks PartAt for the part under the pointer and stores the hot and pressed
// cells as persistent indexes, which paint reads back through IsHot and IsPressed. Editors report
// their end through EditorDone, and their text reaches the model in setModelData.
CXListDelegate::CXListDelegate(QAbstractItemView* pView)
    : QStyledItemDelegate(pView), m_pView(pView), m_box(pView), m_button(pView)
{
}

CXListDelegate::~CXListDelegate() = default;

// The flag list grows on demand: setting column 4 on an empty list makes five entries, with 0 to 3
// off. createEditor reads the flag, so a change reaches only editors made afterwards.
void CXListDelegate::SetColumnDigitsOnly(int nCol, bool bOn)
{
    // Cast to size_t, -1 would become the largest index, and adding 1 to it would wrap round to a
    // resize to zero before the write below.
    if (nCol < 0)
        return;
    if (static_cast<size_t>(nCol) >= m_arrDigitsOnly.size())
        m_arrDigitsOnly.resize(static_cast<size_t>(nCol) + 1, false);
    m_arrDigitsOnly[static_cast<size_t>(nCol)] = bOn;
}

bool CXListDelegate::IsColumnDigitsOnly(int nCol) const
{
    // The bounds are tested first because the list may be shorter than the column count; a column
    // beyond its end reads as off.
    return nCol >= 0 && static_cast<size_t>(nCol) < m_arrDigitsOnly.size() &&
           m_arrDigitsOnly[static_cast<size_t>(nCol)];
}

// ---------------------------------------------------------------------------------------------
// Reading a cell

QString CXListDelegate::TipOf(const QModelIndex& index)
{
    if (!index.isValid())
        return QString();
    // Only a missing tooltip falls back to the cell's text. A tooltip set to an empty string is
    // still a valid QVariant, so it comes back empty and helpEvent shows no tip.
    const QVariant tip = index.data(Qt::ToolTipRole);
    return tip.isValid() ? tip.toString() : index.data(Qt::DisplayRole).toString();
}

bool CXListDelegate::HasCheckbox(const QModelIndex& index)
{
    // The flag decides, not the check state: a cell with Qt::CheckStateRole data but without this
    // flag gets no box.
    return index.isValid() && index.flags().testFlag(Qt::ItemIsUserCheckable);
}

bool CXListDelegate::IsChecked(const QModelIndex& index)
{
    // A missing state reads as 0, which is Qt::Unchecked. A partially checked cell counts as not
    // checked too, so a click on it hands Qt::Checked to the model.
    return index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

bool CXListDelegate::HasButton(const QModelIndex& index)
{
    // An empty caption is still valid data, so such a cell has a button; only the absence of the
    // role's data means none.
    return index.data(kButtonCaptionRole).isValid();
}

Qt::Alignment CXListDelegate::AlignmentOf(const QModelIndex& index)
{
    QVariant align = index.data(Qt::TextAlignmentRole);
    // An invalid index has no model to ask for a header, and ends up left-aligned below.
    if (!align.isValid() && index.model())
        align = index.model()->headerData(index.column(), Qt::Horizontal, Qt::TextAlignmentRole);
    // Vertical flags are dropped, as the callers add their own: AlignRight with AlignVCenter
    // leaves AlignRight. Anything other than centred or right, such as justified or no alignment
    // at all, becomes left.
    const Qt::Alignment nAlign = Qt::Alignment(align.toInt()) & Qt::AlignHorizontal_Mask;
    if (nAlign & Qt::AlignHCenter)
        return Qt::AlignHCenter;
    if (nAlign & Qt::AlignRight)
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

// ---------------------------------------------------------------------------------------------
// Geometry

QRect CXListDelegate::CheckboxRect(const QRect& rcCell, bool bTextEmpty)
{
    // The box is centred on the row's height whether or not there is text. paint and PartAt both
    // take the box from here, so a change moves the drawing and the clickable area together.
    const int nTop = rcCell.top() + (rcCell.height() - CXCheckbox::kSize) / 2;
    // A box alone is centred; a box in front of a text sits at the left.
    const int nLeft = bTextEmpty ? rcCell.left() + (rcCell.width() - CXCheckbox::kSize) / 2 - 1
                                 : rcCell.left() + kCheckboxInset;
    return QRect(nLeft, nTop, CXCheckbox::kSize, CXCheckbox::kSize);
}

QRect CXListDelegate::ButtonRect(const QRect& rcCell, const QModelIndex& index) const
{
    const QVariant caption = index.data(kButtonCaptionRole);
    if (!caption.isValid())
        return QRect();
    // The shared button still holds the caption of the cell it last served, and the layout is made
    // for the button as it is set up now, so this cell's caption has to go in first.
    m_button.m_strCaption = caption.toString();
    return m_button.LayoutRect(rcCell, index.data(Qt::DisplayRole).toString().isEmpty(),
                               m_pView->fontMetrics(), nullptr);
}

CXListDelegate::EPart CXListDelegate::PartAt(const QRect& rcCell, const QModelIndex& index,
                                             const QPoint& pt) const
{
    // Points outside the cell are turned away first, so the part of a button that overhangs its
    // cell does not react to the pointer.
    if (!index.isValid() || !rcCell.contains(pt))
        return EPart::None;
    // A box wins over a button in the same cell.
    if (HasCheckbox(index))
        return CheckboxRect(rcCell, index.data(Qt::DisplayRole).toString().isEmpty()).contains(pt)
                   ? EPart::Checkbox
                   : EPart::None;
    // The button's left and right, and the row's full height.
    const QRect rcButton = ButtonRect(rcCell, index);
    // A cell without a caption gave a null rectangle, which is not valid. Both edges count as on
    // the button, since QRect::right() is its last pixel column; the height needs no test because
    // the point is already known to be inside the cell.
    if (rcButton.isValid() && pt.x() >= rcButton.left() && pt.x() <= rcButton.right())
        return EPart::Button;
    return EPart::None;
}

// ---------------------------------------------------------------------------------------------
// Pointer state

void CXListDelegate::Repaint(const QModelIndex& index) const
{
    // Reached when nothing was hot or pressed before, or when the row of a remembered cell has
    // been removed and its persistent index has become invalid.
    if (!index.isValid())
        return;
    // The whole band of the row: a centred button may overhang its cell.
    const QRect rc = m_pView->visualRect(index);
    // Two extra pixels above and below: a row at 40 that is 20 high updates 38 to 61. update()
    // only schedules the painting, so callers may change the hot or pressed state right after this
    // call and the new state is what gets drawn.
    m_pView->viewport()->update(QRect(0, rc.top() - 2, m_pView->viewport()->width(), rc.height() + 4));
}

void CXListDelegate::SetHot(const QModelIndex& index, EPart ePart)
{
    // With no part asked for, the index is ignored; otherwise moving over plain cells would count
    // as a change at each new cell and repaint rows for nothing.
    if (ePart == EPart::None ? m_eHot == EPart::None : IsHot(index, ePart))
        return;
    // The old cell is repainted before m_hot is overwritten, as nothing else remembers which cell
    // has to lose its hot look.
    Repaint(m_hot);
    m_hot = ePart == EPart::None ? QPersistentModelIndex() : QPersistentModelIndex(index);
    m_eHot = ePart;
    Repaint(m_hot);
}

void CXListDelegate::ClearHot()
{
    SetHot(QModelIndex(), EPart::None);
}

void CXListDelegate::ClearPressed()
{
    if (m_ePressed == EPart::None)
        return;
    // This must come before the index is reset, or the cell would keep its pressed look until
    // something else repainted it.
    Repaint(m_pressed);
    m_pressed = QPersistentModelIndex();
    m_ePressed = EPart::None;
}

// ---------------------------------------------------------------------------------------------
// Painting

void CXListDelegate::CellColours(const QStyleOptionViewItem& option, const QModelIndex& index,
                                 QColor* pcrText, QColor* pcrBack) const
{
    const QPalette& pal = option.palette;
    *pcrText = pal.color(QPalette::Text);
    *pcrBack = pal.color(QPalette::Base);
    // Without full-row selection only column 0 shows the highlight. A selected cell also keeps the
    // plain colours set above when the view has no focus and the selection is not kept visible.
    if (!option.state.testFlag(QStyle::State_Selected) || !(m_bFullRowSelect || index.column() == 0))
        return;
    if (m_pView->hasFocus())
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

void CXListDelegate::paint(QPainter* pPainter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const
{
    const QRect& rcCell = option.rect;
    QColor crText;
    QColor crBack;
    CellColours(option, index, &crText, &crBack);
    const QString strText = index.data(Qt::DisplayRole).toString();

    QPainter& painter = *pPainter;
    // Pairs with restore() at the end, so that the font and pen set here do not carry over into
    // the next cell.
    painter.save();
    painter.setFont(option.font);
    painter.fillRect(rcCell, crBack);
    if (m_bGridLines)
    {
        // Drawn after the fill, which would cover them. The lines take the cell's own last pixel
        // column and row, so neighbouring cells do not draw the same line twice.
        painter.setPen(option.palette.color(QPalette::Midlight));
        painter.drawLine(rcCell.topRight(), rcCell.bottomRight());
        painter.drawLine(rcCell.bottomLeft(), rcCell.bottomRight());
    }

    // QRect::right() would be one less: a cell at 100 that is 60 wide gives 160 here, while
    // right() gives 159.
    const int nCellRight = rcCell.left() + rcCell.width(); // exclusive
    auto drawText = [&](const QRect& rc, Qt::Alignment nAlign)
    {
        // A narrow column, or a button that takes the whole width, can leave no room for text.
        if (rc.width() <= 0)
            return;
        const QString strShown =
            m_bEllipsis ? painter.fontMetrics().elidedText(strText, Qt::ElideRight, rc.width()) : strText;
        painter.setPen(crText);
        painter.drawText(rc, int(nAlign | Qt::AlignVCenter | Qt::TextSingleLine), strShown);
    };

    if (HasCheckbox(index))
    {
        const QRect rcBox = CheckboxRect(rcCell, strText.isEmpty());
        // The shared box carries the state of the cell drawn before, so its state and both pointer
        // flags are set for each cell.
        m_box.m_nState = IsChecked(index) ? CXCheckbox::kChecked : CXCheckbox::kUnchecked;
        m_box.m_bHot = IsHot(index, EPart::Checkbox);
        m_box.m_bPressed = IsPressed(index, EPart::Checkbox);
        m_box.Draw(painter, rcBox);
        if (!strText.isEmpty())
        {
            // Text beside a box always starts at the left; the cell's alignment is not used here.
            const int nLeft = rcBox.left() + CXCheckbox::kAdvance;
            drawText(QRect(nLeft, rcCell.top(), nCellRight - nLeft, rcCell.height()), Qt::AlignLeft);
        }
    }
    else
    {
        int nTextRight = nCellRight;
        const QVariant caption = index.data(kButtonCaptionRole);
        if (caption.isValid())
        {
            m_button.m_strCaption = caption.toString();
            m_button.m_bHot = IsHot(index, EPart::Button);
            m_button.m_bPressed = IsPressed(index, EPart::Button);
            // LayoutRect reports through nTaken how much width the button uses up at the cell's
            // right.
            int nTaken = 0;
            const QRect rcButton =
                m_button.LayoutRect(rcCell, strText.isEmpty(), painter.fontMetrics(), &nTaken);
            m_button.Draw(painter, rcButton);
            // For a cell at 100 that is 60 wide, a button taking 25 ends the text area at 135. One
            // taking 70 is held at 101, which makes the text width negative, so drawText leaves
            // the text out.
            nTextRight = std::max(nCellRight - nTaken, rcCell.left() + 1);
        }
        if (!strText.isEmpty())
        {
            // The inset comes off both sides: with no button, a cell at 100 that is 60 wide has
            // its text from 105 on, 50 wide.
            const QRect rcText(rcCell.left() + kTextInset, rcCell.top(),
                               nTextRight - rcCell.left() - 2 * kTextInset, rcCell.height());
            drawText(rcText, AlignmentOf(index));
        }
    }
    painter.restore();
}

QSize CXListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize sz = QStyledItemDelegate::sizeHint(option, index);
    // Room for the button's frame around its caption.
    if (HasButton(index))
        sz.setHeight(std::max(sz.height(), option.fontMetrics.height() + kButtonRowExtra));
    return sz;
}

// ---------------------------------------------------------------------------------------------
// Editing

QWidget* CXListDelegate::createEditor(QWidget* pParent, const QStyleOptionViewItem& /*option*/,
                                      const QModelIndex& index) const
{
    // The editor starts empty; the view fills it through setEditorData and places it through
    // updateEditorGeometry once it has been returned.
    auto* pEdit = new CXEdit(m_pView, QString(), pParent);
    pEdit->SetDigitsOnly(IsColumnDigitsOnly(index.column()));
    pEdit->setAlignment(AlignmentOf(index) | Qt::AlignVCenter);
    // EditorDone is not a const signal, while this override has to be const.
    auto* pSelf = const_cast<CXListDelegate*>(this);
    connect(pEdit, &CXEdit::WM_XEDIT_KILL_FOCUS, pSelf,
            [pSelf, pEdit] { Q_EMIT pSelf->EditorDone(pEdit, true); });
    connect(pEdit, &CXEdit::WM_XEDIT_VK_ESCAPE, pSelf,
            [pSelf, pEdit] { Q_EMIT pSelf->EditorDone(pEdit, false); });
    Q_EMIT EditorOpened(pEdit, index);
    return pEdit;
}

void CXListDelegate::setEditorData(QWidget* pEditor, const QModelIndex& index) const
{
    // The editor follows the model until the user changes its text.
    auto* pEdit = qobject_cast<CXEdit*>(pEditor);
    // The view calls this again when the cell's data changes, so without the test a model update
    // would wipe out what the user is typing.
    if (pEdit && !pEdit->isModified())
        pEdit->ShowText(index.data(Qt::EditRole).toString());
}

void CXListDelegate::setModelData(QWidget* pEditor, QAbstractItemModel* pModel,
                                  const QModelIndex& index) const
{
    auto* pEdit = qobject_cast<CXEdit*>(pEditor);
    if (!pEdit)
        return;
    // setData may make the model move or remove the row. The persistent index follows the row or
    // turns invalid, and in the latter case no commit is reported.
    const QPersistentModelIndex cell(index);
    const QString strText = pEdit->text();
    const bool bTaken = pModel->setData(index, strText, Qt::EditRole);
    if (cell.isValid())
        Q_EMIT EditCommitted(cell, strText, bTaken);
}

void CXListDelegate::updateEditorGeometry(QWidget* pEditor, const QStyleOptionViewItem& option,
                                          const QModelIndex& /*index*/) const
{
    // Two pixels in from the cell's left, four narrower than the column, one taller than the
    // row, and never past the view's right edge.
    const QRect& rc = option.rect;
    const int nLeft = rc.left() + 2;
    // A cell at 100 that is 60 wide gives 102 to 158; in a viewport 140 wide the editor stops at
    // 140. A cell that starts beyond the edge would give a negative width, hence the lower bound
    // of 0 below.
    const int nRight = std::min(nLeft + rc.width() - 4, m_pView->viewport()->width());
    pEditor->setGeometry(nLeft, rc.top(), std::max(nRight - nLeft, 0), rc.height() + 1);
}

bool CXListDelegate::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // Goes past QStyledItemDelegate to QObject, whose filter lets the event through, so the editor
    // receives its keys and focus changes itself.
    return QObject::eventFilter(pWatched, pEvent);
}

// ---------------------------------------------------------------------------------------------
// Mouse and tips

bool CXListDelegate::editorEvent(QEvent* pEvent, QAbstractItemModel* pModel,
                                 const QStyleOptionViewItem& option, const QModelIndex& index)
{
    switch (pEvent->type())
    {
    // The second press of a quick pair arrives as a double click; handled as a press, it lets fast
    // clicking toggle a box each time.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    {
        const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        if (pMouse->button() != Qt::LeftButton)
            return false;
        const EPart ePart = PartAt(option.rect, index, pMouse->position().toPoint());
        // Drops a press whose release never arrived here, so that only one part is pressed at a
        // time.
        ClearPressed();
        SetHot(index, ePart);
        if (ePart == EPart::None)
            return false;
        m_pressed = index;
        m_ePressed = ePart;
        Repaint(index);
        // The box's row is selected as usual; the button keeps the press to itself, so that
        // its row is selected only after the click has been reported.
        return ePart == EPart::Button;
    }
    case QEvent::MouseMove:
    {
        const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        const EPart ePart = PartAt(option.rect, index, pMouse->position().toPoint());
        SetHot(index, ePart);
        // Leaving the pressed part cancels the click, even if the pointer comes back.
        if (m_ePressed != EPart::None && !IsPressed(index, ePart))
            ClearPressed();
        return false;
    }
    case QEvent::MouseButtonRelease:
    {
        const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        if (pMouse->button() != Qt::LeftButton)
            return false;
        const EPart ePart = PartAt(option.rect, index, pMouse->position().toPoint());
        // Has to be worked out before ClearPressed, which forgets the pressed part.
        const bool bClick = ePart != EPart::None && IsPressed(index, ePart);
        ClearPressed();
        if (!bClick)
            return false;
        // The model or a slot may remove the row while handling the click; the persistent index
        // notices, and a box whose row has gone is not reported.
        const QPersistentModelIndex cell(index);
        if (ePart == EPart::Checkbox)
        {
            pModel->setData(index, IsChecked(index) ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            if (cell.isValid())
                Q_EMIT CheckboxClicked(cell);
        }
        else
        {
            Q_EMIT ButtonClicked(cell);
        }
        return true;
    }
    default:
        return false;
    }
}

bool CXListDelegate::helpEvent(QHelpEvent* pEvent, QAbstractItemView* pView,
                               const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (pEvent->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(pEvent, pView, option, index);
    // A tip is shown whole, however long: a reason cut mid-word says nothing.
    const QString strTip = TipOf(index);
    if (strTip.isEmpty())
    {
        // Takes away the tip of a cell the pointer was on before; returning true keeps the view
        // from looking further.
        QToolTip::hideText();
        pEvent->ignore();
        return true;
    }
    // Given the cell's rectangle, Qt hides the tip as soon as the pointer leaves the cell.
    QToolTip::showText(pEvent->globalPos(), strTip, pView->viewport(), option.rect);
    return true;
}
