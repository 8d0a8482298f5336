// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/MessageService.h"
#include "support/HookRecorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMessageBox>
#include <QPixmap>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

TEST(MessageServiceTest, AWorkersMessageIsShownOnTheUiThreadWhileTheWorkerWaits)
{
    CHookRecorder hooks;
    std::atomic<bool> workerPastShow{false};
    bool onUiThread = false, workerWaited = false;
    hooks.fnOnMessage = [&](const std::string&)
    {
        onUiThread = QThread::currentThread() == qApp->thread();
        workerWaited = !workerPastShow;
    };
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
    EXPECT_EQ(hooks.Messages(), (std::vector<std::string>{"first", "second"}));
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

namespace
{
// Calls fnCheck on the first message box that opens, then closes it; stops polling once done.
class CBoxWatcher
{
public:
    explicit CBoxWatcher(std::function<void(QMessageBox&)> fnCheck) : m_fnCheck(std::move(fnCheck))
    {
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this]
                         {
                             auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                             if (!box || !box->isVisible())
                                 return;
                             m_timer.stop();
                             m_fnCheck(*box);
                             m_bSeen = true;
                             box->reject();
                         });
        m_timer.start(5);
    }
    bool Seen() const { return m_bSeen; }

private:
    QTimer m_timer;
    std::function<void(QMessageBox&)> m_fnCheck;
    bool m_bSeen = false;
};
} // namespace

// The run's progress window has no frame; a box asked over it (Escape's question on the
// window's thread, a file's message or a password from a worker) belongs to the framed
// main window under it, so that window managers centre it there instead of putting it at the
// screen's corner.
TEST(MessageServiceTest, ABoxOverAFramelessWindowOpensOverTheFramedWindowBelow)
{
    QWidget main;
    main.setWindowTitle(QStringLiteral("main"));
    main.setGeometry(300, 200, 700, 500);
    main.show();
    QDialog progress(&main, Qt::Dialog | Qt::FramelessWindowHint);
    progress.setModal(true);
    progress.resize(340, 150);
    progress.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&progress));
    ASSERT_EQ(QApplication::activeModalWidget(), &progress);

    const std::pair<const char*, std::function<void()>> cases[] = {
        {"asked on the window's thread", [] { CMessageService::Ask("Stop the conversion?"); }},
        {"shown from a worker thread",
         []
         {
             std::atomic<bool> bDone{false};
             std::thread worker(
                 [&]
                 {
                     CMessageService::Show("Not a valid pdf file!", CMessageService::Icon::Warning);
                     bDone = true;
                 });
             while (!bDone)
                 QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
             worker.join();
         }},
    };
    for (const auto& [pszCase, fnOpen] : cases)
    {
        SCOPED_TRACE(pszCase);
        QWidget* pParentWindow = nullptr;
        QRect rcBox;
        CBoxWatcher watcher(
            [&](QMessageBox& box)
            {
                pParentWindow = box.parentWidget() ? box.parentWidget()->window() : nullptr;
                rcBox = box.frameGeometry();
            });
        fnOpen();
        ASSERT_TRUE(watcher.Seen());
        EXPECT_EQ(pParentWindow, &main);
        EXPECT_TRUE(main.frameGeometry().contains(rcBox.center()));
    }
}

// A short message makes a narrow box: it is still wide enough for its caption beside a title
// bar's icon and buttons.
TEST(MessageServiceTest, ABoxIsWideEnoughForItsCaption)
{
    const QString strOldName = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Vorlix PDF to Text"));
    QFont font = QApplication::font();
    font.setBold(true);
    const int nCaption = QFontMetrics(font).horizontalAdvance(QGuiApplication::applicationDisplayName());
    int nWidth = 0;
    CBoxWatcher watcher([&](QMessageBox& box) { nWidth = box.width(); });
    CMessageService::Show("x");
    QGuiApplication::setApplicationDisplayName(strOldName);
    ASSERT_TRUE(watcher.Seen());
    EXPECT_GE(nWidth, nCaption + 100);
}

