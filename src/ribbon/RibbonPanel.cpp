// SPDX-License-Identifier: GPL-3.0-or-later
#include "ribbon/RibbonPanel.h"

#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonElement.h"
#include "ribbon/RibbonPainter.h"
#include "ribbon/RibbonSeparator.h"

#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>

namespace
{
// Lays a group of ribbon elements out at a series of shrinking widths, and paints the group either
// as a framed panel or as one folded button with a popup. ComputeLevels measures the candidate
// layouts through Arrange and fills two parallel lists, one with the number of buttons shown small
// and one with the width; m_nLevel is an index into both. SetLevel refreshes the lists, then
// moves, places or hides the elements to match. When folded, ShowPopup lends the elements to a
// popup frame, and the event filter takes them back when that frame hides. Elements must be on
// their host before Arrange places them.
constexpr int kPadX = 4;         // inside the border, left and right of the elements
constexpr int kPadTop = 3;       // above the elements
constexpr int kColumnGap = 2;    // between two columns or large elements
constexpr int kCaptionPad = 10;  // each side of the caption text
constexpr int kFoldedPad = 6;    // each side of a folded panel's name
constexpr int kFoldedGlyph = 24; // the box drawn on a folded panel
constexpr int kArrowWidth = 10;  // the drop-down arrow after a folded panel's name
} // namespace

CRibbonPanel::CRibbonPanel(const QString& strName, QWidget* pParent) : QWidget(pParent), m_strName(strName)
{
    // Makes Qt send the HoverEnter and HoverLeave events from which event() keeps m_bHot.
    setAttribute(Qt::WA_Hover, true);
    setAccessibleName(strName);
    // Only the folded panel is a control of its own (see SetLevel).
    setFocusPolicy(Qt::NoFocus);
}

int CRibbonPanel::PanelHeight(const QFontMetrics& fm)
{
    // The parts are the top padding, the elements, a gap of 3, the caption band of fm.height() + 3
    // that PaintBody draws, and 1 for the border. With a 14 px font that is 3 + 66 + 3 + 17 + 1 =
    // 90.
    return kPadTop + CRibbonPainter::ContentHeight(fm) + 3 + fm.height() + 3 + 1;
}

void CRibbonPanel::Add(CRibbonElement* pElement)
{
    // Null and an element that is already in the panel are ignored, so adding twice does not place
    // it twice.
    if (!pElement || m_arrElements.contains(pElement))
        return;
    pElement->setParent(m_pPopup && m_pPopup->isVisible() ? static_cast<QWidget*>(m_pPopup) : this);
    pElement->SetTheme(m_theme);
    m_arrElements.append(pElement);
    pElement->setVisible(!IsFolded() || pElement->parentWidget() != this);
    // Adding goes back to the widest level, closes an open popup and recomputes the levels, since
    // the new element changes the widths. updateGeometry then tells the layout around the panel.
    SetLevel(0);
    updateGeometry();
}

QList<CRibbonElement*> CRibbonPanel::GetElements() const
{
    return CRibbonElement::Live(m_arrElements);
}

void CRibbonPanel::SetTheme(const CRibbonTheme& theme)
{
    m_theme = theme;
    for (CRibbonElement* pElement : GetElements())
        pElement->SetTheme(theme);
    // The popup stores no theme: eventFilter paints it with m_theme, so a repaint is enough.
    if (m_pPopup)
        m_pPopup->update();
    update();
}

void CRibbonPanel::AddSeparator()
{
    Add(new CRibbonSeparator);
}

int CRibbonPanel::CaptionWidth() const
{
    return fontMetrics().horizontalAdvance(m_strName) + 2 * kCaptionPad;
}

// Only the last line of the name carries the arrow. Lines of 30 and 28 px need max(30, 28 + 10) =
// 38, which exceeds the large icon's 32, and the padding makes it 50.
int CRibbonPanel::FoldedWidth() const
{
    const QFontMetrics fm = fontMetrics();
    const QStringList arrLines = CRibbonPainter::SplitLabel(m_strName, fm);
    int nText = 0;
    for (int i = 0; i < arrLines.size(); ++i)
        nText =
            std::max(nText, fm.horizontalAdvance(arrLines[i]) + (i == arrLines.size() - 1 ? kArrowWidth : 0));
    return std::max(CRibbonPainter::kLargeIcon, nText) + 2 * kFoldedPad;
}

