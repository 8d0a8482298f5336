#include "app/VorlixRIV2AzovApp.h"
#include "platform/AtomicFile.h"
#include "ui/DesktopApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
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
