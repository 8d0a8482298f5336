#pragma once

#include "convert/EntryOutcome.h"

#include <cstdint>
#include <string>

// One file the user collected for conversion.
struct CQueueEntry
{
    std::string strSourcePath;
    std::uint64_t nBytes = 0; // the file's size when it was added
    int nPages = 0;           // 0 for a document the engine refused
    // The page range of a run of this entry alone, as the user typed it; a run reads the
    // numbers at the start of the texts the way C's atoi does.
    std::string strBeginPage = "1";
    std::string strEndPage;
    // The user changed the page range: Start Convert then converts that range too.
    bool bRangeEdited = false;
    bool bChecked = true; // a batch run converts it
    // The entry's text file, decided the first time a run needs it and kept while the entry
    // is in the list, so that no run writes another entry's text file; strTextPathBase is
    // the usual name it was decided from, which changes with the output settings.
    std::string strTextPath;
    std::string strTextPathBase;
    CEntryOutcome outcome;
};
