// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DesktopApp.h"

#include "desktop/DesktopOpener.h"

#include "desktop/MessageService.h"
#include "desktop/SingleInstance.h"
#include "engine/EngineVersion.h"
#include "platform/KnownFolders.h"
#include "ui/AboutText.h"
#include "ui/MainFrame.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

// Takes the desktop program from its command line to an open main window, and to saved settings at
// the end. InitInstance drives the order: the arguments become absolute paths, the instance claim
// decides whether this process goes on, and only then come the core steps, the window, the
// warnings and the files. Where it returns false, m_nExitCode already holds the status. The
// start-up warnings and SaveSettings share m_bToldSettingsNotKept, so that a warning given at
// start isn't repeated by a later save. The help and version texts need no object.
CDesktopApp::CDesktopApp() = default;

// Defined here because the unique_ptr members need the complete CMainFrame and CSingleInstance to
// delete them; the header only declares both. The window is destroyed before the guard, in reverse
// order of declaration.
CDesktopApp::~CDesktopApp() = default;

QString CDesktopApp::ExecutableBaseName()
{
    // Only the last suffix is cut off: "tool.v2.exe" gives "tool.v2".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString CDesktopApp::InformationRequested(const QStringList& arrArgs)
{
    bool bHelp = false, bVersion = false;
    for (const QString& arg : arrArgs)
    {
        // What follows "--" is a file name, so "-- --help" asks for nothing here and
        // FilesFromArguments takes "--help" as a file.
        if (arg == QLatin1String("--"))
            break;
        bHelp = bHelp || arg == QLatin1String("--help") || arg == QLatin1String("-h");
        bVersion = bVersion || arg == QLatin1String("--version");
    }
    // Help wins when both are asked for. The empty string tells the caller to start normally.
    return bHelp ? HelpText() : bVersion ? VersionText() : QString();
}

QString CDesktopApp::HelpText()
{
    // Where the settings are, without making the folders as a start does.
    const std::string config = CKnownFolders::AppDataFolder();
    const QString vendor = config.empty() ? QStringLiteral("~/.config/%1/").arg(QLatin1String(kVendorFolder))
                                          : QFile::decodeName(QByteArray::fromStdString(config)) +
                                                QLatin1String(kVendorFolder) + QLatin1Char('/');
    const QString title = QString::fromUtf8(kTitle);
    // The two-argument arg call fills both markers in one pass, so a percent sign in the folder's
    // path isn't taken for a marker. %2 ends with a slash, which lets %1 follow it directly.
    return QStringLiteral("Usage: vorlix-pdf-to-text [FILE...]\n"
                          "       vorlix-pdf-to-text --help | --version\n"
                          "\n"
                          "Opens the %1 window with each PDF FILE in its list of files\n"
                          "to convert. Only one window runs for each user: when it is open already,\n"
                          "the FILEs are added to its list, it comes to the front, and this start ends.\n"
                          "  -h, --help     show this help\n"
                          "      --version  show the version\n"
                          "\"--\" ends the options: every argument after it is a FILE.\n"
                          "\n"
                          "The settings are kept in\n"
                          "  %2%1/Settings.ini\n"
                          "and the look, the recent files and the window's layout in\n"
                          "  %2%1.conf\n")
        .arg(title, vendor);
}

QString CDesktopApp::VersionText()
{
    return QStringLiteral("vorlix-pdf-to-text %1 (%2, text engine %3)\n%4\n"
                          "This is free software: you are free to change and redistribute it.\n"
                          "There is NO WARRANTY, to the extent permitted by law.\n")
        .arg(QStringLiteral(VORLIX_VERSION), QString::fromUtf8(kTitle),
             QString::fromStdString(CEngineVersion::Text()), QString::fromUtf8(CAboutText::kProgramLicence));
}

QStringList CDesktopApp::FilesFromArguments(const QStringList& arrArgs)
{
    QStringList files;
    bool bOptionsEnded = false;
    for (const QString& arg : arrArgs)
    {
        // Only the first "--" is dropped; a second one is a file of that name. So "-x a.pdf --
        // -b.pdf" yields a.pdf and -b.pdf.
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
        // Resolved against this process's current folder, whether or not the file exists.
        files << QFileInfo(path).absoluteFilePath();
    }
    return files;
}

bool CDesktopApp::ClaimInstance(const QStringList& arrFiles)
{
    // Without a private runtime folder the claim lives in the data folder, which is known
    // before anything is read. The rest (the module folder among it) is found by InitCore.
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
        // Handing the files over counts as success, though InitInstance still returns false.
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
    for (const std::string* problem : {&m_strSettingsProblem, &m_strSettingsNotKept, &m_strLanguageProblem})
    {
        // Each once, also when both steps met the same cause.
        if (problem->empty() || *problem == shown)
            continue;
        CMessageService::Show(*problem, CMessageService::Icon::Warning);
        shown = *problem;
        // Compares addresses, not texts, to learn which of the three problems was just shown.
        m_bToldSettingsNotKept = m_bToldSettingsNotKept || problem == &m_strSettingsNotKept;
    }
}

bool CDesktopApp::SaveSettings()
{
    // The qualified call runs the core's save; an unqualified one would call this override again.
    const bool ok = CVorlixRIV2AzovApp::SaveSettings();
    // While the window is there to show it over; a failure found later says no more.
    if (!ok && m_pMainFrame && !m_bToldSettingsNotKept && !m_strSettingsNotKept.empty())
    {
        // Set before the message is shown, so a save made while it is open can't bring up a second
        // one.
        m_bToldSettingsNotKept = true;
        CMessageService::Show(m_strSettingsNotKept, CMessageService::Icon::Warning);
    }
    return ok;
}

bool CDesktopApp::InitInstance(const QStringList& arrArgs)
{
    m_nExitCode = 0;
    CDesktopOpener::Install();
    // Done before the claim, because the claim may pass these paths to the running copy.
    const QStringList files = FilesFromArguments(arrArgs);
    if (!ClaimInstance(files))
        return false;

    // Runs only in the copy that holds the claim, and before the window is made, so a fatal
    // problem ends the start with no window.
    InitCoreSteps();
    if (!m_strStartupError.empty())
    {
        CMessageService::Show(m_strStartupError, CMessageService::Icon::Warning);
        m_nExitCode = 1;
        return false;
    }

    m_pMainFrame = std::make_unique<CMainFrame>(*this, m_recent);
    // With the window as context object, the connection ends when the window is destroyed, so the
    // handler can't run without it.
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
    // The first start's files take the same way into the list as those a later start sends.
    m_pMainFrame->AddFilesFromOutside(files);
    return true;
}

int CDesktopApp::ExitInstance()
{
    // The flag lets both aboutToQuit and a direct call come here, in either order, with one save
    // between them.
    if (!m_bExited)
    {
        m_bExited = true;
        // The window is gone: nothing more is said.
        CVorlixRIV2AzovApp::SaveSettings();
    }
    return 0;
}
