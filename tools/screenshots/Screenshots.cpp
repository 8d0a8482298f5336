// SPDX-License-Identifier: GPL-3.0-or-later
// Takes the pictures of the main window in each look, with and without the preview pane, and
// of a run (the progress window, the list after it and its summary) for the documentation:
//   vorlix-screenshots OUTPUT_FOLDER
// Run it on a real X server (for example under xvfb-run) or the offscreen platform.
#include "app/RecentFileList.h"
#include "app/VorlixRIV2AzovApp.h"
#include "controls/KCBusyProgressCtrl.h"
#include "controls/XEdit.h"
#include "controls/XListCtrl.h"
#include "convert/ConvertQueue.h"
#include "convert/EntryOutcome.h"
#include "desktop/MessageService.h"
#include "support/PdfBuilder.h"
#include "ui/AppLook.h"
#include "ui/DialogConvert.h"
#include "ui/DialogRunSummary.h"
#include "ui/MainFrame.h"
#include "ui/PreviewPane.h"
#include "ui/RunController.h"
#include "ui/VorlixRIV2AzovView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>

namespace
{
void MakePdf(const std::string& path, int nPages)
{
    CPdfBuilder pdf;
    const int f = pdf.AddSimpleFont("Helvetica");
    for (int p = 1; p <= nPages; ++p)
        pdf.AddPage({{f, 72, 700, 12, "Page " + std::to_string(p)}});
    pdf.Save(path);
}
// An invoice: a page with a heading, an address and a table of items, for the preview.
void MakeInvoice(const std::string& path)
{
    CPdfBuilder pdf;
    const int f = pdf.AddSimpleFont("Helvetica");
    const int b = pdf.AddSimpleFont("Helvetica-Bold");
    std::vector<CPdfBuilder::Text> texts = {{b, 72, 720, 20, "INVOICE 0042"},
                                            {f, 400, 720, 10, "Date: 2026-11-30"},
                                            {f, 72, 680, 10, "Northwind Office Supplies"},
                                            {f, 72, 666, 10, "12 Harbour Road, Portsmouth"},
                                            {b, 72, 620, 10, "Item"},
                                            {b, 330, 620, 10, "Qty"},
                                            {b, 400, 620, 10, "Price"},
                                            {b, 480, 620, 10, "Amount"}};
    const char* const items[][4] = {{"Paper, A4, 500 sheets", "10", "4.90", "49.00"},
                                    {"Toner cartridge, black", "2", "63.50", "127.00"},
                                    {"Ring binders, 25 mm", "24", "1.75", "42.00"},
                                    {"Desk lamp, LED", "1", "38.00", "38.00"}};
    double y = 600;
    for (const auto& item : items)
    {
        texts.push_back({f, 72, y, 10, item[0]});
        texts.push_back({f, 335, y, 10, item[1]});
        texts.push_back({f, 400, y, 10, item[2]});
        texts.push_back({f, 480, y, 10, item[3]});
        y -= 16;
    }
    texts.push_back({b, 400, y - 12, 10, "Total"});
    texts.push_back({b, 480, y - 12, 10, "256.00"});
    pdf.AddPage(texts);
    pdf.AddPage({{f, 72, 700, 12, "Terms: payable within 30 days."}});
    pdf.Save(path);
}
// A real run over the list with a file that is refused and a document cut at the run's page
// limit: the progress window while the message about the refused file is up, then the list and
// the summary after the run.
void TakeRunPictures(CMainFrame& frame, const std::string& dir, const QString& out)
{
    std::FILE* broken = std::fopen((dir + "Scanned letter.pdf").c_str(), "wb");
    std::fputs("not a PDF", broken);
    std::fclose(broken);
    MakePdf(dir + "Conference proceedings.pdf", 1240);
    CVorlixRIV2AzovView& view = *frame.GetView();
    view.Queue().SetOutcome(0, CEntryOutcome());
    view.Queue().SetChecked(3, true);
    CMessageService::SetHook([](const std::string&, CMessageService::Icon) {});
    view.AddFile(dir + "Conference proceedings.pdf");
    view.AddFile(dir + "Scanned letter.pdf");
    // The file is spoilt after it was added, as a file changed on the disk would be.
    broken = std::fopen((dir + "Scanned letter.pdf").c_str(), "wb");
    std::fputs("not a PDF any more", broken);
    std::fclose(broken);
    CMessageService::SetFileHook(
        [&](const std::string&, const std::string&, bool)
        {
            QTest::qWait(600);
            const QString shot = out + QStringLiteral("/progress-dialog.png");
            if (CDialogConvert* progress = view.RunController()->ProgressWindow())
                progress->grab().save(shot);
            std::printf("%s\n", qPrintable(shot));
            return false;
        });
    view.RunConvertDialog(true, 0);
    // The run goes on behind its progress window until it has ended.
    if (!QTest::qWaitFor([&view] { return !view.RunController()->IsRunning(); }, 600000))
        std::fprintf(stderr, "the run did not end\n");
    CMessageService::SetFileHook({});
    CMessageService::SetHook({});
    QTest::qWait(300);
    const QString list = out + QStringLiteral("/main-window-after-run.png");
    frame.grab().save(list);
    std::printf("%s\n", qPrintable(list));
    if (CDialogRunSummary* summary = view.RunSummaryDialog())
    {
        summary->resize(760, 360);
        QTest::qWait(300);
        const QString shot = out + QStringLiteral("/run-summary.png");
        summary->grab().save(shot);
        std::printf("%s\n", qPrintable(shot));
    }
}
} // namespace

