// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// How the main window fits the screens: its minimum size on a screen, and where a window kept
// from an earlier start goes when the screens have changed since.
class CWindowFit
{
public:
    // The size the window's content is laid out for, where the screen has room for it.
    static constexpr QSize kPreferredMinimum{800, 600};

    // The minimum size of the window's content on a screen with sizeAvailable free (without
    // panels and docks) when the window's frame takes sizeFrame: the preferred size, made
    // smaller where the screen has less room, so that the whole window can be on the screen
    // (its side borders aside).
    static QSize MinimumSize(const QSize& sizeAvailable, const QSize& sizeFrame);

    // The frame rectangle for a window with frame rcFrame, given the free areas of the screens
    // (the first one the primary screen). A window within their free areas stays as it is;
    // otherwise it goes to the screen it covers most (the primary one when it covers none),
    // moved and made smaller as far as needed to lie within that screen's free area.
    static QRect PlaceOnScreens(const QRect& rcFrame, const QList<QRect>& arrAvailable);
};
