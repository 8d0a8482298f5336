// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/LostCharacters.h"
#include "engine/PageImage.h"
#include "engine/TextOptions.h"
#include "worker/DocumentEngine.h"

#include <memory>
#include <string>
#include <vector>

class CEngineDocument;
class CEngineSession;
class CTextRecogniser;

// The engine of this process. Its process-wide settings object is made once, for one
// text encoding, and serves every document until the engine ends. With recognition
// languages ("eng", "eng+deu") the text of scanned pages is recognised in them. Every
// document's text is laid out and ended as the text options say.
class CLocalEngine : public IDocumentEngine
{
public:
    CLocalEngine(const std::string& strConfigFile, const std::string& strEncoding,
                 const std::string& strRecogniseLanguages = {}, const CTextOptions& options = {});
    ~CLocalEngine() override;

    bool HasTextEncoding() override;
    COpenResult Open(const std::string& strPath, const std::string& strPassword) override;
    EEngineStatus WriteText(int nFirst, int nLast, const TextSink& sink, const PageDone& pageDone,
                            const PageDone& pageRecognising, CTextNotes& notes) override;
    void Close() override;

    // Opens a document to be looked at: one whose text may not be copied is opened too,
    // and bCopy says so; its text is then refused (WriteText answers NoCopy).
    COpenResult View(const std::string& strPath, const std::string& strPassword, bool& bCopy);
    // False while the open document is one whose text may not be copied.
    bool MayCopy() const { return m_bCopy; }
    // Page nPage of the open document as a picture that fits nMaxWidth x nMaxHeight pixels;
    // empty without a document or when it cannot be drawn.
    CPageImage Render(int nPage, int nMaxWidth, int nMaxHeight);
    // Where the characters of page nPage's text that the encoding cannot hold were left out.
    std::vector<CLostCharacters::CMark> LocateLostCharacters(int nPage);

private:
    std::unique_ptr<CEngineSession> m_pSession;
    std::unique_ptr<CTextRecogniser> m_pRecogniser;
    std::unique_ptr<CEngineDocument> m_pDoc;
    CTextOptions m_options;
    bool m_bCopy = true; // the open document's text may be copied
};
