// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/RecentFileList.h"
#include "ui/CommandTable.h"
#include "ui/FileAddQueue.h"
#include "ui/RunSettingChoices.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QStringList>

#include <array>
#include <memory>
#include <string>
#include <vector>

class CPreviewPane;
class CRibbonBar;
class CRibbonComboBox;
class CRibbonEdit;
class CRecentFileList;
class CVorlixRIV2AzovApp;
class CVorlixRIV2AzovView;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QProgressBar;
class QSplitter;

// The program's main window: the ribbon at the top, the file list filling the client
// area and the status bar at the bottom. Every command is one QAction, made here, which the
// ribbon, the application menu and the list's context menu show; the list commands go on to
// the list view, the others are handled here (adding files, the options, the help links and
// the looks). The commands' states are set whenever what they depend on changes.
class CMainFrame : public QMainWindow
{
    Q_OBJECT
public:
    CMainFrame(CVorlixRIV2AzovApp& app, CRecentFileList& recent, QWidget* pParent = nullptr);
    ~CMainFrame() override;

    CVorlixRIV2AzovView* GetView() const { return m_pView; }
    CPreviewPane* GetPreview() const { return m_pPreview; }
    // The list above, the preview pane below.
    QSplitter* GetMainSplitter() const { return m_pSplitter; }
    CRibbonBar* GetRibbon() const { return m_wndRibbon; }
    QMenu* GetStyleMenu() const { return m_pStyleMenu; }
    QAction* GetAction(ECommand eCommand) const { return m_arrActions[static_cast<std::size_t>(eCommand)]; }
    CRibbonComboBox* m_pComboEncoding = nullptr;
    CRibbonComboBox* m_pComboOutputPath = nullptr;
    CRibbonEdit* m_pEditOutputPath = nullptr;
    CRibbonComboBox* m_pComboJobs = nullptr;
    CRibbonComboBox* m_pComboTimeLimit = nullptr;
    // The recognition languages: one entry per installed language, and the stored
    // combination of several when it can be read.
    CRibbonComboBox* m_pComboLanguages = nullptr;
    // The languages list's last entry, which opens the box for ticking several languages.
    static constexpr const char* kSeveralLanguages = "Several languages...";
    // The form of the text: its layout, line ends and the part of the page read.
    CRibbonComboBox* m_pComboTextLayout = nullptr;
    CRibbonComboBox* m_pComboLineEnds = nullptr;
    CRibbonComboBox* m_pComboPageArea = nullptr;

    // Sets every command's enabled and checked state from what it depends on: the list's
    // rows, their check marks and the selection, whether a run is going on, the settings, the
    // support mailbox and the look. Runs whenever one of them changes.
    void UpdateMenuActionState();

    void OnOpenPdf();
    // Adds every PDF file under a folder the user picks, in name order.
    void OnAddFolder();
    // Adds the dropped paths: a folder gives every PDF file under it, as Add Folder does; a
    // file is added when its name is a PDF file's (CPdfFolderScan::HasPdfExtension), and left
    // out without a word otherwise.
    void OnFilesDropped(const QStringList& arrPaths);
    // Text Encoding, Output Path, Open Result, Jobs, Time Limit and text recognition; each
    // change is written to the settings file at once. Output Path's folder picker, cancelled
    // with no existing folder to keep, puts the option back to the source folders.
    void OnOptionCommand(ECommand eCommand);
    void OnHelpLink(ECommand eCommand);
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
    // The files waiting to go into the list; its signals tell how an add goes on.
    const CFileAddQueue& GetAddQueue() const { return *m_pAddQueue; }

protected:
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;
    bool event(QEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;
    // Closing the window (its close button, Exit, Ctrl+Q) asks first while some file in the
    // list was never converted; No keeps the window open.
    void closeEvent(QCloseEvent* pEvent) override;

private:
    void CreateActions();
    void BuildRibbon();
    void AddHomeCategory();
    // A selection-only list of the Options panel holding the entries of choices, its field
    // nWidth pixels wide.
    CRibbonComboBox* MakeSettingList(ECommand eCommand, const CRunSettingChoices& choices, int nWidth);
    void AddHelpCategory();
    // The languages list's entries (m_arrLanguageCodes, then "Several languages..." when two
    // languages are installed), the one of the settings selected.
    void FillLanguages();
    void CreateStatusBar();
    void ConnectStateSources();
    void UpdateKeyIndicators();
    // Every command that adds files ends here: the files go to the list in order, many of them
    // in slices with their progress shown; the recent-files list is saved once at the end, and
    // the problems met make one message there.
    void QueueFiles(std::vector<CFileAddQueue::CFile> arrFiles);
    void AddQueuedFile(const CFileAddQueue::CFile& file);
    void OnAddProgress(int nDone, int nTotal);
    void OnAddFinished();
    // The preview pane: made under the list, shown as it was last time, and kept up with the
    // selected row and the settings.
    void CreatePreview();
    // Shows the selected row's document in the preview pane.
    void PreviewSelectedRow();
    void SavePreviewLayout() const;
    // The message pane: what the program is doing (a run before an add), or "Ready".
    void ShowActivity();

    CVorlixRIV2AzovApp& m_app;
    CRecentFileList& m_recent;
    std::array<QAction*, static_cast<std::size_t>(ECommand::Count)> m_arrActions{};
    QActionGroup* m_pLookGroup = nullptr;
    CRibbonBar* m_wndRibbon = nullptr;
    CVorlixRIV2AzovView* m_pView = nullptr;
    QSplitter* m_pSplitter = nullptr;
    CPreviewPane* m_pPreview = nullptr;
    QMenu* m_pStyleMenu = nullptr;
    QLabel* m_pMessagePane = nullptr;
    QProgressBar* m_pAddProgress = nullptr;
    QElapsedTimer m_addProgressShown; // since the bar last moved
    static constexpr int kAddProgressMs = 100;
    // What a run and a long add say in the message pane while they go on; empty otherwise.
    QString m_strRunText;
    QString m_strAddText;
    QString m_strRowPath; // the path of the row clicked last, while the list holds it
    QLabel* m_arrKeyPanes[3] = {};
    int m_nApplicationLook = 0;
    // The entries of the Jobs and Time Limit lists, made once at start so that an odd stored
    // value keeps its entry after another one was picked.
    CRunSettingChoices m_jobChoices;
    CRunSettingChoices m_timeLimitChoices;
    // The codes of the recognition languages list's entries ("eng", "eng+deu"), in its order,
    // from the languages installed when the window was made.
    std::vector<std::string> m_arrLanguageCodes;
    // The recognition languages installed when the window was made.
    std::vector<std::string> m_arrInstalledLanguages;
    // A run's worker reads the queue: the list commands wait for it to end.
    bool m_bRunning = false;
    // Maximised or full screen as the window was before it was minimised.
    Qt::WindowStates m_eRestoreState = Qt::WindowNoState;
    CFileAddQueue* m_pAddQueue = nullptr;
    std::unique_ptr<CRecentFileList::CBatch> m_pRecentBatch; // while an add goes on
};
