// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/ConvertJob.h"
#include "app/EncodingTable.h"
#include "app/VorlixRIV2AzovApp.h"
#include "convert/ConvertQueue.h"
#include "support/Fixtures.h"
#include "support/HookRecorder.h"
#include "support/RecordingRun.h"
#include "support/ScannedPages.h"
#include "support/ScopedEnvironment.h"
#include "support/TestFolders.h"
#include "worker/LocalEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <numeric>
#include <sstream>
#include <thread>

#include <unistd.h>

namespace
{
class ConvertJobTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestUtil::PrepareApp(app, data.Path());
        app.m_nTextEncoding = 2;
        app.m_nOpenResult = 0;
        hooks.bMarkVerbs = true;
    }

    // Queues copies of the fixtures as entries 0.. (f0.pdf, ...) and checks the entries given.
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
    // Runs the items as the window does, three workers at once unless adjust says otherwise.
    int RunJob(std::vector<CConvertItem> items, const std::function<void(CRunPlan&)>& adjust = {},
               const std::function<void(CConvertJob&)>& attach = {})
    {
        CRunPlan plan = TestUtil::MakePlan(app, std::move(items));
        plan.nJobs = 3;
        if (adjust)
            adjust(plan);
        CConvertJob job(std::move(plan));
        run.Attach(job);
        if (attach)
            attach(job);
        job.Start();
        return job.Wait();
    }
    // A batch run of the checked entries.
    int RunBatch(const std::function<void(CRunPlan&)>& adjust = {})
    {
        queue.RebuildConvertList();
        return RunJob(queue.GetConvertList(), adjust);
    }
    std::string Out(int i) { return work.File("f" + std::to_string(i) + ".txt"); }
    static std::string Written(int nEntry, const std::string& strPath)
    {
        return "outcome:" + std::to_string(nEntry) + ":written:" + strPath;
    }
    // The files of the work folder whose names start with a dot: temporary text files.
    std::vector<std::string> HiddenFiles()
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(work.Path()))
            if (e.path().filename().string().front() == '.')
                names.push_back(e.path().filename().string());
        return names;
    }

    CHookRecorder hooks; // outlives the runs
    CTestFolder data, work;
    CVorlixRIV2AzovApp app;
    CConvertQueue queue;
    CRecordingRun run;
};

// The text of pages 1..nLast converted in this process, without workers.
std::string SingleProcessText(const CVorlixRIV2AzovApp& app, const std::string& strSource, int nLast)
{
    CLocalEngine engine(app.m_strCMapConfigFile, app.GetTextEncodingName());
    std::string text;
    CTextNotes notes;
    if (engine.Open(strSource, {}).eStatus == EEngineStatus::Ok)
        engine.WriteText(
            1, nLast,
            [&text](const char* pData, std::size_t nSize)
            {
                text.append(pData, nSize);
                return true;
            },
            {}, {}, notes);
    return text;
}

} // namespace

TEST_F(ConvertJobTest, ConvertsTheCheckedRowsAndReportsThemInOrder)
{
    Queue({"pages12", "latin", "nocopy", "gb", "invalid", "greek"}, {0, 2, 3, 4, 5});
    queue.SetBeginPage(0, "5"); // a range typed in a row holds in a batch too
    EXPECT_EQ(RunBatch(), 0);
    // Whatever order the workers finish in, the outcomes and messages follow the rows.
    EXPECT_EQ(run.Outcomes(),
              (std::vector<std::string>{
                  Written(0, Out(0)), "outcome:2:refused:Copying of text from this document is not allowed.",
                  Written(3, Out(3)), "outcome:4:refused:Not a valid pdf file!", Written(5, Out(5))}));
    EXPECT_EQ(run.Shown(), (std::vector<std::string>{"Copying of text from this document is not allowed.",
                                                     "Not a valid pdf file!"}));
    EXPECT_EQ(TestUtil::ReadFile(Out(0)), TestUtil::ReferenceText(work.File("f0.pdf"), "UTF-8", 5, 12));
    EXPECT_EQ(TestUtil::ReadFile(Out(3)), TestUtil::ReferenceText(work.File("f3.pdf"), "UTF-8", 1, 1));
    EXPECT_FALSE(TestUtil::Exists(Out(1)));
    EXPECT_FALSE(TestUtil::Exists(Out(2)));
    const auto events = run.Events();
    EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()),
              (std::vector<std::string>{"text:Convert Finished.", "stop", "end"}));
    EXPECT_TRUE(hooks.Opened().empty());
    // The workers end with the run.
    EXPECT_TRUE(TestUtil::ChildProcesses(getpid(), "vorlix-").empty());
}

