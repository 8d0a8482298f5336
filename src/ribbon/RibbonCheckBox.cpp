// SPDX-License-Identifier: GPL-3.0-or-later
#include "ribbon/RibbonCheckBox.h"

#include "ribbon/RibbonPainter.h"
#include "ribbon/RibbonTheme.h"

#include <QAction>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace
{
// Measures and paints a check box with its label, leaving the box itself to the widget style so
// that it matches the platform. SizeFor and paintEvent use the same paddings in the same order.
// Clicks are passed to the press and release handling of the base class, and the mark is read from
// IsChecked at each paint.
constexpr int kPadding = 3;  // left of the box
constexpr int kTextGap = 5;  // between the box and the label
constexpr int kRightPad = 6; // right of the label
} // namespace

CRibbonCheckBox::CRibbonCheckBox(QAction* pAction) : CRibbonElement(pAction)
{
    // An action that is not checkable would ignore the toggle on trigger; a null action is
    // skipped.
    if (pAction)
        pAction->setCheckable(true);
}

int CRibbonCheckBox::IndicatorSize() const
{
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
}

QSize CRibbonCheckBox::SizeFor(ELayout eLayout) const
{
    (void)eLayout;
    const QFontMetrics fm = fontMetrics();
    // With a box of 13 and a label of 60 the width is 3 + 13 + 5 + 60 + 6 = 87, and paintEvent
    // starts the label at 21. The layout makes no difference.
    return QSize(kPadding + IndicatorSize() + kTextGap + fm.horizontalAdvance(GetText()) + kRightPad,
                 CRibbonPainter::RowHeight(fm));
}

void CRibbonCheckBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const CRibbonTheme& theme = GetTheme();
    const bool bEnabled = isEnabled();
    if (bEnabled && (IsHot() || hasFocus()))
        CRibbonPainter::DrawFace(painter, rect(), theme,
                                 IsPressed() ? CRibbonPainter::EFace::Pressed : CRibbonPainter::EFace::Hot);

    const int nBox = IndicatorSize();
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = QRect(kPadding, (height() - nBox) / 2, nBox, nBox);
    // initFrom copies the widget's general state, such as enabled and focus, but knows nothing of
    // the mark, so it is added here.
    option.state |= IsChecked() ? QStyle::State_On : QStyle::State_Off;
    if (IsPressed())
        option.state |= QStyle::State_Sunken;
    if (IsHot())
        option.state |= QStyle::State_MouseOver;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);

    painter.setPen(LabelColour());
    const int x = kPadding + nBox + kTextGap;
    painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, GetText());
}

void CRibbonCheckBox::mousePressEvent(QMouseEvent* pEvent)
{
    // The base handler gets the event only when BeginPress returns false; the release below
    // follows the same pattern.
    if (!BeginPress(pEvent))
        CRibbonElement::mousePressEvent(pEvent);
}

void CRibbonCheckBox::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (!EndPress(pEvent))
        CRibbonElement::mouseReleaseEvent(pEvent);
}
