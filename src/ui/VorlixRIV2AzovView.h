// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/ConvertJob.h"
#include "convert/ConvertQueue.h"
#include "convert/IQueueList.h"
#include "ui/ListColumns.h"
#include "ui/QueueModel.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class CDialogRunSummary;
class CDocumentInspector;
class CRecentFileList;
class CRunController;
class CRunSummary;
class CVorlixRIV2AzovApp;
class CXListCtrl;
class QAction;
class QMenu;

// The file list: a list view over the queue's table model (each row's state lives in the
// model; a delegate paints the cells), with columns kept in proportion to the window (the
// optional ones shown from the header's menu), its context menu, the list commands (Remove,
// Remove All, Start Convert) and the rows' Convert / Open Result buttons.
class CVorlixRIV2AzovView : public QWidget, public IQueueList
{
    Q_OBJECT
public:
    // Shares of 64 of the usable width for the columns other than Status, the last one on
    // screen, which takes the rest. With the Folder column shown, it takes its share from File
    // Name and Status.
    static constexpr int kColumnShares[COL_COUNT] = {3, 18, 6, 5, 6, 6, 9, 0, 0};
    static constexpr int kFolderColumnShares[COL_COUNT] = {3, 12, 6, 5, 6, 6, 9, 0, 10};
    // What an empty list says, and what it says while files are being added.
    static constexpr const char* kEmptyText = "Please Add PDF Files to Convert.";
    static constexpr const char* kLoadingText = "Loading your PDF files...";

    CVorlixRIV2AzovView(CVorlixRIV2AzovApp& app, CRecentFileList* pRecent, QWidget* pParent = nullptr);
    ~CVorlixRIV2AzovView() override;

    CXListCtrl& List() const { return *m_wndList; }
    CConvertQueue& Queue() { return m_queue; }
    // The queue as the list shows it.
    CQueueModel& Model() { return m_model; }

    // Adds files the way every command that adds files does (duplicate check, row,
    // recent-files entry); a worker checks the document afterwards.
    // strAddedFrom: the added folder the file was found in, if any.
    void AddFile(const std::string& strPath, const std::string& strAddedFrom = std::string())
    {
        m_queue.AddFile(strPath, strAddedFrom);
    }
    // An empty list says kLoadingText while files are being added, kEmptyText otherwise.
    void ShowLoading(bool bLoading);
    // Between these, the problems met while adding files are collected (the queue's add
    // group), and once the documents added have been checked they are shown in one message
    // (none when there were none); otherwise each one is shown when it is met.
    // DiscardAddProblems ends the collecting without a message.
    void BeginAddProblems() { m_queue.BeginAddGroup(); }
    void EndAddProblems() { m_queue.EndAddGroup(); }
    void DiscardAddProblems() { m_queue.DiscardAddGroups(); }
    // A problem met while adding a file, collected or shown as those of the queue.
    void ReportAddProblem(const CAddProblem& problem) { m_queue.ReportAddProblem(problem); }

    // The list commands (Remove, Remove All, Start Convert) and whether each can be used now.
    void OnFileRemove();
    void OnFileRemoveAll();
    void OnFileConvertStart();
    bool CanRemove() const;
    bool CanRemoveAll() const;
    bool CanStartConvert() const;
    // The commands of the context menu, in order, as the main window made them; a null entry
    // stands for a separator.
    void SetContextMenuActions(const QList<QAction*>& arrActions) { m_arrContextActions = arrActions; }
    // Builds the context menu of those commands, in their current states.
    QMenu* CreateContextMenu(QWidget* pParent);
    // The header's menu: a checkable entry for each optional column, marked while it is shown.
    QMenu* CreateHeaderMenu(QWidget* pParent);

    // The columns the user may show or hide (the Folder column, hidden at first).
    static bool IsOptionalColumn(int nCol) { return nCol == COL_FOLDER; }
    bool IsColumnShown(int nCol) const;
    // Shows or hides an optional column; the other columns make room for it or take its room.
    void SetColumnShown(int nCol, bool bShown);

    void CreateColumns();
    void LayoutColumns(int cx, int cy);
    // The column widths (one for each column, 0 for a hidden one) for a client width, with or
    // without a vertical scroll bar of the given width: by kColumnShares or, with the Folder
    // column shown, kFolderColumnShares; or by the user's shares when given (see
    // GetColumnShares).
    static std::vector<int> ComputeColumnWidths(int cx, int nScrollBarWidth,
                                                const std::vector<int>& arrShares = {},
                                                bool bFolderShown = false);

