// SPDX-License-Identifier: GPL-3.0-or-later
// Many small files: --files one-page PDFs (10,000) named in a list, converted
//   ours    by one vorlix-pdftotext --files-from LIST with its default workers (one per core);
//   xargs   by xargs -P<cores> -n 1 pdftotext -layout -eol dos -enc UTF-8, one process a file;
//   shards  by four vorlix-pdftotext --shard K/4 started side by side over the same list,
//           each with a quarter of the cores (at least one worker).
// Every contender writes each text file beside its PDF; the texts are removed before each
// turn. It prints the median times of --repeat rounds in which the three take turns, the
// median ratios, and checks that ours are pdftotext's text byte for byte. The rule: ours /
// xargs at most 0.70; the exit status is 1 when it is broken.
//
//   vorlix-bench-many [--files N] [--repeat N] [--keep]
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using namespace BenchSupport;
namespace fs = std::filesystem;

namespace
{
constexpr double kGoal = 0.70;

std::string BinFolder()
{
    const std::string here = QCoreApplication::applicationDirPath().toStdString() + "/";
    if (fs::exists(here + "vorlix-pdftotext"))
        return here;
    return std::string(VORLIX_BIN_DIR) + "/";
}

std::string Seconds(double d)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", d);
    return text;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    int nFiles = 10000, nRepeat = 3;
    bool bKeep = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        if (a == "--files" && i + 1 < argc)
            nFiles = std::max(1, std::atoi(argv[++i]));
        else if (a == "--repeat" && i + 1 < argc)
            nRepeat = std::max(1, std::atoi(argv[++i]));
        else if (a == "--keep")
            bKeep = true;
        else
        {
            std::printf("usage: vorlix-bench-many [--files N] [--repeat N] [--keep]\n");
            return a == "--help" ? 0 : 2;
        }
    }
    const std::string cli = BinFolder() + "vorlix-pdftotext";
    if (!fs::exists(cli) || Capture({"sh", "-c", "command -v pdftotext xargs"}).empty())
    {
        std::fprintf(stderr, "vorlix-bench-many: needs %s, pdftotext and xargs\n", cli.c_str());
        return 1;
    }

    QTemporaryDir work(QDir::tempPath() + "/vorlix-bench-many-XXXXXX");
    work.setAutoRemove(!bKeep);
    const std::string dir = work.path().toStdString() + "/";
    // A few different one-page documents, copied (never linked: a file named twice is
    // converted once) into folders of 1,000.
    constexpr int kKinds = 20;
    for (int k = 0; k < kKinds; ++k)
        if (!GenerateDocument(dir + "kind" + std::to_string(k) + ".pdf", 1, 30 + k))
        {
            std::fprintf(stderr, "vorlix-bench-many: cannot make the documents\n");
            return 1;
        }
    std::vector<std::string> pdfs;
    std::string list;
    for (int i = 0; i < nFiles; ++i)
    {
        const std::string folder = dir + "pdfs/" + std::to_string(i / 1000) + "/";
        fs::create_directories(folder);
        pdfs.push_back(folder + "f" + std::to_string(i) + ".pdf");
        fs::copy_file(dir + "kind" + std::to_string(i % kKinds) + ".pdf", pdfs.back());
        list += pdfs.back() + "\n";
    }
    const std::string listFile = dir + "list";
    {
        std::FILE* pList = std::fopen(listFile.c_str(), "wb");
        std::fwrite(list.data(), 1, list.size(), pList);
        std::fclose(pList);
    }
    const auto textOf = [](const std::string& strPdf)
    { return strPdf.substr(0, strPdf.size() - 4) + ".txt"; };
    const auto clearTexts = [&]
    {
        for (const std::string& pdf : pdfs)
            fs::remove(textOf(pdf));
    };

    const int nCores = AffinityCores();
    const std::string shardJobs = std::to_string(std::max(1, nCores / 4));
    int nFailed[3] = {0, 0, 0};
    const std::vector<CContender> contenders = {
        {"ours", clearTexts,
         [&]
         {
             if (Run({cli, "-qq", "--files-from", listFile}) != 0)
                 ++nFailed[0];
         }},
        {"xargs", clearTexts,
         [&]
         {
             if (Run({"xargs", "-a", listFile, "-d", "\n", "-n", "1", "-P", std::to_string(nCores),
                      "pdftotext", "-layout", "-eol", "dos", "-enc", "UTF-8"}) != 0)
                 ++nFailed[1];
         }},
        {"shards", clearTexts,
         [&]
         {
             std::vector<std::thread> shards;
             std::vector<int> results(4, 0);
             for (int k = 0; k < 4; ++k)
                 shards.emplace_back(
                     [&, k]
                     {
                         results[static_cast<std::size_t>(k)] =
                             Run({cli, "-qq", "-j", shardJobs, "--shard", std::to_string(k + 1) + "/4",
                                  "--files-from", listFile});
                     });
             for (std::thread& shard : shards)
                 shard.join();
             for (const int nResult : results)
                 nFailed[2] += nResult != 0;
         }},
    };

    std::printf(
        "vorlix-bench-many: %d one-page files (%d kinds), %d cores (affinity), %d online, load %.2f\n",
        nFiles, kKinds, nCores, OnlineCores(), LoadAverage());
    std::printf("  median of %d alternating rounds; ratio = median of the rounds' ours / peer\n\n", nRepeat);
    const auto times = Alternate(nRepeat, contenders);

    // The texts of the last round's contender, whichever it was, against pdftotext's own.
    int nDiffer = 0;
    for (int i = 0; i < kKinds && i < nFiles; ++i)
    {
        const std::string reference = dir + "reference.txt";
        Run({"pdftotext", "-layout", "-eol", "dos", "-enc", "UTF-8", pdfs[static_cast<std::size_t>(i)],
             reference});
        std::vector<std::string> ours = {cli, "-qq", "--stdout", pdfs[static_cast<std::size_t>(i)]};
        nDiffer += Capture(ours) != ReadFile(reference);
    }

    // One more run of ours: every text file is there.
    clearTexts();
    Run({cli, "-qq", "--files-from", listFile});
    const auto nWritten = std::count_if(
        pdfs.begin(), pdfs.end(), [&](const std::string& pdf) { return fs::is_regular_file(textOf(pdf)); });

    const double dRatio = MedianRatio(times[0], times[1]);
    const double dShards = MedianRatio(times[2], times[0]);
    std::printf("  %-44s %10s\n", "one run, --files-from, default workers",
                Seconds(Median(times[0])).c_str());
    std::printf("  %-44s %10s\n", "xargs -P cores pdftotext", Seconds(Median(times[1])).c_str());
    std::printf("  %-44s %10s\n", "4 shards side by side", Seconds(Median(times[2])).c_str());
    std::printf("\n  %-44s %7.3fx  goal <= %.2fx  %s\n", "ours / xargs pdftotext", dRatio, kGoal,
                dRatio <= kGoal ? "met" : "NOT MET");
    std::printf("  %-44s %7.3fx  (the price of four processes sharing the cores)\n", "4 shards / one run",
                dShards);
    std::printf("  %-44s %.0f files/s ours, %.0f files/s xargs\n", "throughput", nFiles / Median(times[0]),
                nFiles / Median(times[1]));
    std::printf("  texts equal to pdftotext's: %s (%d of %d kinds differ)\n", nDiffer == 0 ? "yes" : "NO",
                nDiffer, std::min(kKinds, nFiles));
    std::printf("  text files one run wrote: %ld of %d\n", static_cast<long>(nWritten), nFiles);
    std::printf("  failed runs: ours %d, xargs %d, shards %d\n", nFailed[0], nFailed[1], nFailed[2]);
    if (bKeep)
        std::printf("  kept: %s\n", dir.c_str());
    return dRatio <= kGoal && nDiffer == 0 && nWritten == nFiles && nFailed[0] + nFailed[1] + nFailed[2] == 0
               ? 0
               : 1;
}
