#pragma once

#include <QString>

// What the About box says: the program's name and version, the versions of the PDF engine and
// of the toolkit it was built with, and the licences.
class CAboutText
{
public:
    // The program's own licence line, shown above the libraries' licences; the About box shows
    // no line for it while it is empty.
    static constexpr const char* kProgramLicence = "";

    static QString Text();
};
