// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The state of the keyboard's lock keys, where the windowing system tells it (X11);
// elsewhere every lock reads as off.
class CKeyboardLocks
{
public:
    struct State
    {
        bool bCaps = false;
        bool bNum = false;
        bool bScroll = false;
    };
    static State Query();
};
