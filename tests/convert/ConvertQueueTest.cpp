// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/ConvertQueue.h"
#include "app/VorlixRIV2AzovApp.h"
#include "convert/ConvertTexts.h"
#include "convert/IQueueObserver.h"
#include "support/FakeQueueList.h"
#include "support/Fixtures.h"
#include "support/QueueChecks.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include <sys/stat.h>

namespace
{
// Records the queue's notices with the number of entries at the time of each.
class RecordingObserver : public IQueueObserver
{
public:
    explicit RecordingObserver(const CConvertQueue& queue) : m_queue(queue) {}
    void BeginInsertEntries(int nFirst, int nLast) override { Note("insert", nFirst, nLast); }
    void EndInsertEntries() override { Note("inserted"); }
    void BeginRemoveEntries(int nFirst, int nLast) override { Note("remove", nFirst, nLast); }
    void EndRemoveEntries() override { Note("removed"); }
    void BeginResetEntries() override { Note("reset"); }
    void EndResetEntries() override { Note("was reset"); }
    void EntryChanged(int nEntry) override { Note("changed", nEntry, nEntry); }

    std::vector<std::string> m_arrNotices;

private:
    void Note(const std::string& strWhat, int nFirst = -1, int nLast = -1)
    {
        std::string text = strWhat;
        if (nFirst >= 0)
            text += " " + std::to_string(nFirst) + "-" + std::to_string(nLast);
        m_arrNotices.push_back(text + " of " + std::to_string(m_queue.GetCount()));
    }
    const CConvertQueue& m_queue;
};

// Takes the queue's check requests and cancellations; the test answers them itself.
class RecordingChecks
{
public:
    explicit RecordingChecks(CConvertQueue& queue)
    {
        queue.SetInspector([this](int nId, const std::string& strPath)
                           { m_arrAsked.emplace_back(nId, strPath); },
                           [this](const std::vector<int>& arrIds)
                           { m_arrCancelled.insert(m_arrCancelled.end(), arrIds.begin(), arrIds.end()); });
    }
    int IdOf(const std::string& strPath) const
    {
        for (const auto& [nId, path] : m_arrAsked)
            if (path == strPath)
                return nId;
        return 0;
    }

    std::vector<std::pair<int, std::string>> m_arrAsked;
    std::vector<int> m_arrCancelled;
};

CInspectResult Opened(int nPages)
{
    return {CInspectResult::EKind::Opened, nPages, ""};
}

class ConvertQueueTest : public ::testing::Test
{
protected:
    std::string Copy(const std::string& strFixture, const std::string& strName)
    {
        std::filesystem::copy_file(Fixtures::Path(strFixture), work.File(strName));
        return work.File(strName);
    }
    std::vector<std::string> Files(std::initializer_list<const char*> names)
    {
        std::vector<std::string> files;
        for (const char* name : names)
            files.push_back(work.File(name));
        return files;
    }

    CTestFolder work;
    CFakeQueueList list;
    CConvertQueue queue{&list};
};
} // namespace

// The row is there at once; its page count comes from a worker afterwards.
TEST_F(ConvertQueueTest, AnEntryHoldsTheFileItsSizeAndPages)
{
    CVorlixRIV2AzovApp app;
    TestUtil::PrepareApp(app, work.Path());
    CQueueChecks checks(queue, app);
    const std::string a = Copy("pages12", "Report.final.PDF");
    queue.AddFile(a);
    ASSERT_EQ(queue.GetCount(), 1);
    const CQueueEntry& entry = queue.GetEntries()[0];
    EXPECT_EQ(entry.strSourcePath, a);
    EXPECT_EQ(entry.nBytes, std::filesystem::file_size(a));
    EXPECT_EQ(entry.nPages, -1);
    EXPECT_EQ(entry.strEndPage, "");
    ASSERT_TRUE(checks.Wait());
    EXPECT_EQ(entry.nPages, 12);
    EXPECT_EQ(entry.strBeginPage, "1");
    EXPECT_EQ(entry.strEndPage, "12");
    EXPECT_TRUE(entry.bChecked);
    EXPECT_EQ(entry.outcome.eKind, CEntryOutcome::EKind::None);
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
    queue.AddFile(lower); // another name: another entry
    EXPECT_EQ(queue.GetSourcePaths(), (std::vector<std::string>{a, lower}));
    EXPECT_EQ(list.m_arrMessages, std::vector<std::string>{"warning:" + a + "\nis already in the list."});
    EXPECT_EQ(list.m_arrRecent, (std::vector<std::string>{a, lower}));
}

