// SPDX-License-Identifier: GPL-3.0-or-later
#include "worker/LocalEngine.h"

#include "engine/EngineDocument.h"
#include "engine/EngineSession.h"
#include "engine/TextRecogniser.h"

// Holds at most one open document and turns it into text, pictures or marks. Open goes through
// View, which closes the previous document and stores the new one with its copy permission; Open
// then drops a document that forbids copying, while View keeps it. WriteText and
// LocateLostCharacters check the document and the permission, Render only the document.
CLocalEngine::CLocalEngine(const std::string& strConfigFile, const std::string& strEncoding,
                           const std::string& strRecogniseLanguages, const CTextOptions& options)
    : m_pSession(std::make_unique<CEngineSession>(strConfigFile)), m_options(options)
{
    m_pSession->SetTextEncoding(strEncoding);
    if (!strRecogniseLanguages.empty())
        m_pRecogniser = std::make_unique<CTextRecogniser>(strRecogniseLanguages);
}

CLocalEngine::~CLocalEngine()
{
    // Every document goes before the settings object it was read with.
    m_pDoc.reset();
    // Goes after the document, which was given a plain pointer to it.
    m_pRecogniser.reset();
    m_pSession.reset();
}

bool CLocalEngine::HasTextEncoding()
{
    return m_pSession->HasTextEncoding();
}

COpenResult CLocalEngine::Open(const std::string& strPath, const std::string& strPassword)
{
    // A conversion refuses a document whose text may not be copied.
    bool bCopy = true;
    const COpenResult result = View(strPath, strPassword, bCopy);
    if (result.eStatus != EEngineStatus::Ok || bCopy)
        return result;
    Close();
    return {EEngineStatus::NoCopy, 0};
}

EEngineStatus CLocalEngine::WriteText(int nFirst, int nLast, const TextSink& sink, const PageDone& pageDone,
                                      const PageDone& pageRecognising, CTextNotes& notes)
{
    // Cleared before the checks, so a refused call does not leave the counts of an earlier one.
    notes = {};
    if (!m_pDoc)
        return EEngineStatus::NotValid;
    if (!m_bCopy)
        return EEngineStatus::NoCopy;
    m_pDoc->WriteText(sink, nFirst, nLast, pageDone, pageRecognising);
    notes.bMissedLanguageSupport = m_pDoc->MissedLanguageSupport();
    notes.nDropped = m_pDoc->DroppedCharacters();
    notes.nPagesWithoutText = m_pDoc->PagesWithoutText();
    notes.nPagesRecognised = m_pDoc->PagesRecognised();
    notes.bRecognitionFailed = m_pRecogniser && m_pRecogniser->HasFailed();
    return EEngineStatus::Ok;
}

void CLocalEngine::Close()
{
    m_pDoc.reset();
    // Without a document the permission reads as granted, so WriteText then answers NotValid and
    // not NoCopy.
    m_bCopy = true;
}

COpenResult CLocalEngine::View(const std::string& strPath, const std::string& strPassword, bool& bCopy)
{
    // Closed before the new one is tried: after a failure no document is open.
    Close();
    auto doc = std::make_unique<CEngineDocument>(strPath, strPassword);
    // bCopy keeps the caller's value on this path, so the status has to be looked at first, as
    // Open does.
    if (!doc->IsOk())
        return {doc->NeedsPassword() ? EEngineStatus::NeedsPassword : EEngineStatus::NotValid, 0};
    bCopy = doc->OkToCopy();
    const int nPages = doc->GetNumPages();
    doc->SetRecogniser(m_pRecogniser.get());
    doc->SetTextOptions(m_options);
    m_pDoc = std::move(doc);
    m_bCopy = bCopy;
    return {EEngineStatus::Ok, nPages};
}

CPageImage CLocalEngine::Render(int nPage, int nMaxWidth, int nMaxHeight)
{
    return m_pDoc ? m_pDoc->RenderColor(nPage, nMaxWidth, nMaxHeight) : CPageImage();
}

std::vector<CLostCharacters::CMark> CLocalEngine::LocateLostCharacters(int nPage)
{
    if (!m_pDoc || !m_bCopy)
        return {};
    return m_pDoc->LocateLostCharacters(nPage);
}
