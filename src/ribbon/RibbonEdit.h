// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ribbon/RibbonElement.h"

class QLineEdit;

// A text box with its label (the action's icon text and icon, when it has them) on the left.
// Return in the box triggers the action. With text entry switched off the box only displays
// its text.
class CRibbonEdit : public CRibbonElement
{
    Q_OBJECT

public:
    CRibbonEdit(QAction* pAction, int nWidth);

    void SetEditText(const QString& strText);
    QString GetEditText() const;
    void EnableTextEntry(bool bEnable);
    bool IsTextEntryEnabled() const;
    QLineEdit* GetLineEdit() const { return m_pEdit; }

    // Puts the focus into the box with its text selected (when text entry is on).
    void Activate() override;

    QSize SizeFor(ELayout eLayout) const override;
    bool HasField() const override { return true; }
    int GetLabelWidth() const override;
    int GetFieldWidth() const override { return m_nWidth + 1; }
    void SetLabelWidth(int nWidth) override;
    QRect GetFieldRect() const;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    int m_nWidth = 0;
    int m_nLabelWidth = -1; // the width given by the panel; -1: the natural width
    QLineEdit* m_pEdit = nullptr;
};
