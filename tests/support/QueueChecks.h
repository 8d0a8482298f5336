// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/VorlixRIV2AzovApp.h"
#include "convert/ConvertQueue.h"
#include "convert/DocumentInspector.h"
#include "convert/RunPlan.h"
#include "convert/SettingsRunPlan.h"

#include <QTest>

namespace TestUtil
{
// Runs the event loop until every document added to the queue has been checked by its
// worker; false when that takes more than a minute.
inline bool WaitForChecks(const CConvertQueue& queue)
{
    return QTest::qWaitFor([&queue] { return !queue.IsInspecting(); }, 60000);
}
} // namespace TestUtil

// The documents added to a queue checked by worker processes, as the window has them
// checked: the worker program and settings of app, answers on this thread.
class CQueueChecks
{
public:
    CQueueChecks(CConvertQueue& queue, const CVorlixRIV2AzovApp& app)
        : CQueueChecks(queue, CSettingsRunPlan::WorkerSettings(app))
    {
    }
    // Checked by the worker program of settings, each document within nTimeLimit seconds.
    CQueueChecks(CConvertQueue& queue, const CWorkerClient::CSettings& settings,
                 int nTimeLimit = CRunPlan::kBaseSeconds)
        : m_queue(queue), m_inspector(2)
    {
        m_inspector.SetWorkerSettings(settings);
        m_inspector.SetTimeLimit(nTimeLimit);
        QObject::connect(&m_inspector, &CDocumentInspector::Inspected,
                         [&queue](int nId, const CInspectResult& result) { queue.OnInspected(nId, result); });
        queue.SetInspector([this](int nId, const std::string& strPath) { m_inspector.Inspect(nId, strPath); },
                           [this](const std::vector<int>& arrIds) { m_inspector.Cancel(arrIds); });
    }
    ~CQueueChecks() { m_queue.SetInspector({}, {}); }
    CQueueChecks(const CQueueChecks&) = delete;
    CQueueChecks& operator=(const CQueueChecks&) = delete;

    bool Wait() const { return TestUtil::WaitForChecks(m_queue); }

private:
    CConvertQueue& m_queue;
    CDocumentInspector m_inspector;
};
