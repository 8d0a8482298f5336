// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

// What the benchmark programs share: starting programs the same way for every contender,
// timing, medians of alternating runs, generated documents and the process's peak memory.
namespace BenchSupport
{
// Runs a program (looked up in PATH) with its arguments and waits for it; its standard
// output is dropped and its standard error goes to strErrorFile (appended), or is dropped
// when that is empty. Returns the exit status, or -1 when it could not be started or
// ended by a signal.
int Run(const std::vector<std::string>& arrArgv, const std::string& strErrorFile = std::string());
// Runs a program and returns what it wrote to standard output; empty on failure.
std::string Capture(const std::vector<std::string>& arrArgv);

double Seconds(const std::function<void()>& fn);
double Median(std::vector<double> arrValues);

// One contender of an alternating measurement: Prepare (not timed) clears what the
// previous run left, Run is timed.
struct CContender
{
    std::string strName;
    std::function<void()> fnPrepare;
    std::function<void()> fnRun;
};
// Runs the contenders nRounds times, one after another in every round and starting each
// round with the next one, so that a change of the machine's load falls on all of them
// alike. Returns the times of each contender, one per round.
std::vector<std::vector<double>> Alternate(int nRounds, const std::vector<CContender>& arrContenders);
// The median over the rounds of ours / peer.
double MedianRatio(const std::vector<double>& arrOurs, const std::vector<double>& arrPeer);

// A document of nPages pages with nLines lines of three text columns in two fonts.
bool GenerateDocument(const std::string& strPath, int nPages, int nLines);
// The page count of a PDF file as qpdf reports it, 0 when it cannot tell.
int PageCount(const std::string& strPath);

std::string ReadFile(const std::string& strPath);
// The file name after the last slash.
std::string FileName(const std::string& strPath);
// The cores this process may run on and the machine's online cores.
int AffinityCores();
int OnlineCores();
double LoadAverage();

// The peak resident memory of this process in KiB (VmHWM), 0 when unknown.
long PeakMemoryKiB();
long CurrentMemoryKiB();
// Lowers the peak to the current resident memory; false when the system does not allow it.
bool ResetPeakMemory();
} // namespace BenchSupport
