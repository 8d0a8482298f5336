// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PreviewPane.h"
#include "app/VorlixRIV2AzovApp.h"
#include "engine/RecognitionLanguages.h"
#include "support/Fixtures.h"
#include "support/HookRecorder.h"
#include "support/TestFolders.h"
#include "ui/PageImageView.h"
#include "worker/WorkerProcess.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace
{
class PreviewPaneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestUtil::PrepareApp(app, data.Path());
        pane = std::make_unique<CPreviewPane>(app);
        pane->resize(900, 500);
        pane->show();
    }
    // Shows the document and waits until its page is shown, or why not.
    bool Show(const std::string& strPath, int nPage = 1)
    {
        QSignalSpy shown(pane.get(), &CPreviewPane::PageShown);
        pane->ShowDocument(strPath, nPage);
        return shown.wait(60000);
    }
    bool Turn(const std::function<void()>& fnTurn)
    {
        QSignalSpy shown(pane.get(), &CPreviewPane::PageShown);
        fnTurn();
        return shown.wait(60000);
    }
    std::string Copy(const std::string& strFixture, const std::string& strName)
    {
        std::filesystem::copy_file(Fixtures::Path(strFixture), work.File(strName));
        return work.File(strName);
    }
    QWidget* Child(const char* pszName) { return pane->findChild<QWidget*>(QString::fromLatin1(pszName)); }

    CTestFolder data, work;
    CVorlixRIV2AzovApp app;
    CHookRecorder hooks;
    std::unique_ptr<CPreviewPane> pane;
};
} // namespace

// The pane opens on the page asked for and turns with its buttons, its page field and the keys;
// the picture and the page's text change together.
TEST_F(PreviewPaneTest, PagesTurnWithTheButtonsTheFieldAndTheKeys)
{
    ASSERT_TRUE(Show(Fixtures::Path("pages12"), 3));
    EXPECT_EQ(pane->GetPage(), 3);
    EXPECT_EQ(pane->GetPageCount(), 12);
    EXPECT_TRUE(pane->GetShownText().contains(QStringLiteral("Page 3")));
    EXPECT_FALSE(pane->ImageView().GetImage().isNull());
    auto* text = pane->findChild<QPlainTextEdit*>(QStringLiteral("PreviewText"));
    ASSERT_NE(text, nullptr);
    text->setFocus();
    ASSERT_TRUE(Turn([&] { QTest::keyClick(text, Qt::Key_PageDown); }));
    EXPECT_EQ(pane->GetPage(), 4);
    EXPECT_TRUE(pane->GetShownText().contains(QStringLiteral("Page 4")));
    ASSERT_TRUE(Turn([&] { QTest::keyClick(text, Qt::Key_PageUp); }));
    EXPECT_EQ(pane->GetPage(), 3);
    auto* field = pane->findChild<QSpinBox*>();
    ASSERT_TRUE(Turn([&] { field->setValue(12); }));
    EXPECT_TRUE(pane->GetShownText().contains(QStringLiteral("Page 12")));
    const auto buttons = pane->findChildren<QToolButton*>();
    for (QToolButton* button : buttons)
        EXPECT_EQ(button->isEnabled(), button->accessibleName() == "Previous Page")
            << button->accessibleName().toStdString();
    ASSERT_TRUE(Turn([&] { QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier); }));
    EXPECT_EQ(pane->GetPage(), 1);
    // Past the last page is the last page; the document shown keeps its page when it is shown
    // again.
    pane->GoToPage(99);
    EXPECT_EQ(pane->GetPage(), 12);
    pane->ShowDocument(Fixtures::Path("pages12"), 5);
    EXPECT_EQ(pane->GetPage(), 12);
}

// A scanned page says so, and the button shows what recognition reads there.
TEST_F(PreviewPaneTest, AScannedPageSaysSoAndShowsWhatRecognitionReads)
{
    ASSERT_TRUE(Show(Fixtures::Path("scanned")));
    EXPECT_EQ(pane->GetNotice(), QString::fromUtf8(CPreviewPane::kNoTextLayer))
        << pane->GetNotice().toStdString();
    EXPECT_TRUE(pane->GetShownText().trimmed().remove(QChar(0x240C)).isEmpty());
    ASSERT_TRUE(pane->RecogniseButton()->isVisible()) << pane->GetShownText().toStdString();
    if (CRecognitionLanguages::Installed().empty())
        GTEST_SKIP() << "no recognition language is installed";
    ASSERT_TRUE(Turn([&] { pane->RecogniseButton()->click(); }));
    EXPECT_GT(Fixtures::RecoveredShare(Fixtures::ScannedText(1), pane->GetShownText().toStdString()), 0.8);
    EXPECT_FALSE(pane->RecogniseButton()->isVisible());
}

