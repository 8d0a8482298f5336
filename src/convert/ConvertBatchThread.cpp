/*
 * Converts a batch one file after another on the calling thread. Text file names for the whole
 * list are settled first, then each file is converted and its outcome recorded under its queue
 * entry. A stop or a refused page range returns from inside the loop, so the closing steps run
 * only once the loop has gone through the list.
 */
#include "convert/ConvertBatchThread.h"

#include "app/Path.h"
#include "app/VorlixRIV2AzovApp.h"
#include "convert/ConvertFile.h"
#include "convert/ConvertJob.h"
#include "convert/ConvertTexts.h"
#include "convert/EntryOutcome.h"
#include "convert/IConvertRun.h"
#include "convert/OutputNames.h"
#include "platform/ShellService.h"
#include "platform/StopEvent.h"

int ConvertBatchThread(CConvertJob& job)
{
    if (job.items.empty())
        return 0;
    std::vector<std::string> sources;
    for (const auto& item : job.items)
        sources.push_back(item.strSourcePath);
    // Needs the full list of sources, since a name clash shows only across files; outputs[i]
    // belongs to job.items[i], so both must keep the same order.
    const std::vector<std::string> outputs = COutputNames::Assign(job.app, sources);

    // The text files this run wrote, in order.
    std::vector<std::string> arrResultPaths;
    for (std::size_t i = 0; i < job.items.size(); ++i)
    {
        const CConvertItem& item = job.items[i];
        if (job.stop.IsSet())
            return 0;
        const CConvertResult result =
            ConvertFile(job.app, job.run, item.strSourcePath, item.rule, outputs[i]);
        // Recorded before the range check, so that the refused file's entry gets its outcome too.
        job.run.SetOutcome(item.nEntry, CEntryOutcome::FromResult(result));
        if (result.eOutcome == EConvertOutcome::RangeRefused)
            return -1;
        if (result.bWritten)
            arrResultPaths.push_back(result.strOutputPath);
    }
    job.run.SetMessageText(ConvertTexts::kFinished);
    job.run.StopBusy();
    if (job.app.m_nOpenResult == 1 && !arrResultPaths.empty())
    {
        const std::string& first = arrResultPaths.front();
        // Counts the files asked for, not those written: three items with one text file written
        // still open the folder.
        if (job.items.size() == 1)
            CShellService::Execute(CShellService::Verb::Open, first);
        else
        {
            const std::string folder = CPath(first).GetFolder();
            CShellService::Execute(CShellService::Verb::Explore,
                                   folder.empty() ? std::string("./") : folder + "/");
        }
    }
    job.run.EndRun();
    return 0;
}
