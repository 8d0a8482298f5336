#include "convert/ConvertBatchThread.h"

#include "app/Path.h"
#include "app/VorlixRIV2AzovApp.h"
#include "convert/ConvertFile.h"
#include "convert/ConvertJob.h"
#include "convert/ConvertQueue.h"
#include "convert/ConvertTexts.h"
#include "convert/IConvertRun.h"
#include "convert/OutputNames.h"
#include "platform/ShellService.h"
#include "platform/StopEvent.h"

int ConvertBatchThread(CConvertJob& job)
{
    job.queue.m_arrResultPaths.clear();
    const auto entries = job.queue.m_arrConvertPaths;
    if (entries.empty())
        return 0;
    std::vector<std::string> sources;
    for (const auto& entry : entries)
        sources.push_back(entry.second);
    const std::vector<std::string> outputs = COutputNames::Assign(job.app, sources);

    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        const auto& [nRow, strSource] = entries[i];
        if (job.stop.IsSet())
            return 0;
        job.queue.m_mapWrittenPaths.erase(strSource);
        const CConvertResult result =
            ConvertFile(job.app, job.run, strSource, CRangeRules::Batch(strSource), outputs[i]);
        if (result.eOutcome == EConvertOutcome::RangeRefused)
            return -1;
        // Only a text file this run wrote is offered as the row's result.
        if (result.bWritten)
        {
            job.queue.m_arrResultPaths.push_back(result.strOutputPath);
            job.queue.m_mapWrittenPaths[strSource] = result.strOutputPath;
            job.run.SetRowButtonCaption(nRow, "Open Result");
        }
    }
    job.run.SetMessageText(ConvertTexts::kFinished);
    job.run.StopBusy();
    if (job.app.m_nOpenResult == 1 && !job.queue.m_arrResultPaths.empty())
    {
        const std::string& first = job.queue.m_arrResultPaths.front();
        if (entries.size() == 1)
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
