#include "ui/MainFrame.h"

#include "app/EncodingTable.h"
#include "app/Path.h"
#include "app/RecentFileList.h"
#include "app/VorlixRIV2AzovApp.h"
#include "ribbon/RibbonApplicationButton.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonCategory.h"
#include "ribbon/RibbonCheckBox.h"
#include "ribbon/RibbonComboBox.h"
#include "ribbon/RibbonEdit.h"
#include "ribbon/RibbonPanel.h"
#include "controls/XEdit.h"
#include "controls/XListCtrl.h"
#include "desktop/FileDialogs.h"
#include "platform/FileSystem.h"
#include "desktop/KeyboardLocks.h"
#include "desktop/MessageService.h"
#include "platform/ShellService.h"
#include "ui/AppLook.h"
#include "ui/CommandIds.h"
#include "ui/CommandTable.h"
#include "ui/HelpLinks.h"
#include "ui/VorlixRIV2AzovView.h"

#include <QActionGroup>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace
{
constexpr const char* kWorkspace = "Workspace/ApplicationLook";

// Image positions in the program's icon strips.
const char* const kImages[] = {"open-pdf",    "remove",        "remove-all",   "start-convert", "",
                               "online-help", "support-email", "check-update", "homepage",      "exit"};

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

QList<QIcon> ImageStrip()
{
    QList<QIcon> icons;
    for (const char* name : kImages)
        icons.append(*name ? Image(QLatin1String(name)) : QIcon());
    return icons;
}

QSettings Store()
{
    return QSettings(CVorlixRIV2AzovApp::kVendorFolder, CVorlixRIV2AzovApp::kTitle);
}

std::string LowerCase(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

CRibbonTheme ThemeOf(int nLook)
{
    const CLookColors c = CAppLook::Colors(nLook);
    CRibbonTheme theme = CRibbonTheme::Default();
    theme.crTabRow = c.crTabRow;
    theme.crTabText = c.crTabText;
    theme.crActiveTab = c.crActiveTab;
    theme.crCategoryTop = c.crCategoryTop;
    theme.crCategoryBottom = c.crCategoryBottom;
    theme.crPanelBorder = c.crPanelBorder;
    theme.crPanelCaption = c.crPanelCaption;
    theme.crPanelCaptionText = c.crPanelCaptionText;
    theme.crButtonHot = c.crButtonHot;
    theme.crButtonPressed = c.crButtonPressed;
    theme.crButtonBorder = c.crButtonBorder;
    theme.crText = c.crText;
    theme.crAppButton = c.crAppButton;
    theme.crAppButtonHot = c.crAppButtonHot;
    return theme;
}
} // namespace

CMainFrame::CMainFrame(CVorlixRIV2AzovApp& app, CRecentFileList& recent, QWidget* pParent)
    : QMainWindow(pParent), m_app(app), m_recent(recent)
{
    setObjectName(QStringLiteral("MainFrame"));
    m_nApplicationLook = Store().value(kWorkspace, kDefaultLook).toInt();
    // The mark by which another start of the same executable finds this window.
    setProperty(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toUtf8().constData(),
                1);
    setWindowIcon(AppIcon());
    setWindowTitle(QString::fromUtf8(CVorlixRIV2AzovApp::kTitle));
    setMinimumSize(800, 600);
    setAcceptDrops(true);

    m_pView = new CVorlixRIV2AzovView(app, &recent, this);
    setCentralWidget(m_pView);

    m_wndRibbon = new CRibbonBar(this);
    m_wndRibbon->setObjectName(QStringLiteral("Ribbon"));
    setMenuWidget(m_wndRibbon);
    ApplyLook(m_nApplicationLook);
    BuildRibbon();
    m_wndRibbon->RecalcLayout();
    CreateStatusBar();

    connect(m_wndRibbon, &CRibbonBar::Command, this, [this](int nID) { OnCommand(nID); });
    connect(m_wndRibbon, &CRibbonBar::Highlighted, this, &CMainFrame::OnHighlighted);
    connect(m_wndRibbon, &CRibbonBar::AboutToShowMenu, this, &CMainFrame::UpdateCommandStates);
    connect(m_pView, &CVorlixRIV2AzovView::StatusText, this,
            [this](const QString& strText) { m_pMessagePane->setText(strText); });
    connect(m_pView, &CVorlixRIV2AzovView::SaveFolderChanged, this, &CMainFrame::ShowOutputPath);
    auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
    connect(open, &QShortcut::activated, this, [this] { OnCommand(ID_FILE_OPEN); });

    m_pComboEncoding =
        qobject_cast<CRibbonComboBox*>(m_wndRibbon->FindByID(ID_OPTIONS_COMBO_ENCODING).value(0));
    m_pComboOutputPath =
        qobject_cast<CRibbonComboBox*>(m_wndRibbon->FindByID(ID_OPTIONS_COMBO_OUTPUT_PATH).value(0));
    m_pEditOutputPath =
        qobject_cast<CRibbonEdit*>(m_wndRibbon->FindByID(ID_OPTIONS_EDIT_OUTPUT_PATH).value(0));
    m_pEditOutputPath->EnableTextEntry(false);
    m_pComboEncoding->SelectItem(m_app.m_nTextEncoding);
    m_pComboOutputPath->SelectItem(m_app.m_nOutputPath);
    ShowOutputPath();

    // Command states follow the program while it is idle, and files given from outside
    // during a modal window are added once it has closed.
    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this,
            [this]
            {
                UpdateCommandStates();
                AddPendingFiles();
            });
    idle->start(250);
    UpdateCommandStates();
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::BuildRibbon()
{
    const QList<QIcon> images = ImageStrip();
    CRibbonApplicationButton* appButton = m_wndRibbon->GetApplicationButton();
    appButton->SetImage(AppIcon());
    appButton->SetToolTipText(QString::fromUtf8(CVorlixRIV2AzovApp::kTitle));
    appButton->SetKeys(QStringLiteral("f"));
    appButton->SetMenuName(QString::fromUtf8(CVorlixRIV2AzovApp::kTitle));
    appButton->SetImages(images);
    appButton->AddRecentFilesList(QStringLiteral("Recent Files"), 100);
    auto* open = new CRibbonButton(ID_FILE_OPEN, QStringLiteral("Open PDF"), 0, 0);
    open->SetKeys(QStringLiteral("O"));
    appButton->Add(open);
    auto* start = new CRibbonButton(ID_FILE_CONVERT_START, QStringLiteral("Start Convert"), 3, 3);
    start->SetKeys(QStringLiteral("S"));
    appButton->Add(start);
    appButton->AddToBottom(new CRibbonButton(ID_APP_EXIT, QStringLiteral("Exit"), 9));
    connect(appButton, &CRibbonApplicationButton::AboutToShowMenu, this,
            [this, appButton]
            {
                QStringList paths;
                for (const auto& p : m_recent.Entries())
                    paths << QFile::decodeName(QByteArray::fromStdString(p));
                appButton->SetRecentFiles(paths);
                UpdateCommandStates();
            });
    connect(appButton, &CRibbonApplicationButton::RecentFileChosen, this,
            [this](int nIndex) { OnOpenRecentFile(nIndex); });

    AddHomeCategory();
    AddHelpCategory();

    auto* style = new CRibbonButton(ID_VIEW_STYLE, QStringLiteral("Style"));
    style->SetKeys(QStringLiteral("S"));
    m_pStyleMenu = new QMenu(this);
    m_pStyleMenu->setObjectName(QStringLiteral("StyleMenu"));
    auto* group = new QActionGroup(m_pStyleMenu);
    const std::pair<int, const char*> looks[] = {{ID_VIEW_APPLOOK_OFF_2007_BLUE, "&Blue Style"},
                                                 {ID_VIEW_APPLOOK_OFF_2007_BLACK, "B&lack Style"},
                                                 {ID_VIEW_APPLOOK_OFF_2007_SILVER, "&Silver Style"},
                                                 {ID_VIEW_APPLOOK_OFF_2007_AQUA, "&Aqua Style"}};
    for (const auto& [id, label] : looks)
    {
        QAction* action = m_pStyleMenu->addAction(QString::fromUtf8(label));
        action->setData(id);
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, id = id] { OnCommand(id); });
    }
    connect(m_pStyleMenu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    style->SetMenu(m_pStyleMenu, true);
    m_wndRibbon->AddToTabs(style);

    // Every element shows its command's tooltip title and status text.
    for (CRibbonElement* element : m_wndRibbon->GetAllElements())
    {
        const int nID = element->GetID();
        if (const QString title = CCommandTable::ToolTip(nID); !title.isEmpty())
        {
            element->SetToolTipText(title);
            element->SetDescription(StatusTextOf(nID));
        }
    }
}

