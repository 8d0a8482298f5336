// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AppLook.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <optional>

namespace
{
// The colours a palette is made from.
struct SSeeds
{
    // Written as 0xRRGGBB. The table below fills these by position and they share one type, so two
    // swapped values compile without complaint; keep the order here and in the rows the same. The
    // window text also serves as the text of input fields and lists.
    QRgb crWindow, crWindowText, crBase, crAlternateBase, crButton, crButtonText, crHighlight,
        crHighlightedText, crToolTipBase, crToolTipText, crLink, crLinkVisited;
};

// Colours of the drop-down menus.
struct SMenuColours
{
    // Filled by position too, both in the table and in MakeStyleSheet.
    QRgb crBackground, crText, crHotBackground, crHotText, crHotBorder, crBorder, crSeparator, crDisabledText;
};

// One row of the look table, from which everything about a look is computed. The public functions
// pass an id through Resolve, fetch the row with Find and hand it to a Make function for the
// palette, ribbon, status bar or style sheet. The style sheet builds on the other three, so a
// changed seed reaches the widgets by more than one way. Apply then installs style, palette and
// style sheet in the application.
struct SLook
{
    // The key Find searches for; with a duplicate, the earlier row wins.
    int nId;
    // A QStyleFactory key. Apply also compares it with the running style's name.
    const char* pszStyle;
    SSeeds seeds;
    // The ribbon's own look, or null for the plain ribbon in the palette's colours.
    CRibbonTheme (*fnRibbon)();
    // Flat scroll bars, list header and menus. The older looks on the "Windows" style keep that
    // style's own bevelled parts.
    bool bFlatParts;
    // Dark menus and tool tips that match a dark ribbon; the light ones take the palette's colours.
    std::optional<SMenuColours> darkMenus;
};

// Stands for "no menu colours of its own": MakeStyleSheet then derives them from the palette and
// the ribbon.
constexpr std::nullopt_t kLightMenus = std::nullopt;
// A null function pointer is also what MakeRibbon and MakeStatusBar test to choose the
// palette-based colours.
constexpr CRibbonTheme (*kPlainRibbon)() = nullptr;

// clang-format off
const SLook kLooks[] = {
    // Blue: cool light blue.
    {CAppLook::kBlue, "Fusion",
     {0xEEF3FA, 0x1B2838, 0xFFFFFF, 0xF3F7FC, 0xE3ECF7, 0x1B2838,
      0x2A66C8, 0xFFFFFF, 0xFFFFFF, 0x1B2838, 0x1F5DBF, 0x6A3FB5},
     &CRibbonTheme::Blue, true, kLightMenus},
    // Black: charcoal throughout, the list and the dialogs too, with an amber accent for the
    // selection and the progress bar.
    {CAppLook::kBlack, "Fusion",
     {0x2B2F36, 0xE6E8EB, 0x1F2227, 0x262A30, 0x3A3F48, 0xECEEF1,
      0xE8892B, 0x1C1F24, 0x2E3238, 0xF0F1F3, 0x7FB2FF, 0xC29BF0},
     &CRibbonTheme::Black, true,
     SMenuColours{0x2E3238, 0xECEEF1, 0x4B525E, 0xFFFFFF, 0xE8892B, 0x1E2126, 0x464C57, 0x8E959F}},
    // Silver: neutral light grey with a slate accent.
    {CAppLook::kSilver, "Fusion",
     {0xF0F0F1, 0x202226, 0xFFFFFF, 0xF5F5F6, 0xE6E6E8, 0x202226,
      0x56606E, 0xFFFFFF, 0xFFFFFF, 0x202226, 0x2A5DB0, 0x6A3FB5},
     &CRibbonTheme::Silver, true, kLightMenus},
    // Aqua: fresh teal.
    {CAppLook::kAqua, "Fusion",
     {0xEDF7F7, 0x12302F, 0xFFFFFF, 0xF0F9F9, 0xDCF0EF, 0x12302F,
      0x0B7A7C, 0xFFFFFF, 0xFFFFFF, 0x12302F, 0x0A6E8A, 0x5B4AA8},
     &CRibbonTheme::Aqua, true, kLightMenus},
    // The older looks, each a plain palette of its own.
    // 205: classic grey with bevelled controls.
    {205, "Windows",
     {0xD4D0C8, 0x000000, 0xFFFFFF, 0xF1EFE9, 0xD4D0C8, 0x000000,
      0x0A246A, 0xFFFFFF, 0xFFFFE1, 0x000000, 0x0000CC, 0x551A8B},
     kPlainRibbon, false, kLightMenus},
    // 206: plain white.
    {206, "Fusion",
     {0xF7F7F7, 0x1F1F1F, 0xFFFFFF, 0xF7F7F7, 0xEFEFEF, 0x1F1F1F,
      0x3465A4, 0xFFFFFF, 0xFFFFFF, 0x1F1F1F, 0x2A5DB0, 0x6A3FB5},
     kPlainRibbon, true, kLightMenus},
    // 207: light grey with bevelled controls.
    {207, "Windows",
     {0xF0F0F0, 0x000000, 0xFFFFFF, 0xF5F5F5, 0xE1E1E1, 0x000000,
      0x0066CC, 0xFFFFFF, 0xFFFFFF, 0x000000, 0x0055AA, 0x6A3FB5},
     kPlainRibbon, false, kLightMenus},
    // 208: warm sand with a steel-blue accent.
    {208, "Fusion",
     {0xF3EFE6, 0x2B2620, 0xFFFEFB, 0xF8F5EE, 0xE9E3D6, 0x2B2620,
      0x2F5D8A, 0xFFFFFF, 0xFFFEF5, 0x2B2620, 0x2F5D8A, 0x6A3FB5},
     kPlainRibbon, true, kLightMenus},
    // 209: cool grey.
    {209, "Fusion",
     {0xE9ECF0, 0x1E232A, 0xFFFFFF, 0xF2F4F7, 0xDDE2E8, 0x1E232A,
      0x3E5A80, 0xFFFFFF, 0xFFFFFF, 0x1E232A, 0x2D5A9E, 0x6A3FB5},
     kPlainRibbon, true, kLightMenus},
    // 210: pale lilac with a violet accent.
    {210, "Fusion",
     {0xF2F1F6, 0x221F2B, 0xFFFFFF, 0xF7F6FA, 0xE6E4EE, 0x221F2B,
      0x5A4AA0, 0xFFFFFF, 0xFFFFFF, 0x221F2B, 0x4A3FA0, 0x7A3F90},
     kPlainRibbon, true, kLightMenus},
};
// clang-format on

const SLook& Find(int nId)
{
    // The rows live as long as the program, so the returned reference stays valid.
    for (const SLook& look : kLooks)
        if (look.nId == nId)
            return look;
    // An id without a row gets the first one, so the order of the table decides the fallback, at
    // present Blue.
    return kLooks[0];
}

QColor Blend(const QColor& a, const QColor& b, double t)
{
    return CRibbonTheme::Blend(a, b, t);
}

QPalette MakePalette(const SSeeds& s)
{
    // Text and window text come from the same seed, so a look cannot set them apart without a new
    // field.
    const QColor window(s.crWindow), windowText(s.crWindowText), base(s.crBase), text(s.crWindowText),
        button(s.crButton), buttonText(s.crButtonText), highlight(s.crHighlight);
    QPalette pal;
    const auto set = [&pal](QPalette::ColorRole role, const QColor& cr)
    { pal.setColor(QPalette::All, role, cr); };
    set(QPalette::Window, window);
    set(QPalette::WindowText, windowText);
    set(QPalette::Base, base);
    set(QPalette::AlternateBase, QColor(s.crAlternateBase));
    set(QPalette::Text, text);
    set(QPalette::Button, button);
    set(QPalette::ButtonText, buttonText);
    set(QPalette::BrightText, Qt::white);
    set(QPalette::Highlight, highlight);
    set(QPalette::HighlightedText, QColor(s.crHighlightedText));
    set(QPalette::ToolTipBase, QColor(s.crToolTipBase));
    set(QPalette::ToolTipText, QColor(s.crToolTipText));
    set(QPalette::Link, QColor(s.crLink));
    set(QPalette::LinkVisited, QColor(s.crLinkVisited));
    set(QPalette::PlaceholderText, Blend(text, base, 0.5));
    // Bevels, from the lightest edge to the shadow.
    set(QPalette::Light, Blend(button, Qt::white, 0.75));
    set(QPalette::Midlight, Blend(button, Qt::white, 0.35));
    set(QPalette::Mid, Blend(button, Qt::black, 0.22));
    set(QPalette::Dark, Blend(button, Qt::black, 0.40));
    set(QPalette::Shadow, Blend(button, Qt::black, 0.70));

    // Disabled: text faded towards its background, still readable; no white fields.
    const auto setDisabled = [&pal](QPalette::ColorRole role, const QColor& cr)
    { pal.setColor(QPalette::Disabled, role, cr); };
    // These must follow the calls above: QPalette::All also writes the disabled group and would
    // overwrite them. The fraction is the way towards the background: text 31 on window 247 at
    // 0.55 becomes 150.
    setDisabled(QPalette::WindowText, Blend(windowText, window, 0.55));
    // Fades towards the window rather than the base, because a disabled field is given the window
    // colour as its base below.
    setDisabled(QPalette::Text, Blend(text, window, 0.55));
    setDisabled(QPalette::ButtonText, Blend(buttonText, button, 0.55));
    setDisabled(QPalette::Base, window);
    setDisabled(QPalette::Highlight, Blend(highlight, window, 0.55));
    // The window colour on the half-faded highlight keeps a selection in a disabled list legible.
    setDisabled(QPalette::HighlightedText, window);
    setDisabled(QPalette::Link, Blend(QColor(s.crLink), window, 0.5));
    // A little fainter than disabled text, so a hint still differs from real content.
    setDisabled(QPalette::PlaceholderText, Blend(text, window, 0.65));
    return pal;
}

CRibbonTheme MakeRibbon(const SLook& look)
{
    // A look with a ribbon function uses that preset as it is; its seeds then colour the widgets
    // around the ribbon but not the ribbon itself.
    return look.fnRibbon ? look.fnRibbon() : CRibbonTheme::FromPalette(MakePalette(look.seeds));
}

CAppLook::SStatusBarColours MakeStatusBar(const SLook& look)
{
    if (look.fnRibbon)
    {
        // The status bar repeats the tab row's colours, so the window's top and bottom edges
        // match.
        const CRibbonTheme ribbon = look.fnRibbon();
        return {ribbon.crTabRow, ribbon.crTabText};
    }
    const QColor window(look.seeds.crWindow), text(look.seeds.crWindowText);
    // A slight tint sets the bar off from the window: window 247 and text 31 give 234.
    return {Blend(window, text, 0.06), text};
}

QString Css(const QString& strRule, std::initializer_list<QColor> colours)
{
    // Each arg() call replaces the lowest-numbered marker left, wherever it occurs, so a rule may
    // use %2 twice for one colour. The list therefore has to follow the numbering, with one colour
    // per number. name() yields "#rrggbb", which has no percent sign and so cannot add a marker,
    // but it also drops alpha.
    QString s = strRule;
    for (const QColor& cr : colours)
        s = s.arg(cr.name());
    return s;
}

QString MakeStyleSheet(const SLook& look)
{
    // The sheet is built up in order: status bar, progress dialog and tool tips for each look,
    // then header, scroll bars and menus for the flat ones. Colours come from the same helpers the
    // public functions use, so the sheet agrees with the palette and the ribbon.
    const QPalette pal = MakePalette(look.seeds);
    const CRibbonTheme c = MakeRibbon(look);
    const CAppLook::SStatusBarColours status = MakeStatusBar(look);
    const QColor window = pal.color(QPalette::Window), windowText = pal.color(QPalette::WindowText),
                 base = pal.color(QPalette::Base), button = pal.color(QPalette::Button),
                 highlight = pal.color(QPalette::Highlight);
    QString css;

    css += Css("QStatusBar { background: %1; color: %2; border-top: 1px solid %3; }\n"
               "QStatusBar::item { border: none; }\n"
               "QStatusBar QLabel { color: %2; background: transparent; padding: 0 4px; }\n",
               {status.crBack, status.crText, c.crPanelBorder});

    // The progress dialog has no caption: its frame carries a band of the accent colour on top.
    css += Css("QDialog#DialogConvert > QFrame {"
               " background: %1; border: 1px solid %2; border-top: 3px solid %3; }\n",
               {window, c.crPanelBorder, c.crAppButton});

    // A look with dark menus shows its tool tips in the menu colours, and the tool tip seeds then
    // reach only the palette.
    const QColor tipBase =
        look.darkMenus ? QColor(look.darkMenus->crBackground) : pal.color(QPalette::ToolTipBase);
    const QColor tipText = look.darkMenus ? QColor(look.darkMenus->crText) : pal.color(QPalette::ToolTipText);
    css += Css("QToolTip { background: %1; color: %2; border: 1px solid %3; padding: 2px 4px; }\n",
               {tipBase, tipText, c.crPanelBorder});

    // Looks 205 and 207 stop here. A rule meant for all looks has to be added above this line.
    if (!look.bFlatParts)
        return css;

    // The list's header: a soft gradient, thin separators, a tint under the mouse.
    css += Css(
        "QHeaderView { background: %1; border: none; }\n"
        "QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3);"
        " color: %4; border: none; border-right: 1px solid %5; border-bottom: 1px solid %6;"
        " padding: 4px 6px; }\n"
        "QHeaderView::section:hover { background: %7; }\n"
        "QHeaderView::section:pressed { background: %8; }\n",
        {base, Blend(button, base, 0.6), button, pal.color(QPalette::ButtonText),
         Blend(button, windowText, 0.15), Blend(button, windowText, 0.25), Blend(base, highlight, 0.12),
         Blend(base, highlight, 0.25)});

    // Slim scroll bars without arrow buttons.
    css += Css(
        "QScrollBar:vertical { background: %1; width: 12px; margin: 0; border: none; }\n"
        "QScrollBar:horizontal { background: %1; height: 12px; margin: 0; border: none; }\n"
        "QScrollBar::handle { background: %2; border-radius: 4px; margin: 2px; }\n"
        "QScrollBar::handle:vertical { min-height: 28px; }\n"
        "QScrollBar::handle:horizontal { min-width: 28px; }\n"
        "QScrollBar::handle:hover { background: %3; }\n"
        "QScrollBar::handle:pressed { background: %4; }\n"
        "QScrollBar::add-line, QScrollBar::sub-line {"
        " width: 0; height: 0; border: none; background: none; }\n"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }\n",
        {Blend(window, base, 0.5), Blend(window, windowText, 0.3), Blend(window, highlight, 0.6), highlight});