// Measuring and placing share this one pass so that the width promised for a level is the width
// its layout takes. pHost is only tested for null: the geometry set here is relative to whatever
// parent the elements have, so Rehome has to run first.
int CRibbonPanel::Arrange(int nSmall, QWidget* pHost)
{
    const bool bApply = pHost != nullptr;
    const QFontMetrics fm = fontMetrics();
    const int nRow = CRibbonPainter::RowHeight(fm);
    const int nContent = CRibbonPainter::ContentHeight(fm);
    const QList<CRibbonElement*> arrElements = GetElements();

    int nLargeCapable = 0;
    for (const CRibbonElement* pElement : arrElements)
        if (pElement->CanBeLarge())
            ++nLargeCapable;
    // With three large-capable elements and nSmall 1 this is 2: the first two stay large and the
    // third goes small.
    const int nFirstSmall = nLargeCapable - nSmall; // large-capable elements from this one on go small

    // When the caption is wider than the elements, the elements are centred.
    int nOffset = 0;
    if (bApply)
    {
        const int nNatural = Arrange(nSmall, nullptr);
        nOffset = std::max(0, (std::max(nNatural, CaptionWidth()) - nNatural) / 2);
    }

    int x = kPadX + nOffset;
    bool bAny = false;
    QList<CRibbonElement*> arrColumn;
    // Closes the column gathered so far: finds its width, places its elements when applying, and
    // moves x past it. It runs when a column is full, before a large element or separator, and
    // once at the end for a column that is only partly filled; an empty column adds neither width
    // nor gap.
    const auto flushColumn = [&]()
    {
        if (arrColumn.isEmpty())
            return;
        int nLabel = 0;
        for (const CRibbonElement* pElement : std::as_const(arrColumn))
            if (pElement->HasField())
                nLabel = std::max(nLabel, pElement->GetLabelWidth());
        // Fields in one column start at the same x; other elements keep their own width, so
        // that their hot face hugs the label.
        const auto widthOf = [nLabel](const CRibbonElement* pElement)
        {
            return pElement->HasField() ? nLabel + pElement->GetFieldWidth()
                                        : pElement->SizeFor(CRibbonElement::ELayout::Small).width();
        };
        int nWidth = 0;
        for (const CRibbonElement* pElement : std::as_const(arrColumn))
            nWidth = std::max(nWidth, widthOf(pElement));
        if (bAny)
            x += kColumnGap;
        const int nCount = int(arrColumn.size());
        // The height left over is shared evenly above, between and below the rows. In a content
        // height of 66 with rows of 22, three elements get no gap, two get (66 - 44) / 3 = 7 and
        // one gets 22.
        const int nGap = (nContent - nCount * nRow) / (nCount + 1);
        if (bApply)
        {
            for (int i = 0; i < nCount; ++i)
            {
                CRibbonElement* pElement = arrColumn[i];
                // The element has to know the shared label width, because the width it is given
                // below is that label plus its own field.
                if (pElement->HasField())
                    pElement->SetLabelWidth(nLabel);
                const int y = kPadTop + nGap + i * (nRow + nGap);
                pElement->setGeometry(x, y, widthOf(pElement), nRow);
            }
        }
        x += nWidth;
        bAny = true;
        arrColumn.clear();
    };

    int nLargeSeen = 0;
    for (CRibbonElement* pElement : arrElements)
    {
        const bool bSeparator = qobject_cast<CRibbonSeparator*>(pElement) != nullptr;
        bool bLarge = false;
        // Only large-capable elements advance the count, so plain small ones in between do not
        // shift which buttons stay large.
        if (pElement->CanBeLarge())
            bLarge = nLargeSeen++ < nFirstSmall;
        if (bSeparator || bLarge)
        {
            flushColumn();
            const CRibbonElement::ELayout eLayout =
                bLarge ? CRibbonElement::ELayout::Large : CRibbonElement::ELayout::Small;
            const int nWidth = pElement->SizeFor(eLayout).width();
            if (bAny)
                x += kColumnGap;
            if (bApply)
            {
                pElement->SetLayout(eLayout);
                // Large buttons and separators both span the full content height; only the width
                // depends on the layout.
                pElement->setGeometry(x, kPadTop, nWidth, nContent);
            }
            x += nWidth;
            bAny = true;
            continue;
        }
        if (bApply)
            pElement->SetLayout(CRibbonElement::ELayout::Small);
        arrColumn.append(pElement);
        if (arrColumn.size() == CRibbonPainter::kRowsPerColumn)
            flushColumn();
    }
    flushColumn();
    // The caption sets the least width, so a panel with no elements is still wide enough for its
    // name.
    return std::max(x + kPadX - nOffset, CaptionWidth());
}

