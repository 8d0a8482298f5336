// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// Small PDF files for conversion tests, made on first use in one temporary folder per
// test program: text in several scripts, page counts, broken and protected documents.
namespace Fixtures
{
struct Script
{
    const char* name;     // fixture name
    const char* encoding; // an encoding of ours that can express the text
    const char* text;     // UTF-8 text the document shows
};

// The folder that holds the fixtures, ending in '/'.
std::string Folder();
// The path of a fixture, made when missing. Names: "latin", "greek", "cyrillic",
// "hebrew", "gb", "big5", "japanese", "korean" (one page of that script), "pages12"
// (12 pages, "Page N" on page N), "pages1500", "pages0", "invalid" (not a PDF),
// "truncated", "empty" (zero bytes), "xrefbroken" (4 pages; the xref table is wrong for
// an object first needed on page 3, so the engine rebuilds it in the middle of the text:
// XrefBrokenText), "nocopy" (copying not allowed), "userpw" (needs a user password),
// "userpw-nocopy" (both), "scanned" (2 pages that are pictures of 12-point prose at 300
// dpi, no text: ScannedText), "mixed" (page 1 real text, page 2 such a picture: MixedText).
std::string Path(const std::string& strName);
// Every name Path makes.
std::vector<std::string> Names();
// The scripts with their text, for table-driven tests.
const Script* Scripts(int* pnCount);
// A document with nPages pages, "Page N" on each.
std::string MakePages(const std::string& strPath, int nPages);

// The prose that page nPage (1 or 2) of "scanned" shows, lines joined by '\n'.
const char* ScannedText(int nPage);
// The text of page nPage (1 or 2) of "mixed".
const char* MixedText(int nPage);
// The text of page nPage (1 to 4) of "xrefbroken", lines joined by '\n': page 4 shows
// what the rebuilt table makes of the font pages 1 to 3 share.
const char* XrefBrokenText(int nPage);
// The first page of "xrefbroken" that needs the object its xref table has wrong.
constexpr int kXrefBrokenPage = 3;
// The share (0..1) of the words of strExpected that strRead holds, compared without case
// or punctuation, each word read counting once.
double RecoveredShare(const std::string& strExpected, const std::string& strRead);
} // namespace Fixtures
