// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/ConvertFile.h"
#include "app/EncodingTable.h"
#include "app/VorlixRIV2AzovApp.h"
#include "convert/ConvertTexts.h"
#include "convert/OutputNames.h"
#include "convert/OutputRule.h"
#include "engine/EngineSession.h"
#include "support/FileSizeLimit.h"
#include "support/Fixtures.h"
#include "support/PdfBuilder.h"
#include "support/RecordingRun.h"
#include "support/ScannedPages.h"
#include "support/TestFolders.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <sstream>

#include <sys/resource.h>
#include <sys/stat.h>

namespace
{
class ConvertFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestUtil::PrepareApp(app, data.Path());
        app.m_nTextEncoding = 2; // UTF-8
    }

    // Copies a fixture into the work folder, so its text file lands there too.
    std::string Source(const std::string& strFixture, const std::string& strName = {})
    {
        const std::string path = work.File(strName.empty() ? strFixture + ".pdf" : strName);
        std::filesystem::copy_file(Fixtures::Path(strFixture), path);
        return path;
    }

    CConvertResult Convert(const std::string& strSource, const RangeRule& rule = {})
    {
        return TestUtil::ConvertFile(app, run, strSource, rule ? rule : CRangeRules::Batch(strSource));
    }

    CTestFolder data, work;
    CVorlixRIV2AzovApp app;
    CRecordingRun run;
};

std::string PopplerEncodingName(const std::string& strOurs)
{
    return strOurs == "ASCII" ? "ASCII7" : strOurs;
}

std::string DecodeEucKr(const std::string& bytes)
{
    QStringDecoder decoder("EUC-KR");
    return QString(decoder(QByteArray::fromStdString(bytes))).toStdString();
}
} // namespace

// Each script converts to exactly the engine's own text, in UTF-8 and in an encoding of
// that script; the Korean encoding, which the reference tool lacks, decodes back to the
// document's Korean text.
TEST_F(ConvertFileTest, ScriptsMatchTheEngineInTheirEncodings)
{
    int n = 0;
    const Fixtures::Script* scripts = Fixtures::Scripts(&n);
    for (int i = 0; i < n; ++i)
    {
        SCOPED_TRACE(scripts[i].name);
        const std::string src = Source(scripts[i].name);

        app.m_nTextEncoding = 2;
        const auto utf8 = Convert(src);
        ASSERT_TRUE(utf8.bWritten);
        const std::string utf8Text = TestUtil::ReadFile(utf8.strOutputPath);
        EXPECT_EQ(utf8Text, TestUtil::ReferenceText(src, "UTF-8", 1, 1));
        if (std::string(scripts[i].name) != "hebrew") // shown in visual order
        {
            EXPECT_NE(utf8Text.find(scripts[i].text), std::string::npos);
        }

        app.m_nTextEncoding = CEncodingTable::FindEngineName(scripts[i].encoding);
        ASSERT_GE(app.m_nTextEncoding, 0);
        const auto native = Convert(src);
        const std::string nativeText = TestUtil::ReadFile(native.strOutputPath);
        if (std::string(scripts[i].encoding) == "KSX1001")
        {
            EXPECT_NE(nativeText, utf8Text);
            EXPECT_EQ(DecodeEucKr(nativeText), utf8Text);
        }
        else
        {
            EXPECT_EQ(nativeText, TestUtil::ReferenceText(src, scripts[i].encoding, 1, 1));
        }
        EXPECT_TRUE(run.Shown().empty());
    }
}

// No choice of the list gives an empty file for text every encoding can express.
TEST_F(ConvertFileTest, EveryEncodingWritesText)
{
    const std::string src = Source("pages12");
    for (int i = 0; i < CEncodingTable::kCount; ++i)
    {
        const std::string name = CEncodingTable::GetEngineName(i);
        SCOPED_TRACE(name);
        app.m_nTextEncoding = i;
        const auto result = Convert(src, CRangeRules::SingleRow("2", "3", src));
        const std::string text = TestUtil::ReadFile(result.strOutputPath);
        // Some maps write Latin letters as full-width characters; every map writes them.
        EXPECT_NE(text.find_first_not_of(" \r\n\f"), std::string::npos);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 2);
        if (name != "KSX1001")
        {
            EXPECT_EQ(text, TestUtil::ReferenceText(src, PopplerEncodingName(name), 2, 3));
        }
        else
        {
            EXPECT_NE(text.find("Page 2"), std::string::npos);
        }
    }
    EXPECT_TRUE(run.Shown().empty());
}

TEST_F(ConvertFileTest, TextHasDosLineEndsAndAFormFeedPerPage)
{
    const std::string src = Source("pages12");
    const std::string text = TestUtil::ReadFile(Convert(src).strOutputPath);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 12);
    EXPECT_EQ(text.find("\n"), text.find("\r\n") + 1);
    EXPECT_EQ(text.find("\r\r"), std::string::npos);
}