    // Without dark menus, the highlighted item borrows the ribbon's hot button face, text and
    // outline, so menus and ribbon react alike. The values follow the field order of SMenuColours.
    const SMenuColours m = look.darkMenus
                               ? *look.darkMenus
                               : SMenuColours{base.rgb(),
                                              windowText.rgb(),
                                              c.crButtonHot.rgb(),
                                              c.crText.rgb(),
                                              c.crButtonBorder.rgb(),
                                              c.crPanelBorder.rgb(),
                                              c.crPanelBorder.rgb(),
                                              pal.color(QPalette::Disabled, QPalette::WindowText).rgb()};
    // The colours are listed in marker order, which differs from the field order: the border is %3
    // and the separator %8. Items carry a transparent border of one pixel so that the selected
    // item's visible one does not shift its text.
    css += Css("QMenu { background: %1; color: %2; border: 1px solid %3; padding: 4px 0; }\n"
               "QMenu::item {"
               " padding: 5px 28px 5px 28px; border: 1px solid transparent; background: transparent; }\n"
               "QMenu::item:selected { background: %4; color: %5; border-color: %6; }\n"
               "QMenu::item:disabled { color: %7; }\n"
               "QMenu::separator { height: 1px; background: %8; margin: 4px 10px; }\n",
               {QColor(m.crBackground), QColor(m.crText), QColor(m.crBorder), QColor(m.crHotBackground),
                QColor(m.crHotText), QColor(m.crHotBorder), QColor(m.crDisabledText), QColor(m.crSeparator)});

