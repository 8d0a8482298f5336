#pragma once

#include <QMainWindow>
#include <QStringList>

#include <string>

class CRibbonBar;
class CRibbonComboBox;
class CRibbonEdit;
class CRecentFileList;
class CVorlixRIV2AzovApp;
class CVorlixRIV2AzovView;
class QLabel;
class QMenu;

// The program's main window: the ribbon at the top, the file list filling the client
// area and the status bar at the bottom. It routes commands (list view first, then
// itself, then the application's recent-files entries), refreshes the command states
// while the program is idle and when a menu opens, and handles adding files, the
// options, the help links and the looks.
class CMainFrame : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int kDefaultLook = 215;

    CMainFrame(CVorlixRIV2AzovApp& app, CRecentFileList& recent, QWidget* pParent = nullptr);
    ~CMainFrame() override;

    CVorlixRIV2AzovView* GetView() const { return m_pView; }
    CRibbonBar* GetRibbon() const { return m_wndRibbon; }
    QMenu* GetStyleMenu() const { return m_pStyleMenu; }
    CRibbonComboBox* m_pComboEncoding = nullptr;
    CRibbonComboBox* m_pComboOutputPath = nullptr;
    CRibbonEdit* m_pEditOutputPath = nullptr;

    // Carries out a command as the user's click would; false when nobody takes it.
    bool OnCommand(int nID);
    // Whether the command can be used now.
    bool IsCommandEnabled(int nID);
    // Refreshes every element's enabled and checked state, and the Style menu's mark.
    void UpdateCommandStates();

    void OnOpenPdf();
    // Adds the dropped paths: folders are skipped, names must end in "pdf" (any case).
    void OnFilesDropped(const QStringList& arrPaths);
    void OnOptionCommand(int nID);
    void OnHelpLink(int nID);
    // Puts recent-files entry nIndex (0 = newest) into the queue.
    bool OnOpenRecentFile(int nIndex);
    void ApplyLook(int nID);
    int GetApplicationLook() const { return m_nApplicationLook; }
    void ShowOutputPath();
    // Restores a minimised window to the state it had before (a maximised window stays
    // maximised) and brings it to the front.
    void Activate();
    // Files given from outside the window: on the command line, or by a later start of the
    // program. Each goes to the queue as if picked with Open PDF; one that cannot be read
    // gets a message. While a modal window is up (a run, a message) they wait for it to
    // close.
    void AddFilesFromOutside(const QStringList& arrPaths);
    // The status text of a command: its prompt, or why it cannot be used.
    QString StatusTextOf(int nID) const;

protected:
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;
    bool event(QEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;

private:
    void BuildRibbon();
    void AddHomeCategory();
    void AddHelpCategory();
    void CreateStatusBar();
    void OnHighlighted(int nID);
    void UpdateKeyIndicators();
    bool AddIfPdfExtension(const std::string& strPath);
    void AddPendingFiles();

    CVorlixRIV2AzovApp& m_app;
    CRecentFileList& m_recent;
    CRibbonBar* m_wndRibbon = nullptr;
    CVorlixRIV2AzovView* m_pView = nullptr;
    QMenu* m_pStyleMenu = nullptr;
    QLabel* m_pMessagePane = nullptr;
    QLabel* m_arrKeyPanes[3] = {};
    int m_nApplicationLook = kDefaultLook;
    // Maximised or full screen as the window was before it was minimised.
    Qt::WindowStates m_eRestoreState = Qt::WindowNoState;
    QStringList m_arrPendingFiles;
    bool m_bAddingPending = false;
};