struct RangeCase
{
    const char* begin;
    const char* end;
    int first, last; // 0: refused
};

TEST_F(ConvertFileTest, SingleRowRangesOfATwelvePageDocument)
{
    const RangeCase cases[] = {
        {"0", "0", 1, 12},   {"5", "99", 5, 12}, {"abc", "xyz", 1, 12}, {" 3x", "+4", 3, 4},
        {"-2", "-7", 1, 12}, {"12", "", 12, 12}, {"13", "20", 0, 0},    {"4", "2", 0, 0},
    };
    const std::string src = Source("pages12");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.begin) + ".." + c.end);
        std::filesystem::remove(work.File("pages12.txt"));
        CRecordingRun caseRun;
        const auto result =
            TestUtil::ConvertFile(app, caseRun, src, CRangeRules::SingleRow(c.begin, c.end, src));
        if (c.first == 0)
        {
            EXPECT_EQ(result.eOutcome, EConvertOutcome::RangeRefused);
            EXPECT_EQ(caseRun.Shown(),
                      std::vector<std::string>{"The '" + src +
                                               "' file only contain 12 pages, please correct the page "
                                               "range in the setting dialog and try again."});
            EXPECT_EQ(result.strMessage, caseRun.Shown().front());
            EXPECT_FALSE(TestUtil::Exists(work.File("pages12.txt")));
        }
        else
        {
            EXPECT_EQ(result.eOutcome, EConvertOutcome::Converted);
            EXPECT_EQ(result.strMessage, "");
            EXPECT_EQ(TestUtil::ReadFile(result.strOutputPath),
                      TestUtil::ReferenceText(src, "UTF-8", c.first, c.last));
        }
    }
}

TEST_F(ConvertFileTest, BatchRangeStopsAtPageOneThousand)
{
    const std::string src = Source("pages1500");
    const auto result = Convert(src);
    const std::string text = TestUtil::ReadFile(result.strOutputPath);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1000);
    EXPECT_NE(text.find("Page 1000\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Page 1001"), std::string::npos);
}

// The batch rule's cut is said with the result, not only done.
TEST_F(ConvertFileTest, ABatchCutIsSaid)
{
    EXPECT_EQ(Convert(Source("pages1500")).strWarning,
              "pages 1-1,000 of 1,500 were converted; the row's Convert button converts its own page range");
    EXPECT_EQ(Convert(Source("pages12")).strWarning, "");
}

// Characters the chosen encoding cannot hold are left out by the engine; the result
// counts them instead of losing them silently. The script's own encoding and UTF-8 keep
// them all.
TEST_F(ConvertFileTest, CharactersTheEncodingCannotHoldAreCounted)
{
    int nScripts = 0;
    const Fixtures::Script* scripts = Fixtures::Scripts(&nScripts);
    const int latin1 = CEncodingTable::FindEngineName("Latin1");
    for (int i = 0; i < nScripts; ++i)
    {
        SCOPED_TRACE(scripts[i].name);
        const std::string src = Source(scripts[i].name);
        int nBeyondLatin1 = 0;
        for (const char32_t c : QString::fromUtf8(scripts[i].text).toUcs4())
            nBeyondLatin1 += c > 0xFF ? 1 : 0;
        for (const int nEncoding : {latin1, CEncodingTable::FindEngineName(scripts[i].encoding),
                                    CEncodingTable::FindEngineName("UTF-8")})
        {
            app.m_nTextEncoding = nEncoding;
            const auto result = Convert(src);
            ASSERT_TRUE(result.bWritten);
            const int nExpected = nEncoding == latin1 ? nBeyondLatin1 : 0;
            EXPECT_EQ(result.strWarning,
                      nExpected == 0
                          ? std::string()
                          : std::to_string(nExpected) + (nExpected == 1 ? " character" : " characters") +
                                " could not be written in Latin1; UTF-8 keeps every character")
                << CEncodingTable::GetEngineName(nEncoding);
        }
    }
}

TEST_F(ConvertFileTest, BatchRangeRefusesADocumentWithoutPages)
{
    const std::string src = Source("pages0");
    const auto result = Convert(src);
    EXPECT_EQ(result.eOutcome, EConvertOutcome::RangeRefused);
    EXPECT_EQ(run.Shown(), std::vector<std::string>{"The file '" + src +
                                                    "' has no pages, so there is nothing to convert."});
    EXPECT_FALSE(TestUtil::Exists(result.strOutputPath));
}

