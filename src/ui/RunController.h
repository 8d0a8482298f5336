// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/ConvertJob.h"
#include "convert/RunPlan.h"
#include "convert/RunSummary.h"
#include "ui/DialogConvert.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <memory>
#include <vector>

class CConvertQueue;
class CRunPasswords;
class CVorlixRIV2AzovApp;
struct CEntryOutcome;
class QWidget;

// The window's conversion runs. Start decides what to convert from the queue's entries and
// the settings of that moment (the plan), starts the run's job, which it owns, and shows the
// progress window over the main window watching it; it returns at once. While the run goes
// on, each file's outcome goes into its queue entry and the run's summary, messages and
// password questions go to the message service, and when the run has ended the progress
// window closes and Finished is sent.
class CRunController : public QObject
{
    Q_OBJECT
public:
    // The progress window belongs to pOwner's window.
    CRunController(CVorlixRIV2AzovApp& app, CConvertQueue& queue, QWidget* pOwner);
    // Stops a run that goes on and waits for its job.
    ~CRunController() override;

    // The plan of a run of the items under the window's settings: text files as the items
    // give them, or by the output rule where an item gives none; the Jobs setting (0: one
    // worker per core), the time limit, text recognition and its languages, the worker program
    // beside the program's executables. The one place the window makes a plan.
    static CRunPlan MakePlan(const CVorlixRIV2AzovApp& app, std::vector<CConvertItem> items);

    // Starts a run of the checked entries (bBatch), of entry nItem alone by its own range, or,
    // with arrEntries, of those entries by the batch rule. False when nothing was started (a
    // run goes on, or there is no such entry): Finished is not sent then.
    bool Start(bool bBatch, int nItem, const std::vector<int>& arrEntries = {});
    // Ends the run at once, as the progress window's Stop button does.
    void Stop();
    bool IsRunning() const { return m_pJob != nullptr; }

    // The job of the run that goes on, null between runs.
    CConvertJob* Job() const { return m_pJob.get(); }
    // The progress window of the run that goes on, or of the last one; null before the first.
    CDialogConvert* ProgressWindow() const { return m_pProgress; }
    // What became of each file of the run, in run order; complete once the run has ended.
    const CRunSummary& Summary() const { return m_summary; }
    // The last run's result once it has ended (0 finished or stopped, -1 refused).
    int Result() const { return m_nResult; }

Q_SIGNALS:
    // The job is about to start: connected to now, its signals tell the whole run.
    void Started(CConvertJob* pJob);
    // The run has ended and its progress window has closed.
    void Finished(int nResult, bool bCompleted);

private:
    void OnFileFinished(int nIndex, const CEntryOutcome& outcome);
    void OnRunFinished(int nResult, bool bCompleted);

    CVorlixRIV2AzovApp& m_app;
    CConvertQueue& m_queue;
    QWidget* m_pOwner;
    std::unique_ptr<CConvertJob> m_pJob;
    QPointer<CDialogConvert> m_pProgress;
    std::vector<int> m_arrEntryIds; // the queue entry of each file of the run, by id
    CRunSummary m_summary;
    std::unique_ptr<CRunPasswords> m_pPasswords; // asked on the run's threads, one question at a time
    std::atomic<bool> m_bQuiet{false};           // the user chose not to stop for further problems
    int m_nResult = 0;
};
