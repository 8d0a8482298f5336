// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AppLook.h"

#include "controls/KCBusyProgressCtrl.h"

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

namespace
{
const std::vector<int> kColourLooks = {CAppLook::kBlue, CAppLook::kBlack, CAppLook::kSilver, CAppLook::kAqua};
const std::vector<int> kAllLooks = {205, 206, 207, 208, 209, 210, 215, 216, 217, 218};

// Relative luminance as the accessibility guidelines define it (0 to 1).
double Luminance(const QColor& c)
{
    const auto channel = [](double v)
    { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// Contrast ratio of two colours as the accessibility guidelines define it (1 to 21).
double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool SameColours(const QPalette& a, const QPalette& b)
{
    for (auto group : {QPalette::Active, QPalette::Disabled})
        for (int role = 0; role < QPalette::NColorRoles; ++role)
        {
            const auto r = static_cast<QPalette::ColorRole>(role);
            if (r != QPalette::NoRole && a.color(group, r) != b.color(group, r))
                return false;
        }
    return true;
}

// Applying a look changes the whole application: put back what the other tests run with.
class AppLookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_strStyle = CAppLook::AppStyleName();
        m_palette = QApplication::palette();
        m_strStyleSheet = qApp->styleSheet();
    }
    void TearDown() override
    {
        qApp->setStyleSheet(m_strStyleSheet);
        QApplication::setStyle(QStyleFactory::create(m_strStyle));
        QApplication::setPalette(m_palette);
    }

    QString m_strStyle;
    QPalette m_palette;
    QString m_strStyleSheet;
};
} // namespace

TEST(AppLookIds, KnownAndColourLooks)
{
    for (int nId : {204, 211, 214, 219, 0, -1, 32771})
    {
        EXPECT_FALSE(CAppLook::IsKnownLook(nId)) << nId;
        EXPECT_FALSE(CAppLook::IsColourLook(nId)) << nId;
    }
    for (int nId : kAllLooks)
    {
        EXPECT_TRUE(CAppLook::IsKnownLook(nId)) << nId;
        EXPECT_EQ(CAppLook::IsColourLook(nId), nId >= 215) << nId;
    }
}

TEST(AppLookColours, TheFourColourLooksAreDistinct)
{
    for (std::size_t i = 0; i < kColourLooks.size(); ++i)
    {
        EXPECT_EQ(CAppLook::StyleName(kColourLooks[i]), QStringLiteral("Fusion"));
        for (std::size_t j = i + 1; j < kColourLooks.size(); ++j)
        {
            const int a = kColourLooks[i], b = kColourLooks[j];
            EXPECT_FALSE(SameColours(CAppLook::Palette(a), CAppLook::Palette(b))) << a << " " << b;
            EXPECT_NE(CAppLook::Palette(a).color(QPalette::Highlight),
                      CAppLook::Palette(b).color(QPalette::Highlight))
                << a << " " << b;
            EXPECT_NE(CAppLook::Ribbon(a).crTabRow, CAppLook::Ribbon(b).crTabRow) << a << " " << b;
            EXPECT_NE(CAppLook::StyleSheet(a), CAppLook::StyleSheet(b)) << a << " " << b;
        }
    }
}

// A look is described once: the window's ribbon paints with the ribbon's own look, and the
// window's status bar and menus take their colours from it.
TEST(AppLookColours, TheWindowAndTheRibbonShareOneDescriptionPerLook)
{
    const std::pair<int, CRibbonTheme (*)()> arrLooks[] = {{CAppLook::kBlue, &CRibbonTheme::Blue},
                                                           {CAppLook::kBlack, &CRibbonTheme::Black},
                                                           {CAppLook::kSilver, &CRibbonTheme::Silver},
                                                           {CAppLook::kAqua, &CRibbonTheme::Aqua}};
    for (const auto& [nId, fnRibbon] : arrLooks)
    {
        const CRibbonTheme ribbon = fnRibbon();
        EXPECT_EQ(CAppLook::Ribbon(nId), ribbon) << nId;
        EXPECT_EQ(CAppLook::StatusBar(nId).crBack, ribbon.crTabRow) << nId;
        EXPECT_TRUE(
            CAppLook::StyleSheet(nId).contains(QStringLiteral("QStatusBar { background: %1; color: %2;")
                                                   .arg(ribbon.crTabRow.name(), ribbon.crTabText.name())))
            << nId;
    }
}