TEST_F(ConvertFileTest, RefusedDocumentsLeaveTheOldTextFileAlone)
{
    const std::pair<const char*, const char*> cases[] = {
        {"invalid", ConvertTexts::kNotValid}, {"truncated", ConvertTexts::kNotValid},
        {"empty", ConvertTexts::kNotValid},   {"userpw", ConvertTexts::kNeedsPassword},
        {"nocopy", ConvertTexts::kNoCopy},
    };
    for (const auto& [fixture, message] : cases)
    {
        SCOPED_TRACE(fixture);
        const std::string src = Source(fixture);
        const std::string old = work.File(std::string(fixture) + ".txt");
        TestUtil::WriteFile(old, "older text");
        CRecordingRun caseRun;
        const auto result = TestUtil::ConvertFile(app, caseRun, src, CRangeRules::Batch(src));
        EXPECT_EQ(result.eOutcome, EConvertOutcome::Refused);
        EXPECT_EQ(result.strOutputPath, old);
        EXPECT_EQ(caseRun.Shown(), std::vector<std::string>{message});
        EXPECT_EQ(result.strMessage, message); // the reason stays with the result
        EXPECT_EQ(TestUtil::ReadFile(old), "older text");
        EXPECT_FALSE(CEngineSession::IsActive());
    }
}

TEST_F(ConvertFileTest, AFolderNamedLikeAPdfIsRefused)
{
    const std::string folder = work.File("x.pdf");
    std::filesystem::create_directory(folder);
    const auto result = Convert(folder);
    EXPECT_EQ(result.eOutcome, EConvertOutcome::Refused);
    EXPECT_EQ(run.Shown(), std::vector<std::string>{ConvertTexts::kNotRegularFile});
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    // A pipe would keep the engine waiting for data forever.
    const std::string fifo = work.File("pipe.pdf");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    CRecordingRun fifoRun;
    EXPECT_EQ(TestUtil::ConvertFile(app, fifoRun, fifo, CRangeRules::Batch(fifo)).eOutcome,
              EConvertOutcome::Refused);
    EXPECT_EQ(fifoRun.Shown(), std::vector<std::string>{ConvertTexts::kNotRegularFile});
}

// A name of 250 bytes (82 CJK characters and ".pdf"), near the system's limit, converts
// beside itself: the temporary file's name does not grow with it.
TEST_F(ConvertFileTest, ASourceWithALongNameConvertsBesideItself)
{
    std::string title;
    for (int i = 0; i < 82; ++i)
        title += "\xE5\xA0\xB1";
    const std::string src = Source("latin", title + ".pdf");
    ASSERT_EQ(std::filesystem::path(src).filename().string().size(), 250u);
    const auto result = Convert(src);
    EXPECT_EQ(result.eOutcome, EConvertOutcome::Converted) << result.strMessage;
    EXPECT_EQ(result.strOutputPath, work.File(title + ".txt"));
    EXPECT_EQ(TestUtil::ReadFile(result.strOutputPath), TestUtil::ReferenceText(src, "UTF-8", 1, 1));
}

TEST_F(ConvertFileTest, AnExistingTextFileIsReplacedNotAppended)
{
    const std::string src = Source("latin");
    TestUtil::WriteFile(work.File("latin.txt"), std::string(5000, 'x'));
    const auto result = Convert(src);
    EXPECT_EQ(TestUtil::ReadFile(result.strOutputPath), TestUtil::ReferenceText(src, "UTF-8", 1, 1));
    EXPECT_FALSE(CEngineSession::IsActive());
}

TEST_F(ConvertFileTest, AnUnwritableOutputIsReportedAndLosesNothing)
{
    const std::string src = Source("latin");
    // The output path is a folder with a file in it.
    std::filesystem::create_directory(work.File("latin.txt"));
    TestUtil::WriteFile(work.File("latin.txt/keep"), "kept");
    auto result = Convert(src);
    EXPECT_EQ(result.eOutcome, EConvertOutcome::Failed);
    EXPECT_FALSE(result.bWritten);
    EXPECT_EQ(TestUtil::ReadFile(work.File("latin.txt/keep")), "kept");

    // The save folder does not exist.
    app.m_nOutputPath = 1;
    app.m_strSavePath = work.File("missing/folder");
    result = Convert(src);
    EXPECT_EQ(result.eOutcome, EConvertOutcome::Failed);
    EXPECT_FALSE(result.bWritten);
    // The message keeps its text and adds the reason.
    const std::string expected1 = "The text file '" + work.File("latin.txt") + "' cannot be created. (";
    const std::string expected2 =
        "The text file '" + work.File("missing/folder") + "/latin.txt' cannot be created. (No such file";
    ASSERT_EQ(run.Shown().size(), 2u);
    EXPECT_EQ(run.Shown()[0].rfind(expected1, 0), 0u) << run.Shown()[0];
    EXPECT_EQ(run.Shown()[1].rfind(expected2, 0), 0u) << run.Shown()[1];
    EXPECT_TRUE(TestUtil::Exists(src));
}