// Rebuilds both lists from the current fonts and elements. A step that does not make the panel
// narrower is dropped, because one more small button may only start a new column. If 0 to 3 small
// buttons give 120, 130, 100 and 100 and the folded width is 50, the levels are 0, 2 and kFolded
// with widths 120, 100 and 50. A level is therefore not the number of small buttons.
void CRibbonPanel::ComputeLevels()
{
    int nLargeCapable = 0;
    for (const CRibbonElement* pElement : GetElements())
        if (pElement->CanBeLarge())
            ++nLargeCapable;
    m_arrLevels.clear();
    m_arrLevelWidths.clear();
    for (int nSmall = 0; nSmall <= nLargeCapable; ++nSmall)
    {
        const int nWidth = Arrange(nSmall, nullptr);
        // The empty test lets the first pass through whatever its width, so neither list is ever
        // left empty and first() and last() can be used on them.
        if (m_arrLevelWidths.isEmpty() || nWidth < m_arrLevelWidths.last())
        {
            m_arrLevels.append(nSmall);
            m_arrLevelWidths.append(nWidth);
        }
    }
    // Folding is offered only if it saves width over the narrowest unfolded layout, and not for a
    // panel without elements.
    if (!m_arrElements.isEmpty() && FoldedWidth() < m_arrLevelWidths.last())
    {
        m_arrLevels.append(kFolded);
        m_arrLevelWidths.append(FoldedWidth());
    }
}

int CRibbonPanel::GetLevelCount() const
{
    // Widths depend on the font and the elements, so they are measured afresh on each call. The
    // cast lets a const getter refresh the lists; m_nLevel stays as it is.
    const_cast<CRibbonPanel*>(this)->ComputeLevels();
    return int(m_arrLevels.size());
}

int CRibbonPanel::GetWidthAt(int nLevel) const
{
    const_cast<CRibbonPanel*>(this)->ComputeLevels();
    // A level below 0 gives the widest width, one past the end the narrowest.
    return m_arrLevelWidths.value(std::clamp(nLevel, 0, int(m_arrLevelWidths.size()) - 1));
}

bool CRibbonPanel::IsFolded() const
{
    // Goes by the lists as last computed. An index past their end reads as 0, which means not
    // folded.
    return m_arrLevels.value(m_nLevel) == kFolded;
}

bool CRibbonPanel::IsFoldedLevel(int nLevel) const
{
    const_cast<CRibbonPanel*>(this)->ComputeLevels();
    return m_arrLevels.value(nLevel) == kFolded;
}

void CRibbonPanel::SetLevel(int nLevel)
{
    // Hiding comes first, so that the event filter takes the elements back while m_nLevel still
    // describes the folded panel.
    if (IsPopupVisible())
        m_pPopup->hide(); // puts the elements back
    ComputeLevels();
    m_nLevel = std::clamp(nLevel, 0, int(m_arrLevels.size()) - 1);
    // Folded, the panel's button stands in the elements' place in the Tab order.
    const Qt::FocusPolicy eFocus = IsFolded() ? Qt::TabFocus : Qt::NoFocus;
    // Compared before the policy is set, so that the bar reorders its controls only when the panel
    // enters or leaves the Tab order.
    const bool bFocusChanged = eFocus != focusPolicy();
    setFocusPolicy(eFocus);
    if (IsFolded())
    {
        // The elements stay children of the panel but hidden, ready to be moved to the popup.
        Rehome(this, false);
        resize(m_arrLevelWidths[m_nLevel], PanelHeight(fontMetrics()));
    }
    else
    {
        Rehome(this, true);
        // The list turns the level into the number of small buttons that Arrange expects.
        Arrange(m_arrLevels[m_nLevel], this);
        resize(m_arrLevelWidths[m_nLevel], PanelHeight(fontMetrics()));
    }
    if (bFocusChanged)
        UpdateTabOrder();
    update();
}

