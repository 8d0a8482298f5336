// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/VorlixRIV2AzovView.h"

#include "app/RecentFileList.h"
#include "app/VorlixRIV2AzovApp.h"
#include "controls/XEdit.h"
#include "controls/XHeaderCtrl.h"
#include "controls/XListCtrl.h"
#include "convert/DocumentInspector.h"
#include "convert/RunPlan.h"
#include "convert/SettingsRunPlan.h"
#include "desktop/FileDialogs.h"
#include "desktop/MessageService.h"
#include "platform/FileSystem.h"
#include "platform/KnownFolders.h"
#include "platform/ShellService.h"
#include "ui/DialogRunSummary.h"
#include "ui/ListColumns.h"
#include "ui/RunController.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace
{
constexpr int kListId = 1001;
constexpr int kPageTipMs = 5000; // how long a refused page cell's tip stays
constexpr const char* kAskRemoveAll =
    "Remove all files from the list? Some of them have not been converted yet.";
} // namespace

CVorlixRIV2AzovView::CVorlixRIV2AzovView(CVorlixRIV2AzovApp& app, CRecentFileList* pRecent, QWidget* pParent)
    : QWidget(pParent), m_app(app), m_pRecent(pRecent), m_wndList(new CXListCtrl(this)), m_queue(this),
      m_model(m_queue)
{
    m_wndList->setObjectName(QStringLiteral("FileList"));
    m_wndList->SetDlgCtrlID(kListId);
    m_wndList->setGeometry(0, 0, 100, 100);
    m_wndList->SetFullRowSelect(true);
    m_wndList->SetGridLines(true);
    m_wndList->SetShowSelectionAlways(true);
    // Ctrl and Shift clicks and Shift with the arrows select several rows; Remove File and the
    // Delete key remove them all, Space sets their boxes.
    m_wndList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_wndList->installEventFilter(this);
    m_wndList->SetEllipsis(true);
    // The list shows the view's context menu wherever the user asks for it.
    m_wndList->setContextMenuPolicy(Qt::NoContextMenu);

    connect(m_wndList, &CXListCtrl::WM_XLISTCTRL_BUTTON_CLICKED, this,
            &CVorlixRIV2AzovView::OnRowButtonClicked);
    connect(m_wndList, &CXListCtrl::CellClicked, this, &CVorlixRIV2AzovView::OnCellClicked);
    // An edit of a page cell goes to its entry unless the document does not have those pages
    // (the model refuses it then); its text is read only when a run needs it.
    connect(m_wndList, &CXListCtrl::EditRefused, this, &CVorlixRIV2AzovView::OnPageEditRefused);
    // The rows and columns are the queue's model's; the header's box follows the rows' checks.
    m_wndList->GetHeaderCtrl()->AddHeaderColumnRecord(COL_CHECK, CXCheckbox::kUnchecked);
    m_wndList->SetSourceModel(&m_model);
    CreateColumns();
    // The page cells' editor takes digits alone.
    m_wndList->SetColumnDigitsOnly(COL_BEGIN_PAGE);
    m_wndList->SetColumnDigitsOnly(COL_END_PAGE);
    // The columns are laid out again for every new row.
    connect(&m_model, &QAbstractItemModel::rowsInserted, this, [this] { LayoutColumns(width(), height()); });
    connect(&m_model, &QAbstractItemModel::rowsRemoved, this, &CVorlixRIV2AzovView::ForgetRemovedStatusPath);
    connect(&m_model, &QAbstractItemModel::modelReset, this, &CVorlixRIV2AzovView::ForgetRemovedStatusPath);
    // The vertical scroll bar comes and goes with the rows and the height; the columns
    // follow so that no horizontal scroll bar is ever needed.
    connect(
        m_wndList->verticalScrollBar(), &QScrollBar::rangeChanged, this,
        [this] { LayoutColumns(width(), height()); }, Qt::QueuedConnection);
    // Added documents are checked by worker processes, a few at a time, with the workers the
    // settings of the moment name; their answers come back to the queue on this thread.
    m_pInspector = std::make_unique<CDocumentInspector>(CRunPlan::CoreCount());
    connect(m_pInspector.get(), &CDocumentInspector::Inspected, this,
            [this](int nId, const CInspectResult& result) { m_queue.OnInspected(nId, result); });
    m_queue.SetInspector(
        [this](int nId, const std::string& strPath)
        {
            const CWorkerClient::CSettings settings = CSettingsRunPlan::WorkerSettings(m_app);
            m_pInspector->SetWorkerSettings(settings);
            m_pInspector->Inspect(nId, strPath);
        },
        [this](const std::vector<int>& arrIds) { m_pInspector->Cancel(arrIds); });
}