TEST_F(ConvertJobTest, OpensTheOneTextFileOrTheFirstResultsFolder)
{
    app.m_nOpenResult = 1;
    Queue({"latin", "latin"}, {1});
    RunBatch();
    EXPECT_EQ(hooks.Opened(), std::vector<std::string>{"open:" + Out(1)});

    hooks.Clear();
    Check({0, 1});
    RunBatch();
    EXPECT_EQ(hooks.Opened(), std::vector<std::string>{"explore:" + work.Path()});
}

// Two sources whose text files would share a name get distinct files, and each row's
// result is its own file; a file left by an earlier run is replaced as usual.
TEST_F(ConvertJobTest, SameNamedSourcesGetDistinctTextFiles)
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
    EXPECT_EQ(RunBatch(), 0);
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

// A document without pages refuses that file alone: the batch goes on and finishes.
TEST_F(ConvertJobTest, ADocumentWithoutPagesIsRefusedAloneInABatch)
{
    app.m_nOpenResult = 1;
    Queue({"latin", "pages0", "latin"}, {0, 1, 2});
    EXPECT_EQ(RunBatch([](CRunPlan& plan) { plan.nJobs = 1; }), 0);
    const std::string message =
        "The file '" + work.File("f1.pdf") + "' has no pages, so there is nothing to convert.";
    EXPECT_EQ(run.Outcomes(), (std::vector<std::string>{Written(0, Out(0)), "outcome:1:range:" + message,
                                                        Written(2, Out(2))}));
    EXPECT_EQ(run.Shown(), std::vector<std::string>{message});
    EXPECT_EQ(hooks.Opened(), std::vector<std::string>{"explore:" + work.Path()});
}

// Stop ends the file under way at once: it keeps its old text file, its row says it was
// stopped, the files before it keep their results and the later ones are not started.
TEST_F(ConvertJobTest, AStopEndsTheFileUnderWayAndKeepsItsOldText)
{
    app.m_nOpenResult = 1;
    Queue({"latin", "latin", "pages1500", "latin"}, {0, 1, 2, 3});
    TestUtil::WriteFile(Out(2), "from an earlier run");
    const int nResult =
        RunJob((queue.RebuildConvertList(), queue.GetConvertList()), [](CRunPlan& plan) { plan.nJobs = 1; },
               [](CConvertJob& job)
               {
                   // Pressed while the long file is being converted.
                   QObject::connect(
                       &job, &CConvertJob::PageProgress, &job,
                       [&job](int nIndex, int, int)
                       {
                           if (nIndex == 2)
                               job.Stop();
                       },
                       Qt::DirectConnection);
               });
    EXPECT_EQ(nResult, 0);
    EXPECT_EQ(run.Outcomes(), (std::vector<std::string>{Written(0, Out(0)), Written(1, Out(1)),
                                                        "outcome:2:stopped", "outcome:3:not reached"}));
    EXPECT_EQ(TestUtil::ReadFile(Out(2)), "from an earlier run");
    EXPECT_FALSE(TestUtil::Exists(Out(3)));
    EXPECT_TRUE(HiddenFiles().empty());
    for (const auto& e : run.Events())
        EXPECT_NE(e, "text:Convert Finished.");
    EXPECT_TRUE(hooks.Opened().empty());
    EXPECT_TRUE(TestUtil::ChildProcesses(getpid(), "vorlix-").empty());
}