void CMainFrame::AddHomeCategory()
{
    CRibbonCategory* home =
        m_wndRibbon->AddCategory(QStringLiteral("Home"), QStringLiteral("H"), ImageStrip());
    CRibbonPanel* files = home->AddPanel(QStringLiteral("Home"));
    const auto button = [](int nID, const char* label, int nImage, const char* keys)
    {
        auto* b = new CRibbonButton(nID, QString::fromUtf8(label), nImage, nImage);
        b->SetKeys(QString::fromUtf8(keys));
        return b;
    };
    files->Add(button(ID_FILE_OPEN, "Open PDF", 0, "O"));
    files->AddSeparator();
    files->Add(button(ID_FILE_REMOVE, "Remove", 1, "R"));
    files->Add(button(ID_FILE_REMOVE_ALL, "Remove All", 2, "A"));

    CRibbonPanel* conversion = home->AddPanel(QStringLiteral("Conversion"));
    conversion->Add(button(ID_FILE_CONVERT_START, "Start Convert", 3, "S"));

    CRibbonPanel* options = home->AddPanel(QStringLiteral("Options"));
    auto* openResult = new CRibbonCheckBox(ID_OPTIONS_CHECK_OPEN_RESULT, QStringLiteral("Open Result"));
    openResult->SetKeys(QStringLiteral("E"));
    options->Add(openResult);
    auto* encoding =
        new CRibbonComboBox(ID_OPTIONS_COMBO_ENCODING, false, 100, QStringLiteral("Text Encoding: "));
    encoding->SetKeys(QStringLiteral("T"));
    encoding->EnableDropDownListResize(true);
    for (int i = 0; i < CEncodingTable::kCount; ++i)
        encoding->AddItem(QString::fromStdString(CEncodingTable::GetLabel(i)));
    encoding->SelectItem(1);
    options->Add(encoding);
    options->AddSeparator();
    auto* output =
        new CRibbonComboBox(ID_OPTIONS_COMBO_OUTPUT_PATH, false, 120, QStringLiteral("Output Path: "));
    output->SetKeys(QStringLiteral("P"));
    output->EnableDropDownListResize(false);
    output->AddItem(QStringLiteral("Save to Source Folder"));
    output->AddItem(QStringLiteral("Specific Path"));
    output->SelectItem(0);
    options->Add(output);
    options->Add(new CRibbonEdit(ID_OPTIONS_EDIT_OUTPUT_PATH, 207));
}

