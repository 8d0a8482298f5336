// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchSupport.h"

#include "support/PdfBuilder.h"

#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sched.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

// Starts external programs, times callables, condenses the timings into medians and reads this
// process's load and memory figures from the system. Alternate drives a comparison: it runs each
// contender's preparation untimed, passes its run to Seconds, and the per-round times can then go
// to MedianRatio. Programs are started in two ways, with posix_spawn in Run where the start itself
// is measured and with QProcess in Capture where the output is wanted. Failures come back as plain
// values such as -1, 0, false or an empty string, not as exceptions of its own.
extern char** environ;

namespace BenchSupport
{

int Run(const std::vector<std::string>& arrArgv, const std::string& strErrorFile)
{
    // posix_spawn rather than QProcess: no pipes and no event loop, so the start of a
    // program costs the same for our programs and for the peers.
    std::vector<char*> argv;
    // The pointers borrow the strings of arrArgv, which outlive the call. The cast is needed
    // because posix_spawnp takes char* const[].
    for (const std::string& arg : arrArgv)
        argv.push_back(const_cast<char*>(arg.c_str()));
    // The argument array must end with a null pointer, which is how its length is found.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (strErrorFile.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    else
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, strErrorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself and does not report through errno.
    const int nError = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (nError != 0)
        return -1;
    int nStatus = 0;
    // A signal can interrupt the wait; repeating it on EINTR keeps the child from being left
    // unreaped.
    while (waitpid(pid, &nStatus, 0) < 0)
    {
        if (errno != EINTR)
            return -1;
    }
    // An exit status lies between 0 and 255, so -1 cannot be mistaken for one.
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

std::string Capture(const std::vector<std::string>& arrArgv)
{
    if (arrArgv.empty())
        return {};
    QStringList args;
    for (std::size_t i = 1; i < arrArgv.size(); ++i)
        args << QString::fromStdString(arrArgv[i]);
    QProcess p;
    p.start(QString::fromStdString(arrArgv[0]), args);
    // -1 waits without a time limit. The exit code is not examined, so a program that ends
    // normally with a nonzero code still has its output returned.
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return p.readAllStandardOutput().toStdString();
}

double Seconds(const std::function<void()>& fn)
{
    // The steady clock is not moved by changes of the system time.
    const auto t0 = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double Median(std::vector<double> arrValues)
{
    if (arrValues.empty())
        return 0;
    std::sort(arrValues.begin(), arrValues.end());
    const std::size_t n = arrValues.size();
    // {3, 1, 2} gives the middle value 2; {1, 2, 3, 4} gives (2 + 3) / 2 = 2.5.
    return n % 2 ? arrValues[n / 2] : (arrValues[n / 2 - 1] + arrValues[n / 2]) / 2;
}

std::vector<std::vector<double>> Alternate(int nRounds, const std::vector<CContender>& arrContenders)
{
    const std::size_t nCount = arrContenders.size();
    std::vector<std::vector<double>> times(nCount);
    for (int r = 0; r < nRounds; ++r)
    {
        for (std::size_t k = 0; k < nCount; ++k)
        {
            // With three contenders round 0 runs 0, 1, 2, round 1 runs 1, 2, 0 and round 2 runs 2,
            // 0, 1.
            const std::size_t i = (static_cast<std::size_t>(r) + k) % nCount;
            // An empty std::function throws when called, so a contender without preparation is
            // skipped here.
            if (arrContenders[i].fnPrepare)
                arrContenders[i].fnPrepare();
            times[i].push_back(Seconds(arrContenders[i].fnRun));
        }
    }
    return times;
}

double MedianRatio(const std::vector<double>& arrOurs, const std::vector<double>& arrPeer)
{
    std::vector<double> ratios;
    // Times are paired by round up to the shorter list, and a peer time of 0 is left out to avoid
    // the division. Ours {2, 6} against {1, 2} gives the ratios 2 and 3, median 2.5.
    for (std::size_t i = 0; i < arrOurs.size() && i < arrPeer.size(); ++i)
        if (arrPeer[i] > 0)
            ratios.push_back(arrOurs[i] / arrPeer[i]);
    return Median(ratios);
}

bool GenerateDocument(const std::string& strPath, int nPages, int nLines)
{
    CPdfBuilder pdf;
    const int f = pdf.AddSimpleFont("Helvetica");
    const int g = pdf.AddSimpleFont("Times-Roman");
    for (int p = 1; p <= nPages; ++p)
    {
        std::vector<CPdfBuilder::Text> texts;
        for (int l = 0; l < nLines; ++l)
        {
            const double y = 760 - l * 14.0;
            texts.push_back(
                {f, 50, y, 10, "Line " + std::to_string(l) + " of page " + std::to_string(p) + ":"});
            texts.push_back({g, 160, y, 10, "the quick brown fox jumps over the lazy dog 0123456789"});
            texts.push_back({f, 470, y, 10, std::to_string(p * 1000 + l)});
        }
        pdf.AddPage(texts);
    }
    return pdf.Save(strPath);
}

int PageCount(const std::string& strPath)
{
    // atoi turns the empty text of a failed Capture into 0.
    return std::atoi(Capture({"qpdf", "--show-npages", strPath}).c_str());
}

std::string ReadFile(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string FileName(const std::string& strPath)
{
    const auto slash = strPath.rfind('/');
    return slash == std::string::npos ? strPath : strPath.substr(slash + 1);
}

int AffinityCores()
{
    cpu_set_t set;
    // The call fails when the machine's CPU mask is larger than cpu_set_t; the online count then
    // stands in.
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    return OnlineCores();
}

int OnlineCores()
{
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<int>(n) : 1;
}

double LoadAverage()
{
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : 0;
}

namespace
{
// Matches the field name with its colon at the start of a line. atol skips the blanks and stops at
// the unit, so "VmRSS:  5120 kB" gives 5120.
long StatusKiB(const std::string& strField)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(strField + ":", 0) == 0)
            return std::atol(line.c_str() + strField.size() + 1);
    return 0;
}
} // namespace

long PeakMemoryKiB()
{
    return StatusKiB("VmHWM");
}

long CurrentMemoryKiB()
{
    return StatusKiB("VmRSS");
}

bool ResetPeakMemory()
{
    // "5" resets the peak resident set size to the current one.
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    // The kernel sees the write only at the flush, so a refusal shows in the stream state only
    // after it.
    out.flush();
    return static_cast<bool>(out);
}
} // namespace BenchSupport