TEST_F(ConvertJobTest, NothingToConvertEndsAtOnce)
{
    app.m_nOpenResult = 1;
    Queue({"latin"}, {});
    EXPECT_EQ(RunBatch(), 0);
    EXPECT_TRUE(run.Events().empty());
    EXPECT_TRUE(hooks.Opened().empty());
}

TEST_F(ConvertJobTest, ARowRunConvertsItsOwnRangeAndFinishes)
{
    app.m_nOpenResult = 1;
    Queue({"pages12"}, {0});
    queue.SetBeginPage(0, "5");
    queue.SetEndPage(0, "6");
    EXPECT_EQ(RunJob(queue.RowConvertList(0)), 0);
    EXPECT_EQ(TestUtil::ReadFile(Out(0)), TestUtil::ReferenceText(work.File("f0.pdf"), "UTF-8", 5, 6));
    EXPECT_EQ(run.Events(),
              (std::vector<std::string>{"text:Converting f0.pdf, please wait a moment...", Written(0, Out(0)),
                                        "text:Convert Finished.", "stop", "end"}));
    EXPECT_EQ(hooks.Opened(), std::vector<std::string>{"open:" + Out(0)});
}

// A refused file still finishes a row's run, and a text file left by an earlier run is
// neither opened as if it were this run's result nor touched.
TEST_F(ConvertJobTest, ARefusedRowFinishesTheRunAndOpensNoStaleTextFile)
{
    app.m_nOpenResult = 1;
    Queue({"invalid"}, {0});
    TestUtil::WriteFile(Out(0), "from an earlier run");
    EXPECT_EQ(RunJob(queue.RowConvertList(0)), 0);
    EXPECT_EQ(run.Events(), (std::vector<std::string>{"text:Converting f0.pdf, please wait a moment...",
                                                      "show:Not a valid pdf file!",
                                                      "outcome:0:refused:Not a valid pdf file!",
                                                      "text:Convert Finished.", "stop", "end"}));
    EXPECT_TRUE(hooks.Opened().empty());
    EXPECT_EQ(TestUtil::ReadFile(Out(0)), "from an earlier run");
}

TEST_F(ConvertJobTest, ARefusedRowRangeEndsWithoutFinishing)
{
    Queue({"pages12"}, {0});
    queue.SetBeginPage(0, "13");
    queue.SetEndPage(0, "20");
    // As the window runs one row: its refused range ends the run.
    EXPECT_EQ(RunJob(queue.RowConvertList(0), [](CRunPlan& plan) { plan.bRangeRefusalEndsRun = true; }), -1);
    const auto events = run.Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].rfind("show:The '", 0), 0u);
    EXPECT_EQ(events[2], "outcome:0:range:" + events[1].substr(5));
    EXPECT_TRUE(hooks.Opened().empty());
    EXPECT_FALSE(TestUtil::Exists(Out(0)));
}

