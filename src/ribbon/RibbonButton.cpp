// SPDX-License-Identifier: GPL-3.0-or-later
#include "ribbon/RibbonButton.h"

#include "ribbon/RibbonPainter.h"
#include "ribbon/RibbonTheme.h"

#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace
{
// Sizes, paints and handles the mouse for a ribbon button in its four layouts. SizeFor and
// paintEvent add up the same paddings separately, so a change to one needs the matching change in
// the other or labels and arrows drift out of place. A button with a menu opens it on the press
// through ShowMenu; one without goes through the press and release handling of the base class.
// m_bMenuOpen links the menu to the painting: ShowMenu sets it, the menu's aboutToHide clears it,
// and paintEvent shows the pressed face in between.
constexpr int kSmallPadding = 3;     // left of the small icon
constexpr int kIconTextGap = 4;      // between the small icon and the text
constexpr int kTextPadding = 6;      // right of the text, or each side of a text-only button
constexpr int kArrowWidth = 10;      // room for the drop-down arrow
constexpr int kLargePadding = 5;     // each side of a large button
constexpr int kLargeMinWidth = 42;   // a large button is never narrower
constexpr int kMenuItemHeight = 42;  // a row of the application menu
constexpr int kMenuItemIconLeft = 6; // the 32 px icon in a row of the application menu
} // namespace

CRibbonButton::CRibbonButton(QAction* pAction, bool bAlwaysShowDescription)
    : CRibbonElement(pAction), m_bAlwaysShowDescription(bAlwaysShowDescription)
{
}

void CRibbonButton::SetMenu(QMenu* pMenu, bool bRightAlign)
{
    // Drops the old menu's connection; otherwise its hiding would clear m_bMenuOpen while the new
    // menu is showing.
    if (m_pMenu && m_pMenu != pMenu)
        disconnect(m_pMenu, nullptr, this, nullptr);
    m_pMenu = pMenu;
    m_bRightAlign = bRightAlign;
    // A menu without a parent is adopted, so it is deleted with the button. The flags are passed
    // along because setParent with the parent alone resets them, and the menu would stop being a
    // popup window.
    if (pMenu && !pMenu->parent())
        pMenu->setParent(this, pMenu->windowFlags());
    if (pMenu)
    {
        connect(pMenu, &QMenu::aboutToHide, this,
                [this]()
                {
                    m_bMenuOpen = false;
                    update();
                });
    }
    // SizeFor adds kArrowWidth when there is a menu, so gaining or losing one changes the button's
    // width.
    OnSizeChanged();
    update();
}

void CRibbonButton::Activate()
{
    if (!isEnabled())
        return;
    if (m_pMenu)
        ShowMenu();
    else
        TriggerAction();
}

void CRibbonButton::ShowMenu()
{
    // Emitted before anything is read from the menu, so a directly connected receiver can still
    // fill, replace or remove it. That is why m_pMenu is tested after the signal, and why its
    // sizeHint is taken only later.
    Q_EMIT AboutToShowMenu();
    if (!m_pMenu)
        return;
    QPoint pt = mapToGlobal(QPoint(0, height()));
    // Puts the menu's right edge under the button's: with the button ending at global x 500 and a
    // menu 180 wide, the menu starts at 320.
    if (m_bRightAlign)
        pt.rx() = mapToGlobal(QPoint(width(), 0)).x() - m_pMenu->sizeHint().width();
    // A wide right-aligned menu could start beyond the left screen edge: a button ending at 100
    // with a menu of 180 gives -80, which is raised to the left of the available area.
    if (const QScreen* pScreen = screen())
        pt.rx() = std::max(pt.x(), pScreen->availableGeometry().left());
    // Set before popup, which returns at once without waiting for the menu to close; the
    // aboutToHide handler from SetMenu resets it.
    m_bMenuOpen = true;
    update();
    m_pMenu->popup(pt);
}

