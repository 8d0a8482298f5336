// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/LostCharacters.h"
#include "engine/PageImage.h"
#include "worker/DocumentEngine.h"

#include <vector>

class CProtocolReader;

// The job's reading of a worker's answers (see CWorkerProtocol): what each answer says, and
// the text of a range as it comes. Each read ends with Ok; with Ended when the reader's
// source gave up, for a reason that is the caller's; or with Nonsense when the worker sent
// what is no answer to the request, which the caller takes for a crashed worker.
class CWorkerAnswers
{
public:
    enum class EOutcome
    {
        Ok,
        Ended,
        Nonsense
    };

    // "ready 1|0": whether the worker has a map for the run's encoding.
    static EOutcome ReadReady(CProtocolReader& reader, bool& bHasEncoding);
    // "opened PAGES", or "refused notvalid|password|nocopy".
    static EOutcome ReadOpened(CProtocolReader& reader, COpenResult& result);
    // "viewing PAGES 0|1", or "refused notvalid|password"; bCopy: the text may be copied.
    static EOutcome ReadViewing(CProtocolReader& reader, COpenResult& result, bool& bCopy);
    // A picture's bytes, then "image W H" (nothing to show when they are 0).
    static EOutcome ReadImage(CProtocolReader& reader, CPageImage& image);
    // The list of lost characters, then "losses COUNT".
    static EOutcome ReadLosses(CProtocolReader& reader, std::vector<CLostCharacters::CMark>& arrMarks);
    // The answers to a text request up to its "done", which gives notes: each page whose
    // text was sent, each page being recognised, and the text in pieces, which go to the
    // sink until it can take no more and are read and dropped after that.
    static EOutcome ReadText(CProtocolReader& reader, const IDocumentEngine::TextSink& sink,
                             const IDocumentEngine::PageDone& pageDone,
                             const IDocumentEngine::PageDone& pageRecognising, CTextNotes& notes);
};
