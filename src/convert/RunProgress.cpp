// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/RunProgress.h"

#include "app/TextFormat.h"

#include <algorithm>

// Turns the job's reports into the two things a progress window shows, a text and a fraction. A
// started file gets a share of 0 in m_mapUnderWay, page reports raise it, and FileFinished trades
// it for one whole file in m_nFinished. The page counters belong to the file started last alone,
// so reports of files beside it move the fraction but not the text.
void CRunProgress::FileStarted(int nIndex, int nCount, const std::string& strName)
{
    m_nCount = nCount;
    m_nCurrent = nIndex;
    m_strName = strName;
    m_nPagesDone = 0;
    m_nPages = 0;
    m_nRecognising = 0;
    m_mapUnderWay[nIndex] = 0;
}

void CRunProgress::PageProgress(int nIndex, int nDone, int nTotal)
{
    if (nTotal <= 0)
        return;
    // Reports of a file that has ended may still arrive behind its end.
    if (const auto it = m_mapUnderWay.find(nIndex); it != m_mapUnderWay.end())
        it->second = std::clamp(static_cast<double>(nDone) / nTotal, 0.0, 1.0);
    if (nIndex == m_nCurrent)
    {
        m_nPagesDone = nDone;
        m_nPages = nTotal;
        m_nRecognising = 0;
    }
}

void CRunProgress::PageRecognising(int nIndex, int nPage, int nTotal)
{
    // The share in the map stays as it is: a page counts towards the fraction when it is done.
    if (nIndex != m_nCurrent || nTotal <= 0)
        return;
    m_nRecognising = nPage;
    m_nPages = nTotal;
}

void CRunProgress::FileFinished(int nIndex)
{
    // Were the share left in, the file would count twice in Fraction.
    m_mapUnderWay.erase(nIndex);
    ++m_nFinished;
}

std::string CRunProgress::Text() const
{
    if (m_nCurrent < 0)
        return {};
    std::string text = "File " + CTextFormat::FormatThousands(m_nCurrent + 1) + " of " +
                       CTextFormat::FormatThousands(m_nCount) + ": " + m_strName;
    if (m_nRecognising > 0)
        text += "\nRecognising page " + CTextFormat::FormatThousands(m_nRecognising) + " of " +
                CTextFormat::FormatThousands(m_nPages);
    else if (m_nPages > 0)
        text += "\nPage " + CTextFormat::FormatThousands(m_nPagesDone) + " of " +
                CTextFormat::FormatThousands(m_nPages);
    return text;
}

double CRunProgress::Fraction() const
{
    if (m_nCount <= 0)
        return 0;
    // With 4 files, one finished and two under way at 0.5 and 0.25, this gives 1.75 / 4 = 0.4375.
    double done = m_nFinished;
    for (const auto& [nIndex, share] : m_mapUnderWay)
        done += share;
    return std::clamp(done / m_nCount, 0.0, 1.0);
}
