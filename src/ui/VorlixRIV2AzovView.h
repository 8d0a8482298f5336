#pragma once

#include "convert/ConvertQueue.h"
#include "convert/IQueueList.h"
#include "ui/QueueModel.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <vector>

class CRecentFileList;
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
    static constexpr int kColumnShares[7] = {3, 16, 6, 5, 6, 6, 9};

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
    // given width.
    static std::vector<int> ComputeColumnWidths(int cx, int nScrollBarWidth);

    void OnRowButtonClicked(int nRow, int nPacked);

    // Before a run: when the text files are to go to a chosen folder and none is set (they
    // would land in the file-system root), asks for one with the Output Path option's
    // folder picker. False when the user cancels: nothing is to be converted then.
    bool EnsureSaveFolder();

    // Runs a conversion behind the progress dialog; tests replace it.
    using RunDialog = std::function<void(bool bBatch, int nItem)>;
    void SetRunDialog(RunDialog fn) { m_fnRunDialog = std::move(fn); }
    void RunConvertDialog(bool bBatch, int nItem);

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

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;

private:
    void OnCellClicked(int nRow, int nCol);

    CVorlixRIV2AzovApp& m_app;
    CRecentFileList* m_pRecent;
    CXListCtrl* m_wndList;
    CConvertQueue m_queue;
    CQueueModel m_model; // after the queue it shows
    RunDialog m_fnRunDialog;
    QList<QAction*> m_arrContextActions;
};
