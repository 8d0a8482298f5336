// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/EncodingTable.h"
#include "convert/ConvertItem.h"
#include "convert/OutputRule.h"
#include "convert/WorkerClient.h"

#include <string>
#include <vector>

// Everything a conversion run works with, decided by its front end before it starts: the
// files with their page rules and text files, where text files go, the encoding, text
// recognition, the passwords known beforehand, the bounds, how to end the run, and the
// front end's own words for its controls. The run reads nothing else, so changing a setting
// while it goes on changes nothing of it.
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
    COutputRule output;  // where an item's text file goes when the item names none
    int nOpenResult = 0; // 1: open the result (one file) or its folder (more) at the end
    // A refused page range ends the run (a row's own run); otherwise it refuses that file only.
    bool bRangeRefusalEndsRun = false;
    bool bNameMissingFiles = false; // a source that does not exist gets its own message
    // A file whose text file is up to date (CTextRecord) is not converted again.
    bool bSkipUpToDate = false;
    // A text file in a Unicode encoding begins with a byte-order mark (UTF-8: EF BB BF).
    bool bByteOrderMark = false;
    int nJobs = 1;    // worker processes at once
    int nTimeout = 0; // seconds per file; 0: by the pages asked
    int nSplitPages = kSplitPages;
    int nMinPiecePages = 10; // the fewest pages of one piece of a shared file
    // Recognition of pages without a text layer was asked for; its languages are
    // worker.strRecogniseLanguages (empty: nothing is recognised).
    bool bRecognise = false;
    // Why some text cannot be converted (language support missing); empty when nothing is.
    std::string strLanguageProblem;
    // Open passwords to try, in turn, on every protected document before anyone is asked.
    std::vector<std::string> arrPasswords;
    // The front end's name of what turns recognition on, for the warning of a file whose
    // pages have no text layer: "turn on <this>".
    std::string strRecogniseOption = "text recognition";
    // The worker program and its settings: language-support configuration, the engine name
    // of the text encoding, recognition languages, memory bound.
    CWorkerClient::CSettings worker;

    const std::string& EncodingName() const { return worker.strEncoding; }
    // The byte-order mark each text file of the run begins with: empty unless asked for
    // and the encoding is a Unicode one.
    std::string ByteOrderMark() const
    {
        return bByteOrderMark && CEncodingTable::IsUnicode(EncodingName()) ? "\xEF\xBB\xBF" : "";
    }
    // Recognition as asked (bRecognise, languages), with the shares of a file that suit it:
    // a scanned page takes seconds, so even a short file is shared out page by page.
    void SetRecognition(bool bOn, const std::string& strLanguages);
    // The form of the run's text files in words: "Reading order, LF line ends, no page
    // breaks, byte-order mark, media box".
    std::string TextForm() const;
    // Gives the items without a text file theirs by the output rule, two sources of the run
    // never sharing one (COutputNames).
    void NameTextFiles();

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
