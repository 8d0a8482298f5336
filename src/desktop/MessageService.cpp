#include "desktop/MessageService.h"

#include <QApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaObject>
#include <QThread>

#include <mutex>

namespace
{
std::mutex g_hookMutex;
CMessageService::Hook g_hook;
CMessageService::FileHook g_fileHook;
CMessageService::AskHook g_askHook;
CMessageService::PasswordHook g_passwordHook;

// The window a box belongs over: the modal window of the moment (a run's progress
// window), else the active one, else the first window on screen.
QWidget* BoxParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->isWindow())
            return top;
    return nullptr;
}

// Runs fn on the user-interface thread and waits for it.
template <class Fn> void OnUiThread(Fn&& fn)
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return;
    if (QThread::currentThread() == app->thread())
        fn();
    else
        QMetaObject::invokeMethod(app, std::forward<Fn>(fn), Qt::BlockingQueuedConnection);
}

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
                    QMessageBox::Ok, BoxParent());
    box.exec();
}

bool ShowFileOnUiThread(const std::string& strText, const std::string& strFile, bool bOffer)
{
    CMessageService::Hook hook;
    CMessageService::FileHook fileHook;
    {
        std::lock_guard lock(g_hookMutex);
        hook = g_hook;
        fileHook = g_fileHook;
    }
    if (fileHook)
        return fileHook(strText, strFile, bOffer);
    if (hook)
    {
        hook(strText, CMessageService::Icon::Warning);
        return false;
    }
    QMessageBox box(QMessageBox::Warning, QGuiApplication::applicationDisplayName(),
                    QString::fromStdString(strText), QMessageBox::Ok, BoxParent());
    box.setInformativeText(QString::fromStdString(strFile));
    QCheckBox* dontStop = nullptr;
    if (bOffer)
    {
        dontStop = new QCheckBox(QObject::tr("&Don't stop for further problems in this run"), &box);
        box.setCheckBox(dontStop);
    }
    box.exec();
    return dontStop && dontStop->isChecked();
}
} // namespace

void CMessageService::SetHook(Hook hook)
{
    std::lock_guard lock(g_hookMutex);
    g_hook = std::move(hook);
}

void CMessageService::SetFileHook(FileHook hook)
{
    std::lock_guard lock(g_hookMutex);
    g_fileHook = std::move(hook);
}

void CMessageService::SetAskHook(AskHook hook)
{
    std::lock_guard lock(g_hookMutex);
    g_askHook = std::move(hook);
}

bool CMessageService::Ask(const std::string& strText)
{
    AskHook hook;
    {
        std::lock_guard lock(g_hookMutex);
        hook = g_askHook;
    }
    if (hook)
        return hook(strText);
    QMessageBox box(QMessageBox::Question, QGuiApplication::applicationDisplayName(),
                    QString::fromStdString(strText), QMessageBox::Yes | QMessageBox::No, BoxParent());
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void CMessageService::SetPasswordHook(PasswordHook hook)
{
    std::lock_guard lock(g_hookMutex);
    g_passwordHook = std::move(hook);
}

std::optional<std::string> CMessageService::AskPassword(const std::string& strFile, bool bRetry)
{
    std::optional<std::string> password;
    OnUiThread(
        [&]
        {
            PasswordHook hook;
            {
                std::lock_guard lock(g_hookMutex);
                hook = g_passwordHook;
            }
            if (hook)
            {
                password = hook(strFile, bRetry);
                return;
            }
            QInputDialog dialog(BoxParent());
            dialog.setWindowTitle(QGuiApplication::applicationDisplayName());
            QString label =
                QStringLiteral("This document needs a password.\n") + QString::fromStdString(strFile);
            if (bRetry)
                label += QStringLiteral(
                    "\n\nThat password is not right. Try again, or Cancel to leave the file out.");
            dialog.setLabelText(label);
            dialog.setTextEchoMode(QLineEdit::Password);
            dialog.setInputMode(QInputDialog::TextInput);
            if (dialog.exec() == QDialog::Accepted)
                password = dialog.textValue().toStdString();
            // Not left in the widget's memory longer than needed.
            dialog.setTextValue(QString());
        });
    return password;
}

void CMessageService::Show(const std::string& strText, Icon eIcon)
{
    OnUiThread([&strText, eIcon] { ShowOnUiThread(strText, eIcon); });
}

bool CMessageService::ShowAboutFile(const std::string& strText, const std::string& strFile,
                                    bool bOfferDontStop)
{
    bool bDontStop = false;
    OnUiThread([&] { bDontStop = ShowFileOnUiThread(strText, strFile, bOfferDontStop); });
    return bDontStop;
}
