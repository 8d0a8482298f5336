#include "desktop/MessageService.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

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

// A file's message shows its text as it stands with the file below it, and offers to let
// the run go on; the box says whether the user took the offer.
TEST(MessageServiceTest, AFilesMessageNamesTheFileAndOffersToGoOn)
{
    for (const bool bCheck : {true, false})
    {
        QString informative;
        bool bHadCheckBox = false;
        // Answers the box once it is up.
        QTimer::singleShot(0,
                           [&]
                           {
                               auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                               ASSERT_NE(box, nullptr);
                               informative = box->informativeText();
                               bHadCheckBox = box->checkBox() != nullptr;
                               if (box->checkBox())
                                   box->checkBox()->setChecked(bCheck);
                               box->accept();
                           });
        EXPECT_EQ(CMessageService::ShowAboutFile("Not a valid pdf file!", "/docs/a.pdf", true), bCheck);
        EXPECT_EQ(informative, "/docs/a.pdf");
        EXPECT_TRUE(bHadCheckBox);
    }
}
