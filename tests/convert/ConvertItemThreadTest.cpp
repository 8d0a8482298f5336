/*
 * Runs single queue rows through ConvertItemThread and checks the result by its return value, the
 * ordered events, the text file on disk and the recorded shell calls. Each test gets a fresh queue
 * of two copied documents, sets ranges or options on it, then calls Run, which joins the app, the
 * row's convert list, the event recorder and the stop event into one job. Settings must be in
 * place before Run, since the list is built from the queue at that moment.
 */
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
        // The order fixes the row numbers used below: row 0 is pages12, row 1 is invalid.
        for (const char* name : {"pages12", "invalid"})
        {
            const std::string path = work.File(std::string(name) + ".pdf");
            std::filesystem::copy_file(Fixtures::Path(name), path);
            queue.AddFile(path);
        }
        // Each shell request is recorded as its verb and path, so a test can tell opening a text
        // file from exploring a folder.
        CShellService::SetHook(
            [this](CShellService::Verb verb, const std::string& path)
            {
                opened.push_back((verb == CShellService::Verb::Open ? "open:" : "explore:") + path);
                return true;
            });
    }
    // The hook captures this fixture, so it must be cleared before the fixture and its opened list
    // are destroyed.
    void TearDown() override { CShellService::SetHook({}); }

    // Sets up the run of one row the way the progress dialog does, then runs it.
    int Run(int nItem)
    {
        CConvertJob job{app, queue.RowConvertList(nItem), run, stop};
        return ConvertItemThread(job);
    }
    std::string Source(int nItem)
    {
        return queue.GetEntries()[static_cast<std::size_t>(nItem)].strSourcePath;
    }

    CTestFolder data, work;
    CVorlixRIV2AzovApp app;
    CConvertQueue queue;
    CRecordingRun run;
    CStopEvent stop;
    std::vector<std::string> opened;
};
} // namespace

TEST_F(ConvertItemThreadTest, ConvertsTheRowsOwnRangeAndFinishes)
{
    queue.SetBeginPage(0, "5");
    queue.SetEndPage(0, "6");
    EXPECT_EQ(Run(0), 0);
    const std::string out = work.File("pages12.txt");
    EXPECT_EQ(TestUtil::ReadFile(out), TestUtil::ReferenceText(Source(0), "UTF-8", 5, 6));
    EXPECT_EQ(run.Events(), (std::vector<std::string>{"text:Converting pages12.pdf, please wait a moment...",
                                                      "outcome:0:written:" + out, "text:Convert Finished.",
                                                      "stop", "end"}));
    EXPECT_EQ(opened, std::vector<std::string>{"open:" + out});
}

TEST_F(ConvertItemThreadTest, ARefusedFileStillFinishesTheRun)
{
    app.m_nOpenResult = 2; // only exactly 1 opens
    EXPECT_EQ(Run(1), 0);
    EXPECT_EQ(run.Events(), (std::vector<std::string>{"text:Converting invalid.pdf, please wait a moment...",
                                                      "show:Not a valid pdf file!",
                                                      "outcome:1:refused:Not a valid pdf file!",
                                                      "text:Convert Finished.", "stop", "end"}));
    EXPECT_TRUE(opened.empty());
}

// A text file left by an earlier run is not opened as if it were this run's result.
TEST_F(ConvertItemThreadTest, ARefusalOpensNoStaleTextFile)
{
    app.m_nOpenResult = 1;
    TestUtil::WriteFile(work.File("invalid.txt"), "from an earlier run");
    queue.SetOutcome(1, {CEntryOutcome::EKind::Written, work.File("invalid.txt"), ""});
    EXPECT_EQ(Run(1), 0);
    EXPECT_TRUE(opened.empty());
    // The entry no longer offers the old file as its result.
    EXPECT_EQ(run.Outcomes(), std::vector<std::string>{"outcome:1:refused:Not a valid pdf file!"});
    EXPECT_EQ(TestUtil::ReadFile(work.File("invalid.txt")), "from an earlier run");
}

TEST_F(ConvertItemThreadTest, ARefusedRangeEndsWithoutFinishing)
{
    // The document has 12 pages, so 13 to 20 lies wholly past its end.
    queue.SetBeginPage(0, "13");
    queue.SetEndPage(0, "20");
    EXPECT_EQ(Run(0), -1);
    const auto events = run.Events();
    // Stops the test here on a wrong count, as the lines below index events 1 and 2.
    ASSERT_EQ(events.size(), 3u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(events[1].rfind("show:The '", 0), 0u);
    // Dropping the 5 characters of "show:" leaves the message, which the outcome must repeat
    // exactly.
    EXPECT_EQ(events[2], "outcome:0:range:" + events[1].substr(5));
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(TestUtil::Exists(work.File("pages12.txt")));
}

TEST_F(ConvertItemThreadTest, NoRowOrAStopDoesNothing)
{
    // Only rows 0 and 1 exist, so -1 and 7 fall outside on either side.
    EXPECT_EQ(Run(-1), -1);
    EXPECT_EQ(Run(7), -1);
    stop.Set();
    // A stop set beforehand gives 0, unlike the -1 of a missing row, though neither reports an
    // event.
    EXPECT_EQ(Run(0), 0);
    EXPECT_TRUE(run.Events().empty());
    EXPECT_TRUE(opened.empty());
}
