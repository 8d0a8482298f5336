// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/KnownFolders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

std::string CKnownFolders::WithSeparator(const std::string& strFolder)
{
    if (strFolder.empty() || strFolder.back() == '/')
        return strFolder;
    return strFolder + "/";
}

namespace
{
// Without HOME the toolkit takes the file-system root as the home folder; that is never
// a place for the user's files. An absolute XDG_CONFIG_HOME still names one.
bool HasHome()
{
    return !qEnvironmentVariableIsEmpty("HOME");
}
} // namespace

std::string CKnownFolders::AppDataFolder()
{
    if (!HasHome() && !QDir::isAbsolutePath(qEnvironmentVariable("XDG_CONFIG_HOME")))
        return {};
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return WithSeparator(QFile::encodeName(folder).toStdString());
}

std::string CKnownFolders::CacheFolder()
{
    const QString xdg = qEnvironmentVariable("XDG_CACHE_HOME");
    if (QDir::isAbsolutePath(xdg))
        return WithSeparator(QFile::encodeName(xdg).toStdString());
    const QString home = qEnvironmentVariable("HOME");
    if (!QDir::isAbsolutePath(home))
        return {};
    return WithSeparator(QFile::encodeName(home).toStdString()) + ".cache/";
}

std::string CKnownFolders::DocumentsFolder()
{
    if (!HasHome())
        return {};
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return WithSeparator(QFile::encodeName(folder).toStdString());
}
