#include "desktop/MessageService.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(MessageServiceTest, AWorkersMessageIsShownOnTheUiThreadWhileTheWorkerWaits)
{
    std::vector<std::string> shown;
    std::atomic<bool> workerPastShow{false};
    bool onUiThread = false, workerWaited = false;
    CMessageService::SetHook(
        [&](const std::string& text, CMessageService::Icon)
        {
            shown.push_back(text);
            onUiThread = QThread::currentThread() == qApp->thread();
            workerWaited = !workerPastShow;
        });
    std::thread worker(
        [&]
        {
            CMessageService::Show("first");
            CMessageService::Show("second", CMessageService::Icon::Warning);
            workerPastShow = true;
        });
    while (!workerPastShow)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    CMessageService::SetHook({});
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(onUiThread);
    EXPECT_TRUE(workerWaited);
}