// The About box shows the program's icon, as the window it opens over carries it.
TEST(MessageServiceTest, AProgramBoxShowsTheWindowsIcon)
{
    QPixmap red(64, 64);
    red.fill(Qt::red);
    QWidget main;
    main.setWindowIcon(QIcon(red));
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QImage icon;
    CBoxWatcher watcher([&](QMessageBox& box) { icon = box.iconPixmap().toImage(); });
    CMessageService::Show("About", CMessageService::Icon::Program);
    ASSERT_TRUE(watcher.Seen());
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(QColor(icon.pixel(icon.width() / 2, icon.height() / 2)), QColor(Qt::red));
}

// The tests' stand-in for the boxes and the opener records each call with its text, answers
// as told, and puts the real boxes and opener back when it goes.
TEST(MessageServiceTest, TheHookRecorderRecordsAnswersAndLeavesNothingBehind)
{
    std::vector<std::string> backend;
    CShellService::SetBackend(
        [&backend](CShellService::Verb, const std::string& strPath)
        {
            backend.push_back(strPath);
            return true;
        });
    {
        CHookRecorder hooks;
        hooks.bMarkWarnings = true;
        hooks.bMarkVerbs = true;
        CMessageService::Show("plain");
        CMessageService::Show("careful", CMessageService::Icon::Warning);
        EXPECT_FALSE(CMessageService::ShowAboutFile("Bad", "/docs/a.pdf", true));
        hooks.bDontStop = true;
        EXPECT_TRUE(CMessageService::ShowAboutFile("Bad", "/docs/b.pdf", true));
        EXPECT_FALSE(CMessageService::ShowAboutFile("Bad", "/docs/c.pdf", false)); // nothing offered
        EXPECT_FALSE(CMessageService::Ask("Stop?"));
        hooks.bAnswerYes = true;
        EXPECT_TRUE(CMessageService::Ask("Quit?"));
        hooks.arrPasswordAnswers = {{"secret"}};
        EXPECT_EQ(CMessageService::AskPassword("/docs/p.pdf", false).strPassword, "secret");
        EXPECT_EQ(CMessageService::AskPassword("/docs/p.pdf", true).strPassword, std::nullopt); // Cancel
        EXPECT_TRUE(CShellService::Execute(CShellService::Verb::Open, "/docs/a.txt"));
        hooks.bOpenerOpens = false;
        bool bOpened = true;
        std::thread([&bOpened] { bOpened = CShellService::ExecuteUrl("mailto:x@example.org"); }).join();
        EXPECT_FALSE(bOpened);

        EXPECT_EQ(hooks.Messages(), (std::vector<std::string>{"plain", "warning:careful", "warning:Bad",
                                                              "warning:Bad", "warning:Bad"}));
        EXPECT_EQ(hooks.FileMessages(),
                  (std::vector<std::string>{"Bad|/docs/a.pdf|offer", "Bad|/docs/b.pdf|offer",
                                            "Bad|/docs/c.pdf|no offer"}));
        EXPECT_EQ(hooks.Questions(), (std::vector<std::string>{"Stop?", "Quit?"}));
        EXPECT_EQ(hooks.Passwords(), (std::vector<std::string>{"/docs/p.pdf", "/docs/p.pdf again"}));
        EXPECT_EQ(hooks.Opened(), (std::vector<std::string>{"open:/docs/a.txt", "url:mailto:x@example.org"}));
        hooks.Clear();
        EXPECT_TRUE(hooks.Messages().empty() && hooks.FileMessages().empty() && hooks.Questions().empty() &&
                    hooks.Passwords().empty() && hooks.Opened().empty());
    }
    EXPECT_TRUE(backend.empty());
    CShellService::Execute(CShellService::Verb::Open, "/docs/a.txt");
    CShellService::SetBackend({});
    EXPECT_EQ(backend, std::vector<std::string>{"/docs/a.txt"});
    CBoxWatcher watcher([](QMessageBox&) {});
    EXPECT_FALSE(CMessageService::Ask("Still there?")); // a real box, closed by the watcher
    EXPECT_TRUE(watcher.Seen());
}
