// SPDX-License-Identifier: GPL-3.0-or-later
#include "ribbon/RibbonDropDownList.h"

#include "ribbon/RibbonPainter.h"
#include "ribbon/RibbonTheme.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace
{
// Shows a popup list that the owner fills with SetItems, colours with SetTheme and then shows with
// Open, which measures the rows and so needs them in place first. The child list widget covers
// everything but the frame and the grip strip, so the popup's own mouse handlers deal with the
// grip while the list handles its rows. A click on a row and Return both end in Choose, which
// hides the popup before it reports the row. However the popup is hidden, hideEvent ends a drag
// and emits Closed.
constexpr int kFrame = 1;       // border around the list
constexpr int kItemPadding = 8; // text padding each side in a row
} // namespace

CRibbonDropDownList::CRibbonDropDownList(QWidget* pOwner) : QFrame(pOwner, Qt::Popup)
{
    // A click on the owner that closes the list must not open it again at once.
    setAttribute(Qt::WA_NoMouseReplay, true);
    m_pList = new QListWidget(this);
    m_pList->setFrameShape(QFrame::NoFrame);
    // The entered signal comes without a button held only while the mouse is tracked.
    m_pList->setMouseTracking(true);
    m_pList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pList->setUniformItemSizes(true);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setFocusPolicy(Qt::StrongFocus);
    // The filter sees Return and Escape before the list can act on them itself.
    m_pList->installEventFilter(this);
    m_pList->viewport()->installEventFilter(this);
    // The row under the pointer is the current row, painted in the hot colours.
    connect(m_pList, &QListWidget::entered, m_pList,
            [this](const QModelIndex& index) { m_pList->setCurrentRow(index.row()); });
    connect(m_pList, &QListWidget::clicked, this, [this](const QModelIndex& index) { Choose(index.row()); });
    // Moves without a button must arrive too, so that the cursor changes over the grip.
    setMouseTracking(true);
}

int CRibbonDropDownList::RowHeight() const
{
    // Row size hints, the opening height and the drag limits all use this one value, so whole rows
    // fit the popup.
    return CRibbonPainter::RowHeight(fontMetrics());
}

int CRibbonDropDownList::MinimumListHeight() const
{
    // An empty list counts as one row, two items as two, and five items as three.
    return std::min(3, std::max(1, m_pList->count())) * RowHeight();
}

void CRibbonDropDownList::SetItems(const QStringList& arrItems, int nCurSel)
{
    m_pList->clear();
    const int nRow = RowHeight();
    for (const QString& strItem : arrItems)
    {
        // Passing the list as parent appends the item and makes the list its owner; clear()
        // deletes it later.
        auto* pItem = new QListWidgetItem(strItem, m_pList);
        pItem->setSizeHint(QSize(0, nRow));
    }
    // An index out of range, such as -1, selects no row here.
    if (nCurSel >= 0 && nCurSel < m_pList->count())
        m_pList->setCurrentRow(nCurSel);
}

void CRibbonDropDownList::SetTheme(const CRibbonTheme& theme)
{
    m_theme = theme;
    // This repaints only the frame and the grip. The rows take their colours from the palette that
    // Open sets, so they follow a new theme at the next Open.
    update();
}

void CRibbonDropDownList::SetResizable(bool bResizable)
{
    // Set this before Open, which adds the grip's height; the list itself is fitted around the
    // grip in resizeEvent.
    m_bResizable = bResizable;
    // Drops a resize cursor left over from hovering on the grip.
    setCursor(Qt::ArrowCursor);
    update();
}

QRect CRibbonDropDownList::GetGripRect() const
{
    // The empty rectangle contains no point, so the mouse handlers need no resizable check of
    // their own.
    if (!m_bResizable)
        return QRect();
    // At 100 by 200 pixels the strip is 98 wide and covers y 189 to 198, which leaves the last
    // pixel row to the frame.
    return QRect(kFrame, height() - kFrame - kGripHeight, width() - 2 * kFrame, kGripHeight);
}

