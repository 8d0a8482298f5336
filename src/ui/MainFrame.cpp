// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MainFrame.h"

#include "app/EncodingTable.h"
#include "app/PdfFolderScan.h"
#include "app/RecentFileList.h"
#include "app/TextFormat.h"
#include "app/VorlixRIV2AzovApp.h"
#include "controls/XEdit.h"
#include "controls/XListCtrl.h"
#include "convert/ConvertJob.h"
#include "convert/RangeRule.h"
#include "convert/RunPlan.h"
#include "desktop/FileDialogs.h"
#include "desktop/KeyboardLocks.h"
#include "desktop/MessageService.h"
#include "engine/RecognitionLanguages.h"
#include "platform/FileSystem.h"
#include "platform/KnownFolders.h"
#include "platform/ShellService.h"
#include "ribbon/RibbonApplicationButton.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonCategory.h"
#include "ribbon/RibbonCheckBox.h"
#include "ribbon/RibbonComboBox.h"
#include "ribbon/RibbonEdit.h"
#include "ribbon/RibbonPanel.h"
#include "ui/AboutText.h"
#include "ui/AppLook.h"
#include "ui/DialogFolderMemory.h"
#include "ui/DialogLanguages.h"
#include "ui/HelpLinks.h"
#include "ui/PreviewPane.h"
#include "ui/VorlixRIV2AzovView.h"
#include "ui/WorkspaceKeeper.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QUrl>

#include <algorithm>

namespace
{
constexpr const char* kWorkspace = "Workspace/ApplicationLook";
// The preview pane: shown or not, its share of the window, and the picture's share of it.
constexpr const char* kPreviewShown = "Workspace/PreviewPane";
constexpr const char* kPreviewSplit = "Workspace/PreviewSplit";
constexpr const char* kPreviewSides = "Workspace/PreviewSides";
constexpr const char* kAskClose =
    "Close Vorlix PDF to Text? Some files in the list have not been converted yet.";

// Each image is drawn for 16 and for 32 pixels; other sizes scale the drawing.
QIcon Image(const QString& strName)
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/16x16/%1.png").arg(strName), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/32x32/%1.png").arg(strName), QSize(32, 32));
    icon.addFile(QStringLiteral(":/icons/%1.svg").arg(strName));
    return icon;
}

