#include "convert/ConvertBatchThread.h"

#include "app/Path.h"
#include "app/VorlixRIV2AzovApp.h"
#include "convert/ConvertFile.h"
#include "convert/ConvertJob.h"
#include "convert/ConvertQueue.h"
#include "convert/ConvertTexts.h"
#include "convert/IConvertRun.h"
#include "platform/ShellService.h"
#include "platform/StopEvent.h"

namespace
{
constexpr int kResultColumn = 6;
}

int ConvertBatchThread(CConvertJob& job)
{
    job.queue.m_arrResultPaths.clear();
    const auto entries = job.queue.m_arrConvertPaths;
    if (entries.empty())
        return 0;
    for (const auto& [nRow, strSource] : entries)
    {
        if (job.stop.IsSet())
            return 0;
        const CConvertResult result = ConvertFile(job.app, job.run, strSource, CRangeRules::Batch(strSource));
        if (result.eOutcome == EConvertOutcome::RangeRefused)
            return -1;
        job.queue.m_arrResultPaths.push_back(result.strOutputPath);
        job.run.SetRowButtonCaption(nRow, "Open Result");
    }
    job.run.SetMessageText(ConvertTexts::kFinished);
    job.run.StopBusy();
    if (job.app.m_nOpenResult == 1)
    {
        const CPath first(job.queue.m_arrResultPaths.front());
        if (entries.size() == 1)
            CShellService::Execute(CShellService::Verb::Open,
                                   first.GetFolder() + first.GetFileTitle() + ".txt");
        else
            CShellService::Execute(CShellService::Verb::Explore,
                                   first.GetFolder().empty() ? std::string("./") : first.GetFolder() + "/");
    }
    job.run.EndRun();
    return 0;
}
