// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

// A picture of a page in shades of gray: nHeight rows of nWidth bytes, top row first,
// 0 black and 255 white.
struct CGrayImage
{
    int nWidth = 0;
    int nHeight = 0;
    int nDpi = 0; // the resolution it was made at
    std::vector<unsigned char> arrPixels;

    bool IsEmpty() const { return nWidth <= 0 || nHeight <= 0; }
    // True when some pixel is not white: the page shows something.
    bool HasMarks() const
    {
        for (const unsigned char c : arrPixels)
            if (c != 255)
                return true;
        return false;
    }
};
