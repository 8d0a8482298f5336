// SPDX-License-Identifier: GPL-3.0-or-later
// Times the PDF engine this project builds with its patches against the system's library
// of the same version and against the distribution's pdftotext, one document after
// another, one program at a time, each pinned to one core:
//
//   vorlix-bench-engine [--repeat N] [--keep DIR] [FILE.pdf ...]
//
//   patched    vorlix-bench-engine-patched: the engine as built here (cmake/BundledPoppler.cmake)
//   system     vorlix-bench-engine-system: the same source linked against the system's library
//   pdftotext  /usr/bin/pdftotext -layout -eol dos -enc UTF-8
//
// Without files it generates its documents into a temporary folder (kept in DIR with
// --keep): a 1,000-page typeset manual, a Japanese and Chinese document, a presentation
// and a 5,000-page document merged from one-page documents, whose every page brings new
// embedded fonts (about 290 MB, run once rather than N rounds). Per document it prints the
// pages, the median milliseconds per page of N alternating rounds (3 by default), the
// median ratios patched/system and patched/pdftotext, the peak memory of each, and whether
// the three texts are the same bytes; then the two rules the patch is held to: its time on
// the manual against the unpatched engine's, and its peak memory on the merged document
// against the unpatched engine's (the fonts it keeps for the document must not pile up).
// Exit status 1 when a text differs, a program fails or a rule is broken.
#include "BenchSupport.h"
#include "corpus/CjkDocument.h"
#include "corpus/ManualDocument.h"
#include "corpus/MergedDocument.h"
#include "corpus/SlidesDocument.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace BenchSupport;

namespace
{
const char* const kPdfToText = "/usr/bin/pdftotext";
const char* const kManual = "manual.pdf";
constexpr int kManualPages = 1000;
// The most of the unpatched engine's time the patched engine may take on the manual.
constexpr double kRule = 0.65;
const char* const kMerged = "merged.pdf";
constexpr int kMergedPages = 5000;
// The most of the unpatched engine's peak memory the patched engine may take on the
// merged document: within 10%.
constexpr double kMemoryRule = 1.10;

struct CMeasured
{
    std::string strName;
    std::vector<std::string> arrArgs;  // before the document's path
    std::vector<std::string> arrAfter; // after it

    std::vector<std::string> Argv(const std::string& strFile) const
    {
        std::vector<std::string> argv = arrArgs;
        argv.push_back(strFile);
        argv.insert(argv.end(), arrAfter.begin(), arrAfter.end());
        return argv;
    }
};

struct CRun
{
    double dSeconds = 0;
    long nPeakKiB = 0;
    int nStatus = 0; // the exit status, or 128 and the signal
};

// Runs the program on core nCore alone, its standard output into strOut, its standard
// error appended to strErr; the time is the wall time from the start to the end, the
// peak memory the largest resident set the program had.
CRun RunPinned(const std::vector<std::string>& arrArgv, int nCore, const std::string& strOut,
               const std::string& strErr)
{
    CRun run;
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0)
    {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(nCore, &set);
        sched_setaffinity(0, sizeof set, &set);
        const int out = open(strOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(strErr.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0)
            _exit(126);
        std::vector<char*> argv;
        for (const std::string& arg : arrArgv)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0)
    {
        run.nStatus = -1;
        return run;
    }
    int nStatus = 0;
    rusage usage{};
    while (wait4(pid, &nStatus, 0, &usage) < 0)
        if (errno != EINTR)
        {
            run.nStatus = -1;
            return run;
        }
    run.dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    run.nPeakKiB = usage.ru_maxrss;
    run.nStatus = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : 128 + WTERMSIG(nStatus);
    return run;
}

// Runs fn in a child process and returns whether it succeeded: what it allocates never
// becomes part of this process, whose size every program it starts inherits until it
// replaces itself, and so the peak memory reported for it.
bool InChild(const std::function<bool()>& fn)
{
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0)
    {
        const bool bOk = fn();
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(bOk ? 0 : 1);
    }
    int nStatus = 0;
    while (pid > 0 && waitpid(pid, &nStatus, 0) < 0)
        if (errno != EINTR)
            return false;
    return pid > 0 && WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
}

// The offset of the first byte where the files differ, -1 when they are the same bytes.
// Read in pieces, so that this process stays small.
long long FirstDifference(const std::string& strA, const std::string& strB)
{
    std::ifstream a(strA, std::ios::binary), b(strB, std::ios::binary);
    std::vector<char> bufA(1 << 16), bufB(1 << 16);
    long long nOffset = 0;
    while (true)
    {
        a.read(bufA.data(), static_cast<std::streamsize>(bufA.size()));
        b.read(bufB.data(), static_cast<std::streamsize>(bufB.size()));
        const std::size_t nA = static_cast<std::size_t>(a.gcount()),
                          nB = static_cast<std::size_t>(b.gcount());
        const std::size_t n = std::min(nA, nB);
        const auto diff =
            std::mismatch(bufA.begin(), bufA.begin() + static_cast<std::ptrdiff_t>(n), bufB.begin());
        if (diff.first != bufA.begin() + static_cast<std::ptrdiff_t>(n))
            return nOffset + (diff.first - bufA.begin());
        if (nA != nB)
            return nOffset + static_cast<long long>(n);
        if (nA == 0)
            return -1;
        nOffset += static_cast<long long>(n);
    }
}

