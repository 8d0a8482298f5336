// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <string>

// The files that stand in for standard input and standard output when a run reads a PDF
// from a pipe or writes its text to one: the conversion works on files, so a PDF from
// standard input is saved first, and the text goes to a file that is then copied out. All
// of them are in a folder of this process alone (CPrivateFolder), which is removed when the
// program ends, also when a signal ends it.
class CStreamFiles
{
public:
    CStreamFiles() = default;
    ~CStreamFiles();
    CStreamFiles(const CStreamFiles&) = delete;
    CStreamFiles& operator=(const CStreamFiles&) = delete;

    // The folder for this run's stream files, ending in '/', made on the first call;
    // empty when none can be made.
    const std::string& Folder();
    // Saves the whole stream as strName in the folder, readable by the user alone; the
    // path, or empty with strError saying why.
    std::string Save(std::FILE* pIn, const std::string& strName, std::string& strError);
    // Writes the file's bytes to the stream: 0, or the error number of what failed. A
    // reader that has gone (EPIPE) does not end the program by a signal, which would leave
    // the folder behind.
    static int CopyOut(const std::string& strPath, std::FILE* pOut);

private:
    std::string m_strFolder;
};
