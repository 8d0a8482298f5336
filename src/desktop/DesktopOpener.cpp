// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/DesktopOpener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QMetaObject>
#include <QThread>
#include <QUrl>

void CDesktopOpener::Install()
{
    CShellService::SetBackend(&CDesktopOpener::Open);
}

bool CDesktopOpener::Open(CShellService::Verb eVerb, const std::string& strPath)
{
    if (strPath.empty())
        return false;
    // A folder and a file are both handed to the desktop as a local URL: the desktop
    // shows a folder in its file browser and a file in its associated program.
    const QUrl url = eVerb == CShellService::Verb::Url
                         ? QUrl(QString::fromStdString(strPath))
                         : QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(strPath)));
    if (!url.isValid())
        return false;
    auto* app = QCoreApplication::instance();
    if (!app)
        return false;
    if (QThread::currentThread() == app->thread())
        return QDesktopServices::openUrl(url);
    bool bOk = false;
    QMetaObject::invokeMethod(
        app, [&bOk, url] { bOk = QDesktopServices::openUrl(url); }, Qt::BlockingQueuedConnection);
    return bOk;
}