int CountFormFeeds(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::vector<char> buf(1 << 16);
    int n = 0;
    while (in.read(buf.data(), static_cast<std::streamsize>(buf.size())) || in.gcount() > 0)
        n += static_cast<int>(std::count(buf.begin(), buf.begin() + in.gcount(), '\f'));
    return n;
}

std::string LastLines(const std::string& strPath, std::size_t nBytes = 400)
{
    const std::string text = ReadFile(strPath);
    return text.size() > nBytes ? "..." + text.substr(text.size() - nBytes) : text;
}

std::string BinFolder()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && std::filesystem::exists(self.parent_path() / "vorlix-bench-engine-system"))
        return self.parent_path().string() + "/";
    return std::string(VORLIX_BIN_DIR) + "/";
}

// The last core this process may run on: the programs measured get it to themselves
// while this process waits.
int PinnedCore()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return 0;
    for (int i = CPU_SETSIZE - 1; i >= 0; --i)
        if (CPU_ISSET(i, &set))
            return i;
    return 0;
}

bool GenerateCorpus(const std::string& strFolder, std::vector<std::string>& arrFiles)
{
    struct CMaker
    {
        const char* pName;
        int nPages;
        std::function<bool(const std::string&, int, std::string&)> fnWrite;
    };
    const std::vector<CMaker> makers = {{kManual, kManualPages, CManualDocument::Write},
                                        {"cjk.pdf", 300, CCjkDocument::Write},
                                        {"slides.pdf", 150, CSlidesDocument::Write},
                                        {kMerged, kMergedPages, CMergedDocument::Write}};
    for (const CMaker& maker : makers)
    {
        const std::string path = strFolder + maker.pName;
        arrFiles.push_back(path);
        const bool bOk = InChild(
            [&]
            {
                std::string error;
                bool bWritten = false;
                const double dSeconds = Seconds([&] { bWritten = maker.fnWrite(path, maker.nPages, error); });
                if (!bWritten)
                {
                    std::fprintf(stderr, "cannot generate %s: %s\n", maker.pName, error.c_str());
                    return false;
                }
                std::printf("generated %-11s %5d pages %6.1f MB in %.1f s\n", maker.pName, maker.nPages,
                            static_cast<double>(std::filesystem::file_size(path)) / 1e6, dSeconds);
                return true;
            });
        if (!bOk)
            return false;
    }
    return true;
}

double MsPerPage(const std::vector<double>& arrSeconds, int nPages)
{
    return nPages > 0 ? Median(arrSeconds) * 1e3 / nPages : 0;
}

double PeakMB(const std::vector<long>& arrKiB)
{
    return arrKiB.empty() ? 0 : static_cast<double>(*std::max_element(arrKiB.begin(), arrKiB.end())) / 1024;
}
} // namespace

int main(int argc, char** argv)
{
    int nRepeat = 3;
    std::string strKeep;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        if (a == "--repeat" && i + 1 < argc)
            nRepeat = std::max(1, std::atoi(argv[++i]));
        else if (a == "--keep" && i + 1 < argc)
            strKeep = argv[++i];
        else if (a == "--help" || a == "-h" || (!a.empty() && a[0] == '-'))
        {
            std::fprintf(stderr, "usage: %s [--repeat N] [--keep DIR] [FILE.pdf ...]\n", argv[0]);
            return 2;
        }
        else
            files.push_back(a);
    }

    const std::string bin = BinFolder();
    std::vector<CMeasured> contenders;
#if VORLIX_BENCH_HAS_PATCHED
    contenders.push_back({"patched", {bin + "vorlix-bench-engine-patched"}, {"UTF-8"}});
#endif
#if VORLIX_BENCH_HAS_SYSTEM
    contenders.push_back({"system", {bin + "vorlix-bench-engine-system"}, {"UTF-8"}});
