// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ribbon/RibbonElement.h"

// An etched line between elements: vertical in a panel, horizontal in a menu column.
class CRibbonSeparator : public CRibbonElement
{
    Q_OBJECT

public:
    CRibbonSeparator();

    // Separators have no command; activating one does nothing.
    void Activate() override {}
    QSize SizeFor(ELayout eLayout) const override;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
};