// Characters the encoding cannot hold show as red boxes where they were left out, counted
// above the text.
TEST_F(PreviewPaneTest, LostCharactersAreMarkedAndCounted)
{
    app.m_nTextEncoding = 0; // Latin1: no Greek letter
    ASSERT_TRUE(Show(Fixtures::Path("greek")));
    EXPECT_TRUE(pane->GetNotice().startsWith(QStringLiteral("6 characters cannot be written in Latin1")))
        << pane->GetNotice().toStdString();
    EXPECT_EQ(pane->GetShownText().count(QChar(0x25A1)), 6);
    app.m_nTextEncoding = 9; // ISO-8859-7
    ASSERT_TRUE(Turn([&] { pane->Refresh(); }));
    EXPECT_TRUE(pane->GetShownText().contains(QString::fromUtf8("\xCE\xB1\xCE\xB2\xCE\xB3")));
    EXPECT_TRUE(pane->GetNotice().isEmpty());
}

// The password of a protected document is asked for once while the program runs; a document
// whose text may not be copied shows its page without text.
TEST_F(PreviewPaneTest, PasswordsAreAskedOnceAndCopyForbiddenTextIsNotShown)
{
    hooks.arrPasswordAnswers.push_back({std::string("user-secret")});
    ASSERT_TRUE(Show(Fixtures::Path("userpw")));
    EXPECT_TRUE(pane->GetShownText().contains(QStringLiteral("Caf")));
    ASSERT_TRUE(Show(Fixtures::Path("latin")));
    ASSERT_TRUE(Show(Fixtures::Path("userpw")));
    EXPECT_TRUE(pane->GetShownText().contains(QStringLiteral("Caf")));
    EXPECT_EQ(hooks.Passwords().size(), 1u);

    // Cancelled: the pane says why it shows nothing, and asks again only from its button.
    ASSERT_TRUE(Show(Fixtures::Path("userpw-nocopy")));
    EXPECT_EQ(hooks.Passwords().size(), 2u);
    EXPECT_TRUE(pane->GetNotice().contains(QStringLiteral("protected")));
    ASSERT_TRUE(Show(Fixtures::Path("latin")));
    ASSERT_TRUE(Show(Fixtures::Path("userpw-nocopy")));
    EXPECT_EQ(hooks.Passwords().size(), 2u);
    QPushButton* enter = nullptr;
    for (QPushButton* button : pane->findChildren<QPushButton*>())
        if (button->accessibleName() == "Enter Password")
            enter = button;
    ASSERT_NE(enter, nullptr);
    ASSERT_TRUE(enter->isVisible());
    hooks.arrPasswordAnswers.push_back({std::string("user-secret")});
    ASSERT_TRUE(Turn([&] { enter->click(); }));
    EXPECT_EQ(hooks.Passwords().size(), 3u);
    EXPECT_EQ(pane->GetNotice(), QString::fromUtf8(CPreviewPane::kNoCopyText));

    ASSERT_TRUE(Show(Fixtures::Path("nocopy")));
    EXPECT_EQ(pane->GetNotice(), QString::fromUtf8(CPreviewPane::kNoCopyText));
    EXPECT_TRUE(pane->GetShownText().isEmpty());
    EXPECT_FALSE(pane->ImageView().GetImage().isNull());
}

// A new picture for a new size, asked for while the page's text is still being written, does not
// lose the text.
TEST_F(PreviewPaneTest, ResizingWhileTheTextIsWrittenKeepsTheText)
{
    // The tests' worker draws and writes a document only once a file beside it says so.
    CTestFolder programs;
    std::filesystem::create_symlink(VORLIX_FAKE_WORKER, programs.File(CWorkerProcess::kProgram));
    app.m_strModuleFolder = programs.Path();
    const std::string slow = Copy("pages12", "wait.pdf");
    QSignalSpy shown(pane.get(), &CPreviewPane::PageShown);
    pane->ShowDocument(slow, 1);
    pane->resize(700, 400);
    // The picture for the new size is asked for while the first request still waits.
    QTest::qWait(400);
    TestUtil::WriteFile(slow + ".go", "");
    ASSERT_TRUE(shown.wait(60000));
    EXPECT_FALSE(pane->ImageView().GetImage().isNull());
    EXPECT_TRUE(pane->GetShownText().contains(QStringLiteral("Page 1")));
}

// A document that crashes the worker shows the reason in the pane; the next one is shown.
TEST_F(PreviewPaneTest, ACrashingDocumentShowsItsFailure)
{
    // The tests' worker, which dies drawing a document named for it, as the program's worker.
    CTestFolder programs;
    std::filesystem::create_symlink(VORLIX_FAKE_WORKER, programs.File(CWorkerProcess::kProgram));
    app.m_strModuleFolder = programs.Path();
    ASSERT_TRUE(Show(Copy("latin", "crash-render.pdf")));
    EXPECT_EQ(pane->GetNotice(),
              QStringLiteral("This page could not be shown: the engine stopped unexpectedly."));
    EXPECT_TRUE(pane->ImageView().GetImage().isNull());
    ASSERT_TRUE(Show(Fixtures::Path("pages12"), 2));
    EXPECT_TRUE(pane->GetShownText().contains(QStringLiteral("Page 2")));
}
