// SPDX-License-Identifier: GPL-3.0-or-later
// The text options of the command line (--layout, --eol, --no-page-breaks, --page-area,
// --bom) against the same engine's own command-line tool run with the matching flags, on
// pages made for them: two columns, a rotated page, CJK text, a crop box with text outside
// it, and a long document that several workers share.
#include "support/Fixtures.h"
#include "support/PdfBuilder.h"
#include "support/TestFolders.h"
#include "support/ToolProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// The oracle's flags for one of our layouts.
const char* OracleLayout(const std::string& strLayout)
{
    return strLayout == "physical" ? "-layout" : strLayout == "raw" ? "-raw" : nullptr;
}

// pdftotext's text of a whole document with the flags given, in strEncoding.
std::string Oracle(const std::string& strPdf, std::vector<std::string> arrFlags,
                   const std::string& strEncoding = "UTF-8")
{
    CTestFolder folder;
    arrFlags.insert(arrFlags.end(), {"-enc", strEncoding, strPdf, folder.File("out.txt")});
    const CProcessResult r = TestUtil::RunProgram("/usr/bin/pdftotext", arrFlags);
    return r.nExit == 0 ? TestUtil::ReadFile(folder.File("out.txt")) : "(pdftotext failed: " + r.strErr + ")";
}

// A page of objects in a document of its own: the page dictionary's extra keys, its content.
std::string OnePage(const std::string& strPageKeys, const std::string& strContent)
{
    return CPdfBuilder::Assemble(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] " + strPageKeys +
             " /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
         "<< /Length " + std::to_string(strContent.size()) + " >>\nstream\n" + strContent + "\nendstream"});
}

// Lines of text at x, from y down, 14 points apart.
std::string Lines(double x, double y, const std::string& strPrefix, int nLines)
{
    std::ostringstream content;
    for (int i = 0; i < nLines; ++i)
        content << "BT /F1 11 Tf " << x << " " << y - 14 * i << " Td (" << strPrefix << " line " << i + 1
                << " of the text) Tj ET\n";
    return content.str();
}

class TextOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestUtil::WriteFile(work.File("columns.pdf"), OnePage("", Lines(72, 700, "Left column", 8) +
                                                                      Lines(330, 700, "Right column", 8)));
        TestUtil::WriteFile(work.File("rotated.pdf"),
                            OnePage("/Rotate 90", Lines(72, 700, "Turned", 4) + Lines(330, 500, "Aside", 3)));
        // Text in the crop box and a note in the margin outside it.
        TestUtil::WriteFile(
            work.File("cropped.pdf"),
            OnePage("/CropBox [72 72 540 720]",
                    Lines(100, 650, "Inside", 3) + "BT /F1 9 Tf 10 400 Td (Margin note) Tj ET\n"));
        fs::copy_file(Fixtures::Path("japanese"), work.File("japanese.pdf"));
    }
    // Our text of the one file on standard output with the options given.
    static std::string Ours(const std::string& strPdf, std::vector<std::string> arrArgs)
    {
        arrArgs.insert(arrArgs.end(), {"-qq", "--stdout", strPdf});
        const CProcessResult r = CToolProcess::Run(arrArgs);
        return r.nExit == 0 ? r.strOut : "(failed: " + r.strErr + ")";
    }
    CTestFolder work;
};
} // namespace

// Every layout with every line end, with and without page breaks, as the oracle gives it.
TEST_F(TextOptionsTest, EachCombinationMatchesTheOracle)
{
    for (const char* pszFile : {"columns.pdf", "rotated.pdf", "japanese.pdf"})
        for (const std::string layout : {"physical", "reading", "raw"})
            for (const std::string eol : {"dos", "unix"})
                for (const bool bBreaks : {true, false})
                {
                    SCOPED_TRACE(std::string(pszFile) + " " + layout + " " + eol +
                                 (bBreaks ? "" : " no breaks"));
                    std::vector<std::string> args = {"--layout", layout, "--eol", eol};
                    std::vector<std::string> flags = {"-cropbox", "-eol", eol};
                    if (OracleLayout(layout))
                        flags.push_back(OracleLayout(layout));
                    if (!bBreaks)
                    {
                        args.push_back("--no-page-breaks");
                        flags.push_back("-nopgbrk");
                    }
                    const std::string expected = Oracle(work.File(pszFile), flags);
                    ASSERT_GT(expected.size(), 10u);
                    EXPECT_EQ(Ours(work.File(pszFile), args), expected);
                }
    // The layouts differ where they should: the columns read in turn, or side by side.
    const std::string physical = Ours(work.File("columns.pdf"), {});
    const std::string reading = Ours(work.File("columns.pdf"), {"--layout", "reading"});
    EXPECT_LT(physical.find("Right column line 1"), physical.find("Left column line 2"));
    EXPECT_GT(reading.find("Right column line 1"), reading.find("Left column line 8"));
}