// With too little room for the text (a file-size limit stands in for a full disk), the
// old text file stays byte for byte, the failure is reported, and no partial file is left.
TEST_F(ConvertFileTest, AFailedWriteKeepsTheOldTextFile)
{
    const std::string src = Source("pages1500");
    const std::string old = work.File("pages1500.txt");
    TestUtil::WriteFile(old, "older complete text\r\n");

    const auto result = [&]
    {
        CFileSizeLimit limit(4096);
        return Convert(src);
    }();

    EXPECT_EQ(result.eOutcome, EConvertOutcome::Failed);
    EXPECT_FALSE(result.bWritten);
    EXPECT_EQ(TestUtil::ReadFile(old), "older complete text\r\n");
    ASSERT_EQ(run.Shown().size(), 1u);
    EXPECT_EQ(run.Shown()[0],
              "The text file '" + old + "' cannot be created. (" + std::strerror(EFBIG) + ")");
    EXPECT_EQ(result.strMessage, run.Shown()[0]);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work.Path()), {}),
              2); // the PDF and the old text
}

// A link at the text file's name is replaced by the new file; its target, existing or
// not, is never written.
TEST_F(ConvertFileTest, ALinkAtTheTextFileIsReplacedNotFollowed)
{
    const std::string src = Source("latin");
    const std::string out = work.File("latin.txt");
    for (const bool bDangling : {true, false})
    {
        SCOPED_TRACE(bDangling ? "dangling" : "live");
        const std::string target = work.File(bDangling ? "elsewhere.txt" : "kept.txt");
        if (!bDangling)
            TestUtil::WriteFile(target, "someone else's file");
        std::filesystem::remove(out);
        std::filesystem::create_symlink(target, out);
        EXPECT_TRUE(Convert(src).bWritten);
        EXPECT_FALSE(std::filesystem::is_symlink(out));
        EXPECT_EQ(TestUtil::ReadFile(out), TestUtil::ReferenceText(src, "UTF-8", 1, 1));
        if (bDangling)
            EXPECT_FALSE(TestUtil::Exists(target));
        else
            EXPECT_EQ(TestUtil::ReadFile(target), "someone else's file");
    }
}

TEST_F(ConvertFileTest, AnUnreadableSourceIsRefused)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "file permissions do not apply to root";
    const std::string src = Source("latin");
    std::filesystem::permissions(src, std::filesystem::perms::none);
    EXPECT_EQ(Convert(src).eOutcome, EConvertOutcome::Refused);
    EXPECT_EQ(run.Shown(), std::vector<std::string>{ConvertTexts::kNotValid});
}

TEST_F(ConvertFileTest, ASourceNamedLikeItsTextFileIsNeverOverwritten)
{
    const std::string src = Source("latin", "notes.txt");
    const std::string before = TestUtil::ReadFile(src);
    const auto result = Convert(src);
    EXPECT_EQ(result.eOutcome, EConvertOutcome::Refused);
    EXPECT_EQ(run.Shown(),
              std::vector<std::string>{"The text file '" + src + "' would replace its own source file."});
    EXPECT_EQ(TestUtil::ReadFile(src), before);
}

TEST_F(ConvertFileTest, ProgressNamesTheFile)
{
    const std::string src = Source("latin", "Report.v2.pdf");
    Convert(src);
    ASSERT_FALSE(run.Events().empty());
    EXPECT_EQ(run.Events().front(), "text:Converting Report.v2.pdf, please wait a moment...");
}

namespace
{
bool HasBareLineFeed(const std::string& strText)
{
    for (std::size_t i = 0; i < strText.size(); ++i)
        if (strText[i] == '\n' && (i == 0 || strText[i - 1] != '\r'))
            return true;
    return false;
}

// The words of each line of a text, with single spaces, lines without words left out: what a
// line read in order holds, whatever its columns.
std::vector<std::string> WordLines(const std::string& strText)
{
    std::vector<std::string> out;
    std::istringstream in(strText);
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream words(line);
        std::string joined;
        for (std::string word; words >> word;)
            joined += (joined.empty() ? "" : " ") + word;
        if (!joined.empty())
            out.push_back(joined);
    }
    return out;
}

const char* const kTwoWithoutText =
    "2 of 2 pages have no text layer: they may be scanned; turn on Recognise text in scanned pages";
} // namespace

