#include "convert/ConvertBatchThread.h"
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
#include <map>

namespace
{
// Stops the run after a given number of files have started.
class StoppingRun : public CRecordingRun
{
public:
    StoppingRun(CStopEvent& stop, int nAfter) : m_stop(stop), m_nAfter(nAfter) {}
    void SetMessageText(const std::string& strText) override
    {
        CRecordingRun::SetMessageText(strText);
        if (strText.rfind("Converting", 0) == 0 && --m_nAfter == 0)
            m_stop.Set();
    }

private:
    CStopEvent& m_stop;
    int m_nAfter;
};

class ConvertBatchThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestUtil::PrepareApp(app, data.Path());
        app.m_nTextEncoding = 2;
        app.m_nOpenResult = 0;
        CShellService::SetHook(
            [this](CShellService::Verb verb, const std::string& path)
            {
                opened.push_back((verb == CShellService::Verb::Open ? "open:" : "explore:") + path);
                return true;
            });
    }
    void TearDown() override { CShellService::SetHook({}); }

    // Queues the fixtures as rows 0.. and checks the rows given.
    void Queue(const std::vector<std::string>& arrFixtures, const std::vector<int>& arrChecked)
    {
        for (std::size_t i = 0; i < arrFixtures.size(); ++i)
        {
            const std::string path = work.File("f" + std::to_string(i) + ".pdf");
            std::filesystem::copy_file(Fixtures::Path(arrFixtures[i]), path);
            queue.m_arrSourcePaths.push_back(path);
        }
        for (int row : arrChecked)
            queue.m_arrConvertPaths.emplace_back(row, queue.m_arrSourcePaths[static_cast<std::size_t>(row)]);
    }
    std::string Out(int i) { return work.File("f" + std::to_string(i) + ".txt"); }
    std::vector<std::string> Captions(const CRecordingRun& r)
    {
        std::vector<std::string> captions;
        for (const auto& e : r.Events())
            if (e.rfind("caption:", 0) == 0)
                captions.push_back(e);
        return captions;
    }

    CTestFolder data, work;
    CVorlixRIV2AzovApp app;
    CConvertQueue queue;
    CStopEvent stop;
    std::vector<std::string> opened;
};
} // namespace

TEST_F(ConvertBatchThreadTest, ConvertsTheCheckedRowsAndMarksExactlyThem)
{
    Queue({"pages12", "latin", "nocopy", "gb"}, {0, 2, 3});
    CRecordingRun run;
    run.SetCell(0, 4, "5"); // a row's own range plays no part in a batch
    CConvertJob job{app, queue, run, stop};
    EXPECT_EQ(ConvertBatchThread(job), 0);
    // The refused row is not offered a result it does not have.
    EXPECT_EQ(Captions(run), (std::vector<std::string>{"caption:0:Open Result", "caption:3:Open Result"}));
    EXPECT_EQ(TestUtil::ReadFile(Out(0)), TestUtil::ReferenceText(work.File("f0.pdf"), "UTF-8", 1, 12));
    EXPECT_EQ(TestUtil::ReadFile(Out(3)), TestUtil::ReferenceText(work.File("f3.pdf"), "UTF-8", 1, 1));
    EXPECT_FALSE(TestUtil::Exists(Out(1)));
    EXPECT_FALSE(TestUtil::Exists(Out(2)));
    EXPECT_EQ(run.Shown(), std::vector<std::string>{"Copying of text from this document is not allowed."});
    EXPECT_EQ(queue.m_arrResultPaths, (std::vector<std::string>{Out(0), Out(3)}));
    EXPECT_EQ(queue.m_mapWrittenPaths, (std::map<std::string, std::string>{{work.File("f0.pdf"), Out(0)},
                                                                           {work.File("f3.pdf"), Out(3)}}));
    const auto events = run.Events();
    EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()),
              (std::vector<std::string>{"text:Convert Finished.", "stop", "end"}));
    EXPECT_TRUE(opened.empty());
}

TEST_F(ConvertBatchThreadTest, OpensTheOneTextFileOrTheFirstResultsFolder)
{
    app.m_nOpenResult = 1;
    Queue({"latin", "latin"}, {1});
    CRecordingRun one;
    CConvertJob job1{app, queue, one, stop};
    ConvertBatchThread(job1);
    EXPECT_EQ(opened, std::vector<std::string>{"open:" + Out(1)});

    opened.clear();
    queue.m_arrConvertPaths = {{0, work.File("f0.pdf")}, {1, work.File("f1.pdf")}};
    CRecordingRun two;
    CConvertJob job2{app, queue, two, stop};
    ConvertBatchThread(job2);
    EXPECT_EQ(opened, std::vector<std::string>{"explore:" + work.Path() + "/"});
}

