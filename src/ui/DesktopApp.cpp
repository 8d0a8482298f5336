#include "ui/DesktopApp.h"

#include "platform/MessageService.h"
#include "platform/SingleInstance.h"
#include "ui/CommandIds.h"
#include "ui/MainFrame.h"
#include "ui/VorlixRIV2AzovDoc.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

CDesktopApp::CDesktopApp() = default;

CDesktopApp::~CDesktopApp() = default;

QString CDesktopApp::ExecutableBaseName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

bool CDesktopApp::InitInstance(const QStringList& arrArgs)
{
    m_pGuard = std::make_unique<CSingleInstance>(ExecutableBaseName());
    if (!m_pGuard->Claim())
        return false;

    InitCore();

    // A file named on the command line becomes the most recent file, not a queued one.
    for (const QString& arg : arrArgs)
    {
        if (arg.startsWith(QLatin1Char('-')))
            continue;
        QFile file(arg);
        if (!file.open(QIODevice::ReadOnly))
        {
            CMessageService::Show(QFile::encodeName(arg).toStdString() + "\nThe file cannot be opened.",
                                  CMessageService::Icon::Warning);
            return false;
        }
        m_recent.Add(QFile::encodeName(QFileInfo(arg).absoluteFilePath()).toStdString());
        break;
    }

    m_pDoc = std::make_unique<CVorlixRIV2AzovDoc>();
    m_pMainFrame = std::make_unique<CMainFrame>(*this, m_recent);
    QObject::connect(m_pGuard.get(), &CSingleInstance::ActivateRequested, m_pMainFrame.get(),
                     &CMainFrame::Activate);
    // Settings are written once, also when the desktop session ends the program.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, m_pMainFrame.get(), [this] { ExitInstance(); });
    m_pMainFrame->show();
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

bool CDesktopApp::OnOpenRecentFile(int nID)
{
    if (m_pMainFrame)
        m_pMainFrame->OnOpenRecentFile(nID - ID_FILE_MRU_FILE1);
    return true;
}
