// SPDX-License-Identifier: GPL-3.0-or-later
// Compares the cost of converting single PDF files in our ways with pdftotext (-layout
// -eol dos -enc UTF-8) on the same files, pages and encoding:
//   engine  ConvertFile with the engine in this process: what the conversion itself costs;
//   -j 1    vorlix-pdftotext with one worker process: adds the start-up and the worker;
//   CLI     vorlix-pdftotext with its default workers (one per core): a file of more than
//           100 pages is shared out over them.
//
//   vorlix-bench-convert [--repeat N] [--save DIR] [FILE.pdf ...]
//
// Without files it generates a set of multi-page documents (kept in DIR with --save). For
// each file it prints the median wall times of rounds in which the four take turns, the
// median ratios against pdftotext, and whether the command line's text equals
// pdftotext's.
#include "BenchSupport.h"
#include "QuietRun.h"
#include "app/VorlixRIV2AzovApp.h"
#include "convert/ConvertFile.h"
#include "convert/RunPlan.h"
#include "worker/LocalEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace BenchSupport;

namespace
{
std::string BinFolder()
{
    const std::string here = QCoreApplication::applicationDirPath().toStdString() + "/";
    if (std::filesystem::exists(here + "vorlix-pdftotext"))
        return here;
    return std::string(VORLIX_BIN_DIR) + "/";
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    int nRepeat = 5;
    std::string strSave; // a folder that keeps the generated documents
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        if (a == "--repeat" && i + 1 < argc)
            nRepeat = std::max(1, std::atoi(argv[++i]));
        else if (a == "--save" && i + 1 < argc)
            strSave = argv[++i];
        else
            files.push_back(a);
    }

    QTemporaryDir work(QDir::tempPath() + "/vorlix-bench-XXXXXX");
    const std::string dir = work.path().toStdString() + "/";
    if (files.empty())
    {
        const std::string docs = strSave.empty() ? dir : strSave + "/";
        for (const auto& [nPages, nLines] : std::vector<std::pair<int, int>>{{50, 50}, {200, 50}, {500, 40}})
        {
            files.push_back(docs + "doc" + std::to_string(nPages) + ".pdf");
            GenerateDocument(files.back(), nPages, nLines);
        }
    }

    CVorlixRIV2AzovApp app;
    app.m_strModuleFolder = BinFolder();
    app.m_strDataFolder = dir;
    app.WriteCMapConfig();
    app.m_nTextEncoding = 2;
    app.m_nOutputPath = 1;
    app.m_strSavePath = dir + "engine";
    const std::string cliOne = dir + "cli1/", cliAll = dir + "cli/", ref = dir + "ref/";
    for (const std::string& folder : {app.m_strSavePath, cliOne, cliAll, ref})
        std::filesystem::create_directories(folder);
    // What a run of the command line would take: text files into the engine folder, UTF-8.
    CRunPlan plan;
    plan.output = {true, app.m_strSavePath};
    plan.worker.strConfigFile = app.m_strCMapConfigFile;
    plan.worker.strEncoding = app.GetTextEncodingName();
    CQuietRun run;
    // Made once, as a worker process makes it once for all its documents.
    CLocalEngine engine(app.m_strCMapConfigFile, app.GetTextEncodingName());
    const std::string cli = app.m_strModuleFolder + "vorlix-pdftotext";
    const int nCores = AffinityCores();

    std::printf("cores: %d (sched_getaffinity), %d online; median of %d alternating rounds\n", nCores,
                OnlineCores(), nRepeat);
    std::printf("%-24s %10s %10s %10s %10s %8s %8s %8s %5s %s\n", "file", "engine", "-j 1", "CLI",
                "pdftotext", "engine", "-j 1", "CLI", "same", "cores");
    for (const auto& file : files)
    {
        const std::string name = FileName(file);
        const std::string text = name.substr(0, name.rfind('.')) + ".txt";
        const auto times = Alternate(
            nRepeat,
            {{"engine", {}, [&] { ConvertFile(plan, run, engine, file, CRangeRules::CommandLine(0, 0)); }},
             {"-j 1",
              {},
              [&] {
                  Run({cli, "-q", "-j", "1", "-o", cliOne, file});
              }},
             {"CLI",
              {},
              [&] {
                  Run({cli, "-q", "-o", cliAll, file});
              }},
             {"pdftotext", {}, [&] {
                  Run({"pdftotext", "-layout", "-eol", "dos", "-enc", "UTF-8", "-q", file, ref + text});
              }}});
        const bool bSame = ReadFile(cliAll + text) == ReadFile(ref + text) &&
                           ReadFile(cliOne + text) == ReadFile(ref + text) &&
                           ReadFile(app.m_strSavePath + "/" + text) == ReadFile(ref + text);
        std::printf("%-24s %8.1fms %8.1fms %8.1fms %8.1fms %7.3fx %7.3fx %7.3fx %5s %d\n", name.c_str(),
                    Median(times[0]) * 1e3, Median(times[1]) * 1e3, Median(times[2]) * 1e3,
                    Median(times[3]) * 1e3, MedianRatio(times[0], times[3]), MedianRatio(times[1], times[3]),
                    MedianRatio(times[2], times[3]), bSame ? "yes" : "no", nCores);
    }
    std::printf("(ratios against pdftotext; \"same\": every text file of ours equals pdftotext's)\n");
    return 0;
}