TEST(AppLookColours, TextIsReadableInEveryLook)
{
    // Background and text roles that are drawn together.
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> arrPaletteText[] = {
        {QPalette::Window, QPalette::WindowText},         {QPalette::Base, QPalette::Text},
        {QPalette::AlternateBase, QPalette::Text},        {QPalette::Button, QPalette::ButtonText},
        {QPalette::Highlight, QPalette::HighlightedText}, {QPalette::ToolTipBase, QPalette::ToolTipText},
    };
    using Member = QColor CRibbonTheme::*;
    const std::pair<Member, Member> arrRibbonText[] = {
        {&CRibbonTheme::crTabRow, &CRibbonTheme::crTabText},
        // The active tab joins the category below it and is labelled in the category's text colour.
        {&CRibbonTheme::crActiveTab, &CRibbonTheme::crText},
        {&CRibbonTheme::crCategoryTop, &CRibbonTheme::crText},
        {&CRibbonTheme::crCategoryBottom, &CRibbonTheme::crText},
        {&CRibbonTheme::crButtonHot, &CRibbonTheme::crText},
        {&CRibbonTheme::crButtonPressed, &CRibbonTheme::crText},
        {&CRibbonTheme::crPanelCaption, &CRibbonTheme::crPanelCaptionText},
    };

    for (int nId : kAllLooks)
    {
        const QPalette pal = CAppLook::Palette(nId);
        for (auto group : {QPalette::Active, QPalette::Inactive})
        {
            for (auto [back, fore] : arrPaletteText)
                EXPECT_GE(Contrast(pal.color(group, back), pal.color(group, fore)), 4.5)
                    << nId << " roles " << back << "/" << fore;
            // A selected row stands out from the rows around it.
            EXPECT_GE(Contrast(pal.color(group, QPalette::Highlight), pal.color(group, QPalette::Base)), 3.0)
                << nId;
        }
        // Disabled text is still legible, yet clearly fainter than enabled text.
        for (auto [back, fore] : {arrPaletteText[0], arrPaletteText[1], arrPaletteText[3]})
        {
            const double enabled =
                Contrast(pal.color(QPalette::Active, back), pal.color(QPalette::Active, fore));
            const double disabled =
                Contrast(pal.color(QPalette::Disabled, back), pal.color(QPalette::Disabled, fore));
            EXPECT_GE(disabled, 2.0) << nId << " roles " << back << "/" << fore;
            EXPECT_LE(disabled, enabled / 2) << nId << " roles " << back << "/" << fore;
        }

        const CRibbonTheme c = CAppLook::Ribbon(nId);
        for (std::size_t i = 0; i < std::size(arrRibbonText); ++i)
            EXPECT_GE(Contrast(c.*arrRibbonText[i].first, c.*arrRibbonText[i].second), 4.5)
                << nId << " ribbon pair " << i;
        const CAppLook::SStatusBarColours status = CAppLook::StatusBar(nId);
        EXPECT_GE(Contrast(status.crBack, status.crText), 4.5) << nId << " status bar";
    }
}

// The list and the window's other fields are part of the look: a dark ribbon has a dark list
// and dark windows, a light one light ones.
TEST(AppLookColours, TheListAndTheWindowFollowTheRibbon)
{
    const auto dark = [](const QColor& c) { return Luminance(c) < 0.2; };
    for (int nId : kColourLooks)
    {
        const bool bDarkRibbon = dark(CAppLook::Ribbon(nId).crCategoryTop);
        const QPalette pal = CAppLook::Palette(nId);
        for (auto role : {QPalette::Base, QPalette::AlternateBase, QPalette::Window, QPalette::Button})
            EXPECT_EQ(dark(pal.color(role)), bDarkRibbon) << nId << " role " << role;
    }
}

