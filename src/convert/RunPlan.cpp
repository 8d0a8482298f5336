// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/RunPlan.h"

#include "convert/OutputNames.h"
#include "worker/WorkerProcess.h"

#include <thread>

#include <sched.h>
#include <unistd.h>

// Works out the parts of a run's plan that take more than an assignment: the worker's path, the
// core count, recognition, the names of the text files and their form in words. The order of calls
// matters: NameTextFiles reads items and output, so both must be filled before it, and
// SetRecognition writes into worker, so a later assignment of worker as a whole would lose the
// languages.
std::string CRunPlan::WorkerProgram(const std::string& strModuleFolder)
{
    return strModuleFolder + CWorkerProcess::kProgram;
}

int CRunPlan::CoreCount()
{
#ifdef __linux__
    // The cores this process may run on, which a container or a task set may limit.
    cpu_set_t set;
    // The call fails where the system has more processors than the fixed-size cpu_set_t can hold;
    // the general count below then serves.
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
#endif
    // The library returns 0 when it cannot tell, and a run needs at least one worker.
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? static_cast<int>(n) : 1;
}

void CRunPlan::SetRecognition(bool bOn, const std::string& strLanguages)
{
    bRecognise = bOn;
    worker.strRecogniseLanguages = bOn ? strLanguages : std::string();
    // Without languages no page is recognised, so the shares stay as they are.
    if (worker.strRecogniseLanguages.empty())
        return;
    nSplitPages = kRecogniseSplitPages;
    nMinPiecePages = 1;
}

void CRunPlan::NameTextFiles()
{
    // Items whose text files were decided by their owner keep them.
    std::vector<std::string> sources;
    for (const auto& item : items)
        if (item.strOutputPath.empty())
            sources.push_back(item.strSourcePath);
    const std::vector<std::string> outputs = COutputNames::Assign(output, sources);
    // k moves on only at an unnamed item, which keeps outputs in step with sources: of the items A
    // (named), B and C, outputs[0] goes to B and outputs[1] to C.
    for (std::size_t i = 0, k = 0; i < items.size(); ++i)
        if (items[i].strOutputPath.empty())
            items[i].strOutputPath = outputs[k++];
}

std::string CRunPlan::TextForm() const
{
    const CTextOptions& text = worker.text;
    std::string form = text.eLayout == CTextOptions::ELayout::Reading ? "Reading order"
                       : text.eLayout == CTextOptions::ELayout::Raw   ? "Raw"
                                                                      : "Physical layout";
    form += text.bUnixLineEnds ? ", LF line ends" : ", CR LF line ends";
    form += text.bPageBreaks ? ", a form feed after each page" : ", no page breaks";
    if (!ByteOrderMark().empty())
        form += ", byte-order mark";
    return form + (text.bMediaBox ? ", media box" : ", crop box");
}
