#pragma once

#include "convert/ConvertItem.h"
#include "convert/WorkerClient.h"

#include <vector>

class CVorlixRIV2AzovApp;

// Everything a conversion run works with, decided when it starts: the files with their
// page rules and text files, how to end the run and how to use the machine.
struct CRunPlan
{
    // A file whose range spans more pages than this is shared out over idle workers.
    static constexpr int kSplitPages = 100;
    // The time bound of opening a document, and of a file's pages on top of one second
    // for every two pages, when no bound is set.
    static constexpr int kBaseSeconds = 60;
    // With recognition on, a file of more pages than this is shared out, in pieces of a
    // page or more: a scanned page takes seconds.
    static constexpr int kRecogniseSplitPages = 1;
    // What recognition adds to the time bound of a file for each page, when none is set.
    static constexpr int kRecogniseSeconds = 30;

    std::vector<CConvertItem> items;
    int nOpenResult = 0; // 1: open the result (one file) or its folder (more) at the end
    // A refused page range ends the run (a row's own run); otherwise it refuses that file only.
    bool bRangeRefusalEndsRun = false;
    bool bNameMissingFiles = false; // a source that does not exist gets its own message
    int nJobs = 1;                  // worker processes at once
    int nTimeout = 0;               // seconds per file; 0: by the pages asked
    int nSplitPages = kSplitPages;
    int nMinPiecePages = 10; // the fewest pages of one piece of a shared file
    CWorkerClient::CSettings worker;

    // A plan under the application's settings: text files as the items give them, or as
    // COutputNames assigns them where an item gives none,
    // m_nConvertJobs workers (0: one per core), m_nConvertTimeout, recognition as
    // m_nRecognise says, the worker program beside the program's own executable.
    static CRunPlan Make(const CVorlixRIV2AzovApp& app, std::vector<CConvertItem> items);
    // The worker program in the folder of the program's executables (ending in '/').
    static std::string WorkerProgram(const std::string& strModuleFolder);
    // The number of cores this process may use.
    static int CoreCount();
    // The time bound of nPages pages when none is set.
    static int AutoTimeout(int nPages, bool bRecognise = false)
    {
        return kBaseSeconds + nPages / 2 + (bRecognise ? nPages * kRecogniseSeconds : 0);
    }
};
