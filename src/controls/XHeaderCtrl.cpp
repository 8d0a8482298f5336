// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/XHeaderCtrl.h"

#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

// Paints the column titles with an optional check box in front of each, and turns mouse input on a
// box into a toggle and a signal. Columns are addressed by logical index; the records in
// m_arrColumns hold box, colour and enabled flag. A press marks the box under the pointer, moving
// off it clears the mark, and a release on a still marked box toggles it. Moves, the leave event
// and a polling timer keep the hot item and hot box current. State changes only schedule repaints;
// paintSection does the drawing.
CXHeaderCtrl::CXHeaderCtrl(QWidget* pParent) : QHeaderView(Qt::Horizontal, pParent)
{
    setSectionsMovable(false);
    setSectionsClickable(true);
    setHighlightSections(false);
    setStretchLastSection(false);
    setMinimumSectionSize(0); // columns may be made as narrow as the owner likes
    // Without tracking, moves arrive only while a button is down, and neither a section nor a box
    // would turn hot under a resting button.
    viewport()->setMouseTracking(true);
    m_crText = palette().color(QPalette::ButtonText);
    m_timerLeave.setInterval(kLeaveCheckMs);
    connect(&m_timerLeave, &QTimer::timeout, this, &CXHeaderCtrl::OnLeaveTimer);
}

CXHeaderCtrl::~CXHeaderCtrl() = default;

void CXHeaderCtrl::changeEvent(QEvent* pEvent)
{
    QHeaderView::changeEvent(pEvent);
    // A new look brings its own colours: the titles follow, dark on light or light on dark.
    if (pEvent->type() == QEvent::PaletteChange)
        m_crText = palette().color(QPalette::ButtonText);
}

// Growth goes ten past the requested index: on an empty header, nCol 3 creates 13 records (0 to
// 12), and nCol 13 then extends them to 23. State 0 only ensures the record exists and leaves a
// box that is already there as it was.
void CXHeaderCtrl::AddHeaderColumnRecord(int nCol, int nState)
{
    if (nCol < 0)
        return;
    if (nCol >= static_cast<int>(m_arrColumns.size()))
    {
        const size_t nNewSize = static_cast<size_t>(nCol) + 10;
        while (m_arrColumns.size() < nNewSize)
            m_arrColumns.push_back(std::make_unique<XHEADERCTRLDATA>());
    }
    if (nState != 0)
    {
        XHEADERCTRLDATA& rec = *m_arrColumns[static_cast<size_t>(nCol)];
        if (!rec.pCheckbox)
            rec.pCheckbox = std::make_unique<CXCheckbox>(this, nState);
        rec.pCheckbox->m_nState = nState;
        RepaintSection(nCol);
    }
}

// Returns null for an index outside the records, -1 included, so callers can pass a hit test
// result straight in. The header keeps ownership; since each record is allocated on its own, the
// pointer stays valid when the vector grows.
XHEADERCTRLDATA* CXHeaderCtrl::GetColumnRecord(int nCol) const
{
    if (nCol < 0 || nCol >= static_cast<int>(m_arrColumns.size()))
        return nullptr;
    return m_arrColumns[static_cast<size_t>(nCol)].get();
}

int CXHeaderCtrl::GetCheckboxState(int nCol) const
{
    const XHEADERCTRLDATA* pRec = GetColumnRecord(nCol);
    return pRec && pRec->pCheckbox ? pRec->pCheckbox->m_nState : 0;
}

// False means the column has no box; true is returned even if the state was already nState. No
// click signal is sent, so the owner can push a recounted state here without triggering its own
// click handling.
bool CXHeaderCtrl::SetCheckboxState(int nCol, int nState)
{
    XHEADERCTRLDATA* pRec = GetColumnRecord(nCol);
    if (!pRec || !pRec->pCheckbox)
        return false;
    if (pRec->pCheckbox->m_nState != nState)
    {
        pRec->pCheckbox->m_nState = nState;
        RepaintSection(nCol);
    }
    return true;
}

void CXHeaderCtrl::SetTitleColour(int nCol, const QColor& crTitle)
{
    if (XHEADERCTRLDATA* pRec = GetColumnRecord(nCol))
    {
        pRec->crTitle = crTitle;
        RepaintSection(nCol);
    }
}

// An unknown or hidden section gives a null rectangle, which contains no point and is not valid.
// HitTestItem and RepaintSection rely on that instead of checking the index themselves.
QRect CXHeaderCtrl::SectionRect(int nLogical) const
{
    if (nLogical < 0 || nLogical >= count() || isSectionHidden(nLogical))
        return QRect();
    return QRect(sectionViewportPosition(nLogical), 0, sectionSize(nLogical), viewport()->height());
}

int CXHeaderCtrl::HitTestItem(const QPoint& pt) const
{
    if (!viewport()->rect().contains(pt))
        return -1;
    const int nLogical = logicalIndexAt(pt);
    return SectionRect(nLogical).contains(pt) ? nLogical : -1;
}

