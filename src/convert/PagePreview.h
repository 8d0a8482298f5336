// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/LostCharacters.h"
#include "engine/PageImage.h"
#include "worker/DocumentEngine.h"

#include <string>
#include <vector>

// One part of the answer to a preview request (see CPagePreviewer): the document could not
// be opened, the page's picture, or the page's text.
struct CPagePreview
{
    enum class EPart
    {
        Refused, // the document needs a password (eStatus NeedsPassword) or is not valid
        Failed,  // the worker failed: strFailure says why
        Picture, // image holds the page
        Text     // strText holds the page's text as a conversion writes it, if bCopy
    };

    int nSerial = 0; // the request's
    EPart ePart = EPart::Failed;
    EEngineStatus eStatus = EEngineStatus::Ok;
    std::string strFailure; // the end of a sentence: "the engine stopped unexpectedly"
    int nPages = 0;         // the document's
    int nPage = 0;          // the page shown: the one asked for, within the document
    bool bCopy = true;      // the document allows copying its text
    CPageImage image;
    std::string strText;
    CTextNotes notes;
    std::vector<CLostCharacters::CMark> arrLost; // where the characters of notes.nDropped went
};