void CRibbonDropDownList::Open(const QRect& rcAnchor, int nMinWidth)
{
    // Colours of the look: the current row in the hot face colour.
    const CRibbonTheme& theme = m_theme;
    QPalette pal = m_pList->palette();
    pal.setColor(QPalette::Highlight, theme.crButtonHot);
    pal.setColor(QPalette::HighlightedText, theme.crText);
    pal.setColor(QPalette::Base, theme.MenuBack());
    pal.setColor(QPalette::Text, theme.crText);
    m_pList->setPalette(pal);

    const int nCount = m_pList->count();
    // An empty list still opens one row high.
    const int nRows = std::clamp(nCount, 1, kMaxVisibleRows);
    const int nRow = RowHeight();
    int nTextWidth = 0;
    for (int i = 0; i < nCount; ++i)
        nTextWidth = std::max(nTextWidth, fontMetrics().horizontalAdvance(m_pList->item(i)->text()));
    int nWidth = nTextWidth + 2 * kItemPadding + 2 * kFrame;
    // The scroll bar takes width from the rows only when some of them do not fit.
    if (nCount > nRows)
        nWidth += m_pList->verticalScrollBar()->sizeHint().width();
    nWidth = std::max(nWidth, nMinWidth);
    // Five rows of 20 pixels with a grip give 100 + 2 + 10 = 112.
    int nHeight = nRows * nRow + 2 * kFrame + (m_bResizable ? kGripHeight : 0);

    // bottomLeft() is the last pixel row inside the anchor, so one more puts the popup directly
    // beneath it.
    QPoint pt = rcAnchor.bottomLeft() + QPoint(0, 1);
    if (const QScreen* pScreen = parentWidget() ? parentWidget()->screen() : nullptr)
    {
        const QRect rcScreen = pScreen->availableGeometry();
        nHeight = std::min(nHeight, rcScreen.height());
        // The popup flips only when it fits whole above the anchor; otherwise it stays below. With
        // the anchor's top at 700 and a height of 112 it starts at 588 and ends at 699.
        if (pt.y() + nHeight > rcScreen.bottom() && rcAnchor.top() - nHeight >= rcScreen.top())
            pt.setY(rcAnchor.top() - nHeight);
        // The inner maximum keeps the upper bound from falling under the lower one when the popup
        // is wider than the screen, since std::clamp needs ordered bounds.
        pt.setX(std::clamp(pt.x(), rcScreen.left(), std::max(rcScreen.left(), rcScreen.right() - nWidth)));
    }
    setGeometry(QRect(pt, QSize(nWidth, nHeight)));
    show();
    // The key filter watches the list, so the list has to hold the focus.
    m_pList->setFocus();
    if (m_pList->currentItem())
        m_pList->scrollToItem(m_pList->currentItem(), QAbstractItemView::EnsureVisible);
}

void CRibbonDropDownList::Choose(int nIndex)
{
    // Return with no current row arrives as -1 and leaves the popup open.
    if (nIndex < 0 || nIndex >= m_pList->count())
        return;
    // Hiding first means that Closed is emitted before ItemChosen, and the receiver of ItemChosen
    // runs with the popup already gone.
    hide();
    Q_EMIT ItemChosen(nIndex);
}

bool CRibbonDropDownList::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == m_pList && pEvent->type() == QEvent::KeyPress)
    {
        const auto* pKey = static_cast<QKeyEvent*>(pEvent);
        if (pKey->key() == Qt::Key_Return || pKey->key() == Qt::Key_Enter)
        {
            Choose(m_pList->currentRow());
            return true;
        }
        if (pKey->key() == Qt::Key_Escape)
        {
            hide();
            return true;
        }
    }
    // Other keys, such as the arrows, go on to the list and move its current row.
    return QFrame::eventFilter(pWatched, pEvent);
}

