// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

// Documents of our own for the document fuzz target's seeds, for what the test and
// benchmark documents lack. A page without letters is drawn to tell a blank page from a
// scanned one, so pages of pictures in every kind of compression and colour, shadings,
// patterns and transparency reach the engine's drawing code; a page with text reaches
// what is read beside it: form fields, notes, forms, Type 3 fonts.
namespace SeedDocuments
{
// File name and content of each document.
std::vector<std::pair<std::string, std::string>> Make();
} // namespace SeedDocuments
