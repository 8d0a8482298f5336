// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/GrayImage.h"
#include "engine/LostCharacters.h"
#include "engine/PageImage.h"
#include "engine/TextOptions.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CTextRecogniser;
class PDFDoc;
class SplashOutputDev;
class TextOutputDev;

// One PDF document opened by the engine, with the open password the user gave, if any.
class CEngineDocument
{
public:
    // Receives the text as the engine produces it; returns false once it can take no
    // more (the rest of the text is then dropped).
    using TextSink = std::function<bool(const char* pData, std::size_t nSize)>;
    // Told the number of each page once its text has gone to the sink.
    using PageDone = std::function<void(int nPage)>;

    // strPassword is tried as the document's open (user) password and as its owner password,
    // which opens it with every permission; empty for none. It is tried as typed (UTF-8, as
    // AES-256 documents expect it) and, when that fails, in PDFDocEncoding, as the older
    // security handlers (RC4, AES-128) expect it.
    explicit CEngineDocument(const std::string& strPath, const std::string& strPassword = {});
    ~CEngineDocument();
    CEngineDocument(const CEngineDocument&) = delete;
    CEngineDocument& operator=(const CEngineDocument&) = delete;

    // False for anything the engine cannot open, a document that needs a user password
    // included.
    bool IsOk() const;
    // True when the document is valid but encrypted with an open password we do not have
    // (or the one given is wrong).
    bool NeedsPassword() const;
    // The document's own copy permission (an owner password is not assumed).
    bool OkToCopy() const;
    int GetNumPages() const;

    // Has the text of pages without a text layer read from their pictures (null: never).
    void SetRecogniser(CTextRecogniser* pRecogniser) { m_pRecogniser = pRecogniser; }
    // How WriteText lays out and ends the text, and which box of each page it reads.
    void SetTextOptions(const CTextOptions& options) { m_options = options; }
    // Page nPage in shades of gray at dDpi, or at less for a page so large that its
    // picture would pass a bound of memory; empty when it cannot be drawn.
    // bSkipText: without the page's text, only what is drawn (the picture of a scan).
    CGrayImage RenderGray(int nPage, double dDpi, bool bSkipText = false) const;
    // Page nPage in colour, the part of it the text is read from, as large as fits into
    // nMaxWidth x nMaxHeight pixels (and a bound of memory); empty when it cannot be drawn.
    CPageImage RenderColor(int nPage, int nMaxWidth, int nMaxHeight) const;
    // Where the characters of page nPage that the session's encoding cannot hold were left
    // out of its text (see CLostCharacters); none for a Unicode encoding.
    std::vector<CLostCharacters::CMark> LocateLostCharacters(int nPage);

    // Produces pages nFirst..nLast as text as the text options say (by default physical
    // layout, CR LF line ends and a form feed after each page, the crop box), in the
    // encoding of the current engine session, and hands
    // it to the sink piece by piece. The text of a range is the text of its pages one
    // after the other, so ranges converted apart join into the text of the whole.
    // A page whose images cover at least kMinImageShare of it while the boxes of its text
    // layer's words cover at most kMaxTextShare is a picture of text, a scan, maybe with a
    // stamp's line of real text; this is found from the page's content, no picture decoded.
    // With a recogniser such a page is drawn without its text layer and read (pageRecognising
    // is told first), unless the drawing holds no ink (a blank sheet); the words read and the
    // text layer's words, as they are, are laid out together and take the page's place, laid
    // out and ended the same way. A picture page left without recognised text (no recogniser,
    // no ink, nothing read) keeps its text layer's text and is counted in PagesWithoutText.
    static constexpr double kMinImageShare = 0.5;
    static constexpr double kMaxTextShare = 0.02;
    void WriteText(const TextSink& sink, int nFirst, int nLast, const PageDone& pageDone = {},
                   const PageDone& pageRecognising = {});

    // True when the last WriteText met a font whose character collection or CMap the
    // engine's language support does not have, so that its text was dropped.
    bool MissedLanguageSupport() const { return m_bMissedLanguageSupport; }
    // How many characters of the last WriteText the session's encoding could not hold,
    // so that the engine left them out (always 0 for a Unicode encoding).
    long long DroppedCharacters() const { return m_nDropped; }
    // Scanned pages of the last WriteText left without text: there was no recogniser, or
    // it could not start or read nothing.
    int PagesWithoutText() const { return m_nPagesWithoutText; }
    // Scanned pages of the last WriteText whose text was recognised.
    int PagesRecognised() const { return m_nPagesRecognised; }

private:
    // The size in points of the part of page nPage the text is read from, turned as shown.
    bool PageSize(int nPage, double& dWidth, double& dHeight) const;
    // True for a page that is a picture of text (a scan), to be read by recognition: see
    // WriteText.
    bool IsPicturePage(int nPage, TextOutputDev& device) const;

    std::unique_ptr<PDFDoc> m_pDoc;
    // Draws the colour pictures of the document's pages: made once, so that the fonts it
    // loads serve every page after the first.
    mutable std::unique_ptr<SplashOutputDev> m_pColorDevice;
    bool m_bMissedLanguageSupport = false;
    long long m_nDropped = 0;
    CTextRecogniser* m_pRecogniser = nullptr;
    CTextOptions m_options;
    int m_nPagesWithoutText = 0;
    int m_nPagesRecognised = 0;
};