QIcon AppIcon()
{
    QIcon icon;
    for (int size : {16, 26, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1x%1/app.png").arg(size), QSize(size, size));
    return icon;
}

std::string Bytes(const QString& strPath)
{
    return QFile::encodeName(strPath).toStdString();
}

// A folder as the window shows and keeps it: one '/' between names and none at the end,
// except for the root folder.
QString FolderText(QString strFolder)
{
    static const QRegularExpression slashes(QStringLiteral("//+"));
    strFolder.replace(slashes, QStringLiteral("/"));
    if (strFolder.size() > 1 && strFolder.endsWith(QLatin1Char('/')))
        strFolder.chop(1);
    return strFolder;
}

QString Thousands(int n)
{
    return QString::fromStdString(CTextFormat::FormatThousands(n));
}

// What the languages list shows for "eng+deu": "English + German".
QString LanguagesLabel(const std::string& strCodes)
{
    QString label;
    std::size_t nStart = 0;
    while (true)
    {
        const std::size_t nEnd = strCodes.find('+', nStart);
        if (nStart > 0)
            label += QStringLiteral(" + ");
        label += QString::fromStdString(
            CRecognitionLanguages::DisplayName(strCodes.substr(nStart, nEnd - nStart)));
        if (nEnd == std::string::npos)
            return label;
        nStart = nEnd + 1;
    }
}

} // namespace

CMainFrame::CMainFrame(CVorlixRIV2AzovApp& app, CRecentFileList& recent, QWidget* pParent)
    : QMainWindow(pParent), m_app(app), m_recent(recent)
{
    setObjectName(QStringLiteral("MainFrame"));
    m_nApplicationLook = CVorlixRIV2AzovApp::UserStore().value(kWorkspace, CAppLook::kBlue).toInt();
    // The mark by which another start of the same executable finds this window.
    setProperty(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toUtf8().constData(),
                1);
    setWindowIcon(AppIcon());
    setWindowTitle(QString::fromUtf8(CVorlixRIV2AzovApp::kTitle));
    setAcceptDrops(true);

    m_pView = new CVorlixRIV2AzovView(app, &recent, this);
    m_pAddQueue = new CFileAddQueue([this](const CFileAddQueue::CFile& file) { AddQueuedFile(file); }, this);
    connect(m_pAddQueue, &CFileAddQueue::Progress, this, &CMainFrame::OnAddProgress);
    connect(m_pAddQueue, &CFileAddQueue::Finished, this, &CMainFrame::OnAddFinished);
    // Files still waiting when the program ends are not added, and the problems of the add are
    // not shown; the recent-files list, which may end before this window, is saved now.
    connect(qApp, &QCoreApplication::aboutToQuit, m_pAddQueue,
            [this]
            {
                m_pView->DiscardAddProblems();
                m_pAddQueue->Clear();
            });
    m_jobChoices = CRunSettingChoices::ForJobs(CRunPlan::CoreCount(), CVorlixRIV2AzovApp::kMaxConvertJobs,
                                               m_app.m_nConvertJobs);
    m_timeLimitChoices =
        CRunSettingChoices::ForTimeLimit(CVorlixRIV2AzovApp::kMaxConvertTimeout, m_app.m_nConvertTimeout);
    // The languages installed now; a stored combination of them ("eng+deu") is an entry of its
    // own, so that showing it never changes it.
    m_arrInstalledLanguages = CRecognitionLanguages::Installed();
    m_arrLanguageCodes = m_arrInstalledLanguages;
    if (m_app.m_strRecogniseLanguages.find('+') != std::string::npos &&
        CRecognitionLanguages::Check(m_app.m_strRecogniseLanguages).empty())
        m_arrLanguageCodes.push_back(m_app.m_strRecogniseLanguages);
    CreatePreview();
    CreateActions();

    m_wndRibbon = new CRibbonBar(this);
    m_wndRibbon->setObjectName(QStringLiteral("Ribbon"));
    setMenuWidget(m_wndRibbon);
    ApplyLook(m_nApplicationLook);
    BuildRibbon();
    m_wndRibbon->RecalcLayout();
    CreateStatusBar();

    // The path of the row clicked last, until that row goes; then what the program is doing,
    // unless the pane shows something else by then.
    connect(m_pView, &CVorlixRIV2AzovView::StatusText, this,
            [this](const QString& strText)
            {
                if (!strText.isEmpty())
                    m_pMessagePane->setText(strText);
                else if (m_pMessagePane->text() == m_strRowPath)
                    ShowActivity();
                m_strRowPath = strText;
            });
    connect(m_pView, &CVorlixRIV2AzovView::SaveFolderChanged, this, &CMainFrame::ShowOutputPath);

    m_pEditOutputPath->EnableTextEntry(false);
    m_pComboEncoding->SelectItem(m_app.m_nTextEncoding);
    m_pComboOutputPath->SelectItem(m_app.m_nOutputPath);
    m_pComboJobs->SelectItem(m_jobChoices.IndexOf(m_app.m_nConvertJobs));
    m_pComboTimeLimit->SelectItem(m_timeLimitChoices.IndexOf(m_app.m_nConvertTimeout));
    m_pComboTextLayout->SelectItem(m_app.m_nTextLayout);
    m_pComboLineEnds->SelectItem(m_app.m_nLineEnds);
    m_pComboPageArea->SelectItem(m_app.m_nPageArea);
    FillLanguages();
    ShowOutputPath();

    ConnectStateSources();
    UpdateMenuActionState();
    m_pView->List().setAccessibleName(QStringLiteral("Files to convert"));
    m_pMessagePane->setAccessibleName(QStringLiteral("Status"));
    m_arrKeyPanes[0]->setAccessibleName(QStringLiteral("Caps Lock"));
    m_arrKeyPanes[1]->setAccessibleName(QStringLiteral("Num Lock"));
    m_arrKeyPanes[2]->setAccessibleName(QStringLiteral("Scroll Lock"));
    // The size, place and columns of the last session, and a minimum size that fits the screen.
    new CWorkspaceKeeper(*this, *m_pView);
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::CreateActions()
{
    for (const CCommandTable::Entry& entry : CCommandTable::Entries())
    {
        auto* action = new QAction(QString::fromUtf8(entry.pszText), this);
        action->setIconText(QString::fromUtf8(entry.pszLabel));
        action->setToolTip(QString::fromUtf8(entry.pszToolTip));
        action->setStatusTip(QString::fromUtf8(entry.pszStatusTip));
        CRibbonElement::SetKeyTip(action, QString::fromUtf8(entry.pszKeyTip));
        if (*entry.pszImage)
            action->setIcon(Image(QLatin1String(entry.pszImage)));
        // The menus show their commands as text alone.
        action->setIconVisibleInMenu(false);
        m_arrActions[static_cast<std::size_t>(entry.eCommand)] = action;
    }
    QAction* open = GetAction(ECommand::OpenPdf);
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    addAction(open);
    GetAction(ECommand::OpenResult)->setCheckable(true);
    GetAction(ECommand::RecogniseText)->setCheckable(true);
    GetAction(ECommand::KeepFolderTree)->setCheckable(true);
    GetAction(ECommand::SkipUpToDate)->setCheckable(true);
    GetAction(ECommand::PageBreaks)->setCheckable(true);
    GetAction(ECommand::ByteOrderMark)->setCheckable(true);
    QAction* preview = GetAction(ECommand::PreviewPane);
    preview->setCheckable(true);
    preview->setShortcut(QKeySequence(Qt::Key_F3));
    addAction(preview);
    connect(preview, &QAction::triggered, this,
            [this](bool bShown)
            {
                m_pPreview->setVisible(bShown);
                if (bShown)
                    PreviewSelectedRow();
                SavePreviewLayout();
                UpdateMenuActionState();
            });

    const auto handle = [this](ECommand eCommand, auto fnHandler)
    { connect(GetAction(eCommand), &QAction::triggered, this, fnHandler); };
    handle(ECommand::OpenPdf, [this] { OnOpenPdf(); });
    handle(ECommand::AddFolder, [this] { OnAddFolder(); });
    // The list commands are the list view's.
    connect(GetAction(ECommand::Remove), &QAction::triggered, m_pView, &CVorlixRIV2AzovView::OnFileRemove);
    connect(GetAction(ECommand::RemoveAll), &QAction::triggered, m_pView,
            &CVorlixRIV2AzovView::OnFileRemoveAll);
    connect(GetAction(ECommand::StartConvert), &QAction::triggered, m_pView,
            &CVorlixRIV2AzovView::OnFileConvertStart);
    for (ECommand eCommand :
         {ECommand::OpenResult, ECommand::TextEncoding, ECommand::OutputPath, ECommand::KeepFolderTree,
          ECommand::SkipUpToDate, ECommand::ConvertJobs, ECommand::TimeLimit, ECommand::RecogniseText,
          ECommand::RecognitionLanguages, ECommand::TextLayout, ECommand::LineEnds, ECommand::PageBreaks,
          ECommand::ByteOrderMark, ECommand::PageArea})
        handle(eCommand, [this, eCommand] { OnOptionCommand(eCommand); });
    for (ECommand eCommand :
         {ECommand::OnlineHelp, ECommand::SupportEmail, ECommand::CheckUpdate, ECommand::Homepage})
        handle(eCommand, [this, eCommand] { OnHelpLink(eCommand); });
    handle(ECommand::About,
           [] { CMessageService::Show(CAboutText::Text().toStdString(), CMessageService::Icon::Program); });
    GetAction(ECommand::About)->setIcon(AppIcon());
    // Ctrl+Q, the menu's Exit and the window's close button all end at closeEvent.
    QAction* exit = GetAction(ECommand::Exit);
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    addAction(exit);
    handle(ECommand::Exit, [this] { close(); });

    // A run is stopped from its progress window, which is modal: the list's menu cannot be
    // reached while one goes on.
    m_pView->SetContextMenuActions({GetAction(ECommand::Remove), GetAction(ECommand::RemoveAll), nullptr,
                                    GetAction(ECommand::StartConvert)});

    // The looks of the Style menu; the one in use carries the mark.
    m_pLookGroup = new QActionGroup(this);
    const std::pair<int, const char*> looks[] = {{CAppLook::kBlue, "&Blue Style"},
                                                 {CAppLook::kBlack, "B&lack Style"},
                                                 {CAppLook::kSilver, "&Silver Style"},
                                                 {CAppLook::kAqua, "&Aqua Style"}};
    for (const auto& [id, label] : looks)
    {
        QAction* action = m_pLookGroup->addAction(QString::fromUtf8(label));
        action->setData(id);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, id = id] { ApplyLook(id); });
    }
}

