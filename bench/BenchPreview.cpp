// SPDX-License-Identifier: GPL-3.0-or-later
// The preview pane: the time from asking for a page to both its halves shown (the picture
// and the text), for a text page of a 1,000-page manual, a CJK page and a scanned page (no
// recognition), against the programs one would run for the same, one after the other:
//   pdftoppm -r DPI -f N -l N FILE OUT   (DPI: the resolution of our picture)
//   pdftotext -layout -f N -l N FILE OUT.txt
// Ours is measured two ways: turning to another page of the document shown (Page Down), and
// selecting another row (a document the worker has not open). The pane's worker is warm,
// as it is once the pane has shown its first page.
// Then Page Down is held for 200 pages (a key every 30 ms, as a keyboard repeats) and the
// window thread's longest stall is measured with a timer that should tick every 5 ms.
// Rules: each median ratio ours / peer at most 0.5, the longest stall at most 50 ms; the exit
// status is 1 when one is broken.
//
//   QT_QPA_PLATFORM=offscreen vorlix-bench-preview [--repeat N] [--keep]
#include "BenchSupport.h"
#include "corpus/CjkDocument.h"
#include "corpus/ManualDocument.h"

#include "app/VorlixRIV2AzovApp.h"
#include "support/ScannedPages.h"
#include "ui/PageImageView.h"
#include "ui/PreviewPane.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace BenchSupport;
namespace fs = std::filesystem;

