#pragma once

#include "convert/ConvertQueue.h"
#include "convert/IQueueList.h"

#include <QWidget>

#include <functional>
#include <vector>

class CRecentFileList;
class CVorlixRIV2AzovApp;
class CXListCtrl;
class QMenu;

// The file list: a cell-widget list of the queued PDF files with seven columns kept in
// proportion to the window, its context menu, the list commands (Remove, Remove All,
// Start Convert, Stop Convert) and the rows' Convert / Open Result buttons.
class CVorlixRIV2AzovView : public QWidget, public IQueueList
{
    Q_OBJECT
public:
    // Shares of 64 of the usable width for columns 0 to 5; the last column takes the rest.
    static constexpr int kColumnShares[6] = {3, 19, 8, 7, 7, 10};

    CVorlixRIV2AzovView(CVorlixRIV2AzovApp& app, CRecentFileList* pRecent, QWidget* pParent = nullptr);
    ~CVorlixRIV2AzovView() override;

    CXListCtrl& List() const { return *m_wndList; }
    CConvertQueue& Queue() { return m_queue; }

    // Adds files the way every command that adds files does (duplicate check, engine
    // check, row, recent-files entry).
    void AddFile(const std::string& strPath) { m_queue.AddFile(strPath); }

    // The list commands and their enabling.
    bool OnCommand(int nId);
    bool IsCommandEnabled(int nId);
    // Builds the context menu with the current enabling.
    QMenu* CreateContextMenu(QWidget* pParent);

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
    int GetRowCount() const override;
    void AppendRow(const CQueueRow& row) override;
    void DeleteRow(int nRow) override;
    void DeleteAllRows() override;
    int GetFirstSelectedRow() const override;
    bool IsRowChecked(int nRow) const override;
    void ShowMessage(const std::string& strText, bool bWarning) override;
    void AddToRecentFileList(const std::string& strPath) override;

Q_SIGNALS:
    // The full path of a clicked row, for the status bar.
    void StatusText(const QString& strText);
    // EnsureSaveFolder set the output folder.
    void SaveFolderChanged();

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;

private:
    void OnCellClicked(int nRow, int nCol);

    CVorlixRIV2AzovApp& m_app;
    CRecentFileList* m_pRecent;
    CXListCtrl* m_wndList;
    CConvertQueue m_queue;
    RunDialog m_fnRunDialog;
};
