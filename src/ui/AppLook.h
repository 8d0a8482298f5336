// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ribbon/RibbonTheme.h"

#include <QColor>
#include <QPalette>
#include <QString>

// The window looks. A look id is one of the Style menu's looks (215 Blue, 216 Black, 217 Silver,
// 218 Aqua), one of the older looks 205-210 that only a stored setting brings back, or any other
// number, which keeps the colour look in use. Each look is the ribbon's colours (one of the
// ribbon's own looks for the four colour looks, the colours of the palette for the older ones)
// and what belongs to the window alone: a Qt style, a complete palette and an application style
// sheet, which takes its colours from the palette and the ribbon's look. Apply puts the window's
// part on the application.
class CAppLook
{
public:
    // The colours of the status bar.
    struct SStatusBarColours
    {
        QColor crBack;
        QColor crText;
    };

    // Blue is the look of a first start.
    static constexpr int kBlue = 215;
    static constexpr int kBlack = 216;
    static constexpr int kSilver = 217;
    static constexpr int kAqua = 218;
    static constexpr int kFirstOlder = 205;
    static constexpr int kLastOlder = 210;

    // True for 205-210 and 215-218.
    static bool IsKnownLook(int nId);
    // True for the four looks of the Style menu.
    static bool IsColourLook(int nId);
    // The colour look an unknown id stands for: the last of 215-218 that Apply was given, Blue
    // until then.
    static int CurrentColourLook() { return m_nCurrentColourLook; }

    // The Qt style of a look: "Fusion" for the colour looks and most older ones, "Windows" for
    // 205 and 207.
    static QString StyleName(int nId);
    // Every role in the active, inactive and disabled groups.
    static QPalette Palette(int nId);
    // Application-wide rules: status bar, list header, scroll bars, the progress dialog's frame,
    // menus, menu bar and tool tips.
    static QString StyleSheet(int nId);
    // The colours the ribbon paints with.
    static CRibbonTheme Ribbon(int nId);
    // The colour looks frame the window with their tab row's colours at the bottom too; the
    // older looks take a shade of the window colour.
    static SStatusBarColours StatusBar(int nId);

    // Sets the look's style, palette and style sheet on the running QApplication. A colour look
    // becomes the current colour look; an unknown id applies the current colour look.
    static void Apply(int nId);
    // The name of the application's Qt style, also while a style sheet wraps it; lower case as
    // QStyleFactory names it ("fusion").
    static QString AppStyleName();

private:
    static int Resolve(int nId) { return IsKnownLook(nId) ? nId : m_nCurrentColourLook; }

    inline static int m_nCurrentColourLook = kBlue;
};