// A file no run can convert is listed unchecked and refused, with its reason; a protected
// one stays checked, since converting it asks for its password. Each message names its
// file. The documents are checked by the real worker.
TEST_F(ConvertQueueTest, FilesWithProblemsAreListedAsWhatTheyAre)
{
    CVorlixRIV2AzovApp app;
    TestUtil::PrepareApp(app, work.Path());
    CQueueChecks checks(queue, app);
    ASSERT_EQ(::mkfifo(work.File("pipe.pdf").c_str(), 0600), 0);
    using EKind = CEntryOutcome::EKind;
    const struct
    {
        std::string path;
        const char* reason;
        const char* outcome; // the message's last line
        bool bChecked;
        EKind eKind;
    } cases[] = {
        {Copy("nocopy", "locked.pdf"), ConvertTexts::kNoCopy, "It is listed unchecked, marked Refused.",
         false, EKind::Refused},
        {Copy("invalid", "bad.pdf"), ConvertTexts::kNotValid, "It is listed unchecked, marked Refused.",
         false, EKind::Refused},
        {Copy("empty", "empty.pdf"), ConvertTexts::kNotValid, "It is listed unchecked, marked Refused.",
         false, EKind::Refused},
        {work.File("pipe.pdf"), ConvertTexts::kNotRegularFile, "It is listed unchecked, marked Refused.",
         false, EKind::Refused},
        {Copy("userpw", "secret.pdf"), ConvertTexts::kNeedsPassword, "Converting it asks for the password.",
         true, EKind::None},
    };
    for (const auto& c : cases)
        queue.AddFile(c.path);
    ASSERT_EQ(queue.GetCount(), static_cast<int>(std::size(cases)));
    ASSERT_TRUE(checks.Wait());
    // Outside an add group each problem is told alone, as its check comes back.
    ASSERT_EQ(list.m_arrMessages.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE(c.path);
        EXPECT_EQ(std::count(list.m_arrMessages.begin(), list.m_arrMessages.end(),
                             "warning:" + c.path + "\n" + c.reason + "\n" + c.outcome),
                  1);
        const CQueueEntry& entry = queue.GetEntries()[i];
        EXPECT_EQ(entry.bChecked, c.bChecked);
        EXPECT_EQ(entry.outcome.eKind, c.eKind);
        EXPECT_EQ(entry.outcome.strMessage, c.reason);
        EXPECT_EQ(entry.nPages, 0);
        EXPECT_EQ(entry.strEndPage, "0");
    }
    // Start Convert takes the protected file alone; each row's button still converts its own.
    queue.RebuildConvertList();
    ASSERT_EQ(queue.GetConvertList().size(), 1u);
    EXPECT_EQ(queue.GetConvertList()[0].strSourcePath, cases[4].path);
}