// However many workers convert and however a file is cut into pieces, the text files are
// the engine's own text of the pages, byte for byte: the seams (page breaks, line ends,
// the last page) leave no trace, in any encoding.
TEST_F(ConvertJobTest, TextIsTheSameForAnyWorkerCountAndSplit)
{
    int nScripts = 0;
    const Fixtures::Script* scripts = Fixtures::Scripts(&nScripts);
    std::vector<std::pair<std::string, std::string>> corpus; // fixture, encoding name
    for (int i = 0; i < nScripts; ++i)
        corpus.emplace_back(scripts[i].name, scripts[i].encoding);
    corpus.emplace_back("pages12", "UTF-8");
    corpus.emplace_back("pages1500", "UTF-8");
    // What the engine writes in this process, without workers.
    std::vector<std::string> references;
    for (const auto& [fixture, encoding] : corpus)
    {
        app.m_nTextEncoding = CEncodingTable::FindEngineName(encoding);
        const int nLast = fixture == "pages1500" ? 1000 : (fixture == "pages12" ? 12 : 1);
        references.push_back(SingleProcessText(app, Fixtures::Path(fixture), nLast));
        ASSERT_FALSE(references.back().empty()) << fixture;
    }

    for (const int nJobs : {1, 2, 4})
        for (const int nSplit : {CRunPlan::kSplitPages, 3})
        {
            SCOPED_TRACE("jobs " + std::to_string(nJobs) + ", split over " + std::to_string(nSplit) +
                         " pages");
            // One run per encoding, all its files at once.
            for (std::size_t i = 0; i < corpus.size(); ++i)
            {
                app.m_nTextEncoding = CEncodingTable::FindEngineName(corpus[i].second);
                std::vector<CConvertItem> items;
                const std::string source = Fixtures::Path(corpus[i].first);
                const std::string output = work.File(corpus[i].first + ".txt");
                items.push_back({-1, source, CRangeRules::Batch(source), {}, {}});
                RunJob(std::move(items),
                       [&](CRunPlan& plan)
                       {
                           plan.nJobs = nJobs;
                           plan.nSplitPages = nSplit;
                           plan.items[0].strOutputPath = output;
                       });
                EXPECT_EQ(TestUtil::ReadFile(output), references[i]) << corpus[i].first;
            }
        }

    // Every encoding of the table across the seams of a document cut in pieces.
    for (int nEncoding = 0; nEncoding < CEncodingTable::kCount; ++nEncoding)
    {
        SCOPED_TRACE(CEncodingTable::GetEngineName(nEncoding));
        app.m_nTextEncoding = nEncoding;
        const std::string source = Fixtures::Path("pages12");
        const std::string output = work.File("enc.txt");
        RunJob({{-1, source, CRangeRules::Batch(source), {}}},
               [&](CRunPlan& plan)
               {
                   plan.nJobs = 2;
                   plan.nSplitPages = 3;
                   plan.items[0].strOutputPath = output;
               });
        EXPECT_EQ(TestUtil::ReadFile(output), SingleProcessText(app, source, 12));
    }
}

TEST_F(ConvertJobTest, PageProgressCountsUpToThePagesAsked)
{
    Queue({"pages12"}, {0});
    std::mutex mutex;
    std::vector<int> done;
    int nTotal = 0;
    RunJob((queue.RebuildConvertList(), queue.GetConvertList()),
           [](CRunPlan& plan)
           {
               plan.nJobs = 2;
               plan.nSplitPages = 3;
           },
           [&](CConvertJob& job)
           {
               QObject::connect(
                   &job, &CConvertJob::PageProgress, &job,
                   [&](int, int nDone, int nPages)
                   {
                       std::lock_guard lock(mutex);
                       done.push_back(nDone);
                       nTotal = nPages;
                   },
                   Qt::DirectConnection);
           });
    std::sort(done.begin(), done.end());
    std::vector<int> expected(12);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(done, expected);
    EXPECT_EQ(nTotal, 12);
}

