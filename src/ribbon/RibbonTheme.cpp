// SPDX-License-Identifier: GPL-3.0-or-later
#include "ribbon/RibbonTheme.h"

#include <QPalette>

namespace
{
// Gives the ribbon its colours. A secondary colour goes through Either, which returns the field
// when it is valid and otherwise a colour computed from the main ones. The computation is repeated
// at each call and nothing is stored, so a later change to a main colour also shows in the colours
// derived from it. The presets fill in fixed main colours, while FromPalette mixes them from a
// palette with Blend.
QColor Either(const QColor& crSet, const QColor& crDerived)
{
    return crSet.isValid() ? crSet : crDerived;
}
} // namespace

QColor CRibbonTheme::TabRowBottom() const
{
    // darker(108) divides the HSV value by 1.08: the blue look's 246 becomes about 228.
    return Either(crTabRowBottom, crTabRow.darker(108));
}

QColor CRibbonTheme::TabHot() const
{
    return Either(crTabHot, crPanelBorder);
}

QColor CRibbonTheme::ActiveTabText() const
{
    return Either(crActiveTabText, crText);
}

QColor CRibbonTheme::AppButtonText() const
{
    // Lightness is the mean of the largest and smallest channel. The blue look's 0x2A66C8 gives
    // (200 + 42) / 2 = 121, so white text; a button at 150 or above gets black.
    return Either(crAppButtonText, crAppButton.lightness() < 150 ? QColor(Qt::white) : QColor(Qt::black));
}

QColor CRibbonTheme::MenuBack() const
{
    return Either(crMenuBack, crActiveTab);
}

QColor CRibbonTheme::MenuSide() const
{
    // Falls back on the category colour, not on that of MenuBack, so the two menu columns differ
    // where a look gives crActiveTab and crCategoryTop different values, as Black does.
    return Either(crMenuSide, crCategoryTop);
}

QColor CRibbonTheme::MenuBorder() const
{
    return Either(crMenuBorder, crPanelBorder.darker(112));
}

QColor CRibbonTheme::KeyTipBack() const
{
    return Either(crKeyTipBack, crActiveTab);
}

QColor CRibbonTheme::KeyTipText() const
{
    return Either(crKeyTipText, crText);
}

QColor CRibbonTheme::KeyTipBorder() const
{
    // A stronger step than MenuBorder's: the blue look's border value 227 drops to about 162.
    return Either(crKeyTipBorder, crPanelBorder.darker(140));
}

CRibbonTheme CRibbonTheme::Default()
{
    // The one place to change which look is the default.
    return Blue();
}

CRibbonTheme CRibbonTheme::Blue()
{
    // Cool light blue.
    CRibbonTheme theme;
    // The hex values carry no alpha; QColor built from such a number is opaque.
    theme.crTabRow = QColor(0xDCE8F6);
    theme.crTabText = QColor(0x1D3A5F);
    theme.crActiveTab = QColor(0xF7FAFE);
    // Equal to crActiveTab, so the active tab meets the category area without a visible edge.
    theme.crCategoryTop = QColor(0xF7FAFE);
    theme.crCategoryBottom = QColor(0xE1ECF8);
    theme.crPanelBorder = QColor(0xAFC6E3);
    theme.crPanelCaption = QColor(0xCFDFF2);
    theme.crPanelCaptionText = QColor(0x24466F);
    theme.crButtonHot = QColor(0xD3E5FB);
    theme.crButtonPressed = QColor(0xAFCDF4);
    theme.crButtonBorder = QColor(0x6D9CDB);
    theme.crText = QColor(0x1B2838);
    theme.crAppButton = QColor(0x2A66C8);
    theme.crAppButtonHot = QColor(0x3F7EE0);
    return theme;
}

