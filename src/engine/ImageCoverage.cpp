// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ImageCoverage.h"

#include <GfxState.h>
#include <OutputDev.h>
#include <PDFDoc.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// The page as a grid of cells, each covered or not by some image: overlapping images count
// once.
constexpr int kCells = 64;

// Goes through a page's content, drawing nothing: images are noted by the box their unit
// square is drawn into, and their data is left unread (an inline image's bytes are skipped,
// as they must be).
class CCoverageDevice : public OutputDev
{
public:
    bool upsideDown() override { return true; }
    bool useDrawChar() override { return false; }
    // The procedures of Type 3 glyphs are not run, so an image that draws a letter does not count
    // as a picture on the page.
    bool interpretType3Chars() override { return false; }
    // Must stay true: the interpreter passes over image XObjects for a device that wants text
    // only, and nothing would be noted.
    bool needNonText() override { return true; }
    bool needCharCount() override { return false; }
    // Patterns and shadings are taken as drawn, without working them out piece by piece.
    bool useTilingPatternFill() override { return true; }
    bool useShadedFills(int) override { return true; }
    bool tilingPatternFill(GfxState*, Gfx*, Catalog*, GfxTilingPattern*, const double*, int, int, int, int,
                           double, double) override
    {
        // True means the pattern is done. On false the interpreter would paint it tile by tile,
        // and images inside the tiles would reach the draw methods below.
        return true;
    }
    bool functionShadedFill(GfxState*, GfxFunctionShading*) override { return true; }
    bool axialShadedFill(GfxState*, GfxAxialShading*, double, double) override { return true; }
    bool radialShadedFill(GfxState*, GfxRadialShading*, double, double) override { return true; }
    bool gouraudTriangleShadedFill(GfxState*, GfxGouraudTriangleShading*) override { return true; }
    bool patchMeshShadedFill(GfxState*, GfxPatchMeshShading*) override { return true; }

    void startPage(int, GfxState* state, XRef*) override
    {
        // The size is in the same device units that Note gets from the state's transform, so both
        // must come from the same displayPage run.
        m_cells.fill(false);
        m_dWidth = state ? state->getPageWidth() : 0;
        m_dHeight = state ? state->getPageHeight() : 0;
    }
    void drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height, bool invert,
                       bool interpolate, bool inlineImg) override
    {
        Note(state);
        // The base class steps over the bytes of an inline image; without that the interpreter
        // would go on to read them as operators.
        OutputDev::drawImageMask(state, ref, str, width, height, invert, interpolate, inlineImg);
    }
    void drawImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                   GfxImageColorMap* colorMap, bool interpolate, const int* maskColors,
                   bool inlineImg) override
    {
        Note(state);
        OutputDev::drawImage(state, ref, str, width, height, colorMap, interpolate, maskColors, inlineImg);
    }
    void drawMaskedImage(GfxState* state, Object*, Stream*, int, int, GfxImageColorMap*, bool, Stream*, int,
                         int, bool, bool) override
    {
        // The base class is not called here, as its version hands the image on to drawImage, which
        // would note the same box again.
        Note(state);
    }
    void drawSoftMaskedImage(GfxState* state, Object*, Stream*, int, int, GfxImageColorMap*, bool, Stream*,
                             int, int, GfxImageColorMap*, bool) override
    {
        Note(state);
    }

    double Share() const
    {
        // An image over the left half of the page marks 32 of the 64 columns in each row, so 2048
        // of 4096 cells, which gives 0.5.
        return static_cast<double>(std::count(m_cells.begin(), m_cells.end(), true)) / (kCells * kCells);
    }

private:
    void Note(const GfxState* state)
    {
        // Written as a negation so that a NaN size is turned away too; the share then stays 0.
        if (!(m_dWidth > 0) || !(m_dHeight > 0))
            return;
        double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        // All four corners are needed because the matrix may turn, mirror or skew the unit square.
        // A slanted image counts with the upright box around it, which is larger than the image.
        for (const auto& [u, v] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}})
        {
            double x = 0, y = 0;
            state->transform(u, v, &x, &y);
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
        // The cells whose centres the box holds.
        for (int row = 0; row < kCells; ++row)
        {
            // On a page 640 wide the centres lie at 5, 15, 25 and so on: a box from 6 to 14 marks
            // no column, one from 4 to 16 marks two. Parts of a box outside the page meet no
            // centre and so add nothing.
            const double y = (row + 0.5) * m_dHeight / kCells;
            if (y < y0 || y > y1)
                continue;
            for (int col = 0; col < kCells; ++col)
            {
                const double x = (col + 0.5) * m_dWidth / kCells;
                if (x >= x0 && x <= x1)
                    m_cells[static_cast<std::size_t>(row * kCells + col)] = true;
            }
        }
    }

    std::array<bool, kCells * kCells> m_cells{};
    double m_dWidth = 0;
    double m_dHeight = 0;
};
} // namespace

double CImageCoverage::Measure(PDFDoc& doc, int nPage, bool bMediaBox)
{
    // Pages count from 1; a number out of range reads as a page without images.
    if (nPage < 1 || nPage > doc.getNumPages())
        return 0;
    CCoverageDevice device;
    // The share is a ratio, so the resolution does not affect what it means; 72 makes one device
    // unit a point. Exactly one of the two box flags is set.
    doc.displayPage(&device, nPage, 72.0, 72.0, 0, /*useMediaBox*/ bMediaBox, /*crop*/ !bMediaBox,
                    /*printing*/ false);
    return device.Share();
}