// Pages that are only pictures give empty pages and a warning with recognition off, and
// their words, laid out in lines with CR LF and a form feed per page, with it on; a blank
// page is no scanned page either way, and a recogniser without its data says so.
TEST_F(ConvertFileTest, ScannedPagesAreRecognisedWhenAskedAndNamedWhenNot)
{
    const std::string src = Source("scanned");
    const auto off = Convert(src);
    ASSERT_TRUE(off.bWritten);
    EXPECT_EQ(TestUtil::ReadFile(off.strOutputPath), "\f\f");
    EXPECT_EQ(off.strWarning, kTwoWithoutText);

    app.m_nRecognise = 1;
    app.m_strRecogniseLanguages = "eng";
    for (const int nEncoding : {2, 0}) // UTF-8, Latin1
    {
        app.m_nTextEncoding = nEncoding;
        CRecordingRun ocrRun;
        const auto on = TestUtil::ConvertFile(app, ocrRun, src, CRangeRules::Batch(src), {});
        ASSERT_TRUE(on.bWritten);
        EXPECT_EQ(on.strWarning, "");
        const std::string text = TestUtil::ReadFile(on.strOutputPath);
        const std::vector<std::string> pages = ScannedPages::Pages(text);
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(text.back(), '\f');
        EXPECT_FALSE(HasBareLineFeed(text));
        for (int i = 0; i < 2; ++i)
            EXPECT_GT(
                Fixtures::RecoveredShare(Fixtures::ScannedText(i + 1), pages[static_cast<std::size_t>(i)]),
                0.95)
                << pages[static_cast<std::size_t>(i)];
        const auto events = ocrRun.Events();
        EXPECT_NE(std::find(events.begin(), events.end(), "recognising:1/2"), events.end());
        EXPECT_NE(std::find(events.begin(), events.end(), "recognising:2/2"), events.end());
    }

    app.m_strRecogniseLanguages = "xx_missing";
    const auto failed = Convert(src);
    ASSERT_TRUE(failed.bWritten);
    EXPECT_EQ(TestUtil::ReadFile(failed.strOutputPath), "\f\f");
    EXPECT_EQ(failed.strWarning, "2 of 2 pages have no text layer, and text recognition could not start: the "
                                 "recognition data of 'xx_missing' could not be loaded");

    CPdfBuilder blank;
    blank.AddPage({});
    const std::string blankPath = work.File("blank.pdf");
    ASSERT_TRUE(blank.Save(blankPath));
    for (const int nRecognise : {0, 1})
    {
        app.m_nRecognise = nRecognise;
        app.m_strRecogniseLanguages = "eng";
        CRecordingRun blankRun;
        const auto result =
            TestUtil::ConvertFile(app, blankRun, blankPath, CRangeRules::Batch(blankPath), {});
        ASSERT_TRUE(result.bWritten);
        EXPECT_EQ(result.strWarning, "");
        EXPECT_EQ(TestUtil::ReadFile(result.strOutputPath), "\f");
    }
}