QRect CXHeaderCtrl::CheckboxRect(const QRect& rcSection)
{
    // For a section at left 100, top 0 and height 24, the box starts at y = (24 - 13) / 2 = 5 and
    // x = 105, and covers 105 to 117 by 5 to 17.
    const int nTop = rcSection.top() + (rcSection.height() - CXCheckbox::kSize) / 2;
    return QRect(rcSection.left() + kMargin, nTop, CXCheckbox::kSize, CXCheckbox::kSize);
}

bool CXHeaderCtrl::PointOnCheckbox(int nCol, const QPoint& pt) const
{
    const XHEADERCTRLDATA* pRec = GetColumnRecord(nCol);
    if (!pRec || !pRec->pCheckbox || pRec->pCheckbox->m_nState == 0)
        return false;
    // The box's left and right, and a band of its height centred in the item.
    const QRect rcBox = CheckboxRect(SectionRect(nCol));
    // QRect's right and bottom are the last pixels inside, so the inclusive comparisons cover
    // exactly the 13 by 13 box.
    return pt.x() >= rcBox.left() && pt.x() <= rcBox.right() && pt.y() >= rcBox.top() &&
           pt.y() <= rcBox.bottom();
}

void CXHeaderCtrl::paintSection(QPainter* pPainter, const QRect& rect, int nLogical) const
{
    if (!rect.isValid())
        return;
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    // This fills in the text, icon and sort mark, so they must be cleared after it, not before, or
    // the style would draw them as well.
    initStyleOptionForIndex(&opt, nLogical);
    opt.rect = rect;
    opt.text.clear(); // the title is drawn below, after the box
    opt.icon = QIcon();
    opt.sortIndicator = QStyleOptionHeader::None;
    if (nLogical == m_nHotItem)
        opt.state |= QStyle::State_MouseOver;
    else
        opt.state &= ~QStyle::State_MouseOver;
    pPainter->save();
    style()->drawControl(QStyle::CE_HeaderSection, &opt, pPainter, this);
    pPainter->restore();

    QRect rc = rect;
    rc.setLeft(rc.left() + kMargin);
    const XHEADERCTRLDATA* pRec = GetColumnRecord(nLogical);
    if (pRec && pRec->pCheckbox)
    {
        pRec->pCheckbox->Draw(*pPainter, CheckboxRect(rect));
        // The room is reserved even for a box in state 0, which draws nothing. In a section
        // spanning x 100 to 179 the title starts at 100 + 5 + 17 = 122 and, after the right inset,
        // ends at 174.
        rc.setLeft(rc.left() + CXCheckbox::kAdvance);
    }

    const QString strTitle =
        model() ? model()->headerData(nLogical, orientation(), Qt::DisplayRole).toString() : QString();
    // At least one pixel must remain once the right inset is taken off; a narrower section shows
    // no title. A non-empty title also implies a model, which the alignment lookup below
    // dereferences.
    if (rc.width() > kMargin && !strTitle.isEmpty())
    {
        rc.setRight(rc.right() - kMargin);
        Qt::Alignment nAlign = m_nForcedAlign;
        if (!nAlign)
        {
            const QVariant vAlign = model()->headerData(nLogical, orientation(), Qt::TextAlignmentRole);
            nAlign = vAlign.isValid() ? Qt::Alignment(vAlign.toInt()) : defaultAlignment();
        }
        // Vertical flags are dropped because the title is always centred vertically. Whatever is
        // not plainly centre or right, such as justified, falls back to left.
        nAlign &= Qt::AlignHorizontal_Mask;
        if (nAlign != Qt::AlignHCenter && nAlign != Qt::AlignRight)
            nAlign = Qt::AlignLeft;
        const QColor crTitle = pRec && pRec->crTitle.isValid() ? pRec->crTitle : m_crText;
        pPainter->save();
        pPainter->setPen(crTitle);
        pPainter->setFont(font());
        // Measured after setFont, so that the elision matches the font the text is drawn in.
        const QString strShown = pPainter->fontMetrics().elidedText(strTitle, Qt::ElideRight, rc.width());
        pPainter->drawText(rc, int(nAlign | Qt::AlignVCenter | Qt::TextSingleLine), strShown);
        pPainter->restore();
    }
}

void CXHeaderCtrl::RepaintSection(int nCol)
{
    const QRect rc = SectionRect(nCol);
    if (rc.isValid())
        viewport()->update(rc);
}

// Dropping the pressed flag here is what cancels a click: the later release finds no pressed box
// and toggles nothing, even if the pointer has come back.
void CXHeaderCtrl::ClearHotCheckbox()
{
    if (XHEADERCTRLDATA* pRec = GetColumnRecord(m_nHotCheckbox); pRec && pRec->pCheckbox)
    {
        const bool bChanged = pRec->pCheckbox->m_bHot || pRec->pCheckbox->m_bPressed;
        pRec->pCheckbox->m_bHot = false;
        pRec->pCheckbox->m_bPressed = false;
        if (bChanged)
            RepaintSection(m_nHotCheckbox);
    }
    m_nHotCheckbox = -1;
}

