// SPDX-License-Identifier: GPL-3.0-or-later
// Measures adding files to the list the way the window adds them: the queue and its table
// model on the event loop, the files given in slices by the add queue, and every document
// checked by worker processes, a core's worth at a time.
//  - 5,000 one-page files and 200 files of 1,000 pages as one add: the longest stall of the
//    event loop (the longest gap between two ticks of a 1 ms timer) while they are added and
//    checked, and the time until every page count is known, against xargs -P<cores> pdfinfo
//    over the same files, in alternating rounds;
//  - the process's resident memory with 10,000 rows in the queue and its model, all checked.
//
//   QT_QPA_PLATFORM=offscreen vorlix-bench-add [--small N] [--large N] [--large-pages N]
//                                              [--rows N] [--repeat N]
#include "BenchSupport.h"
#include "app/VorlixRIV2AzovApp.h"
#include "convert/ConvertQueue.h"
#include "convert/DocumentInspector.h"
#include "convert/RunPlan.h"
#include "convert/SettingsRunPlan.h"
#include "ui/FileAddQueue.h"
#include "ui/QueueModel.h"
#include "worker/WorkerProcess.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace BenchSupport;

namespace
{
std::string BinFolder()
{
    const std::string here = QCoreApplication::applicationDirPath().toStdString() + "/";
    if (std::filesystem::exists(here + CWorkerProcess::kProgram))
        return here;
    return std::string(VORLIX_BIN_DIR) + "/";
}

// nCount names for the document at strPath (hard links: the same bytes for every
// contender, and no disk for copies).
std::vector<std::string> Names(const std::string& strPath, const std::string& strFolder,
                               const std::string& strStem, int nCount)
{
    std::vector<std::string> names;
    for (int i = 0; i < nCount; ++i)
    {
        names.push_back(strFolder + strStem + std::to_string(i) + ".pdf");
        std::filesystem::create_hard_link(strPath, names.back());
    }
    return names;
}

// A list without a window: the queue, its model, the inspector and the add queue.
class CListUnderTest
{
public:
    explicit CListUnderTest(const CVorlixRIV2AzovApp& app)
        : m_model(m_queue), m_inspector(CRunPlan::CoreCount()),
          m_adds([this](const CFileAddQueue::CFile& file) { m_queue.AddFile(file.strPath); })
    {
        const CWorkerClient::CSettings settings = CSettingsRunPlan::WorkerSettings(app);
        m_inspector.SetWorkerSettings(settings);
        QObject::connect(&m_inspector, &CDocumentInspector::Inspected,
                         [this](int nId, const CInspectResult& result)
                         {
                             m_queue.OnInspected(nId, result);
                             QuitWhenDone();
                         });
        m_queue.SetInspector([this](int nId, const std::string& strPath)
                             { m_inspector.Inspect(nId, strPath); },
                             [this](const std::vector<int>& arrIds) { m_inspector.Cancel(arrIds); });
        QObject::connect(&m_adds, &CFileAddQueue::Finished,
                         [this]
                         {
                             m_queue.EndAddGroup();
                             QuitWhenDone();
                         });
    }

    // Adds the files as one add and returns once every page count is known; the longest
    // gap of a 1 ms timer meanwhile, in milliseconds, goes to dLongestStallMs.
    void Add(const std::vector<std::string>& arrFiles, double& dLongestStallMs)
    {
        QElapsedTimer clock;
        qint64 nLast = 0;
        qint64 nLongest = 0;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout,
                         [&]
                         {
                             const qint64 nNow = clock.nsecsElapsed();
                             nLongest = std::max(nLongest, nNow - nLast);
                             nLast = nNow;
                         });
        std::vector<CFileAddQueue::CFile> files;
        for (const std::string& path : arrFiles)
            files.push_back({path});
        clock.start();
        tick.start();
        m_queue.BeginAddGroup();
        m_adds.Append(std::move(files));
        m_loop.exec();
        dLongestStallMs = static_cast<double>(nLongest) / 1e6;
    }
    const CConvertQueue& Queue() const { return m_queue; }

private:
    void QuitWhenDone()
    {
        if (!m_adds.IsBusy() && !m_queue.IsInspecting())
            m_loop.quit();
    }

    CConvertQueue m_queue;
    CQueueModel m_model;
    CDocumentInspector m_inspector;
    CFileAddQueue m_adds;
    QEventLoop m_loop;
};