void CMainFrame::ConnectStateSources()
{
    // The queue's entries and their check marks, as the list's model reports them once they
    // have changed; the selection; a run.
    const CQueueModel* model = &m_pView->Model();
    connect(model, &QAbstractItemModel::rowsInserted, this, &CMainFrame::UpdateMenuActionState);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &CMainFrame::UpdateMenuActionState);
    connect(model, &QAbstractItemModel::modelReset, this, &CMainFrame::UpdateMenuActionState);
    connect(model, &QAbstractItemModel::dataChanged, this, &CMainFrame::UpdateMenuActionState);
    connect(&m_pView->List(), &CXListCtrl::SelectionChanged, this, &CMainFrame::UpdateMenuActionState);
    // The preview follows the selected row, its document and its Begin Page.
    connect(&m_pView->List(), &CXListCtrl::SelectionChanged, this, &CMainFrame::PreviewSelectedRow);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &CMainFrame::PreviewSelectedRow);
    connect(model, &QAbstractItemModel::modelReset, this, &CMainFrame::PreviewSelectedRow);
    connect(m_pView, &CVorlixRIV2AzovView::RunningChanged, this,
            [this](bool bRunning)
            {
                m_bRunning = bRunning;
                m_strRunText = bRunning ? QStringLiteral("Converting...") : QString();
                ShowActivity();
                UpdateMenuActionState();
            });
    // The status bar watches the run's job, as its progress window does.
    connect(m_pView, &CVorlixRIV2AzovView::RunStarted, this,
            [this](CConvertJob* pJob)
            {
                connect(pJob, &CConvertJob::FileStarted, this,
                        [this](int nIndex, int nCount, const QString& strName)
                        {
                            if (!m_bRunning)
                                return;
                            m_strRunText = QStringLiteral("Converting %1 of %2: %3")
                                               .arg(Thousands(nIndex + 1), Thousands(nCount), strName);
                            ShowActivity();
                        });
            });
}

void CMainFrame::BuildRibbon()
{
    CRibbonApplicationButton* appButton = m_wndRibbon->GetApplicationButton();
    appButton->SetImage(AppIcon());
    appButton->SetToolTipText(QString::fromUtf8(CVorlixRIV2AzovApp::kTitle));
    appButton->SetKeys(QStringLiteral("f"));
    appButton->SetMenuName(QString::fromUtf8(CVorlixRIV2AzovApp::kTitle));
    appButton->AddRecentFilesList(QStringLiteral("Recent Files"), 100);
    appButton->Add(new CRibbonButton(GetAction(ECommand::OpenPdf)));
    appButton->Add(new CRibbonButton(GetAction(ECommand::AddFolder)));
    appButton->Add(new CRibbonButton(GetAction(ECommand::StartConvert)));
    appButton->AddToBottom(new CRibbonButton(GetAction(ECommand::Exit)));
    connect(appButton, &CRibbonApplicationButton::AboutToShowMenu, this,
            [this, appButton]
            {
                QStringList paths;
                for (const auto& p : m_recent.Entries())
                    paths << QFile::decodeName(QByteArray::fromStdString(p));
                appButton->SetRecentFiles(paths);
            });
    connect(appButton, &CRibbonApplicationButton::RecentFileChosen, this,
            [this](int nIndex) { OnOpenRecentFile(nIndex); });

    AddHomeCategory();
    AddHelpCategory();

    auto* style = new CRibbonButton(GetAction(ECommand::Style));
    m_pStyleMenu = new QMenu(this);
    m_pStyleMenu->setObjectName(QStringLiteral("StyleMenu"));
    m_pStyleMenu->addActions(m_pLookGroup->actions());
    style->SetMenu(m_pStyleMenu, true);
    m_wndRibbon->AddToTabs(style);
}

