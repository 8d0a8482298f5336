// SPDX-License-Identifier: GPL-3.0-or-later
#include "ribbon/RibbonApplicationMenu.h"

#include "ribbon/RibbonElement.h"
#include "ribbon/RibbonPainter.h"
#include "ribbon/RibbonRecentFilesList.h"
#include "ribbon/RibbonTheme.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace
{
constexpr int kMargin = 6;      // between the frame and the two columns, and around the bottom row
constexpr int kColumnInset = 2; // between a column's edge and its elements
constexpr int kMinLeftWidth = 190;
constexpr int kBottomGap = 4; // between two buttons of the bottom row
} // namespace

CRibbonApplicationMenu::CRibbonApplicationMenu(QWidget* pOwner) : QFrame(pOwner, Qt::Popup)
{
    // A click on the application button that closes the menu must not open it again.
    setAttribute(Qt::WA_NoMouseReplay, true);
    // Popup gives the focus to the menu itself, and keyPressEvent depends on that.
    setFocusPolicy(Qt::StrongFocus);
}

// Makes the menu the element's parent, and so its owner. Setting a parent hides a widget, so
// show() is needed; while the menu is hidden it only marks the element to appear together with it.
void CRibbonApplicationMenu::Adopt(CRibbonElement* pElement)
{
    pElement->setParent(this);
    pElement->setFocusPolicy(Qt::TabFocus);
    pElement->SetTheme(m_theme);
    pElement->show();
}

QList<CRibbonElement*> CRibbonApplicationMenu::GetElements() const
{
    return CRibbonElement::Live(m_arrElements);
}

QList<CRibbonElement*> CRibbonApplicationMenu::GetBottomElements() const
{
    return CRibbonElement::Live(m_arrBottom);
}

void CRibbonApplicationMenu::Add(CRibbonElement* pElement)
{
    if (!pElement)
        return;
    Adopt(pElement);
    pElement->SetLayout(CRibbonElement::ELayout::MenuItem);
    m_arrElements.append(pElement);
}

void CRibbonApplicationMenu::AddToBottom(CRibbonElement* pElement)
{
    if (!pElement)
        return;
    Adopt(pElement);
    pElement->SetLayout(CRibbonElement::ELayout::MenuBottom);
    m_arrBottom.append(pElement);
}

CRibbonRecentFilesList* CRibbonApplicationMenu::AddRecentFilesList(const QString& strLabel, int nWidth)
{
    // A second call replaces the list, so a pointer returned earlier is no longer valid. The menu
    // owns the new list.
    delete m_pRecent;
    m_pRecent = new CRibbonRecentFilesList(strLabel, nWidth, this);
    m_pRecent->SetTheme(m_theme);
    m_pRecent->show();
    return m_pRecent;
}

void CRibbonApplicationMenu::SetTheme(const CRibbonTheme& theme)
{
    m_theme = theme;
    for (CRibbonElement* pElement : GetElements() + GetBottomElements())
        pElement->SetTheme(theme);
    if (m_pRecent)
        m_pRecent->SetTheme(theme);
    update();
}

int CRibbonApplicationMenu::LeftWidth() const
{
    int nWidth = kMinLeftWidth;
    // An element 200 wide gives 200 + 2 * 2 = 204; one 150 wide gives 154, and the minimum of 190
    // stays.
    for (const CRibbonElement* pElement : GetElements())
        nWidth =
            std::max(nWidth, pElement->SizeFor(CRibbonElement::ELayout::MenuItem).width() + 2 * kColumnInset);
    return nWidth;
}

int CRibbonApplicationMenu::ColumnHeight() const
{
    int nLeft = 2 * kColumnInset;
    for (const CRibbonElement* pElement : GetElements())
        nLeft += pElement->SizeFor(CRibbonElement::ELayout::MenuItem).height();
    const int nRight = m_pRecent ? m_pRecent->sizeHint().height() : 0;
    // Room for a few entries even when the list is short, so the menu keeps a steady shape.
    const int nMinimum = 4 * CRibbonPainter::RowHeight(fontMetrics());
    // Both columns share the largest height. Elements adding up to 124, a list of 90 and four rows
    // of 24 (96) give 124.
    return std::max({nLeft, nRight, nMinimum});
}

int CRibbonApplicationMenu::BottomHeight() const
{
    int nHeight = 0;
    for (const CRibbonElement* pElement : GetBottomElements())
        nHeight = std::max(nHeight, pElement->SizeFor(CRibbonElement::ELayout::MenuBottom).height());
    // Zero means there is no bottom row, and sizeHint then leaves out the margin above it too.
    return nHeight;
}

QRect CRibbonApplicationMenu::LeftRect() const
{
    return QRect(kMargin, kMargin, LeftWidth(), ColumnHeight());
}

QRect CRibbonApplicationMenu::RightRect() const
{
    // The empty rectangle adds nothing to the union in sizeHint, and paintEvent tests for it with
    // isValid.
    if (!m_pRecent)
        return QRect();
    const QRect rcLeft = LeftRect();
    // QRect::right() is the last column inside, hence the + 1. A left column at 6 with width 190
    // ends at 195, and this one starts at 196 without a gap.
    return QRect(rcLeft.right() + 1, rcLeft.top(), m_pRecent->sizeHint().width(), rcLeft.height());
}