QSize CRibbonButton::SizeFor(ELayout eLayout) const
{
    const QFontMetrics fm = fontMetrics();
    const int nRow = CRibbonPainter::RowHeight(fm);
    const QString strText = GetText();
    switch (eLayout)
    {
    case ELayout::Large:
    {
        // The widest label line decides, with the arrow counted on the last line only, where
        // paintEvent draws it. Lines of 40 and 36 with an arrow give max(40, 46) = 46, and a width
        // of 56 with the padding on both sides.
        int nTextWidth = 0;
        const QStringList arrLines = CRibbonPainter::SplitLabel(strText, fm);
        for (int i = 0; i < arrLines.size(); ++i)
        {
            int nLine = fm.horizontalAdvance(arrLines[i]);
            if (HasArrow() && i == arrLines.size() - 1)
                nLine += kArrowWidth;
            nTextWidth = std::max(nTextWidth, nLine);
        }
        const int nWidth = std::max(
            {kLargeMinWidth, CRibbonPainter::kLargeIcon + 2 * kLargePadding, nTextWidth + 2 * kLargePadding});
        return QSize(nWidth, CRibbonPainter::ContentHeight(fm));
    }
    case ELayout::MenuItem:
    {
        int nTextWidth = fm.horizontalAdvance(strText);
        // The label is painted bold above a description, so it is measured bold here; the regular
        // font would come out too narrow.
        if (m_bAlwaysShowDescription)
        {
            QFont fontBold = font();
            fontBold.setBold(true);
            nTextWidth = std::max(QFontMetrics(fontBold).horizontalAdvance(strText),
                                  fm.horizontalAdvance(GetDescription()));
        }
        // The 10 is the gap between icon and text. A text of 100 gives 6 + 32 + 10 + 100 + 12 =
        // 160. The height leaves room for two text lines and grows past kMenuItemHeight with large
        // fonts: a line height of 20 gives 48.
        return QSize(kMenuItemIconLeft + CRibbonPainter::kLargeIcon + 10 + nTextWidth + 2 * kTextPadding,
                     std::max(kMenuItemHeight, 2 * fm.height() + 8));
    }
    case ELayout::Small:
    case ELayout::MenuBottom:
        break;
    }
    const bool bIcon = !GetIcon().isNull();
    // Without an icon the start is 6 - 4 = 2, because the text branch adds kIconTextGap again and
    // so brings the left padding to 6. For a text of 50 the width is 3 + 16 + 4 + 50 + 6 = 79 with
    // an icon and 2 + 4 + 50 + 6 = 62 without.
    int nWidth = bIcon ? kSmallPadding + CRibbonPainter::kSmallIcon : kTextPadding - kIconTextGap;
    if (!strText.isEmpty())
        nWidth += kIconTextGap + fm.horizontalAdvance(strText) + kTextPadding;
    else if (bIcon)
        nWidth += kSmallPadding;
    if (HasArrow())
        nWidth += kArrowWidth;
    // paintEvent starts the bottom-row content kTextPadding further in; the other half of this
    // extra width stays on the right.
    if (eLayout == ELayout::MenuBottom)
        nWidth += 2 * kTextPadding;
    return QSize(nWidth, nRow);
}

void CRibbonButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const CRibbonTheme& theme = GetTheme();
    const bool bEnabled = isEnabled();
    const ELayout eLayout = GetLayout();
    const QRect rc = rect();

    // The order matters: an open menu or a held press wins over the checked state, which wins over
    // plain hover. Keyboard focus counts as hover, and a disabled button keeps no face.
    CRibbonPainter::EFace eFace = CRibbonPainter::EFace::None;
    if (bEnabled)
    {
        const bool bHot = IsHot() || hasFocus();
        if (m_bMenuOpen || (IsPressed() && bHot))
            eFace = CRibbonPainter::EFace::Pressed;
        else if (IsChecked())
            eFace = bHot ? CRibbonPainter::EFace::CheckedHot : CRibbonPainter::EFace::Checked;
        else if (bHot)
            eFace = CRibbonPainter::EFace::Hot;
    }
    if (eLayout == ELayout::MenuBottom && eFace == CRibbonPainter::EFace::None)
    {
        // Buttons of the menu's bottom row always show a light frame.
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(theme.MenuBorder());
        painter.setBrush(theme.MenuBack());
        // The half-pixel inset centres the one-pixel pen on the outermost pixels, so the
        // antialiased frame stays sharp and inside the widget.
        painter.drawRoundedRect(QRectF(rc).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    CRibbonPainter::DrawFace(painter, rc, theme, eFace);

    const QColor crText = LabelColour();
    painter.setPen(crText);
    const QFontMetrics fm = fontMetrics();
    const QIcon icon = GetIcon();

    if (eLayout == ELayout::Large)
    {
        const QRect rcIcon(0, 3, rc.width(), CRibbonPainter::kLargeIcon);
        CRibbonPainter::DrawIcon(painter, rcIcon, icon, CRibbonPainter::kLargeIcon, bEnabled, this);
        const QStringList arrLines = CRibbonPainter::SplitLabel(GetText(), fm);
        // QRect::bottom() is the last row inside the rectangle, so an icon on rows 3 to 34 puts
        // the first text line at 38.
        int y = rcIcon.bottom() + 4;
        for (int i = 0; i < arrLines.size(); ++i)
        {
            const bool bArrow = HasArrow() && i == arrLines.size() - 1;
            // Text and arrow are centred as one unit. In a button 60 wide, a last line of 30 plus
            // the arrow is 40, so the text starts at 10 and the arrow is centred at 45.
            const int nLine = fm.horizontalAdvance(arrLines[i]) + (bArrow ? kArrowWidth : 0);
            const int x = (rc.width() - nLine) / 2;
            painter.drawText(QRect(x, y, nLine, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, arrLines[i]);
            if (bArrow)
                CRibbonPainter::DrawDropArrow(
                    painter, QPoint(x + nLine - kArrowWidth / 2, y + fm.height() / 2), crText);
            y += fm.height();
        }
        return;
    }

    if (eLayout == ELayout::MenuItem)
    {
        const QRect rcIcon(kMenuItemIconLeft, 0, CRibbonPainter::kLargeIcon, rc.height());
        CRibbonPainter::DrawIcon(painter, rcIcon, icon, CRibbonPainter::kLargeIcon, bEnabled, this);
        // right() is the last column of the icon, so adding 11 leaves the 10 pixel gap that
        // SizeFor counts.
        const int x = rcIcon.right() + 11;
        const QRect rcText(x, 0, rc.width() - x - kTextPadding, rc.height());
        if (m_bAlwaysShowDescription && !GetDescription().isEmpty())
        {
            QFont fontBold = font();
            fontBold.setBold(true);
            painter.setFont(fontBold);
            // Centres the two lines as a block: a row of 42 with lines of 15 puts them at 6 and
            // 21.
            const int nTop = (rc.height() - 2 * fm.height()) / 2;
            painter.drawText(QRect(x, nTop, rcText.width(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                             GetText());
            painter.setFont(font());
            painter.drawText(QRect(x, nTop + fm.height(), rcText.width(), fm.height()),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             fm.elidedText(GetDescription(), Qt::ElideRight, rcText.width()));
        }
        else
        {
            painter.drawText(rcText, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, GetText());
        }
        return;
    }

    // Small and bottom-row buttons: icon, label, arrow in one row.
    int x = eLayout == ELayout::MenuBottom ? kTextPadding : 0;
    if (!icon.isNull())
    {
        const QRect rcIcon(x + kSmallPadding, 0, CRibbonPainter::kSmallIcon, rc.height());
        CRibbonPainter::DrawIcon(painter, rcIcon, icon, CRibbonPainter::kSmallIcon, bEnabled, this);
        x = rcIcon.right() + 1 + kIconTextGap;
    }
    else
    {
        x += kTextPadding;
    }
    if (!GetText().isEmpty())
    {
        const int nText = fm.horizontalAdvance(GetText());
        painter.drawText(QRect(x, 0, nText, rc.height()), Qt::AlignLeft | Qt::AlignVCenter, GetText());
        x += nText;
    }
    // x stands directly behind the text here, since the right padding is not added to it; the
    // arrow takes the next kArrowWidth pixels and the padding follows.
    if (HasArrow())
        CRibbonPainter::DrawDropArrow(painter, QPoint(x + kArrowWidth / 2, rc.height() / 2), crText);
}

void CRibbonButton::mousePressEvent(QMouseEvent* pEvent)
{
    // Returns without BeginPress, so opening the menu starts no press that a later release could
    // turn into a trigger.
    if (pEvent->button() == Qt::LeftButton && m_pMenu)
    {
        // A menu opens on the press, as menus do.
        pEvent->accept();
        ShowMenu();
        return;
    }
    if (!BeginPress(pEvent))
        CRibbonElement::mousePressEvent(pEvent);
}

void CRibbonButton::mouseMoveEvent(QMouseEvent* pEvent)
{
    // During a press Qt keeps sending moves to this widget even outside its bounds, so the hover
    // state follows the position: dragging off the button clears it and dragging back sets it
    // again.
    if (IsPressed())
        SetHot(rect().contains(pEvent->position().toPoint()));
    CRibbonElement::mouseMoveEvent(pEvent);
}

void CRibbonButton::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (!EndPress(pEvent))
        CRibbonElement::mouseReleaseEvent(pEvent);
}
