// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Path.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

// Checks how CPath takes a path apart and reads a file's size. Each case gives an input and its
// three expected parts; joined again, these are also the expected file name and whole path, so
// surrounding quotes must be gone from both.
struct PathCase
{
    const char* input;
    const char* folder;
    const char* title;
    const char* ext;
};

TEST(PathTest, SplitsIntoFolderTitleAndExtension)
{
    // The last dot of the file name starts the extension, and a dot in a folder's name does not
    // count. A name with nothing before its only dot is dropped: "/docs/.pdf" leaves just
    // "/docs/".
    const PathCase cases[] = {
        {"/docs/Report.final.PDF", "/docs/", "Report.final", ".PDF"},
        {"\"/docs/Report.final.PDF\"", "/docs/", "Report.final", ".PDF"},
        {"C:/Docs/a.pdf", "C:/Docs/", "a", ".pdf"},
        {"a.pdf", "", "a", ".pdf"},
        {"/docs/.pdf", "/docs/", "", ""},
        {"/docs/README", "/docs/", "README", ""},
        {"/docs/back\\slash.pdf", "/docs/", "back\\slash", ".pdf"}, // a name character on Linux
        {"/a.b/c", "/a.b/", "c", ""},
        {"", "", "", ""},
        {"\"\"", "", "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.input);
        const CPath path(c.input);
        EXPECT_EQ(path.GetFolder(), c.folder);
        EXPECT_EQ(path.GetFileTitle(), c.title);
        EXPECT_EQ(path.GetExtension(), c.ext);
        EXPECT_EQ(path.GetFileName(), std::string(c.title) + c.ext);
        EXPECT_EQ(path.GetPath(), std::string(c.folder) + c.title + c.ext);
    }
}

TEST(PathTest, LongPathsAreKeptWhole)
{
    // Names of 300 and 400 characters exceed the 255 bytes Linux file systems commonly allow, so
    // the splitting must work on the text alone.
    const std::string folder = "/" + std::string(300, 'd') + "/";
    const std::string title(400, 't');
    const CPath path(folder + title + ".pdf");
    EXPECT_EQ(path.GetFolder(), folder);
    EXPECT_EQ(path.GetFileTitle(), title);
}

TEST(PathTest, FileInfoReadsTheSizeOfARegularFileOnly)
{
    CTestFolder folder;
    TestUtil::WriteFile(folder.File("a.pdf"), std::string(1500, 'x'));
    CPath file(folder.File("a.pdf"));
    EXPECT_TRUE(file.GetFileInfo());
    EXPECT_EQ(file.GetFileSize(), 1500u);
    EXPECT_EQ(file.m_info.nSizeLow, 1500u);

    for (const std::string& bad : {folder.File("missing.pdf"), folder.Path(), std::string()})
    {
        CPath path(bad);
        EXPECT_FALSE(path.GetFileInfo()) << bad;
        EXPECT_EQ(path.GetFileSize(), 0u);
    }
}
