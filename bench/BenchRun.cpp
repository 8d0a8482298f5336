// SPDX-License-Identifier: GPL-3.0-or-later
// Measures a conversion run against pdftotext (-layout -eol dos -enc UTF-8) on the same
// files, in one go, and prints every figure with its goal and the machine's core count:
//   (a) a batch on the command line with the default number of workers, against a
//       sequential loop of pdftotext and against xargs -P<cores> of it;
//   (b) one document of 1,000 pages or more;
//   (c) the batch through the progress window in this process, against the command line;
//   (d) the start-up cost: one one-page document;
//   (e) the peak memory of this process (the window's) during a large batch, and the
//       longest time its user-interface thread went without serving events;
//   (f) how long Stop takes to end a run in the middle of the long document.
// Each time is the median of --repeat rounds in which the contenders take turns, and
// each ratio (ours / peer) the median of the rounds' ratios. Our text files are compared
// byte for byte with pdftotext's.
//
//   vorlix-bench-run [--repeat N] [--files N] [--keep] [--verbose] [FILE.pdf|FOLDER ...]
//
// Without files it takes the PDF manuals of /usr/share/doc (compressed ones unpacked),
// copies them under different names into a batch of --files files (40) with a few
// generated documents, and joins copies of them with qpdf into the long document.
#include "BenchSupport.h"
#include "WindowRun.h"
#include "app/VorlixRIV2AzovApp.h"
#include "desktop/MessageService.h"
#include "ui/RunController.h"
#include "ui/VorlixRIV2AzovView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace BenchSupport;

