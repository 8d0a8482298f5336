// SPDX-License-Identifier: GPL-3.0-or-later
// The single-instance guard: one winner among copies started together, files handed to the
// running copy, and nothing another user or a crashed copy leaves in shared places that
// keeps the program from starting.
#include "desktop/SingleInstance.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <latch>
#include <optional>

namespace
{
using EStart = CSingleInstance::EStart;

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Each test gets its own runtime folder and data folder; the environment is put back after.
class SingleInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const char* value = std::getenv("XDG_RUNTIME_DIR"))
            savedRuntime = value;
        SetRuntime(runtime.Path());
    }
    void TearDown() override
    {
        if (savedRuntime)
            setenv("XDG_RUNTIME_DIR", savedRuntime->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }
    static void SetRuntime(const std::optional<std::string>& value)
    {
        if (value)
            setenv("XDG_RUNTIME_DIR", value->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }

    // A start in another thread, as another process would run beside this one, while this
    // thread serves the copy that runs here.
    EStart StartElsewhere(const QString& strName, const QStringList& arrFiles, QString* pstrRunning = nullptr,
                          const QString& strDisplay = QStringLiteral("second"))
    {
        std::atomic<bool> done{false};
        EStart result = EStart::NoAnswer;
        const QString fallback = Q(data.Path());
        QThread* thread = QThread::create(
            [&]
            {
                CSingleInstance guard(strName, fallback);
                guard.SetDisplayName(strDisplay);
                result = guard.Start(arrFiles, pstrRunning);
                done = true;
            });
        thread->start();
        EXPECT_TRUE(QTest::qWaitFor([&done] { return done.load(); }, 60000));
        thread->wait();
        delete thread;
        return result;
    }

    CTestFolder runtime, data;
    std::optional<std::string> savedRuntime;
};

// Binds a socket at the path and leaves it without a listener, as a killed copy does.
void LeaveDeadSocket(const std::string& strPath)
{
    ::unlink(strPath.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, strPath.c_str(), sizeof addr.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
}
} // namespace

TEST_F(SingleInstanceTest, OfCopiesStartedTogetherExactlyOneRuns)
{
    constexpr int kCopies = 20;
    for (int round = 0; round < 3; ++round)
    {
        std::latch ready(kCopies), claimed(kCopies);
        std::atomic<int> winners{0};
        QList<QThread*> threads;
        for (int i = 0; i < kCopies; ++i)
        {
            threads << QThread::create(
                [&]
                {
                    CSingleInstance guard(QStringLiteral("race"), Q(data.Path()));
                    ready.arrive_and_wait(); // all claim at the same moment
                    if (guard.Claim())
                        ++winners;
                    claimed.arrive_and_wait(); // the winner keeps its claim until all have tried
                });
            threads.back()->start();
        }
        for (QThread* thread : threads)
        {
            thread->wait();
            delete thread;
        }
        EXPECT_EQ(winners, 1) << "round " << round;
    }
    // Every claim ended with its copy: the next start runs.
    CSingleInstance next(QStringLiteral("race"), Q(data.Path()));
    EXPECT_TRUE(next.Claim());
    EXPECT_TRUE(next.IsGuarded());
}

TEST_F(SingleInstanceTest, ALaterStartHandsItsFilesToTheRunningCopy)
{
    CSingleInstance first(QStringLiteral("guard"), Q(data.Path()));
    first.SetDisplayName(QStringLiteral(":0"));
    ASSERT_EQ(first.Start({}), EStart::First);
    EXPECT_EQ(first.GetFolder(), Q(runtime.Path()));
    std::vector<std::pair<QStringList, QString>> requests;
    QObject::connect(&first, &CSingleInstance::ActivateRequested,
                     [&requests](const QStringList& files, const QString& display)
                     { requests.emplace_back(files, display); });

    const QStringList files{QStringLiteral("/docs/a.pdf"), QStringLiteral("/docs/b c ä.pdf")};
    QString running;
    EXPECT_EQ(StartElsewhere(QStringLiteral("guard"), files, &running, QStringLiteral(":1")),
              EStart::Forwarded);
    EXPECT_EQ(running, ":0");
    EXPECT_EQ(StartElsewhere(QStringLiteral("guard"), {}), EStart::Forwarded);
    ASSERT_TRUE(QTest::qWaitFor([&requests] { return requests.size() == 2; }, 10000));
    EXPECT_EQ(requests[0].first, files);
    EXPECT_EQ(requests[0].second, ":1");
    EXPECT_TRUE(requests[1].first.isEmpty());

    // Another executable name is another program.
    EXPECT_EQ(StartElsewhere(QStringLiteral("other"), {}), EStart::First);
}

TEST_F(SingleInstanceTest, ACopyThatHoldsTheClaimButNeverAnswersIsReported)
{
    CSingleInstance probe(QStringLiteral("mute"), Q(data.Path()));
    // A copy that has the lock but takes no requests (it hangs).
    const int fd = ::open(probe.GetLockPath().toUtf8().constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    CSingleInstance later(QStringLiteral("mute"), Q(data.Path()));
    later.SetConnectPhase(200);
    EXPECT_EQ(later.Start({QStringLiteral("/a.pdf")}), EStart::NoAnswer);
    // Once it ends, the next start runs.
    ::close(fd);
    EXPECT_EQ(later.Start({}), EStart::First);
}

TEST_F(SingleInstanceTest, WhatOthersLeaveInSharedPlacesDoesNotStopUs)
{
    const std::string uid = std::to_string(::geteuid());
    // Another user listening first on a fixed name in the shared temporary folder.
    QLocalServer squatter;
    QLocalServer::removeServer(QStringLiteral("guard-") + Q(uid));
    ASSERT_TRUE(squatter.listen(QStringLiteral("guard-") + Q(uid)));

    CTestFolder shared;
    std::filesystem::permissions(shared.Path(), std::filesystem::perms::all);
    QLocalServer inShared; // waiting on the very name we would use there
    ASSERT_TRUE(inShared.listen(Q(shared.Path() + "guard.socket")));

    const struct
    {
        const char* what;
        std::optional<std::string> runtime;
    } cases[] = {
        {"no runtime folder", std::nullopt},
        {"a relative runtime folder", std::string("run")},
        {"the shared temporary folder as runtime folder", std::string("/tmp")},
        {"a runtime folder everyone may write to", shared.Path()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetRuntime(c.runtime);
        CSingleInstance first(QStringLiteral("guard"), Q(data.Path()));
        ASSERT_EQ(first.Start({}), EStart::First);
        EXPECT_EQ(first.GetFolder(), Q(data.Path()));
        int requests = 0;
        QObject::connect(&first, &CSingleInstance::ActivateRequested, [&requests] { ++requests; });
        EXPECT_EQ(StartElsewhere(QStringLiteral("guard"), {QStringLiteral("/x.pdf")}), EStart::Forwarded);
        EXPECT_TRUE(QTest::qWaitFor([&requests] { return requests == 1; }, 10000));
    }
    QTest::qWait(0);
    EXPECT_FALSE(squatter.hasPendingConnections());
    EXPECT_FALSE(inShared.hasPendingConnections());

    // With no private folder at all, every copy runs rather than none.
    SetRuntime(shared.Path());
    CSingleInstance unguarded(QStringLiteral("guard"), Q(shared.Path()));
    EXPECT_EQ(unguarded.Start({}), EStart::First);
    EXPECT_FALSE(unguarded.IsGuarded());
}

TEST_F(SingleInstanceTest, OnlyAFolderOfOurOwnThatNobodyElseWritesIsPrivate)
{
    CTestFolder folder;
    const std::string base = folder.Path();
    TestUtil::WriteFile(base + "file", "x");
    const struct
    {
        const char* name;
        mode_t mode; // 0: leave as made
        bool bPrivate;
    } cases[] = {
        {"user-only", 0700, true},           {"readable by all", 0755, true},
        {"group may write", 0770, false},    {"others may write", 0703, false},
        {"shared and sticky", 01777, false},
    };
    for (const auto& c : cases)
    {
        const std::string path = base + c.name;
        ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        EXPECT_EQ(CSingleInstance::IsPrivateFolder(Q(path)), c.bPrivate) << c.name;
    }
    EXPECT_FALSE(CSingleInstance::IsPrivateFolder(Q(base + "file")));
    EXPECT_FALSE(CSingleInstance::IsPrivateFolder(Q(base + "missing")));
    EXPECT_FALSE(CSingleInstance::IsPrivateFolder(QString()));
    // Someone else's folder: the root folder for a user, a folder given away for the superuser.
    std::string foreign = "/";
    if (::geteuid() == 0)
    {
        foreign = base + "given-away";
        ASSERT_EQ(::mkdir(foreign.c_str(), 0700), 0);
        ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
    }
    EXPECT_FALSE(CSingleInstance::IsPrivateFolder(Q(foreign)));
}

TEST_F(SingleInstanceTest, WhatACrashedCopyLeftIsTakenOver)
{
    CSingleInstance probe(QStringLiteral("crashed"), Q(data.Path()));
    TestUtil::WriteFile(probe.GetLockPath().toStdString(), "");
    LeaveDeadSocket(probe.GetSocketPath().toStdString());

    CSingleInstance next(QStringLiteral("crashed"), Q(data.Path()));
    ASSERT_TRUE(next.Claim());
    int requests = 0;
    QObject::connect(&next, &CSingleInstance::ActivateRequested, [&requests] { ++requests; });
    EXPECT_EQ(StartElsewhere(QStringLiteral("crashed"), {}), EStart::Forwarded);
    EXPECT_TRUE(QTest::qWaitFor([&requests] { return requests == 1; }, 10000));
}

TEST_F(SingleInstanceTest, AFolderTooDeepForASocketAddressStillWorks)
{
    std::string deep = runtime.Path();
    for (int i = 0; i < 6; ++i)
        deep += "a-rather-long-folder-name-" + std::to_string(i) + "/";
    std::filesystem::create_directories(deep);
    std::filesystem::permissions(deep, std::filesystem::perms::owner_all);
    SetRuntime(deep);
    ASSERT_GT(deep.size(), sizeof(sockaddr_un::sun_path));

    CSingleInstance first(QStringLiteral("deep"), Q(data.Path()));
    ASSERT_EQ(first.Start({}), EStart::First);
    EXPECT_EQ(first.GetFolder().toStdString(), deep);
    struct stat st = {};
    ASSERT_EQ(::stat(first.GetSocketPath().toUtf8().constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u);
    QStringList received;
    QObject::connect(&first, &CSingleInstance::ActivateRequested,
                     [&received](const QStringList& files) { received = files; });
    EXPECT_EQ(StartElsewhere(QStringLiteral("deep"), {QStringLiteral("/y.pdf")}), EStart::Forwarded);
    EXPECT_TRUE(QTest::qWaitFor([&received] { return !received.isEmpty(); }, 10000));
}

// Adding forwarded files may show a message, whose event loop runs while the files are being
// handled, and the later start ends meanwhile. The request is answered and its connection
// closed before the files are handed on, so that its end cannot pull the connection away
// under a read that is still going on.
TEST_F(SingleInstanceTest, FilesAreHandedOnOnceTheirConnectionIsClosed)
{
    CSingleInstance first(QStringLiteral("busy"), Q(data.Path()));
    ASSERT_EQ(first.Start({}), EStart::First);
    std::vector<QStringList> received;
    int nOpenWhileHandled = 0;
    QObject::connect(&first, &CSingleInstance::ActivateRequested,
                     [&](const QStringList& files)
                     {
                         received.push_back(files);
                         for (const QLocalSocket* socket : first.findChildren<QLocalSocket*>())
                             nOpenWhileHandled += socket->state() == QLocalSocket::ConnectedState;
                         // A message box: a loop of its own until the user answers, long after
                         // the later start has had its answer and gone.
                         QEventLoop box;
                         QTimer::singleShot(300, &box, &QEventLoop::quit);
                         box.exec();
                     });
    const QStringList batches[] = {{QStringLiteral("/bad.pdf"), QStringLiteral("/good.pdf")},
                                   {QStringLiteral("/locked.pdf")}};
    for (const QStringList& files : batches)
        EXPECT_EQ(StartElsewhere(QStringLiteral("busy"), files), EStart::Forwarded);
    ASSERT_TRUE(QTest::qWaitFor([&received] { return received.size() == 2; }, 10000));
    EXPECT_EQ(received[0], batches[0]);
    EXPECT_EQ(received[1], batches[1]);
    EXPECT_EQ(nOpenWhileHandled, 0);
}
