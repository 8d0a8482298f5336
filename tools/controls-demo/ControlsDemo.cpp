// SPDX-License-Identifier: GPL-3.0-or-later
// Gallery of the ribbon, the list over a model, its check-box header and its in-place editor.
//
//   vorlix-controls-demo [--screenshot FILE] [--edit] [--ribbon-menu] [--ribbon-list]
//                        [--key-tips] [--look NAME] [--narrow]
//
// --screenshot FILE  shows the window, saves it as a PNG image and exits (works on the
//                    offscreen platform too); open popups are drawn into the image
// --edit             opens the in-place editor on a Begin Page cell before the screenshot
// --ribbon-menu      opens the ribbon's application menu before the screenshot
// --ribbon-list      opens the ribbon's text-encoding list before the screenshot
// --key-tips         shows the ribbon's key tips before the screenshot
// --look NAME        blue, black, silver, aqua or plain
// --narrow           a narrow window, so that the ribbon shows some buttons small
#include "controls/XHeaderCtrl.h"
#include "controls/XListCtrl.h"
#include "ribbon/RibbonApplicationButton.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonCategory.h"
#include "ribbon/RibbonCheckBox.h"
#include "ribbon/RibbonComboBox.h"
#include "ribbon/RibbonEdit.h"
#include "ribbon/RibbonPanel.h"

#if __has_include("controls/KCBusyProgressCtrl.h")
#include "controls/KCBusyProgressCtrl.h"
// Shows a window with a ribbon, a file list over a model, an empty list and a busy indicator, all
// with fixed sample data. BuildSampleRibbon makes one action per command; the ribbon's actions and
// status tips write to the status label, while the file list's signals write to a label of their
// own. Two event filters keep the columns and the status label up to date. With a screenshot file,
// two timers open what the options ask for, save the image and end the program. This macro is set
// where the busy indicator's header exists; otherwise a label takes its place.
#define VORLIX_DEMO_HAS_BUSY 1
#endif

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCommandLineParser>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <array>
#include <cstdio>
#include <tuple>

namespace
{
// One row of the sample list. The numbers are text ready to show, and pszPages serves twice, as
// the page count and as the first value of End Page.
struct DemoFile
{
    const char* pszPath;
    const char* pszSize;
    const char* pszPages;
    bool bChecked;
    // Chooses the caption of the row's button: "Open Result" if true, otherwise "Convert".
    bool bConverted;
};

// main selects row 1 and opens the editor in row 3, counted from 0, so at least four rows are
// needed. The long third name is there for the ellipsis that FillFileList turns on.
constexpr std::array<DemoFile, 5> kFiles = {{
    {"/home/anna/Documents/Annual Report 2023.pdf", "2,418", "64", true, true},
    {"/home/anna/Documents/Invoice-0042.pdf", "87", "2", true, false},
    {"/home/anna/Downloads/A very long file name that does not fit into its column.pdf", "15,902", "1210",
     false, false},
    {"/home/anna/Papers/Thesis (final).pdf", "5,120", "188", true, false},
    {"/home/anna/Scans/Receipt.pdf", "312", "1", true, false},
}};

// Shares of the first six columns, 54 of 64 together, so about 10 of 64 are left for the seventh,
// which holds the buttons. LayoutColumns tests i < 6 before it reads here; both have to change
// together.
constexpr int kShares[] = {3, 19, 8, 7, 7, 10};

// Column widths as shares of 64 of the usable width; the last column takes what is left.
void LayoutColumns(CXListCtrl& list)
{
    const int nUsable = list.viewport()->width(); // the viewport already excludes the frame
    int nSum = 0;
    for (int i = 0; i < list.GetColumnCount(); ++i)
    {
        // The division rounds down and the last column takes up the loss. For a width of 650 the
        // first six get 30, 192, 81, 71, 71 and 101, together 546, and the last gets 104. An
        // eighth column would get 0.
        const int nWidth = i < 6 ? nUsable * kShares[i] / 64 : nUsable - nSum;
        list.setColumnWidth(i, nWidth);
        nSum += nWidth;
    }
}

// Lays the columns out again whenever the list's viewport changes size.
class CColumnLayout : public QObject
{
public:
    // The list is the parent, so the filter lives as long as the list and the caller need not keep
    // the pointer. Creating it lays nothing out; the next resize does.
    explicit CColumnLayout(CXListCtrl* pList) : QObject(pList), m_pList(pList)
    {
        pList->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pWatched == m_pList->viewport() && pEvent->type() == QEvent::Resize)
            LayoutColumns(*m_pList);
        // False lets the viewport handle the resize itself as well.
        return false;
    }

private:
    CXListCtrl* m_pList;
};

