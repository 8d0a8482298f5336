// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The completions of vorlix-pdftotext for bash, zsh and fish, made from the table of its
// options: PDF files for the arguments, folders for -o, the encoding table's names for -e,
// and for --ocr-lang the recognition languages installed when the shell completes.
class CShellCompletion
{
public:
    static std::string Bash();
    static std::string Zsh();
    static std::string Fish();
};
