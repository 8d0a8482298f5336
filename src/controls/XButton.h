// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/XControl.h"

#include <QString>

class QFontMetrics;
class QPainter;

// A push button drawn inside a list cell.
class CXButton : public CXControl
{
public:
    static constexpr int kDefaultWidth = 80;
    static constexpr int kCaptionPadding = 11; // added to the caption width when the width is natural
    static constexpr int kRightGap = 2;        // gap between the button and the cell's right edge

    explicit CXButton(QWidget* pOwner, const QString& strCaption = QStringLiteral("Convert"),
                      int nWidth = kDefaultWidth)
        : CXControl(pOwner), m_strCaption(strCaption), m_nWidth(nWidth)
    {
    }

    // Where the button goes in a cell: flush right (kRightGap pixels in) when the cell shows a
    // text, centred otherwise. A fixed width is kept even when the cell is narrower, so the
    // button then overhangs both edges. nTaken receives the width the button takes from the
    // right of the cell (what is left is the cell's text area).
    QRect LayoutRect(const QRect& rcCell, bool bCellTextEmpty, const QFontMetrics& fm, int* pnTaken) const;

    // Remembers rcButton as the widget's rectangle and draws the button there.
    void Draw(QPainter& painter, const QRect& rcButton);

    QString m_strCaption;
    int m_nWidth = kDefaultWidth; // 0 or less: the caption width plus kCaptionPadding

private:
    void DrawStyled(QPainter& painter) const;
    void DrawClassic(QPainter& painter) const;
};
