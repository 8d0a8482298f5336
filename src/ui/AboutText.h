// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What the About box says: the program's name and version, the PDF engine's version, the text
// recognition engine, the toolkit's version, and the licences of the three.
class CAboutText
{
public:
    // The program's own licence line, shown above the libraries' licences and by --version.
    static constexpr const char* kProgramLicence =
        "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.";

    static QString Text();
};