QSize CRibbonApplicationMenu::sizeHint() const
{
    const QRect rcColumns = LeftRect().united(RightRect());
    int nBottomWidth = 0;
    for (const CRibbonElement* pElement : GetBottomElements())
        nBottomWidth += pElement->SizeFor(CRibbonElement::ELayout::MenuBottom).width() + kBottomGap;
    const int nBottom = BottomHeight();
    // Columns 100 high end at 105, so the height is 106 + 6 = 112. A bottom row of 30 adds its own
    // margin: 106 + 6 + 30 + 6 = 148.
    return QSize(std::max(rcColumns.right() + 1, nBottomWidth + kMargin) + kMargin,
                 rcColumns.bottom() + 1 + (nBottom > 0 ? kMargin + nBottom : 0) + kMargin);
}

void CRibbonApplicationMenu::RecalcLayout()
{
    // The size comes first, because the bottom row below is placed from width() and height().
    resize(sizeHint());
    const QRect rcLeft = LeftRect();
    int y = rcLeft.top() + kColumnInset;
    for (CRibbonElement* pElement : GetElements())
    {
        const int nHeight = pElement->SizeFor(CRibbonElement::ELayout::MenuItem).height();
        pElement->setGeometry(rcLeft.left() + kColumnInset, y, rcLeft.width() - 2 * kColumnInset, nHeight);
        y += nHeight;
    }
    // The list starts one pixel in, leaving free the separator that paintEvent draws on the
    // column's left edge.
    if (m_pRecent)
        m_pRecent->setGeometry(RightRect().adjusted(1, kColumnInset, -kColumnInset, -kColumnInset));
    // Up and Down go through the left column, the recent files, then the bottom row.
    QList<QWidget*> arrOrder;
    for (CRibbonElement* pElement : GetElements())
        arrOrder.append(pElement);
    if (m_pRecent)
        arrOrder.append(m_pRecent);
    for (CRibbonElement* pElement : GetBottomElements())
        arrOrder.append(pElement);
    // keyPressEvent moves with focusNextPrevChild, which follows this chain. It is rebuilt with
    // each layout, so added elements and a replaced list get their place.
    for (int i = 1; i < arrOrder.size(); ++i)
        setTabOrder(arrOrder[i - 1], arrOrder[i]);

    int x = width() - kMargin;
    const int nBottom = BottomHeight();
    const int yBottom = height() - kMargin - nBottom;
    const QList<CRibbonElement*> arrBottom = GetBottomElements();
    // Placed from the right edge, last button first, so the row reads in the order of adding. In a
    // width of 300, buttons 60 and 80 wide start at 150 and 214.
    for (auto it = arrBottom.crbegin(); it != arrBottom.crend(); ++it)
    {
        const QSize size = (*it)->SizeFor(CRibbonElement::ELayout::MenuBottom);
        x -= size.width();
        (*it)->setGeometry(x, yBottom, size.width(), nBottom);
        x -= kBottomGap;
    }
}

void CRibbonApplicationMenu::Popup(const QPoint& ptGlobal)
{
    // The limits below use width() and height(), so the layout has to be done before them.
    RecalcLayout();
    QPoint pt = ptGlobal;
    if (const QScreen* pScreen = parentWidget() ? parentWidget()->screen() : nullptr)
    {
        const QRect rcScreen = pScreen->availableGeometry();
        // On a screen from 0 to 1919, a menu 400 wide wanted at 1700 moves to 1520. The inner max
        // keeps the upper limit from falling below the lower one, which std::clamp does not allow;
        // a menu wider than the screen starts at its left edge.
        pt.setX(
            std::clamp(pt.x(), rcScreen.left(), std::max(rcScreen.left(), rcScreen.right() + 1 - width())));
        pt.setY(
            std::clamp(pt.y(), rcScreen.top(), std::max(rcScreen.top(), rcScreen.bottom() + 1 - height())));
    }
    move(pt);
    show();
    setFocus(Qt::PopupFocusReason);
}

void CRibbonApplicationMenu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const CRibbonTheme& theme = m_theme;
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0.0, theme.crCategoryTop);
    gradient.setColorAt(1.0, theme.crCategoryBottom);
    painter.fillRect(rect(), gradient);

    const QRect rcLeft = LeftRect();
    painter.fillRect(rcLeft, theme.MenuBack());
    const QRect rcRight = RightRect();
    if (rcRight.isValid())
        painter.fillRect(rcRight, theme.MenuSide());
    painter.setPen(theme.crPanelBorder);
    painter.setBrush(Qt::NoBrush);
    // drawRect reaches one pixel past the rectangle's width and height, so moving only the top
    // left corner puts the frame just outside the columns on all four sides.
    painter.drawRect(rcLeft.united(rcRight).adjusted(-1, -1, 0, 0));
    if (rcRight.isValid())
        painter.drawLine(rcRight.topLeft(), rcRight.bottomLeft());

    painter.setPen(theme.MenuBorder());
    // Made one pixel smaller for the same reason; otherwise the right and bottom lines would fall
    // outside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(QColor(255, 255, 255, 160));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
}

void CRibbonApplicationMenu::hideEvent(QHideEvent* pEvent)
{
    QFrame::hideEvent(pEvent);
    // Hiding by code and closing by a click outside both arrive here, so Closed is emitted either
    // way.
    Q_EMIT Closed();
}

void CRibbonApplicationMenu::keyPressEvent(QKeyEvent* pEvent)
{
    switch (pEvent->key())
    {
    case Qt::Key_Down:
        focusNextPrevChild(true);
        break;
    case Qt::Key_Up:
        focusNextPrevChild(false);
        break;
    default:
        // The base class closes a popup on Escape, so keys not handled here must reach it.
        QFrame::keyPressEvent(pEvent);
        return;
    }
    pEvent->accept();
}
