// SPDX-License-Identifier: GPL-3.0-or-later
// The help pages name every command of the ribbon and every option of the command line. Both
// lists are read from the program, so that a command or an option added without a word in
// the help pages is noticed here.
#include "cli/CommandLine.h"
#include "ui/CommandTable.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace
{
struct SHelpPages
{
    QString strHtml; // every page, blanks collapsed
    QString strText; // what a reader sees of them, blanks collapsed
};

SHelpPages ReadHelpPages()
{
    SHelpPages pages;
    const QDir dir(QStringLiteral(VORLIX_BIN_DIR "/help"));
    for (const QString& strName : dir.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name))
    {
        QFile file(dir.filePath(strName));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString strHtml = QString::fromUtf8(file.readAll());
        QTextDocument document;
        document.setHtml(strHtml);
        pages.strHtml += strHtml.simplified() + QLatin1Char(' ');
        pages.strText += document.toPlainText().simplified() + QLatin1Char(' ');
    }
    return pages;
}
} // namespace

TEST(HelpPagesTest, EveryRibbonCommandIsNamedAsAControl)
{
    const SHelpPages pages = ReadHelpPages();
    ASSERT_FALSE(pages.strHtml.isEmpty());
    for (const CCommandTable::Entry& entry : CCommandTable::Entries())
    {
        // The ribbon shows the label, without the mnemonic mark and the colon after a list's name.
        QString strLabel = QString::fromUtf8(entry.pszLabel).remove(QLatin1Char('&')).trimmed();
        if (strLabel.endsWith(QLatin1Char(':')))
            strLabel.chop(1);
        if (strLabel.isEmpty())
            continue; // not on the ribbon
        EXPECT_TRUE(pages.strHtml.contains(QStringLiteral("<span class=\"ui\">%1</span>").arg(strLabel)))
            << strLabel.toStdString();
    }
}

TEST(HelpPagesTest, EveryCommandLineOptionIsExplained)
{
    const SHelpPages pages = ReadHelpPages();
    ASSERT_FALSE(pages.strText.isEmpty());
    // The options as the usage lists them, short and long (whole words: the usage also names
    // other commands' options, such as find's -print0).
    const QString strUsage = QString::fromStdString(CCommandLine::Usage());
    const QRegularExpression option(QStringLiteral("(?<![\\w-])--?[a-z][a-z-]*(?![\\w])"));
    QStringList arrOptions;
    for (const QRegularExpressionMatch& match : option.globalMatch(strUsage))
        if (!arrOptions.contains(match.captured()))
            arrOptions.append(match.captured());
    ASSERT_TRUE(arrOptions.contains(QStringLiteral("--help"))) << strUsage.toStdString();
    for (const QString& strOption : std::as_const(arrOptions))
    {
        const QRegularExpression named(
            QStringLiteral("(?<![\\w-])%1(?![\\w-])").arg(QRegularExpression::escape(strOption)));
        EXPECT_TRUE(pages.strText.contains(named)) << strOption.toStdString();
    }
}
