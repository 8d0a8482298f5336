// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

class QFontMetrics;
class QPainter;
class QPoint;
class QRect;
class QRectF;
class QWidget;
struct CRibbonTheme;

// Measures and drawing shared by the ribbon's widgets, so that buttons, lists, panels and menus
// agree on row heights, icon sizes and the look of hot and pressed faces.
class CRibbonPainter
{
public:
    static constexpr int kSmallIcon = 16;
    static constexpr int kLargeIcon = 32;
    static constexpr int kRowsPerColumn = 3; // small elements stacked in one panel column

    enum class EFace
    {
        None,
        Hot,        // under the pointer
        Pressed,    // held down, or its menu is open
        Checked,    // a checked button not under the pointer
        CheckedHot, // a checked button under the pointer
    };

    // Height of one row of small elements.
    static int RowHeight(const QFontMetrics& fm);
    // Height of a panel's element area: three rows, also the height of a large button.
    static int ContentHeight(const QFontMetrics& fm);

    // The rounded face of a hot, pressed or checked element.
    static void DrawFace(QPainter& painter, const QRectF& rc, const CRibbonTheme& theme, EFace eFace);
    // A small downward triangle centred on pt.
    static void DrawDropArrow(QPainter& painter, const QPoint& pt, const QColor& crColour);
    // The icon at nSize device-independent pixels, greyed when bEnabled is false, drawn centred
    // in rc. Nothing is drawn for a null icon.
    static void DrawIcon(QPainter& painter, const QRect& rc, const QIcon& icon, int nSize, bool bEnabled,
                         const QWidget* pWidget);
    // Label colour for a widget: the theme's text colour, faded when the widget is disabled.
    static QColor TextColour(const QColor& crText, const QWidget* pWidget);
    // The label in front of a list or text field: an optional 16 px icon and the text.
    static int LabelWidth(const QFontMetrics& fm, const QString& strText, bool bIcon);
    static void DrawLabel(QPainter& painter, const QRect& rc, const QIcon& icon, const QString& strText,
                          const QColor& crText, const QWidget* pWidget);
    // Splits a large button's label into at most two lines, at the blank that makes the wider
    // line narrowest; one line when that is not narrower.
    static QStringList SplitLabel(const QString& strText, const QFontMetrics& fm);
};