// The problems of an add of many files make one message: a heading per reason, the paths
// under it in the order they came, the most pressing reasons first and a long list cut short.
TEST(AddProblemsTextTest, OneProblemIsToldAloneAndSeveralByReason)
{
    using EKind = CAddProblem::EKind;
    EXPECT_EQ(CConvertQueue::AddProblemsText({{"/a/x.pdf", EKind::AlreadyListed}}),
              "/a/x.pdf\nis already in the list.");
    EXPECT_EQ(CConvertQueue::AddProblemsText({{"/a/x.pdf", EKind::CannotOpen}}),
              "/a/x.pdf\nThe file cannot be opened.");

    std::vector<CAddProblem> problems = {{"/a/dup.pdf", EKind::AlreadyListed},
                                         {"/a/bad1.pdf", EKind::NotValid},
                                         {"/a/pw.pdf", EKind::NeedsPassword},
                                         {"/a/bad2.pdf", EKind::NotValid}};
    EXPECT_EQ(CConvertQueue::AddProblemsText(problems),
              "Problems with 4 of the files added:\n"
              "\n"
              "Not a valid pdf file, listed unchecked and marked Refused:\n"
              "    /a/bad1.pdf\n"
              "    /a/bad2.pdf\n"
              "\n"
              "Needs a password, which converting it asks for:\n"
              "    /a/pw.pdf\n"
              "\n"
              "Already in the list:\n"
              "    /a/dup.pdf");

    problems.clear();
    for (int i = 0; i < CConvertQueue::kListedPerProblem + 3; ++i)
        problems.push_back({"/many/" + std::to_string(i) + ".pdf", EKind::NoCopy});
    const std::string text = CConvertQueue::AddProblemsText(problems);
    EXPECT_NE(text.find("    /many/9.pdf\n    ...and 3 more"), std::string::npos) << text;
    EXPECT_EQ(text.find("/many/10.pdf"), std::string::npos);
}

TEST_F(ConvertQueueTest, AVanishedFileAddsNoRowButStaysRecent)
{
    queue.AddFile(work.File("gone.pdf"));
    queue.AddFile(Copy("latin", "b.pdf"));
    EXPECT_EQ(queue.GetSourcePaths(), Files({"b.pdf"}));
    EXPECT_EQ(list.m_arrRecent.front(), work.File("gone.pdf"));
}

TEST_F(ConvertQueueTest, RemovingTakesTheSelectedEntryOrAll)
{
    for (const char* name : {"r0.pdf", "r1.pdf", "r2.pdf", "r3.pdf"})
        queue.AddFile(Copy("latin", name));
    EXPECT_FALSE(queue.CanRemove());
    queue.RemoveSelectedFile(); // nothing selected: nothing happens
    list.m_nSelected = 4;       // past the end: nothing either
    EXPECT_FALSE(queue.CanRemove());
    queue.RemoveSelectedFile();
    EXPECT_EQ(queue.GetCount(), 4);

    list.m_nSelected = 2;
    EXPECT_TRUE(queue.CanRemove());
    queue.RemoveSelectedFile();
    EXPECT_EQ(queue.GetSourcePaths(), Files({"r0.pdf", "r1.pdf", "r3.pdf"}));

    EXPECT_TRUE(queue.CanRemoveAll());
    queue.RemoveAllFiles();
    EXPECT_FALSE(queue.CanRemoveAll());
    EXPECT_EQ(queue.GetCount(), 0);
    queue.AddFile(work.File("r1.pdf"));
    EXPECT_EQ(queue.GetSourcePaths(), Files({"r1.pdf"}));
}

// Rows come in any order, twice or out of range; each run of neighbours goes in one removal,
// from the end, so that a view's row numbers stay right between the notices.
TEST_F(ConvertQueueTest, RemovingSeveralRowsTakesExactlyThoseEntries)
{
    for (const char* name : {"r0.pdf", "r1.pdf", "r2.pdf", "r3.pdf", "r4.pdf", "r5.pdf"})
        queue.AddFile(Copy("latin", name));
    RecordingObserver observer(queue);
    queue.SetObserver(&observer);
    EXPECT_EQ(queue.RemoveFiles({4, 0, 1, 9, -1, 1, 5}), 4);
    EXPECT_EQ(queue.GetSourcePaths(), Files({"r2.pdf", "r3.pdf"}));
    EXPECT_EQ(observer.m_arrNotices, (std::vector<std::string>{"remove 4-5 of 6", "removed of 4",
                                                               "remove 0-1 of 4", "removed of 2"}));
    observer.m_arrNotices.clear();
    EXPECT_EQ(queue.RemoveFiles({}), 0);
    EXPECT_EQ(queue.RemoveFiles({2}), 0);
    EXPECT_TRUE(observer.m_arrNotices.empty());
}

