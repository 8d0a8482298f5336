// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

// The main window's commands. The main window makes one QAction of each, which every ribbon
// element and menu offering the command shows.
enum class ECommand : int
{
    OpenPdf,
    AddFolder, // every PDF file of a folder and the folders below it
    Remove,
    RemoveAll,
    StartConvert,
    SkipUpToDate, // whether Start Convert leaves out files whose text file is up to date
    OpenResult,
    TextEncoding,
    OutputPath,
    OutputFolder,         // the box that shows the chosen output folder
    KeepFolderTree,       // whether the files of added folders keep their places below the output folder
    ConvertJobs,          // how many files a run converts at once
    TimeLimit,            // how long one file may take
    RecogniseText,        // whether pages that are only pictures are read by text recognition
    RecognitionLanguages, // the languages text recognition reads
    TextLayout,           // physical layout, reading order or raw
    LineEnds,             // CR LF or LF
    PageBreaks,           // whether a form feed follows each page
    ByteOrderMark,        // whether a UTF-8 text file begins with a byte-order mark
    PageArea,             // the crop box or the whole media box
    PreviewPane,          // whether the selected file's page and its text are shown under the list
    OnlineHelp,
    SupportEmail,
    CheckUpdate,
    Homepage,
    About, // the version, the engine's version and the licences
    Exit,
    Style,
    Count // the number of commands
};

// What the program says about each command.
class CCommandTable
{
public:
    struct Entry
    {
        ECommand eCommand;
        const char* pszText;      // in menus, with its mnemonic
        const char* pszLabel;     // on the ribbon
        const char* pszToolTip;   // the tooltip's title
        const char* pszStatusTip; // in the status bar while the command is highlighted; the tooltip's body
        const char* pszKeyTip;    // the ribbon's key tip; empty for none
        const char* pszImage;     // the name of its image; empty for none
    };

    // Every command, in the order of ECommand.
    static std::span<const Entry> Entries();
    static const Entry& Of(ECommand eCommand);
};
