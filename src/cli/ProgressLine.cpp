// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ProgressLine.h"

#include "app/TextFormat.h"

#include <cmath>

// Formats how far a run is and keeps that text on one terminal line. Update measures the seconds
// since the start, has Text make the words and notes when it drew. Clear erases the line and
// resets the shown flag, so the next Update draws at once.
std::string CProgressLine::Text(int nFilesDone, int nFiles, long long nPagesDone, double dSeconds)
{
    std::string text = CTextFormat::FormatThousands(nFilesDone) + " of " +
                       CTextFormat::FormatThousands(nFiles) + (nFiles == 1 ? " file" : " files");
    if (dSeconds >= 0.5)
        text.append(", ")
            .append(CTextFormat::FormatThousands(std::llround(static_cast<double>(nPagesDone) / dSeconds)))
            .append(" pages/s");
    // The files to come at the pace of those done so far.
    if (nFilesDone > 0 && nFilesDone < nFiles)
    {
        // The average time per finished file times the files left: 10 of 40 files after 20 s gives
        // 20 / 10 * 30 = 60, shown as "1:00 left".
        const long long nLeft = std::llround(dSeconds / nFilesDone * (nFiles - nFilesDone));
        char left[32];
        if (nLeft >= 3600)
            std::snprintf(left, sizeof left, "%lld:%02lld:%02lld", nLeft / 3600, nLeft / 60 % 60, nLeft % 60);
        else
            std::snprintf(left, sizeof left, "%lld:%02lld", nLeft / 60, nLeft % 60);
        text.append(", ").append(left).append(" left");
    }
    return text;
}

void CProgressLine::Update(int nFilesDone, long long nPagesDone, bool bNow)
{
    const Clock::time_point now = Clock::now();
    // A skipped call leaves m_drawn alone, so the tenth of a second counts from the last real
    // drawing.
    if (!bNow && m_bShown && now - m_drawn < std::chrono::milliseconds(100))
        return;
    m_drawn = now;
    const double dSeconds = std::chrono::duration<double>(now - m_start).count();
    // Back to the line's start, erase it, write it anew.
    std::fprintf(m_pTerminal, "\r\033[K%s", Text(nFilesDone, m_nFiles, nPagesDone, dSeconds).c_str());
    std::fflush(m_pTerminal);
    m_bShown = true;
}

void CProgressLine::Clear()
{
    if (!m_bShown)
        return;
    std::fputs("\r\033[K", m_pTerminal);
    std::fflush(m_pTerminal);
    m_bShown = false;
}