TEST_F(ConvertQueueTest, UnconvertedEntriesAreThoseWithoutAnOutcome)
{
    EXPECT_FALSE(queue.HasUnconvertedEntries());
    queue.AddFile(Copy("latin", "a.pdf"));
    queue.AddFile(Copy("latin", "b.pdf"));
    EXPECT_TRUE(queue.HasUnconvertedEntries());
    queue.SetOutcome(0, {CEntryOutcome::EKind::Failed, "", "failed", ""});
    EXPECT_TRUE(queue.HasUnconvertedEntries());
    queue.SetOutcome(1, {CEntryOutcome::EKind::Stopped, "", "", ""});
    EXPECT_FALSE(queue.HasUnconvertedEntries()); // every file had its run, whatever came of it
}

TEST_F(ConvertQueueTest, TheConversionListFollowsTheChecks)
{
    for (const char* name : {"c0.pdf", "c1.pdf", "c2.pdf"})
        queue.AddFile(Copy("latin", name));
    const auto listed = [this]
    {
        std::vector<std::pair<int, std::string>> items;
        for (const auto& item : queue.GetConvertList())
            items.emplace_back(item.nEntry, item.strSourcePath);
        return items;
    };
    queue.SetChecked(1, false);
    EXPECT_TRUE(queue.CanStartConvert());
    EXPECT_EQ(listed(),
              (std::vector<std::pair<int, std::string>>{{0, work.File("c0.pdf")}, {2, work.File("c2.pdf")}}));
    for (int i = 0; i < 3; ++i)
        queue.SetChecked(i, false);
    EXPECT_FALSE(queue.CanStartConvert());
    EXPECT_TRUE(listed().empty());
    queue.SetChecked(2, true);
    EXPECT_TRUE(queue.CanStartConvert());
    EXPECT_EQ(listed(), (std::vector<std::pair<int, std::string>>{{2, work.File("c2.pdf")}}));
}

// A batch converts from page 1 to at most page 1000 whatever the entry says; a run of one
// entry takes the entry's own texts as they were when the run was set up.
TEST_F(ConvertQueueTest, EachKindOfRunTakesItsOwnPageRange)
{
    queue.AddFile(Copy("pages12", "p.pdf"));
    queue.AddFile(Copy("pages12", "q.pdf"));
    queue.SetBeginPage(0, "5");
    queue.SetEndPage(0, "99");
    queue.RebuildConvertList();
    ASSERT_EQ(queue.GetConvertList().size(), 2u);
    // A range the user typed holds in a batch too; a row left alone gets page 1 to at most 1000.
    const CPageRange edited = queue.GetConvertList()[0].rule(1500);
    EXPECT_EQ(std::make_pair(edited.nFirst, edited.nLast), std::make_pair(5, 99));
    const CPageRange batch = queue.GetConvertList()[1].rule(1500);
    EXPECT_EQ(std::make_pair(batch.nFirst, batch.nLast), std::make_pair(1, 1000));
    // A batch's refusals speak of the file, not of a range the user never gave.
    EXPECT_EQ(queue.EntriesConvertList({0})[0].rule(3).strMessage,
              "The file '" + work.File("p.pdf") + "' has 3 pages: the pages its row asks for are not in it.");
    EXPECT_EQ(queue.GetConvertList()[1].rule(0).strMessage,
              "The file '" + work.File("q.pdf") + "' has no pages, so there is nothing to convert.");

    const auto row = queue.RowConvertList(0);
    queue.SetBeginPage(0, "13"); // later edits do not reach a run already set up
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0].nEntry, 0);
    EXPECT_EQ(row[0].strSourcePath, work.File("p.pdf"));
    const CPageRange own = row[0].rule(12);
    EXPECT_EQ(std::make_pair(own.nFirst, own.nLast), std::make_pair(5, 12));
    EXPECT_TRUE(queue.RowConvertList(0)[0].rule(12).bRefused);

    queue.SetChecked(0, false); // unchecked entries still convert from their own button
    EXPECT_EQ(queue.RowConvertList(0).size(), 1u);
    EXPECT_TRUE(queue.RowConvertList(-1).empty());
    EXPECT_TRUE(queue.RowConvertList(2).empty());
}

