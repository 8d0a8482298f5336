// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

// A picture of a page in colour: nHeight rows of nWidth pixels, top row first, each pixel
// three bytes (red, green, blue).
struct CPageImage
{
    int nWidth = 0;
    int nHeight = 0;
    std::vector<unsigned char> arrPixels;

    bool IsEmpty() const { return nWidth <= 0 || nHeight <= 0; }
    // The number of bytes a picture of this size holds.
    static std::size_t ByteCount(int nWidth, int nHeight)
    {
        return static_cast<std::size_t>(nWidth) * static_cast<std::size_t>(nHeight) * 3;
    }
};
