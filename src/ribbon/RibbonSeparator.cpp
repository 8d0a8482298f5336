// SPDX-License-Identifier: GPL-3.0-or-later
#include "ribbon/RibbonSeparator.h"

#include "ribbon/RibbonPainter.h"
#include "ribbon/RibbonTheme.h"

#include <QPainter>

namespace
{
// Paints an etched rule: a line in the theme's border colour with a translucent white one beside
// it. The layout decides the direction, horizontal for the two menu layouts and vertical
// otherwise; SizeFor and paintEvent make the same test and have to change together. The theme is
// read at each paint.
constexpr int kThickness = 7; // the line and the space on both sides of it
} // namespace

CRibbonSeparator::CRibbonSeparator() : CRibbonElement(nullptr)
{
    // Mouse events pass to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // Only a line: nothing to reach with the keyboard.
    setFocusPolicy(Qt::NoFocus);
}

QSize CRibbonSeparator::SizeFor(ELayout eLayout) const
{
    if (eLayout == ELayout::MenuItem || eLayout == ELayout::MenuBottom)
        return QSize(kThickness, kThickness);
    return QSize(kThickness, CRibbonPainter::ContentHeight(fontMetrics()));
}

void CRibbonSeparator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const CRibbonTheme& theme = GetTheme();
    const QColor crLight(255, 255, 255, 170);
    if (GetLayout() == ELayout::MenuItem || GetLayout() == ELayout::MenuBottom)
    {
        // At height 7 the dark line is on row 3 and the light one on row 4.
        const int y = height() / 2;
        painter.setPen(theme.crPanelBorder);
        painter.drawLine(4, y, width() - 5, y);
        painter.setPen(crLight);
        painter.drawLine(4, y + 1, width() - 5, y + 1);
        return;
    }
    // The line fades out at both ends, as the panel borders do near their corners.
    const int x = width() / 2;
    QLinearGradient gradient(0, 0, 0, height());
    QColor crClear = theme.crPanelBorder;
    // The same colour at alpha 0, so only the opacity changes along the fade.
    crClear.setAlpha(0);
    gradient.setColorAt(0.0, crClear);
    gradient.setColorAt(0.15, theme.crPanelBorder);
    gradient.setColorAt(0.85, theme.crPanelBorder);
    gradient.setColorAt(1.0, crClear);
    painter.setPen(QPen(QBrush(gradient), 1));
    // The gradient spans the whole height, so the line, starting at row 2, begins already slightly
    // visible.
    painter.drawLine(x, 2, x, height() - 3);
    QLinearGradient gradientLight(0, 0, 0, height());
    QColor crLightClear = crLight;
    crLightClear.setAlpha(0);
    gradientLight.setColorAt(0.0, crLightClear);
    gradientLight.setColorAt(0.15, crLight);
    gradientLight.setColorAt(0.85, crLight);
    gradientLight.setColorAt(1.0, crLightClear);
    painter.setPen(QPen(QBrush(gradientLight), 1));
    painter.drawLine(x + 1, 2, x + 1, height() - 3);
}