void CMainFrame::AddHelpCategory()
{
    CRibbonCategory* help =
        m_wndRibbon->AddCategory(QStringLiteral("Help"), QStringLiteral("E"), ImageStrip());
    CRibbonPanel* panel = help->AddPanel(QStringLiteral("Help"));
    const std::tuple<int, const char*, int, const char*> buttons[] = {
        {ID_HELP_ONLINE_HELP, "Online Help", 5, "O"},
        {ID_HELP_SUPPORT_EMAIL, "Support Email", 6, "E"},
        {ID_HELP_CHECK_UPDATE, "Check Update", 7, "C"},
        {ID_HELP_HOMEPAGE, "Homepage", 8, "H"},
    };
    for (const auto& [id, label, image, keys] : buttons)
    {
        auto* b = new CRibbonButton(id, QString::fromUtf8(label), image, image);
        b->SetKeys(QString::fromUtf8(keys));
        panel->Add(b);
    }
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    m_pMessagePane = new QLabel(QStringLiteral("Ready"), bar);
    m_pMessagePane->setObjectName(QStringLiteral("MessagePane"));
    bar->addWidget(m_pMessagePane, 1);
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

QString CMainFrame::StatusTextOf(int nID) const
{
    if (nID == ID_HELP_SUPPORT_EMAIL && !CHelpLinks::HasSupportMailAddress())
        return QStringLiteral("Unavailable: no support mailbox was set when this program was built");
    return CCommandTable::StatusText(nID);
}

void CMainFrame::OnHighlighted(int nID)
{
    const QString text = nID < 0 ? QString() : StatusTextOf(nID);
    m_pMessagePane->setText(text.isEmpty() ? QStringLiteral("Ready") : text);
}

bool CMainFrame::OnCommand(int nID)
{
    if (!IsCommandEnabled(nID))
        return false;
    // The list view first, then this window, then the application's recent files.
    if (m_pView->OnCommand(nID))
        return true;
    switch (nID)
    {
    case ID_FILE_OPEN:
        OnOpenPdf();
        return true;
    case ID_APP_EXIT:
        close();
        return true;
    case ID_OPTIONS_COMBO_ENCODING:
    case ID_OPTIONS_EDIT_OUTPUT_PATH:
    case ID_OPTIONS_COMBO_OUTPUT_PATH:
    case ID_OPTIONS_CHECK_OPEN_RESULT:
        OnOptionCommand(nID);
        return true;
    case ID_HELP_ONLINE_HELP:
    case ID_HELP_SUPPORT_EMAIL:
    case ID_HELP_CHECK_UPDATE:
    case ID_HELP_HOMEPAGE:
        OnHelpLink(nID);
        return true;
    default:
        break;
    }
    if (nID >= ID_VIEW_APPLOOK_WINDOWS_2000 && nID <= ID_VIEW_APPLOOK_LAST)
    {
        ApplyLook(nID);
        return true;
    }
    if (nID >= ID_FILE_MRU_FILE1 && nID <= ID_FILE_MRU_LAST)
        return OnOpenRecentFile(nID - ID_FILE_MRU_FILE1);
    return false;
}

bool CMainFrame::IsCommandEnabled(int nID)
{
    switch (nID)
    {
    case ID_FILE_REMOVE:
    case ID_FILE_REMOVE_ALL:
    case ID_FILE_CONVERT_START:
    case ID_FILE_CONVERT_STOP:
        return m_pView->IsCommandEnabled(nID);
    case ID_HELP_SUPPORT_EMAIL:
        return CHelpLinks::HasSupportMailAddress();
    default:
        return true;
    }
}

void CMainFrame::UpdateCommandStates()
{
    // While a modal window is up (a run's progress window among them) the main window
    // takes no input, and the states must not touch the queue a worker is reading.
    if (QApplication::activeModalWidget())
        return;
    for (CRibbonElement* element : m_wndRibbon->GetAllElements())
    {
        const int nID = element->GetID();
        element->SetEnabledState(IsCommandEnabled(nID));
        if (nID == ID_OPTIONS_CHECK_OPEN_RESULT)
            element->SetChecked(m_app.m_nOpenResult == 1);
        if (nID == ID_HELP_SUPPORT_EMAIL)
            element->SetDescription(StatusTextOf(nID));
    }
    for (QAction* action : m_pStyleMenu->actions())
        action->setChecked(action->data().toInt() == m_nApplicationLook);
    UpdateKeyIndicators();
}

bool CMainFrame::AddIfPdfExtension(const std::string& strPath)
{
    if (LowerCase(CPath(strPath).GetExtension()) != ".pdf")
        return false;
    m_pView->AddFile(strPath);
    return true;
}

void CMainFrame::OnOpenPdf()
{
    const QStringList files = CFileDialogs::GetOpenFileNames(
        this, QStringLiteral("Open PDF"), QStringLiteral("PDF File (*.pdf);;All Files (*)"));
    if (files.isEmpty())
        return;
    m_pView->List().SetEmptyText(QStringLiteral("Loading your PDF files..."));
    for (const QString& file : files)
        AddIfPdfExtension(QFile::encodeName(file).toStdString());
}

void CMainFrame::OnFilesDropped(const QStringList& arrPaths)
{
    for (const QString& path : arrPaths)
    {
        const std::string bytes = QFile::encodeName(path).toStdString();
        if (CFileSystem::IsDirectory(bytes))
            continue;
        // Only the end of the name counts, with or without a dot before it.
        if (bytes.size() >= 3 && LowerCase(bytes.substr(bytes.size() - 3)) == "pdf")
            m_pView->AddFile(bytes);
    }
    Activate();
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
    m_pView->List().SetEmptyText(QStringLiteral("Loading your PDF files..."));
    AddIfPdfExtension(path);
    return true;
}

void CMainFrame::OnOptionCommand(int nID)
{
    switch (nID)
    {
    case ID_OPTIONS_COMBO_ENCODING:
        m_app.m_nTextEncoding = m_pComboEncoding->GetCurSel();
        break;
    case ID_OPTIONS_COMBO_OUTPUT_PATH:
        m_app.m_nOutputPath = m_pComboOutputPath->GetCurSel();
        if (m_app.m_nOutputPath == 1)
        {
            const auto folder = CFileDialogs::BrowseForFolder(
                this, QStringLiteral("Please Pick a Folder"),
                QFile::decodeName(QByteArray::fromStdString(m_app.m_strSavePath)));
            if (folder)
                m_app.m_strSavePath = QFile::encodeName(*folder).toStdString();
        }
        ShowOutputPath();
        break;
    case ID_OPTIONS_CHECK_OPEN_RESULT:
        m_app.m_nOpenResult = m_app.m_nOpenResult == 0 ? 1 : 0;
        UpdateCommandStates();
        break;
    default:
        break;
    }
}

void CMainFrame::ShowOutputPath()
{
    const QString text = m_app.m_nOutputPath == 1
                             ? QFile::decodeName(QByteArray::fromStdString(m_app.m_strSavePath))
                             : QString();
    m_pEditOutputPath->SetEditText(text);
    m_pEditOutputPath->SetToolTipText(text);
    m_pEditOutputPath->SetDescription(text);
}

void CMainFrame::OnHelpLink(int nID)
{
    const QString address = CHelpLinks::Address(nID);
    if (!address.isEmpty())
        CShellService::ExecuteUrl(address.toStdString());
}

void CMainFrame::ApplyLook(int nID)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_nApplicationLook = nID;
    CAppLook::Apply(nID);
    m_wndRibbon->SetTheme(ThemeOf(nID));
    m_wndRibbon->RecalcLayout();
    update();
    Store().setValue(kWorkspace, m_nApplicationLook);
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
    m_arrPendingFiles += arrPaths;
    AddPendingFiles();
}

void CMainFrame::AddPendingFiles()
{
    // A run's worker reads the queue while its window is up, and a message box waits for
    // the user; the idle timer tries again once they are gone. Messages shown while adding
    // let new requests in, which join the same loop.
    if (m_bAddingPending || m_arrPendingFiles.isEmpty() || QApplication::activeModalWidget())
        return;
    m_bAddingPending = true;
    m_pView->List().SetEmptyText(QStringLiteral("Loading your PDF files..."));
    while (!m_arrPendingFiles.isEmpty())
    {
        const QString path = m_arrPendingFiles.takeFirst();
        const std::string bytes = QFile::encodeName(path).toStdString();
        // Only a regular file: opening a pipe would wait for a writer.
        QFile file(path);
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        {
            CMessageService::Show(bytes + "\nThe file cannot be opened.", CMessageService::Icon::Warning);
            continue;
        }
        file.close();
        m_pView->AddFile(bytes);
    }
    m_bAddingPending = false;
}

bool CMainFrame::event(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::KeyPress || pEvent->type() == QEvent::KeyRelease)
        UpdateKeyIndicators();
    return QMainWindow::event(pEvent);
}