void CMainFrame::AddHomeCategory()
{
    CRibbonCategory* home = m_wndRibbon->AddCategory(QStringLiteral("Home"), QStringLiteral("H"));
    CRibbonPanel* files = home->AddPanel(QStringLiteral("Home"));
    // Each panel's key tip opens it once a narrow window has folded it into its button.
    files->SetKeys(QStringLiteral("F"));
    files->Add(new CRibbonButton(GetAction(ECommand::OpenPdf)));
    files->Add(new CRibbonButton(GetAction(ECommand::AddFolder)));
    files->AddSeparator();
    files->Add(new CRibbonButton(GetAction(ECommand::Remove)));
    files->Add(new CRibbonButton(GetAction(ECommand::RemoveAll)));

    CRibbonPanel* conversion = home->AddPanel(QStringLiteral("Conversion"));
    conversion->SetKeys(QStringLiteral("V"));
    conversion->Add(new CRibbonButton(GetAction(ECommand::StartConvert)));
    conversion->Add(new CRibbonCheckBox(GetAction(ECommand::PreviewPane)));

    CRibbonPanel* options = home->AddPanel(QStringLiteral("Options"));
    options->SetKeys(QStringLiteral("N"));
    options->Add(new CRibbonCheckBox(GetAction(ECommand::OpenResult)));
    m_pComboEncoding = new CRibbonComboBox(GetAction(ECommand::TextEncoding), false, 100);
    m_pComboEncoding->EnableDropDownListResize(true);
    for (int i = 0; i < CEncodingTable::kCount; ++i)
        m_pComboEncoding->AddItem(QString::fromStdString(CEncodingTable::GetLabel(i)));
    m_pComboEncoding->SelectItem(1);
    options->Add(m_pComboEncoding);
    // Time Limit takes the free third row of the first column: a column of its own would make
    // the panel too wide for the smallest window, which would then fold it away. Jobs, after the
    // output path's column, has a field as wide as its "Automatic (N)" needs.
    m_pComboTimeLimit = MakeSettingList(ECommand::TimeLimit, m_timeLimitChoices, 100);
    options->Add(m_pComboTimeLimit);
    options->AddSeparator();
    m_pComboOutputPath = new CRibbonComboBox(GetAction(ECommand::OutputPath), false, 120);
    m_pComboOutputPath->EnableDropDownListResize(false);
    m_pComboOutputPath->AddItem(QStringLiteral("Save to Source Folder"));
    m_pComboOutputPath->AddItem(QStringLiteral("Specific Path"));
    m_pComboOutputPath->SelectItem(0);
    options->Add(m_pComboOutputPath);
    m_pComboOutputPath->FitFieldToItems();
    m_pEditOutputPath = new CRibbonEdit(GetAction(ECommand::OutputFolder), 207);
    options->Add(m_pEditOutputPath);
    m_pComboJobs = MakeSettingList(ECommand::ConvertJobs, m_jobChoices, 120);
    options->Add(m_pComboJobs);
    // What a run over many files does with their folders and with text files it wrote
    // before: long labels, in a panel of their own after the options every run uses, which a
    // narrow window folds into its button first.
    CRibbonPanel* batch = home->AddPanel(QStringLiteral("Batch"));
    batch->SetKeys(QStringLiteral("B"));
    batch->Add(new CRibbonCheckBox(GetAction(ECommand::KeepFolderTree)));
    batch->Add(new CRibbonCheckBox(GetAction(ECommand::SkipUpToDate)));
    // The form of the text files: three lists, then two boxes in a column of their own. A
    // narrow window folds it into its button before the options every run uses.
    CRibbonPanel* output = home->AddPanel(QStringLiteral("Output"));
    output->SetKeys(QStringLiteral("Q"));
    const auto list = [this, output](ECommand eCommand, const std::vector<const char*>& arrItems)
    {
        auto* combo = new CRibbonComboBox(GetAction(eCommand), false, 110);
        combo->EnableDropDownListResize(false);
        for (const char* pszItem : arrItems)
            combo->AddItem(QString::fromUtf8(pszItem));
        output->Add(combo);
        // Wide enough for its longest choice.
        combo->FitFieldToItems();
        return combo;
    };
    m_pComboTextLayout = list(ECommand::TextLayout, {"Physical layout", "Reading order", "Raw"});
    m_pComboLineEnds = list(ECommand::LineEnds, {"CR LF", "LF"});
    m_pComboPageArea = list(ECommand::PageArea, {"Crop box", "Media box"});
    output->Add(new CRibbonCheckBox(GetAction(ECommand::PageBreaks)));
    output->Add(new CRibbonCheckBox(GetAction(ECommand::ByteOrderMark)));
    // Text recognition has a panel of its own, the box above its languages: in a narrow
    // window it folds into its button before the options every run uses.
    CRibbonPanel* recognition = home->AddPanel(QStringLiteral("Text Recognition"));
    recognition->SetKeys(QStringLiteral("C"));
    recognition->Add(new CRibbonCheckBox(GetAction(ECommand::RecogniseText)));
    m_pComboLanguages = new CRibbonComboBox(GetAction(ECommand::RecognitionLanguages), false, 120);
    m_pComboLanguages->EnableDropDownListResize(false);
    FillLanguages();
    recognition->Add(m_pComboLanguages);
}

void CMainFrame::FillLanguages()
{
    m_pComboLanguages->RemoveAllItems();
    for (const std::string& strCodes : m_arrLanguageCodes)
        m_pComboLanguages->AddItem(LanguagesLabel(strCodes));
    // Several languages at once, from two installed ones.
    if (m_arrInstalledLanguages.size() >= 2)
        m_pComboLanguages->AddItem(QString::fromUtf8(kSeveralLanguages));
    const auto language =
        std::find(m_arrLanguageCodes.begin(), m_arrLanguageCodes.end(), m_app.m_strRecogniseLanguages);
    m_pComboLanguages->SelectItem(
        language == m_arrLanguageCodes.end() ? -1 : static_cast<int>(language - m_arrLanguageCodes.begin()));
}