namespace
{
// A batch file of the window run covers at most this many pages.
constexpr int kWindowPages = 1000;
constexpr int kBigPages = 1000;

// The pdftotext options that give the text files ours must equal.
const std::vector<std::string> kPeerOptions = {"-layout", "-eol", "dos", "-enc", "UTF-8", "-q"};

bool EndsWithPdf(const std::string& strName)
{
    return strName.size() > 4 && QString::fromStdString(strName).endsWith(".pdf", Qt::CaseInsensitive);
}

// The text file name both programs give a source named NAME.pdf.
std::string TextName(const std::string& strPdf)
{
    const std::string name = FileName(strPdf);
    return name.substr(0, name.size() - 4) + ".txt";
}

// The executables of this build: beside this program, or where the build put them.
std::string BinFolder()
{
    const std::string here = QCoreApplication::applicationDirPath().toStdString() + "/";
    if (fs::exists(here + "vorlix-pdftotext") && fs::exists(here + "vorlix-convert-worker"))
        return here;
    return std::string(VORLIX_BIN_DIR) + "/";
}

void ClearFolder(const std::string& strFolder)
{
    std::error_code ec;
    fs::remove_all(strFolder, ec);
    fs::create_directories(strFolder, ec);
}

// The PDF files named on the command line, folders searched through.
std::vector<std::string> FindDocuments(const std::vector<std::string>& arrArgs)
{
    std::vector<std::string> found;
    for (const std::string& arg : arrArgs)
    {
        const QFileInfo info(QString::fromStdString(arg));
        if (info.isDir())
        {
            std::vector<std::string> inFolder;
            QDirIterator it(info.absoluteFilePath(), {"*.pdf", "*.PDF"}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                inFolder.push_back(it.next().toStdString());
            std::sort(inFolder.begin(), inFolder.end());
            found.insert(found.end(), inFolder.begin(), inFolder.end());
        }
        else if (info.isFile())
            found.push_back(info.absoluteFilePath().toStdString());
        else
            std::fprintf(stderr, "vorlix-bench-run: %s: no such file or folder\n", arg.c_str());
    }
    return found;
}

// The PDF manuals of the machine, the compressed ones unpacked into strFolder.
std::vector<std::string> FindManuals(const std::string& strFolder)
{
    std::vector<std::string> paths;
    QDirIterator it("/usr/share/doc", {"*.pdf", "*.pdf.gz"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.push_back(it.next().toStdString());
    std::sort(paths.begin(), paths.end());
    std::vector<std::string> manuals;
    for (const std::string& path : paths)
    {
        std::string pdf = path;
        if (path.size() > 3 && path.compare(path.size() - 3, 3, ".gz") == 0)
        {
            pdf = strFolder + FileName(path.substr(0, path.size() - 3));
            QProcess gunzip;
            gunzip.setStandardOutputFile(QString::fromStdString(pdf));
            gunzip.start("gzip", {"-dc", QString::fromStdString(path)});
            if (!gunzip.waitForFinished(-1) || gunzip.exitCode() != 0)
                continue;
        }
        if (PageCount(pdf) > 0)
            manuals.push_back(pdf);
    }
    return manuals;
}

// Joins the documents, one after another and from the start again, into one of at least
// nPages pages; false when qpdf cannot.
bool JoinDocuments(const std::vector<std::string>& arrDocs, const std::vector<int>& arrPages, int nPages,
                   const std::string& strOut)
{
    std::vector<std::string> argv = {"qpdf", "--empty", "--pages"};
    int nTotal = 0;
    for (std::size_t i = 0; nTotal < nPages && !arrDocs.empty(); i = (i + 1) % arrDocs.size())
    {
        if (arrPages[i] <= 0)
            return false;
        argv.push_back(arrDocs[i]);
        nTotal += arrPages[i];
    }
    argv.insert(argv.end(), {"--", strOut});
    // 3: done with warnings.
    const int nStatus = Run(argv);
    return (nStatus == 0 || nStatus == 3) && PageCount(strOut) >= nPages;
}

std::string FormatTime(double seconds)
{
    char text[32];
    if (seconds < 1)
        std::snprintf(text, sizeof text, "%.1f ms", seconds * 1e3);
    else
        std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

int g_nCores = 1;
bool g_bVerbose = false; // prints every round's times too

void PrintHeader()
{
    std::printf("  %-48s %10s %10s %8s  %-20s %-4s %s\n", "", "ours", "peer", "ratio", "goal", "met",
                "cores");
}

void PrintRatio(const std::string& strLabel, const std::vector<double>& arrOurs,
                const std::vector<double>& arrPeer, double goal, const char* pszGoalNote = "")
{
    const double ratio = MedianRatio(arrOurs, arrPeer);
    char goalText[32];
    std::snprintf(goalText, sizeof goalText, "<= %.2fx%s", goal, pszGoalNote);
    std::printf("  %-48s %10s %10s %7.3fx  %-20s %-4s %d\n", strLabel.c_str(),
                FormatTime(Median(arrOurs)).c_str(), FormatTime(Median(arrPeer)).c_str(), ratio, goalText,
                ratio <= goal ? "yes" : "no", g_nCores);
    if (!g_bVerbose)
        return;
    std::printf("  %-48s", "  rounds (ours/peer):");
    for (std::size_t i = 0; i < arrOurs.size() && i < arrPeer.size(); ++i)
        std::printf(" %s/%s", FormatTime(arrOurs[i]).c_str(), FormatTime(arrPeer[i]).c_str());
    std::printf("\n");
}

// Compares our text files with the reference ones, name by name, and prints the verdict.
void PrintIdentical(const std::string& strLabel, const std::vector<std::string>& arrOurs,
                    const std::vector<std::string>& arrRef)
{
    std::vector<std::string> differ;
    for (std::size_t i = 0; i < arrOurs.size(); ++i)
    {
        if (!fs::exists(arrOurs[i]) || !fs::exists(arrRef[i]) || ReadFile(arrOurs[i]) != ReadFile(arrRef[i]))
            differ.push_back(FileName(arrOurs[i]));
    }
    std::printf("  %s identical: %s (%zu of %zu text files equal pdftotext's)", strLabel.c_str(),
                differ.empty() ? "yes" : "no", arrOurs.size() - differ.size(), arrOurs.size());
    for (std::size_t i = 0; i < differ.size() && i < 5; ++i)
        std::printf("%s%s", i ? ", " : "; differ: ", differ[i].c_str());
    std::printf("%s\n", differ.size() > 5 ? ", ..." : "");
}

// A contender that runs one program; a failed run is counted, for the report.
CContender Program(const std::string& strName, std::function<void()> fnPrepare,
                   std::vector<std::string> arrArgv, const std::string& strErrorFile, int& nFailures)
{
    return {strName, std::move(fnPrepare),
            [argv = std::move(arrArgv), strErrorFile, &nFailures]
            {
                if (Run(argv, strErrorFile) != 0)
                    ++nFailures;
            }};
}

std::vector<std::string> PeerCommand(const std::string& strPdf, const std::string& strText)
{
    std::vector<std::string> argv = {"pdftotext"};
    argv.insert(argv.end(), kPeerOptions.begin(), kPeerOptions.end());
    argv.insert(argv.end(), {strPdf, strText});
    return argv;
}
} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication qapp(argc, argv);
    int nRepeat = 5, nFiles = 40;
    bool bKeep = false;
    std::vector<std::string> arrArgs;
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        if (a == "--repeat" && i + 1 < argc)
            nRepeat = std::max(1, std::atoi(argv[++i]));
        else if (a == "--files" && i + 1 < argc)
            nFiles = std::max(1, std::atoi(argv[++i]));
        else if (a == "--keep")
            bKeep = true;
        else if (a == "--verbose")
            g_bVerbose = true;
        else if (a == "--help" || a == "-h")
        {
            std::printf("usage: vorlix-bench-run [--repeat N] [--files N] [--keep] [--verbose] "
                        "[FILE.pdf|FOLDER ...]\n");
            return 0;
        }
        else
            arrArgs.push_back(a);
    }

    const std::string bin = BinFolder();
    const std::string cli = bin + "vorlix-pdftotext";
    if (!fs::exists(cli) || !fs::exists(bin + "vorlix-convert-worker"))
    {
        std::fprintf(stderr, "vorlix-bench-run: no vorlix-pdftotext and vorlix-convert-worker in %s\n",
                     bin.c_str());
        return 1;
    }
    if (QStandardPaths::findExecutable("pdftotext").isEmpty() ||
        QStandardPaths::findExecutable("xargs").isEmpty())
    {
        std::fprintf(stderr, "vorlix-bench-run: pdftotext and xargs are needed\n");
        return 1;
    }
    const bool bHasQpdf = !QStandardPaths::findExecutable("qpdf").isEmpty();
    g_nCores = AffinityCores();

    QTemporaryDir work(QDir::tempPath() + "/vorlix-bench-run-XXXXXX");
    work.setAutoRemove(!bKeep);
    const std::string dir = work.path().toStdString() + "/";
    const std::string src = dir + "src/", gen = dir + "gen/", outOurs = dir + "out-ours/",
                      outLoop = dir + "out-loop/", outWindow = dir + "out-window/",
                      outWindowRef = dir + "ref-window/", big = dir + "big/", one = dir + "one/",
                      errors = dir + "errors.log";
    for (const std::string& folder : {src, gen, outOurs, outLoop, outWindow, outWindowRef, big, one})
        fs::create_directories(folder);

    // The documents: the real ones, and the batch in src/ under names of its own.
    std::vector<std::string> real = arrArgs.empty() ? FindManuals(gen) : FindDocuments(arrArgs);
    std::vector<int> realPages;
    for (const std::string& doc : real)
        realPages.push_back(bHasQpdf ? PageCount(doc) : 0);
    std::vector<std::string> batch;
    std::string origin;
    const auto add = [&](const std::string& strDoc, const std::string& strName, bool bLink)
    {
        std::string name = strName;
        if (!EndsWithPdf(name))
            name += ".pdf";
        name = name.substr(0, name.size() - 4) + ".pdf";
        const std::string path = src + name;
        std::error_code ec;
        if (bLink)
            fs::create_symlink(fs::absolute(strDoc), path, ec);
        else
            fs::copy_file(strDoc, path, ec);
        if (!ec)
            batch.push_back(path);
    };
    if (!arrArgs.empty())
    {
        for (std::size_t i = 0; i < real.size(); ++i)
            add(real[i], std::to_string(i + 1) + "-" + FileName(real[i]), true);
        origin = std::to_string(batch.size()) + " files from the command line";
    }
    else
    {
        // Generated documents: columns in two fonts, one long enough to be shared out.
        const std::vector<std::pair<int, int>> generated = {{3, 40}, {20, 50}, {60, 50}, {150, 45}};
        const int nGenerated =
            real.empty() ? nFiles : std::min<int>(static_cast<int>(generated.size()), nFiles / 4);
        const int nCopies = nFiles - nGenerated;
        for (int i = 0; i < nCopies; ++i)
        {
            const std::size_t k = static_cast<std::size_t>(i) % real.size();
            add(real[k], "copy" + std::to_string(i + 1) + "-" + FileName(real[k]), false);
        }
        for (int i = 0; i < nGenerated; ++i)
        {
            const auto& [nPages, nLines] = generated[static_cast<std::size_t>(i) % generated.size()];
            const std::string path =
                gen + "generated" + std::to_string(i + 1) + "-" + std::to_string(nPages) + "p.pdf";
            if (GenerateDocument(path, nPages, nLines))
                add(path, FileName(path), false);
        }
        origin = std::to_string(nCopies) + " copies of " + std::to_string(real.size()) +
                 " manuals of /usr/share/doc and " + std::to_string(nGenerated) + " generated documents";
    }
    if (batch.empty())
    {
        std::fprintf(stderr, "vorlix-bench-run: no documents\n");
        return 1;
    }
    std::vector<int> batchPages;
    long nBatchPages = 0;
    for (const std::string& doc : batch)
    {
        batchPages.push_back(bHasQpdf ? PageCount(doc) : 0);
        nBatchPages += batchPages.back();
    }

    // The long document: a real one of 1,000 pages or more, copies of the real ones
    // joined, or a generated one.
    std::string bigPdf = big + "long.pdf", bigOrigin;
    const auto longest = std::max_element(realPages.begin(), realPages.end());
    if (longest != realPages.end() && *longest >= kBigPages)
    {
        fs::create_symlink(fs::absolute(real[static_cast<std::size_t>(longest - realPages.begin())]), bigPdf);
        bigOrigin = FileName(real[static_cast<std::size_t>(longest - realPages.begin())]);
    }
    else if (bHasQpdf && JoinDocuments(real, realPages, kBigPages, bigPdf))
        bigOrigin = "real documents joined with qpdf";
    else
    {
        GenerateDocument(bigPdf, 1200, 45);
        bigOrigin = "generated";
    }
    const int nBigPages = bHasQpdf ? PageCount(bigPdf) : 1200;

    // The one-page document: the first page of a real one, or a generated page.
    const std::string onePdf = one + "one.pdf";
    bool bOneReal = false;
    if (bHasQpdf && !real.empty())
    {
        const int nStatus = Run({"qpdf", "--empty", "--pages", real.front(), "1", "--", onePdf});
        bOneReal = (nStatus == 0 || nStatus == 3) && PageCount(onePdf) == 1;
    }
    if (!bOneReal)
        GenerateDocument(onePdf, 1, 45);

    // Every document is read once, so no contender pays for the first read from disk.
    for (const std::string& doc : batch)
        ReadFile(doc);
    ReadFile(bigPdf);
    ReadFile(onePdf);

    // The window of this process, with the batch in its list.
    CVorlixRIV2AzovApp app;
    app.m_strModuleFolder = bin;
    app.m_strDataFolder = dir;
    app.m_strSettingsFile = dir + "Settings.ini";
    app.WriteCMapConfig();
    app.m_nTextEncoding = 2; // UTF-8
    app.m_nOpenResult = 0;
    app.m_nOutputPath = 1;
    app.m_strSavePath = outWindow.substr(0, outWindow.size() - 1);
    app.m_nConvertJobs = 0;
    std::vector<std::string> messages;
    CMessageService::SetHook([&messages](const std::string& strText, CMessageService::Icon)
                             { messages.push_back(strText); });
    // Removing the rows of one round asks, as the rows were never converted: yes.
    CMessageService::SetAskHook([](const std::string&) { return true; });
    CVorlixRIV2AzovView view(app, nullptr);
    view.resize(900, 600);
    view.show();
    for (const std::string& doc : batch)
        view.AddFile(doc);

    std::printf("vorlix-bench-run: %zu files, %ld pages (%s)\n", batch.size(), nBatchPages, origin.c_str());
    std::printf("  long document: %d pages (%s); one-page document: %s\n", nBigPages, bigOrigin.c_str(),
                bOneReal ? ("page 1 of " + FileName(real.front())).c_str() : "generated");
    std::printf("  cores: %d (sched_getaffinity, as nproc counts them), %d online; load average %.2f at the "
                "start\n",
                g_nCores, OnlineCores(), LoadAverage());
    std::string peerLine;
    for (const auto& o : kPeerOptions)
        peerLine += " " + o;
    std::printf(
        "  peer: pdftotext%s; median of %d alternating rounds, ratio = median of the rounds' ours / peer\n\n",
        peerLine.c_str(), nRepeat);

    // (a) and (c): the batch on the command line, in a loop, with xargs and in the window.
    int nOursFailed = 0, nLoopFailed = 0, nXargsFailed = 0;
    std::vector<std::string> cliArgv = {cli, "-q", "-o", outOurs};
    cliArgv.insert(cliArgv.end(), batch.begin(), batch.end());
    std::vector<std::string> xargsArgv = {"sh", "-c",
                                          "printf '%s\\0' \"$@\" | xargs -0 -n 1 -P " +
                                              std::to_string(g_nCores) + " pdftotext" + peerLine,
                                          "sh"};
    xargsArgv.insert(xargsArgv.end(), batch.begin(), batch.end());
    const auto clearSourceTexts = [&]
    {
        for (const std::string& doc : batch)
            fs::remove(src + TextName(doc));
    };
    const std::vector<CContender> batchContenders = {
        Program(
            "ours", [&] { ClearFolder(outOurs); }, cliArgv, errors, nOursFailed),
        {"loop", [&] { ClearFolder(outLoop); },
         [&]
         {
             for (const std::string& doc : batch)
                 if (Run(PeerCommand(doc, outLoop + TextName(doc))) != 0)
                     ++nLoopFailed;
         }},
        Program("xargs", clearSourceTexts, xargsArgv, std::string(), nXargsFailed),
        {"window", [&] { ClearFolder(outWindow); }, [&] { RunInWindow(view); }},
    };
    const auto batchTimes = Alternate(nRepeat, batchContenders);

    std::printf("(a) batch of %zu files on the command line, default workers (one per core)\n", batch.size());
    PrintHeader();
    PrintRatio("vorlix-pdftotext vs pdftotext one after another", batchTimes[0], batchTimes[1], 0.55);
    PrintRatio("vorlix-pdftotext vs xargs -P" + std::to_string(g_nCores) + " pdftotext", batchTimes[0],
               batchTimes[2], 1.0);
    std::vector<std::string> oursTexts, loopTexts, windowTexts, windowRefTexts;
    for (std::size_t i = 0; i < batch.size(); ++i)
    {
        const std::string name = TextName(batch[i]);
        oursTexts.push_back(outOurs + name);
        loopTexts.push_back(outLoop + name);
        windowTexts.push_back(outWindow + name);
        // The window converts at most the first 1,000 pages of a file.
        if (batchPages[i] > kWindowPages)
        {
            std::vector<std::string> argv = PeerCommand(batch[i], outWindowRef + name);
            argv.insert(argv.begin() + 1, {"-f", "1", "-l", std::to_string(kWindowPages)});
            Run(argv);
            windowRefTexts.push_back(outWindowRef + name);
        }
        else
            windowRefTexts.push_back(loopTexts.back());
    }
    PrintIdentical("vorlix-pdftotext", oursTexts, loopTexts);
    if (nOursFailed || nLoopFailed || nXargsFailed)
        std::printf("  failed runs: vorlix-pdftotext %d, loop %d (files), xargs %d; see %s\n", nOursFailed,
                    nLoopFailed, nXargsFailed, errors.c_str());

    std::printf("\n(c) the same batch through the progress window (this process) against the command line\n");
    PrintHeader();
    PrintRatio("window vs vorlix-pdftotext", batchTimes[3], batchTimes[0], 1.05);
    PrintIdentical("window", windowTexts, windowRefTexts);

    // (b) one long document.
    int nBigOursFailed = 0, nBigPeerFailed = 0;
    const std::string bigOurs = big + "ours/", bigRef = big + "ref/";
    fs::create_directories(bigOurs);
    fs::create_directories(bigRef);
    const auto bigTimes =
        Alternate(nRepeat, {Program(
                                "ours", [&] { ClearFolder(bigOurs); }, {cli, "-q", "-o", bigOurs, bigPdf},
                                errors, nBigOursFailed),
                            Program(
                                "pdftotext", [&] { ClearFolder(bigRef); },
                                PeerCommand(bigPdf, bigRef + "long.txt"), std::string(), nBigPeerFailed)});
    std::printf("\n(b) one document of %d pages\n", nBigPages);
    PrintHeader();
    PrintRatio("vorlix-pdftotext vs pdftotext", bigTimes[0], bigTimes[1], 0.6, " on 2 cores");
    PrintIdentical("vorlix-pdftotext", {bigOurs + "long.txt"}, {bigRef + "long.txt"});

    // (d) start-up: cheap and noisy, so four times the rounds.
    int nOneOursFailed = 0, nOnePeerFailed = 0;
    const std::string oneOurs = one + "ours/", oneRef = one + "ref/";
    fs::create_directories(oneOurs);
    fs::create_directories(oneRef);
    const auto oneTimes =
        Alternate(4 * nRepeat, {Program(
                                    "ours", [&] { ClearFolder(oneOurs); }, {cli, "-q", "-o", oneOurs, onePdf},
                                    errors, nOneOursFailed),
                                Program(
                                    "pdftotext", [&] { ClearFolder(oneRef); },
                                    PeerCommand(onePdf, oneRef + "one.txt"), std::string(), nOnePeerFailed)});
    std::printf("\n(d) start-up: one one-page document (median of %d rounds)\n", 4 * nRepeat);
    PrintHeader();
    PrintRatio("vorlix-pdftotext vs pdftotext", oneTimes[0], oneTimes[1], 1.5);
    PrintIdentical("vorlix-pdftotext", {oneOurs + "one.txt"}, {oneRef + "one.txt"});
    if (nBigOursFailed || nBigPeerFailed || nOneOursFailed || nOnePeerFailed)
        std::printf("  failed runs: long %d/%d, one page %d/%d (ours/peer); see %s\n", nBigOursFailed,
                    nBigPeerFailed, nOneOursFailed, nOnePeerFailed, errors.c_str());

    // (e) the window's peak memory over the batch and the long document, from a fresh list.
    view.OnFileRemoveAll();
    ClearFolder(outWindow);
    const long nBefore = CurrentMemoryKiB();
    const bool bReset = ResetPeakMemory();
    for (const std::string& doc : batch)
        view.AddFile(doc);
    view.AddFile(bigPdf);
    // The longest time the user-interface thread went without serving a 10 ms timer.
    double longestWaitMs = 0;
    auto lastTick = std::chrono::steady_clock::now();
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout,
                     [&]
                     {
                         const auto now = std::chrono::steady_clock::now();
                         longestWaitMs =
                             std::max(longestWaitMs,
                                      std::chrono::duration<double, std::milli>(now - lastTick).count());
                         lastTick = now;
                     });
    const double windowSeconds = Seconds(
        [&]
        {
            RunInWindow(view,
                        [&]
                        {
                            lastTick = std::chrono::steady_clock::now();
                            ticker.start(10);
                        });
            ticker.stop();
        });
    const double peakMB = PeakMemoryKiB() / 1024.0;
    std::printf(
        "\n(e) peak memory of the window process: a batch of %zu files and the %d-page document (%.2f s)\n",
        batch.size() + 1, nBigPages, windowSeconds);
    std::printf("  %-48s %10s %10s %8s  %-20s %-4s %s\n", "", "MB", "", "", "goal", "met", "cores");
    std::printf("  %-48s %10.1f %10s %8s  %-20s %-4s %d\n",
                bReset ? "VmHWM (reset before the list was filled)" : "VmHWM (since the bench started)",
                peakMB, "", "", "< 150 MB", peakMB < 150 ? "yes" : "no", g_nCores);
    std::printf("  VmRSS before the list was filled: %.1f MB\n", nBefore / 1024.0);
    std::printf("  %-48s %10.1f %10s %8s  %-20s %-4s %d\n", "longest wait of the window's thread (ms)",
                longestWaitMs, "", "", "<= 100 ms", longestWaitMs <= 100 ? "yes" : "no", g_nCores);
    const std::string bigWindowRef = outWindowRef + "long.txt";
    {
        std::vector<std::string> argv = PeerCommand(bigPdf, bigWindowRef);
        argv.insert(argv.begin() + 1, {"-f", "1", "-l", std::to_string(kWindowPages)});
        Run(argv);
    }
    windowTexts.push_back(outWindow + "long.txt");
    windowRefTexts.push_back(bigWindowRef);
    PrintIdentical("window", windowTexts, windowRefTexts);

    // (f) Stop in the middle of the long document: how long until the run has ended, and
    // whether the old text file is still there.
    std::vector<double> stopTimes;
    bool bOldKept = true;
    for (int i = 0; i < nRepeat; ++i)
    {
        view.OnFileRemoveAll();
        ClearFolder(outWindow);
        std::FILE* old = std::fopen((outWindow + "long.txt").c_str(), "wb");
        if (old)
        {
            std::fputs("old text", old);
            std::fclose(old);
        }
        view.AddFile(bigPdf);
        std::chrono::steady_clock::time_point pressed;
        RunInWindow(view,
                    [&]
                    {
                        // Well into the document's pages.
                        QTimer::singleShot(400,
                                           [&]
                                           {
                                               pressed = std::chrono::steady_clock::now();
                                               view.RunController()->Stop();
                                           });
                    });
        stopTimes.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - pressed).count());
        bOldKept = bOldKept && ReadFile(outWindow + "long.txt") == "old text";
    }
    std::printf("\n(f) Stop in the window, 0.4 s into the %d-page document (median of %d)\n", nBigPages,
                nRepeat);
    std::printf("  %-48s %10s %10s %8s  %-20s %-4s %s\n", "", "ours", "", "", "goal", "met", "cores");
    std::printf("  %-48s %10s %10s %8s  %-20s %-4s %d\n", "from Stop to the end of the run",
                FormatTime(Median(stopTimes)).c_str(), "", "", "<= 1 s",
                Median(stopTimes) <= 1 ? "yes" : "no", g_nCores);
    std::printf("  old text file kept: %s\n", bOldKept ? "yes" : "no");

    if (!messages.empty())
    {
        std::printf("\nmessages of the window runs: %zu, the first: %s\n", messages.size(),
                    messages.front().c_str());
    }
    std::printf("\nload average %.2f at the end%s\n", LoadAverage(),
                bKeep ? (", files kept in " + dir).c_str() : "");
    CMessageService::SetHook({});
    CMessageService::SetAskHook({});
    return 0;
}
