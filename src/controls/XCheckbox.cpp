// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/XCheckbox.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

void CXCheckbox::Draw(QPainter& painter, const QRect& rcBox)
{
    m_rect = rcBox;
    if (m_nState == 0)
        return;
    if (m_bUseTheme)
        DrawStyled(painter);
    else
        DrawClassic(painter);
}

void CXCheckbox::DrawStyled(QPainter& painter) const
{
    QStyleOptionButton opt;
    if (m_pOwner)
        opt.initFrom(m_pOwner);
    opt.rect = m_rect;
    // A style draws the box's frame a shade darker than the window; on a dark palette that
    // frame vanishes into the cells, and an unchecked box is not seen at all. The frame is
    // then taken from a shade between the text and the field, which shows on either.
    if (opt.palette.color(QPalette::Base).lightness() < 128)
    {
        const QColor text = opt.palette.color(QPalette::Text), base = opt.palette.color(QPalette::Base);
        const QColor frame((text.red() + base.red() * 2) / 3, (text.green() + base.green() * 2) / 3,
                           (text.blue() + base.blue() * 2) / 3);
        opt.palette.setColor(QPalette::Window, frame.lighter(140));
    }
    // Disabled wins over pressed, pressed over hot.
    opt.state = m_nState == kChecked ? QStyle::State_On
                : m_nState == kMixed ? QStyle::State_NoChange
                                     : QStyle::State_Off;
    if (m_bEnabled)
    {
        opt.state |= QStyle::State_Enabled;
        if (m_pOwner && m_pOwner->window()->isActiveWindow())
            opt.state |= QStyle::State_Active;
        if (m_bPressed)
            opt.state |= QStyle::State_Sunken;
        else if (m_bHot)
            opt.state |= QStyle::State_MouseOver;
    }
    QStyle* pStyle = m_pOwner ? m_pOwner->style() : QApplication::style();
    painter.save();
    pStyle->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &painter, m_pOwner);
    painter.restore();
}

void CXCheckbox::DrawClassic(QPainter& painter) const
{
    const QPalette pal = m_pOwner ? m_pOwner->palette() : QApplication::palette();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(m_rect, pal.color(QPalette::Base));
    painter.setPen(QColor(51, 102, 153));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m_rect.adjusted(0, 0, -1, -1));
    if (m_nState == kChecked)
    {
        // The tick: four strokes stepping down to the left, then three stepping up.
        painter.setPen(QColor(51, 153, 51));
        int x = m_rect.left() + 9;
        int y = m_rect.top() + 3;
        for (int i = 0; i < 4; ++i, --x, ++y)
            painter.drawLine(x, y, x, y + 2);
        for (int i = 0; i < 3; ++i, --x, --y)
            painter.drawLine(x, y, x, y + 2);
    }
    else if (m_nState == kMixed)
    {
        // A filled square in the middle of the box.
        painter.fillRect(m_rect.adjusted(3, 3, -3, -3), QColor(51, 153, 51));
    }
    painter.restore();
}