// The list's rows live in a model: the list shows them and hands the user's changes back.
void FillFileList(CXListCtrl& list)
{
    list.SetDlgCtrlID(1001);
    list.SetFullRowSelect(true);
    list.SetGridLines(true);
    list.SetShowSelectionAlways(true);
    list.SetEllipsis(true);
    // The list is the model's parent and frees it, and the model takes over the items given to it.
    auto* pModel = new QStandardItemModel(0, 7, &list);
    // The index here is the column number. It has to agree with cells below, with kShares and with
    // columns 4 and 5, which are named by number as the page cells.
    const struct
    {
        const char* pszTitle;
        Qt::Alignment nAlign;
    } columns[] = {{"", Qt::AlignHCenter},           {"File Name", Qt::AlignLeft},
                   {"Size(kb)", Qt::AlignHCenter},   {"Pages", Qt::AlignHCenter},
                   {"Begin Page", Qt::AlignHCenter}, {"End Page", Qt::AlignHCenter},
                   {"Result", Qt::AlignHCenter}};
    for (int i = 0; i < 7; ++i)
    {
        auto* pTitle = new QStandardItem(QString::fromLatin1(columns[i].pszTitle));
        pTitle->setTextAlignment(columns[i].nAlign);
        pModel->setHorizontalHeaderItem(i, pTitle);
    }
    for (const DemoFile& file : kFiles)
    {
        const QString strPath = QString::fromUtf8(file.pszPath);
        // In column order. The name is what follows the last '/', so ".../Scans/Receipt.pdf" shows
        // as "Receipt.pdf". The page range starts as 1 to the page count, which is 1 to 64 for the
        // first file. The last cell has no text, as the caption of its button is stored under a
        // role of its own.
        const QString cells[] = {QStringLiteral(" "),
                                 strPath.section(QLatin1Char('/'), -1),
                                 QString::fromLatin1(file.pszSize),
                                 QString::fromLatin1(file.pszPages),
                                 QStringLiteral("1"),
                                 QString::fromLatin1(file.pszPages),
                                 QString()};
        QList<QStandardItem*> row;
        for (int c = 0; c < 7; ++c)
        {
            auto* pItem = new QStandardItem(cells[c]);
            // The begin and end page. A QStandardItem is editable by default, so the other cells
            // have to be switched off.
            pItem->setEditable(c == 4 || c == 5);
            pItem->setTextAlignment(columns[c].nAlign);
            // The cell holds the name alone, so the full path goes into the tip, which main asks
            // for when a row is clicked.
            if (c == 1)
                pItem->setToolTip(strPath);
            row.append(pItem);
        }
        row[0]->setCheckable(true);
        row[0]->setCheckState(file.bChecked ? Qt::Checked : Qt::Unchecked);
        // The button handler in main compares this caption to decide what a click does, so the
        // text "Convert" has to be the same in both places.
        row[6]->setData(QString::fromLatin1(file.bConverted ? "Open Result" : "Convert"),
                        CXListCtrl::kButtonCaptionRole);
        pModel->appendRow(row);
    }
    list.GetHeaderCtrl()->AddHeaderColumnRecord(0, CXCheckbox::kUnchecked);
    list.SetSourceModel(pModel);
}

// Sample artwork from the style's standard icons.
QIcon SampleIcon(const QStyle* pStyle, QStyle::StandardPixmap ePixmap)
{
    // SP_CustomBase marks a command without artwork; it is where a style's own icons begin, not a
    // standard icon to ask for.
    return ePixmap == QStyle::SP_CustomBase ? QIcon() : pStyle->standardIcon(ePixmap);
}

// The commands of the sample ribbon, as the converter's main window has them.
struct SampleCommand
{
    const char* pszLabel;
    const char* pszToolTip;
    const char* pszStatusTip;
    // The key tip. Letters repeat between categories, such as O for Open PDF under Home and for
    // Online Help under Help, but within one category they differ.
    const char* pszKeys;
    QStyle::StandardPixmap ePixmap; // SP_CustomBase for none
};

