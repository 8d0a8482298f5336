// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ribbon/RibbonTheme.h"

#include <QWidget>

// The small badge that shows an element's key tip while the ribbon is in key-tip mode. It is
// placed centred on a point of its parent and takes no input.
class CRibbonKeyTip : public QWidget
{
    Q_OBJECT

public:
    CRibbonKeyTip(const QString& strKeys, bool bEnabled, QWidget* pParent);

    QString GetKeys() const { return m_strKeys; }
    // Moves the badge so that its centre is at pt (parent coordinates), kept inside the parent.
    void CentreOn(const QPoint& pt);
    QSize sizeHint() const override;
    // The look the badge paints with, handed down by the bar that shows it.
    void SetTheme(const CRibbonTheme& theme);
    const CRibbonTheme& GetTheme() const { return m_theme; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    QString m_strKeys;
    bool m_bEnabled = true;
    CRibbonTheme m_theme = CRibbonTheme::Default();
};