CRibbonComboBox* CMainFrame::MakeSettingList(ECommand eCommand, const CRunSettingChoices& choices, int nWidth)
{
    auto* list = new CRibbonComboBox(GetAction(eCommand), false, nWidth);
    list->EnableDropDownListResize(false);
    for (int i = 0; i < choices.GetCount(); ++i)
        list->AddItem(choices.GetLabel(i));
    return list;
}

void CMainFrame::AddHelpCategory()
{
    CRibbonCategory* help = m_wndRibbon->AddCategory(QStringLiteral("Help"), QStringLiteral("E"));
    CRibbonPanel* panel = help->AddPanel(QStringLiteral("Help"));
    panel->SetKeys(QStringLiteral("P"));
    for (ECommand eCommand : {ECommand::OnlineHelp, ECommand::SupportEmail, ECommand::CheckUpdate,
                              ECommand::Homepage, ECommand::About})
        panel->Add(new CRibbonButton(GetAction(eCommand)));
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    m_pMessagePane = new QLabel(QStringLiteral("Ready"), bar);
    m_pMessagePane->setObjectName(QStringLiteral("MessagePane"));
    bar->addWidget(m_pMessagePane, 1);
    // Shown while many files are being added.
    m_pAddProgress = new QProgressBar(bar);
    m_pAddProgress->setObjectName(QStringLiteral("AddProgress"));
    m_pAddProgress->setTextVisible(false);
    m_pAddProgress->setMaximumWidth(200);
    m_pAddProgress->hide();
    bar->addWidget(m_pAddProgress);
    const char* const keys[] = {"CAP", "NUM", "SCRL"};
    for (int i = 0; i < 3; ++i)
    {
        m_arrKeyPanes[i] = new QLabel(bar);
        m_arrKeyPanes[i]->setAlignment(Qt::AlignCenter);
        m_arrKeyPanes[i]->setMinimumWidth(
            m_arrKeyPanes[i]->fontMetrics().horizontalAdvance(QLatin1String(keys[i])) + 12);
        bar->addPermanentWidget(m_arrKeyPanes[i]);
    }
    UpdateKeyIndicators();
}

void CMainFrame::UpdateKeyIndicators()
{
    // A pane shows its key's name while the lock is on, and is empty otherwise.
    const CKeyboardLocks::State locks = CKeyboardLocks::Query();
    m_arrKeyPanes[0]->setText(locks.bCaps ? QStringLiteral("CAP") : QString());
    m_arrKeyPanes[1]->setText(locks.bNum ? QStringLiteral("NUM") : QString());
    m_arrKeyPanes[2]->setText(locks.bScroll ? QStringLiteral("SCRL") : QString());
}

void CMainFrame::UpdateMenuActionState()
{
    // The list commands act on the queue, which a run's worker reads: none can be used while a
    // run goes on.
    GetAction(ECommand::Remove)->setEnabled(!m_bRunning && m_pView->CanRemove());
    GetAction(ECommand::RemoveAll)->setEnabled(!m_bRunning && m_pView->CanRemoveAll());
    GetAction(ECommand::StartConvert)->setEnabled(!m_bRunning && m_pView->CanStartConvert());
    // A run takes the files listed when it starts: not before the files being added are in.
    if (m_pAddQueue->IsBusy())
        GetAction(ECommand::StartConvert)->setEnabled(false);

    GetAction(ECommand::OpenResult)->setChecked(m_app.m_nOpenResult == 1);
    // A run names its text files when it starts.
    GetAction(ECommand::KeepFolderTree)->setChecked(m_app.m_nKeepFolderTree == 1);
    GetAction(ECommand::KeepFolderTree)->setEnabled(!m_bRunning);
    GetAction(ECommand::SkipUpToDate)->setChecked(m_app.m_nSkipUpToDate == 1);
    GetAction(ECommand::SkipUpToDate)->setEnabled(!m_bRunning);
    // A run takes its jobs and time limit when it starts: while it goes on, the lists would
    // only seem to change it.
    GetAction(ECommand::ConvertJobs)->setEnabled(!m_bRunning);
    GetAction(ECommand::TimeLimit)->setEnabled(!m_bRunning);
    // So does text recognition. Without an installed language there is nothing to recognise
    // with: the box says so, and shows no mark whatever the setting holds, which is kept for
    // when a language is installed.
    const bool bCanRecognise = !m_arrLanguageCodes.empty();
    QAction* recognise = GetAction(ECommand::RecogniseText);
    recognise->setEnabled(!m_bRunning && bCanRecognise);
    recognise->setChecked(bCanRecognise && m_app.m_nRecognise == 1);
    recognise->setStatusTip(bCanRecognise
                                ? QString::fromUtf8(CCommandTable::Of(ECommand::RecogniseText).pszStatusTip)
                                : QStringLiteral("No recognition language is installed"));
    GetAction(ECommand::RecognitionLanguages)->setEnabled(!m_bRunning && recognise->isChecked());
    // The form of the text, which a run takes when it starts; a byte-order mark is for the
    // Unicode encoding alone.
    for (ECommand eCommand :
         {ECommand::TextLayout, ECommand::LineEnds, ECommand::PageBreaks, ECommand::PageArea})
        GetAction(eCommand)->setEnabled(!m_bRunning);
    GetAction(ECommand::PageBreaks)->setChecked(m_app.m_nPageBreaks == 1);
    GetAction(ECommand::PreviewPane)->setChecked(!m_pPreview->isHidden());
    QAction* mark = GetAction(ECommand::ByteOrderMark);
    mark->setEnabled(!m_bRunning && CEncodingTable::IsUnicode(m_app.GetTextEncodingName()));
    mark->setChecked(m_app.m_nByteOrderMark == 1);

    // Without a mailbox Support Email says why it cannot be used.
    QAction* mail = GetAction(ECommand::SupportEmail);
    mail->setEnabled(CHelpLinks::HasSupportMailAddress());
    mail->setStatusTip(
        mail->isEnabled()
            ? QString::fromUtf8(CCommandTable::Of(ECommand::SupportEmail).pszStatusTip)
            : QStringLiteral("Unavailable: no support mailbox was set when this program was built"));

    // An older look, or an unknown one, marks no item.
    for (QAction* look : m_pLookGroup->actions())
        look->setChecked(look->data().toInt() == m_nApplicationLook);
}