int main(int argc, char** argv)
{
    // The pictures show the program as a new user sees it: no stored look, window or columns
    // of whoever runs the tool, and nothing stored for them either.
    QTemporaryDir config;
    setenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()).constData(), 1);
    QApplication qapp(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Vorlix PDF to Text"));
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    // The pictures show the folders' names: short ones, made afresh and removed at the end.
    QDir home(QDir::tempPath() + QStringLiteral("/vorlix-screenshots"));
    home.removeRecursively();
    home.mkpath(QStringLiteral("Documents/Texts"));
    const auto cleanup = qScopeGuard([&home] { home.removeRecursively(); });
    const std::string dir = home.path().toStdString() + "/Documents/";
    const std::pair<const char*, int> files[] = {{"Annual Report 2025.pdf", 64},
                                                 {"Invoice-0042.pdf", 2},
                                                 {"Thesis (final draft).pdf", 188},
                                                 {"Meeting notes.pdf", 5},
                                                 {"Product catalogue.pdf", 36}};
    for (const auto& [name, pages] : files)
        MakePdf(dir + name, pages);
    MakeInvoice(dir + "Invoice-0042.pdf");

    CVorlixRIV2AzovApp app;
    app.InitModuleFolder();
    app.m_strDataFolder = dir;
    app.WriteCMapConfig();
    app.m_nTextEncoding = 2;
    app.m_nOutputPath = 1;
    app.m_strSavePath = dir + "Texts";
    app.m_nOpenResult = 0;
    CRecentFileList recent;
    const std::pair<int, const char*> looks[] = {{CAppLook::kBlue, "blue"},
                                                 {CAppLook::kBlack, "black"},
                                                 {CAppLook::kSilver, "silver"},
                                                 {CAppLook::kAqua, "aqua"}};
    for (const auto& [look, name] : looks)
    {
        CMainFrame frame(app, recent);
        frame.ApplyLook(look);
        for (const auto& [file, pages] : files)
            frame.GetView()->AddFile(dir + file);
        // A converted first row, an unchecked fourth one and a page range on the third.
        CConvertQueue& queue = frame.GetView()->Queue();
        CEntryOutcome written;
        written.eKind = CEntryOutcome::EKind::Written;
        written.strOutputPath = dir + "Annual Report 2025.txt";
        queue.SetOutcome(0, written);
        queue.SetChecked(3, false);
        queue.SetBeginPage(2, "12");
        queue.SetEndPage(2, "40");
        CXListCtrl& list = frame.GetView()->List();
        list.SetCurrentRow(1);
        frame.resize(1024, 640);
        frame.show();
        QTest::qWait(300);
        const QString file = out + QStringLiteral("/main-window-%1.png").arg(QLatin1String(name));
        frame.grab().save(file);
        std::printf("%s\n", qPrintable(file));
        // The selected row's first page in the preview pane, which is hidden again after.
        QSignalSpy shown(frame.GetPreview(), &CPreviewPane::PageShown);
        frame.resize(1024, 800);
        frame.GetAction(ECommand::PreviewPane)->trigger();
        if (shown.wait(30000))
        {
            QTest::qWait(100);
            const QString preview = out + QStringLiteral("/preview-pane-%1.png").arg(QLatin1String(name));
            frame.grab().save(preview);
            std::printf("%s\n", qPrintable(preview));
        }
        frame.GetAction(ECommand::PreviewPane)->trigger();
        frame.resize(1024, 640);
        if (look == CAppLook::kBlue)
            TakeRunPictures(frame, dir, out);
    }
    recent.Add(dir + "Invoice-0042.pdf");
    return 0;
}