CRibbonTheme CRibbonTheme::Black()
{
    CRibbonTheme theme;
    theme.crTabRow = QColor(0x24272D);
    theme.crTabText = QColor(0xE3E6EA);
    theme.crActiveTab = QColor(0x3A3F48);
    theme.crCategoryTop = QColor(0x434954);
    theme.crCategoryBottom = QColor(0x353A43);
    theme.crPanelBorder = QColor(0x565D69);
    theme.crPanelCaption = QColor(0x2C3037);
    theme.crPanelCaptionText = QColor(0xC5CAD2);
    theme.crButtonHot = QColor(0x565D69);
    // Darker than the hot face, so pressing sinks the button; the amber outline serves both
    // states.
    theme.crButtonPressed = QColor(0x404650);
    theme.crButtonBorder = QColor(0xE8892B);
    theme.crText = QColor(0xF1F3F5);
    theme.crAppButton = QColor(0xE8892B);
    theme.crAppButtonHot = QColor(0xF39D47);
    return theme;
}

CRibbonTheme CRibbonTheme::Silver()
{
    // Neutral light grey with a slate accent.
    CRibbonTheme theme;
    theme.crTabRow = QColor(0xE1E2E4);
    theme.crTabText = QColor(0x2B2E33);
    theme.crActiveTab = QColor(0xFAFAFA);
    theme.crCategoryTop = QColor(0xFAFAFA);
    theme.crCategoryBottom = QColor(0xEBEBED);
    theme.crPanelBorder = QColor(0xC4C6CA);
    theme.crPanelCaption = QColor(0xDDDEE1);
    theme.crPanelCaptionText = QColor(0x474B52);
    theme.crButtonHot = QColor(0xE2E6EB);
    theme.crButtonPressed = QColor(0xCDD3DB);
    theme.crButtonBorder = QColor(0x8F98A4);
    theme.crText = QColor(0x202226);
    theme.crAppButton = QColor(0x6E7683);
    theme.crAppButtonHot = QColor(0x848C99);
    return theme;
}

CRibbonTheme CRibbonTheme::Aqua()
{
    // Fresh teal.
    CRibbonTheme theme;
    theme.crTabRow = QColor(0xCFEBEA);
    theme.crTabText = QColor(0x0F4443);
    theme.crActiveTab = QColor(0xF5FBFB);
    theme.crCategoryTop = QColor(0xF5FBFB);
    theme.crCategoryBottom = QColor(0xDAF0EF);
    theme.crPanelBorder = QColor(0x96CFCB);
    theme.crPanelCaption = QColor(0xC2E5E3);
    theme.crPanelCaptionText = QColor(0x175150);
    theme.crButtonHot = QColor(0xC6EEF1);
    theme.crButtonPressed = QColor(0x9CDDE3);
    theme.crButtonBorder = QColor(0x2FA9B3);
    theme.crText = QColor(0x12302F);
    theme.crAppButton = QColor(0x0B8586);
    theme.crAppButtonHot = QColor(0x14A0A1);
    return theme;
}

CRibbonTheme CRibbonTheme::FromPalette(const QPalette& palette)
{
    const QColor window = palette.color(QPalette::Window), text = palette.color(QPalette::WindowText),
                 base = palette.color(QPalette::Base), highlight = palette.color(QPalette::Highlight);
    CRibbonTheme theme;
    // Mixing towards the text colour moves away from the background in light and dark palettes
    // alike. With window 247 and text 31, 8 percent gives 230.
    theme.crTabRow = Blend(window, text, 0.08);
    theme.crTabText = text;
    theme.crActiveTab = Blend(window, base, 0.6);
    theme.crCategoryTop = Blend(window, base, 0.6);
    theme.crCategoryBottom = window;
    theme.crPanelBorder = Blend(window, text, 0.25);
    theme.crPanelCaption = Blend(window, text, 0.1);
    theme.crPanelCaptionText = text;
    theme.crButtonHot = Blend(base, highlight, 0.18);
    theme.crButtonPressed = Blend(base, highlight, 0.35);
    theme.crButtonBorder = highlight;
    theme.crText = text;
    theme.crAppButton = highlight;
    // Lightened towards white whatever the palette, unlike the window mixes above.
    theme.crAppButtonHot = Blend(highlight, Qt::white, 0.18);
    return theme;
}

QColor CRibbonTheme::Blend(const QColor& a, const QColor& b, double t)
{
    // Adding 0.5 before the cast rounds, as the mix is not negative while t lies in 0 to 1: 10 and
    // 15 at 0.5 give 12.5, then 13. Outside that range a channel can leave 0 to 255 and make the
    // colour invalid. Alpha is dropped.
    const auto mix = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}
