#include "ui/DesktopApp.h"

#include "desktop/DesktopOpener.h"

#include "desktop/MessageService.h"
#include "desktop/SingleInstance.h"
#include "ui/MainFrame.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

CDesktopApp::CDesktopApp() = default;

CDesktopApp::~CDesktopApp() = default;

QString CDesktopApp::ExecutableBaseName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QStringList CDesktopApp::FilesFromArguments(const QStringList& arrArgs)
{
    QStringList files;
    bool bOptionsEnded = false;
    for (const QString& arg : arrArgs)
    {
        if (!bOptionsEnded && arg == QLatin1String("--"))
        {
            bOptionsEnded = true;
            continue;
        }
        if (arg.isEmpty() || (!bOptionsEnded && arg.startsWith(QLatin1Char('-'))))
            continue;
        QString path = arg;
        if (arg.startsWith(QLatin1String("file:")))
        {
            const QUrl url(arg);
            if (url.isLocalFile())
                path = url.toLocalFile();
        }
        files << QFileInfo(path).absoluteFilePath();
    }
    return files;
}

bool CDesktopApp::ClaimInstance(const QStringList& arrFiles)
{
    // Without a private runtime folder the claim lives in the data folder, which is known
    // before anything is read.
    InitModuleFolder();
    InitDataFolder();
    m_pGuard = std::make_unique<CSingleInstance>(
        ExecutableBaseName(), QFile::decodeName(QByteArray::fromStdString(m_strDataFolder)));
    QString running;
    switch (m_pGuard->Start(arrFiles, &running))
    {
    case CSingleInstance::EStart::First:
        return true;
    case CSingleInstance::EStart::Forwarded:
        // The running copy raised its window; a user on another display would see nothing
        // happen without a word from here.
        if (running != m_pGuard->GetDisplayName())
        {
            std::string text = std::string(kTitle) + " is already running";
            text += running.isEmpty() ? std::string(" on another display")
                                      : " on display " + running.toStdString();
            text += ", and only one copy can run for each user. Its window was brought to the front there";
            text += arrFiles.isEmpty() ? "." : ", and the files were added to its list.";
            CMessageService::Show(text);
        }
        m_nExitCode = 0;
        return false;
    case CSingleInstance::EStart::NoAnswer:
        break;
    }
    CMessageService::Show(std::string(kTitle) +
                              " is already running but does not answer. Close it, or end it if it no "
                              "longer responds, and start the program again.",
                          CMessageService::Icon::Warning);
    m_nExitCode = 1;
    return false;
}

void CDesktopApp::ShowStartupWarnings()
{
    std::string shown;
    for (const std::string* problem : {&m_strSettingsProblem, &m_strLanguageProblem})
    {
        // Each once, also when both steps met the same cause.
        if (problem->empty() || *problem == shown)
            continue;
        CMessageService::Show(*problem, CMessageService::Icon::Warning);
        shown = *problem;
    }
}

bool CDesktopApp::InitInstance(const QStringList& arrArgs)
{
    m_nExitCode = 0;
    CDesktopOpener::Install();
    const QStringList files = FilesFromArguments(arrArgs);
    if (!ClaimInstance(files))
        return false;

    InitCoreSteps();
    if (!m_strStartupError.empty())
    {
        CMessageService::Show(m_strStartupError, CMessageService::Icon::Warning);
        m_nExitCode = 1;
        return false;
    }

    m_pMainFrame = std::make_unique<CMainFrame>(*this, m_recent);
    QObject::connect(m_pGuard.get(), &CSingleInstance::ActivateRequested, m_pMainFrame.get(),
                     [this](const QStringList& arrFiles, const QString&)
                     {
                         m_pMainFrame->Activate();
                         m_pMainFrame->AddFilesFromOutside(arrFiles);
                     });
    // Settings are written once, also when the desktop session ends the program.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, m_pMainFrame.get(), [this] { ExitInstance(); });
    m_pMainFrame->show();
    // Over the window, so the user sees what the messages are about.
    ShowStartupWarnings();
    m_pMainFrame->AddFilesFromOutside(files);
    return true;
}

int CDesktopApp::ExitInstance()
{
    if (!m_bExited)
    {
        m_bExited = true;
        SaveSettings();
    }
    return 0;
}
