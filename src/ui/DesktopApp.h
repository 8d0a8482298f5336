#pragma once

#include "app/RecentFileList.h"
#include "app/VorlixRIV2AzovApp.h"

#include <QStringList>

#include <memory>

class CMainFrame;
class CSingleInstance;
class CVorlixRIV2AzovDoc;

// The application object of the desktop program: the settings and folders of the core,
// plus the steps that need windows: the single-instance guard, the document and main
// window, the file named on the command line, and the settings written at exit.
class CDesktopApp : public CVorlixRIV2AzovApp
{
public:
    CDesktopApp();
    ~CDesktopApp() override;

    // Runs the start-up sequence with the program's arguments (without the program
    // name); false ends the program at once (another copy runs, or start-up failed).
    bool InitInstance(const QStringList& arrArgs);
    int ExitInstance();
    bool OnOpenRecentFile(int nID);

    CMainFrame* GetMainFrame() const { return m_pMainFrame.get(); }
    CRecentFileList& GetRecentFileList() { return m_recent; }

    // The name the guard and the main window's mark use: the executable's file name
    // without folder and extension.
    static QString ExecutableBaseName();

private:
    std::unique_ptr<CSingleInstance> m_pGuard;
    std::unique_ptr<CVorlixRIV2AzovDoc> m_pDoc;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    CRecentFileList m_recent;
    bool m_bExited = false;
};