void CRibbonPanel::UpdateTabOrder()
{
    // Climbs to the nearest CRibbonBar above the panel; a panel that is not inside one has nothing
    // to update.
    for (QWidget* pParent = parentWidget(); pParent; pParent = pParent->parentWidget())
        if (auto* pBar = qobject_cast<CRibbonBar*>(pParent))
        {
            pBar->UpdateTabOrder();
            return;
        }
}

void CRibbonPanel::Rehome(QWidget* pHost, bool bVisible)
{
    for (CRibbonElement* pElement : GetElements())
    {
        // setParent hides a widget, so the visibility is set after it, for elements that did not
        // move as well.
        if (pElement->parentWidget() != pHost)
            pElement->setParent(pHost);
        pElement->setVisible(bVisible);
    }
}

void CRibbonPanel::ShowPopup()
{
    if (!IsFolded() || !isEnabled())
        return;
    if (!m_pPopup)
    {
        // Made once and kept as a child of the panel, which deletes it. The Popup flag makes it a
        // window of its own in spite of that parent.
        m_pPopup = new QFrame(this, Qt::Popup);
        // Without this, the click on the panel that closes the popup would be replayed to the
        // panel and open it again.
        m_pPopup->setAttribute(Qt::WA_NoMouseReplay, true);
        m_pPopup->installEventFilter(this);
    }
    const QFontMetrics fm = fontMetrics();
    // A window does not take over its parent's font by default, and the elements are measured with
    // the panel's.
    m_pPopup->setFont(font());
    Rehome(m_pPopup, true);
    // The first level has no button forced small, so the popup shows the widest layout whatever
    // level the panel is at.
    Arrange(m_arrLevels.first(), m_pPopup);
    // The panel at its widest, placed by its own rectangle: a move would place the frame a
    // platform may put around it.
    const QSize size(m_arrLevelWidths.first(), PanelHeight(fm));
    m_pPopup->setGeometry(QRect(PopupPosition(size), size));
    m_pPopup->show();
    // From the keyboard the user goes on in the popup, at its first element.
    if (hasFocus())
    {
        // The search goes down to nested widgets, so the focus can land on a part inside an
        // element.
        for (QWidget* pChild : m_pPopup->findChildren<QWidget*>())
            if ((pChild->focusPolicy() & Qt::TabFocus) && pChild->isEnabled() &&
                pChild->isVisibleTo(m_pPopup))
            {
                pChild->setFocus(Qt::TabFocusReason);
                break;
            }
    }
    update();
}

QPoint CRibbonPanel::PopupPosition(const QSize& size) const
{
    QPoint pt = mapToGlobal(QPoint(0, height()));
    const auto keepInside = [&pt, &size](int nLeft, int nRight)
    {
        // A popup wider than the range keeps its x, since std::clamp needs its upper bound not to
        // be below the lower. In a range of 0 to 800, a 300 px popup at 600 moves to 500.
        if (size.width() <= nRight - nLeft)
            pt.setX(std::clamp(pt.x(), nLeft, nRight - size.width()));
    };
    // Across, inside the window and then the screen; above the panel when the screen has no
    // room below it.
    const QWidget* pWindow = window();
    const int nWindowLeft = pWindow->mapToGlobal(QPoint(0, 0)).x();
    keepInside(nWindowLeft, nWindowLeft + pWindow->width());
    if (const QScreen* pScreen = screen())
    {
        const QRect rcScreen = pScreen->availableGeometry();
        // Done after the window, so the screen wins where the two disagree, as with a window that
        // is partly off the screen.
        keepInside(rcScreen.left(), rcScreen.right() + 1);
        // With the screen ending at 1080, a 90 px panel at 950 would have its popup run from 1040
        // to 1130, so it goes above the panel, to 860. The maximum keeps the top edge on the
        // screen.
        if (pt.y() + size.height() > rcScreen.bottom() + 1)
            pt.setY(std::max(rcScreen.top(), mapToGlobal(QPoint(0, 0)).y() - size.height()));
    }
    return pt;
}

QWidget* CRibbonPanel::GetPopup() const
{
    return m_pPopup;
}

bool CRibbonPanel::IsPopupVisible() const
{
    return m_pPopup && m_pPopup->isVisible();
}

