// SPDX-License-Identifier: GPL-3.0-or-later
// The cost and the quality of reading scanned pages with the command line's text
// recognition (vorlix-pdftotext --ocr):
//   speed    seconds per page of a picture-only document of N pages (300 dpi pictures of
//            12-point prose), with one worker per core and with -j 1, and the speed-up of
//            all cores against one; the median of alternating rounds;
//   quality  the share of the prose's words found in the text read (without case or
//            punctuation, each word read counting once), against the goal of more than 95%.
//
//   vorlix-bench-recognise [--pages N] [--repeat N] [--keep]
//
// N is twice the cores by default, so that every worker gets pages; --keep leaves the
// document and the text files in the temporary folder and names it.
#include "BenchSupport.h"
#include "support/ScannedPages.h"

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
namespace fs = std::filesystem;

namespace
{
// The executables of this build: beside this program, or where the build put them.
std::string BinFolder()
{
    const std::string here = QCoreApplication::applicationDirPath().toStdString() + "/";
    if (fs::exists(here + "vorlix-pdftotext") && fs::exists(here + "vorlix-convert-worker"))
        return here;
    return std::string(VORLIX_BIN_DIR) + "/";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    const int nCores = AffinityCores();
    int nPages = 2 * nCores;
    int nRepeat = 3;
    bool bKeep = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        if (a == "--pages" && i + 1 < argc)
            nPages = std::max(1, std::atoi(argv[++i]));
        else if (a == "--repeat" && i + 1 < argc)
            nRepeat = std::max(1, std::atoi(argv[++i]));
        else if (a == "--keep")
            bKeep = true;
        else
        {
            std::printf("usage: vorlix-bench-recognise [--pages N] [--repeat N] [--keep]\n");
            return a == "--help" || a == "-h" ? 0 : 2;
        }
    }

    const std::string bin = BinFolder();
    const std::string cli = bin + "vorlix-pdftotext";
    if (!fs::exists(cli) || !fs::exists(bin + "vorlix-convert-worker"))
    {
        std::fprintf(stderr, "vorlix-bench-recognise: no vorlix-pdftotext and vorlix-convert-worker in %s\n",
                     bin.c_str());
        return 1;
    }

    QTemporaryDir work(QDir::tempPath() + "/vorlix-bench-recognise-XXXXXX");
    work.setAutoRemove(!bKeep);
    const std::string dir = work.path().toStdString() + "/";
    const std::string doc = dir + "scanned.pdf", outAll = dir + "all/", outOne = dir + "one/",
                      outPlain = dir + "plain/", errors = dir + "errors.log";
    for (const std::string& folder : {outAll, outOne, outPlain})
        fs::create_directories(folder);
    if (!ScannedPages::MakeScanned(doc, nPages))
    {
        std::fprintf(stderr, "vorlix-bench-recognise: the engine could not draw the scanned pages\n");
        return 1;
    }

    std::printf("cores: %d (sched_getaffinity), %d online; load average %.2f at the start; %d picture-only "
                "pages at %.0f dpi; median of %d alternating rounds\n",
                nCores, OnlineCores(), LoadAverage(), nPages, ScannedPages::kDpi, nRepeat);
    int nFailed = 0;
    const auto convert = [&](const std::string& strOut, std::vector<std::string> arrOptions)
    {
        std::vector<std::string> args{cli, "-q", "-o", strOut};
        args.insert(args.end(), arrOptions.begin(), arrOptions.end());
        args.push_back(doc);
        if (Run(args, errors) != 0)
            ++nFailed;
    };
    const auto times = Alternate(nRepeat, {{"all cores", {}, [&] { convert(outAll, {"--ocr"}); }},
                                           {"-j 1", {}, [&] {
                                                convert(outOne, {"--ocr", "-j", "1"});
                                            }}});
    // The same document without recognition: its pages hold no text of their own.
    Run({cli, "-q", "-o", outPlain, doc});

    const double dAll = Median(times[0]) / nPages, dOne = Median(times[1]) / nPages;
    std::printf("recognition, all %d cores:  %6.2f s/page\n", nCores, dAll);
    std::printf("recognition, -j 1:          %6.2f s/page\n", dOne);
    std::printf("speed-up of %d cores over 1: %5.2fx\n", nCores, MedianRatio(times[1], times[0]));

    // Quality: each page against the prose it shows, all words of the document together.
    const std::string textAll = ReadFile(outAll + "scanned.txt");
    const std::vector<std::string> pages = ScannedPages::Pages(textAll);
    std::size_t nWords = 0;
    double dFound = 0;
    for (int i = 0; i < nPages; ++i)
    {
        const std::string expected = ScannedPages::ProseText(i % ScannedPages::kProsePages + 1);
        const std::size_t n = ScannedPages::Words(expected).size();
        const std::string read =
            static_cast<std::size_t>(i) < pages.size() ? pages[static_cast<std::size_t>(i)] : "";
        nWords += n;
        dFound += ScannedPages::RecoveredShare(expected, read) * static_cast<double>(n);
    }
    const double dShare = nWords ? 100.0 * dFound / static_cast<double>(nWords) : 0.0;
    std::printf("words recovered, 12-point pages: %5.1f%% of %zu (goal: > 95%%) %s\n", dShare, nWords,
                dShare > 95.0 ? "met" : "NOT MET");
    std::printf("same text with -j 1: %s; words without --ocr: %zu\n",
                ReadFile(outOne + "scanned.txt") == textAll ? "yes" : "no",
                ScannedPages::Words(ReadFile(outPlain + "scanned.txt")).size());
    std::printf("load average %.2f at the end\n", LoadAverage());
    if (nFailed)
        std::fprintf(stderr, "failed conversions: %d\n%s", nFailed, ReadFile(errors).c_str());
    if (bKeep)
        std::printf("kept: %s\n", dir.c_str());
    return nFailed ? 1 : 0;
}