void CMainFrame::OnOpenPdf()
{
    const QStringList files = CFileDialogs::GetOpenFileNames(
        this, QStringLiteral("Open PDF"), QStringLiteral("PDF File (*.pdf);;All Files (*)"),
        CDialogFolderMemory::Get(), QString::fromLatin1(CPdfFolderScan::kPdfSuffix));
    if (files.isEmpty())
        return;
    CDialogFolderMemory::SetFromFile(files.first());
    std::vector<CFileAddQueue::CFile> pdfs;
    for (const QString& file : files)
        if (const std::string bytes = Bytes(file); CPdfFolderScan::HasPdfExtension(bytes))
            pdfs.push_back({bytes});
    QueueFiles(std::move(pdfs));
}

void CMainFrame::OnAddFolder()
{
    // The picker opens where the user last picked files or a folder, at first in the documents
    // folder.
    QString start = CDialogFolderMemory::Get();
    if (start.isEmpty())
        start = QFile::decodeName(QByteArray::fromStdString(CKnownFolders::DocumentsFolder()));
    const auto folder = CFileDialogs::BrowseForFolder(this, QStringLiteral("Add Folder"), start);
    if (!folder || folder->isEmpty())
        return;
    CDialogFolderMemory::Set(*folder);
    std::vector<CFileAddQueue::CFile> pdfs;
    const std::string added = Bytes(*folder);
    for (std::string& path : CPdfFolderScan::Scan(added))
        pdfs.push_back({std::move(path), false, true, added});
    QueueFiles(std::move(pdfs));
}

void CMainFrame::OnFilesDropped(const QStringList& arrPaths)
{
    std::vector<CFileAddQueue::CFile> pdfs;
    for (const QString& path : arrPaths)
    {
        const std::string bytes = Bytes(path);
        if (CFileSystem::IsDirectory(bytes))
        {
            for (std::string& found : CPdfFolderScan::Scan(bytes))
                pdfs.push_back({std::move(found), false, true, bytes});
        }
        // Other names than a PDF file's are left out without a word, as a folder's are.
        else if (CPdfFolderScan::HasPdfExtension(bytes))
            pdfs.push_back({bytes});
    }
    QueueFiles(std::move(pdfs));
    Activate();
}

void CMainFrame::QueueFiles(std::vector<CFileAddQueue::CFile> arrFiles)
{
    // Files given while an add goes on join it, and its problems its message.
    if (!m_pRecentBatch)
    {
        m_pRecentBatch = std::make_unique<CRecentFileList::CBatch>(m_recent);
        m_pView->BeginAddProblems();
    }
    if (!arrFiles.empty())
        m_pView->ShowLoading(true);
    m_pAddQueue->Append(std::move(arrFiles));
}

void CMainFrame::AddQueuedFile(const CFileAddQueue::CFile& file)
{
    if (file.bFromOutside)
    {
        // Only a regular file: opening a pipe would wait for a writer.
        const QString path = QFile::decodeName(QByteArray::fromStdString(file.strPath));
        QFile opened(path);
        if (!QFileInfo(path).isFile() || !opened.open(QIODevice::ReadOnly))
        {
            m_pView->ReportAddProblem({file.strPath, CAddProblem::EKind::CannotOpen});
            return;
        }
    }
    if (file.bFromFolder && m_pView->Queue().HasFile(file.strPath))
        return;
    m_pView->AddFile(file.strPath, file.strFolder);
}

void CMainFrame::OnAddProgress(int nDone, int nTotal)
{
    m_strAddText = QStringLiteral("Adding files: %1 of %2").arg(Thousands(nDone), Thousands(nTotal));
    ShowActivity();
    // The bar repaints at once whenever it moves: it follows a few times a second, which is all
    // the eye takes in, so that each file costs no more than before.
    const bool bStarting = m_pAddProgress->isHidden();
    if (m_pAddProgress->maximum() != nTotal)
        m_pAddProgress->setRange(0, nTotal);
    if (bStarting || m_addProgressShown.hasExpired(kAddProgressMs) || nDone == nTotal)
    {
        m_pAddProgress->setValue(nDone);
        m_addProgressShown.start();
    }
    if (bStarting)
    {
        m_pAddProgress->show();
        UpdateMenuActionState();
    }
}

void CMainFrame::OnAddFinished()
{
    m_pRecentBatch.reset();
    m_pAddProgress->hide();
    m_pView->ShowLoading(false);
    if (!m_strAddText.isEmpty())
    {
        m_strAddText.clear();
        ShowActivity();
    }
    UpdateMenuActionState();
    // Last: the message waits for the user, and files given meanwhile make an add of their own.
    m_pView->EndAddProblems();
}

