// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/EntryOutcome.h"

#include <cstdio>
#include <string>

// The report of a run for programs to read: JSON Lines, one object for each input file as
// its turn comes (in input order), then one object of totals. Every line is flushed as it is
// written, so a run that is killed leaves the lines of the files it finished.
//
//   {"type":"file","source":...,"text_file":...,"status":...,"reason":...,"warnings":[...],
//    "pages":...,"pages_asked":...,"pages_converted":...,"pages_recognised":...,
//    "bytes_written":...,"seconds":...}
//   {"type":"totals","files":...,"converted":...,...,"exit_status":...}
//
// Paths are the system's bytes: valid UTF-8 is written as it is, and each byte that is not
// part of valid UTF-8 is written as the escape \udc80 to \udcff of that byte (Python's
// "surrogateescape"), so every path can be recovered exactly.
class CJsonReport
{
public:
    // The words of a file's status.
    static const char* Status(const CEntryOutcome& outcome);

    struct CTotals
    {
        int nFiles = 0;
        int nConverted = 0;
        int nWithWarnings = 0;
        int nSkipped = 0;
        int nRefused = 0;
        int nFailed = 0;
        int nStopped = 0;
        long long nPagesConverted = 0;
        long long nPagesRecognised = 0;
        long long nBytesWritten = 0;
        double dSeconds = 0; // the whole run's wall time
        int nExitStatus = 0;
        std::string strShard; // "K/N" of a run over one share of its files; empty for all

        // Counts one file's outcome.
        void Add(const CEntryOutcome& outcome);
    };

    // Writes to pOut, which the caller owns.
    explicit CJsonReport(std::FILE* pOut) : m_pOut(pOut) {}

    // One input's line: strSource and strTextFile as they are to be shown ("-" for standard
    // input or output).
    void WriteFile(const std::string& strSource, const std::string& strTextFile,
                   const CEntryOutcome& outcome);
    void WriteTotals(const CTotals& totals);
    // False once a line could not be written; the system's error number of that failure.
    bool Ok() const { return m_bOk; }
    int Error() const { return m_nError; }

    // A JSON string of the bytes, quotes included.
    static std::string Quote(const std::string& strBytes);

private:
    void Line(const std::string& strLine);

    std::FILE* m_pOut;
    bool m_bOk = true;
    int m_nError = 0;
};
