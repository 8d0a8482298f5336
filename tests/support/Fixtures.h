#pragma once

#include <string>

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
// "truncated", "empty" (zero bytes), "nocopy" (copying not allowed), "userpw" (needs a
// user password), "scanned" (2 pages that are pictures of 12-point prose at 300 dpi, no
// text: ScannedText), "mixed" (page 1 real text, page 2 such a picture: MixedText).
std::string Path(const std::string& strName);
// The scripts with their text, for table-driven tests.
const Script* Scripts(int* pnCount);
// A document with nPages pages, "Page N" on each.
std::string MakePages(const std::string& strPath, int nPages);

// The prose that page nPage (1 or 2) of "scanned" shows, lines joined by '\n'.
const char* ScannedText(int nPage);
// The text of page nPage (1 or 2) of "mixed".
const char* MixedText(int nPage);
// The share (0..1) of the words of strExpected that strRead holds, compared without case
// or punctuation, each word read counting once.
double RecoveredShare(const std::string& strExpected, const std::string& strRead);
} // namespace Fixtures
