#pragma once

#include <QString>

// What the About box says: the program's name and version, the PDF engine's version, the text
// recognition engine, the toolkit's version, and the licences of the three.
class CAboutText
{
public:
    // The program's own licence line, shown above the libraries' licences; the About box shows
    // no line for it while it is empty.
    static constexpr const char* kProgramLicence = "";

    static QString Text();
};
