// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/FileDialogs.h"

#include <QFileDialog>

namespace
{
// Each picker asks its installed hook first and returns that answer without building a dialog;
// with no hook it runs a modal QFileDialog and waits for the user. Both kinds of open hook share
// one slot, so the one set last is in force, and setting an empty one of either kind brings the
// dialog back.
CFileDialogs::OpenInHook g_openHook;
CFileDialogs::FolderHook g_folderHook;
} // namespace

void CFileDialogs::SetOpenHook(OpenHook hook)
{
    // An empty hook has to clear the slot. Wrapped in the lambda it would make g_openHook test as
    // set, and the next pick would throw std::bad_function_call.
    if (hook)
        g_openHook = [hook = std::move(hook)](const QString&) { return hook(); };
    else
        g_openHook = nullptr;
}

void CFileDialogs::SetOpenInHook(OpenInHook hook)
{
    g_openHook = std::move(hook);
}

void CFileDialogs::SetFolderHook(FolderHook hook)
{
    g_folderHook = std::move(hook);
}

QStringList CFileDialogs::GetOpenFileNames(QWidget* pParent, const QString& strCaption,
                                           const QString& strFilter, const QString& strStart,
                                           const QString& strDefaultSuffix)
{
    if (g_openHook)
        return g_openHook(strStart);
    QFileDialog dialog(pParent, strCaption, strStart, strFilter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setDefaultSuffix(strDefaultSuffix);
    // Links are returned as themselves, not as the files they point to.
    dialog.setOption(QFileDialog::DontResolveSymlinks);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

std::optional<QString> CFileDialogs::BrowseForFolder(QWidget* pParent, const QString& strTitle,
                                                     const QString& strStart)
{
    if (g_folderHook)
        return g_folderHook(strStart);
    const QString folder =
        QFileDialog::getExistingDirectory(pParent, strTitle, strStart, QFileDialog::ShowDirsOnly);
    // Cancelling comes back from Qt as an empty string.
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}
