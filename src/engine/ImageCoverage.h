// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class PDFDoc;

// How much of a page its pictures cover, found by going through the page's content without
// decoding a single picture: each image drawn counts with the box it is drawn into, clipped to
// the page. A scanned page is one picture over the whole page, however large its data.
class CImageCoverage
{
public:
    // The share (0..1) of page nPage's box (the media box, or the crop box) that images cover.
    static double Measure(PDFDoc& doc, int nPage, bool bMediaBox);
};
