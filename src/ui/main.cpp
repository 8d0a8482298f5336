#include "app/Path.h"
#include "app/RecentFileList.h"
#include "app/VorlixRIV2AzovApp.h"
#include "ui/CommandIds.h"
#include "ui/VorlixRIV2AzovView.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationDisplayName(QString::fromUtf8(CVorlixRIV2AzovApp::kTitle));
    CVorlixRIV2AzovApp app;
    app.InitCore();
    CRecentFileList recent;

    QMainWindow window;
    window.setWindowTitle(QString::fromUtf8(CVorlixRIV2AzovApp::kTitle));
    window.setMinimumSize(800, 600);
    auto* view = new CVorlixRIV2AzovView(app, &recent);
    window.setCentralWidget(view);
    window.statusBar()->showMessage(QObject::tr("Ready"));
    QObject::connect(view, &CVorlixRIV2AzovView::StatusText, window.statusBar(),
                     [&window](const QString& text) { window.statusBar()->showMessage(text); });

    auto* bar = window.addToolBar(QObject::tr("Home"));
    bar->addAction(QObject::tr("Open PDF"),
                   [&]
                   {
                       const QStringList files =
                           QFileDialog::getOpenFileNames(&window, QObject::tr("Open PDF"), {},
                                                         QObject::tr("PDF File (*.pdf);;All Files (*)"));
                       for (const QString& file : files)
                       {
                           const std::string path = QFile::encodeName(file).toStdString();
                           std::string ext = CPath(path).GetExtension();
                           std::transform(ext.begin(), ext.end(), ext.begin(),
                                          [](unsigned char c) { return std::tolower(c); });
                           if (ext == ".pdf")
                               view->AddFile(path);
                       }
                   });
    for (const auto& [id, label] :
         {std::pair{ID_FILE_REMOVE, "Remove"}, std::pair{ID_FILE_REMOVE_ALL, "Remove All"},
          std::pair{ID_FILE_CONVERT_START, "Start Convert"}})
    {
        QAction* action = bar->addAction(QObject::tr(label), [view, id = id] { view->OnCommand(id); });
        // Command states follow the list while the program is idle.
        auto* timer = new QTimer(action);
        QObject::connect(timer, &QTimer::timeout, action,
                         [view, action, id = id] { action->setEnabled(view->IsCommandEnabled(id)); });
        timer->start(200);
    }
    window.resize(900, 600);
    window.show();
    const int rc = qapp.exec();
    app.SaveSettings();
    return rc;
}
