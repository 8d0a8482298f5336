// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ribbon/RibbonTheme.h"

#include <QList>
#include <QWidget>

class CRibbonElement;
class CRibbonPanel;

// One tab of the ribbon: a row of panels under the tab row. The category owns its panels; their
// elements draw their actions' icons at 16 px when small and 32 px when large. When the row of
// panels is wider
// than the category, panels from the right are shown narrower (more of their buttons small),
// and when that is not enough, folded into one button each, again from the right.
class CRibbonCategory : public QWidget
{
    Q_OBJECT

public:
    CRibbonCategory(const QString& strName, const QString& strKeyTip, QWidget* pParent = nullptr);

    CRibbonPanel* AddPanel(const QString& strName);
    QString GetName() const { return m_strName; }
    QString GetKeys() const { return m_strKeys; }
    QList<CRibbonPanel*> GetPanels() const { return m_arrPanels; }
    // Every element of every panel, in order.
    QList<CRibbonElement*> GetElements() const;

    // The look the category paints with, handed down by the bar; the category passes it on to
    // its panels, and to those added later.
    void SetTheme(const CRibbonTheme& theme);
    const CRibbonTheme& GetTheme() const { return m_theme; }

    // Lays the panels out in the category's width.
    void RecalcLayout();
    // Height of the category area for a font.
    static int CategoryHeight(const QFontMetrics& fm);

protected:
    bool event(QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;

private:
    QString m_strName;
    QString m_strKeys;
    QList<CRibbonPanel*> m_arrPanels;
    CRibbonTheme m_theme = CRibbonTheme::Default();
};
