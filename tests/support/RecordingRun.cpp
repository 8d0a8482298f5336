// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/RecordingRun.h"

#include "convert/ConvertJob.h"
#include "convert/ConvertTexts.h"
#include "convert/EntryOutcome.h"

namespace
{
// Turns the outcome of a queue entry into one event text, so that tests can compare plain strings.
// A written file with a warning gives, for entry 0, "outcome:0:written:PATH|warning:TEXT"; without
// one the last part is left out.
std::string OutcomeText(int nEntry, const CEntryOutcome& outcome)
{
    std::string text = "outcome:" + std::to_string(nEntry) + ":";
    switch (outcome.eKind)
    {
    case CEntryOutcome::EKind::None:
        return text + "none";
    case CEntryOutcome::EKind::Written:
        return text + "written:" + outcome.strOutputPath +
               (outcome.strWarning.empty() ? "" : "|warning:" + outcome.strWarning);
    case CEntryOutcome::EKind::Refused:
        return text + "refused:" + outcome.strMessage;
    case CEntryOutcome::EKind::RangeRefused:
        return text + "range:" + outcome.strMessage;
    case CEntryOutcome::EKind::Failed:
        return text + "failed:" + outcome.strMessage;
    case CEntryOutcome::EKind::Stopped:
        return text + "stopped";
    case CEntryOutcome::EKind::NotReached:
        return text + "not reached";
    case CEntryOutcome::EKind::UpToDate:
        return text + "up to date:" + outcome.strOutputPath;
    }
    // Reached only by a value that none of the cases names; the event then ends after the entry
    // number.
    return text;
}
} // namespace

// Call this before the job starts, or its first events are missed. The connections end with the
// job but the handlers hold this recorder, so it must outlive whatever the job still sends. Direct
// connections run each handler at once on the emitting thread, which keeps signals in order with
// calls made straight to the run.
void CRecordingRun::Attach(CConvertJob& job)
{
    job.SetMessageHandler([this](int, const std::string& strText) { ShowMessage(strText); });
    QObject::connect(
        &job, &CConvertJob::FileStarted, &job,
        [this](int, int, const QString& strName)
        {
            std::string text = ConvertTexts::kConverting;
            // The text must contain "%s": without it find returns npos and replace throws
            // std::out_of_range.
            SetMessageText(text.replace(text.find("%s"), 2, strName.toStdString()));
        },
        Qt::DirectConnection);
    QObject::connect(
        &job, &CConvertJob::FileFinished, &job,
        [this](int, int nEntry, const CEntryOutcome& outcome) { Record(OutcomeText(nEntry, outcome)); },
        Qt::DirectConnection);
    QObject::connect(
        &job, &CConvertJob::RunFinished, &job,
        [this](int, bool bCompleted)
        {
            // A run that did not complete records nothing here, so a test can tell it by the
            // missing "stop" and "end".
            if (!bCompleted)
                return;
            SetMessageText(ConvertTexts::kFinished);
            Record("stop");
            Record("end");
        },
        Qt::DirectConnection);
}

void CRecordingRun::Record(const std::string& strEvent)
{
    // Takes the lock itself, and the mutex is not recursive, so a caller must not hold it already.
    std::lock_guard lock(m_mutex);
    m_arrEvents.push_back(strEvent);
}

void CRecordingRun::SetMessageText(const std::string& strText)
{
    Record("text:" + strText);
}

void CRecordingRun::ShowMessage(const std::string& strText)
{
    Record("show:" + strText);
}

void CRecordingRun::PageDone(int nDone, int nTotal)
{
    Record("pages:" + std::to_string(nDone) + "/" + std::to_string(nTotal));
}

void CRecordingRun::PageRecognising(int nPage, int nTotal)
{
    Record("recognising:" + std::to_string(nPage) + "/" + std::to_string(nTotal));
}

std::vector<std::string> CRecordingRun::Events() const
{
    // The copy is made under the lock, so the caller can go through it while other threads go on
    // recording.
    std::lock_guard lock(m_mutex);
    return m_arrEvents;
}

std::vector<std::string> CRecordingRun::Shown() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> shown;
    for (const auto& e : m_arrEvents)
        if (e.rfind("show:", 0) == 0)
            shown.push_back(e.substr(5));
    return shown;
}

std::vector<std::string> CRecordingRun::Outcomes() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> outcomes;
    for (const auto& e : m_arrEvents)
        if (e.rfind("outcome:", 0) == 0)
            outcomes.push_back(e);
    return outcomes;
}