// A page is read by recognition when its images cover at least half of it and its text layer
// a fiftieth at most, found without drawing it: a scan under a stamp's line of real text is read,
// the stamp's line kept as it is; a page of text over a full-page picture, and a picture over
// a third of a page without text, are not. A picture page without ink (a white or a noisy blank
// sheet) is not read, and is named as a page without text whether recognition is on or not.
TEST_F(ConvertFileTest, PicturePagesAreFoundByTheirImages)
{
    const std::vector<CGrayImage> prose =
        ScannedPages::Draw({Fixtures::ScannedText(1)}, ScannedPages::kDpi, work.File("draw."));
    ASSERT_FALSE(prose.empty());
    const auto build =
        [this](const std::string& strName, const std::function<void(CPdfBuilder&, int)>& fnPages)
    {
        CPdfBuilder pdf;
        fnPages(pdf, pdf.AddSimpleFont("Helvetica"));
        const std::string path = work.File(strName);
        EXPECT_TRUE(pdf.Save(path));
        return path;
    };
    const std::string stamp = "RECEIVED 30 NOV 2026 FAX 0042";
    const std::string stamped = build("stamped.pdf",
                                      [&](CPdfBuilder& pdf, int f) {
                                          pdf.AddImagePage(prose[0], 612, 792, {{f, 400, 775, 8, stamp}});
                                      });
    std::vector<CPdfBuilder::Text> lines;
    for (int i = 0; i < 40; ++i)
        lines.push_back(
            {0, 72, 740.0 - 16 * i, 11, "A line of real text over the picture, number " + std::to_string(i)});
    const std::string overlaid =
        build("overlaid.pdf", [&](CPdfBuilder& pdf, int) { pdf.AddImagePage(prose[0], 612, 792, lines); });
    const std::string small =
        build("small.pdf", [&](CPdfBuilder& pdf, int) { pdf.AddImagePage(prose[0], 612, 792, {}, 0.6); });
    CGrayImage white;
    white.nWidth = 1275;
    white.nHeight = 1650;
    white.nDpi = 150;
    white.arrPixels.assign(static_cast<std::size_t>(white.nWidth) * static_cast<std::size_t>(white.nHeight),
                           255);
    CGrayImage noisy = white;
    std::mt19937 random(42);
    for (unsigned char& pixel : noisy.arrPixels)
        if (random() % 50 == 0)
            pixel = 0;
    const std::string blank = build("blank.pdf",
                                    [&](CPdfBuilder& pdf, int)
                                    {
                                        pdf.AddImagePage(white);
                                        pdf.AddImagePage(noisy);
                                    });

    for (const int nRecognise : {0, 1})
    {
        SCOPED_TRACE(nRecognise);
        app.m_nRecognise = nRecognise;
        app.m_strRecogniseLanguages = "eng";
        const auto read = Convert(stamped);
        const std::string text = TestUtil::ReadFile(read.strOutputPath);
        EXPECT_NE(text.find(stamp), std::string::npos) << text;
        if (nRecognise)
        {
            EXPECT_EQ(read.strWarning, "");
            EXPECT_GT(Fixtures::RecoveredShare(Fixtures::ScannedText(1), text), 0.9) << text;
        }
        else
            EXPECT_EQ(
                read.strWarning,
                "1 of 1 pages has no text layer: it may be scanned; turn on Recognise text in scanned pages");

        for (const std::string& plain : {overlaid, small})
        {
            const auto result = Convert(plain);
            EXPECT_EQ(result.strWarning, "") << plain;
            EXPECT_EQ(TestUtil::ReadFile(result.strOutputPath), TestUtil::ReferenceText(plain, "UTF-8", 1, 1))
                << plain;
        }

        const auto empty = Convert(blank);
        EXPECT_EQ(TestUtil::ReadFile(empty.strOutputPath), "\f\f");
        EXPECT_EQ(empty.strWarning,
                  nRecognise ? "2 of 2 pages have no text layer, and no text was recognised in them"
                             : kTwoWithoutText);
    }
}

// A page scanned sideways or upside down reads as the upright page does, line by line in order.
TEST_F(ConvertFileTest, TurnedScansReadAsUprightOnes)
{
    const std::vector<CGrayImage> prose =
        ScannedPages::Draw({Fixtures::ScannedText(1)}, ScannedPages::kDpi, work.File("draw."));
    ASSERT_FALSE(prose.empty());
    app.m_nRecognise = 1;
    app.m_strRecogniseLanguages = "eng";
    const std::vector<std::string> expected = WordLines(Fixtures::ScannedText(1));
    for (const int nTurn : {0, 90, 180, 270})
    {
        SCOPED_TRACE(nTurn);
        CPdfBuilder pdf;
        const bool bSideways = nTurn % 180 != 0;
        pdf.AddImagePage(prose[0].Turned(nTurn), bSideways ? 792 : 612, bSideways ? 612 : 792);
        const std::string path = work.File("turned-" + std::to_string(nTurn) + ".pdf");
        ASSERT_TRUE(pdf.Save(path));
        const auto result = Convert(path);
        const std::vector<std::string> read = WordLines(TestUtil::ReadFile(result.strOutputPath));
        int nSame = 0;
        for (const std::string& line : expected)
            nSame += std::find(read.begin(), read.end(), line) != read.end();
        EXPECT_GE(nSame * 10, static_cast<int>(expected.size()) * 8)
            << TestUtil::ReadFile(result.strOutputPath);
    }
}

// A three-column page scanned askew reads as the level page does: each line keeps the words of
// its own columns' lines.
TEST_F(ConvertFileTest, AScanFedAskewReadsAsALevelOne)
{
    CPdfBuilder columns;
    ScannedPages::AddColumnsPage(columns, columns.AddSimpleFont("Helvetica"), 12);
    const std::vector<CGrayImage> level =
        ScannedPages::DrawPages(columns, 1, ScannedPages::kDpi, work.File("draw."));
    ASSERT_FALSE(level.empty());
    ASSERT_FALSE(level[0].IsEmpty());
    app.m_nRecognise = 1;
    app.m_strRecogniseLanguages = "eng";
    const auto read = [this](const CGrayImage& image, const std::string& strName)
    {
        CPdfBuilder pdf;
        pdf.AddImagePage(image);
        const std::string path = work.File(strName);
        EXPECT_TRUE(pdf.Save(path));
        return WordLines(TestUtil::ReadFile(Convert(path).strOutputPath));
    };
    const std::vector<std::string> expected = read(level[0], "level.pdf");
    ASSERT_GE(expected.size(), 40u);
    for (const double dTilt : {1.5, -1.5})
    {
        SCOPED_TRACE(dTilt);
        const std::vector<std::string> tilted = read(ScannedPages::Tilted(level[0], dTilt), "tilted.pdf");
        int nSame = 0;
        for (const std::string& line : expected)
            nSame += std::find(tilted.begin(), tilted.end(), line) != tilted.end();
        // Read as it lies, 40 of the 56 lines came out the same.
        EXPECT_GE(nSame * 10, static_cast<int>(expected.size()) * 9);
    }
}

