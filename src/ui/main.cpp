// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/VorlixRIV2AzovApp.h"
#include "platform/AtomicFile.h"
#include "ui/DesktopApp.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // --help and --version are answered before anything else: without a window, a display or
    // the single-instance claim.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (const QString info = CDesktopApp::InformationRequested(args); !info.isEmpty())
    {
        std::fputs(info.toLocal8Bit().constData(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // A program ended by a signal mid-conversion leaves no partial text file behind.
    CAtomicFile::RemoveTempFilesOnInterrupt();
    QApplication qapp(argc, argv);
    QApplication::setApplicationDisplayName(QString::fromUtf8(CVorlixRIV2AzovApp::kTitle));
    QApplication::setDesktopFileName(QStringLiteral("vorlix-pdf-to-text"));
    CDesktopApp app;
    if (!app.InitInstance(QApplication::arguments().mid(1)))
        return app.GetExitCode();
    const int rc = QApplication::exec();
    app.ExitInstance();
    return rc;
}