// With recognition on, a run shares even a short document out page by page, since each
// scanned page takes seconds, gives the same text with one worker or several, and says
// which pages it recognises.
TEST_F(ConvertJobTest, RecognitionSharesScannedPagesOutOverTheWorkers)
{
    app.m_nRecognise = 1;
    app.m_strRecogniseLanguages = "eng";
    const CRunPlan plan = TestUtil::MakePlan(app);
    EXPECT_EQ(plan.worker.strRecogniseLanguages, "eng");
    EXPECT_EQ(plan.nSplitPages, 1);
    EXPECT_EQ(plan.nMinPiecePages, 1);
    app.m_nRecognise = 0;
    EXPECT_EQ(TestUtil::MakePlan(app).worker.strRecogniseLanguages, "");
    app.m_nRecognise = 1;

    const std::string source = work.File("scan4.pdf");
    ASSERT_TRUE(ScannedPages::MakeScanned(source, 4));
    std::vector<std::string> texts;
    for (const int nJobs : {1, 2})
    {
        const std::string output = work.File("scan4-" + std::to_string(nJobs) + ".txt");
        std::mutex mutex;
        std::vector<int> recognised;
        RunJob(
            {{-1, source, CRangeRules::Batch(source), {}}},
            [&](CRunPlan& runPlan)
            {
                runPlan.nJobs = nJobs;
                runPlan.items[0].strOutputPath = output;
            },
            [&](CConvertJob& job)
            {
                QObject::connect(
                    &job, &CConvertJob::PageRecognising, &job,
                    [&](int, int nPage, int nTotal)
                    {
                        std::lock_guard lock(mutex);
                        recognised.push_back(nPage);
                        EXPECT_EQ(nTotal, 4);
                    },
                    Qt::DirectConnection);
            });
        std::sort(recognised.begin(), recognised.end());
        EXPECT_EQ(recognised, (std::vector<int>{1, 2, 3, 4})) << nJobs << " jobs";
        texts.push_back(TestUtil::ReadFile(output));
        EXPECT_EQ(std::count(texts.back().begin(), texts.back().end(), '\f'), 4);
    }
    EXPECT_EQ(texts[0], texts[1]);
    EXPECT_GT(Fixtures::RecoveredShare(Fixtures::ScannedText(1), texts[0]), 0.95);
}

// A worker that dies, hangs or answers nonsense fails only the file it was converting:
// that file keeps its old text file and gets a message, the run goes on with a fresh
// worker and every other file is converted.
TEST_F(ConvertJobTest, AFailingWorkerFailsOnlyItsFile)
{
    const std::vector<std::pair<std::string, std::string>> files = {
        {"a.pdf", "latin"},      {"crash-open.pdf", "latin"},
        {"b.pdf", "greek"},      {"crash-text.pdf", "pages12"},
        {"hang.pdf", "pages12"}, {"garbage.pdf", "latin"},
        {"c.pdf", "pages12"}};
    std::vector<CConvertItem> items;
    for (const auto& [name, fixture] : files)
    {
        std::filesystem::copy_file(Fixtures::Path(fixture), work.File(name));
        TestUtil::WriteFile(work.File(name.substr(0, name.size() - 4) + ".txt"), "from an earlier run");
        items.push_back(
            {static_cast<int>(items.size()), work.File(name), CRangeRules::Batch(work.File(name)), {}});
    }
    EXPECT_EQ(RunJob(std::move(items),
                     [](CRunPlan& plan)
                     {
                         plan.nJobs = 2;
                         plan.nTimeout = 2;
                         plan.worker.strExecutable = VORLIX_FAKE_WORKER;
                     }),
              0);
    const auto failed = [this](int nEntry, const std::string& name, const std::string& why)
    {
        return "outcome:" + std::to_string(nEntry) + ":failed:The file '" + work.File(name) +
               "' could not be converted: " + why + ".";
    };
    EXPECT_EQ(
        run.Outcomes(),
        (std::vector<std::string>{
            Written(0, work.File("a.txt")), failed(1, "crash-open.pdf", "the engine stopped unexpectedly"),
            Written(2, work.File("b.txt")), failed(3, "crash-text.pdf", "the engine stopped unexpectedly"),
            failed(4, "hang.pdf", "it took longer than 2 seconds"),
            failed(5, "garbage.pdf", "the engine stopped unexpectedly"), Written(6, work.File("c.txt"))}));
    EXPECT_EQ(run.Shown().size(), 4u);
    for (const char* name : {"crash-open.txt", "crash-text.txt", "hang.txt", "garbage.txt"})
        EXPECT_EQ(TestUtil::ReadFile(work.File(name)), "from an earlier run") << name;
    EXPECT_EQ(TestUtil::ReadFile(work.File("c.txt")),
              TestUtil::ReferenceText(work.File("c.pdf"), "UTF-8", 1, 12));
    EXPECT_TRUE(HiddenFiles().empty());
    EXPECT_TRUE(TestUtil::ChildProcesses(getpid(), "vorlix-").empty());
}