// Two sources whose text files would share a name get distinct files, and each row's
// result is its own file; a file left by an earlier run is replaced as usual.
TEST_F(ConvertBatchThreadTest, SameNamedSourcesGetDistinctTextFiles)
{
    std::filesystem::create_directories(work.File("d1"));
    std::filesystem::create_directories(work.File("d2"));
    std::filesystem::copy_file(Fixtures::Path("latin"), work.File("d1/x.pdf"));
    std::filesystem::copy_file(Fixtures::Path("gb"), work.File("d2/x.pdf"));
    std::filesystem::copy_file(Fixtures::Path("pages12"), work.File("d1/x.PDF"));
    app.m_nOutputPath = 1;
    app.m_strSavePath = work.File("out");
    std::filesystem::create_directories(app.m_strSavePath);
    TestUtil::WriteFile(work.File("out/x.txt"), "from an earlier run");
    queue.m_arrSourcePaths = {work.File("d1/x.pdf"), work.File("d2/x.pdf"), work.File("d1/x.PDF")};
    queue.m_arrConvertPaths = {
        {0, queue.m_arrSourcePaths[0]}, {1, queue.m_arrSourcePaths[1]}, {2, queue.m_arrSourcePaths[2]}};
    CRecordingRun run;
    CConvertJob job{app, queue, run, stop};
    EXPECT_EQ(ConvertBatchThread(job), 0);
    const std::string out = work.File("out") + "/";
    EXPECT_EQ(queue.m_arrResultPaths,
              (std::vector<std::string>{out + "x.txt", out + "x (2).txt", out + "x (3).txt"}));
    EXPECT_EQ(TestUtil::ReadFile(out + "x.txt"),
              TestUtil::ReferenceText(work.File("d1/x.pdf"), "UTF-8", 1, 1));
    EXPECT_EQ(TestUtil::ReadFile(out + "x (2).txt"),
              TestUtil::ReferenceText(work.File("d2/x.pdf"), "UTF-8", 1, 1));
    EXPECT_EQ(TestUtil::ReadFile(out + "x (3).txt"),
              TestUtil::ReferenceText(work.File("d1/x.PDF"), "UTF-8", 1, 12));
    EXPECT_EQ(queue.m_mapWrittenPaths.at(work.File("d2/x.pdf")), out + "x (2).txt");
}

TEST_F(ConvertBatchThreadTest, ADocumentWithoutPagesEndsTheRunThere)
{
    app.m_nOpenResult = 1;
    Queue({"latin", "pages0", "latin"}, {0, 1, 2});
    CRecordingRun run;
    CConvertJob job{app, queue, run, stop};
    EXPECT_EQ(ConvertBatchThread(job), -1);
    EXPECT_EQ(Captions(run), std::vector<std::string>{"caption:0:Open Result"});
    EXPECT_FALSE(TestUtil::Exists(Out(2)));
    const auto events = run.Events();
    EXPECT_EQ(events.back().rfind("show:The '" + work.File("f1.pdf") + "' file only contain 0 pages", 0), 0u);
    EXPECT_TRUE(opened.empty());
}

TEST_F(ConvertBatchThreadTest, AStopBeforeTheThirdEntryLeavesTwoFilesConverted)
{
    app.m_nOpenResult = 1;
    Queue({"latin", "latin", "latin", "latin"}, {0, 1, 2, 3});
    StoppingRun run(stop, 2);
    CConvertJob job{app, queue, run, stop};
    EXPECT_EQ(ConvertBatchThread(job), 0);
    EXPECT_EQ(Captions(run), (std::vector<std::string>{"caption:0:Open Result", "caption:1:Open Result"}));
    EXPECT_TRUE(TestUtil::Exists(Out(1)));
    EXPECT_FALSE(TestUtil::Exists(Out(2)));
    for (const auto& e : run.Events())
        EXPECT_NE(e, "text:Convert Finished.");
    EXPECT_TRUE(opened.empty());
}

TEST_F(ConvertBatchThreadTest, NothingToConvertEndsAtOnce)
{
    queue.m_arrResultPaths = {"old"};
    CRecordingRun run;
    CConvertJob job{app, queue, run, stop};
    EXPECT_EQ(ConvertBatchThread(job), 0);
    EXPECT_TRUE(run.Events().empty());
    EXPECT_TRUE(queue.m_arrResultPaths.empty());
}