bool CRibbonPanel::event(QEvent* pEvent)
{
    switch (pEvent->type())
    {
    case QEvent::LayoutRequest:
        // An element changed its size: the category lays its panels out again.
        updateGeometry();
        break;
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
        m_bHot = pEvent->type() == QEvent::HoverEnter;
        // Only the folded look depends on m_bHot, so an unfolded panel needs no repaint.
        if (IsFolded())
            update();
        break;
    default:
        break;
    }
    return QWidget::event(pEvent);
}

bool CRibbonPanel::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == m_pPopup)
    {
        if (pEvent->type() == QEvent::Paint)
        {
            QPainter painter(m_pPopup);
            PaintBody(painter, m_pPopup->rect());
            // Swallowing the event keeps QFrame from painting its own look over this one; the
            // elements are child widgets and still paint themselves.
            return true;
        }
        // Hide arrives however the popup was closed, by a click outside, a key or SetLevel, which
        // makes this the one place where the elements come back.
        if (pEvent->type() == QEvent::Hide)
        {
            Rehome(this, !IsFolded());
            // The popup took the mouse while it was open, so the panel heard nothing of the
            // pointer leaving it: it is hot only if the pointer is over it now.
            m_bHot = rect().contains(mapFromGlobal(QCursor::pos()));
            update();
        }
    }
    return QWidget::eventFilter(pWatched, pEvent);
}

void CRibbonPanel::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton && IsFolded())
    {
        pEvent->accept();
        ShowPopup();
        return;
    }
    QWidget::mousePressEvent(pEvent);
}

void CRibbonPanel::keyPressEvent(QKeyEvent* pEvent)
{
    const int nKey = pEvent->key();
    if (IsFolded() && (nKey == Qt::Key_Return || nKey == Qt::Key_Enter || nKey == Qt::Key_Space ||
                       nKey == Qt::Key_Down || nKey == Qt::Key_F4))
    {
        pEvent->accept();
        ShowPopup();
        return;
    }
    QWidget::keyPressEvent(pEvent);
}

void CRibbonPanel::focusInEvent(QFocusEvent* pEvent)
{
    // PaintFolded draws a focused panel with the hot face, so gaining or losing the focus changes
    // its look.
    update();
    QWidget::focusInEvent(pEvent);
}

void CRibbonPanel::focusOutEvent(QFocusEvent* pEvent)
{
    update();
    QWidget::focusOutEvent(pEvent);
}

void CRibbonPanel::PaintBody(QPainter& painter, const QRect& rc) const
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    const CRibbonTheme& theme = m_theme;
    const QFontMetrics fm = fontMetrics();
    const QRectF rcOuter = QRectF(rc).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal dRadius = 3.0;

    // Body: a light wash over the category's gradient, then the caption band.
    QPainterPath path;
    path.addRoundedRect(rcOuter, dRadius, dRadius);
    // The popup has the first level's width, which is greater than the folded panel's, so
    // differing rectangles tell the two apart.
    if (rc != rect())
    {
        // The popup has no category under it.
        QLinearGradient gradientBack(rcOuter.topLeft(), rcOuter.bottomLeft());
        gradientBack.setColorAt(0.0, theme.crCategoryTop);
        gradientBack.setColorAt(1.0, theme.crCategoryBottom);
        painter.fillRect(rc, gradientBack);
    }
    QLinearGradient gradient(rcOuter.topLeft(), rcOuter.bottomLeft());
    gradient.setColorAt(0.0, QColor(255, 255, 255, 110));
    gradient.setColorAt(1.0, QColor(255, 255, 255, 40));
    painter.fillPath(path, gradient);

    const int nCaption = fm.height() + 3;
    const QRectF rcCaption(rcOuter.left(), rcOuter.bottom() - nCaption, rcOuter.width(), nCaption);
    painter.save();
    // Cuts the band to the rounded outline; restore() then drops the clip before the edge lines
    // are drawn.
    painter.setClipPath(path);
    QLinearGradient gradientCaption(rcCaption.topLeft(), rcCaption.bottomLeft());
    gradientCaption.setColorAt(0.0, theme.crPanelCaption.lighter(104));
    gradientCaption.setColorAt(1.0, theme.crPanelCaption);
    painter.fillRect(rcCaption, gradientCaption);
    painter.restore();

    // A white inner line and the border give the panel its raised edge.
    painter.setPen(QColor(255, 255, 255, 150));
    painter.setBrush(Qt::NoBrush);
    // One pixel inside the border with a radius one smaller, so that the two lines run parallel
    // round the corners.
    painter.drawRoundedRect(rcOuter.adjusted(1, 1, -1, -1), dRadius - 1, dRadius - 1);
    painter.setPen(theme.crPanelBorder);
    painter.drawRoundedRect(rcOuter, dRadius, dRadius);

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(theme.crPanelCaptionText);
    painter.drawText(rcCaption.toRect().adjusted(2, 0, -2, 0), Qt::AlignCenter,
                     fm.elidedText(m_strName, Qt::ElideRight, rc.width() - 4));
}