void CMainFrame::ShowActivity()
{
    if (!m_pMessagePane)
        return;
    const QString& text = !m_strRunText.isEmpty() ? m_strRunText : m_strAddText;
    m_pMessagePane->setText(text.isEmpty() ? QStringLiteral("Ready") : text);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* pEvent)
{
    if (pEvent->mimeData()->hasUrls())
        pEvent->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* pEvent)
{
    QStringList paths;
    for (const QUrl& url : pEvent->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    pEvent->acceptProposedAction();
    OnFilesDropped(paths);
}

bool CMainFrame::OnOpenRecentFile(int nIndex)
{
    const std::string path = m_recent.GetEntry(nIndex);
    if (path.empty())
        return true;
    if (CPdfFolderScan::HasPdfExtension(path))
        QueueFiles({{path}});
    return true;
}

void CMainFrame::OnOptionCommand(ECommand eCommand)
{
    switch (eCommand)
    {
    case ECommand::TextEncoding:
        m_app.m_nTextEncoding = m_pComboEncoding->GetCurSel();
        UpdateMenuActionState();
        break;
    case ECommand::TextLayout:
        m_app.m_nTextLayout = std::max(m_pComboTextLayout->GetCurSel(), 0);
        break;
    case ECommand::LineEnds:
        m_app.m_nLineEnds = std::max(m_pComboLineEnds->GetCurSel(), 0);
        break;
    case ECommand::PageArea:
        m_app.m_nPageArea = std::max(m_pComboPageArea->GetCurSel(), 0);
        break;
    case ECommand::PageBreaks:
        m_app.m_nPageBreaks = m_app.m_nPageBreaks == 1 ? 0 : 1;
        UpdateMenuActionState();
        break;
    case ECommand::ByteOrderMark:
        m_app.m_nByteOrderMark = m_app.m_nByteOrderMark == 1 ? 0 : 1;
        UpdateMenuActionState();
        break;
    case ECommand::OutputPath:
        m_app.m_nOutputPath = m_pComboOutputPath->GetCurSel();
        if (m_app.m_nOutputPath == 1)
        {
            const auto folder = CFileDialogs::BrowseForFolder(
                this, QStringLiteral("Please Pick a Folder"),
                QFile::decodeName(QByteArray::fromStdString(m_app.m_strSavePath)));
            if (folder && !folder->isEmpty())
                m_app.m_strSavePath = Bytes(FolderText(*folder));
            else if (!CFileSystem::IsDirectory(m_app.m_strSavePath))
            {
                // Cancelled with no folder to fall back on: every conversion into a folder
                // that is not there would fail, so the text files go beside their sources.
                m_app.m_nOutputPath = 0;
                m_pComboOutputPath->SelectItem(0);
            }
        }
        ShowOutputPath();
        break;
    case ECommand::OpenResult:
        m_app.m_nOpenResult = m_app.m_nOpenResult == 0 ? 1 : 0;
        UpdateMenuActionState();
        break;
    case ECommand::KeepFolderTree:
        m_app.m_nKeepFolderTree = m_app.m_nKeepFolderTree == 1 ? 0 : 1;
        UpdateMenuActionState();
        break;
    case ECommand::SkipUpToDate:
        m_app.m_nSkipUpToDate = m_app.m_nSkipUpToDate == 1 ? 0 : 1;
        UpdateMenuActionState();
        break;
    case ECommand::ConvertJobs:
        m_app.m_nConvertJobs = m_jobChoices.GetValue(m_pComboJobs->GetCurSel(), m_app.m_nConvertJobs);
        break;
    case ECommand::TimeLimit:
        m_app.m_nConvertTimeout =
            m_timeLimitChoices.GetValue(m_pComboTimeLimit->GetCurSel(), m_app.m_nConvertTimeout);
        break;
    case ECommand::RecogniseText:
        m_app.m_nRecognise = m_app.m_nRecognise == 1 ? 0 : 1;
        UpdateMenuActionState();
        break;
    case ECommand::RecognitionLanguages:
        if (const int nIndex = m_pComboLanguages->GetCurSel();
            nIndex >= 0 && nIndex < static_cast<int>(m_arrLanguageCodes.size()))
            m_app.m_strRecogniseLanguages = m_arrLanguageCodes[static_cast<std::size_t>(nIndex)];
        else if (nIndex >= 0 && nIndex == static_cast<int>(m_arrLanguageCodes.size()))
        {
            // "Several languages...": the languages ticked become an entry of their own.
            if (const std::optional<std::string> chosen =
                    CDialogLanguages::Choose(this, m_arrInstalledLanguages, m_app.m_strRecogniseLanguages))
            {
                m_app.m_strRecogniseLanguages = *chosen;
                if (std::find(m_arrLanguageCodes.begin(), m_arrLanguageCodes.end(), *chosen) ==
                    m_arrLanguageCodes.end())
                    m_arrLanguageCodes.push_back(*chosen);
            }
            FillLanguages();
        }
        break;
    default:
        return;
    }
    // The preview shows the text under the settings of the moment.
    switch (eCommand)
    {
    case ECommand::TextEncoding:
    case ECommand::TextLayout:
    case ECommand::LineEnds:
    case ECommand::PageArea:
    case ECommand::PageBreaks:
    case ECommand::RecogniseText:
    case ECommand::RecognitionLanguages:
        m_pPreview->Refresh();
        break;
    default:
        break;
    }
    // Kept at once, not only at exit: a program that ends otherwise loses nothing. The file is
    // written only when its content changes.
    m_app.SaveSettings();
}

void CMainFrame::CreatePreview()
{
    m_pSplitter = new QSplitter(Qt::Vertical, this);
    m_pSplitter->setObjectName(QStringLiteral("MainSplitter"));
    m_pSplitter->setChildrenCollapsible(false);
    m_pSplitter->addWidget(m_pView);
    m_pPreview = new CPreviewPane(m_app, m_pSplitter);
    m_pSplitter->addWidget(m_pPreview);
    m_pSplitter->setStretchFactor(0, 3);
    m_pSplitter->setStretchFactor(1, 2);
    setCentralWidget(m_pSplitter);
    QSettings store = CVorlixRIV2AzovApp::UserStore();
    m_pPreview->setVisible(store.value(kPreviewShown, false).toBool());
    // At first the list keeps most of the window, and the page's picture two fifths of the pane.
    if (!m_pSplitter->restoreState(store.value(kPreviewSplit).toByteArray()))
        m_pSplitter->setSizes({600, 400});
    if (!m_pPreview->Splitter()->restoreState(store.value(kPreviewSides).toByteArray()))
        m_pPreview->Splitter()->setSizes({400, 600});
    // Kept as the user leaves them.
    connect(m_pSplitter, &QSplitter::splitterMoved, this, &CMainFrame::SavePreviewLayout);
    connect(m_pPreview->Splitter(), &QSplitter::splitterMoved, this, &CMainFrame::SavePreviewLayout);
}

void CMainFrame::SavePreviewLayout() const
{
    QSettings store = CVorlixRIV2AzovApp::UserStore();
    store.setValue(kPreviewShown, !m_pPreview->isHidden());
    store.setValue(kPreviewSplit, m_pSplitter->saveState());
    store.setValue(kPreviewSides, m_pPreview->Splitter()->saveState());
}

void CMainFrame::PreviewSelectedRow()
{
    if (m_pPreview->isHidden())
        return;
    const int nRow = m_pView->GetFirstSelectedRow();
    const auto& entries = m_pView->Queue().GetEntries();
    if (nRow < 0 || nRow >= static_cast<int>(entries.size()))
    {
        m_pPreview->ShowDocument(std::string(), 1);
        return;
    }
    const CQueueEntry& entry = entries[static_cast<std::size_t>(nRow)];
    m_pPreview->ShowDocument(entry.strSourcePath, std::max(1, CRangeRules::AtoI(entry.strBeginPage)));
}

void CMainFrame::ShowOutputPath()
{
    const QString text = m_app.m_nOutputPath == 1
                             ? FolderText(QFile::decodeName(QByteArray::fromStdString(m_app.m_strSavePath)))
                             : QString();
    m_pEditOutputPath->SetEditText(text);
    m_pEditOutputPath->SetToolTipText(text);
    m_pEditOutputPath->SetDescription(text);
}

void CMainFrame::OnHelpLink(ECommand eCommand)
{
    const QString address = CHelpLinks::Address(eCommand);
    if (!address.isEmpty())
        CShellService::ExecuteUrl(address.toStdString());
}

void CMainFrame::ApplyLook(int nID)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_nApplicationLook = nID;
    CAppLook::Apply(nID);
    m_wndRibbon->SetTheme(CAppLook::Ribbon(nID));
    m_wndRibbon->RecalcLayout();
    update();
    CVorlixRIV2AzovApp::UserStore().setValue(kWorkspace, m_nApplicationLook);
    UpdateMenuActionState();
    QApplication::restoreOverrideCursor();
}

