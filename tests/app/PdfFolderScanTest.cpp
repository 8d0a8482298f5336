// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PdfFolderScan.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Makes the files (empty) and their folders under the test folder; a name ending in '/' is
// a folder.
void Make(const CTestFolder& root, std::initializer_list<const char*> arrNames)
{
    for (const char* name : arrNames)
    {
        const std::string path = root.File(name);
        if (path.back() == '/')
            fs::create_directories(path);
        else
        {
            fs::create_directories(fs::path(path).parent_path());
            TestUtil::WriteFile(path, "%PDF-1.4\n");
        }
    }
}

std::vector<std::string> Relative(const CTestFolder& root, const std::vector<std::string>& arrPaths)
{
    std::vector<std::string> names;
    for (const std::string& path : arrPaths)
    {
        EXPECT_EQ(path.rfind(root.Path(), 0), 0u) << path;
        names.push_back(path.substr(root.Path().size()));
    }
    return names;
}
} // namespace

TEST(PdfFolderScanTest, FindsThePdfFilesOfEveryFolderBelowInNameOrder)
{
    CTestFolder root;
    Make(root, {"b.pdf", "A.PDF", "notes.txt", "pdf", "x.pdf.txt", "report10.pdf", "report9.pdf", "sub/z.pdf",
                "sub/a.Pdf", "sub/deeper/one.pdf", "Sub2/c.pdf", "empty/", "c/"});
    fs::create_directory(root.File("folder.pdf")); // a folder, whatever its name
    ASSERT_EQ(::mkfifo(root.File("pipe.pdf").c_str(), 0600), 0);
    fs::create_symlink(root.File("sub/z.pdf"), root.File("link.pdf"));
    fs::create_symlink(root.File("gone.pdf"), root.File("dangling.pdf"));

    const std::vector<std::string> expected = {
        "A.PDF",        "b.pdf",     "link.pdf",           "report9.pdf",
        "report10.pdf", "sub/a.Pdf", "sub/deeper/one.pdf", "sub/z.pdf",
        "Sub2/c.pdf"};
    EXPECT_EQ(Relative(root, CPdfFolderScan::Scan(root.Path())), expected);
    // The folder as a picker gives it, without the closing '/'.
    const std::string bare = root.Path().substr(0, root.Path().size() - 1);
    EXPECT_EQ(CPdfFolderScan::Scan(bare).front(), bare + "/A.PDF");

    EXPECT_TRUE(CPdfFolderScan::Scan(root.File("empty")).empty());
    EXPECT_TRUE(CPdfFolderScan::Scan(root.File("missing")).empty());
    EXPECT_TRUE(CPdfFolderScan::Scan(root.File("b.pdf")).empty());
    EXPECT_TRUE(CPdfFolderScan::Scan("").empty());
}

// Linked folders are never entered, so a link back up cannot make the walk go round; the
// folders themselves are still walked once where they really are.
TEST(PdfFolderScanTest, LinkedFoldersAreNotFollowed)
{
    CTestFolder root, other;
    Make(root, {"top.pdf", "sub/inner.pdf"});
    Make(other, {"elsewhere.pdf"});
    fs::create_directory_symlink(root.Path(), root.File("sub/loop"));
    fs::create_directory_symlink(other.Path(), root.File("outside"));
    EXPECT_EQ(Relative(root, CPdfFolderScan::Scan(root.Path())),
              (std::vector<std::string>{"sub/inner.pdf", "top.pdf"}));
    // A chosen folder that is itself a link is walked.
    EXPECT_EQ(CPdfFolderScan::Scan(root.File("outside")),
              std::vector<std::string>{root.File("outside/elsewhere.pdf")});
}

TEST(PdfFolderScanTest, UnreadableFoldersAreSkipped)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every folder";
    CTestFolder root;
    Make(root, {"a.pdf", "closed/hidden.pdf", "open/b.pdf"});
    fs::permissions(root.File("closed"), fs::perms::none);
    EXPECT_EQ(Relative(root, CPdfFolderScan::Scan(root.Path())),
              (std::vector<std::string>{"a.pdf", "open/b.pdf"}));
    fs::permissions(root.File("closed"), fs::perms::owner_all);
}

TEST(PdfFolderScanTest, NamesCompareWithoutCaseAndNumbersByValue)
{
    const struct
    {
        const char* a;
        const char* b;
        int nOrder; // the sign of the comparison
    } cases[] = {
        {"a", "B", -1},
        {"B", "a", 1},
        {"file2", "file10", -1},
        {"file10", "file2", 1},
        {"file02", "file2", -1},
        {"file2", "file02", 1},
        {"x1y", "x1z", -1},
        {"ab", "abc", -1},
        {"a.pdf", "a.pdf", 0},
        {"A.pdf", "a.pdf", -1},
        {"9", "10", -1},
        {"0", "00", -1},
        {"page 007", "page 8", -1},
    };
    for (const auto& c : cases)
    {
        const int order = CPdfFolderScan::CompareNames(c.a, c.b);
        EXPECT_EQ((order > 0) - (order < 0), c.nOrder) << c.a << " vs " << c.b;
    }
}

// Open PDF, Add Folder, dropped files and recent files share one rule for a PDF file's name;
// a folder walk keeps exactly the files the rule takes.
TEST(PdfFolderScanTest, APdfsNameEndsInDotPdfAndTheWalkKeepsJustThose)
{
    const struct
    {
        const char* pszName;
        bool bPdf;
    } cases[] = {
        {"a.pdf", true},      {"B.PDF", true},      {"c.Pdf", true},   {"two.dots.pdf", true},
        {"xpdf", false},      {"notes_pdf", false}, {"pdf", false},    {".pdf", false},
        {"d.pdf.txt", false}, {"e.pdfx", false},    {"f.pdf ", false}, {"g.pd", false},
    };
    CTestFolder root;
    for (const auto& c : cases)
    {
        EXPECT_EQ(CPdfFolderScan::HasPdfExtension(c.pszName), c.bPdf) << c.pszName;
        EXPECT_EQ(CPdfFolderScan::HasPdfExtension(root.File(c.pszName)), c.bPdf) << c.pszName;
        Make(root, {c.pszName});
    }
    // Only the name counts, not the folders above it.
    EXPECT_FALSE(CPdfFolderScan::HasPdfExtension("/docs.pdf/readme"));
    EXPECT_TRUE(CPdfFolderScan::HasPdfExtension("/no.ext/x.pdf"));

    std::vector<std::string> found = Relative(root, CPdfFolderScan::Scan(root.Path()));
    std::vector<std::string> expected;
    for (const auto& c : cases)
        if (c.bPdf)
            expected.push_back(c.pszName);
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
}
