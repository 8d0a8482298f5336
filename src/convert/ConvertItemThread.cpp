#include "convert/ConvertItemThread.h"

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
constexpr int kBeginPageColumn = 4;
constexpr int kEndPageColumn = 5;
} // namespace

int ConvertItemThread(CConvertJob& job, int nItem)
{
    if (nItem < 0 || nItem >= static_cast<int>(job.queue.m_arrSourcePaths.size()))
        return -1;
    if (job.stop.IsSet())
        return 0;
    const std::string strSource = job.queue.m_arrSourcePaths[static_cast<std::size_t>(nItem)];
    const RangeRule rule = CRangeRules::SingleRow(job.run.GetCellText(nItem, kBeginPageColumn),
                                                  job.run.GetCellText(nItem, kEndPageColumn), strSource);
    job.queue.m_mapWrittenPaths.erase(strSource);
    const CConvertResult result = ConvertFile(job.app, job.run, strSource, rule);
    if (result.bWritten)
        job.queue.m_mapWrittenPaths[strSource] = result.strOutputPath;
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
