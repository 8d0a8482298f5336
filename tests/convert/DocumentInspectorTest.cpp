// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/DocumentInspector.h"
#include "app/VorlixRIV2AzovApp.h"
#include "convert/ConvertQueue.h"
#include "support/FakeQueueList.h"
#include "support/Fixtures.h"
#include "support/QueueChecks.h"
#include "support/ScopedEnvironment.h"
#include "support/TestFolders.h"

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <mutex>

#include <unistd.h>

namespace
{
using EResult = CInspectResult::EKind;

// An inspector with the tests' worker program, which crashes, hangs or answers nonsense
// when it opens files named for it, and the answers it gave.
class DocumentInspectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestUtil::PrepareApp(app, data.Path());
        settings.strExecutable = VORLIX_FAKE_WORKER;
        settings.strConfigFile = app.m_strCMapConfigFile;
        settings.strEncoding = app.GetTextEncodingName();
    }
    std::string Copy(const std::string& strFixture, const std::string& strName)
    {
        std::filesystem::copy_file(Fixtures::Path(strFixture), work.File(strName));
        return work.File(strName);
    }
    void Listen(CDocumentInspector& inspector)
    {
        QObject::connect(&inspector, &CDocumentInspector::Inspected,
                         [this](int nId, const CInspectResult& result) { answers[nId] = result; });
    }
    bool WaitForAnswers(std::size_t nCount)
    {
        return QTest::qWaitFor([&] { return answers.size() >= nCount; }, 120000);
    }

    CTestFolder data, work;
    CVorlixRIV2AzovApp app;
    CWorkerClient::CSettings settings;
    std::map<int, CInspectResult> answers;
};
} // namespace