// Each entry's text file is decided once and kept, so that converting one of two same-named
// sources never writes the other's text file, whichever runs come after.
TEST_F(ConvertQueueTest, AnEntryKeepsItsTextFileWhileItIsInTheList)
{
    std::filesystem::create_directories(work.File("dupA"));
    std::filesystem::create_directories(work.File("dupB"));
    queue.AddFile(Copy("latin", "dupA/report.pdf"));
    queue.AddFile(Copy("latin", "dupB/report.pdf"));
    std::string folder = work.File("out/");
    const auto usual = [&folder](const std::string& strSource, const std::string&)
    { return folder + std::filesystem::path(strSource).stem().string() + ".txt"; };
    const auto paths = [&](const std::vector<int>& arrEntries)
    {
        std::vector<CConvertItem> items = queue.EntriesConvertList(arrEntries);
        queue.AssignTextPaths(items, usual);
        std::vector<std::string> out;
        for (const auto& item : items)
            out.push_back(item.strOutputPath.substr(work.Path().size()));
        return out;
    };
    // B alone first: it takes the usual name, and A, converted later, the next one.
    EXPECT_EQ(paths({1}), std::vector<std::string>{"out/report.txt"});
    EXPECT_EQ(paths({0, 1}), (std::vector<std::string>{"out/report (2).txt", "out/report.txt"}));
    EXPECT_EQ(paths({0}), std::vector<std::string>{"out/report (2).txt"});
    // Gone from the list, an entry frees its name; the others keep theirs.
    queue.RemoveFiles({1});
    EXPECT_EQ(paths({0}), std::vector<std::string>{"out/report (2).txt"});
    // Another folder decides anew; a numbered name never replaces a file already there.
    queue.AddFile(work.File("dupB/report.pdf"));
    folder = work.File("other/");
    std::filesystem::create_directories(folder);
    TestUtil::WriteFile(folder + "report (2).txt", "someone else's");
    EXPECT_EQ(paths({0, 1}), (std::vector<std::string>{"other/report.txt", "other/report (3).txt"}));
}

// A table model passes these notices on to its views: each one must come before or after
// the change it announces, and a change that changes nothing must stay quiet.
TEST_F(ConvertQueueTest, EveryChangeIsAnnouncedBeforeAndAfter)
{
    RecordingObserver observer(queue);
    queue.SetObserver(&observer);
    queue.AddFile(Copy("latin", "a.pdf"));
    queue.AddFile(Copy("latin", "b.pdf"));
    queue.AddFile(work.File("a.pdf")); // a duplicate changes nothing
    queue.SetChecked(1, true);         // nor does a value the entry has
    queue.SetChecked(1, false);
    queue.SetEndPage(0, "x");
    queue.SetEndPage(0, "x");
    queue.SetOutcome(1, {CEntryOutcome::EKind::Written, work.File("b.txt"), "", ""});
    queue.SetOutcome(1, {CEntryOutcome::EKind::Written, work.File("b.txt"), "", ""});
    EXPECT_FALSE(queue.SetChecked(2, false));
    list.m_nSelected = 0;
    queue.RemoveSelectedFile();
    queue.RemoveAllFiles();
    EXPECT_EQ(
        observer.m_arrNotices,
        (std::vector<std::string>{"insert 0-0 of 0", "inserted of 1", "insert 1-1 of 1", "inserted of 2",
                                  "changed 1-1 of 2", "changed 0-0 of 2", "changed 1-1 of 2",
                                  "remove 0-0 of 2", "removed of 1", "reset of 1", "was reset of 0"}));
    EXPECT_EQ(queue.GetCount(), 0);
}

