/*
 * Converts the first item of the job, records its outcome and then closes the run, unless the page
 * range was refused.
 */
#include "convert/ConvertItemThread.h"

#include "app/VorlixRIV2AzovApp.h"
#include "convert/ConvertFile.h"
#include "convert/ConvertJob.h"
#include "convert/ConvertTexts.h"
#include "convert/EntryOutcome.h"
#include "convert/IConvertRun.h"
#include "platform/ShellService.h"
#include "platform/StopEvent.h"

int ConvertItemThread(CConvertJob& job)
{
    // No file counts as a failure here, and is tested before the stop signal, so an empty job
    // gives -1 even when stopped.
    if (job.items.empty())
        return -1;
    if (job.stop.IsSet())
        return 0;
    const CConvertItem& item = job.items.front();
    const CConvertResult result = ConvertFile(job.app, job.run, item.strSourcePath, item.rule);
    job.run.SetOutcome(item.nEntry, CEntryOutcome::FromResult(result));
    // Only a refused range skips the closing steps; a file that failed for another reason still
    // gets the final message and EndRun.
    if (result.eOutcome == EConvertOutcome::RangeRefused)
        return -1;
    job.run.SetMessageText(ConvertTexts::kFinished);
    job.run.StopBusy();
    // Only what this run wrote is opened: a refused file may have an old text file.
    if (job.app.m_nOpenResult == 1 && result.bWritten)
        CShellService::Execute(CShellService::Verb::Open, result.strOutputPath);
    job.run.EndRun();
    return 0;
}
