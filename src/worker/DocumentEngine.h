// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// How a request to a document engine ended.
enum class EEngineStatus
{
    Ok,
    NotValid,      // the engine cannot open the document
    NeedsPassword, // the document is encrypted with an open password we do not have
    NoCopy,        // the document does not allow copying its text
    Crashed,       // the engine ended or answered nonsense before it was done
    TimedOut,      // the engine took longer than the file's time bound
    Stopped        // the run was stopped before the engine was done
};

// What the text of a range came with, besides the text itself.
struct CTextNotes
{
    // Text of a font was dropped because its language support is missing.
    bool bMissedLanguageSupport = false;
    // Characters the text encoding could not hold, which the text leaves out.
    long long nDropped = 0;
    // Pages without a text layer that show something (they may be scanned) and were left
    // without text: recognition was off, read nothing, or could not start.
    int nPagesWithoutText = 0;
    // Pages without a text layer whose text was recognised.
    int nPagesRecognised = 0;
    // Recognition was asked for but its data could not be loaded.
    bool bRecognitionFailed = false;
};

struct COpenResult
{
    EEngineStatus eStatus = EEngineStatus::NotValid;
    int nPages = 0;
};

// Turns documents into text, one open document at a time: in this process, or in a
// worker process that the run can end whenever it must.
class IDocumentEngine
{
public:
    // Receives the text piece by piece; returns false once it can take no more.
    using TextSink = std::function<bool(const char* pData, std::size_t nSize)>;
    // Told the number of a page: whose text the sink has received, or which is being
    // recognised.
    using PageDone = std::function<void(int nPage)>;

    virtual ~IDocumentEngine() = default;

    // True when the engine has a map for the run's text encoding.
    virtual bool HasTextEncoding() = 0;
    // Opens a document and checks it, with its open password if it needs one (empty for
    // none); Ok comes with its page count.
    virtual COpenResult Open(const std::string& strPath, const std::string& strPassword) = 0;
    // Produces pages nFirst..nLast of the open document as text in physical layout, with
    // CR LF line ends and a form feed after each page; notes says what was lost. With
    // recognition on, the text of scanned pages is read from their pictures, and
    // pageRecognising is told each such page first.
    virtual EEngineStatus WriteText(int nFirst, int nLast, const TextSink& sink, const PageDone& pageDone,
                                    const PageDone& pageRecognising, CTextNotes& notes) = 0;
    // Closes the open document, if any.
    virtual void Close() = 0;
    // What went wrong with the last request that ended with Crashed or TimedOut, as the
    // end of a sentence.
    virtual std::string GetFailureText() const { return "the engine stopped unexpectedly"; }
};