TEST_F(ConvertJobTest, AMissingWorkerProgramFailsEachFileWithItsName)
{
    Queue({"latin"}, {0});
    RunBatch([](CRunPlan& plan) { plan.worker.strExecutable = "/nonexistent/worker"; });
    EXPECT_EQ(run.Outcomes(),
              std::vector<std::string>{"outcome:0:failed:The file '" + work.File("f0.pdf") +
                                       "' could not be converted: the worker program '/nonexistent/worker' "
                                       "could not be started."});
}

// A worker makes the engine's settings object once and converts one file after another.
TEST_F(ConvertJobTest, AWorkerServesManyFilesWithOneSetUp)
{
    Queue({"latin", "greek", "pages12", "latin"}, {0, 1, 2, 3});
    const std::string log = work.File("requests.log");
    CScopedEnvironment env;
    env.Set("VORLIX_FAKE_LOG", log);
    RunBatch(
        [](CRunPlan& plan)
        {
            plan.nJobs = 1;
            plan.worker.strExecutable = VORLIX_FAKE_WORKER;
        });
    std::istringstream requestLog(TestUtil::ReadFile(log));
    std::map<std::string, int> requests;
    for (std::string line; std::getline(requestLog, line);)
        ++requests[line];
    EXPECT_EQ(requests["setup"], 1);
    EXPECT_EQ(requests["open"], 4);
    EXPECT_EQ(requests["text"], 4);
}

// A document that makes its worker take ever more memory fails at the worker's bound
// instead of taking the machine's memory.
TEST_F(ConvertJobTest, AWorkerThatTakesTooMuchMemoryFailsItsFile)
{
#ifdef VORLIX_SANITIZED
    GTEST_SKIP() << "a sanitizer's shadow memory leaves no room for an address-space bound";
#endif
    std::filesystem::copy_file(Fixtures::Path("latin"), work.File("hog.pdf"));
    std::filesystem::copy_file(Fixtures::Path("latin"), work.File("fine.pdf"));
    std::vector<CConvertItem> items;
    for (const char* name : {"hog.pdf", "fine.pdf"})
        items.push_back(
            {static_cast<int>(items.size()), work.File(name), CRangeRules::Batch(work.File(name)), {}});
    RunJob(std::move(items),
           [](CRunPlan& plan)
           {
               plan.nJobs = 1;
               plan.worker.strExecutable = VORLIX_FAKE_WORKER;
               plan.worker.nMemoryLimitMiB = 1024;
           });
    EXPECT_EQ(run.Outcomes(),
              (std::vector<std::string>{"outcome:0:failed:The file '" + work.File("hog.pdf") +
                                            "' could not be converted: the engine stopped unexpectedly.",
                                        Written(1, work.File("fine.txt"))}));
}

// Start hands the run to the job's threads and returns: the file that waits for its ".go"
// is still under way when Start is back, and the run ends once it has gone on. Were Start to
// block, the run would end at the time bound with the file failed.
TEST_F(ConvertJobTest, StartReturnsBeforeTheWorkIsDone)
{
    const std::string source = work.File("wait-a.pdf");
    std::filesystem::copy_file(Fixtures::Path("latin"), source);
    CRunPlan plan = TestUtil::MakePlan(app, {{0, source, CRangeRules::Batch(source), {}}});
    plan.nJobs = 1;
    plan.nTimeout = 60;
    plan.worker.strExecutable = VORLIX_FAKE_WORKER;
    CConvertJob job(std::move(plan));
    run.Attach(job);
    job.Start();
    EXPECT_TRUE(run.Outcomes().empty());
    TestUtil::WriteFile(source + ".go", "");
    EXPECT_EQ(job.Wait(), 0);
    EXPECT_EQ(run.Outcomes(), std::vector<std::string>{Written(0, work.File("wait-a.txt"))});
    // Waiting again, or for a job never started, returns at once.
    EXPECT_EQ(job.Wait(), 0);
    EXPECT_EQ(CConvertJob(CRunPlan()).Wait(), 0);
}

