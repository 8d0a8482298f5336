// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PreviewPane.h"

#include "app/EncodingTable.h"
#include "app/TextDecoder.h"
#include "app/VorlixRIV2AzovApp.h"
#include "convert/RunPlan.h"
#include "convert/SettingsRunPlan.h"
#include "desktop/MessageService.h"
#include "engine/RecognitionLanguages.h"
#include "ui/PageImageView.h"

#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
// Drives the preview of one document page: it asks a worker for the page's picture and text and
// puts the answers, or the reason there are none, into the widgets. A new document, a page turn, a
// resize or a changed setting ends in Request, which stores the serial of the newest request;
// OnAnswered drops answers with another serial and passes the rest to ShowText, ShowFailure or the
// picture view. Picture and text arrive as separate parts, and two flags track which are in place,
// so that PageShown is emitted once both are. Passwords are kept by path and sent along with later
// requests for the same document.
QString FromPath(const std::string& strPath)
{
    return QFile::decodeName(QByteArray::fromStdString(strPath));
}

QString FromCharacters(const std::u32string& strText)
{
    return QString::fromUcs4(strText.data(), static_cast<qsizetype>(strText.size()));
}

// What the text box shows for the characters of the text: lines end without their CR, and a
// form feed shows as its symbol.
QString Shown(const std::u32string& strText)
{
    QString text = FromCharacters(strText);
    text.remove(QLatin1Char('\r'));
    text.replace(QLatin1Char('\f'), QChar(0x240C));
    return text;
}
} // namespace

// Check returns an empty result when the stored languages can be used with the installed ones;
// otherwise the default for the installed ones takes their place. An empty return means that none
// is installed, which is what CanRecognise tests.
std::string CPreviewPane::RecognitionLanguages() const
{
    if (m_arrInstalledLanguages.empty())
        return {};
    const std::string& strLanguages = m_app.m_strRecogniseLanguages;
    if (CRecognitionLanguages::Check(strLanguages, m_arrInstalledLanguages).empty())
        return strLanguages;
    return CRecognitionLanguages::Default(m_arrInstalledLanguages);
}

