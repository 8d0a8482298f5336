// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/HelpLinks.h"

#include "platform/KnownFolders.h"

#include <QFile>
#include <QUrl>

#ifndef VORLIX_WEB_SITE_ROOT
// Builds the address of each help command from strings fixed at build time. Address sends Support
// Email through SupportMailAddress, where an override comes before the built-in mailbox, and maps
// the other commands to a page. That page is put on the web root, or looked up in the local help
// folder when the root is empty.
#define VORLIX_WEB_SITE_ROOT ""
#endif
#ifndef VORLIX_SUPPORT_MAIL_ADDRESS
#define VORLIX_SUPPORT_MAIL_ADDRESS ""
#endif

QString CHelpLinks::WebSiteRoot()
{
    return QStringLiteral(VORLIX_WEB_SITE_ROOT);
}

namespace
{
// std::nullopt means no override; an empty string is an override too, and acts as a build without
// a mailbox.
std::optional<QString> g_strMailOverride;
} // namespace

void CHelpLinks::OverrideSupportMailAddress(std::optional<QString> strAddress)
{
    g_strMailOverride = std::move(strAddress);
}

QString CHelpLinks::SupportMailAddress()
{
    // Trimmed last, so a mailbox of blanks alone counts as none, overridden or built in.
    return (g_strMailOverride ? *g_strMailOverride : QStringLiteral(VORLIX_SUPPORT_MAIL_ADDRESS)).trimmed();
}

QString CHelpLinks::Address(ECommand eCommand)
{
    if (eCommand == ECommand::SupportEmail)
        return HasSupportMailAddress() ? QStringLiteral("mailto:") + SupportMailAddress() : QString();
    const char* page = nullptr;
    switch (eCommand)
    {
    case ECommand::OnlineHelp:
        page = "/help-pdf-to-text.html";
        break;
    case ECommand::CheckUpdate:
        page = "/pdf-to-text.html";
        break;
    case ECommand::Homepage:
        page = "/";
        break;
    default:
        return {};
    }
    const QString root = WebSiteRoot();
    if (!root.isEmpty())
        return root + QLatin1String(page) + QStringLiteral("?from=RIV2Azov");
    // The installed pages: a local file needs its own name and no query.
    const QString folder =
        QFile::decodeName(QByteArray::fromStdString(CKnownFolders::ModuleFolder())) + QStringLiteral("help");
    // "/" names no file, so locally it becomes /index.html, while /pdf-to-text.html keeps its
    // name.
    const QString file =
        QLatin1String(page) == QLatin1String("/") ? QStringLiteral("/index.html") : QLatin1String(page);
    return QUrl::fromLocalFile(folder + file).toString();
}