// Row numbers into kCommands and arrActions, so the order has to match the table. kSampleCount
// stays last, as it is the size of both.
enum ESample : int
{
    kOpen,
    kRemove,
    kRemoveAll,
    kStart,
    kOpenResult,
    kEncoding,
    kOutputPath,
    kOutputPathBox,
    kOnlineHelp,
    kSupportEmail,
    kCheckUpdate,
    kHomepage,
    kExit,
    kStyle,
    kSampleCount
};

// A value added to ESample without a row here still compiles: the array is filled up with null
// texts at its end, and the rows after the gap belong to the wrong commands. A row too many is a
// compile error.
constexpr SampleCommand kCommands[kSampleCount] = {
    {"Open PDF", "Open PDF", "Open Existing PDF Files", "O", QStyle::SP_DialogOpenButton},
    {"Remove", "Remove", "Remove PDF File from List", "R", QStyle::SP_DialogDiscardButton},
    {"Remove All", "Remove All", "Remove All PDF Files from List", "A", QStyle::SP_TrashIcon},
    {"Start Convert", "Start Convert", "Start Convert PDF to Text", "S", QStyle::SP_MediaPlay},
    {"Open Result", "Open Result", "Open the Result File or Folder", "E", QStyle::SP_CustomBase},
    {"Text Encoding: ", "Text Encoding", "Set the Text Encoding", "T", QStyle::SP_CustomBase},
    {"Output Path: ", "Output Path", "Set the Output File Path", "P", QStyle::SP_CustomBase},
    {"", "Output Path", "Show the Output File Path", "", QStyle::SP_CustomBase},
    {"Online Help", "Online Help", "Online Help for Vorlix PDF to Text", "O", QStyle::SP_DialogHelpButton},
    {"Support Email", "Support Email", "Write a Technical Support Email", "E",
     QStyle::SP_MessageBoxInformation},
    {"Check Update", "Check Update", "Check the Web for Updates", "C", QStyle::SP_BrowserReload},
    {"Homepage", "Homepage", "Visit Our Homepage", "H", QStyle::SP_DirHomeIcon},
    {"Exit", "Exit", "Quit the Application", "X", QStyle::SP_TrashIcon},
    {"Style", "Modify Visual Style", "Choose one of themes", "S", QStyle::SP_CustomBase},
};

// Shows the status tips of the ribbon's elements on a label, as a status bar does.
class CStatusLine : public QObject
{
public:
    // The window is both the parent and the widget watched. Qt passes a status tip from a child up
    // to its parents until it is handled, so one filter on the window is enough for the widgets
    // inside it.
    CStatusLine(QWidget* pWindow, QLabel* pLabel) : QObject(pWindow), m_pLabel(pLabel)
    {
        pWindow->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        // The filter sees the window's other events too, and these must pass. The test also makes
        // the cast below valid.
        if (pEvent->type() != QEvent::StatusTip)
            return false;
        const QString strTip = static_cast<QStatusTipEvent*>(pEvent)->tip();
        // An empty tip comes when the pointer leaves an element, and brings back "Ready".
        m_pLabel->setText(strTip.isEmpty() ? QStringLiteral("Ready") : strTip);
        return true;
    }

private:
    QLabel* m_pLabel;
};

struct SampleRibbon
{
    CRibbonBar* pBar = nullptr;
    CRibbonComboBox* pEncoding = nullptr;
    QMenu* pStyleMenu = nullptr;
};

