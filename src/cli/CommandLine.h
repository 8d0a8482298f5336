// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/TextOptions.h"

#include <string>
#include <vector>

// The command line of the text converter, with the options of COptionTable.
class CCommandLine
{
public:
    // False for bad usage; m_strError then says what is wrong.
    bool Parse(const std::vector<std::string>& arrArgs);
    // The --help text: the forms of the command, the options, the exit statuses.
    static std::string Usage();

    int m_nEncoding = 2; // UTF-8
    int m_nFirst = 0;    // 0: from the first page
    int m_nLast = 0;     // 0: to the last page
    std::string m_strOutputDir;
    int m_nJobs = 0;    // 0: one worker per core
    int m_nTimeout = 0; // seconds per file; 0: by the number of pages
    // 0: everything; 1: -q; 2: -qq or --silent.
    int m_nQuiet = 0;
    // The machine-readable report's file; "-": standard output; empty: none.
    std::string m_strReport;
    // Exit status 3 for a run whose files were all converted, some with warnings.
    bool m_bStrict = false;
    // A file whose text file is up to date is not converted again.
    bool m_bSkipUpToDate = false;
    // How the text is laid out and ended, and the byte-order mark of a UTF-8 file.
    CTextOptions m_textOptions;
    bool m_bByteOrderMark = false;
    // Where the open password of protected documents comes from: the first line of a file,
    // or of standard input. Never an argument of its own, which every user of the machine
    // could read in the process list.
    std::string m_strPasswordFile;
    bool m_bPasswordStdin = false;
    // Text recognition of pages that are only pictures, and its languages ("eng", "eng+deu"),
    // every one of them installed once Parse succeeded; --ocr-lang turns recognition on.
    bool m_bRecognise = false;
    std::string m_strRecogniseLanguages;
    bool m_bListEncodings = false;
    bool m_bHelp = false;
    bool m_bVersion = false;
    // Files named as arguments, in their order; "-" stands for standard input.
    std::vector<std::string> m_arrFiles;
    // A list of more files, one a line or NUL-separated (--null); "-": standard input.
    std::string m_strFilesFrom;
    bool m_bNull = false;
    // With m_strOutputDir: each text file keeps its PDF's place below this folder.
    std::string m_strKeepTree;
    // The text of the one file goes to standard output (--stdout or -o -).
    bool m_bStdout = false;
    // This run's share of the files: shard m_nShard of m_nShardCount (1 of 1: all).
    int m_nShard = 1;
    int m_nShardCount = 1;
    std::string m_strError;
};
