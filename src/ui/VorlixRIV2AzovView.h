#pragma once

#include "convert/ConvertQueue.h"
#include "convert/IQueueList.h"
#include "ui/QueueModel.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <vector>

class CDialogRunSummary;
class CRecentFileList;
class CRunSummary;
class CVorlixRIV2AzovApp;
class CXListCtrl;
class QAction;
class QMenu;

// The file list: a cell-widget list that shows the queue's entries through their table
// model, with eight columns kept in proportion to the window, its context menu, the list
// commands (Remove, Remove All, Start Convert, Stop Convert) and the rows' Convert / Open
// Result buttons.
class CVorlixRIV2AzovView : public QWidget, public IQueueList
{
    Q_OBJECT
public:
    // Shares of 64 of the usable width for columns 0 to 6; the last column takes the rest.
    static constexpr int kColumnShares[7] = {3, 18, 6, 5, 6, 6, 9};

    CVorlixRIV2AzovView(CVorlixRIV2AzovApp& app, CRecentFileList* pRecent, QWidget* pParent = nullptr);
    ~CVorlixRIV2AzovView() override;

    CXListCtrl& List() const { return *m_wndList; }
    CConvertQueue& Queue() { return m_queue; }
    // The queue as the list shows it.
    CQueueModel& Model() { return m_model; }

    // Adds files the way every command that adds files does (duplicate check, engine
    // check, row, recent-files entry).
    void AddFile(const std::string& strPath) { m_queue.AddFile(strPath); }

    // The list commands and their enabling.
    bool OnCommand(int nId);
    bool IsCommandEnabled(int nId);
    // The commands of the context menu, in order, as the main window made them; a null entry
    // stands for a separator.
    void SetContextMenuActions(const QList<QAction*>& arrActions) { m_arrContextActions = arrActions; }
    // Builds the context menu of those commands, in their current states.
    QMenu* CreateContextMenu(QWidget* pParent);
    // Stop Convert: ends the run in progress as its window's Stop button does; nothing while
    // no run is going.
    void StopConvert();

    void CreateColumns();
    void LayoutColumns(int cx, int cy);
    // The column widths for a client width, with or without a vertical scroll bar of the
    // given width: by kColumnShares, or by the user's shares when given (see GetColumnShares).
    static std::vector<int> ComputeColumnWidths(int cx, int nScrollBarWidth,
                                                const std::vector<int>& arrShares = {});

    // Once the user has dragged a column's edge, the columns keep the widths the user gave
    // them, as shares of kShareScale of the usable width (one for each column), so that they
    // still follow the window's width; the last column takes what the others leave. Empty
    // while the columns keep kColumnShares.
    static constexpr int kShareScale = 10000;
    const std::vector<int>& GetColumnShares() const { return m_arrColumnShares; }
    // Takes shares kept from an earlier start and lays the columns out by them. Refused
    // (false, nothing changes) unless there is one for each column, none negative, and the
    // columns before the last fit the width.
    bool SetColumnShares(const std::vector<int>& arrShares);

    void OnRowButtonClicked(int nRow, int nPacked);

    // Before a run: when the text files are to go to a chosen folder and none is set (they
    // would land in the file-system root), asks for one with the Output Path option's
    // folder picker. False when the user cancels: nothing is to be converted then.
    bool EnsureSaveFolder();

    // Runs a conversion behind the progress dialog; tests replace it.
    using RunDialog = std::function<void(bool bBatch, int nItem)>;
    void SetRunDialog(RunDialog fn) { m_fnRunDialog = std::move(fn); }
    // A run of more than one file ends with its summary, beside the main window.
    void RunConvertDialog(bool bBatch, int nItem);
    // The window with the last run's summary; null until a run of several files has ended.
    CDialogRunSummary* RunSummaryDialog() const { return m_pRunSummary; }

    // IQueueList
    int GetFirstSelectedRow() const override;
    void ShowMessage(const std::string& strText, bool bWarning) override;
    void AddToRecentFileList(const std::string& strPath) override;

Q_SIGNALS:
    // The full path of a clicked row, for the status bar.
    void StatusText(const QString& strText);
    // EnsureSaveFolder set the output folder.
    void SaveFolderChanged();
    // A run (of the checked rows or of one row) begins, or has ended.
    void RunningChanged(bool bRunning);
    // The run has begun converting file nIndex of its nCount files, named strName.
    void RunFileStarted(int nIndex, int nCount, const QString& strName);

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
    // The list's Delete key.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void OnCellClicked(int nRow, int nCol);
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
    CDialogRunSummary* m_pRunSummary = nullptr; // made with the first summary, a child of the view
    QList<QAction*> m_arrContextActions;
    std::vector<int> m_arrColumnShares;
    bool m_bLayingOutColumns = false; // the widths being set are the view's, not the user's
};