    // Once the user has dragged a column's edge, the columns keep the widths the user gave
    // them, as shares of kShareScale of the usable width (one for each column), so that they
    // still follow the window's width; Status takes what the others leave. A hidden Folder
    // column keeps the share it will have when it is shown again, which File Name holds in the
    // meantime. Empty while the columns keep the default shares.
    static constexpr int kShareScale = 10000;
    const std::vector<int>& GetColumnShares() const { return m_arrColumnShares; }
    // Takes shares kept from an earlier start and lays the columns out by them (a list without
    // the Folder column's share, as kept before it was there, gets 0 for it). Refused (false,
    // nothing changes) unless there is one for each column, none negative, and the shown
    // columns other than Status fit the width.
    bool SetColumnShares(const std::vector<int>& arrShares);

    void OnRowButtonClicked(int nRow, int nPacked);

    // Before a run: when the text files are to go to a chosen folder and none is set (they
    // would land in the file-system root) or it is not there, asks for one with the Output
    // Path option's folder picker. False when the user cancels: nothing is to be converted then.
    bool EnsureSaveFolder();

    // Stands in for the conversion run, called at once between RunningChanged(true) and
    // RunningChanged(false); tests set it.
    using RunDialog = std::function<void(bool bBatch, int nItem)>;
    void SetRunDialog(RunDialog fn) { m_fnRunDialog = std::move(fn); }
    // Starts a run of the checked rows (bBatch) or of row nItem, behind the progress window,
    // and returns at once; RunningChanged(false) says when it has ended. A run of more than
    // one file ends with its summary, beside the main window.
    void RunConvertDialog(bool bBatch, int nItem);
    // The window's runs: the job of the one that goes on, its progress window and summary;
    // null before the first run.
    CRunController* RunController() const { return m_pRun; }
    // The window with the last run's summary; null until a run of several files has ended.
    CDialogRunSummary* RunSummaryDialog() const { return m_pRunSummary; }

    // IQueueList
    int GetFirstSelectedRow() const override;
    void ShowMessage(const std::string& strText, bool bWarning) override;
    void AddToRecentFileList(const std::string& strPath) override;

Q_SIGNALS:
    // The full path of a clicked row, for the status bar; empty once that row has gone.
    void StatusText(const QString& strText);
    // EnsureSaveFolder set the output folder.
    void SaveFolderChanged();
    // A run (of the checked rows or of one row) begins, or has ended.
    void RunningChanged(bool bRunning);
    // A run's job is about to start: connected to now, its signals tell how the whole run goes
    // (after RunningChanged(true)).
    void RunStarted(CConvertJob* pJob);

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
    // The list's Delete key.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void OnCellClicked(int nRow, int nCol);
    // The model refused strText for a page cell: a tip says which pages the cell takes.
    void OnPageEditRefused(int nRow, int nCol, const QString& strText);
    // Rows have gone: the status bar forgets the path of the clicked row if it went with them.
    void ForgetRemovedStatusPath();
    // A right click on the header at pt (in the header's coordinates).
    void OnHeaderMenuRequested(const QPoint& pt);
    // A column's edge was dragged: the user's widths become the columns' shares.
    void OnColumnResized(int nCol);
    int ScrollBarWidth() const;
    // RunConvertDialog, or with arrEntries a batch run of those entries alone.
    void RunConvert(bool bBatch, int nItem, const std::vector<int>& arrEntries);
    void ShowRunSummary(const CRunSummary& summary);
    // Retry Failed: the failed and stopped files of the summary's run, as far as they are
    // still in the list, run again by the Start Convert rule.
    void RetryFailed();
    void UpdateRetryAvailable();

    CVorlixRIV2AzovApp& m_app;
    CRecentFileList* m_pRecent;
    CXListCtrl* m_wndList;
    CConvertQueue m_queue;
    CQueueModel m_model; // after the queue it shows
    RunDialog m_fnRunDialog;
    CRunController* m_pRun = nullptr;           // made with the first run, a child of the view
    CDialogRunSummary* m_pRunSummary = nullptr; // made with the first summary, a child of the view
    QList<QAction*> m_arrContextActions;
    std::vector<int> m_arrColumnShares;
    bool m_bLayingOutColumns = false; // the widths being set are the view's, not the user's
    std::string m_strStatusPath;      // the path the status bar shows for the clicked row
    // Checks the documents added, in worker processes; made after the queue and gone before it.
    std::unique_ptr<CDocumentInspector> m_pInspector;
};