    // The menu bar takes the tab row's colours, and its selected item the ribbon's hot face.
    css += Css("QMenuBar { background: %1; color: %2; }\n"
               "QMenuBar::item { background: transparent; padding: 4px 10px; }\n"
               "QMenuBar::item:selected { background: %3; color: %4; }\n",
               {c.crTabRow, c.crTabText, c.crButtonHot, c.crText});
    return css;
}
} // namespace

bool CAppLook::IsKnownLook(int nId)
{
    // The two ranges are tested apart, so the older ids and the colour ids need not adjoin.
    return (nId >= kFirstOlder && nId <= kLastOlder) || IsColourLook(nId);
}

bool CAppLook::IsColourLook(int nId)
{
    // A range test: the colour ids have to stay consecutive, with kBlue lowest and kAqua highest.
    // A new one outside those ends would not count as a colour look.
    return nId >= kBlue && nId <= kAqua;
}

QString CAppLook::StyleName(int nId)
{
    // Apply passes an id it has already resolved, so Resolve runs twice on that path and has to
    // return its own result unchanged.
    return QString::fromLatin1(Find(Resolve(nId)).pszStyle);
}

QPalette CAppLook::Palette(int nId)
{
    // Computed anew from the table at each call; nothing is cached.
    return MakePalette(Find(Resolve(nId)).seeds);
}