void CMainFrame::changeEvent(QEvent* pEvent)
{
    // The system may report a minimised window as minimised only, forgetting that it was
    // maximised; remember it here for the restore.
    if (pEvent->type() == QEvent::WindowStateChange && !(windowState() & Qt::WindowMinimized))
        m_eRestoreState = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    QMainWindow::changeEvent(pEvent);
}

void CMainFrame::closeEvent(QCloseEvent* pEvent)
{
    // Files never converted would go with the window without a word: ask first, as Remove All
    // does.
    if (m_pView->Queue().HasUnconvertedEntries() && !CMessageService::Ask(kAskClose))
    {
        pEvent->ignore();
        return;
    }
    QMainWindow::closeEvent(pEvent);
}

void CMainFrame::Activate()
{
    if (isMinimized())
    {
        Qt::WindowStates state = windowState() & ~Qt::WindowMinimized;
        if (!(state & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            state |= m_eRestoreState;
        setWindowState(state);
    }
    show();
    raise();
    activateWindow();
}

void CMainFrame::AddFilesFromOutside(const QStringList& arrPaths)
{
    // While a modal window is up (a run, a message) the files wait in the queue for it to close.
    std::vector<CFileAddQueue::CFile> files;
    for (const QString& path : arrPaths)
        files.push_back({Bytes(path), true});
    QueueFiles(std::move(files));
}

bool CMainFrame::event(QEvent* pEvent)
{
    switch (pEvent->type())
    {
    case QEvent::StatusTip:
        // The status text of what the pointer or the focus is on (a ribbon element, a menu
        // item), in the message pane; when it has none, what the program is doing, or "Ready".
        if (m_pMessagePane)
        {
            const QString tip = static_cast<QStatusTipEvent*>(pEvent)->tip();
            if (tip.isEmpty())
                ShowActivity();
            else
                m_pMessagePane->setText(tip);
            return true;
        }
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::WindowActivate:
        // A lock key may also have changed while another window had the keyboard.
        UpdateKeyIndicators();
        break;
    default:
        break;
    }
    return QMainWindow::event(pEvent);
}
