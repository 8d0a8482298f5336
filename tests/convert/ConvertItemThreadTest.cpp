#include "convert/ConvertItemThread.h"
#include "app/VorlixRIV2AzovApp.h"
#include "convert/ConvertJob.h"
#include "convert/ConvertQueue.h"
#include "platform/ShellService.h"
#include "platform/StopEvent.h"
#include "support/Fixtures.h"
#include "support/RecordingRun.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
class ConvertItemThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestUtil::PrepareApp(app, data.Path());
        app.m_nTextEncoding = 2;
        for (const char* name : {"pages12", "invalid"})
        {
            const std::string path = work.File(std::string(name) + ".pdf");
            std::filesystem::copy_file(Fixtures::Path(name), path);
            queue.m_arrSourcePaths.push_back(path);
        }
        CShellService::SetHook(
            [this](CShellService::Verb verb, const std::string& path)
            {
                opened.push_back((verb == CShellService::Verb::Open ? "open:" : "explore:") + path);
                return true;
            });
    }
    void TearDown() override { CShellService::SetHook({}); }

    int Run(int nItem) { return ConvertItemThread(job, nItem); }

    CTestFolder data, work;
    CVorlixRIV2AzovApp app;
    CConvertQueue queue;
    CRecordingRun run;
    CStopEvent stop;
    CConvertJob job{app, queue, run, stop};
    std::vector<std::string> opened;
};
} // namespace

TEST_F(ConvertItemThreadTest, ConvertsTheRowsOwnRangeAndFinishes)
{
    run.SetCell(0, 4, "5");
    run.SetCell(0, 5, "6");
    EXPECT_EQ(Run(0), 0);
    const std::string out = work.File("pages12.txt");
    EXPECT_EQ(TestUtil::ReadFile(out), TestUtil::ReferenceText(queue.m_arrSourcePaths[0], "UTF-8", 5, 6));
    EXPECT_EQ(run.Events(), (std::vector<std::string>{"text:Converting pages12.pdf, please wait a moment...",
                                                      "text:Convert Finished.", "stop", "end"}));
    EXPECT_EQ(opened, std::vector<std::string>{"open:" + out});
}

TEST_F(ConvertItemThreadTest, ARefusedFileStillFinishesTheRun)
{
    app.m_nOpenResult = 2; // only exactly 1 opens
    EXPECT_EQ(Run(1), 0);
    EXPECT_EQ(run.Events(), (std::vector<std::string>{"text:Converting invalid.pdf, please wait a moment...",
                                                      "show:Not a valid pdf file!", "text:Convert Finished.",
                                                      "stop", "end"}));
    EXPECT_TRUE(opened.empty());
}

// A text file left by an earlier run is not opened as if it were this run's result.
TEST_F(ConvertItemThreadTest, ARefusalOpensNoStaleTextFile)
{
    app.m_nOpenResult = 1;
    TestUtil::WriteFile(work.File("invalid.txt"), "from an earlier run");
    queue.m_mapWrittenPaths[queue.m_arrSourcePaths[1]] = work.File("invalid.txt");
    EXPECT_EQ(Run(1), 0);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(queue.m_mapWrittenPaths.count(queue.m_arrSourcePaths[1]), 0u);
    EXPECT_EQ(TestUtil::ReadFile(work.File("invalid.txt")), "from an earlier run");
}

TEST_F(ConvertItemThreadTest, ARefusedRangeEndsWithoutFinishing)
{
    run.SetCell(0, 4, "13");
    run.SetCell(0, 5, "20");
    EXPECT_EQ(Run(0), -1);
    const auto events = run.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].rfind("show:The '", 0), 0u);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(TestUtil::Exists(work.File("pages12.txt")));
}

TEST_F(ConvertItemThreadTest, NoRowOrAStopDoesNothing)
{
    EXPECT_EQ(Run(-1), -1);
    EXPECT_EQ(Run(7), -1);
    stop.Set();
    EXPECT_EQ(Run(0), 0);
    EXPECT_TRUE(run.Events().empty());
    EXPECT_TRUE(opened.empty());
}
