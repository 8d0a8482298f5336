// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

// A line at the bottom of a terminal that says how far a run is and redraws itself in
// place: files done of the total, pages a second, time left. Other output clears it first
// and it comes back with the next redraw. Not thread-safe: its owner serialises the calls.
class CProgressLine
{
public:
    using Clock = std::chrono::steady_clock;

    CProgressLine(std::FILE* pTerminal, int nFiles, Clock::time_point start = Clock::now())
        : m_pTerminal(pTerminal), m_nFiles(nFiles), m_start(start)
    {
    }

    // The figures of the moment; draws when the last drawing is more than a tenth of a second
    // old, or at once with bNow.
    void Update(int nFilesDone, long long nPagesDone, bool bNow = false);
    // Removes the line, so that other output starts at the beginning of an empty line.
    void Clear();

    // "37 of 1,204 files, 212 pages/s, 1:42 left" after dSeconds.
    static std::string Text(int nFilesDone, int nFiles, long long nPagesDone, double dSeconds);

private:
    std::FILE* m_pTerminal;
    int m_nFiles;
    Clock::time_point m_start;
    Clock::time_point m_drawn{};
    bool m_bShown = false;
};
