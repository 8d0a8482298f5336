#include "ribbon/RibbonTheme.h"

#include <QPalette>

namespace
{
QColor Hex(const char* pszColour)
{
    return QColor(QString::fromLatin1(pszColour));
}

QColor Either(const QColor& crSet, const QColor& crDerived)
{
    return crSet.isValid() ? crSet : crDerived;
}

// Hot and pressed faces are the same warm colours in every tinted look.
CRibbonTheme WarmAccents()
{
    CRibbonTheme theme;
    theme.crButtonHot = Hex("#ffe7a2");
    theme.crButtonPressed = Hex("#fbc56e");
    theme.crButtonBorder = Hex("#d7b45e");
    return theme;
}
} // namespace

QColor CRibbonTheme::TabRowBottom() const
{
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
    return Either(crAppButtonText, crAppButton.lightness() < 150 ? QColor(Qt::white) : QColor(Qt::black));
}

QColor CRibbonTheme::MenuBack() const
{
    return Either(crMenuBack, crActiveTab);
}

QColor CRibbonTheme::MenuSide() const
{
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
    return Either(crKeyTipBorder, crPanelBorder.darker(140));
}

CRibbonTheme CRibbonTheme::Default()
{
    return Blue();
}

CRibbonTheme CRibbonTheme::Blue()
{
    CRibbonTheme theme = WarmAccents();
    theme.crTabRow = Hex("#dfeaf7");
    theme.crTabText = Hex("#15428b");
    theme.crActiveTab = Hex("#fbfdff");
    theme.crCategoryTop = Hex("#eaf2fb");
    theme.crCategoryBottom = Hex("#d3e3f6");
    theme.crPanelBorder = Hex("#9ebae0");
    theme.crPanelCaption = Hex("#c5daf2");
    theme.crPanelCaptionText = Hex("#3e6aaa");
    theme.crText = Hex("#1e2f4d");
    theme.crAppButton = Hex("#3a6ea5");
    theme.crAppButtonHot = Hex("#4f86c6");
    return theme;
}

CRibbonTheme CRibbonTheme::Black()
{
    CRibbonTheme theme = WarmAccents();
    theme.crTabRow = Hex("#5a5a5a");
    theme.crTabText = Hex("#f2f2f2");
    theme.crActiveTab = Hex("#f7f7f7");
    theme.crCategoryTop = Hex("#eeeeee");
    theme.crCategoryBottom = Hex("#cfcfcf");
    theme.crPanelBorder = Hex("#9d9d9d");
    theme.crPanelCaption = Hex("#c2c2c2");
    theme.crPanelCaptionText = Hex("#383838");
    theme.crText = Hex("#1f1f1f");
    theme.crAppButton = Hex("#3f6fae");
    theme.crAppButtonHot = Hex("#5486c6");
    return theme;
}

CRibbonTheme CRibbonTheme::Silver()
{
    CRibbonTheme theme = WarmAccents();
    theme.crTabRow = Hex("#eef0f3");
    theme.crTabText = Hex("#3b3f46");
    theme.crActiveTab = Hex("#fcfcfd");
    theme.crCategoryTop = Hex("#f5f6f8");
    theme.crCategoryBottom = Hex("#e0e3e8");
    theme.crPanelBorder = Hex("#b0b6c0");
    theme.crPanelCaption = Hex("#d6dae0");
    theme.crPanelCaptionText = Hex("#4c535e");
    theme.crText = Hex("#2a2d33");
    theme.crAppButton = Hex("#6b7480");
    theme.crAppButtonHot = Hex("#818b98");
    return theme;
}

CRibbonTheme CRibbonTheme::Aqua()
{
    CRibbonTheme theme = WarmAccents();
    theme.crTabRow = Hex("#dcecef");
    theme.crTabText = Hex("#1f4f5c");
    theme.crActiveTab = Hex("#f9fdfd");
    theme.crCategoryTop = Hex("#e8f3f5");
    theme.crCategoryBottom = Hex("#cde2e7");
    theme.crPanelBorder = Hex("#94bcc6");
    theme.crPanelCaption = Hex("#bfd9df");
    theme.crPanelCaptionText = Hex("#2f6674");
    theme.crText = Hex("#1b3a42");
    theme.crAppButton = Hex("#2f7a8c");
    theme.crAppButtonHot = Hex("#3f93a7");
    return theme;
}

CRibbonTheme CRibbonTheme::FromPalette(const QPalette& palette)
{
    const QColor crWindow = palette.color(QPalette::Window);
    const QColor crHighlight = palette.color(QPalette::Highlight);
    const QColor crBase = palette.color(QPalette::Base);
    // The highlight colour mixed into the base colour: lightly for hot faces, more for pressed.
    const auto tint = [&](int nPercent)
    {
        return QColor((crHighlight.red() * nPercent + crBase.red() * (100 - nPercent)) / 100,
                      (crHighlight.green() * nPercent + crBase.green() * (100 - nPercent)) / 100,
                      (crHighlight.blue() * nPercent + crBase.blue() * (100 - nPercent)) / 100);
    };
    CRibbonTheme theme;
    theme.crTabRow = crWindow.darker(104);
    theme.crTabText = palette.color(QPalette::WindowText);
    theme.crActiveTab = crWindow.lighter(106);
    theme.crCategoryTop = crWindow.lighter(106);
    theme.crCategoryBottom = crWindow;
    theme.crPanelBorder = palette.color(QPalette::Mid);
    theme.crPanelCaption = crWindow.darker(107);
    theme.crPanelCaptionText = palette.color(QPalette::WindowText);
    theme.crButtonHot = tint(22);
    theme.crButtonPressed = tint(40);
    theme.crButtonBorder = tint(70);
    theme.crText = palette.color(QPalette::WindowText);
    theme.crAppButton = crHighlight;
    theme.crAppButtonHot = crHighlight.lighter(115);
    theme.crAppButtonText = palette.color(QPalette::HighlightedText);
    theme.crMenuBack = crBase;
    theme.crKeyTipBack = palette.color(QPalette::ToolTipBase);
    theme.crKeyTipText = palette.color(QPalette::ToolTipText);
    return theme;
}