void CXHeaderCtrl::mouseMoveEvent(QMouseEvent* pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    const int nItem = HitTestItem(pt);
    if (nItem >= 0)
    {
        // A timer watches for the pointer leaving, in case no leave event arrives.
        m_bTracking = true;
        // Starting a running timer would restart its interval, and steady movement would keep
        // putting the check off.
        if (!m_timerLeave.isActive())
            m_timerLeave.start();
    }
    // The whole viewport is repainted because both the section left and the one entered change
    // their look.
    if (nItem != m_nHotItem)
    {
        m_nHotItem = nItem;
        viewport()->update();
    }

    if (nItem >= 0 && PointOnCheckbox(nItem, pt))
    {
        if (m_nHotCheckbox != nItem)
            ClearHotCheckbox();
        CXCheckbox* pBox = GetColumnRecord(nItem)->pCheckbox.get();
        if (!pBox->m_bHot)
        {
            pBox->m_bHot = true;
            RepaintSection(nItem);
        }
        m_nHotCheckbox = nItem;
    }
    else
    {
        // Moving off a box cancels a press on it.
        ClearHotCheckbox();
    }
    QHeaderView::mouseMoveEvent(pEvent);
}

void CXHeaderCtrl::OnLeaveTimer()
{
    // Asks for the real cursor position, as this runs without a mouse event to take it from.
    if (HitTestItem(viewport()->mapFromGlobal(QCursor::pos())) >= 0)
        return;
    m_timerLeave.stop();
    OnMouseLeave();
}

void CXHeaderCtrl::OnMouseLeave()
{
    m_timerLeave.stop();
    m_bTracking = false;
    ClearHotCheckbox();
    if (m_nHotItem != -1)
    {
        m_nHotItem = -1;
        viewport()->update();
    }
}

bool CXHeaderCtrl::viewportEvent(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::Leave)
        OnMouseLeave();
    return QHeaderView::viewportEvent(pEvent);
}

void CXHeaderCtrl::HandleLeftDown(QMouseEvent* pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    const int nItem = HitTestItem(pt);
    if (XHEADERCTRLDATA* pRec = GetColumnRecord(nItem))
    {
        // The press is swallowed for the whole section, not just the box, so the base class starts
        // no click or resize from it. A column without a record skips this test and goes to the
        // base class.
        if (!m_bCheckboxesEnabled || !pRec->bEnabled)
        {
            pEvent->accept();
            return;
        }
        if (PointOnCheckbox(nItem, pt))
        {
            // The pressed box is also the hot one, so that leaving it cancels the press.
            if (m_nHotCheckbox != nItem)
                ClearHotCheckbox();
            m_nHotCheckbox = nItem;
            pRec->pCheckbox->m_bHot = true;
            pRec->pCheckbox->m_bPressed = true;
            RepaintSection(nItem);
        }
    }
    if (pEvent->type() == QEvent::MouseButtonPress)
    {
        QHeaderView::mousePressEvent(pEvent);
    }
    else
    {
        // The double click is passed on as an ordinary press, so the base class handles it like
        // the first click and does not run its own double-click handling.
        QMouseEvent press(QEvent::MouseButtonPress, pEvent->position(), pEvent->scenePosition(),
                          pEvent->globalPosition(), pEvent->button(), pEvent->buttons(), pEvent->modifiers(),
                          pEvent->pointingDevice());
        QHeaderView::mousePressEvent(&press);
    }
}

void CXHeaderCtrl::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton)
    {
        QHeaderView::mousePressEvent(pEvent);
        return;
    }
    HandleLeftDown(pEvent);
}

void CXHeaderCtrl::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    // The second click of a double click is one more press, so a double click toggles twice.
    if (pEvent->button() != Qt::LeftButton)
    {
        QHeaderView::mouseDoubleClickEvent(pEvent);
        return;
    }
    HandleLeftDown(pEvent);
}

void CXHeaderCtrl::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
    {
        const QPoint pt = pEvent->position().toPoint();
        const int nItem = HitTestItem(pt);
        XHEADERCTRLDATA* pRec = GetColumnRecord(nItem);
        const bool bOnBox = nItem >= 0 && PointOnCheckbox(nItem, pt);
        // Read before the loop below clears the flags. bOnBox guarantees a record with a box, so
        // pRec is not touched when it may be null.
        const bool bWasPressed = bOnBox && pRec->pCheckbox->m_bPressed;
        // A release anywhere ends every press.
        for (size_t i = 0; i < m_arrColumns.size(); ++i)
        {
            if (m_arrColumns[i]->pCheckbox && m_arrColumns[i]->pCheckbox->m_bPressed)
            {
                m_arrColumns[i]->pCheckbox->m_bPressed = false;
                RepaintSection(static_cast<int>(i));
            }
        }
        if (bWasPressed)
        {
            // The toggle comes before the signal because the list reads the new state back in its
            // handler: a mixed box (3) is already checked (2) by then, and the rows follow that.
            pRec->pCheckbox->Toggle();
            RepaintSection(nItem);
            Q_EMIT WM_XHEADERCTRL_CHECKBOX_CLICKED(-1, nItem);
        }
    }
    QHeaderView::mouseReleaseEvent(pEvent);
}
