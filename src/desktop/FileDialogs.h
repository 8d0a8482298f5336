// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

// The program's file and folder pickers. Tests install hooks that answer in place of
// the dialogs, so no test ever waits for a user.
class CFileDialogs
{
public:
    // Several files, in the order the dialog returns them; empty when cancelled. The dialog
    // opens in strStart, or where the system's dialog chooses when that is empty. A name the
    // user types without an extension gets strDefaultSuffix (without its dot) when one is
    // given; the caller decides which of the names it takes.
    static QStringList GetOpenFileNames(QWidget* pParent, const QString& strCaption, const QString& strFilter,
                                        const QString& strStart = QString(),
                                        const QString& strDefaultSuffix = QString());
    // One folder, or nothing when cancelled.
    static std::optional<QString> BrowseForFolder(QWidget* pParent, const QString& strTitle,
                                                  const QString& strStart);

    using OpenHook = std::function<QStringList()>;
    // The same, also told the folder the dialog would open in.
    using OpenInHook = std::function<QStringList(const QString& strStart)>;
    using FolderHook = std::function<std::optional<QString>(const QString& strStart)>;
    static void SetOpenHook(OpenHook hook);
    static void SetOpenInHook(OpenInHook hook);
    static void SetFolderHook(FolderHook hook);
};
