#pragma once

#include "controls/XButton.h"
#include "controls/XCheckbox.h"

#include <QColor>
#include <QString>

#include <memory>

// What the list keeps for one cell besides its text. Every row owns one record per column;
// the record owns the cell's widgets.
struct XLISTCTRLDATA
{
    virtual ~XLISTCTRLDATA() = default;

    QString strTip;                        // shown as the cell's tooltip
    bool bEditable = false;                // a click opens the in-place editor
    std::unique_ptr<CXButton> pButton;     // the cell's push button, if any
    std::unique_ptr<CXCheckbox> pCheckbox; // the cell's check box, if any (wins over everything else)
    QColor crText;                         // text colour of an unselected row; invalid = palette text
    QColor crBackground;                   // background of an unselected row; invalid = palette base
    bool bModified = false;                // the box was toggled or an accepted edit changed the text
};
