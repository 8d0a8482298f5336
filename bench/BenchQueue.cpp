// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the file list and the progress dialog:
//  - adding 1,000 small PDF files to the queue (engine check and row for each);
//  - converting one 500-page document through the window (the job on threads of its own,
//    the progress window's message line and busy indicator, the row's outcome) and through
//    the same job without a window: what the window adds to a run.
//
//   QT_QPA_PLATFORM=offscreen vorlix-bench-queue [--files N] [--pages N] [--repeat N]
#include "BenchSupport.h"
#include "WindowRun.h"
#include "app/VorlixRIV2AzovApp.h"
#include "convert/ConvertJob.h"
#include "convert/ConvertQueue.h"
#include "desktop/MessageService.h"
#include "support/PdfBuilder.h"
#include "ui/RunController.h"
#include "ui/VorlixRIV2AzovView.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace BenchSupport;

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication qapp(argc, argv);
    int nFiles = 1000, nPages = 500, nRepeat = 5;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string a = argv[i];
        const int v = std::max(1, std::atoi(argv[i + 1]));
        if (a == "--files")
            nFiles = v;
        else if (a == "--pages")
            nPages = v;
        else if (a == "--repeat")
            nRepeat = v;
    }

    QTemporaryDir work(QDir::tempPath() + "/vorlix-bench-XXXXXX");
    const std::string dir = work.path().toStdString() + "/";
    CVorlixRIV2AzovApp app;
    app.InitModuleFolder();
    app.m_strDataFolder = dir;
    app.WriteCMapConfig();
    app.m_nTextEncoding = 2;
    app.m_nOpenResult = 0;
    // A message would wait for a click that never comes offscreen.
    CMessageService::SetHook([](const std::string& strText, CMessageService::Icon)
                             { std::fprintf(stderr, "message: %s\n", strText.c_str()); });
    // Removing the rows of one round asks, as the rows were never converted: yes.
    CMessageService::SetAskHook([](const std::string&) { return true; });

    // Small documents for the queue.
    CPdfBuilder small;
    const int f = small.AddSimpleFont("Helvetica");
    small.AddPage({{f, 72, 700, 12, "A small document"}});
    const std::string smallBytes = small.Build();
    std::vector<std::string> files;
    for (int i = 0; i < nFiles; ++i)
    {
        files.push_back(dir + "small" + std::to_string(i) + ".pdf");
        std::FILE* out = std::fopen(files.back().c_str(), "wb");
        std::fwrite(smallBytes.data(), 1, smallBytes.size(), out);
        std::fclose(out);
    }
    CVorlixRIV2AzovView view(app, nullptr);
    view.resize(900, 600);
    view.show();
    const double add = Seconds(
        [&]
        {
            for (const auto& file : files)
                view.AddFile(file);
        });
    std::printf("add %d files to the queue: %.1f ms in all, %.3f ms per file\n", nFiles, add * 1e3,
                add * 1e3 / nFiles);

    // One long document, through the dialog and through its job alone.
    CPdfBuilder big;
    const int g = big.AddSimpleFont("Times-Roman");
    for (int p = 1; p <= nPages; ++p)
    {
        std::vector<CPdfBuilder::Text> texts;
        for (int l = 0; l < 45; ++l)
            texts.push_back({g, 60, 760 - l * 15.0, 10,
                             "Page " + std::to_string(p) + " line " + std::to_string(l) +
                                 ": the quick brown fox jumps over the lazy dog"});
        big.AddPage(texts);
    }
    const std::string bigPath = dir + "long.pdf";
    big.Save(bigPath);
    view.OnFileRemoveAll();
    view.AddFile(bigPath);

    const auto times = Alternate(
        nRepeat, {{"window", {}, [&] { RunInWindow(view); }},
                  {"job",
                   {},
                   [&]
                   {
                       view.Queue().RebuildConvertList();
                       CConvertJob job(CRunController::MakePlan(app, view.Queue().GetConvertList()));
                       job.Start();
                       job.Wait();
                   }}});
    std::printf(
        "convert %d pages: window %.1f ms, the job alone %.1f ms, ratio %.3fx (median of %d alternating "
        "rounds, %d cores)\n",
        nPages, Median(times[0]) * 1e3, Median(times[1]) * 1e3, MedianRatio(times[0], times[1]), nRepeat,
        AffinityCores());
    CMessageService::SetHook({});
    CMessageService::SetAskHook({});
    return 0;
}
