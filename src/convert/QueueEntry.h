// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/EntryOutcome.h"

#include <cstdint>
#include <string>

// One file the user collected for conversion.
struct CQueueEntry
{
    // The entry's serial number in its queue, given when it is added and never given again:
    // what finds it after rows before it have gone or moved.
    int nId = 0;
    std::string strSourcePath;
    // The folder the user added (Add Folder, a dropped folder) that the file was found in;
    // empty for a file added alone. A kept folder structure places its text file by it.
    std::string strAddedFrom;
    std::uint64_t nBytes = 0; // the file's size when it was added
    // The document's page count: -1 while a worker has not told it yet, 0 for a document
    // the engine refused or could not read.
    int nPages = -1;
    // The page range of a run of this entry alone, as the user typed it; a run reads the
    // numbers at the start of the texts the way C's atoi does.
    std::string strBeginPage = "1";
    std::string strEndPage; // the page count once it is known, unless the user typed one
    // The user changed the page range: Start Convert then converts that range too.
    bool bRangeEdited = false;
    bool bChecked = true; // a batch run converts it
    // The box was set since the file was added: the document's check then leaves it as it is.
    bool bCheckSet = false;
    // The entry's text file, decided the first time a run needs it and kept while the entry
    // is in the list, so that no run writes another entry's text file; strTextPathBase is
    // the usual name it was decided from, which changes with the output settings.
    std::string strTextPath;
    std::string strTextPathBase;
    CEntryOutcome outcome;
};
