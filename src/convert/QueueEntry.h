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
    bool bChecked = true; // a batch run converts it
    CEntryOutcome outcome;
};