CVorlixRIV2AzovView::~CVorlixRIV2AzovView() = default;

std::vector<int> CVorlixRIV2AzovView::ComputeColumnWidths(int cx, int nScrollBarWidth,
                                                          const std::vector<int>& arrShares,
                                                          bool bFolderShown)
{
    const int w = cx - nScrollBarWidth - 2;
    const bool bUser = arrShares.size() == std::size_t(COL_COUNT);
    const int* pDefaults = bFolderShown ? kFolderColumnShares : kColumnShares;
    std::vector<int> widths(COL_COUNT, 0);
    int nSum = 0;
    for (int i = 0; i < COL_COUNT; ++i)
    {
        if (i == COL_STATUS || (i == COL_FOLDER && !bFolderShown))
            continue;
        widths[std::size_t(i)] =
            bUser ? int((qint64(w) * arrShares[std::size_t(i)] + kShareScale / 2) / kShareScale)
                  : w * pDefaults[i] / 64;
        nSum += widths[std::size_t(i)];
    }
    widths[COL_STATUS] = w - nSum - 2;
    return widths;
}

bool CVorlixRIV2AzovView::SetColumnShares(const std::vector<int>& arrShares)
{
    std::vector<int> arrTaken = arrShares;
    // Kept before there was a Folder column: it has no share of its own yet.
    if (arrTaken.size() == std::size_t(COL_FOLDER) && COL_FOLDER == COL_COUNT - 1)
        arrTaken.push_back(0);
    if (arrTaken.size() != std::size_t(COL_COUNT))
        return false;
    qint64 nShown = 0;
    for (int i = 0; i < COL_COUNT; ++i)
    {
        if (arrTaken[std::size_t(i)] < 0)
            return false;
        if (i != COL_STATUS && IsColumnShown(i))
            nShown += arrTaken[std::size_t(i)];
    }
    if (nShown > kShareScale)
        return false;
    m_arrColumnShares = std::move(arrTaken);
    LayoutColumns(width(), height());
    return true;
}

bool CVorlixRIV2AzovView::IsColumnShown(int nCol) const
{
    return nCol >= 0 && nCol < COL_COUNT && !m_wndList->isColumnHidden(nCol);
}

void CVorlixRIV2AzovView::SetColumnShown(int nCol, bool bShown)
{
    if (!IsOptionalColumn(nCol) || IsColumnShown(nCol) == bShown)
        return;
    // The user's widths: the Folder column's room comes from File Name and goes back to it,
    // so that every other column keeps its width.
    if (m_arrColumnShares.size() == std::size_t(COL_COUNT))
    {
        int& nFolder = m_arrColumnShares[COL_FOLDER];
        int& nName = m_arrColumnShares[COL_FILE_NAME];
        if (bShown)
        {
            const int nWanted = nFolder > 0 ? nFolder : kShareScale * kFolderColumnShares[COL_FOLDER] / 64;
            nFolder = std::min(nWanted, nName / 2);
            nName -= nFolder;
        }
        else
            nName += nFolder;
    }
    {
        const QScopedValueRollback layingOut(m_bLayingOutColumns, true);
        m_wndList->setColumnHidden(nCol, !bShown);
    }
    LayoutColumns(width(), height());
}

void CVorlixRIV2AzovView::OnHeaderMenuRequested(const QPoint& pt)
{
    QMenu* menu = CreateHeaderMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(m_wndList->header()->mapToGlobal(pt));
}

QMenu* CVorlixRIV2AzovView::CreateHeaderMenu(QWidget* pParent)
{
    auto* menu = new QMenu(pParent);
    menu->setObjectName(QStringLiteral("ColumnsMenu"));
    for (int nCol = 0; nCol < COL_COUNT; ++nCol)
    {
        if (!IsOptionalColumn(nCol))
            continue;
        QAction* action = menu->addAction(m_model.headerData(nCol, Qt::Horizontal).toString());
        action->setCheckable(true);
        action->setChecked(IsColumnShown(nCol));
        connect(action, &QAction::toggled, this, [this, nCol](bool bShown) { SetColumnShown(nCol, bShown); });
    }
    return menu;
}

