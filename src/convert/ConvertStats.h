// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The figures of one file's conversion, for a report a machine reads: how far it got and
// what its text file lacks.
struct CConvertStats
{
    int nDocumentPages = -1;     // the document's page count; -1 when it was not opened
    int nPagesAsked = 0;         // the pages of the range chosen for conversion
    int nPagesConverted = 0;     // the pages whose text is in the text file written
    int nPagesRecognised = 0;    // pages without a text layer whose text was recognised
    int nPagesWithoutText = 0;   // pages without a text layer left without text (scanned)
    int nPagesCut = 0;           // pages of the document beyond what the range rule takes
    long long nDropped = 0;      // characters the text encoding could not hold
    long long nBytesWritten = 0; // the size of the text file written
    double dSeconds = 0;         // from the start of the file's conversion to its end

    bool operator==(const CConvertStats&) const = default;
};
