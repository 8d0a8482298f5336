// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/WorkerClient.h"
#include "app/VorlixRIV2AzovApp.h"
#include "convert/RunPlan.h"
#include "platform/StopEvent.h"
#include "support/Fixtures.h"
#include "support/ScopedEnvironment.h"
#include "support/TestFolders.h"
#include "worker/WorkerProcess.h"
#include "worker/WorkerProtocol.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
class WorkerClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestUtil::PrepareApp(app, data.Path());
        settings = TestUtil::MakePlan(app).worker;
    }

    CTestFolder data;
    CVorlixRIV2AzovApp app;
    CWorkerClient::CSettings settings;
};
} // namespace

// A worker serves one file after another for as long as its client wants, whichever
// thread of the run started it: a long file may borrow it from a thread that has ended.
TEST_F(WorkerClientTest, AWorkerOutlivesTheThreadThatStartedIt)
{
    CWorkerClient client(settings);
    const std::string latin = Fixtures::Path("latin");
    std::thread(
        [&]
        {
            EXPECT_EQ(client.Open(latin, {}).eStatus, EEngineStatus::Ok);
            client.Close();
        })
        .join();
    const pid_t pid = client.GetProcessId();
    ASSERT_GT(pid, 0);
    EXPECT_EQ(client.Open(latin, {}).eStatus, EEngineStatus::Ok);
    EXPECT_EQ(client.GetProcessId(), pid);
}

// A worker busy with a document ends as soon as the job's side of its channel closes, so
// that a job that is killed leaves no worker behind.
TEST_F(WorkerClientTest, AWorkerEndsWhenItsJobGoes)
{
    CTestFolder work;
    const std::string hang = work.File("hang.pdf");
    std::filesystem::copy_file(Fixtures::Path("latin"), hang);
    pid_t pid = 0;
    int fd = -1;
    ASSERT_TRUE(CWorkerProcess::Spawn(VORLIX_FAKE_WORKER, 0, pid, fd));
    const std::string requests = CWorkerProtocol::Line({"setup", settings.strConfigFile, settings.strEncoding,
                                                        settings.text.ToWord()}) +
                                 CWorkerProtocol::Line({"open", hang}) +
                                 CWorkerProtocol::Line({"text", "1", "1"});
    ASSERT_EQ(::send(fd, requests.data(), requests.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(requests.size()));
    // The worker now hangs in the text request; the job goes.
    char answer[256];
    ASSERT_GT(::recv(fd, answer, sizeof answer, 0), 0);
    ::close(fd);
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 3000 && ended == 0; ++i)
    {
        ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (ended == 0)
    {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    EXPECT_EQ(ended, pid) << "the worker went on after its channel closed";
}

// A request waits on the worker's channel and on the client's stop signals together: setting
// one ends a request that the worker never answers at once, as Stopped, long before the time
// bound, and ends the worker; the next request starts a fresh one.
TEST_F(WorkerClientTest, AStopSignalEndsAWaitingRequest)
{
    CTestFolder work;
    const std::string hang = work.File("hang.pdf");
    std::filesystem::copy_file(Fixtures::Path("latin"), hang);
    const std::string log = work.File("requests.log");
    CScopedEnvironment env;
    env.Set("VORLIX_FAKE_LOG", log);
    settings.strExecutable = VORLIX_FAKE_WORKER;
    CWorkerClient client(settings);
    CStopEvent stop, other;
    client.SetStopEvents({&other, &stop});
    client.SetTimeLimit(60);
    ASSERT_EQ(client.Open(hang, {}).eStatus, EEngineStatus::Ok);
    const pid_t pid = client.GetProcessId();
    std::thread stopper(
        [&]
        {
            // Once the worker has the text request, which it never answers.
            for (int i = 0; i < 6000 && TestUtil::ReadFile(log).find("text\n") == std::string::npos; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            stop.Set();
        });
    CTextNotes notes;
    const EEngineStatus eStatus = client.WriteText(
        1, 1, [](const char*, std::size_t) { return true; }, {}, {}, notes);
    stopper.join();
    EXPECT_EQ(eStatus, EEngineStatus::Stopped);
    EXPECT_EQ(client.GetProcessId(), 0);
    EXPECT_NE(::kill(pid, 0), 0) << "the worker was left running";

    // Set once, the signal ends every request until it is reset.
    EXPECT_EQ(client.Open(Fixtures::Path("latin"), {}).eStatus, EEngineStatus::Stopped);
    stop.Reset();
    EXPECT_FALSE(stop.IsSet());
    EXPECT_EQ(client.Open(Fixtures::Path("latin"), {}).eStatus, EEngineStatus::Ok);
}