// Every added document is asked for under an id of its own, never given again; answers find
// their entry by it whatever was removed meanwhile, and an answer for an entry that has gone
// changes nothing.
TEST_F(ConvertQueueTest, AnswersReachTheirEntryByIdAndLateOnesAreDropped)
{
    RecordingChecks checks(queue);
    RecordingObserver observer(queue);
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf"})
        queue.AddFile(Copy("latin", name));
    ASSERT_EQ(checks.m_arrAsked.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(queue.GetEntries()[static_cast<std::size_t>(i)].nId, checks.m_arrAsked[i].first);
        EXPECT_EQ(queue.GetEntries()[static_cast<std::size_t>(i)].strSourcePath, checks.m_arrAsked[i].second);
    }
    const int a = checks.IdOf(work.File("a.pdf"));
    const int b = checks.IdOf(work.File("b.pdf"));
    const int c = checks.IdOf(work.File("c.pdf"));
    EXPECT_TRUE(a != b && b != c && a != c);
    EXPECT_TRUE(queue.IsInspecting());

    queue.RemoveFiles({0});
    EXPECT_EQ(checks.m_arrCancelled, std::vector<int>{a});
    queue.SetObserver(&observer);
    queue.OnInspected(c, Opened(7));
    queue.OnInspected(a, Opened(5)); // gone
    queue.OnInspected(c, Opened(9)); // answered already
    EXPECT_EQ(observer.m_arrNotices, std::vector<std::string>{"changed 1-1 of 2"});
    EXPECT_EQ(queue.GetEntries()[1].nPages, 7);
    EXPECT_EQ(queue.GetEntries()[0].nPages, -1);
    EXPECT_EQ(queue.FindEntry(c), 1);
    EXPECT_EQ(queue.FindEntry(a), -1);

    // Remove All cancels what is still asked; a file added again is a new entry.
    checks.m_arrCancelled.clear();
    queue.RemoveAllFiles();
    EXPECT_EQ(checks.m_arrCancelled, std::vector<int>{b});
    EXPECT_FALSE(queue.IsInspecting());
    queue.AddFile(work.File("b.pdf"));
    EXPECT_GT(queue.GetEntries()[0].nId, c);
    queue.OnInspected(b, Opened(3));
    EXPECT_EQ(queue.GetEntries()[0].nPages, -1);
}