namespace
{
constexpr double kGoal = 0.5;
constexpr double kStallGoalMs = 50;

std::string BinFolder()
{
    const std::string here = QCoreApplication::applicationDirPath().toStdString() + "/";
    if (fs::exists(here + "vorlix-convert-worker"))
        return here;
    return std::string(VORLIX_BIN_DIR) + "/";
}

// Waits for the pane to show a page after fn asks for it; false after a minute.
bool Shown(CPreviewPane& pane, const std::function<void()>& fn)
{
    QSignalSpy shown(&pane, &CPreviewPane::PageShown);
    fn();
    return shown.wait(60000);
}

// The width of page nPage in points, as pdfinfo reports it.
double PageWidth(const std::string& strPdf, int nPage)
{
    const std::string info =
        Capture({"pdfinfo", "-f", std::to_string(nPage), "-l", std::to_string(nPage), strPdf});
    const std::string key = "Page " +
                            std::string(nPage < 10     ? "   "
                                        : nPage < 100  ? "  "
                                        : nPage < 1000 ? " "
                                                       : "") +
                            std::to_string(nPage) + " size: ";
    const std::size_t at = info.find(key);
    return at == std::string::npos ? 612 : std::atof(info.c_str() + at + key.size());
}
} // namespace

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    int nRepeat = 7;
    bool bKeep = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        if (a == "--repeat" && i + 1 < argc)
            nRepeat = std::max(1, std::atoi(argv[++i]));
        else if (a == "--keep")
            bKeep = true;
        else
        {
            std::printf("usage: vorlix-bench-preview [--repeat N] [--keep]\n");
            return a == "--help" ? 0 : 2;
        }
    }
    QTemporaryDir temp;
    temp.setAutoRemove(!bKeep);
    const std::string dir = temp.path().toStdString() + "/";
    std::string error;
    const std::string manual = dir + "manual.pdf", cjk = dir + "cjk.pdf", scanned = dir + "scanned.pdf";
    if (!CManualDocument::Write(manual, 1000, error) || !CCjkDocument::Write(cjk, 4, error) ||
        !ScannedPages::MakeScanned(scanned, 2))
    {
        std::fprintf(stderr, "vorlix-bench-preview: cannot make the documents: %s\n", error.c_str());
        return 2;
    }
    // A second copy of each, to select another row: a document the worker has not open.
    for (const std::string& pdf : {manual, cjk, scanned})
        fs::copy_file(pdf, pdf + ".2.pdf");

    CVorlixRIV2AzovApp app;
    app.m_strModuleFolder = BinFolder();
    app.m_strDataFolder = dir;
    app.m_strSettingsFile = dir + "Settings.ini";
    app.m_nTextEncoding = 2; // UTF-8, as pdftotext writes by default
    app.WriteCMapConfig();
    CPreviewPane pane(app);
    pane.resize(1000, 700);
    pane.show();
    QApplication::processEvents();

    struct CCase
    {
        const char* name;
        std::string pdf;
        int nPage;
    };
    const CCase cases[] = {{"text page of a 1,000-page manual", manual, 500},
                           {"CJK page", cjk, 2},
                           {"scanned page, no recognition", scanned, 1}};
    std::printf("Preview: asking for a page until both halves are shown, against pdftoppm + pdftotext\n");
    std::printf("  median of %d alternating rounds; ratio = median of the rounds' ours / peer\n\n", nRepeat);
    bool bOk = true;
    int nFailed = 0;
    for (const CCase& c : cases)
    {
        // Warm: the document open at a neighbouring page.
        if (!Shown(pane, [&] { pane.ShowDocument(c.pdf, c.nPage > 1 ? c.nPage - 1 : c.nPage + 1); }))
            ++nFailed;
        QApplication::processEvents();
        // The resolution of our picture: its width over the page's.
        if (!Shown(pane, [&] { pane.GoToPage(c.nPage); }))
            ++nFailed;
        const double dDpi = pane.ImageView().GetImage().width() / PageWidth(c.pdf, c.nPage) * 72.0;
        const std::string out = dir + "peer";
        const int nNeighbour = c.nPage > 1 ? c.nPage - 1 : c.nPage + 1;
        bool bOther = false;
        const std::vector<CContender> contenders = {
            {"page down",
             [&]
             {
                 if (!Shown(pane, [&] { pane.GoToPage(nNeighbour); }))
                     ++nFailed;
             },
             [&]
             {
                 if (!Shown(pane, [&] { pane.GoToPage(c.nPage); }))
                     ++nFailed;
             }},
            {"select row",
             {},
             [&]
             {
                 bOther = !bOther;
                 if (!Shown(pane, [&] { pane.ShowDocument(bOther ? c.pdf + ".2.pdf" : c.pdf, c.nPage); }))
                     ++nFailed;
             }},
            {"pdftoppm + pdftotext",
             {},
             [&]
             {
                 const std::string page = std::to_string(c.nPage);
                 char dpi[32];
                 std::snprintf(dpi, sizeof dpi, "%.2f", dDpi);
                 if (Run({"pdftoppm", "-r", dpi, "-f", page, "-l", page, c.pdf, out}) != 0 ||
                     Run({"pdftotext", "-layout", "-f", page, "-l", page, c.pdf, out + ".txt"}) != 0)
                     ++nFailed;
             }},
        };
        const auto times = Alternate(nRepeat, contenders);
        const double dPageDown = MedianRatio(times[0], times[2]);
        const double dSelect = MedianRatio(times[1], times[2]);
        std::printf("  %s (picture at %.0f dpi)\n", c.name, dDpi);
        std::printf("    %-30s %8.1f ms\n", "Page Down", Median(times[0]) * 1000);
        std::printf("    %-30s %8.1f ms\n", "select another row", Median(times[1]) * 1000);
        std::printf("    %-30s %8.1f ms\n", "pdftoppm + pdftotext", Median(times[2]) * 1000);
        std::printf("    %-30s %7.3fx  goal <= %.2fx  %s\n", "Page Down / peer", dPageDown, kGoal,
                    dPageDown <= kGoal ? "ok" : "BROKEN");
        std::printf("    %-30s %7.3fx  goal <= %.2fx  %s\n", "select row / peer", dSelect, kGoal,
                    dSelect <= kGoal ? "ok" : "BROKEN");
        bOk = bOk && dPageDown <= kGoal && dSelect <= kGoal;
    }

    // Page Down held through 200 pages of the manual.
    Shown(pane, [&] { pane.ShowDocument(manual + ".2.pdf", 1); });
    auto* text = pane.findChild<QPlainTextEdit*>(QStringLiteral("PreviewText"));
    text->setFocus();
    QElapsedTimer clock;
    clock.start();
    qint64 nLastTick = 0, nLongest = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout,
                     [&]
                     {
                         const qint64 nNow = clock.elapsed();
                         nLongest = std::max(nLongest, nNow - nLastTick);
                         nLastTick = nNow;
                     });
    ticker.start(5);
    int nPressed = 0;
    QTimer key;
    QObject::connect(&key, &QTimer::timeout,
                     [&]
                     {
                         QTest::keyClick(text, Qt::Key_PageDown);
                         if (++nPressed == 200)
                             key.stop();
                     });
    nLastTick = clock.elapsed();
    key.start(30);
    (void)QTest::qWaitFor([&] { return nPressed == 200; }, 60000);
    const bool bLast =
        QTest::qWaitFor([&] { return pane.GetPage() == 201 && !pane.GetShownText().isEmpty(); }, 60000);
    QSignalSpy settle(&pane, &CPreviewPane::PageShown);
    settle.wait(2000);
    ticker.stop();
    const double dStall = static_cast<double>(nLongest) - 5;
    std::printf(
        "\n  Page Down held for 200 pages: longest stall of the window thread %.0f ms  goal <= %.0f ms  %s\n",
        dStall, kStallGoalMs, dStall <= kStallGoalMs ? "ok" : "BROKEN");
    std::printf("  last page shown: %s; workers ended to make way for a newer page: %d\n",
                bLast ? "yes, page 201" : "NO", pane.Previewer().GetCancelCount());
    std::printf("  failed requests: %d\n", nFailed);
    if (bKeep)
        std::printf("  kept: %s\n", dir.c_str());
    bOk = bOk && dStall <= kStallGoalMs && bLast && nFailed == 0;
    return bOk ? 0 : 1;
}
