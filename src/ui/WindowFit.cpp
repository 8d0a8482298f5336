// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowFit.h"

#include <QRegion>

#include <algorithm>

QSize CWindowFit::MinimumSize(const QSize& sizeAvailable, const QSize& sizeFrame)
{
    // The title bar and the bottom border are taken from the height, so that the lower part
    // stays on the screen. The side borders are a few pixels: the content keeps the width
    // the ribbon is laid out for wherever the screen is that wide.
    const QSize sizeRoom(sizeAvailable.width(), sizeAvailable.height() - sizeFrame.height());
    return kPreferredMinimum.boundedTo(sizeRoom.expandedTo(QSize(0, 0)));
}

QRect CWindowFit::PlaceOnScreens(const QRect& rcFrame, const QList<QRect>& arrAvailable)
{
    if (arrAvailable.isEmpty() || rcFrame.isEmpty())
        return rcFrame;
    QRegion free;
    for (const QRect& rc : arrAvailable)
        free += rc;
    if ((QRegion(rcFrame) - free).isEmpty())
        return rcFrame;

    const QRect* pBest = &arrAvailable.first();
    qint64 nBestArea = 0;
    for (const QRect& rc : arrAvailable)
    {
        const QRect rcCommon = rc.intersected(rcFrame);
        const qint64 nArea = qint64(rcCommon.width()) * rcCommon.height();
        if (nArea > nBestArea)
        {
            nBestArea = nArea;
            pBest = &rc;
        }
    }
    const QRect& rcScreen = *pBest;
    const QSize size = rcFrame.size().boundedTo(rcScreen.size());
    const int x = std::clamp(rcFrame.x(), rcScreen.left(), rcScreen.right() + 1 - size.width());
    const int y = std::clamp(rcFrame.y(), rcScreen.top(), rcScreen.bottom() + 1 - size.height());
    return QRect(QPoint(x, y), size);
}
