// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ribbon/RibbonElement.h"

// A check box with its label, showing a checkable action (the box makes its action
// checkable). A click (or its key tip) triggers the action, which toggles its mark; the owner
// may set the mark again when it hears of it.
class CRibbonCheckBox : public CRibbonElement
{
    Q_OBJECT

public:
    explicit CRibbonCheckBox(QAction* pAction);

    QSize SizeFor(ELayout eLayout) const override;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

private:
    int IndicatorSize() const;
};