// A ribbon laid out as the converter's main window has it.
SampleRibbon BuildSampleRibbon(QWidget* pWindow, QLabel* pStatus)
{
    SampleRibbon sample;
    auto* pBar = new CRibbonBar(pWindow);
    sample.pBar = pBar;
    new CStatusLine(pWindow, pStatus);

    // One action per command, which every element offering the command shows.
    QAction* arrActions[kSampleCount];
    for (int i = 0; i < kSampleCount; ++i)
    {
        const SampleCommand& command = kCommands[i];
        // The window owns the actions, so they outlive this function and the array that lists
        // them.
        auto* pAction = new QAction(SampleIcon(pWindow->style(), command.ePixmap),
                                    QString::fromLatin1(command.pszLabel), pWindow);
        pAction->setIconText(QString::fromLatin1(command.pszLabel));
        pAction->setToolTip(QString::fromLatin1(command.pszToolTip));
        pAction->setStatusTip(QString::fromLatin1(command.pszStatusTip));
        CRibbonElement::SetKeyTip(pAction, QString::fromLatin1(command.pszKeys));
        // What was triggered shows on the status line.
        QObject::connect(pAction, &QAction::triggered, pStatus,
                         [pStatus, pAction]()
                         { pStatus->setText(QStringLiteral("Triggered: %1").arg(pAction->toolTip())); });
        arrActions[i] = pAction;
    }

    CRibbonApplicationButton* pApp = pBar->GetApplicationButton();
    pApp->SetImage(pWindow->style()->standardIcon(QStyle::SP_FileIcon));
    pApp->SetToolTipText(QStringLiteral("Vorlix PDF to Text"));
    pApp->SetKeys(QStringLiteral("F"));
    pApp->SetMenuName(QStringLiteral("Vorlix PDF to Text"));
    pApp->AddRecentFilesList(QStringLiteral("Recent Files"), 100);
    // The same action is used in this menu and on the Home panel, so both buttons share its text,
    // icon, tips and triggered message.
    pApp->Add(new CRibbonButton(arrActions[kOpen]));
    pApp->Add(new CRibbonButton(arrActions[kStart]));
    pApp->AddToBottom(new CRibbonButton(arrActions[kExit]));
    QObject::connect(pApp, &CRibbonApplicationButton::AboutToShowMenu, pApp,
                     [pApp]()
                     {
                         pApp->SetRecentFiles(
                             {QStringLiteral("/home/anna/Documents/Annual Report 2023.pdf"),
                              QStringLiteral("/home/anna/Documents/Invoice-0042.pdf"),
                              QStringLiteral("/home/anna/Downloads/A very long file name that "
                                             "does not fit into its column.pdf"),
                              QStringLiteral("/home/anna/Papers/Thesis (final).pdf")});
                     });
    // value() gives an empty text for an index outside the list instead of failing.
    QObject::connect(
        pApp, &CRibbonApplicationButton::RecentFileChosen, pStatus,
        [pStatus, pApp](int nIndex)
        { pStatus->setText(QStringLiteral("Recent file: %1").arg(pApp->GetRecentFiles().value(nIndex))); });

    CRibbonCategory* pHome = pBar->AddCategory(QStringLiteral("Home"), QStringLiteral("H"));
    CRibbonPanel* pPanel = pHome->AddPanel(QStringLiteral("Home"));
    pPanel->Add(new CRibbonButton(arrActions[kOpen]));
    pPanel->AddSeparator();
    pPanel->Add(new CRibbonButton(arrActions[kRemove]));
    pPanel->Add(new CRibbonButton(arrActions[kRemoveAll]));
    pPanel = pHome->AddPanel(QStringLiteral("Conversion"));
    pPanel->Add(new CRibbonButton(arrActions[kStart]));
    pPanel = pHome->AddPanel(QStringLiteral("Options"));
    pPanel->Add(new CRibbonCheckBox(arrActions[kOpenResult]));
    arrActions[kOpenResult]->setChecked(true);
    auto* pEncoding = new CRibbonComboBox(arrActions[kEncoding], false, 100);
    pEncoding->EnableDropDownListResize(true);
    for (const char* pszItem : {"Latin1", "Latin2", "UTF-8", "ASCII", "Big5", "GBK", "EUC-JP", "Shift-JIS",
                                "KOI8-R", "Windows-1251", "ISO-8859-7", "Windows-1253", "ISO-8859-9",
                                "Windows-1254", "KSX1001", "TIS-620", "ISO-8859-8", "Windows-1255 (Hebrew)"})
        pEncoding->AddItem(QString::fromLatin1(pszItem));
    // Counted from 0, so this is UTF-8. A name inserted before it moves the choice.
    pEncoding->SelectItem(2);
    pPanel->Add(pEncoding);
    sample.pEncoding = pEncoding;
    pPanel->AddSeparator();
    auto* pOutput = new CRibbonComboBox(arrActions[kOutputPath], false, 120);
    pOutput->AddItem(QStringLiteral("Save to Source Folder"));
    pOutput->AddItem(QStringLiteral("Specific Path"));
    pOutput->SelectItem(1);
    pPanel->Add(pOutput);
    auto* pPathBox = new CRibbonEdit(arrActions[kOutputPathBox], 207);
    pPathBox->EnableTextEntry(false);
    pPathBox->SetEditText(QStringLiteral("/home/anna/Documents/Text"));
    pPathBox->SetToolTipText(QStringLiteral("/home/anna/Documents/Text"));
    pPathBox->SetDescription(QStringLiteral("/home/anna/Documents/Text"));
    pPanel->Add(pPathBox);

    CRibbonCategory* pHelp = pBar->AddCategory(QStringLiteral("Help"), QStringLiteral("E"));
    pPanel = pHelp->AddPanel(QStringLiteral("Help"));
    for (int i : {kOnlineHelp, kSupportEmail, kCheckUpdate, kHomepage})
        pPanel->Add(new CRibbonButton(arrActions[i]));

    // The Style button switches the ribbon's look.
    auto* pStyle = new CRibbonButton(arrActions[kStyle]);
    auto* pMenu = new QMenu(pStyle);
    sample.pStyleMenu = pMenu;
    // The looks are kept as functions, so a theme is made when its entry is chosen.
    const struct
    {
        const char* pszLabel;
        CRibbonTheme (*fnTheme)();
    } looks[] = {{"&Blue Style", &CRibbonTheme::Blue},
                 {"B&lack Style", &CRibbonTheme::Black},
                 {"&Silver Style", &CRibbonTheme::Silver},
                 {"&Aqua Style", &CRibbonTheme::Aqua}};
    // A QActionGroup is exclusive by default, so choosing one look takes the tick off the one
    // before.
    auto* pGroup = new QActionGroup(pMenu);
    for (const auto& look : looks)
    {
        QAction* pAction = pMenu->addAction(QString::fromLatin1(look.pszLabel));
        pAction->setCheckable(true);
        pAction->setChecked(look.fnTheme == &CRibbonTheme::Blue);
        pGroup->addAction(pAction);
        // fnTheme is copied into the lambda because looks is gone by the time the menu is used.
        // With pBar as the context, the connection ends with the ribbon.
        QObject::connect(pAction, &QAction::triggered, pBar,
                         [pBar, fnTheme = look.fnTheme]() { pBar->SetTheme(fnTheme()); });
    }
    pStyle->SetMenu(pMenu, true);
    pBar->AddToTabs(pStyle);
    return sample;
}

