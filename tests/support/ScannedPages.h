// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/GrayImage.h"

#include <string>
#include <vector>

// Documents that look scanned: pages of known English prose set in 12-point Helvetica
// with a 72-point left margin, drawn by our engine to a gray picture and stored as
// picture-only pages, so that only text recognition can read them back. Shared by the
// test fixtures and the benchmarks, which also score what was read against the prose.
class CPdfBuilder;

namespace ScannedPages
{
// The resolution the pages are drawn at, as a 300 dpi scanner would deliver them.
constexpr double kDpi = 300;
// The pages of prose that scanned documents show in turn, lines joined by '\n'.
constexpr int kProsePages = 2;
const char* ProseText(int nPage); // nPage 1..kProsePages
// The two pages of the mixed document: page 1 real text, page 2 scanned.
const char* MixedText(int nPage);

// Draws each text as one page of 12-point Helvetica and returns the pictures at dDpi.
// strWorkPrefix names the temporary files this needs (a drawing document and an empty
// language-support configuration), removed afterwards; an engine session is opened for
// the drawing when none exists. Empty pictures when the engine cannot draw them.
std::vector<CGrayImage> Draw(const std::vector<std::string>& arrTexts, double dDpi,
                             const std::string& strWorkPrefix);
// The pages of a document made with pdf, drawn at dDpi as Draw does.
std::vector<CGrayImage> DrawPages(const CPdfBuilder& pdf, int nPages, double dDpi,
                                  const std::string& strWorkPrefix);
// A page of three columns of the prose in 10-point Helvetica, dLinePitch points from one
// line to the next, as a magazine sets it.
void AddColumnsPage(CPdfBuilder& pdf, int nFont, double dLinePitch);
// The picture tilted by dDegrees counter-clockwise about its centre, as a sheet fed askew
// into a scanner; what comes in from outside is white.
CGrayImage Tilted(const CGrayImage& image, double dDegrees);
// Writes a document of nPages picture-only pages showing the prose pages in turn.
bool MakeScanned(const std::string& strPath, int nPages);
// Writes the mixed document: a real text page, then a scanned one.
bool MakeMixed(const std::string& strPath);

// The pages of a text file: the text before each form feed.
std::vector<std::string> Pages(const std::string& strText);
// The words of a text, lower-cased, without punctuation: what recognition is scored on.
std::vector<std::string> Words(const std::string& strText);
// The share (0..1) of the words of strExpected found in strRead, each word of strRead
// counting for one occurrence at most.
double RecoveredShare(const std::string& strExpected, const std::string& strRead);
} // namespace ScannedPages