// The installed languages are read once here and stay fixed for the life of the pane. The widgets
// are made first and connected afterwards; the pane starts with no path, so the last two lines
// show the "no document" message and disable the page controls.
CPreviewPane::CPreviewPane(CVorlixRIV2AzovApp& app, QWidget* pParent)
    : QWidget(pParent), m_app(app), m_arrInstalledLanguages(CRecognitionLanguages::Installed())
{
    setObjectName(QStringLiteral("PreviewPane"));
    setAccessibleName(QStringLiteral("Preview"));

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    m_pPrevious = new QToolButton(this);
    m_pPrevious->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    m_pPrevious->setToolTip(QStringLiteral("Previous Page (Page Up)"));
    m_pPrevious->setAccessibleName(QStringLiteral("Previous Page"));
    m_pNext = new QToolButton(this);
    m_pNext->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    m_pNext->setToolTip(QStringLiteral("Next Page (Page Down)"));
    m_pNext->setAccessibleName(QStringLiteral("Next Page"));
    auto* pageLabel = new QLabel(QStringLiteral("&Page:"), this);
    m_pPageBox = new QSpinBox(this);
    m_pPageBox->setAccessibleName(QStringLiteral("Page Number"));
    // Without this the box would report each digit typed: on the way to page 12 it would go to
    // page 1 first and start a request for it.
    m_pPageBox->setKeyboardTracking(false);
    pageLabel->setBuddy(m_pPageBox);
    m_pPageCount = new QLabel(this);
    m_pPageCount->setAccessibleName(QStringLiteral("Page Count"));
    m_pTitle = new QLabel(this);
    m_pTitle->setAccessibleName(QStringLiteral("Previewed File"));
    m_pTitle->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bar->addWidget(m_pPrevious);
    bar->addWidget(pageLabel);
    bar->addWidget(m_pPageBox);
    bar->addWidget(m_pPageCount);
    bar->addWidget(m_pNext);
    bar->addSpacing(12);
    bar->addWidget(m_pTitle, 1);

    m_pSplitter = new QSplitter(Qt::Horizontal, this);
    m_pSplitter->setObjectName(QStringLiteral("PreviewSplitter"));
    m_pSplitter->setChildrenCollapsible(false);
    m_pImage = new CPageImageView(m_pSplitter);
    // The picture view's own resize events are needed, since dragging the splitter changes its
    // size without resizing the pane; eventFilter handles them.
    m_pImage->installEventFilter(this);
    auto* textSide = new QWidget(m_pSplitter);
    auto* textLayout = new QVBoxLayout(textSide);
    textLayout->setContentsMargins(0, 0, 0, 0);
    m_pNotice = new QLabel(textSide);
    m_pNotice->setObjectName(QStringLiteral("PreviewNotice"));
    m_pNotice->setAccessibleName(QStringLiteral("Preview Notice"));
    m_pNotice->setWordWrap(true);
    m_pNotice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pNotice->hide();
    auto* buttons = new QHBoxLayout;
    m_pRecognise = new QPushButton(QStringLiteral("Show &Recognised Text"), textSide);
    m_pRecognise->setAccessibleName(QStringLiteral("Show Recognised Text"));
    m_pRecognise->hide();
    m_pPassword = new QPushButton(QStringLiteral("Enter Pass&word..."), textSide);
    m_pPassword->setAccessibleName(QStringLiteral("Enter Password"));
    m_pPassword->hide();
    buttons->addWidget(m_pRecognise);
    buttons->addWidget(m_pPassword);
    buttons->addStretch(1);
    m_pText = new QPlainTextEdit(textSide);
    m_pText->setObjectName(QStringLiteral("PreviewText"));
    m_pText->setAccessibleName(QStringLiteral("Page Text"));
    m_pText->setReadOnly(true);
    m_pText->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_pText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    textLayout->addWidget(m_pNotice);
    textLayout->addLayout(buttons);
    textLayout->addWidget(m_pText, 1);
    // This fixes the order the stretch factors below refer to: index 0 is the picture, index 1 the
    // text side.
    m_pSplitter->addWidget(m_pImage);
    m_pSplitter->addWidget(textSide);
    m_pSplitter->setStretchFactor(0, 2);
    m_pSplitter->setStretchFactor(1, 3);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(bar);
    layout->addWidget(m_pSplitter, 1);

    // Each resize restarts this single-shot timer, so one request goes out 120 ms after the last
    // of them instead of one for every step of a drag. It asks for the picture alone, because the
    // text does not depend on the size.
    m_pResizeTimer = new QTimer(this);
    m_pResizeTimer->setSingleShot(true);
    m_pResizeTimer->setInterval(120);
    connect(m_pResizeTimer, &QTimer::timeout, this, [this] { Request(false); });

    connect(m_pPrevious, &QToolButton::clicked, this, &CPreviewPane::PreviousPage);
    connect(m_pNext, &QToolButton::clicked, this, &CPreviewPane::NextPage);
    connect(m_pPageBox, &QSpinBox::valueChanged, this, &CPreviewPane::GoToPage);
    connect(m_pRecognise, &QPushButton::clicked, this, &CPreviewPane::ShowRecognisedText);
    connect(m_pPassword, &QPushButton::clicked, this,
            [this]
            {
                // The user asks for the box by hand here, so the path is forgotten first;
                // AskPassword(false) turns down a document it has already asked about.
                m_asked.erase(m_strPath);
                if (AskPassword(false))
                    Request(true);
            });
    // The pages turn with the keys wherever the focus is in the pane.
    const auto key = [this](QKeySequence sequence, auto fnTurn)
    {
        auto* shortcut = new QShortcut(sequence, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, fnTurn);
    };
    key(QKeySequence(Qt::Key_PageDown), [this] { NextPage(); });
    key(QKeySequence(Qt::Key_PageUp), [this] { PreviousPage(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { GoToPage(1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { GoToPage(m_nPages); });
    connect(&m_previewer, &CPagePreviewer::Answered, this, &CPreviewPane::OnAnswered);

    m_pImage->SetMessage(QString::fromUtf8(kNoDocument));
    UpdateNavigation();
}

CPreviewPane::~CPreviewPane() = default;

// A path equal to the one shown returns at once and nPage is then ignored, so the page the user
// turned to is kept. While the pane is hidden the new path and page are only stored; showEvent
// makes the request later.
void CPreviewPane::ShowDocument(const std::string& strPath, int nPage)
{
    if (strPath == m_strPath)
        return;
    m_strPath = strPath;
    m_nPage = std::max(nPage, 1);
    // The page count is unknown until an answer brings it. At 0 it disables the page controls and
    // makes GoToPage return early.
    m_nPages = 0;
    m_bRecognise = false;
    m_arrPieces.clear();
    m_pText->clear();
    SetNotice(QString());
    m_pRecognise->hide();
    m_pPassword->hide();
    m_pTitle->setText(strPath.empty() ? QString() : QFileInfo(FromPath(strPath)).fileName());
    m_pTitle->setToolTip(FromPath(strPath));
    if (strPath.empty())
    {
        m_previewer.Cancel();
        // With no request current, an answer still on its way under the cancelled request's serial
        // fails the comparison in OnAnswered and cannot fill the emptied pane.
        m_nSerial = 0;
        m_pImage->SetMessage(QString::fromUtf8(kNoDocument));
    }
    else
        Request(true);
    UpdateNavigation();
}

// Asks for picture and text both, since a setting may change either. The page and a wish for
// recognised text stay as they are.
void CPreviewPane::Refresh()
{
    if (!m_strPath.empty())
        Request(true);
}

void CPreviewPane::GoToPage(int nPage)
{
    // The count must be at least 1 before the clamp below, as std::clamp needs a lower bound that
    // is not above the upper one.
    if (m_strPath.empty() || m_nPages < 1)
        return;
    // Callers may pass a page just outside the document: PreviousPage on page 1 passes 0, which
    // becomes 1, equals the current page and so makes no request.
    nPage = std::clamp(nPage, 1, m_nPages);
    if (nPage == m_nPage)
        return;
    m_nPage = nPage;
    // Recognition asked for with the button holds for one page; the next one starts from the
    // setting again.
    m_bRecognise = false;
    UpdateNavigation();
    Request(true);
}

void CPreviewPane::ShowRecognisedText()
{
    // Leaving here when no language is installed keeps the pane from announcing a reading that
    // Request would not ask for.
    if (m_strPath.empty() || !CanRecognise())
        return;
    m_bRecognise = true;
    m_pRecognise->setEnabled(false);
    // The last two characters of the message, a space and the ellipsis, are cut off so that the
    // progress note follows the colon directly.
    SetNotice(QString::fromUtf8(kNoTextLayer).chopped(2) + QStringLiteral(" (reading the page...)"));
    Request(true);
}

QString CPreviewPane::GetNotice() const
{
    // isHidden tells whether the label itself was hidden by SetNotice. isVisible would also be
    // false while the whole pane is off screen, and the notice would be lost to the caller.
    return m_pNotice->isHidden() ? QString() : m_pNotice->text();
}

QString CPreviewPane::GetShownText() const
{
    return m_pText->toPlainText();
}

// Sends the newest wish to the worker, with bText false when only the picture is out of date. A
// hidden pane sends nothing; showEvent catches up.
void CPreviewPane::Request(bool bText)
{
    if (m_strPath.empty() || !isVisible())
        return;
    // A new picture alone takes the place of the request before it: that one's text, if it
    // has not come yet, is asked for again.
    bText = bText || !m_bTextShown;
    CPagePreviewer::CRequest request;
    request.strPath = m_strPath;
    if (const auto password = m_passwords.find(m_strPath); password != m_passwords.end())
        request.strPassword = password->second;
    // Page numbers start at 1, while m_nPage is 0 until a document is set.
    request.nPage = std::max(m_nPage, 1);
    const QSize box = m_pImage->PixelSize();
    request.nWidth = box.width();
    request.nHeight = box.height();
    request.bText = bText;
    request.settings = CSettingsRunPlan::WorkerSettings(m_app);
    // Recognition is used when the setting or the button asks for it, and only with a language to
    // read in. The outcome is kept in m_bRecognising, so that ShowText can tell a page where
    // recognition found nothing from one where it was not tried.
    const bool bRecognise = (m_app.m_nRecognise == 1 || m_bRecognise) && CanRecognise();
    if (bRecognise)
        request.settings.strRecogniseLanguages = RecognitionLanguages();
    m_bRecognising = bRecognise;
    // A time limit set by the user counts as it is. With 0 or less the plan's base time applies,
    // lengthened by its recognition allowance when the page is to be recognised.
    request.nTimeLimit = m_app.m_nConvertTimeout > 0
                             ? m_app.m_nConvertTimeout
                             : CRunPlan::kBaseSeconds + (bRecognise ? CRunPlan::kRecogniseSeconds : 0);
    m_nSerial = m_previewer.Show(std::move(request));
    m_bPictureShown = false;
    // Text that was not asked for counts as shown already, so after a mere resize the picture
    // alone completes the page and PageShown is still emitted.
    m_bTextShown = !bText;
}

// Takes one part of an answer at a time. Both checks on the serial come first, because a late part
// would otherwise overwrite a newer page or the failure message.
void CPreviewPane::OnAnswered(const CPagePreview& preview)
{
    // An answer to a request made before the newest is of no use, and neither is the other
    // part of a request that failed.
    if (preview.nSerial != m_nSerial || preview.nSerial == m_nFailedSerial)
        return;
    if (preview.ePart == CPagePreview::EPart::Refused || preview.ePart == CPagePreview::EPart::Failed)
        m_nFailedSerial = preview.nSerial;
    switch (preview.ePart)
    {
    case CPagePreview::EPart::Refused:
        if (preview.eStatus == EEngineStatus::NeedsPassword)
        {
            // erase does two jobs: it drops a password that did not open the document, and its
            // result tells whether one had been tried. On the first refusal bTried is false and
            // the user is asked once. If that password is refused too, bTried is true and the box
            // comes back as a retry, until a password works or none is given; then the failure
            // text and the button stay.
            const bool bTried = m_passwords.erase(m_strPath) > 0;
            if ((bTried || !m_asked.count(m_strPath)) && AskPassword(bTried))
            {
                Request(true);
                return;
            }
            ShowFailure(QStringLiteral("This document is protected: it opens with its password."));
            m_pPassword->show();
        }
        else
            ShowFailure(QStringLiteral("This file cannot be read: it is not a valid PDF document."));
        return;
    case CPagePreview::EPart::Failed:
        ShowFailure(QStringLiteral("This page could not be shown: %1.")
                        .arg(QString::fromStdString(preview.strFailure)));
        return;
    case CPagePreview::EPart::Picture:
    {
        // Count and page are taken from the answer, which replaces the number that was asked for.
        m_nPages = preview.nPages;
        m_nPage = preview.nPage;
        const CPageImage& image = preview.image;
        if (image.IsEmpty())
            m_pImage->SetMessage(QStringLiteral("This page cannot be drawn."));
        else
        {
            // This QImage only points at the answer's pixels, so a deep copy is made for the view
            // to keep beyond the answer's life. The line length is given because the rows are
            // packed: 101 pixels take 303 bytes, while QImage would otherwise assume rows aligned
            // to 4 bytes.
            QImage picture(image.arrPixels.data(), image.nWidth, image.nHeight, image.nWidth * 3,
                           QImage::Format_RGB888);
            QImage copy = picture.copy();
            // The picture was asked for in screen pixels. With a ratio of 2, one 800 pixels wide
            // takes up 400 units of the widget and stays sharp.
            copy.setDevicePixelRatio(m_pImage->devicePixelRatioF());
            m_pImage->SetImage(copy);
        }
        // This must follow SetImage and SetMessage, as both replace the accessible description.
        m_pImage->setAccessibleDescription(QStringLiteral("Page %1 of %2").arg(m_nPage).arg(m_nPages));
        m_bPictureShown = true;
        UpdateNavigation();
        break;
    }
    case CPagePreview::EPart::Text:
        m_nPages = preview.nPages;
        m_nPage = preview.nPage;
        ShowText(preview);
        m_bTextShown = true;
        UpdateNavigation();
        break;
    }
    // The parts may come in either order; the one that completes the pair emits the signal.
    if (m_bPictureShown && m_bTextShown)
        Q_EMIT PageShown();
}

// Fills the text box from the composed pieces, then gathers the notices, one to a line. The text
// is cleared before the copy check, so a document that forbids copying leaves none of the page
// before it.
void CPreviewPane::ShowText(const CPagePreview& preview)
{
    m_pRecognise->hide();
    m_pPassword->hide();
    m_pText->clear();
    m_arrPieces.clear();
    if (!preview.bCopy)
    {
        SetNotice(QString::fromUtf8(kNoCopyText));
        return;
    }
    const std::string strEncoding = m_app.GetTextEncodingName();
    CTextDecoder decoder(strEncoding);
    m_arrPieces = CPreviewText::Compose(preview.strText, preview.arrLost, decoder);

    QTextCursor cursor(m_pText->document());
    QTextCharFormat plain;
    QTextCharFormat lost;
    lost.setBackground(QColor(0xC0, 0x20, 0x20));
    lost.setForeground(Qt::white);
    lost.setToolTip(QStringLiteral("A character this encoding cannot hold"));
    QTextCharFormat breakMark;
    breakMark.setForeground(palette().color(QPalette::PlaceholderText));
    bool bHasText = false;
    for (const CPreviewText::CPiece& piece : m_arrPieces)
    {
        if (piece.nLost > 0)
        {
            // A lost piece carries only a count: 3 lost characters in a row show as three red
            // boxes.
            cursor.insertText(QString(piece.nLost, QChar(0x25A1)), lost);
            continue;
        }
        const QString text = Shown(piece.strText);
        // A form feed is shown apart, as what it is.
        const QStringList parts = text.split(QChar(0x240C));
        // The symbol goes in before every part but the first, which puts back exactly the ones
        // split took out: two parts give one symbol between them.
        for (qsizetype i = 0; i < parts.size(); ++i)
        {
            if (i > 0)
                cursor.insertText(QString(QChar(0x240C)), breakMark);
            cursor.insertText(parts[i], plain);
        }
        // Spaces, line ends or a lone form feed do not count as text, so a page holding no more
        // than that still gets the "no text" notice below.
        bHasText = bHasText || !text.trimmed().remove(QChar(0x240C)).isEmpty();
    }
    // Brings the view to the top of the page's text.
    m_pText->moveCursor(QTextCursor::Start);

    QStringList notices;
    const CTextNotes& notes = preview.notes;
    // Recognised text comes first: the notice then ends at its colon and leads over to the text
    // below it. Only a page without text that was not put through recognition offers the button.
    if (notes.nPagesRecognised > 0)
        notices << QString::fromUtf8(kNoTextLayer).chopped(2);
    else if (notes.nPagesWithoutText > 0)
    {
        if (m_bRecognising)
            notices << QStringLiteral("No text on this page: it may be scanned, and text recognition read "
                                      "nothing on it.");
        else
        {
            notices << QString::fromUtf8(kNoTextLayer);
            m_pRecognise->show();
            // ShowRecognisedText disabled the button when it was last pressed, so its state is set
            // anew each time it is shown.
            m_pRecognise->setEnabled(CanRecognise());
            m_pRecognise->setToolTip(CanRecognise() ? QString()
                                                    : QStringLiteral("No recognition language is installed"));
        }
    }
    else if (!bHasText)
        notices << QStringLiteral("This page has no text.");
    if (notes.bRecognitionFailed)
        notices << QStringLiteral("Text recognition could not start.");
    if (const long long nLost = CPreviewText::LostCount(m_arrPieces); nLost > 0)
        notices << QStringLiteral("%1 %2 cannot be written in %3: the text file leaves %4 out where the "
                                  "red boxes are.")
                       .arg(nLost)
                       .arg(nLost == 1 ? QStringLiteral("character") : QStringLiteral("characters"))
                       .arg(QString::fromStdString(strEncoding))
                       .arg(nLost == 1 ? QStringLiteral("it") : QStringLiteral("them"));
    if (notes.bMissedLanguageSupport)
        notices << QStringLiteral(
            "Some text of this page is left out: its language support is not installed.");
    SetNotice(notices.join(QLatin1Char('\n')));
}

// Puts the reason in place of both picture and text. The count of 0 blocks turning pages, but
// m_nPage is kept, so Refresh tries the same page again. Both parts then count as shown, and
// PageShown is emitted for a failure as well.
void CPreviewPane::ShowFailure(const QString& strText)
{
    m_nPages = 0;
    m_arrPieces.clear();
    m_pText->clear();
    m_pRecognise->hide();
    m_pPassword->hide();
    m_pImage->SetMessage(strText);
    SetNotice(strText);
    UpdateNavigation();
    m_bPictureShown = m_bTextShown = true;
    Q_EMIT PageShown();
}

void CPreviewPane::SetNotice(const QString& strText)
{
    m_pNotice->setText(strText);
    // An empty notice is hidden and takes no room above the text; GetNotice relies on this too.
    m_pNotice->setVisible(!strText.isEmpty());
}

void CPreviewPane::UpdateNavigation()
{
    // Setting the range or the value can emit valueChanged, which is connected to GoToPage and
    // could start a request from here.
    const QSignalBlocker block(m_pPageBox);
    const bool bPages = !m_strPath.empty() && m_nPages > 0;
    // The page wanted is part of the upper bound because the count may still be unknown: with page
    // 7 and a count of 0 the range is 1 to 7, where a bound of 1 would make the box show 1.
    m_pPageBox->setRange(1, std::max({m_nPages, m_nPage, 1}));
    m_pPageBox->setValue(std::max(m_nPage, 1));
    m_pPageBox->setEnabled(bPages);
    m_pPageCount->setText(bPages ? QStringLiteral("of %1").arg(m_nPages) : QString());
    m_pPrevious->setEnabled(bPages && m_nPage > 1);
    m_pNext->setEnabled(bPages && m_nPage < m_nPages);
}

// Without bRetry a document is asked about once. A retry passes that check, as the password given
// before was refused.
bool CPreviewPane::AskPassword(bool bRetry)
{
    if (m_strPath.empty() || (!bRetry && m_asked.count(m_strPath)))
        return false;
    // Noted before the box opens, so that cancelling counts as asked and the box does not come
    // back with the next refusal.
    m_asked.insert(m_strPath);
    const CMessageService::CPasswordAnswer answer = CMessageService::AskPassword(m_strPath, bRetry, false);
    if (!answer.strPassword)
        return false;
    // Request looks the password up by path, so it goes along with every later request for this
    // document until a refusal erases it.
    m_passwords[m_strPath] = *answer.strPassword;
    return true;
}

bool CPreviewPane::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // A picture for the new size once the size settles.
    if (pWatched == m_pImage && pEvent->type() == QEvent::Resize && !m_strPath.empty())
        m_pResizeTimer->start();
    // The event is only watched: the base class lets it pass, and the picture view still handles
    // its own resize.
    return QWidget::eventFilter(pWatched, pEvent);
}

// Requests made while the pane was hidden were dropped, so the current document is asked for
// again, under the settings as they now are.
void CPreviewPane::showEvent(QShowEvent* pEvent)
{
    QWidget::showEvent(pEvent);
    Refresh();
}

// A hidden pane needs no worker. Clearing the serial makes OnAnswered ignore a part of the
// cancelled request that still arrives.
void CPreviewPane::hideEvent(QHideEvent* pEvent)
{
    QWidget::hideEvent(pEvent);
    m_previewer.Cancel();
    m_nSerial = 0;
}
