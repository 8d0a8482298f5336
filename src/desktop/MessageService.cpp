// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/MessageService.h"

#include "desktop/PasswordDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QMessageBox>
#include <QMetaObject>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QThread>

#include <algorithm>
#include <mutex>

namespace
{
std::mutex g_hookMutex;
CMessageService::Hook g_hook;
CMessageService::FileHook g_fileHook;
CMessageService::AskHook g_askHook;
CMessageService::PasswordHook g_passwordHook;

// Room a window manager's title bar takes beside the caption: the window's icon, its
// buttons and the space around them.
constexpr int kTitleBarExtra = 150;

bool IsFramed(const QWidget* pWindow)
{
    return !(pWindow->windowFlags() & Qt::FramelessWindowHint) && pWindow->windowType() != Qt::Popup;
}

// The window a box belongs over: the modal window of the moment (a run's progress
// window), else the active one, else the first window on screen. A window without a frame
// hands the box on to the framed window it belongs to: window managers put a box that
// belongs to a frameless window at the screen's corner.
QWidget* BoxParent()
{
    QWidget* pWindow = QApplication::activeModalWidget();
    if (!pWindow)
        pWindow = QApplication::activeWindow();
    if (!pWindow)
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->isWindow())
            {
                pWindow = top;
                break;
            }
    }
    while (pWindow && !IsFramed(pWindow) && pWindow->parentWidget())
        pWindow = pWindow->parentWidget()->window();
    return pWindow;
}

// A box is only as wide as its text and buttons, and a title bar cuts a caption that does
// not fit beside its icon and buttons: the box is made wide enough for the caption in the
// bold face title bars use. A message box sizes itself from its layout's minimum width, so it
// gets a spacer that wide; another dialog a minimum width. Called once its content is set.
void MakeRoomForCaption(QDialog& dialog)
{
    QFont font = dialog.font();
    font.setBold(true);
    int nWidth = QFontMetrics(font).horizontalAdvance(dialog.windowTitle()) + kTitleBarExtra;
    if (const QScreen* pScreen = dialog.screen())
        nWidth = std::min(nWidth, pScreen->availableGeometry().width() / 2);
    if (!qobject_cast<QMessageBox*>(&dialog))
        dialog.setMinimumWidth(std::max(dialog.minimumWidth(), nWidth));
    else if (auto* pGrid = qobject_cast<QGridLayout*>(dialog.layout()))
        pGrid->addItem(new QSpacerItem(nWidth, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 0, 1,
                       pGrid->columnCount());
}

int ExecBox(QDialog& dialog)
{
    MakeRoomForCaption(dialog);
    return dialog.exec();
}

// The program's icon as the window the box belongs to carries it; no icon (and no room
// for one) when there is none.
void SetProgramIcon(QMessageBox& box)
{
    const QWidget* pParent = box.parentWidget();
    const QIcon icon = pParent ? pParent->window()->windowIcon() : QApplication::windowIcon();
    if (icon.isNull())
        return;
    const int nSize = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    box.setIconPixmap(icon.pixmap(QSize(nSize, nSize), box.devicePixelRatioF()));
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
    if (eIcon == CMessageService::Icon::Program)
        SetProgramIcon(box);
    ExecBox(box);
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
    ExecBox(box);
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
    return ExecBox(box) == QMessageBox::Yes;
}

void CMessageService::SetPasswordHook(PasswordHook hook)
{
    std::lock_guard lock(g_hookMutex);
    g_passwordHook = std::move(hook);
}

CMessageService::CPasswordAnswer CMessageService::AskPassword(const std::string& strFile, bool bRetry,
                                                              bool bOfferRunChoices)
{
    CPasswordAnswer answer;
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
                answer = hook(strFile, bRetry, bOfferRunChoices);
                return;
            }
            CPasswordDialog dialog(strFile, bRetry, bOfferRunChoices, BoxParent());
            ExecBox(dialog);
            answer.strPassword = dialog.Password();
            answer.bSkipProtected = dialog.SkipProtected();
            answer.bUseForOthers = dialog.UseForOthers();
        });
    return answer;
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