bool AllCounted(const CConvertQueue& queue, int nSmallPages, int nLargePages)
{
    return std::all_of(queue.GetEntries().begin(), queue.GetEntries().end(),
                       [&](const CQueueEntry& entry)
                       { return entry.nPages == nSmallPages || entry.nPages == nLargePages; });
}
} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication qapp(argc, argv);
    int nSmall = 5000, nLarge = 200, nLargePages = 1000, nRows = 10000, nRepeat = 3;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string a = argv[i];
        const int v = std::max(1, std::atoi(argv[i + 1]));
        if (a == "--small")
            nSmall = v;
        else if (a == "--large")
            nLarge = v;
        else if (a == "--large-pages")
            nLargePages = v;
        else if (a == "--rows")
            nRows = v;
        else if (a == "--repeat")
            nRepeat = v;
    }

    QTemporaryDir work(QDir::tempPath() + "/vorlix-bench-XXXXXX");
    const std::string dir = work.path().toStdString() + "/";
    CVorlixRIV2AzovApp app;
    app.m_strModuleFolder = BinFolder();
    app.m_strDataFolder = dir;
    app.WriteCMapConfig();
    app.m_nTextEncoding = 2;

    const std::string small = dir + "small.pdf";
    const std::string large = dir + "large.pdf";
    if (!GenerateDocument(small, 1, 5) || !GenerateDocument(large, nLargePages, 3))
    {
        std::fprintf(stderr, "cannot write the documents\n");
        return 1;
    }
    std::filesystem::create_directories(dir + "add");
    std::vector<std::string> files = Names(small, dir + "add/", "small", nSmall);
    const std::vector<std::string> larges = Names(large, dir + "add/", "large", nLarge);
    // The large files among the small ones, as a folder's files come.
    for (std::size_t i = 0; i < larges.size(); ++i)
        files.insert(files.begin() + static_cast<std::ptrdiff_t>(std::min(files.size(), i * 26)), larges[i]);
    const std::string list = dir + "files.txt";
    {
        std::ofstream out(list, std::ios::binary);
        for (const std::string& file : files)
            out << file << '\0';
    }
    const int nCores = AffinityCores();

    std::vector<double> stalls;
    bool bCounted = true;
    const auto times = Alternate(
        nRepeat, {{"list",
                   {},
                   [&]
                   {
                       CListUnderTest under(app);
                       double dStall = 0;
                       under.Add(files, dStall);
                       stalls.push_back(dStall);
                       bCounted = bCounted && under.Queue().GetCount() == static_cast<int>(files.size()) &&
                                  AllCounted(under.Queue(), 1, nLargePages);
                   }},
                  {"pdfinfo", {}, [&] {
                       Run({"xargs", "-0", "-n", "1", "-P", std::to_string(nCores), "-a", list, "pdfinfo"});
                   }}});
    std::printf(
        "add %d one-page files and %d files of %d pages, %d cores, median of %d alternating rounds%s\n",
        nSmall, nLarge, nLargePages, nCores, nRepeat, bCounted ? "" : " (SOME PAGE COUNTS WRONG)");
    std::printf("  longest stall of the event loop: %.1f ms (worst round %.1f ms; target <= 50 ms)\n",
                Median(stalls), *std::max_element(stalls.begin(), stalls.end()));
    std::printf(
        "  every page count known: %.2f s; xargs -P%d pdfinfo: %.2f s; ratio %.3fx (target <= 1.2x)\n",
        Median(times[0]), nCores, Median(times[1]), MedianRatio(times[0], times[1]));

    // The memory of many rows: the list's own process, the workers apart.
    std::filesystem::create_directories(dir + "rows");
    const std::vector<std::string> rows = Names(small, dir + "rows/", "row", nRows);
    const long nBefore = CurrentMemoryKiB();
    {
        CListUnderTest under(app);
        double dStall = 0;
        under.Add(rows, dStall);
        const long nAfter = CurrentMemoryKiB();
        std::printf(
            "%d rows, all checked: resident memory %.1f MB (%.1f MB before the add; target < 120 MB), "
            "longest stall %.1f ms\n",
            under.Queue().GetCount(), nAfter / 1024.0, nBefore / 1024.0, dStall);
    }
    return 0;
}
