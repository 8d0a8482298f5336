#include "desktop/MessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QThread>

#include <mutex>

namespace
{
std::mutex g_hookMutex;
CMessageService::Hook g_hook;

void ShowOnUiThread(const std::string& strText, CMessageService::Icon eIcon)
{
    CMessageService::Hook hook;
    {
        std::lock_guard lock(g_hookMutex);
        hook = g_hook;
    }
    if (hook)
    {
        hook(strText, eIcon);
        return;
    }
    QMessageBox box(eIcon == CMessageService::Icon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                    QGuiApplication::applicationDisplayName(), QString::fromStdString(strText),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}
} // namespace

void CMessageService::SetHook(Hook hook)
{
    std::lock_guard lock(g_hookMutex);
    g_hook = std::move(hook);
}

void CMessageService::Show(const std::string& strText, Icon eIcon)
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return;
    if (QThread::currentThread() == app->thread())
        ShowOnUiThread(strText, eIcon);
    else
        QMetaObject::invokeMethod(
            app, [&strText, eIcon] { ShowOnUiThread(strText, eIcon); }, Qt::BlockingQueuedConnection);
}
