// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/XCheckbox.h"

#include <QColor>

#include <memory>

// What the header keeps for one column.
struct XHEADERCTRLDATA
{
    virtual ~XHEADERCTRLDATA() = default;

    std::unique_ptr<CXCheckbox> pCheckbox; // drawn in front of the title, if any
    QColor crTitle;                        // invalid = the header's text colour
    bool bEnabled = true;                  // false ignores clicks on this column
};
