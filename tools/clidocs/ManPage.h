// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The manual page of vorlix-pdftotext in roff, made from the table of its options.
class CManPage
{
public:
    // strVersion: "1.0.0"; strDate: the page's date, "2026-12-18".
    static std::string Text(const std::string& strVersion, const std::string& strDate);
    // Text for roff: backslashes and minus signs escaped, options in bold, each word that is
    // strItalic (a value name) in italics, a first character that roff would take for a
    // request guarded.
    static std::string Escape(const std::string& strText, const std::string& strItalic = {});
};
