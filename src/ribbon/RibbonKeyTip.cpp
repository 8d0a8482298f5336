// SPDX-License-Identifier: GPL-3.0-or-later
#include "ribbon/RibbonKeyTip.h"

#include <QPainter>

#include <algorithm>

// Paints a small rounded badge with key letters in upper case and lets mouse events through to
// whatever lies beneath. The size is set once, after the font has been reduced, so that sizeHint
// measures the final font; CentreOn then relies on that size. The enabled state is fixed at
// construction and only fades the letters.
CRibbonKeyTip::CRibbonKeyTip(const QString& strKeys, bool bEnabled, QWidget* pParent)
    : QWidget(pParent), m_strKeys(strKeys.toUpper()), m_bEnabled(bEnabled)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    QFont fontBadge = font();
    fontBadge.setPointSizeF(fontBadge.pointSizeF() * 0.9);
    setFont(fontBadge);
    resize(sizeHint());
}

QSize CRibbonKeyTip::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    const int nHeight = fm.height() + 2;
    // The badge is at least as wide as it is high. At a height of 18, a letter 7 pixels wide gives
    // 18 by 18, and a text of 20 gives 28 by 18.
    return QSize(std::max(nHeight, fm.horizontalAdvance(m_strKeys) + 8), nHeight);
}

void CRibbonKeyTip::CentreOn(const QPoint& pt)
{
    // The point is in the parent's coordinates, as move() expects.
    QRect rc(QPoint(0, 0), size());
    rc.moveCenter(pt);
    if (const QWidget* pParent = parentWidget())
    {
        // A badge 18 wide near the right edge of a parent 200 wide stops at x 182. The inner
        // maximum keeps the bounds in order when the parent is smaller than the badge.
        rc.moveLeft(std::clamp(rc.left(), 0, std::max(0, pParent->width() - rc.width())));
        rc.moveTop(std::clamp(rc.top(), 0, std::max(0, pParent->height() - rc.height())));
    }
    move(rc.topLeft());
}

void CRibbonKeyTip::SetTheme(const CRibbonTheme& theme)
{
    m_theme = theme;
    update();
}

void CRibbonKeyTip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const CRibbonTheme& theme = m_theme;
    // The half-pixel inset puts the one-pixel border on pixel centres, so antialiasing does not
    // smear it over two rows.
    const QRectF rc = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient gradient(rc.topLeft(), rc.bottomLeft());
    gradient.setColorAt(0.0, theme.KeyTipBack());
    gradient.setColorAt(1.0, theme.KeyTipBack().darker(108));
    painter.setPen(theme.KeyTipBorder());
    painter.setBrush(gradient);
    painter.drawRoundedRect(rc, 2.5, 2.5);
    QColor crText = theme.KeyTipText();
    if (!m_bEnabled)
        crText.setAlpha(100);
    painter.setPen(crText);
    painter.drawText(rect(), Qt::AlignCenter, m_strKeys);
}
