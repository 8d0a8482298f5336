// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/PagePreviewer.h"
#include "app/TextDecoder.h"
#include "app/VorlixRIV2AzovApp.h"
#include "convert/PreviewText.h"
#include "engine/RecognisedLayout.h"
#include "support/Fixtures.h"
#include "support/PdfBuilder.h"
#include "support/TestFolders.h"

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace
{
using EPart = CPagePreview::EPart;

// A previewer with the tests' worker program (the real engine, but it crashes or waits on
// documents named for it), and the answers it gave, by serial and part.
class PagePreviewerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestUtil::PrepareApp(app, data.Path());
        QObject::connect(&previewer, &CPagePreviewer::Answered,
                         [this](const CPagePreview& preview) {
                             answers[{preview.nSerial, preview.ePart}] = preview;
                         });
    }
    CPagePreviewer::CRequest Request(const std::string& strPath, int nPage,
                                     const std::string& strEncoding = "UTF-8")
    {
        CPagePreviewer::CRequest request;
        request.strPath = strPath;
        request.nPage = nPage;
        request.nWidth = 300;
        request.nHeight = 300;
        request.settings.strExecutable = VORLIX_FAKE_WORKER;
        request.settings.strConfigFile = app.m_strCMapConfigFile;
        request.settings.strEncoding = strEncoding;
        return request;
    }
    // The answer of a part of request nSerial, once it has come.
    const CPagePreview* Wait(int nSerial, EPart ePart)
    {
        const auto key = std::make_pair(nSerial, ePart);
        (void)QTest::qWaitFor(
            [&] {
                return answers.count(key) || answers.count({nSerial, EPart::Failed});
            },
            60000);
        const auto found = answers.find(key);
        return found == answers.end() ? nullptr : &found->second;
    }
    std::string Copy(const std::string& strFixture, const std::string& strName)
    {
        std::filesystem::copy_file(Fixtures::Path(strFixture), work.File(strName));
        return work.File(strName);
    }
    // One page with Greek letters among Latin ones: "Alpha α and beta β end", then a plain line.
    std::string MixedScripts()
    {
        CPdfBuilder pdf;
        const int f = pdf.AddSimpleFont("Helvetica", "[128 /alpha 129 /beta]");
        pdf.AddPage({{f, 72, 700, 12, "Alpha \x80 and beta \x81 end"}, {f, 72, 680, 12, "Plain line"}});
        const std::string path = work.File("mixed-scripts.pdf");
        pdf.Save(path);
        return path;
    }

    CTestFolder data, work;
    CVorlixRIV2AzovApp app;
    CPagePreviewer previewer;
    std::map<std::pair<int, EPart>, CPagePreview> answers;
};
} // namespace

// The text shown is the bytes a conversion writes for that page, read back from its encoding:
// characters the encoding cannot hold are marked where they were left out, and nowhere else.
TEST_F(PagePreviewerTest, TheTextIsWhatTheConversionWritesWithLostCharactersMarked)
{
    const std::string pdf = MixedScripts();
    const struct
    {
        const char* encoding;
        std::u32string firstLine; // as shown, a lost character as '#'
        int nLost;
    } cases[] = {
        {"Latin1", U"Alpha # and beta # end", 2},
        {"ISO-8859-7", U"Alpha α and beta β end", 0},
        {"UTF-8", U"Alpha α and beta β end", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.encoding);
        const int nSerial = previewer.Show(Request(pdf, 1, c.encoding));
        const CPagePreview* text = Wait(nSerial, EPart::Text);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->strText, TestUtil::ReferenceText(pdf, c.encoding, 1, 1));
        EXPECT_EQ(text->notes.nDropped, c.nLost);

        CTextDecoder decoder(c.encoding);
        const auto pieces = CPreviewText::Compose(text->strText, text->arrLost, decoder);
        EXPECT_EQ(CPreviewText::LostCount(pieces), c.nLost);
        std::u32string shown;
        for (const CPreviewText::CPiece& piece : pieces)
            shown +=
                piece.nLost ? std::u32string(static_cast<std::size_t>(piece.nLost), U'#') : piece.strText;
        const std::size_t nStart = shown.find_first_not_of(U' ');
        ASSERT_NE(nStart, std::u32string::npos);
        EXPECT_EQ(shown.substr(nStart, c.firstLine.size()), c.firstLine);
        EXPECT_NE(shown.find(U"Plain line\r\n"), std::u32string::npos);
        // Without the marks the characters are the decoded bytes themselves.
        CTextDecoder again(c.encoding);
        EXPECT_EQ(CPreviewText::Characters(pieces), again.Decode(text->strText));
    }
}