// The progress window's bar, half filled: the filled blocks stand out from the empty ones
// and from the window more than the empty ones do.
TEST(AppLookColours, TheProgressBarsFilledPartIsItsStrongPart)
{
    for (int nId : kAllLooks)
    {
        CKCBusyProgressCtrl bar;
        bar.setPalette(CAppLook::Palette(nId));
        bar.resize(200, 20);
        bar.SetBlockCount(10);
        bar.SetMode(CKCBusyProgressCtrl::EMode::Progress);
        bar.SetRange(0, 100);
        bar.SetPosition(50);
        const QImage image = bar.grab().toImage();
        const QColor filled(image.pixel(10, 10)), empty(image.pixel(190, 10));
        const QColor window = CAppLook::Palette(nId).color(QPalette::Window);
        EXPECT_GE(Contrast(filled, empty), 3.0) << nId;
        EXPECT_GT(Contrast(filled, window), Contrast(empty, window)) << nId;
    }
}

TEST_F(AppLookTest, EveryLookAppliesItsStylePaletteAndStyleSheet)
{
    const QStringList keys = QStyleFactory::keys();
    for (int nId : kAllLooks)
    {
        const QString strStyle = CAppLook::StyleName(nId);
        EXPECT_TRUE(keys.contains(strStyle, Qt::CaseInsensitive)) << nId << " " << strStyle.toStdString();
        CAppLook::Apply(nId);
        EXPECT_EQ(CAppLook::AppStyleName().toLower(), strStyle.toLower()) << nId;
        EXPECT_TRUE(SameColours(QApplication::palette(), CAppLook::Palette(nId))) << nId;
        EXPECT_EQ(qApp->styleSheet(), CAppLook::StyleSheet(nId)) << nId;
        EXPECT_FALSE(qApp->styleSheet().isEmpty()) << nId;
    }
    // The older looks on the "Windows" style are among the stored-only ones.
    EXPECT_EQ(CAppLook::StyleName(205), QStringLiteral("Windows"));
    EXPECT_EQ(CAppLook::StyleName(207), QStringLiteral("Windows"));
}

TEST_F(AppLookTest, UnknownIdKeepsTheColourLookInUse)
{
    struct Case
    {
        std::vector<int> arrApplied; // in this order; the last one is not a known look
        int nExpected;
    };
    const Case cases[] = {
        {{CAppLook::kBlack, 0}, CAppLook::kBlack},
        {{CAppLook::kAqua, 4711}, CAppLook::kAqua},
        // An older look leaves the colour look alone.
        {{CAppLook::kSilver, 205, 219}, CAppLook::kSilver},
        {{CAppLook::kBlue, CAppLook::kAqua, 208, -3}, CAppLook::kAqua},
    };
    for (const Case& c : cases)
    {
        for (int nId : c.arrApplied)
            CAppLook::Apply(nId);
        const int nUnknown = c.arrApplied.back();
        EXPECT_EQ(CAppLook::CurrentColourLook(), c.nExpected);
        EXPECT_EQ(CAppLook::AppStyleName().toLower(), QStringLiteral("fusion"));
        EXPECT_TRUE(SameColours(QApplication::palette(), CAppLook::Palette(c.nExpected))) << nUnknown;
        EXPECT_EQ(qApp->styleSheet(), CAppLook::StyleSheet(c.nExpected)) << nUnknown;
        // Asking about an unknown id answers for the colour look in use.
        EXPECT_TRUE(SameColours(CAppLook::Palette(nUnknown), CAppLook::Palette(c.nExpected))) << nUnknown;
        EXPECT_EQ(CAppLook::Ribbon(nUnknown), CAppLook::Ribbon(c.nExpected)) << nUnknown;
        EXPECT_EQ(CAppLook::StyleName(nUnknown), CAppLook::StyleName(c.nExpected)) << nUnknown;
    }
}
