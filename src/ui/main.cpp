#include "app/VorlixRIV2AzovApp.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    CVorlixRIV2AzovApp app;
    app.InitCore();

    QMainWindow window;
    window.setWindowTitle(CVorlixRIV2AzovApp::kTitle);
    window.setMinimumSize(800, 600);
    auto* label = new QLabel(
        QStringLiteral("The file list comes with the next version; use vorlix-pdftotext meanwhile."));
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.show();
    const int rc = qapp.exec();
    app.SaveSettings();
    return rc;
}