// Documents that crash, hang or confuse the worker fail alone, each with its reason; the
// documents around them get their page counts or refusals all the same.
TEST_F(DocumentInspectorTest, EachDocumentGetsItsOwnAnswerWhateverTheOthersDo)
{
    const std::string failed = CDocumentInspector::kReadFailed;
    const struct
    {
        const char* fixture;
        const char* name;
        CInspectResult expected;
    } cases[] = {
        {"pages12", "first.pdf", {EResult::Opened, 12, ""}},
        {"latin", "crash-open.pdf", {EResult::Failed, 0, failed + "the engine stopped unexpectedly."}},
        {"latin", "after-crash.pdf", {EResult::Opened, 1, ""}},
        {"latin", "garbage.pdf", {EResult::Failed, 0, failed + "the engine stopped unexpectedly."}},
        {"latin", "hang-open.pdf", {EResult::Failed, 0, failed + "it took longer than 2 seconds."}},
        {"invalid", "bad.pdf", {EResult::NotValid, 0, ""}},
        {"nocopy", "locked.pdf", {EResult::NoCopy, 0, ""}},
        {"userpw", "secret.pdf", {EResult::NeedsPassword, 0, ""}},
        {"latin", "hang.pdf", {EResult::Opened, 1, ""}}, // hangs on its text only
        {"pages0", "none.pdf", {EResult::Opened, 0, ""}},
    };
    CDocumentInspector inspector(2);
    inspector.SetWorkerSettings(settings);
    inspector.SetTimeLimit(2);
    Listen(inspector);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        inspector.Inspect(static_cast<int>(i) + 1, Copy(cases[i].fixture, cases[i].name));
    ASSERT_TRUE(WaitForAnswers(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(answers[static_cast<int>(i) + 1], cases[i].expected);
    }
    EXPECT_EQ(inspector.GetPending(), 0);
}

// A cancelled request gives no answer, and one that hangs frees its thread at once rather
// than at the end of its time bound: the next request, on the same single thread, is
// answered. Destroying the inspector ends a hung request too.
TEST_F(DocumentInspectorTest, CancelAndDestructionEndHungRequests)
{
    const std::string log = work.File("requests.log");
    CScopedEnvironment environment;
    environment.Set("VORLIX_FAKE_LOG", log);
    const auto opened = [&log]
    {
        const std::string text = TestUtil::Exists(log) ? TestUtil::ReadFile(log) : std::string();
        int nCount = 0;
        for (std::size_t at = text.find("open\n"); at != std::string::npos; at = text.find("open\n", at + 1))
            ++nCount;
        return nCount;
    };
    const std::string hung = Copy("latin", "hang-open.pdf");
    const std::string good = Copy("latin", "good.pdf");
    {
        CDocumentInspector inspector(1);
        inspector.SetWorkerSettings(settings);
        inspector.SetTimeLimit(3600);
        Listen(inspector);
        inspector.Inspect(1, hung);
        inspector.Inspect(2, good);
        inspector.Inspect(3, good);
        inspector.Cancel({3});
        ASSERT_TRUE(QTest::qWaitFor([&] { return opened() == 1; }, 60000));
        EXPECT_EQ(inspector.GetPending(), 2);
        inspector.Cancel({1});
        ASSERT_TRUE(WaitForAnswers(1));
        EXPECT_EQ(answers.begin()->first, 2);
        EXPECT_EQ(answers.begin()->second.eKind, EResult::Opened);
        ASSERT_TRUE(QTest::qWaitFor([&] { return inspector.GetPending() == 0; }, 60000));

        inspector.Inspect(4, hung);
        inspector.Inspect(5, good);
        ASSERT_TRUE(QTest::qWaitFor([&] { return opened() == 3; }, 60000));
    }
    // The hung worker was ended with the inspector, and nothing more was answered.
    EXPECT_TRUE(TestUtil::ChildProcesses(getpid(), "vorlix-fake").empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(answers.size(), 1u);
}

// With workers from a pool, the inspector takes them through the pool's callables and gives
// each back once it has nothing more to check.
TEST_F(DocumentInspectorTest, PooledWorkersAreGivenBack)
{
    int nAcquired = 0;
    std::vector<std::unique_ptr<CWorkerClient>> given;
    std::mutex mutex;
    CDocumentInspector inspector(
        [&]
        {
            std::lock_guard lock(mutex);
            ++nAcquired;
            return std::make_unique<CWorkerClient>(settings);
        },
        [&](std::unique_ptr<CWorkerClient> client)
        {
            std::lock_guard lock(mutex);
            given.push_back(std::move(client));
        },
        2);
    Listen(inspector);
    for (int i = 1; i <= 6; ++i)
        inspector.Inspect(i, Copy("latin", "f" + std::to_string(i) + ".pdf"));
    ASSERT_TRUE(WaitForAnswers(6));
    ASSERT_TRUE(QTest::qWaitFor(
        [&]
        {
            std::lock_guard lock(mutex);
            return static_cast<int>(given.size()) == nAcquired;
        },
        60000));
    EXPECT_GE(nAcquired, 1);
    EXPECT_LE(nAcquired, 2);
    for (const auto& [nId, result] : answers)
        EXPECT_EQ(result, (CInspectResult{EResult::Opened, 1, ""})) << nId;
}

// The rows of a list whose documents are checked by workers that crash, hang or answer
// nonsense on some of them: each such row fails alone, with the reason in its status, and
// every other row gets its page count or its refusal; only the refusals are told.
TEST_F(DocumentInspectorTest, EveryRowOfAListGetsItsOwnAnswer)
{
    CFakeQueueList list;
    CConvertQueue queue(&list);
    CQueueChecks checks(queue, settings, 2);
    const std::string failed = CDocumentInspector::kReadFailed;
    using EOutcome = CEntryOutcome::EKind;
    const struct
    {
        const char* fixture;
        const char* name;
        int nPages;
        EOutcome eOutcome;
        std::string strMessage;
        bool bChecked;
    } rows[] = {
        {"pages12", "a.pdf", 12, EOutcome::None, "", true},
        {"latin", "crash-open.pdf", 0, EOutcome::Failed, failed + "the engine stopped unexpectedly.", true},
        {"latin", "garbage.pdf", 0, EOutcome::Failed, failed + "the engine stopped unexpectedly.", true},
        {"latin", "hang-open.pdf", 0, EOutcome::Failed, failed + "it took longer than 2 seconds.", true},
        {"invalid", "bad.pdf", 0, EOutcome::Refused, "Not a valid pdf file!", false},
        {"latin", "z.pdf", 1, EOutcome::None, "", true},
    };
    queue.BeginAddGroup();
    for (const auto& row : rows)
        queue.AddFile(Copy(row.fixture, row.name));
    queue.EndAddGroup();
    ASSERT_EQ(queue.GetCount(), static_cast<int>(std::size(rows)));
    ASSERT_TRUE(checks.Wait());
    for (std::size_t i = 0; i < std::size(rows); ++i)
    {
        SCOPED_TRACE(rows[i].name);
        const CQueueEntry& entry = queue.GetEntries()[i];
        EXPECT_EQ(entry.nPages, rows[i].nPages);
        EXPECT_EQ(entry.outcome.eKind, rows[i].eOutcome);
        EXPECT_EQ(entry.outcome.strMessage, rows[i].strMessage);
        EXPECT_EQ(entry.bChecked, rows[i].bChecked);
    }
    ASSERT_EQ(list.m_arrReports.size(), 1u);
    EXPECT_EQ(list.m_arrReports[0],
              (std::vector<CAddProblem>{{work.File("bad.pdf"), CAddProblem::EKind::NotValid}}));
}
