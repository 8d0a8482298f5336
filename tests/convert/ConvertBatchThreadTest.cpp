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

#include <algorithm>
#include <filesystem>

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

    // Queues the fixtures as entries 0.. and checks the entries given.
    void Queue(const std::vector<std::string>& arrFixtures, const std::vector<int>& arrChecked)
    {
        for (std::size_t i = 0; i < arrFixtures.size(); ++i)
        {
            const std::string path = work.File("f" + std::to_string(i) + ".pdf");
            std::filesystem::copy_file(Fixtures::Path(arrFixtures[i]), path);
            queue.AddFile(path);
        }
        Check(arrChecked);
    }
    void Check(const std::vector<int>& arrChecked)
    {
        for (int i = 0; i < queue.GetCount(); ++i)
            queue.SetChecked(i, std::find(arrChecked.begin(), arrChecked.end(), i) != arrChecked.end());
    }
    // Sets up a batch run the way the progress dialog does, then runs it.
    int Run(IConvertRun& run)
    {
        queue.RebuildConvertList();
        CConvertJob job{app, queue.GetConvertList(), run, stop};
        return ConvertBatchThread(job);
    }
    std::string Out(int i) { return work.File("f" + std::to_string(i) + ".txt"); }
    static std::string Written(int nEntry, const std::string& strPath)
    {
        return "outcome:" + std::to_string(nEntry) + ":written:" + strPath;
    }

    CTestFolder data, work;
    CVorlixRIV2AzovApp app;
    CConvertQueue queue;
    CStopEvent stop;
    std::vector<std::string> opened;
};
} // namespace

TEST_F(ConvertBatchThreadTest, ConvertsTheCheckedRowsAndRecordsExactlyTheirOutcomes)
{
    Queue({"pages12", "latin", "nocopy", "gb"}, {0, 2, 3});
    queue.SetBeginPage(0, "5"); // a row's own range plays no part in a batch
    CRecordingRun run;
    EXPECT_EQ(Run(run), 0);
    // The refused row has no result to offer, only the reason.
    EXPECT_EQ(run.Outcomes(),
              (std::vector<std::string>{
                  Written(0, Out(0)), "outcome:2:refused:Copying of text from this document is not allowed.",
                  Written(3, Out(3))}));
    EXPECT_EQ(TestUtil::ReadFile(Out(0)), TestUtil::ReferenceText(work.File("f0.pdf"), "UTF-8", 1, 12));
    EXPECT_EQ(TestUtil::ReadFile(Out(3)), TestUtil::ReferenceText(work.File("f3.pdf"), "UTF-8", 1, 1));
    EXPECT_FALSE(TestUtil::Exists(Out(1)));
    EXPECT_FALSE(TestUtil::Exists(Out(2)));
    EXPECT_EQ(run.Shown(), std::vector<std::string>{"Copying of text from this document is not allowed."});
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
    Run(one);
    EXPECT_EQ(opened, std::vector<std::string>{"open:" + Out(1)});

    opened.clear();
    Check({0, 1});
    CRecordingRun two;
    Run(two);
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
    for (const char* source : {"d1/x.pdf", "d2/x.pdf", "d1/x.PDF"})
        queue.AddFile(work.File(source));
    CRecordingRun run;
    EXPECT_EQ(Run(run), 0);
    const std::string out = work.File("out") + "/";
    EXPECT_EQ(run.Outcomes(),
              (std::vector<std::string>{Written(0, out + "x.txt"), Written(1, out + "x (2).txt"),
                                        Written(2, out + "x (3).txt")}));
    EXPECT_EQ(TestUtil::ReadFile(out + "x.txt"),
              TestUtil::ReferenceText(work.File("d1/x.pdf"), "UTF-8", 1, 1));
    EXPECT_EQ(TestUtil::ReadFile(out + "x (2).txt"),
              TestUtil::ReferenceText(work.File("d2/x.pdf"), "UTF-8", 1, 1));
    EXPECT_EQ(TestUtil::ReadFile(out + "x (3).txt"),
              TestUtil::ReferenceText(work.File("d1/x.PDF"), "UTF-8", 1, 12));
}

TEST_F(ConvertBatchThreadTest, ADocumentWithoutPagesEndsTheRunThere)
{
    app.m_nOpenResult = 1;
    Queue({"latin", "pages0", "latin"}, {0, 1, 2});
    CRecordingRun run;
    EXPECT_EQ(Run(run), -1);
    const std::string message = "The '" + work.File("f1.pdf") +
                                "' file only contain 0 pages, please correct the page range in the setting "
                                "dialog and try again.";
    EXPECT_EQ(run.Outcomes(), (std::vector<std::string>{Written(0, Out(0)), "outcome:1:range:" + message}));
    EXPECT_FALSE(TestUtil::Exists(Out(2)));
    EXPECT_EQ(run.Shown().back(), message);
    EXPECT_TRUE(opened.empty());
}

TEST_F(ConvertBatchThreadTest, AStopBeforeTheThirdEntryLeavesTwoFilesConverted)
{
    app.m_nOpenResult = 1;
    Queue({"latin", "latin", "latin", "latin"}, {0, 1, 2, 3});
    StoppingRun run(stop, 2);
    EXPECT_EQ(Run(run), 0);
    EXPECT_EQ(run.Outcomes(), (std::vector<std::string>{Written(0, Out(0)), Written(1, Out(1))}));
    EXPECT_TRUE(TestUtil::Exists(Out(1)));
    EXPECT_FALSE(TestUtil::Exists(Out(2)));
    for (const auto& e : run.Events())
        EXPECT_NE(e, "text:Convert Finished.");
    EXPECT_TRUE(opened.empty());
}

TEST_F(ConvertBatchThreadTest, NothingToConvertEndsAtOnce)
{
    app.m_nOpenResult = 1;
    Queue({"latin"}, {});
    CRecordingRun run;
    EXPECT_EQ(Run(run), 0);
    EXPECT_TRUE(run.Events().empty());
    EXPECT_TRUE(opened.empty());
}
