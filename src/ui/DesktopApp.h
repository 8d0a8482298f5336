// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/RecentFileList.h"
#include "app/VorlixRIV2AzovApp.h"

#include <QStringList>

#include <memory>

class CMainFrame;
class CSingleInstance;

// The application object of the desktop program: the settings and folders of the core,
// plus the steps that need windows: the single-instance guard, the start-up problems the
// user must hear about, the main window, the files named on the command line, and the
// settings written at exit.
class CDesktopApp : public CVorlixRIV2AzovApp
{
public:
    CDesktopApp();
    ~CDesktopApp() override;

    // Runs the start-up sequence with the program's arguments (without the program
    // name); false ends the program at once, with GetExitCode as its status: another copy
    // took the files over, or start-up failed.
    bool InitInstance(const QStringList& arrArgs);
    int ExitInstance();
    // Saves as the core does; the first time the settings turn out not to be kept, and
    // only then, the user is told (unless start-up told it already).
    bool SaveSettings() override;
    // 0 when another copy took over, 1 when the program could not start.
    int GetExitCode() const { return m_nExitCode; }

    CMainFrame* GetMainFrame() const { return m_pMainFrame.get(); }
    CRecentFileList& GetRecentFileList() { return m_recent; }
    CSingleInstance* GetGuard() const { return m_pGuard.get(); }

    // The name the guard uses: the executable's file name without folder and extension.
    static QString ExecutableBaseName();
    // What the arguments ask the program to print instead of starting: the usage for
    // "--help" (or "-h"), the versions for "--version", either before "--"; empty when they
    // ask for neither. Nothing is read or written for it, and no window is needed.
    static QString InformationRequested(const QStringList& arrArgs);
    // The files named by the arguments, as absolute paths (a later start hands them to a
    // copy that runs in another folder): every argument but options, and every one after
    // "--"; file URLs become their paths.
    static QStringList FilesFromArguments(const QStringList& arrArgs);

protected:
    // The start-up steps without windows: folders, settings, language support. They leave
    // their problems in m_strStartupError, m_strSettingsProblem, m_strSettingsNotKept and
    // m_strLanguageProblem.
    virtual void InitCoreSteps() { InitCore(); }

private:
    // True when this copy is the one to run; otherwise the files went to the running copy
    // (or it does not answer, which the user is told).
    bool ClaimInstance(const QStringList& arrFiles);
    static QString HelpText();
    // The program's version and the engine's, as the command line shows them.
    static QString VersionText();
    void ShowStartupWarnings();

    std::unique_ptr<CSingleInstance> m_pGuard;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    CRecentFileList m_recent;
    int m_nExitCode = 0;
    bool m_bExited = false;
    bool m_bToldSettingsNotKept = false;
};
