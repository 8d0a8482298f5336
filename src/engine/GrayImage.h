// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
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
    // True when the picture holds ink: at least kInkBlocks of its blocks of nBlock x nBlock
    // pixels are dark on average (below kInkLevel), as text and drawings make them, while the
    // specks of a noisy blank sheet and faint dust average out.
    static constexpr int kInkLevel = 160;
    static constexpr int kInkBlocks = 8;
    bool HasInk(int nBlock = 8) const
    {
        int nDark = 0;
        for (int y0 = 0; y0 < nHeight; y0 += nBlock)
            for (int x0 = 0; x0 < nWidth; x0 += nBlock)
            {
                long nSum = 0;
                int nCount = 0;
                for (int y = y0; y < std::min(y0 + nBlock, nHeight); ++y)
                    for (int x = x0; x < std::min(x0 + nBlock, nWidth); ++x, ++nCount)
                        nSum += arrPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(nWidth) +
                                          static_cast<std::size_t>(x)];
                if (nCount > 0 && nSum < static_cast<long>(kInkLevel) * nCount && ++nDark >= kInkBlocks)
                    return true;
            }
        return false;
    }
    // True when some pixel is not white: the page shows something.
    bool HasMarks() const
    {
        for (const unsigned char c : arrPixels)
            if (c != 255)
                return true;
        return false;
    }
};
