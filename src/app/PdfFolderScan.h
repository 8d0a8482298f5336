// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// Finds the PDF files under a folder for Add Folder and for a dropped folder: every regular
// file whose name ends in ".pdf" (any case), in this folder and all folders below it.
//
// Order: each folder's entries are sorted by name, and a subfolder's files come at the place
// of the subfolder's name, so the whole list is in path order. Names compare without regard
// to case, with runs of digits by their value ("2.pdf" before "10.pdf"); names equal that way
// fall back to their bytes.
//
// Links to files are followed; links to folders are not, and a folder already walked (a bind
// mount that leads back up) is not walked again, so no loop can keep the walk going. Folders
// that cannot be read are skipped.
class CPdfFolderScan
{
public:
    // The paths of the PDF files under strFolder, each strFolder joined with the path below
    // it. Empty when the folder cannot be read or holds none.
    static std::vector<std::string> Scan(const std::string& strFolder);

    // The one rule for what is a PDF file by its name, for Open PDF (a name typed in its dialog
    // included), Add Folder, dropped files and recent files: the name ends in ".pdf", any case.
    // "xpdf" and "notes_pdf" are not PDF files by their names.
    static bool HasPdfExtension(const std::string& strPath);
    // The extension of PDF files, without its dot: the Open PDF dialog adds it to a typed name
    // that has no extension.
    static constexpr const char* kPdfSuffix = "pdf";

    // The folder order of two names: less than zero when strA comes first.
    static int CompareNames(const std::string& strA, const std::string& strB);
};