// The defaults are the program's usual text; the media box reads the margin the crop box
// leaves out; a byte-order mark is the one difference it makes.
TEST_F(TextOptionsTest, PageAreaAndByteOrderMark)
{
    const std::string cropped = work.File("cropped.pdf");
    // The crop box: its text alone (the oracle, which only sizes the page by it, has no mode
    // that leaves the margin out).
    const std::string crop = Ours(cropped, {});
    EXPECT_EQ(crop, Ours(cropped, {"--layout", "physical", "--eol", "dos", "--page-area", "crop"}));
    EXPECT_NE(crop.find("Inside line 3 of the text\r\n"), std::string::npos);
    EXPECT_EQ(crop.find("Margin note"), std::string::npos);
    const std::string media = Ours(cropped, {"--page-area", "media"});
    EXPECT_EQ(media, Oracle(cropped, {"-layout", "-eol", "dos"}));
    EXPECT_NE(media.find("Margin note"), std::string::npos);
    for (const std::string layout : {"physical", "reading", "raw"})
    {
        SCOPED_TRACE(layout);
        std::vector<std::string> flags = {"-eol", "unix"};
        if (OracleLayout(layout))
            flags.push_back(OracleLayout(layout));
        EXPECT_EQ(Ours(cropped, {"--bom", "--layout", layout, "--eol", "unix", "--page-area", "media"}),
                  "\xEF\xBB\xBF" + Oracle(cropped, flags));
    }
    // A mark is for the Unicode encoding only.
    const CProcessResult latin = CToolProcess::Run({"--bom", "-e", "Latin1", cropped});
    EXPECT_EQ(latin.nExit, 2);
    EXPECT_NE(latin.strErr.find("option --bom needs the UTF-8 encoding"), std::string::npos) << latin.strErr;
    EXPECT_EQ(CToolProcess::Run({"--layout", "columns", cropped}).nExit, 2);
    EXPECT_EQ(CToolProcess::Run({"--eol", "mac", cropped}).nExit, 2);
}

// Every fixture in every layout, in the encoding of its script, as the oracle gives it.
TEST_F(TextOptionsTest, EveryFixtureInEveryLayout)
{
    int nScripts = 0;
    const Fixtures::Script* scripts = Fixtures::Scripts(&nScripts);
    for (int i = 0; i < nScripts; ++i)
        for (const std::string layout : {"reading", "raw"})
            for (const bool bUtf8 : {false, true})
            {
                // The oracle has no map of its own for KS X 1001: that script in UTF-8 only.
                const std::string encoding =
                    bUtf8 || std::string(scripts[i].encoding) == "KSX1001" ? "UTF-8" : scripts[i].encoding;
                SCOPED_TRACE(std::string(scripts[i].name) + " " + layout);
                const std::string pdf = Fixtures::Path(scripts[i].name);
                std::vector<std::string> flags = {"-cropbox", "-eol", "unix", "-nopgbrk"};
                if (OracleLayout(layout))
                    flags.push_back(OracleLayout(layout));
                EXPECT_EQ(
                    Ours(pdf, {"--layout", layout, "--eol", "unix", "--no-page-breaks", "-e", encoding}),
                    Oracle(pdf, flags, encoding));
            }
}

// A long document is shared out over the workers in pieces; in every layout the pieces join
// into the text of one run.
TEST_F(TextOptionsTest, SharedDocumentsJoinExactly)
{
    const std::string pdf = Fixtures::Path("pages1500");
    for (const std::string layout : {"physical", "reading", "raw"})
    {
        SCOPED_TRACE(layout);
        std::vector<std::string> flags = {"-cropbox", "-eol", "unix", "-nopgbrk"};
        if (OracleLayout(layout))
            flags.push_back(OracleLayout(layout));
        EXPECT_EQ(Ours(pdf, {"-j", "2", "--layout", layout, "--eol", "unix", "--no-page-breaks"}),
                  Oracle(pdf, flags));
    }
}

// A scanned page read by recognition takes the layout, line ends and page breaks asked for:
// in reading order its lines come in the order the recogniser read them.
TEST_F(TextOptionsTest, RecognisedPagesFollowTheForm)
{
    const std::string pdf = Fixtures::Path("mixed");
    const std::string text =
        Ours(pdf, {"--ocr-lang", "eng", "--layout", "reading", "--eol", "unix", "--no-page-breaks"});
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.find('\f'), std::string::npos);
    // The page with a text layer is the oracle's; the scanned one follows it, read.
    const std::string first = Oracle(pdf, {"-cropbox", "-eol", "unix", "-nopgbrk", "-f", "1", "-l", "1"});
    ASSERT_EQ(text.substr(0, first.size()), first);
    EXPECT_GT(Fixtures::RecoveredShare(Fixtures::MixedText(2), text.substr(first.size())), 0.9);
    // Read in order, no line begins with the blanks of a column kept in place.
    EXPECT_EQ(text.substr(first.size()).find("\n  "), std::string::npos);
}