// Stop reaches a request that waits on a worker that never answers through the stop signal
// the request waits on: the file is stopped, not failed at its time bound, and the worker is
// ended. The same holds when the job goes away while it runs.
TEST_F(ConvertJobTest, StopEndsAWaitingRequestAtOnce)
{
    const std::string log = work.File("requests.log");
    CScopedEnvironment env;
    env.Set("VORLIX_FAKE_LOG", log);
    std::vector<CConvertItem> items;
    for (const char* name : {"hang.pdf", "b.pdf"})
    {
        std::filesystem::copy_file(Fixtures::Path("latin"), work.File(name));
        items.push_back(
            {static_cast<int>(items.size()), work.File(name), CRangeRules::Batch(work.File(name)), {}});
    }
    TestUtil::WriteFile(work.File("hang.txt"), "from an earlier run");
    // Returns once the worker has the text request of the hanging file.
    const auto waitForTextRequest = [&log]
    {
        for (int i = 0; i < 6000 && TestUtil::ReadFile(log).find("text\n") == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    CRunPlan plan = TestUtil::MakePlan(app, items);
    plan.nJobs = 1;
    plan.nTimeout = 60; // far beyond the test's own time: only Stop can end the file
    plan.worker.strExecutable = VORLIX_FAKE_WORKER;
    {
        CConvertJob job(plan);
        run.Attach(job);
        job.Start();
        waitForTextRequest();
        job.Stop();
        EXPECT_EQ(job.Wait(), 0);
    }
    EXPECT_EQ(run.Outcomes(), (std::vector<std::string>{"outcome:0:stopped", "outcome:1:not reached"}));
    EXPECT_EQ(TestUtil::ReadFile(work.File("hang.txt")), "from an earlier run");
    EXPECT_FALSE(TestUtil::Exists(work.File("b.txt")));
    EXPECT_TRUE(TestUtil::ChildProcesses(getpid(), "vorlix-").empty());

    std::filesystem::remove(log);
    {
        CConvertJob job(plan);
        job.Start();
        waitForTextRequest();
    }
    EXPECT_TRUE(TestUtil::ChildProcesses(getpid(), "vorlix-").empty());
    EXPECT_EQ(TestUtil::ReadFile(work.File("hang.txt")), "from an earlier run");
}

// The passwords of the plan are tried on each protected document before anyone is asked; a
// question follows only when none of them opened it.
TEST_F(ConvertJobTest, ThePlansPasswordsComeBeforeTheQuestion)
{
    Queue({"userpw", "userpw"}, {0, 1});
    queue.RebuildConvertList();
    std::vector<std::string> asked;
    for (const auto& known : std::vector<std::vector<std::string>>{{"wrong", "user-secret"}, {"wrong"}})
    {
        SCOPED_TRACE(known.size());
        asked.clear();
        std::filesystem::remove(Out(0));
        std::filesystem::remove(Out(1));
        RunJob(
            queue.GetConvertList(),
            [&known](CRunPlan& plan)
            {
                plan.nJobs = 1;
                plan.arrPasswords = known;
            },
            [&asked](CConvertJob& job)
            {
                job.SetPasswordHandler(
                    [&asked](int nIndex, const std::string&, bool bRetry) -> std::optional<std::string>
                    {
                        asked.push_back(std::to_string(nIndex) + (bRetry ? " again" : ""));
                        return nIndex == 0 ? std::optional<std::string>("user-secret") : std::nullopt;
                    });
            });
        if (known.size() == 2)
        {
            EXPECT_TRUE(asked.empty());
            EXPECT_TRUE(TestUtil::Exists(Out(1)));
        }
        else
        {
            EXPECT_EQ(asked, (std::vector<std::string>{"0", "1"}));
            EXPECT_FALSE(TestUtil::Exists(Out(1)));
        }
        EXPECT_TRUE(TestUtil::Exists(Out(0)));
    }
}
