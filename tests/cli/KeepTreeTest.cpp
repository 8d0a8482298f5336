// SPDX-License-Identifier: GPL-3.0-or-later
// --keep-tree: text files keep their PDFs' places below a root, so same-named PDFs of
// different folders, and runs over parts of one tree, never overwrite each other.
#include "support/Fixtures.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
CProcessResult Tool(const std::vector<std::string>& arrArgs)
{
    return TestUtil::RunProgram(TestUtil::BinFolder() + "vorlix-pdftotext", arrArgs);
}

class KeepTreeTest : public ::testing::Test
{
protected:
    std::string Copy(const std::string& strFixture, const std::string& strName)
    {
        const std::string path = work.File(strName);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::filesystem::copy_file(Fixtures::Path(strFixture), path);
        return path;
    }
    CTestFolder work;
};

// What a text file holds, "" when there is none.
std::string Text(const std::string& strPath)
{
    return std::filesystem::is_regular_file(strPath) ? TestUtil::ReadFile(strPath) : std::string();
}
} // namespace

TEST_F(KeepTreeTest, SameNamedFilesKeepTheirFoldersAndAnOutsiderIsRefused)
{
    const std::string a = Copy("latin", "tree/a/x.pdf");
    const std::string b = Copy("greek", "tree/b/x.pdf");
    const std::string top = Copy("latin", "tree/x.pdf");
    const std::string deep = Copy("greek", "tree/a/deep/er/y.pdf");
    const std::string outside = Copy("latin", "elsewhere/z.pdf");
    const std::string out = work.File("out");
    // The root spelt with ".." and a closing slash, a source with "..": the same places.
    const auto r = Tool({"-o", out, "--keep-tree", work.File("tree/a/../"), a, outside,
                         work.File("tree/b/../b/x.pdf"), top, deep});
    EXPECT_EQ(r.nExit, 1) << r.strErr;
    EXPECT_NE(r.strErr.find(outside + ": not under " + work.File("tree/a/../") + " (--keep-tree)"),
              std::string::npos)
        << r.strErr;
    const std::string latin = "Caf\xC3\xA9", greek = "\xCE\xB1\xCE\xB2\xCE\xB3";
    EXPECT_NE(Text(out + "/a/x.txt").find(latin), std::string::npos);
    EXPECT_NE(Text(out + "/b/x.txt").find(greek), std::string::npos);
    EXPECT_NE(Text(out + "/x.txt").find(latin), std::string::npos);
    EXPECT_NE(Text(out + "/a/deep/er/y.txt").find(greek), std::string::npos);
    // Nothing else: no numbered copies, nothing of the refused file, no temporary files.
    int nFiles = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out))
        nFiles += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(nFiles, 4);

    // A later run over one part of the tree replaces that part's text alone.
    std::filesystem::remove(out + "/b/x.txt");
    TestUtil::WriteFile(out + "/a/x.txt", "kept");
    const auto part = Tool({"--output-dir=" + out, "--keep-tree=" + work.File("tree"), b});
    EXPECT_EQ(part.nExit, 0) << part.strErr;
    EXPECT_NE(Text(out + "/b/x.txt").find(greek), std::string::npos);
    EXPECT_EQ(Text(out + "/a/x.txt"), "kept");
}

TEST_F(KeepTreeTest, ItNeedsAFolderToKeepTheTreeIn)
{
    const std::string a = Copy("latin", "tree/a/x.pdf");
    const struct
    {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--keep-tree", work.File("tree"), a}, "option --keep-tree needs --output-dir DIR"},
        {{"-o", "-", "--keep-tree", work.File("tree"), a}, "option --keep-tree needs --output-dir DIR"},
        {{"-o", work.File("out"), "--keep-tree=", a}, "option --keep-tree needs a folder"},
    };
    for (const auto& c : cases)
    {
        const auto r = Tool(c.args);
        EXPECT_EQ(r.nExit, 2);
        EXPECT_EQ(r.strErr.substr(0, r.strErr.find('\n')), std::string("vorlix-pdftotext: ") + c.error);
    }
    EXPECT_FALSE(std::filesystem::exists(work.File("out")));
    EXPECT_FALSE(std::filesystem::exists(work.File("tree/a/x.txt")));
}

// GNU parallel starting one converter per PDF, four at a time, over a tree of same-named
// files: every text file of one whole run, byte for byte, and nothing else.
TEST_F(KeepTreeTest, RunsThroughGnuParallelLoseNothing)
{
    const std::string parallel = "/usr/bin/parallel";
    if (!std::filesystem::exists(parallel))
        GTEST_SKIP() << "GNU parallel is not installed";
    std::vector<std::string> sources;
    for (const char* folder : {"2023", "2024", "2024/q1", "old copies"})
        for (const auto& [fixture, name] : {std::pair{"latin", "x.pdf"}, std::pair{"greek", "report.pdf"}})
            sources.push_back(Copy(fixture, std::string("tree/") + folder + "/" + name));

    const std::string whole = work.File("whole"), shared = work.File("shared");
    std::vector<std::string> args{"-q", "-o", whole, "--keep-tree", work.File("tree")};
    args.insert(args.end(), sources.begin(), sources.end());
    const auto one = Tool(args);
    ASSERT_EQ(one.nExit, 0) << one.strErr;

    args = {"--will-cite",
            "-j",
            "4",
            "--halt",
            "never",
            TestUtil::BinFolder() + "vorlix-pdftotext",
            "-q",
            "-j",
            "1",
            "-o",
            shared,
            "--keep-tree",
            work.File("tree"),
            ":::"};
    args.insert(args.end(), sources.begin(), sources.end());
    const auto many = TestUtil::RunProgram(parallel, args);
    ASSERT_EQ(many.nExit, 0) << many.strErr;

    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(shared))
        if (entry.is_regular_file())
            texts.push_back(std::filesystem::relative(entry.path(), shared).string());
    EXPECT_EQ(texts.size(), sources.size());
    for (const std::string& text : texts)
        EXPECT_EQ(Text(shared + "/" + text), Text(whole + "/" + text)) << text;
    for (const char* folder : {"2023", "2024", "2024/q1", "old copies"})
        for (const char* name : {"x.txt", "report.txt"})
            EXPECT_FALSE(Text(shared + "/" + folder + "/" + name).empty()) << folder << "/" << name;
}
