// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/XButton.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <qdrawutil.h>

#include <algorithm>

// Places a button in a list cell and paints it, either through the widget style or by hand. Draw
// stores the rectangle first, and both painting methods take their place from it and their look
// from the enabled and pressed flags. The owner widget supplies font, palette and style where
// there is one; otherwise the application's palette or style serves.
QRect CXButton::LayoutRect(const QRect& rcCell, bool bCellTextEmpty, const QFontMetrics& fm,
                           int* pnTaken) const
{
    int nWidth = m_nWidth;
    // The natural width is capped at the cell's width; a fixed one is not.
    if (nWidth <= 0)
        nWidth = std::min(fm.horizontalAdvance(m_strCaption) + kCaptionPadding, rcCell.width());

    // Right edges here are exclusive (one past the last pixel).
    const int nCellRight = rcCell.left() + rcCell.width();
    int nLeft = 0;
    int nTaken = 0;
    if (bCellTextEmpty)
    {
        // In a cell from 0 to 100 a button of 80 starts at 10 and takes 100 - 10 + 2 = 92, which
        // leaves 8 pixels and so a gap before the button.
        nLeft = rcCell.left() + (rcCell.width() - nWidth) / 2;
        nTaken = nCellRight - nLeft + kRightGap;
    }
    else
    {
        // The same button beside a text starts at 18 and takes 82.
        nLeft = nCellRight - kRightGap - nWidth;
        nTaken = nWidth + kRightGap;
    }
    if (pnTaken)
        *pnTaken = nTaken;
    return QRect(nLeft, rcCell.top(), nWidth, rcCell.height());
}

void CXButton::Draw(QPainter& painter, const QRect& rcButton)
{
    m_rect = rcButton;
    if (m_bUseTheme)
        DrawStyled(painter);
    else
        DrawClassic(painter);
}

void CXButton::DrawStyled(QPainter& painter) const
{
    QStyleOptionButton opt;
    if (m_pOwner)
    {
        // Must come before the assignments below, since it fills in the owner's own rectangle and
        // state.
        opt.initFrom(m_pOwner);
        painter.setFont(m_pOwner->font());
    }
    opt.rect = m_rect;
    opt.text = m_strCaption;
    // Drops the state taken from the owner, whose focus or hover is that of the whole widget and
    // not of this button.
    opt.state = QStyle::State_None;
    if (m_bEnabled)
    {
        opt.state |= QStyle::State_Enabled;
        if (m_pOwner && m_pOwner->window()->isActiveWindow())
            opt.state |= QStyle::State_Active;
    }
    opt.state |= m_bPressed ? QStyle::State_Sunken : QStyle::State_Raised;
    if (m_bHot)
        opt.state |= QStyle::State_MouseOver;
    QStyle* pStyle = m_pOwner ? m_pOwner->style() : QApplication::style();
    painter.save();
    pStyle->drawControl(QStyle::CE_PushButton, &opt, &painter, m_pOwner);
    painter.restore();
}

void CXButton::DrawClassic(QPainter& painter) const
{
    const QPalette pal = m_pOwner ? m_pOwner->palette() : QApplication::palette();
    painter.save();
    if (m_pOwner)
        painter.setFont(m_pOwner->font());
    painter.fillRect(m_rect, pal.color(QPalette::Button));
    if (m_bPressed)
    {
        painter.setPen(pal.color(QPalette::Dark));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so both are
        // reduced to stay inside.
        painter.drawRect(m_rect.adjusted(0, 0, -1, -1));
    }
    else
    {
        qDrawWinButton(&painter, m_rect, pal, false, nullptr);
    }
    if (!m_strCaption.isEmpty())
    {
        const int nFlags = Qt::AlignCenter | Qt::TextSingleLine;
        // The caption moves by one pixel with the press.
        const QRect rcText = m_bPressed ? m_rect.translated(1, 1) : m_rect;
        if (m_bEnabled)
        {
            painter.setPen(pal.color(QPalette::ButtonText));
            painter.drawText(rcText, nFlags, m_strCaption);
        }
        else
        {
            // A disabled caption looks engraved: the light copy goes down first, one pixel lower
            // and to the right, and the dark one covers it.
            painter.setPen(pal.color(QPalette::Light));
            painter.drawText(rcText.translated(1, 1), nFlags, m_strCaption);
            painter.setPen(pal.color(QPalette::Dark));
            painter.drawText(rcText, nFlags, m_strCaption);
        }
    }
    painter.restore();
}