// What each answer makes of its entry, with the range and box as the add left them or as the
// user set them before the answer came.
TEST_F(ConvertQueueTest, AnAnswerAppliesTheAddRulesAndKeepsWhatTheUserSet)
{
    using EResult = CInspectResult::EKind;
    using EKind = CEntryOutcome::EKind;
    const std::string failure = "The document could not be read: the engine stopped unexpectedly.";
    const struct
    {
        const char* what;
        CInspectResult result;
        bool bUserSet; // the user typed an end page of 3 and ticked the box first
        int nPages;
        const char* endPage;
        bool bChecked;
        EKind eKind;
        std::string message;
        std::optional<CAddProblem::EKind> problem;
    } cases[] = {
        {"opened", Opened(12), false, 12, "12", true, EKind::None, "", std::nullopt},
        {"opened, range typed", Opened(12), true, 12, "3", true, EKind::None, "", std::nullopt},
        {"not valid",
         {EResult::NotValid, 0, ""},
         false,
         0,
         "0",
         false,
         EKind::Refused,
         ConvertTexts::kNotValid,
         CAddProblem::EKind::NotValid},
        {"no copy",
         {EResult::NoCopy, 0, ""},
         false,
         0,
         "0",
         false,
         EKind::Refused,
         ConvertTexts::kNoCopy,
         CAddProblem::EKind::NoCopy},
        {"no copy, box ticked",
         {EResult::NoCopy, 0, ""},
         true,
         0,
         "3",
         true,
         EKind::Refused,
         ConvertTexts::kNoCopy,
         CAddProblem::EKind::NoCopy},
        {"password",
         {EResult::NeedsPassword, 0, ""},
         false,
         0,
         "0",
         true,
         EKind::None,
         ConvertTexts::kNeedsPassword,
         CAddProblem::EKind::NeedsPassword},
        {"failed", {EResult::Failed, 0, failure}, false, 0, "0", true, EKind::Failed, failure, std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CFakeQueueList caseList;
        CConvertQueue caseQueue(&caseList);
        RecordingChecks checks(caseQueue);
        const std::string path = work.File(std::string(c.what) + ".pdf");
        TestUtil::WriteFile(path, "%PDF");
        caseQueue.AddFile(path);
        if (c.bUserSet)
        {
            caseQueue.SetEndPage(0, "3");
            caseQueue.SetChecked(0, true);
        }
        caseQueue.OnInspected(checks.IdOf(path), c.result);
        const CQueueEntry& entry = caseQueue.GetEntries()[0];
        EXPECT_EQ(entry.nPages, c.nPages);
        EXPECT_EQ(entry.strEndPage, c.endPage);
        EXPECT_EQ(entry.bChecked, c.bChecked);
        EXPECT_EQ(entry.outcome.eKind, c.eKind);
        EXPECT_EQ(entry.outcome.strMessage, c.message);
        std::vector<std::vector<CAddProblem>> reports;
        if (c.problem)
            reports.push_back({{path, *c.problem}});
        EXPECT_EQ(caseList.m_arrReports, reports);
    }
}

// An add group tells its problems once: after it has ended and every check of its files has
// come back (or its file has gone), in the order the files were given. An empty group says
// nothing; a discarded one never speaks.
TEST_F(ConvertQueueTest, AnAddGroupTellsItsProblemsOnceAllChecksAreBack)
{
    using EKind = CAddProblem::EKind;
    RecordingChecks checks(queue);
    ASSERT_EQ(::mkfifo(work.File("pipe.pdf").c_str(), 0600), 0);
    const std::string listed = Copy("latin", "listed.pdf");
    queue.AddFile(listed);
    queue.OnInspected(checks.IdOf(listed), Opened(1));

    queue.BeginAddGroup();
    const std::string x = Copy("latin", "x.pdf");
    const std::string y = Copy("latin", "y.pdf");
    const std::string z = Copy("latin", "z.pdf");
    const std::string gone = Copy("latin", "gone.pdf");
    queue.AddFile(x);
    queue.AddFile(listed);
    queue.AddFile(y);
    queue.BeginAddGroup(); // continues the group
    queue.AddFile(work.File("pipe.pdf"));
    queue.AddFile(z);
    queue.ReportAddProblem({work.File("unreadable.pdf"), EKind::CannotOpen});
    queue.AddFile(gone);
    queue.EndAddGroup();
    queue.OnInspected(checks.IdOf(z), {CInspectResult::EKind::NotValid, 0, ""});
    queue.OnInspected(checks.IdOf(x), {CInspectResult::EKind::NeedsPassword, 0, ""});
    // A group that began meanwhile waits for its own checks alone.
    queue.BeginAddGroup();
    const std::string later = Copy("latin", "later.pdf");
    queue.AddFile(later);
    queue.OnInspected(checks.IdOf(y), {CInspectResult::EKind::NoCopy, 0, ""});
    EXPECT_TRUE(list.m_arrReports.empty());
    queue.RemoveFiles({queue.FindEntry(checks.IdOf(gone))});
    ASSERT_EQ(list.m_arrReports.size(), 1u);
    EXPECT_EQ(list.m_arrReports[0],
              (std::vector<CAddProblem>{{x, EKind::NeedsPassword},
                                        {listed, EKind::AlreadyListed},
                                        {y, EKind::NoCopy},
                                        {work.File("pipe.pdf"), EKind::NotRegularFile},
                                        {z, EKind::NotValid},
                                        {work.File("unreadable.pdf"), EKind::CannotOpen}}));
    EXPECT_EQ(list.m_arrMessages,
              std::vector<std::string>{"warning:" + CConvertQueue::AddProblemsText(list.m_arrReports[0])});

    queue.EndAddGroup();
    queue.OnInspected(checks.IdOf(later), Opened(2));
    queue.BeginAddGroup();
    queue.EndAddGroup();
    EXPECT_EQ(list.m_arrReports.size(), 1u);

    // Discarded while it waits: its problems are never told, not even one by one.
    queue.BeginAddGroup();
    const std::string quiet = Copy("latin", "quiet.pdf");
    queue.AddFile(quiet);
    queue.AddFile(quiet);
    queue.DiscardAddGroups();
    queue.OnInspected(checks.IdOf(quiet), {CInspectResult::EKind::NotValid, 0, ""});
    EXPECT_EQ(list.m_arrReports.size(), 1u);
    EXPECT_EQ(queue.GetEntries().back().outcome.eKind, CEntryOutcome::EKind::Refused);
}
