#include "convert/RunPlan.h"

#include "app/VorlixRIV2AzovApp.h"
#include "convert/OutputNames.h"
#include "worker/WorkerProcess.h"

#include <algorithm>
#include <thread>

#include <sched.h>
#include <unistd.h>

std::string CRunPlan::WorkerProgram(const std::string& strModuleFolder)
{
    return strModuleFolder + CWorkerProcess::kProgram;
}

int CRunPlan::CoreCount()
{
#ifdef __linux__
    // The cores this process may run on, which a container or a task set may limit.
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
#endif
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? static_cast<int>(n) : 1;
}

CRunPlan CRunPlan::Make(const CVorlixRIV2AzovApp& app, std::vector<CConvertItem> items)
{
    CRunPlan plan;
    // Items whose text files were decided by their owner keep them.
    std::vector<std::string> sources;
    for (const auto& item : items)
        if (item.strOutputPath.empty())
            sources.push_back(item.strSourcePath);
    const std::vector<std::string> outputs = COutputNames::Assign(app, sources);
    for (std::size_t i = 0, k = 0; i < items.size(); ++i)
        if (items[i].strOutputPath.empty())
            items[i].strOutputPath = outputs[k++];
    plan.items = std::move(items);
    plan.nOpenResult = app.m_nOpenResult;
    plan.nJobs = app.m_nConvertJobs > 0 ? app.m_nConvertJobs : CoreCount();
    plan.nTimeout = app.m_nConvertTimeout;
    plan.worker.strExecutable = WorkerProgram(app.m_strModuleFolder);
    plan.worker.strConfigFile = app.m_strCMapConfigFile;
    plan.worker.strEncoding = app.GetTextEncodingName();
    plan.worker.nMemoryLimitMiB = CWorkerProcess::MemoryBoundMiB();
    if (app.m_nRecognise == 1 && !app.m_strRecogniseLanguages.empty())
    {
        plan.worker.strRecogniseLanguages = app.m_strRecogniseLanguages;
        plan.nSplitPages = kRecogniseSplitPages;
        plan.nMinPiecePages = 1;
    }
    return plan;
}