// Every layout finds the words of a page: in raw order too, a page of text is no page without a
// text layer.
TEST_F(ConvertFileTest, EveryLayoutSeesThePagesText)
{
    const std::string src = Source("latin");
    for (const int nLayout : {0, 1, 2})
    {
        app.m_nTextLayout = nLayout;
        const auto result = Convert(src);
        EXPECT_TRUE(result.bWritten) << nLayout;
        EXPECT_EQ(result.strWarning, "") << nLayout;
    }
}

// In a document of a text page and a scanned page, the text page keeps exactly the
// engine's own text whether recognition is on or off; only the scanned page changes.
TEST_F(ConvertFileTest, RecognitionLeavesPagesWithTextAsTheyAre)
{
    const std::string src = Source("mixed");
    const auto off = Convert(src);
    ASSERT_TRUE(off.bWritten);
    EXPECT_EQ(TestUtil::ReadFile(off.strOutputPath), TestUtil::ReferenceText(src, "UTF-8", 1, 2));
    EXPECT_EQ(off.strWarning,
              "1 of 2 pages has no text layer: it may be scanned; turn on Recognise text in scanned pages");

    app.m_nRecognise = 1;
    app.m_strRecogniseLanguages = "eng";
    const auto on = Convert(src);
    ASSERT_TRUE(on.bWritten);
    EXPECT_EQ(on.strWarning, "");
    const std::vector<std::string> pages = ScannedPages::Pages(TestUtil::ReadFile(on.strOutputPath));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0] + "\f", TestUtil::ReferenceText(src, "UTF-8", 1, 1));
    EXPECT_GT(Fixtures::RecoveredShare(Fixtures::MixedText(2), pages[1]), 0.95) << pages[1];
}

// The same font objects under names that change from page to page (and one font object
// under two names on one page) read as the distribution's engine reads them, in every
// encoding: a font set up once for the document is still found by each page's own names.
TEST_F(ConvertFileTest, FontsNamedDifferentlyOnEachPageReadAsTheEngineReadsThem)
{
    const auto page = [](const std::string& strFonts, const std::string& strContent, int nObject)
    {
        return std::vector<std::string>{
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << " + strFonts +
                " >> >> /Contents " + std::to_string(nObject) + " 0 R >>",
            "<< /Length " + std::to_string(strContent.size()) + " >>\nstream\n" + strContent + "\nendstream"};
    };
    // Font 3 shows the code of A as B; font 4 is plain.
    std::vector<std::string> objects{
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [5 0 R 7 0 R 9 0 R] /Count 3 >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Type /Encoding /BaseEncoding "
        "/WinAnsiEncoding /Differences [65 /B 66 /A] >> >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>"};
    const std::string text = "BT /F1 14 Tf 72 700 Td (AB first) Tj 0 -20 Td /F2 14 Tf (AB second) Tj ET";
    for (const auto& [fonts, nContent] : {std::pair<std::string, int>{"/F1 3 0 R /F2 4 0 R", 6},
                                          {"/F1 4 0 R /F2 3 0 R", 8},
                                          {"/F1 3 0 R /F2 3 0 R /F9 4 0 R", 10}})
        for (const std::string& object : page(fonts, text, nContent))
            objects.push_back(object);
    const std::string src = work.File("renamed.pdf");
    TestUtil::WriteFile(src, CPdfBuilder::Assemble(objects));

    for (const int nEncoding : {0, 2}) // Latin1, UTF-8
    {
        app.m_nTextEncoding = nEncoding;
        const auto result = Convert(src);
        ASSERT_TRUE(result.bWritten) << result.strMessage;
        const std::string reference =
            TestUtil::ReferenceText(src, PopplerEncodingName(CEncodingTable::GetEngineName(nEncoding)), 1, 3);
        ASSERT_NE(reference.find("BA first"), std::string::npos) << reference;
        EXPECT_EQ(TestUtil::ReadFile(result.strOutputPath), reference);
    }
}