// The window as an image, with the popups that are open drawn where they stand.
QImage GrabWithPopups(QWidget& window)
{
    // grab() paints the window and its child widgets. A popup is a window of its own and would be
    // missing.
    QImage image = window.grab().toImage();
    QPainter painter(&image);
    for (QWidget* pWidget : QApplication::topLevelWidgets())
    {
        // The window is already in the image and must not be drawn again.
        if (pWidget == &window || !pWidget->isVisible() || !(pWidget->windowFlags() & Qt::Popup))
            continue;
        // The popup's corner goes to screen coordinates and back into the window's: a popup at
        // 300,250 over a window at 100,100 is drawn at 200,150. What reaches past the window is
        // cut off.
        painter.drawPixmap(window.mapFromGlobal(pWidget->mapToGlobal(QPoint(0, 0))), pWidget->grab());
    }
    return image;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vorlix-controls-demo"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Gallery of the Vorlix list controls"));
    parser.addHelpOption();
    const QCommandLineOption optScreenshot(QStringLiteral("screenshot"),
                                           QStringLiteral("Save the window as a PNG image and exit."),
                                           QStringLiteral("FILE"));
    const QCommandLineOption optEdit(QStringLiteral("edit"),
                                     QStringLiteral("Open the editor on a page cell."));
    const QCommandLineOption optRibbonMenu(QStringLiteral("ribbon-menu"),
                                           QStringLiteral("Open the ribbon's application menu."));
    const QCommandLineOption optRibbonList(QStringLiteral("ribbon-list"),
                                           QStringLiteral("Open the ribbon's text-encoding list."));
    const QCommandLineOption optKeyTips(QStringLiteral("key-tips"),
                                        QStringLiteral("Show the ribbon's key tips."));
    const QCommandLineOption optLook(QStringLiteral("look"),
                                     QStringLiteral("Ribbon look: blue, black, silver, aqua or plain."),
                                     QStringLiteral("NAME"));
    const QCommandLineOption optNarrow(QStringLiteral("narrow"), QStringLiteral("Use a narrow window."));
    parser.addOption(optScreenshot);
    parser.addOption(optEdit);
    parser.addOption(optRibbonMenu);
    parser.addOption(optRibbonList);
    parser.addOption(optKeyTips);
    parser.addOption(optLook);
    parser.addOption(optNarrow);
    // Ends the program itself for --help and for an unknown option, so the code below is not
    // reached then.
    parser.process(app);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Vorlix PDF to Text - controls gallery"));
    auto* pOuter = new QVBoxLayout(&window);
    pOuter->setContentsMargins(0, 0, 0, 0);
    pOuter->setSpacing(0);
    auto* pStatus = new QLabel(QStringLiteral("Ready"));
    pStatus->setContentsMargins(6, 3, 6, 3);
    const SampleRibbon ribbon = BuildSampleRibbon(&window, pStatus);
    // Empty without the option. "blue", like a name not known here, matches no branch and leaves
    // the look the ribbon starts with.
    const QString strLook = parser.value(optLook);
    if (strLook == QLatin1String("black"))
        ribbon.pBar->SetTheme(CRibbonTheme::Black());
    else if (strLook == QLatin1String("silver"))
        ribbon.pBar->SetTheme(CRibbonTheme::Silver());
    else if (strLook == QLatin1String("aqua"))
        ribbon.pBar->SetTheme(CRibbonTheme::Aqua());
    else if (strLook == QLatin1String("plain"))
        ribbon.pBar->SetTheme(CRibbonTheme::FromPalette(window.palette()));
    pOuter->addWidget(ribbon.pBar);
    auto* pGallery = new QWidget;
    pOuter->addWidget(pGallery, 1);
    auto* pStatusLine = new QFrame;
    pStatusLine->setFrameShape(QFrame::StyledPanel);
    auto* pStatusLayout = new QHBoxLayout(pStatusLine);
    pStatusLayout->setContentsMargins(0, 0, 0, 0);
    pStatusLayout->addWidget(pStatus);
    pOuter->addWidget(pStatusLine);
    auto* pLayout = new QVBoxLayout(pGallery);

    auto* pFilesBox = new QGroupBox(QStringLiteral("File list: check boxes, editable page cells, buttons"));
    auto* pFilesLayout = new QVBoxLayout(pFilesBox);
    auto* pList = new CXListCtrl;
    pList->setMinimumHeight(170);
    FillFileList(*pList);
    // Made after FillFileList and before the window is shown, so the first resize finds seven
    // columns to lay out.
    new CColumnLayout(pList);
    pFilesLayout->addWidget(pList);
    auto* pEvents = new QLabel(QStringLiteral("Click a check box, a button or a page cell."));
    pEvents->setFrameShape(QFrame::StyledPanel);
    pFilesLayout->addWidget(pEvents);
    pLayout->addWidget(pFilesBox, 1);

    auto* pBottom = new QHBoxLayout;
    auto* pEmptyBox = new QGroupBox(QStringLiteral("Empty list"));
    auto* pEmptyLayout = new QVBoxLayout(pEmptyBox);
    auto* pEmptyList = new CXListCtrl;
    auto* pEmptyModel = new QStandardItemModel(0, 2, pEmptyList);
    for (const auto& [nCol, pszTitle, nAlign] :
         {std::tuple{0, "File Name", Qt::AlignLeft}, std::tuple{1, "Pages", Qt::AlignHCenter}})
    {
        auto* pTitle = new QStandardItem(QString::fromLatin1(pszTitle));
        pTitle->setTextAlignment(nAlign);
        pEmptyModel->setHorizontalHeaderItem(nCol, pTitle);
    }
    pEmptyList->SetSourceModel(pEmptyModel);
    pEmptyList->setColumnWidth(0, 200);
    pEmptyList->setColumnWidth(1, 80);
    pEmptyList->SetEmptyText(QStringLiteral("Please Add PDF Files to Convert."));
    pEmptyList->setFixedHeight(90);
    pEmptyLayout->addWidget(pEmptyList);
    pBottom->addWidget(pEmptyBox, 3);

    auto* pBusyBox = new QGroupBox(QStringLiteral("Busy indicator"));
    auto* pBusyLayout = new QVBoxLayout(pBusyBox);