// Each script's page reads back as its own text in the encoding made for it.
TEST_F(PagePreviewerTest, EveryScriptReadsBackInItsEncoding)
{
    int nCount = 0;
    const Fixtures::Script* scripts = Fixtures::Scripts(&nCount);
    for (int i = 0; i < nCount; ++i)
    {
        const Fixtures::Script& script = scripts[i];
        SCOPED_TRACE(script.name);
        const int nSerial = previewer.Show(Request(Fixtures::Path(script.name), 1, script.encoding));
        const CPagePreview* text = Wait(nSerial, EPart::Text);
        ASSERT_NE(text, nullptr);
        CTextDecoder decoder(script.encoding);
        const std::u32string read = decoder.Decode(text->strText);
        std::u32string expected = CRecognisedLayout::FromUtf8(script.text);
        // The engine writes a right-to-left script in the order it is shown.
        if (std::string(script.name) == "hebrew" && read.find(expected) == std::u32string::npos)
            expected.assign(expected.rbegin(), expected.rend());
        EXPECT_NE(read.find(expected), std::u32string::npos);
    }
}

// The picture fits the box asked for, the page is taken into the document, and a document
// whose text may not be copied shows its picture without text.
TEST_F(PagePreviewerTest, PicturesFitTheBoxAndCopyForbiddenTextStaysInTheWorker)
{
    int nSerial = previewer.Show(Request(Fixtures::Path("pages12"), 99));
    const CPagePreview* picture = Wait(nSerial, EPart::Picture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->nPages, 12);
    EXPECT_EQ(picture->nPage, 12);
    EXPECT_LE(picture->image.nWidth, 300);
    EXPECT_EQ(picture->image.nHeight, 300);
    EXPECT_EQ(picture->image.arrPixels.size(), CPageImage::ByteCount(picture->image.nWidth, 300));
    const CPagePreview* text = Wait(nSerial, EPart::Text);
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->strText.find("Page 12"), std::string::npos);

    nSerial = previewer.Show(Request(Fixtures::Path("nocopy"), 1));
    ASSERT_NE(Wait(nSerial, EPart::Picture), nullptr);
    text = Wait(nSerial, EPart::Text);
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->bCopy);
    EXPECT_TRUE(text->strText.empty());
}

// A protected document is refused until its password comes; a document that crashes the
// worker fails with the reason, and the next request gets a new worker.
TEST_F(PagePreviewerTest, PasswordsAndCrashes)
{
    int nSerial = previewer.Show(Request(Fixtures::Path("userpw"), 1));
    const CPagePreview* refused = Wait(nSerial, EPart::Refused);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->eStatus, EEngineStatus::NeedsPassword);
    CPagePreviewer::CRequest request = Request(Fixtures::Path("userpw"), 1);
    request.strPassword = "user-secret";
    nSerial = previewer.Show(request);
    ASSERT_NE(Wait(nSerial, EPart::Text), nullptr);
    EXPECT_NE(Wait(nSerial, EPart::Text)->strText.find("Caf"), std::string::npos);

    nSerial = previewer.Show(Request(Copy("latin", "crash-render.pdf"), 1));
    const CPagePreview* failed = Wait(nSerial, EPart::Failed);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->strFailure, "the engine stopped unexpectedly");
    nSerial = previewer.Show(Request(Fixtures::Path("pages12"), 2));
    ASSERT_NE(Wait(nSerial, EPart::Text), nullptr);
}

// Asking for page after page while one is slow: nothing piles up. The slow request is ended
// once it has taken longer than the previewer's patience, the ones in between are never
// served, and only the newest is answered.
TEST_F(PagePreviewerTest, OnlyTheNewestRequestIsServed)
{
    const std::string slow = Copy("pages12", "wait.pdf");
    previewer.Show(Request(slow, 1));
    // The worker has the slow document open and waits on its picture.
    QTest::qWait(CPagePreviewer::kPatienceMs / 5);
    int nLast = 0;
    for (int nPage = 1; nPage <= 200; ++nPage)
        nLast = previewer.Show(Request(Fixtures::Path("pages12"), nPage % 12 + 1));
    const CPagePreview* text = Wait(nLast, EPart::Text);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->nPage, 200 % 12 + 1);
    QTest::qWait(50);
    for (const auto& [key, preview] : answers)
        EXPECT_EQ(key.first, nLast) << "answered request " << key.first;
    // Both the picture's worker and the text's waited on it.
    EXPECT_EQ(previewer.GetCancelCount(), 2);
}
