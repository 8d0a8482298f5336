// SPDX-License-Identifier: GPL-3.0-or-later
#include "ribbon/RibbonPainter.h"

#include "ribbon/RibbonTheme.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QStringList>
#include <QWidget>

#include <algorithm>

// Supplies the row measures, label arithmetic and small drawing jobs that several ribbon widgets
// share. The functions keep no state: a font, theme or widget comes in, and a number, a colour or
// paint on the caller's painter goes out. ContentHeight builds on RowHeight, and DrawLabel steps
// through the same paddings that LabelWidth adds up, so a change to one of those two has to be
// matched in the other.
int CRibbonPainter::RowHeight(const QFontMetrics& fm)
{
    // Fonts up to 14 px high get 22, which leaves 3 px above and below a small icon; a 20 px font
    // gets 28.
    return std::max(22, fm.height() + 8);
}

int CRibbonPainter::ContentHeight(const QFontMetrics& fm)
{
    return kRowsPerColumn * RowHeight(fm);
}

void CRibbonPainter::DrawFace(QPainter& painter, const QRectF& rc, const CRibbonTheme& theme, EFace eFace)
{
    if (eFace == EFace::None)
        return;
    QColor crTop;
    QColor crBottom;
    QColor crBorder = theme.crButtonBorder;
    switch (eFace)
    {
    case EFace::Hot:
        crTop = theme.crButtonHot.lighter(110);
        crBottom = theme.crButtonHot;
        break;
    case EFace::Pressed:
        crTop = theme.crButtonPressed.darker(104);
        crBottom = theme.crButtonPressed.lighter(108);
        crBorder = theme.crButtonBorder.darker(115);
        break;
    case EFace::Checked:
        crTop = theme.crButtonPressed.lighter(112);
        crBottom = theme.crButtonHot;
        break;
    // None has already returned above; its label here only completes the switch over EFace.
    case EFace::CheckedHot:
    case EFace::None:
        crTop = theme.crButtonPressed;
        crBottom = theme.crButtonHot;
        break;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Half a pixel inwards puts the one-pixel border on pixel centres, so that antialiasing does
    // not smear it over two pixels.
    const QRectF rcOuter = rc.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient gradient(rcOuter.topLeft(), rcOuter.bottomLeft());
    gradient.setColorAt(0.0, crTop);
    gradient.setColorAt(1.0, crBottom);
    painter.setPen(crBorder);
    painter.setBrush(gradient);
    painter.drawRoundedRect(rcOuter, 2.5, 2.5);
    if (eFace == EFace::Hot)
    {
        // A soft inner highlight makes the face look raised.
        QColor crInner(255, 255, 255, 150);
        painter.setPen(crInner);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(rcOuter.adjusted(1, 1, -1, -1), 1.5, 1.5);
    }
    painter.restore();
}

void CRibbonPainter::DrawDropArrow(QPainter& painter, const QPoint& pt, const QColor& crColour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(crColour);
    const QPolygon triangle(
        {QPoint(pt.x() - 3, pt.y() - 1), QPoint(pt.x() + 4, pt.y() - 1), QPoint(pt.x(), pt.y() + 3)});
    painter.drawPolygon(triangle);
    painter.restore();
}

void CRibbonPainter::DrawIcon(QPainter& painter, const QRect& rc, const QIcon& icon, int nSize, bool bEnabled,
                              const QWidget* pWidget)
{
    if (icon.isNull())
        return;
    const qreal dRatio = pWidget ? pWidget->devicePixelRatioF() : 1.0;
    // QIcon may return a pixmap smaller than asked for, so the centring below goes by the pixmap's
    // own size and not by nSize.
    const QPixmap pixmap =
        icon.pixmap(QSize(nSize, nSize), dRatio, bEnabled ? QIcon::Normal : QIcon::Disabled);
    const QSizeF size = pixmap.deviceIndependentSize();
    const QPointF ptTopLeft(rc.left() + (rc.width() - size.width()) / 2.0,
                            rc.top() + (rc.height() - size.height()) / 2.0);
    // Whole coordinates keep the icon sharp: 16 px centred in 23 px would start at 3.5 and is
    // drawn at 4.
    painter.drawPixmap(QPointF(qRound(ptTopLeft.x()), qRound(ptTopLeft.y())), pixmap);
}

QColor CRibbonPainter::TextColour(const QColor& crText, const QWidget* pWidget)
{
    QColor crColour = crText;
    if (pWidget && !pWidget->isEnabled())
        crColour.setAlpha(105);
    return crColour;
}

QStringList CRibbonPainter::SplitLabel(const QString& strText, const QFontMetrics& fm)
{
    // Starting from the unsplit width means that a blank counts only if it makes the label
    // narrower, and on a tie the earlier blank stays. With every character 1 wide, "Find and
    // Replace" is 16; the first blank gives max(4, 11) = 11, the second max(8, 7) = 8, so the
    // lines are "Find and" and "Replace".
    int nBest = fm.horizontalAdvance(strText);
    int nBestAt = -1;
    for (int i = 0; i < strText.size(); ++i)
    {
        if (strText[i] != QLatin1Char(' '))
            continue;
        const int nWidth =
            std::max(fm.horizontalAdvance(strText.left(i)), fm.horizontalAdvance(strText.mid(i + 1)));
        if (nWidth < nBest)
        {
            nBest = nWidth;
            nBestAt = i;
        }
    }
    if (nBestAt < 0)
        return {strText};
    return {strText.left(nBestAt), strText.mid(nBestAt + 1)};
}

namespace
{
constexpr int kLabelPadding = 3;  // left of the label's icon or text
constexpr int kLabelIconGap = 4;  // between the label's icon and its text
constexpr int kLabelFieldGap = 4; // between the label and its field
} // namespace

int CRibbonPainter::LabelWidth(const QFontMetrics& fm, const QString& strText, bool bIcon)
{
    if (strText.isEmpty() && !bIcon)
        return 0;
    // A 40 px text with an icon takes 3 + 16 + 4 + 40 + 4 = 67; an icon alone takes 3 + 16 + 4 =
    // 23.
    int nWidth = kLabelPadding;
    if (bIcon)
        nWidth += kSmallIcon + (strText.isEmpty() ? 0 : kLabelIconGap);
    return nWidth + fm.horizontalAdvance(strText) + kLabelFieldGap;
}

void CRibbonPainter::DrawLabel(QPainter& painter, const QRect& rc, const QIcon& icon, const QString& strText,
                               const QColor& crText, const QWidget* pWidget)
{
    int x = rc.left() + kLabelPadding;
    if (!icon.isNull())
    {
        DrawIcon(painter, QRect(x, rc.top(), kSmallIcon, rc.height()), icon, kSmallIcon,
                 !pWidget || pWidget->isEnabled(), pWidget);
        x += kSmallIcon + kLabelIconGap;
    }
    painter.setPen(crText);
    // QRect::right() is the last column inside the rectangle, hence the + 1 for the width that
    // remains.
    painter.drawText(QRect(x, rc.top(), rc.right() - x + 1, rc.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     strText);
}