QString CAppLook::StyleSheet(int nId)
{
    return MakeStyleSheet(Find(Resolve(nId)));
}

CRibbonTheme CAppLook::Ribbon(int nId)
{
    return MakeRibbon(Find(Resolve(nId)));
}

CAppLook::SStatusBarColours CAppLook::StatusBar(int nId)
{
    return MakeStatusBar(Find(Resolve(nId)));
}

void CAppLook::Apply(int nId)
{
    // Only a colour look is remembered; applying another id leaves the last one in place. This
    // happens before the application is looked up, so the choice is kept even when there is no
    // QApplication to change.
    if (IsColourLook(nId))
        m_nCurrentColourLook = nId;
    // Null when no application object exists or when it is not a QApplication, as in a program
    // without widgets.
    auto* pApp = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!pApp)
        return;
    // From here on the resolved id is used, so style, palette and style sheet come from the same
    // row.
    const int nLook = Resolve(nId);
    const QString strStyle = StyleName(nLook);
    // Replacing the style costs a re-polish of every widget: only when it changes.
    if (AppStyleName().compare(strStyle, Qt::CaseInsensitive) != 0)
    {
        // create() returns null for a style this Qt does not offer. The present style then stays,
        // and the palette and style sheet are still applied. setStyle takes ownership of the new
        // object.
        if (QStyle* pStyle = QStyleFactory::create(strStyle))
            QApplication::setStyle(pStyle);
    }
    // Comes after setStyle, since switching the style can reset the application's palette.
    QApplication::setPalette(Palette(nLook));
    // Replaces the whole application style sheet, so rules set there by other code are lost.
    pApp->setStyleSheet(StyleSheet(nLook));
}

QString CAppLook::AppStyleName()
{
    // Finds the name of the style really in use, also while a style sheet is active. Apply
    // compares it without regard to case, because a reported "fusion" and the table's "Fusion"
    // mean the same style.
    QStyle* pStyle = QApplication::style();
    if (!pStyle)
        return {};
    if (!pStyle->name().isEmpty())
        return pStyle->name();
    // A style sheet puts a wrapper of its own in front of the style, which it keeps as a child.
    const QList<QStyle*> arrInner = pStyle->findChildren<QStyle*>(Qt::FindDirectChildrenOnly);
    // The wrapper's own name is empty, so the first direct child with a name is taken as the real
    // style.
    for (QStyle* pInner : arrInner)
        if (!pInner->name().isEmpty())
            return pInner->name();
    // An empty name matches no row's style, so Apply then sets the style again.
    return {};
}