TEST(MakeOutputPathTest, BesideTheSourceOrInTheSaveFolder)
{
    COutputRule rule;
    EXPECT_EQ(MakeOutputPath(rule, "/in/Report.v2.pdf"), "/in/Report.v2.txt");
    EXPECT_EQ(MakeOutputPath(rule, "a.b.pdf"), "a.b.txt");
    EXPECT_EQ(MakeOutputPath(rule, "/in/README"), "/in/README.txt");
    rule.bToFolder = true;
    rule.strFolder = "/out";
    EXPECT_EQ(MakeOutputPath(rule, "/in/Report.v2.pdf"), "/out/Report.v2.txt");
    rule.strFolder = "/out/";
    EXPECT_EQ(MakeOutputPath(rule, "/in/Report.v2.pdf"), "/out/Report.v2.txt");
}

// A kept folder structure: each source's text file goes to the folder plus the source's place
// below the root, however the paths are spelt; a source outside the root has none.
TEST(KeptTreePathTest, TheSourcesPlaceBelowTheRoot)
{
    const struct
    {
        const char* root;
        const char* source;
        std::optional<std::string> expected;
    } cases[] = {
        {"/data/tree", "/data/tree/x.pdf", "/out/x.txt"},
        {"/data/tree", "/data/tree/a/b/x.v2.pdf", "/out/a/b/x.v2.txt"},
        {"/data/tree", "/data/tree/a/x.pdf", "/out/a/x.txt"}, // same names in two folders
        {"/data/tree", "/data/tree/b/x.pdf", "/out/b/x.txt"},
        {"/data/tree/", "/data/tree/a/x.pdf", "/out/a/x.txt"},      // the root's closing slash
        {"/data//tree/.", "/data/tree//a/./x.pdf", "/out/a/x.txt"}, // other spellings
        {"/data/tree", "/data/tree/a/../b/x.pdf", "/out/b/x.txt"},  // ".." inside the tree
        {"/data/other/../tree", "/data/tree/a/x.pdf", "/out/a/x.txt"},
        {"/data/tree", "/data/tree/../x.pdf", std::nullopt}, // ".." that leaves it
        {"/data/tree", "/data/treetop/x.pdf", std::nullopt}, // a name that only begins alike
        {"/data/tree", "/elsewhere/x.pdf", std::nullopt},
        {"/data/tree", "/data/tree", std::nullopt}, // the root itself
        {"/", "/data/x.pdf", "/out/data/x.txt"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.root) + " " + c.source);
        EXPECT_EQ(COutputNames::KeptTreePath("/out", c.root, c.source), c.expected);
        EXPECT_EQ(COutputNames::KeptTreePath("/out/", c.root, c.source), c.expected);
    }

    // Relative paths start from the current folder; a root given through a link finds its
    // sources, and a linked file keeps its own place.
    CTestFolder work;
    std::filesystem::create_directories(work.File("real/sub"));
    std::filesystem::create_directory_symlink(work.File("real"), work.File("link"));
    std::filesystem::create_symlink("/elsewhere/y.pdf", work.File("real/sub/y.pdf"));
    EXPECT_EQ(COutputNames::KeptTreePath("/out", work.File("link"), work.File("real/sub/x.pdf")),
              "/out/sub/x.txt");
    EXPECT_EQ(COutputNames::KeptTreePath("/out", work.File("real"), work.File("link/sub/y.pdf")),
              "/out/sub/y.txt");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(work.File("real"));
    EXPECT_EQ(COutputNames::KeptTreePath("/out", ".", "sub/x.pdf"), "/out/sub/x.txt");
    EXPECT_EQ(COutputNames::KeptTreePath("/out", "sub", work.File("real/x.pdf")), std::nullopt);
    std::filesystem::current_path(before);

    // The rule's root applies to every source, a source's own root before it; outside its
    // root a source keeps the usual name.
    COutputRule rule;
    rule.bToFolder = true;
    rule.strFolder = "/out";
    EXPECT_EQ(COutputNames::Path(rule, "/data/tree/a/x.pdf", "/data/tree"), "/out/a/x.txt");
    rule.strTreeRoot = "/data";
    EXPECT_EQ(COutputNames::Path(rule, "/data/tree/a/x.pdf"), "/out/tree/a/x.txt");
    EXPECT_EQ(COutputNames::Path(rule, "/data/tree/a/x.pdf", "/data/tree"), "/out/a/x.txt");
    EXPECT_EQ(COutputNames::Path(rule, "/elsewhere/x.pdf"), "/out/x.txt");
    EXPECT_EQ(COutputNames::Assign(rule, {"/data/a/x.pdf", "/data/b/x.pdf", "/data/a/x.pdf"}),
              (std::vector<std::string>{"/out/a/x.txt", "/out/b/x.txt", "/out/a/x (2).txt"}));
    // Beside the sources there is no folder to keep a structure in.
    rule.bToFolder = false;
    EXPECT_EQ(COutputNames::Path(rule, "/data/tree/a/x.pdf", "/data/tree"), "/data/tree/a/x.txt");
}
