// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/VorlixRIV2AzovView.h"

#include <QObject>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace TestUtil
{
// Starts a run of the view's as start() does and serves this thread's events until it has
// ended (the run goes on behind the progress window while the view returns at once).
inline void RunAndWait(CVorlixRIV2AzovView& view, const std::function<void()>& start)
{
    bool bStarted = false, bEnded = false;
    QObject guard;
    QObject::connect(&view, &CVorlixRIV2AzovView::RunningChanged, &guard,
                     [&](bool bRunning) { (bRunning ? bStarted : bEnded) = true; });
    start();
    ASSERT_TRUE(bStarted) << "no run was started";
    EXPECT_TRUE(QTest::qWaitFor([&bEnded] { return bEnded; }, 120000)) << "the run did not end";
}
} // namespace TestUtil
