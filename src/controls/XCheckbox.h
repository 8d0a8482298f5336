// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/XControl.h"

class QPainter;

// A check box drawn inside a list cell or a header item. State 0 shows no box, 1 is
// unchecked, 2 is checked, 3 is mixed (a header box over rows of which only some are checked).
class CXCheckbox : public CXControl
{
public:
    static constexpr int kSize = 13;    // the box is kSize x kSize pixels
    static constexpr int kAdvance = 17; // room the box takes in front of a text
    static constexpr int kUnchecked = 1;
    static constexpr int kChecked = 2;
    static constexpr int kMixed = 3;

    explicit CXCheckbox(QWidget* pOwner, int nState = kUnchecked) : CXControl(pOwner), m_nState(nState) {}

    // The state a click leads to: unchecked and mixed become checked, anything else unchecked.
    static int Toggled(int nState)
    {
        return nState == kUnchecked || nState == kMixed ? kChecked : kUnchecked;
    }
    void Toggle() { m_nState = Toggled(m_nState); }

    // Remembers rcBox as the widget's rectangle and draws the box in it (nothing for state 0).
    void Draw(QPainter& painter, const QRect& rcBox);

    int m_nState = kUnchecked;

private:
    void DrawStyled(QPainter& painter) const;
    void DrawClassic(QPainter& painter) const;
};
