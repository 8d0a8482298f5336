// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/PagePreview.h"
#include "convert/PagePreviewer.h"
#include "convert/PreviewText.h"

#include <QWidget>

#include <map>
#include <set>
#include <string>
#include <vector>

class CPageImageView;
class CVorlixRIV2AzovApp;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTimer;
class QToolButton;

// The preview of the selected row: one page of its document, its picture on the left and,
// on the right, the text a conversion with the settings of the moment writes for it, read
// back from the encoding, with the places of characters the encoding cannot hold marked.
// The page is drawn and its text written by a worker process (CPagePreviewer); the pane
// only shows what comes back. It says when the page has no text layer (and shows on demand
// what recognition reads there), when the document's text may not be copied, and why a page
// could not be shown. A document's open password is asked for once per document while the
// program runs, and kept in memory alone.
class CPreviewPane : public QWidget
{
    Q_OBJECT
public:
    // What the pane says in its places.
    static constexpr const char* kNoCopyText = "Copying of text from this document is not allowed.";
    static constexpr const char* kNoTextLayer =
        "No text on this page: it may be scanned. With Recognise text in scanned pages it becomes: \u2026";
    static constexpr const char* kNoDocument = "Select a file in the list to preview it.";

    explicit CPreviewPane(CVorlixRIV2AzovApp& app, QWidget* pParent = nullptr);
    ~CPreviewPane() override;

    // Shows page nPage of the document at strPath (empty: none); the document shown already
    // keeps its page.
    void ShowDocument(const std::string& strPath, int nPage);
    // Shows the page again under the settings of the moment.
    void Refresh();
    void GoToPage(int nPage);
    void NextPage() { GoToPage(m_nPage + 1); }
    void PreviousPage() { GoToPage(m_nPage - 1); }
    // Shows what text recognition reads on the page (its languages as the settings have them).
    void ShowRecognisedText();

    const std::string& GetPath() const { return m_strPath; }
    int GetPage() const { return m_nPage; }
    int GetPageCount() const { return m_nPages; }
    // What the notice above the text says; empty when it is hidden.
    QString GetNotice() const;
    // The text as shown, and in pieces as composed from the conversion's bytes.
    QString GetShownText() const;
    const std::vector<CPreviewText::CPiece>& GetPieces() const { return m_arrPieces; }
    const CPageImageView& ImageView() const { return *m_pImage; }
    QPushButton* RecogniseButton() const { return m_pRecognise; }
    CPagePreviewer& Previewer() { return m_previewer; }
    // The splitter between the picture and the text.
    QSplitter* Splitter() const { return m_pSplitter; }

Q_SIGNALS:
    // The page's picture and text are both shown, or why they are not.
    void PageShown();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;

private:
    void Request(bool bText);
    void OnAnswered(const CPagePreview& preview);
    void ShowText(const CPagePreview& preview);
    void ShowFailure(const QString& strText);
    void SetNotice(const QString& strText);
    void UpdateNavigation();
    // The languages recognition reads in: the settings', or the default one; empty when none
    // is installed.
    std::string RecognitionLanguages() const;
    bool CanRecognise() const { return !RecognitionLanguages().empty(); }
    // Asks for the document's password once; true when there is one to try.
    bool AskPassword(bool bRetry);

    CVorlixRIV2AzovApp& m_app;
    // The recognition languages installed when the pane was made, as the window lists them.
    const std::vector<std::string> m_arrInstalledLanguages;
    CPagePreviewer m_previewer;
    std::string m_strPath;
    int m_nPage = 0;
    int m_nPages = 0;
    int m_nSerial = 0;            // of the request whose answers are shown
    int m_nFailedSerial = 0;      // of the last request that failed or was refused
    bool m_bRecognise = false;    // the user asked what recognition reads on the page
    bool m_bRecognising = false;  // the newest request reads scanned pages by recognition
    bool m_bPictureShown = false; // of the newest request
    bool m_bTextShown = false;
    std::map<std::string, std::string> m_passwords; // given this session, by document
    std::set<std::string> m_asked;                  // documents whose password was asked for
    std::vector<CPreviewText::CPiece> m_arrPieces;

    QToolButton* m_pPrevious = nullptr;
    QToolButton* m_pNext = nullptr;
    QSpinBox* m_pPageBox = nullptr;
    QLabel* m_pPageCount = nullptr;
    QLabel* m_pTitle = nullptr;
    QSplitter* m_pSplitter = nullptr;
    CPageImageView* m_pImage = nullptr;
    QLabel* m_pNotice = nullptr;
    QPushButton* m_pRecognise = nullptr;
    QPushButton* m_pPassword = nullptr;
    QPlainTextEdit* m_pText = nullptr;
    QTimer* m_pResizeTimer = nullptr;
};
