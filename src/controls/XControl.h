// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

// State shared by the small widgets that live inside list cells and header items: the window
// whose font, palette and style they draw with, their hot/pressed/enabled flags and the
// rectangle they were last laid out in (hit tests use it).
class CXControl
{
public:
    explicit CXControl(QWidget* pOwner) : m_pOwner(pOwner) {}
    virtual ~CXControl() = default;

    CXControl(const CXControl&) = delete;
    CXControl& operator=(const CXControl&) = delete;

    QPointer<QWidget> m_pOwner;
    bool m_bHot = false;     // the mouse is over the widget
    bool m_bUseTheme = true; // draw through the owner's QStyle; false draws the flat classic look
    bool m_bPressed = false; // the left button went down on it and has not been released
    bool m_bEnabled = true;
    QRect m_rect; // where the widget was laid out last
};
