// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/RunController.h"
#include "ui/VorlixRIV2AzovView.h"

#include <QEventLoop>

#include <functional>

// Runs the checked rows of the view as Start Convert does and serves the window's events
// until the run has ended; onStarted is called once the run's job has started.
inline void RunInWindow(CVorlixRIV2AzovView& view, const std::function<void()>& onStarted = {})
{
    QEventLoop loop;
    QObject::connect(&view, &CVorlixRIV2AzovView::RunningChanged, &loop,
                     [&loop](bool bRunning)
                     {
                         if (!bRunning)
                             loop.quit();
                     });
    QMetaObject::Connection started;
    if (onStarted)
        started =
            QObject::connect(&view, &CVorlixRIV2AzovView::RunStarted, &loop, [&onStarted] { onStarted(); });
    view.RunConvertDialog(true, 0);
    if (view.RunController() && view.RunController()->IsRunning())
        loop.exec();
}
