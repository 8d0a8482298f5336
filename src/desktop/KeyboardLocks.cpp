// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/KeyboardLocks.h"

#include <QGuiApplication>

#ifdef VORLIX_HAVE_X11
#include <X11/XKBlib.h>
#endif

// Asks the X server whether the indicator named for each lock is lit; without X11 support, an
// application object or an X11 display, the all-off defaults are returned.
CKeyboardLocks::State CKeyboardLocks::Query()
{
    State state;
#ifdef VORLIX_HAVE_X11
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return state;
    const auto lit = [display](const char* name)
    {
        Bool on = False;
        // True means look up only: a name the server does not know gives None, which reads as off.
        const Atom atom = XInternAtom(display, name, True);
        return atom != None && XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr) && on;
    };
    state.bCaps = lit("Caps Lock");
    state.bNum = lit("Num Lock");
    state.bScroll = lit("Scroll Lock");
#endif
    return state;
}