void CRibbonDropDownList::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const CRibbonTheme& theme = m_theme;
    painter.fillRect(rect(), theme.MenuBack());
    if (m_bResizable)
    {
        const QRect rcGrip = GetGripRect();
        QLinearGradient gradient(rcGrip.topLeft(), rcGrip.bottomLeft());
        gradient.setColorAt(0.0, theme.crCategoryTop);
        gradient.setColorAt(1.0, theme.crCategoryBottom);
        painter.fillRect(rcGrip, gradient);
        painter.setPen(theme.crPanelBorder);
        painter.drawLine(rcGrip.topLeft(), rcGrip.topRight());
        // Three dots in the middle show that the strip can be dragged up and down.
        const int y = rcGrip.center().y() + 1;
        for (int i = -1; i <= 1; ++i)
        {
            // The dots start 4 pixels apart, at -4, 0 and +4 from the centre; each is 2 by 2 with
            // a light pixel at its lower right.
            const int x = rcGrip.center().x() + i * 4;
            painter.fillRect(QRect(x, y - 1, 2, 2), theme.crPanelCaptionText);
            painter.fillRect(QRect(x + 1, y, 1, 1), QColor(255, 255, 255, 200));
        }
    }
    painter.setPen(theme.MenuBorder());
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom edges just outside the rectangle's size, so it is
    // shrunk by one to stay visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CRibbonDropDownList::resizeEvent(QResizeEvent* pEvent)
{
    const int nBottom = m_bResizable ? kGripHeight : 0;
    // A height of 112 with the grip leaves 112 - 2 - 10 = 100 for the list, again five rows of 20.
    m_pList->setGeometry(kFrame, kFrame, width() - 2 * kFrame, height() - 2 * kFrame - nBottom);
    QFrame::resizeEvent(pEvent);
}

void CRibbonDropDownList::hideEvent(QHideEvent* pEvent)
{
    // A popup hidden in the middle of a drag gets no release, and the next opening must not go on
    // resizing.
    m_bDragging = false;
    QFrame::hideEvent(pEvent);
    Q_EMIT Closed();
}

void CRibbonDropDownList::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton && GetGripRect().contains(pEvent->position().toPoint()))
    {
        m_bDragging = true;
        // The start position and height are kept so that each move computes the height afresh,
        // without adding up rounding or clamping from earlier moves.
        m_nDragStartY = pEvent->globalPosition().toPoint().y();
        m_nDragStartHeight = height();
        pEvent->accept();
        return;
    }
    // A press outside the popup closes it (the platform routes that press here).
    QFrame::mousePressEvent(pEvent);
}

void CRibbonDropDownList::mouseMoveEvent(QMouseEvent* pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    if (m_bDragging)
    {
        const int nMin = MinimumListHeight() + 2 * kFrame + kGripHeight;
        // The list grows no taller than all its rows: 20 rows of 20 pixels allow 412.
        int nMax = std::max(nMin, m_pList->count() * RowHeight() + 2 * kFrame + kGripHeight);
        if (const QScreen* pScreen = screen())
            nMax = std::min(nMax, pScreen->availableGeometry().bottom() - y());
        // A popup 252 high, pressed at y 500 and dragged to 540, becomes 292. The screen limit can
        // push nMax below nMin, and then the minimum wins.
        const int nHeight =
            std::clamp(m_nDragStartHeight + pEvent->globalPosition().toPoint().y() - m_nDragStartY, nMin,
                       std::max(nMin, nMax));
        resize(width(), nHeight);
        pEvent->accept();
        return;
    }
    setCursor(GetGripRect().contains(pt) ? Qt::SizeVerCursor : Qt::ArrowCursor);
    QFrame::mouseMoveEvent(pEvent);
}

void CRibbonDropDownList::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (m_bDragging)
    {
        m_bDragging = false;
        pEvent->accept();
        return;
    }
    QFrame::mouseReleaseEvent(pEvent);
}
