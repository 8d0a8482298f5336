#pragma once

#include "ribbon/RibbonElement.h"

// A check box with its label. A click (or its key tip) toggles the mark and issues the command;
// the owner's state update may set the mark again afterwards.
class CRibbonCheckBox : public CRibbonElement
{
    Q_OBJECT

public:
    CRibbonCheckBox(int nID, const QString& strText);

    void Activate() override;
    QSize SizeFor(ELayout eLayout) const override;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

private:
    int IndicatorSize() const;
};
