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
    // The picture turned by nDegrees clockwise (0, 90, 180 or 270).
    CGrayImage Turned(int nDegrees) const
    {
        nDegrees = ((nDegrees % 360) + 360) % 360;
        if (nDegrees == 0 || IsEmpty())
            return *this;
        CGrayImage out;
        const bool bSwap = nDegrees != 180;
        out.nWidth = bSwap ? nHeight : nWidth;
        out.nHeight = bSwap ? nWidth : nHeight;
        out.nDpi = nDpi;
        out.arrPixels.resize(arrPixels.size());
        const auto at = [](int x, int y, int w)
        { return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x); };
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x)
            {
                const unsigned char c = arrPixels[at(x, y, nWidth)];
                if (nDegrees == 90)
                    out.arrPixels[at(nHeight - 1 - y, x, out.nWidth)] = c;
                else if (nDegrees == 180)
                    out.arrPixels[at(nWidth - 1 - x, nHeight - 1 - y, out.nWidth)] = c;
                else
                    out.arrPixels[at(y, nWidth - 1 - x, out.nWidth)] = c;
            }
        return out;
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
