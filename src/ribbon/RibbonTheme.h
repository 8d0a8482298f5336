// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

class QPalette;

// The colours a ribbon paints with. One value describes one look; the bar hands it to every
// element, panel, menu and key-tip badge it owns, and the window around the ribbon may take its
// own colours from the same value, so that a look is described in one place.
//
// The main colours are always set. The secondary ones may stay invalid (QColor()): the
// painting then derives them from the main ones through the accessor of the same name, so a
// look that sets only the main colours still paints consistently.
struct CRibbonTheme
{
    // Main colours.
    QColor crTabRow;           // background of the tab row (top of its gradient)
    QColor crTabText;          // category names on the tab row, labels of tab-row elements
    QColor crActiveTab;        // top of the active tab, which runs into the category area
    QColor crCategoryTop;      // category area, top of its gradient
    QColor crCategoryBottom;   // category area, bottom of its gradient
    QColor crPanelBorder;      // outline of panels, tabs and the category area
    QColor crPanelCaption;     // band at the bottom of a panel that carries its name
    QColor crPanelCaptionText; // panel names
    QColor crButtonHot;        // face of an element under the pointer
    QColor crButtonPressed;    // face of a pressed or checked element
    QColor crButtonBorder;     // outline of a hot or pressed element
    QColor crText;             // element labels
    QColor crAppButton;        // the application button
    QColor crAppButtonHot;     // the application button under the pointer

    // Secondary colours (derived when invalid).
    QColor crTabRowBottom;  // bottom of the tab row's gradient; crTabRow a little darker
    QColor crTabHot;        // outline of a tab under the pointer; crPanelBorder
    QColor crActiveTabText; // name on the active tab; crText
    QColor crAppButtonText; // text on the application button; white or black, against crAppButton
    QColor crMenuBack;      // application menu's left column, drop-down lists; crActiveTab
    QColor crMenuSide;      // recent-files side of the application menu; crCategoryTop
    QColor crMenuBorder;    // outline of menus and drop-down lists; crPanelBorder a little darker
    QColor crKeyTipBack;    // key-tip badges; crActiveTab
    QColor crKeyTipText;    // crText
    QColor crKeyTipBorder;  // crPanelBorder, darker

    QColor TabRowBottom() const;
    QColor TabHot() const;
    QColor ActiveTabText() const;
    QColor AppButtonText() const;
    QColor MenuBack() const;
    QColor MenuSide() const;
    QColor MenuBorder() const;
    QColor KeyTipBack() const;
    QColor KeyTipText() const;
    QColor KeyTipBorder() const;

    bool operator==(const CRibbonTheme&) const = default;

    // The blue look; what a bar starts with. The presets set the main colours only.
    static CRibbonTheme Default();
    static CRibbonTheme Blue();
    // A charcoal ribbon with an amber accent.
    static CRibbonTheme Black();
    static CRibbonTheme Silver();
    static CRibbonTheme Aqua();
    // A plain look in a palette's own colours (window, window text, base and highlight), for
    // the looks that follow the Qt style rather than a colour scheme of their own. Sets the
    // main colours only.
    static CRibbonTheme FromPalette(const QPalette& palette);

    // a, moved the fraction t of the way to b (each channel rounded).
    static QColor Blend(const QColor& a, const QColor& b, double t);
};
