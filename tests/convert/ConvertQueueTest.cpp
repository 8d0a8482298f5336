#include "convert/ConvertQueue.h"
#include "convert/ConvertTexts.h"
#include "support/FakeQueueList.h"
#include "support/Fixtures.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
class ConvertQueueTest : public ::testing::Test
{
protected:
    std::string Copy(const std::string& strFixture, const std::string& strName)
    {
        std::filesystem::copy_file(Fixtures::Path(strFixture), work.File(strName));
        return work.File(strName);
    }
    // Every row still shows the file of its own entry.
    void ExpectPaired()
    {
        ASSERT_EQ(list.m_arrRows.size(), queue.m_arrSourcePaths.size());
        for (std::size_t i = 0; i < list.m_arrRows.size(); ++i)
            EXPECT_EQ(list.m_arrRows[i].cells.arrText[1],
                      std::filesystem::path(queue.m_arrSourcePaths[i]).filename());
    }

    CTestFolder work;
    CFakeQueueList list;
    CConvertQueue queue{&list};
};
} // namespace

TEST_F(ConvertQueueTest, ARowShowsTheFileItsSizeAndPages)
{
    const std::string a = Copy("pages12", "Report.final.PDF");
    queue.AddFile(a);
    ASSERT_EQ(list.m_arrRows.size(), 1u);
    const auto size = std::filesystem::file_size(a) / 1024;
    const CQueueRow expected{{" ", "Report.final.PDF", std::to_string(size), "12", "1", "12", ""}};
    for (int c = 0; c < CQueueRow::kColumns; ++c)
        EXPECT_EQ(list.m_arrRows[0].cells.arrText[c], expected.arrText[c]) << c;
    EXPECT_EQ(queue.m_arrSourcePaths, std::vector<std::string>{a});
    EXPECT_EQ(list.m_arrRecent, std::vector<std::string>{a});
    EXPECT_TRUE(list.m_arrMessages.empty());
}

TEST_F(ConvertQueueTest, TheSamePathTwiceWarnsOnceAndKeepsOneRow)
{
    const std::string a = Copy("latin", "A.pdf");
    const std::string lower = work.File("a.pdf");
    std::filesystem::copy_file(a, lower);
    queue.AddFile(a);
    queue.AddFile(a);
    queue.AddFile(lower); // another name: another row
    EXPECT_EQ(list.m_arrRows.size(), 2u);
    EXPECT_EQ(list.m_arrMessages, std::vector<std::string>{"warning:" + a + "\nhas been added."});
    EXPECT_EQ(list.m_arrRecent, (std::vector<std::string>{a, lower}));
    ExpectPaired();
}

TEST_F(ConvertQueueTest, RefusedFilesGetARowWithoutPages)
{
    queue.AddFile(Copy("nocopy", "locked.pdf"));
    queue.AddFile(Copy("invalid", "bad.pdf"));
    EXPECT_EQ(list.m_arrMessages, (std::vector<std::string>{ConvertTexts::kNoCopy, ConvertTexts::kNotValid}));
    ASSERT_EQ(list.m_arrRows.size(), 2u);
    for (const auto& row : list.m_arrRows)
    {
        EXPECT_EQ(row.cells.arrText[3], "0");
        EXPECT_EQ(row.cells.arrText[4], "1");
        EXPECT_EQ(row.cells.arrText[5], "0");
    }
}

TEST_F(ConvertQueueTest, AVanishedFileAddsNoRowButStaysRecent)
{
    queue.AddFile(work.File("gone.pdf"));
    queue.AddFile(Copy("latin", "b.pdf"));
    EXPECT_EQ(list.m_arrRows.size(), 1u);
    EXPECT_EQ(list.m_arrRecent.front(), work.File("gone.pdf"));
    ExpectPaired();
}

TEST_F(ConvertQueueTest, RemovingKeepsRowsAndPathsPaired)
{
    for (const char* name : {"r0.pdf", "r1.pdf", "r2.pdf", "r3.pdf"})
        queue.AddFile(Copy("latin", name));
    EXPECT_FALSE(queue.CanRemove());
    queue.RemoveSelectedFile(); // nothing selected: nothing happens
    list.m_nSelected = 2;
    EXPECT_TRUE(queue.CanRemove());
    queue.RemoveSelectedFile();
    EXPECT_EQ(queue.m_arrSourcePaths,
              (std::vector<std::string>{work.File("r0.pdf"), work.File("r1.pdf"), work.File("r3.pdf")}));
    ExpectPaired();

    queue.m_arrResultPaths = {"kept"};
    queue.RemoveAllFiles();
    EXPECT_FALSE(queue.CanRemoveAll());
    EXPECT_TRUE(queue.m_arrSourcePaths.empty());
    EXPECT_EQ(queue.m_arrResultPaths, std::vector<std::string>{"kept"});
    queue.AddFile(work.File("r1.pdf"));
    EXPECT_EQ(queue.m_arrSourcePaths, std::vector<std::string>{work.File("r1.pdf")});
    ExpectPaired();
}

TEST_F(ConvertQueueTest, TheConversionListFollowsTheChecks)
{
    for (const char* name : {"c0.pdf", "c1.pdf", "c2.pdf"})
        queue.AddFile(Copy("latin", name));
    list.m_arrRows[1].bChecked = false;
    EXPECT_TRUE(queue.CanStartConvert());
    EXPECT_EQ(queue.m_arrConvertPaths,
              (std::vector<CConvertQueue::ConvertEntry>{{0, work.File("c0.pdf")}, {2, work.File("c2.pdf")}}));
    for (auto& row : list.m_arrRows)
        row.bChecked = false;
    EXPECT_FALSE(queue.CanStartConvert());
    list.m_arrRows[2].bChecked = true;
    EXPECT_TRUE(queue.CanStartConvert());
}

TEST(FormatThousandsTest, GroupsOfThreeFromTheRight)
{
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0"}, {"999", "999"}, {"1000", "1,000"}, {"123456", "123,456"}, {"1234567", "1,234,567"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(CConvertQueue::FormatThousands(in), out);
}

TEST(MakeRowTest, SizeInWholeKilobytes)
{
    EXPECT_EQ(CConvertQueue::MakeRow("/a.pdf", 1048575, 1).arrText[2], "1,023");
    EXPECT_EQ(CConvertQueue::MakeRow("/a.pdf", 1048576, 1).arrText[2], "1,024");
    EXPECT_EQ(CConvertQueue::MakeRow("/a.pdf", 500, 1).arrText[2], "0");
    EXPECT_EQ(CConvertQueue::MakeRow("/a.pdf", 6ULL << 40, 1).arrText[2], "6,442,450,944");
}