#ifdef VORLIX_DEMO_HAS_BUSY
    auto* pBusy = new CKCBusyProgressCtrl;
    pBusy->setFixedSize(240, 18);
    pBusy->SetInterval(250);
    pBusy->SetBlockCount(20);
    pBusyLayout->addWidget(new QLabel(QStringLiteral("Converting, please wait a moment...")));
    pBusyLayout->addWidget(pBusy);
    // Runs once the event loop has started. With pBusy as the context, the call is dropped if the
    // control is gone.
    QTimer::singleShot(0, pBusy, [pBusy]() { pBusy->StartAnimation(); });
#else
    pBusyLayout->addWidget(new QLabel(QStringLiteral("(the busy indicator goes here)")));
#endif
    pBusyLayout->addStretch(1);
    pBottom->addWidget(pBusyBox, 2);
    pLayout->addLayout(pBottom);

    QObject::connect(pList, &CXListCtrl::WM_XLISTCTRL_BUTTON_CLICKED, pList,
                     [pList, pEvents](int nRow, int nColAndId)
                     {
                         // The column is in the low 16 bits: 0x00050006 gives 6. The handler for
                         // the end of an edit masks its value in the same way.
                         const int nCol = nColAndId & 0xFFFF;
                         const QString strCaption = pList->GetCellButtonCaption(nRow, nCol);
                         pEvents->setText(QStringLiteral("Row %1: \"%2\" clicked").arg(nRow).arg(strCaption));
                         // Just the caption changes; nothing is converted. The message above still
                         // names the caption that was clicked, and later clicks on this button
                         // find "Open Result" and are only reported.
                         if (strCaption == QLatin1String("Convert"))
                             pList->model()->setData(pList->model()->index(nRow, nCol),
                                                     QStringLiteral("Open Result"),
                                                     CXListCtrl::kButtonCaptionRole);
                     });
    QObject::connect(pList, &CXListCtrl::WM_XLISTCTRL_CHECKBOX_CLICKED, pList,
                     [pEvents](int nRow, int)
                     {
                         // A negative row stands for the check box in the header.
                         pEvents->setText(nRow < 0 ? QStringLiteral("Header check box clicked")
                                                   : QStringLiteral("Row %1: check box clicked").arg(nRow));
                     });
    QObject::connect(pList, &CXListCtrl::WM_XLISTCTRL_EDIT_END, pList,
                     [pList, pEvents](int nRow, int nColAndId)
                     {
                         pEvents->setText(QStringLiteral("Row %1: page cell is now \"%2\"")
                                              .arg(nRow)
                                              .arg(pList->GetCellText(nRow, nColAndId & 0xFFFF)));
                     });
    QObject::connect(pList, &CXListCtrl::CellClicked, pList,
                     [pList, pEvents](int nRow, int) {
                         // The row is filled in first and the path last, so a "%1" inside a file
                         // name is not taken for a place to fill.
                         pEvents->setText(
                             QStringLiteral("Row %1 clicked: %2").arg(nRow).arg(pList->GetCellTip(nRow, 1)));
                     });

    window.resize(parser.isSet(optNarrow) ? 640 : 960, 600);
    window.show();
    pList->SetCurrentRow(1);
    pList->setFocus();

    const QString strScreenshot = parser.value(optScreenshot);
    // The options for the editor, the menu, the encoding list and the key tips are handled in the
    // timer below, so without a file name they do nothing. --look and --narrow work in both cases.
    if (strScreenshot.isEmpty())
        return app.exec();

    // Let the window settle (layout, first paints, a few busy-indicator steps), then save it.
    QTimer::singleShot(300, &window,
                       [&]()
                       {
                           if (parser.isSet(optEdit))
                               pList->EditCell(3, 4);
                           if (parser.isSet(optKeyTips))
                               ribbon.pBar->ShowKeyTips();
                           if (parser.isSet(optRibbonMenu))
                               ribbon.pBar->GetApplicationButton()->ShowMenu();
                           if (parser.isSet(optRibbonList))
                               ribbon.pEncoding->Activate();
                           // A second wait, so that what was just opened gets painted; the image
                           // is taken about 1.2 seconds after the first timer is set. The lambdas
                           // refer to main's variables, which still exist because app.exec() below
                           // keeps main running until the exit call.
                           QTimer::singleShot(
                               900, &window,
                               [&]()
                               {
                                   const bool bSaved = GrabWithPopups(window).save(strScreenshot, "PNG");
                                   if (!bSaved)
                                       std::fprintf(stderr, "cannot write %s\n", qPrintable(strScreenshot));
                                   // The code becomes the result of app.exec() and so of the
                                   // program: 1 tells a calling script that no image was written.
                                   app.exit(bSaved ? 0 : 1);
                               });
                       });
    return app.exec();
}