int CVorlixRIV2AzovView::ScrollBarWidth() const
{
    const bool bScrollBar =
        m_wndList->verticalScrollBar()->isVisible() ||
        m_wndList->verticalScrollBar()->maximum() > m_wndList->verticalScrollBar()->minimum();
    return bScrollBar ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_wndList) : 0;
}

void CVorlixRIV2AzovView::OnColumnResized(int nCol)
{
    const int w = width() - ScrollBarWidth() - 2;
    if (m_bLayingOutColumns || w <= 0)
        return;
    std::vector<int> arrShares;
    for (int i = 0; i < COL_COUNT; ++i)
    {
        // A hidden column keeps the share it had.
        if (!IsColumnShown(i))
            arrShares.push_back(
                m_arrColumnShares.size() == std::size_t(COL_COUNT) ? m_arrColumnShares[std::size_t(i)] : 0);
        else
            arrShares.push_back(int((qint64(m_wndList->columnWidth(i)) * kShareScale + w / 2) / w));
    }
    m_arrColumnShares = arrShares;
    // Status takes what the others leave, so that the columns still fill the width.
    if (nCol != COL_STATUS)
        LayoutColumns(width(), height());
}

void CVorlixRIV2AzovView::CreateColumns()
{
    const auto widths = ComputeColumnWidths(m_wndList->width(), 0);
    for (int i = 0; i < COL_COUNT; ++i)
        m_wndList->setColumnWidth(i, std::max(0, widths[std::size_t(i)]));
    // The Folder column belongs beside File Name, and waits until the user asks for it.
    QHeaderView* header = m_wndList->header();
    header->moveSection(header->visualIndex(COL_FOLDER), header->visualIndex(COL_FILE_NAME) + 1);
    m_wndList->setColumnHidden(COL_FOLDER, true);
    m_wndList->SetEllipsis(true);
    m_wndList->SetEmptyText(QString::fromLatin1(kEmptyText));
    connect(header, &QHeaderView::sectionResized, this, &CVorlixRIV2AzovView::OnColumnResized,
            Qt::UniqueConnection);
    // A right click on the header offers the optional columns.
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, &CVorlixRIV2AzovView::OnHeaderMenuRequested,
            Qt::UniqueConnection);
}

void CVorlixRIV2AzovView::LayoutColumns(int cx, int cy)
{
    setUpdatesEnabled(false);
    const QScopedValueRollback layingOut(m_bLayingOutColumns, true);
    m_wndList->setGeometry(0, 0, cx, cy);
    const auto widths =
        ComputeColumnWidths(cx, ScrollBarWidth(), m_arrColumnShares, IsColumnShown(COL_FOLDER));
    for (int i = 0; i < m_wndList->GetColumnCount() && i < COL_COUNT; ++i)
        if (IsColumnShown(i))
            m_wndList->setColumnWidth(i, std::max(0, widths[static_cast<std::size_t>(i)]));
    setUpdatesEnabled(true);
}

void CVorlixRIV2AzovView::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    LayoutColumns(width(), height());
}

void CVorlixRIV2AzovView::OnFileRemove()
{
    const std::vector<int> arrRows = m_wndList->GetSelectedRows();
    m_queue.RemoveFiles(arrRows);
    // The row that took the first removed row's place is selected, so Delete can go on.
    if (!arrRows.empty() && m_queue.GetCount() > 0)
        m_wndList->SetCurrentRow(std::min(arrRows.front(), m_queue.GetCount() - 1));
}

void CVorlixRIV2AzovView::OnFileRemoveAll()
{
    // Files never converted would be lost from the list without a word: ask first.
    if (m_queue.HasUnconvertedEntries() && !CMessageService::Ask(kAskRemoveAll))
        return;
    m_queue.RemoveAllFiles();
}

void CVorlixRIV2AzovView::OnFileConvertStart()
{
    if (EnsureSaveFolder())
        RunConvertDialog(true, 0);
}

bool CVorlixRIV2AzovView::CanRemove() const
{
    return m_queue.CanRemove();
}

bool CVorlixRIV2AzovView::CanRemoveAll() const
{
    return m_queue.CanRemoveAll();
}

bool CVorlixRIV2AzovView::CanStartConvert() const
{
    // The queue's rule (a batch run converts every checked entry) without building the run's
    // list: the main window asks after every change of a row or of the selection, which with
    // thousands of rows comes thousands of times in a row.
    const std::vector<CQueueEntry>& arrEntries = m_queue.GetEntries();
    return std::any_of(arrEntries.begin(), arrEntries.end(),
                       [](const CQueueEntry& entry) { return entry.bChecked; });
}