#endif
    contenders.push_back({"pdftotext", {kPdfToText, "-layout", "-eol", "dos", "-enc", "UTF-8"}, {"-"}});
    for (const CMeasured& contender : contenders)
    {
        if (access(contender.arrArgs[0].c_str(), X_OK) != 0)
        {
            std::fprintf(stderr, "%s: cannot run %s%s\n", argv[0], contender.arrArgs[0].c_str(),
                         contender.strName == "pdftotext" ? " (the poppler-utils package)"
                                                          : " (build it first)");
            return 2;
        }
    }
    const auto find = [&contenders](const std::string& strName) -> int
    {
        for (std::size_t i = 0; i < contenders.size(); ++i)
            if (contenders[i].strName == strName)
                return static_cast<int>(i);
        return -1;
    };
    const int nPatched = find("patched"), nSystem = find("system"), nReference = find("pdftotext");

    std::string folder;
    if (!strKeep.empty())
    {
        std::filesystem::create_directories(strKeep);
        folder = std::filesystem::absolute(strKeep).string() + "/";
    }
    else
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vorlix-bench-engine-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
        {
            std::fprintf(stderr, "%s: cannot make a temporary folder: %s\n", argv[0], std::strerror(errno));
            return 2;
        }
        folder = pattern + "/";
    }
    const bool bGenerated = files.empty();
    if (bGenerated && !GenerateCorpus(folder, files))
        return 2;
    const std::string warm = folder + "warm-up.pdf";
    InChild([&] { return GenerateDocument(warm, 2, 20); });

    const int nCore = PinnedCore();
    std::printf("\n");
    if (nPatched >= 0)
        std::printf("patched: the engine built here with its patches\n");
    if (nSystem >= 0)
        std::printf("system: the system's library, poppler %s\n", VORLIX_BENCH_SYSTEM_VERSION);
    std::printf("pdftotext: %s\n", kPdfToText);
    std::printf(
        "cores: %d (sched_getaffinity), %d online; every run pinned to core %d, one at a time; median of %d"
        " alternating rounds%s\n",
        AffinityCores(), OnlineCores(), nCore, nRepeat,
        bGenerated ? " (the long merged document: one round)" : "");
    if (nPatched < 0)
        std::printf(
            "This build links the system's engine (VORLIX_SYSTEM_POPPLER=ON): there is no patched engine "
            "to compare, so the system engine is timed against pdftotext only.\n");
    if (nSystem < 0 && nPatched >= 0)
        std::printf("The system's engine library (pkg-config poppler) was not found when this was built: the "
                    "patched engine is timed against pdftotext only.\n");
    // A program started from here inherits this process's memory until it replaces itself,
    // so its peak is never below that of a program that does nothing.
    const CRun idle = RunPinned({"/bin/true"}, nCore, "/dev/null", "/dev/null");
    std::printf("peak memory of /bin/true started the same way: %.1f MB, the least any run can show\n\n",
                static_cast<double>(idle.nPeakKiB) / 1024);
    // Each program once before the timed runs, so that none is timed loading from the disk.
    for (const CMeasured& contender : contenders)
        RunPinned(contender.Argv(warm), nCore, "/dev/null", "/dev/null");

    std::string header = "document       pages   ms/page:";
    for (const CMeasured& contender : contenders)
        header +=
            std::string(std::max<std::size_t>(10, contender.strName.size() + 1) - contender.strName.size(),
                        ' ') +
            contender.strName;
    if (nPatched >= 0 && nSystem >= 0)
        header += "  patched/system";
    if (nPatched >= 0)
        header += "  patched/pdftotext";
    header += "  peak MB:";
    for (const CMeasured& contender : contenders)
        header += " " + contender.strName;
    header += "  same text";
    std::printf("%s\n", header.c_str());

    bool bFailed = false;
    double dManualRatio = -1, dMergedPatchedMB = -1, dMergedSystemMB = -1;
    for (const std::string& file : files)
    {
        const std::string name = FileName(file);
        std::vector<std::vector<double>> seconds(contenders.size());
        std::vector<std::vector<long>> peaks(contenders.size());
        std::vector<std::string> outputs, errors;
        for (const CMeasured& contender : contenders)
        {
            outputs.push_back(folder + name + "." + contender.strName + ".txt");
            errors.push_back(folder + name + "." + contender.strName + ".err");
            std::filesystem::remove(errors.back());
        }
        bool bRunFailed = false;
        const bool bMerged = bGenerated && name == kMerged;
        // Each round starts with the next program, so that a change of the machine's load
        // falls on all of them alike.
        for (int r = 0; r < (bMerged ? 1 : nRepeat) && !bRunFailed; ++r)
            for (std::size_t k = 0; k < contenders.size(); ++k)
            {
                const std::size_t i = (static_cast<std::size_t>(r) + k) % contenders.size();
                const CRun run = RunPinned(contenders[i].Argv(file), nCore, outputs[i], errors[i]);
                if (run.nStatus != 0)
                {
                    std::printf("%-14s FAILED: %s exited with %d: %s\n", name.c_str(),
                                contenders[i].strName.c_str(), run.nStatus, LastLines(errors[i]).c_str());
                    bRunFailed = true;
                    break;
                }
                seconds[i].push_back(run.dSeconds);
                peaks[i].push_back(run.nPeakKiB);
            }
        if (bRunFailed)
        {
            bFailed = true;
            continue;
        }
        const int nPages = CountFormFeeds(outputs[static_cast<std::size_t>(nReference)]);
        std::string line;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%-14s %5d           ", name.c_str(), nPages);
        line += buf;
        for (std::size_t i = 0; i < contenders.size(); ++i)
        {
            std::snprintf(buf, sizeof buf, "%*.2f",
                          static_cast<int>(std::max<std::size_t>(10, contenders[i].strName.size() + 1)),
                          MsPerPage(seconds[i], nPages));
            line += buf;
        }
        if (nPatched >= 0 && nSystem >= 0)
        {
            const double dRatio = MedianRatio(seconds[static_cast<std::size_t>(nPatched)],
                                              seconds[static_cast<std::size_t>(nSystem)]);
            if (bGenerated && name == kManual)
                dManualRatio = dRatio;
            std::snprintf(buf, sizeof buf, "%16.3f", dRatio);
            line += buf;
        }
        if (nPatched >= 0)
        {
            std::snprintf(buf, sizeof buf, "%20.3f",
                          MedianRatio(seconds[static_cast<std::size_t>(nPatched)],
                                      seconds[static_cast<std::size_t>(nReference)]));
            line += buf;
        }
        if (bMerged && nPatched >= 0 && nSystem >= 0)
        {
            dMergedPatchedMB = PeakMB(peaks[static_cast<std::size_t>(nPatched)]);
            dMergedSystemMB = PeakMB(peaks[static_cast<std::size_t>(nSystem)]);
        }
        line += "          ";
        for (std::size_t i = 0; i < contenders.size(); ++i)
        {
            std::snprintf(buf, sizeof buf, " %*.1f", static_cast<int>(contenders[i].strName.size()),
                          PeakMB(peaks[i]));
            line += buf;
        }
        // Every text against pdftotext's, the distribution's own output.
        std::string differences;
        for (std::size_t i = 0; i < contenders.size(); ++i)
        {
            if (static_cast<int>(i) == nReference)
                continue;
            const long long nAt = FirstDifference(outputs[i], outputs[static_cast<std::size_t>(nReference)]);
            if (nAt >= 0)
                differences += " " + contenders[i].strName + " differs from pdftotext at byte " +
                               std::to_string(nAt) + ";";
        }
        line += differences.empty() ? "  yes" : "  MISMATCH:" + differences;
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        if (!differences.empty())
        {
            bFailed = true;
            std::printf("               the texts are kept in %s\n", folder.c_str());
            strKeep = folder;
        }
        else
            for (std::size_t i = 0; i < contenders.size(); ++i)
                std::filesystem::remove(outputs[i]);
    }
    std::printf("(ms/page: median wall time of a run over the pages; ratios: median over the rounds of the"
                " ratio of the two runs of a round; peak MB: the largest resident set of a run)\n\n");

    // The rules compare the patched engine with the unpatched one on generated documents.
    const char* const pNotMeasured = nPatched < 0  ? ", this build has no patched engine to compare"
                                     : nSystem < 0 ? ", this build has no unpatched engine to compare"
                                     : !bGenerated ? ", run without files to generate it"
                                                   : "";
    if (dManualRatio < 0)
        std::printf("1,000-page text-heavy document: time not measured%s (rule: at most %.2f)\n",
                    pNotMeasured, kRule);
    else
    {
        const bool bHeld = dManualRatio <= kRule;
        std::printf("1,000-page text-heavy document: patched takes %.2f of the unpatched engine's time"
                    " (rule: at most %.2f): %s\n",
                    dManualRatio, kRule, bHeld ? "held" : "BROKEN");
        bFailed = bFailed || !bHeld;
    }
    if (dMergedPatchedMB <= 0 || dMergedSystemMB <= 0)
        std::printf("5,000-page document, new fonts on every page: peak memory not measured%s (rule: within"
                    " 10%%)\n",
                    pNotMeasured);
    else
    {
        const double dRatio = dMergedPatchedMB / dMergedSystemMB;
        const bool bHeld = dRatio <= kMemoryRule;
        std::printf("5,000-page document, new fonts on every page: patched peaks at %.1f MB, %.2f times the"
                    " unpatched engine's %.1f MB (rule: within 10%%, at most %.2f): %s\n",
                    dMergedPatchedMB, dRatio, dMergedSystemMB, kMemoryRule, bHeld ? "held" : "BROKEN");
        bFailed = bFailed || !bHeld;
    }
    if (strKeep.empty())
        std::filesystem::remove_all(folder);
    return bFailed ? 1 : 0;
}