void CRibbonPanel::PaintFolded(QPainter& painter) const
{
    const CRibbonTheme& theme = m_theme;
    const QFontMetrics fm = fontMetrics();
    const QRect rc = rect();
    const bool bEnabled = isEnabled();
    CRibbonPainter::EFace eFace = CRibbonPainter::EFace::None;
    // An open popup outranks hover and focus, so the button looks held down while the pointer is
    // in the popup.
    if (IsPopupVisible())
        eFace = CRibbonPainter::EFace::Pressed;
    else if ((m_bHot || hasFocus()) && bEnabled)
        eFace = CRibbonPainter::EFace::Hot;
    if (eFace == CRibbonPainter::EFace::None)
    {
        // At rest the folded panel keeps the panel's frame, without the caption band.
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(theme.crPanelBorder);
        painter.setBrush(QColor(255, 255, 255, 80));
        painter.drawRoundedRect(QRectF(rc).adjusted(0.5, 0.5, -0.5, -0.5), 3.0, 3.0);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    CRibbonPainter::DrawFace(painter, rc, theme, eFace);

    // A small framed box stands for the panel's content.
    const int nContentTop = kPadTop + 8;
    // The half pixel and the size less one make the outline cover exactly 24 whole pixels: in a
    // width of 50 it runs from 13.5 to 36.5.
    const QRectF rcGlyph((rc.width() - kFoldedGlyph) / 2.0 + 0.5, nContentTop + 0.5, kFoldedGlyph - 1,
                         kFoldedGlyph - 1);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient gradient(rcGlyph.topLeft(), rcGlyph.bottomLeft());
    gradient.setColorAt(0.0, theme.crCategoryTop);
    gradient.setColorAt(1.0, theme.crPanelCaption);
    painter.setPen(theme.crPanelBorder.darker(115));
    painter.setBrush(gradient);
    painter.drawRoundedRect(rcGlyph, 2.0, 2.0);
    painter.setPen(theme.crPanelCaptionText);
    for (int i = 0; i < 3; ++i)
    {
        const qreal y = rcGlyph.top() + 6 + i * 5;
        painter.drawLine(QPointF(rcGlyph.left() + 5, y), QPointF(rcGlyph.right() - 5, y));
    }
    painter.setRenderHint(QPainter::Antialiasing, false);

    const QColor crText = CRibbonPainter::TextColour(theme.crText, this);
    painter.setPen(crText);
    const QStringList arrLines = CRibbonPainter::SplitLabel(m_strName, fm);
    // The name starts 8 px under the box, at 3 + 8 + 24 + 8 = 43 from the top.
    int y = nContentTop + kFoldedGlyph + 8;
    for (int i = 0; i < arrLines.size(); ++i)
    {
        const bool bArrow = i == arrLines.size() - 1;
        // Counted as in FoldedWidth, so that the text and its arrow are centred together. In a
        // width of 50, a 28 px last line takes 38 and starts at 6, and the arrow is centred at 6 +
        // 38 - 5 = 39.
        const int nLine = fm.horizontalAdvance(arrLines[i]) + (bArrow ? kArrowWidth : 0);
        const int x = (rc.width() - nLine) / 2;
        painter.drawText(QRect(x, y, nLine, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, arrLines[i]);
        if (bArrow)
            CRibbonPainter::DrawDropArrow(painter, QPoint(x + nLine - kArrowWidth / 2, y + fm.height() / 2),
                                          crText);
        y += fm.height();
    }
}

void CRibbonPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (IsFolded())
        PaintFolded(painter);
    else
        PaintBody(painter, rect());
}
