// SPDX-License-Identifier: GPL-3.0-or-later
#include "ribbon/RibbonCategory.h"

#include "ribbon/RibbonPanel.h"

#include <QEvent>
#include <QPainter>

namespace
{
// Arranges a row of panels in the width of a ribbon tab and paints the background behind them.
// RecalcLayout does the main work: it picks a level for each panel, 0 being the starting level,
// then applies the levels and positions from left to right. It runs again whenever a panel is
// added, the category is resized or shown, or a layout request arrives. The theme is kept here so
// that panels added later get the same look.
constexpr int kPadX = 4;     // left of the first panel
constexpr int kPadY = 3;     // above and below the panels
constexpr int kPanelGap = 3; // between two panels
} // namespace

CRibbonCategory::CRibbonCategory(const QString& strName, const QString& strKeyTip, QWidget* pParent)
    : QWidget(pParent), m_strName(strName), m_strKeys(strKeyTip)
{
}

// The extra 1 is the row of the bottom line that paintEvent draws at height() - 1.
int CRibbonCategory::CategoryHeight(const QFontMetrics& fm)
{
    return kPadY + CRibbonPanel::PanelHeight(fm) + kPadY + 1;
}

CRibbonPanel* CRibbonCategory::AddPanel(const QString& strName)
{
    auto* pPanel = new CRibbonPanel(strName, this);
    pPanel->SetTheme(m_theme);
    m_arrPanels.append(pPanel);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    pPanel->show();
    RecalcLayout();
    return pPanel;
}

void CRibbonCategory::SetTheme(const CRibbonTheme& theme)
{
    m_theme = theme;
    for (CRibbonPanel* pPanel : std::as_const(m_arrPanels))
        pPanel->SetTheme(theme);
    update();
}

QList<CRibbonElement*> CRibbonCategory::GetElements() const
{
    QList<CRibbonElement*> arrElements;
    for (const CRibbonPanel* pPanel : m_arrPanels)
        arrElements += pPanel->GetElements();
    return arrElements;
}

// Keeps nTotal equal to the sum of arrWidths plus the gaps at every step. Example: two panels with
// widths 100, 70 and 30 (folded) and 135 available. The total of 203 drops to 173 and 143 in the
// first phase, then to 103 as the right panel folds. The left panel then takes back 100, for a
// total of 133.
void CRibbonCategory::RecalcLayout()
{
    const int nAvailable = width() - 2 * kPadX;
    QList<int> arrLevels(m_arrPanels.size(), 0);
    QList<int> arrWidths;
    int nTotal = 0;
    for (const CRibbonPanel* pPanel : std::as_const(m_arrPanels))
    {
        arrWidths.append(pPanel->GetWidthAt(0));
        nTotal += arrWidths.last();
    }
    // The lower bound keeps an empty category from adding a negative gap.
    nTotal += kPanelGap * std::max<int>(0, int(m_arrPanels.size()) - 1);

    // Narrow the panels from the right, one level at a time, until the row fits: first down to
    // their small buttons, then folding whole panels.
    for (int nPhase = 0; nPhase < 2; ++nPhase)
    {
        while (nTotal > nAvailable)
        {
            // Finds the rightmost panel that can still step down, so a panel uses up its levels
            // for this phase before its left neighbour changes. The first phase refuses folded
            // levels.
            int nPanel = int(m_arrPanels.size()) - 1;
            for (; nPanel >= 0; --nPanel)
            {
                const CRibbonPanel* pPanel = m_arrPanels[nPanel];
                const int nNext = arrLevels[nPanel] + 1;
                if (nNext < pPanel->GetLevelCount() && (nPhase == 1 || !pPanel->IsFoldedLevel(nNext)))
                    break;
            }
            if (nPanel < 0)
                break; // nothing can get narrower in this phase
            ++arrLevels[nPanel];
            const int nWidth = m_arrPanels[nPanel]->GetWidthAt(arrLevels[nPanel]);
            nTotal += nWidth - arrWidths[nPanel];
            arrWidths[nPanel] = nWidth;
        }
    }
    // Folding a panel may have freed room: panels from the left take back wider levels that fit.
    for (int i = 0; i < m_arrPanels.size(); ++i)
    {
        // Goes back one level at a time and stops at the first that would not fit, so the row
        // never grows past nAvailable here.
        while (arrLevels[i] > 0)
        {
            const int nWider = m_arrPanels[i]->GetWidthAt(arrLevels[i] - 1);
            if (nTotal + nWider - arrWidths[i] > nAvailable)
                break;
            nTotal += nWider - arrWidths[i];
            arrWidths[i] = nWider;
            --arrLevels[i];
        }
    }

    int x = kPadX;
    for (int i = 0; i < m_arrPanels.size(); ++i)
    {
        CRibbonPanel* pPanel = m_arrPanels[i];
        // The level is set before width() is read, because the next panel's position follows from
        // the width at that level.
        pPanel->SetLevel(arrLevels[i]);
        pPanel->move(x, kPadY);
        x += pPanel->width() + kPanelGap;
    }
}

bool CRibbonCategory::event(QEvent* pEvent)
{
    // Qt posts this to a visible parent without a layout when a child's size hint changes. A
    // hidden category gets none, so showEvent lays out again.
    if (pEvent->type() == QEvent::LayoutRequest)
        RecalcLayout();
    return QWidget::event(pEvent);
}

void CRibbonCategory::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const CRibbonTheme& theme = m_theme;
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0.0, theme.crCategoryTop);
    gradient.setColorAt(1.0, theme.crCategoryBottom);
    painter.fillRect(rect(), gradient);
    painter.setPen(theme.crPanelBorder);
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
}

void CRibbonCategory::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    RecalcLayout();
}

void CRibbonCategory::showEvent(QShowEvent* pEvent)
{
    QWidget::showEvent(pEvent);
    RecalcLayout();
}