QMenu* CVorlixRIV2AzovView::CreateContextMenu(QWidget* pParent)
{
    auto* menu = new QMenu(pParent);
    menu->setObjectName(QStringLiteral("EditMenu"));
    for (QAction* action : std::as_const(m_arrContextActions))
    {
        if (action)
            menu->addAction(action);
        else
            menu->addSeparator();
    }
    return menu;
}

void CVorlixRIV2AzovView::contextMenuEvent(QContextMenuEvent* pEvent)
{
    // A right click on an unselected row selects it alone first, so Remove File acts on that
    // row; on a selected row it keeps the selection, so Remove File acts on every selected row.
    const QPoint ptList = m_wndList->viewport()->mapFrom(this, pEvent->pos());
    if (const QModelIndex index = m_wndList->indexAt(ptList);
        index.isValid() && !m_wndList->selectionModel()->isSelected(index))
        m_wndList->setCurrentIndex(index);
    QMenu* menu = CreateContextMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(pEvent->globalPos());
}

bool CVorlixRIV2AzovView::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // Delete on the list (not in a cell's editor, which has keys of its own) is Remove File.
    if (pWatched == m_wndList && pEvent->type() == QEvent::KeyPress)
    {
        const auto* pKey = static_cast<QKeyEvent*>(pEvent);
        if (pKey->key() == Qt::Key_Delete && (pKey->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
        {
            if (CanRemove())
                OnFileRemove();
            return true;
        }
    }
    return QWidget::eventFilter(pWatched, pEvent);
}

void CVorlixRIV2AzovView::OnCellClicked(int nRow, int nCol)
{
    if (nRow < 0 || nCol < 0 || nRow >= m_queue.GetCount())
        return;
    m_strStatusPath = m_queue.GetEntries()[static_cast<std::size_t>(nRow)].strSourcePath;
    Q_EMIT StatusText(QString::fromStdString(m_strStatusPath));
}

void CVorlixRIV2AzovView::ForgetRemovedStatusPath()
{
    if (m_strStatusPath.empty() || m_queue.HasFile(m_strStatusPath))
        return;
    m_strStatusPath.clear();
    Q_EMIT StatusText(QString());
}

void CVorlixRIV2AzovView::OnPageEditRefused(int nRow, int nCol, const QString& strText)
{
    const QString refusal = m_model.PageCellRefusal(m_model.index(nRow, nCol), strText);
    if (refusal.isEmpty())
        return;
    // Below the cell, where the user is looking, for a few seconds or until the pointer leaves
    // the list.
    const QRect rcCell = m_wndList->GetCellRect(nRow, nCol);
    QToolTip::showText(m_wndList->viewport()->mapToGlobal(rcCell.bottomLeft()), refusal,
                       m_wndList->viewport(), QRect(), kPageTipMs);
}

void CVorlixRIV2AzovView::OnRowButtonClicked(int nRow, int nPacked)
{
    if (nRow < 0)
        return;
    const int nCol = nPacked & 0xFFFF;
    // Read once, before anything changes, so one click never does both things.
    const QString caption = m_wndList->GetCellButtonCaption(nRow, nCol);
    if (caption == QLatin1String(CQueueModel::kConvertCaption))
    {
        // "Specific Path" without a folder asks for one; without an answer nothing runs.
        if (!EnsureSaveFolder())
            return;
        // The run records its outcome in the row's entry, and the caption follows it.
        RunConvertDialog(false, nRow);
    }
    else if (caption == QLatin1String(CQueueModel::kOpenResultCaption) && nRow < m_queue.GetCount())
    {
        // The file the row's last run wrote, which may carry a number to keep it apart
        // from a same-named source of the same run.
        const CEntryOutcome& outcome = m_queue.GetEntries()[static_cast<std::size_t>(nRow)].outcome;
        if (!outcome.HasTextFile())
            return;
        // A click that opens nothing says why.
        if (!CFileSystem::IsRegularFile(outcome.strOutputPath))
            ShowMessage("The text file '" + outcome.strOutputPath + "' no longer exists.", true);
        else if (!CShellService::Execute(CShellService::Verb::Open, outcome.strOutputPath))
            ShowMessage("The text file '" + outcome.strOutputPath +
                            "' could not be opened: no program to open it was found.",
                        true);
    }
}

bool CVorlixRIV2AzovView::EnsureSaveFolder()
{
    // A folder that is not there (never made, or removed since) would fail every file of
    // the run: the user picks one first.
    if (m_app.m_nOutputPath == 0 || CFileSystem::IsDirectory(m_app.m_strSavePath))
        return true;
    const auto folder = CFileDialogs::BrowseForFolder(
        window(), QStringLiteral("Please Pick a Folder"),
        QFile::decodeName(QByteArray::fromStdString(CKnownFolders::DocumentsFolder())));
    if (!folder || folder->isEmpty())
        return false;
    m_app.m_strSavePath = QFile::encodeName(*folder).toStdString();
    m_app.SaveSettings();
    Q_EMIT SaveFolderChanged();
    return true;
}

void CVorlixRIV2AzovView::RunConvertDialog(bool bBatch, int nItem)
{
    RunConvert(bBatch, nItem, {});
}

void CVorlixRIV2AzovView::RunConvert(bool bBatch, int nItem, const std::vector<int>& arrEntries)
{
    // One run at a time: the window's commands wait for it.
    if (m_pRun && m_pRun->IsRunning())
        return;
    // A new run makes the last run's summary history.
    if (m_pRunSummary)
        m_pRunSummary->hide();
    Q_EMIT RunningChanged(true);
    if (m_fnRunDialog)
    {
        m_fnRunDialog(bBatch, nItem);
        Q_EMIT RunningChanged(false);
        return;
    }
    if (!m_pRun)
    {
        m_pRun = new CRunController(m_app, m_queue, this);
        connect(m_pRun, &CRunController::Started, this, &CVorlixRIV2AzovView::RunStarted);
        connect(m_pRun, &CRunController::Finished, this,
                [this]
                {
                    Q_EMIT RunningChanged(false);
                    // A run of one file has said all there is to say in its messages.
                    if (m_pRun->Summary().FileCount() > 1)
                        ShowRunSummary(m_pRun->Summary());
                });
    }
    // The run goes on while this returns; Finished ends it.
    if (!m_pRun->Start(bBatch, nItem, arrEntries))
        Q_EMIT RunningChanged(false);
}

void CVorlixRIV2AzovView::ShowRunSummary(const CRunSummary& summary)
{
    if (!m_pRunSummary)
    {
        m_pRunSummary = new CDialogRunSummary(this);
        connect(m_pRunSummary, &CDialogRunSummary::RetryRequested, this, &CVorlixRIV2AzovView::RetryFailed);
        // Retry Failed finds its files by their paths, so it stays available while any of
        // them is still in the list, however the rows move.
        for (const auto signal : {&QAbstractItemModel::rowsRemoved, &QAbstractItemModel::rowsInserted})
            connect(&m_model, signal, this, &CVorlixRIV2AzovView::UpdateRetryAvailable);
        connect(&m_model, &QAbstractItemModel::modelReset, this, &CVorlixRIV2AzovView::UpdateRetryAvailable);
    }
    m_pRunSummary->SetSummary(summary);
    UpdateRetryAvailable();
    m_pRunSummary->show();
    m_pRunSummary->raise();
    m_pRunSummary->activateWindow();
}

void CVorlixRIV2AzovView::UpdateRetryAvailable()
{
    if (m_pRunSummary)
        m_pRunSummary->SetRetryAvailable(
            !m_pRunSummary->Summary().RetryEntries(m_queue.GetSourcePaths()).empty());
}

void CVorlixRIV2AzovView::RetryFailed()
{
    if (!m_pRunSummary)
        return;
    const std::vector<int> arrEntries = m_pRunSummary->Summary().RetryEntries(m_queue.GetSourcePaths());
    if (arrEntries.empty() || !EnsureSaveFolder())
        return;
    RunConvert(true, 0, arrEntries);
}

int CVorlixRIV2AzovView::GetFirstSelectedRow() const
{
    return m_wndList->GetFirstSelectedRow();
}

void CVorlixRIV2AzovView::ShowMessage(const std::string& strText, bool bWarning)
{
    CMessageService::Show(strText, bWarning ? CMessageService::Icon::Warning : CMessageService::Icon::None);
}

void CVorlixRIV2AzovView::AddToRecentFileList(const std::string& strPath)
{
    if (m_pRecent)
        m_pRecent->Add(strPath);
}

void CVorlixRIV2AzovView::ShowLoading(bool bLoading)
{
    m_wndList->SetEmptyText(QString::fromLatin1(bLoading ? kLoadingText : kEmptyText));
}
