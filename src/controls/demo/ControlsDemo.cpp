// Gallery of the cell-widget list, its check-box header and its in-place editor.
//
//   vorlix-controls-demo [--screenshot FILE] [--edit]
//
// --screenshot FILE  shows the window, saves it as a PNG image and exits (works on the
//                    offscreen platform too)
// --edit             opens the in-place editor on a Begin Page cell before the screenshot
#include "controls/XHeaderCtrl.h"
#include "controls/XListCtrl.h"

#if __has_include("controls/KCBusyProgressCtrl.h")
#include "controls/KCBusyProgressCtrl.h"
// Set only when the header can be found, so the gallery also builds without the busy control; main
// then puts a label in its place.
#define VORLIX_DEMO_HAS_BUSY 1
#endif

#include <QApplication>
#include <QCommandLineParser>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <array>
#include <cstdio>

namespace
{
// Fills a list with sample files, sets it beside an empty list and a busy indicator, and shows
// what the user does to it in a label. main fills the list first and connects the signals
// afterwards, so the handlers see only what happens after the setup. CColumnLayout watches the
// list's viewport and has LayoutColumns share out the width at each resize. In screenshot mode two
// timers, one started by the other, open the editor if asked, save the window and end the event
// loop with the exit code.
struct DemoFile
{
    const char* pszPath;
    // Sizes and page counts are ready-made display text, thousands separators included; nothing
    // calculates with them.
    const char* pszSize;
    const char* pszPages;
    bool bChecked;
    // Makes FillFileList call SetCellButtonCaption on the row's button after adding it.
    bool bConverted;
};

// The count has to match the entries: one entry more does not compile, and a larger count would
// add rows with null strings.
constexpr std::array<DemoFile, 5> kFiles = {{
    {"/home/anna/Documents/Annual Report 2023.pdf", "2,418", "64", true, true},
    {"/home/anna/Documents/Invoice-0042.pdf", "87", "2", true, false},
    {"/home/anna/Downloads/A very long file name that does not fit into its column.pdf", "15,902", "1210",
     false, false},
    {"/home/anna/Papers/Thesis (final).pdf", "5,120", "188", true, false},
    {"/home/anna/Scans/Receipt.pdf", "312", "1", true, false},
}};

// These add up to 54, which leaves about 10 of the 64 shares to the seventh column.
constexpr int kShares[] = {3, 19, 8, 7, 7, 10};

// Column widths as shares of 64 of the usable width; the last column takes what is left.
void LayoutColumns(CXListCtrl& list)
{
    const int nUsable = list.viewport()->width(); // the viewport already excludes the frame
    int nSum = 0;
    for (int i = 0; i < list.GetColumnCount(); ++i)
    {
        // Multiplying before dividing keeps the precision, and each share is rounded down. At 650
        // pixels the six columns get 30, 192, 81, 71, 71 and 101, and the last takes the remaining
        // 104, so no gap is left. The 6 is the length of kShares; an eighth column would get a
        // width of 0, as the seventh has already used up the rest.
        const int nWidth = i < 6 ? nUsable * kShares[i] / 64 : nUsable - nSum;
        list.setColumnWidth(i, nWidth);
        nSum += nWidth;
    }
}

// Lays the columns out again whenever the list's viewport changes size.
class CColumnLayout : public QObject
{
public:
    // The list is the parent and deletes this object, which is why main does not keep the pointer.
    explicit CColumnLayout(CXListCtrl* pList) : QObject(pList), m_pList(pList)
    {
        pList->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        // The viewport already has its new size when the resize event is delivered, so
        // LayoutColumns reads the right width.
        if (pWatched == m_pList->viewport() && pEvent->type() == QEvent::Resize)
            LayoutColumns(*m_pList);
        // The event is only observed; returning true would keep the resize from the viewport
        // itself.
        return false;
    }

private:
    CXListCtrl* m_pList;
};

void FillFileList(CXListCtrl& list)
{
    list.SetDlgCtrlID(1001);
    list.SetFullRowSelect(true);
    list.SetGridLines(true);
    list.SetShowSelectionAlways(true);
    list.SetEllipsis(true);
    const struct
    {
        const char* pszTitle;
        Qt::Alignment nAlign;
    } columns[] = {{"", Qt::AlignHCenter},           {"File Name", Qt::AlignLeft},
                   {"Size(kb)", Qt::AlignHCenter},   {"Pages", Qt::AlignHCenter},
                   {"Begin Page", Qt::AlignHCenter}, {"End Page", Qt::AlignHCenter},
                   {"Result", Qt::AlignHCenter}};
    // The 7 here and in the cell loop below must match the entries of columns and of cells.
    for (int i = 0; i < 7; ++i)
    {
        // Column 0, the one whose rows get check boxes below, is the only one recorded with 1.
        list.GetHeaderCtrl()->AddHeaderColumnRecord(i, i == 0 ? 1 : 0);
        list.InsertColumn(i, QString::fromLatin1(columns[i].pszTitle), columns[i].nAlign, 60);
    }
    // Holds back repainting while the cells are set one by one. It has to be switched on again
    // after the loop, or the list would stay unpainted.
    list.setUpdatesEnabled(false);
    for (const DemoFile& file : kFiles)
    {
        const QString strPath = QString::fromUtf8(file.pszPath);
        // Section -1 is the part after the last slash: "Scans/Receipt.pdf" gives "Receipt.pdf".
        const QString strName = strPath.section(QLatin1Char('/'), -1);
        // Inserting at the current count appends the row; the returned number addresses it in the
        // calls below.
        const int nRow = list.InsertRow(list.GetItemCount(), QStringLiteral(" "));
        // The page range starts out as the whole file: one with 64 pages gets "1" and "64".
        const QString cells[] = {QStringLiteral(" "),
                                 strName,
                                 QString::fromLatin1(file.pszSize),
                                 QString::fromLatin1(file.pszPages),
                                 QStringLiteral("1"),
                                 QString::fromLatin1(file.pszPages),
                                 QString()};
        for (int c = 0; c < 7; ++c)
        {
            list.SetCellText(nRow, c, cells[c]);
            // The name column carries the full path as its tip. The CellClicked handler in main
            // reads the path back from there, so the two belong together.
            list.SetCellTip(nRow, c, c == 1 ? strPath : cells[c]);
        }
        list.SetCellEditable(nRow, 4);
        list.SetCellEditable(nRow, 5);
        list.AddCellButton(nRow, 6);
        if (file.bConverted)
            list.SetCellButtonCaption(nRow, 6);
        list.AddCellCheckbox(nRow, 0);
        // Only unchecked files need a call; the others keep the state the box was added with.
        if (!file.bChecked)
            list.SetCellCheckbox(nRow, 0, CXCheckbox::kUnchecked);
    }
    list.setUpdatesEnabled(true);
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
    parser.addOption(optScreenshot);
    parser.addOption(optEdit);
    // Prints the help text or an error and ends the program by itself for --help or an unknown
    // option, so what follows runs only with valid arguments.
    parser.process(app);

    // Declared after app, so it is destroyed before it, as Qt requires of widgets. The controls
    // made below become its descendants through the layouts and are deleted with it.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Vorlix PDF to Text - controls gallery"));
    auto* pLayout = new QVBoxLayout(&window);

    auto* pFilesBox = new QGroupBox(QStringLiteral("File list: check boxes, editable page cells, buttons"));
    auto* pFilesLayout = new QVBoxLayout(pFilesBox);
    auto* pList = new CXListCtrl;
    pList->setMinimumHeight(170);
    FillFileList(*pList);
    // Created while the list is not yet shown, so the resize that comes with showing it sets the
    // first column widths.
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
    // This list has columns but is never given a row, which is the case the empty text is for.
    pEmptyList->InsertColumn(0, QStringLiteral("File Name"), Qt::AlignLeft, 200);
    pEmptyList->InsertColumn(1, QStringLiteral("Pages"), Qt::AlignHCenter, 80);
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
    // Runs once the event loop has started; with pBusy as context, the call is dropped if the
    // control is deleted first.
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
                         // The column is in the low 16 bits: 0x00050006 gives column 6.
                         const int nCol = nColAndId & 0xFFFF;
                         // Read before the caption is changed below, so the label names the button
                         // as it was when clicked.
                         const QString strCaption = pList->GetCellButtonCaption(nRow, nCol);
                         pEvents->setText(QStringLiteral("Row %1: \"%2\" clicked").arg(nRow).arg(strCaption));
                         if (strCaption == QLatin1String("Convert"))
                             pList->SetCellButtonCaption(nRow, nCol);
                     });
    QObject::connect(pList, &CXListCtrl::WM_XLISTCTRL_CHECKBOX_CLICKED, pList,
                     [pEvents](int nRow, int)
                     {
                         // A negative row stands for the header's box, which belongs to no row.
                         pEvents->setText(nRow < 0 ? QStringLiteral("Header check box clicked")
                                                   : QStringLiteral("Row %1: check box clicked").arg(nRow));
                     });
    // Accepts any text. The answer goes back through the pointer, so the slot has to run during
    // the signal, as a direct connection does; a queued one would write too late.
    QObject::connect(pList, &CXListCtrl::EndLabelEdit, pList,
                     [](int, int, const QString*, bool* pbAccept) { *pbAccept = true; });
    QObject::connect(pList, &CXListCtrl::WM_XLISTCTRL_EDIT_END, pList,
                     [pList, pEvents](int nRow, int nColAndId)
                     {
                         // Read back from the list, so the label shows what the cell holds after
                         // the edit.
                         pEvents->setText(QStringLiteral("Row %1: page cell is now \"%2\"")
                                              .arg(nRow)
                                              .arg(pList->GetCellText(nRow, nColAndId & 0xFFFF)));
                     });
    QObject::connect(pList, &CXListCtrl::CellClicked, pList,
                     [pList, pEvents](int nRow, int) {
                         pEvents->setText(
                             QStringLiteral("Row %1 clicked: %2").arg(nRow).arg(pList->GetCellTip(nRow, 1)));
                     });

    window.resize(820, 420);
    window.show();
    // Row 1 is the second file. With the focus on the list as well, its selection is drawn in the
    // highlight colours.
    pList->setCurrentItem(pList->topLevelItem(1));
    pList->setFocus();

    const QString strScreenshot = parser.value(optScreenshot);
    // Without a file name the gallery runs until it is closed, and --edit has no effect, as it is
    // looked at only in the timer below.
    if (strScreenshot.isEmpty())
        return app.exec();

    // Let the window settle (layout, first paints, a few busy-indicator steps), then save it.
    QTimer::singleShot(300, &window,
                       [&]()
                       {
                           // Row 3, column 4 is a Begin Page cell, which FillFileList made
                           // editable.
                           if (parser.isSet(optEdit))
                               pList->EditCell(3, 4);
                           // Gives the editor time to appear; the picture is taken about 1.2
                           // seconds after the start. The lambdas refer to main's local variables,
                           // which stay alive because main is waiting in app.exec() below.
                           QTimer::singleShot(
                               900, &window,
                               [&]()
                               {
                                   // grab() renders the window and its children into a pixmap
                                   // instead of copying the screen, so it needs no visible
                                   // display.
                                   const bool bSaved = window.grab().save(strScreenshot, "PNG");
                                   if (!bSaved)
                                       std::fprintf(stderr, "cannot write %s\n", qPrintable(strScreenshot));
                                   // The value becomes the result of app.exec() and so the
                                   // program's exit code: 1 tells a calling script that the image
                                   // was not written.
                                   app.exit(bSaved ? 0 : 1);
                               });
                       });
    return app.exec();
}
