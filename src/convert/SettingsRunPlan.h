// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/RunPlan.h"

#include <string>
#include <vector>

class CVorlixRIV2AzovApp;

// The plan of a run under the application's settings of the moment: text files as the
// items give them, or by the output rule where an item gives none; the Jobs setting (0: one
// worker per core), the time limit, text recognition and its languages, the language-support
// problem, the worker program beside the program's executables. strRecogniseOption is the
// front end's name of its recognition option. The plan is a copy: changing a setting later
// changes nothing of a run made from it.
class CSettingsRunPlan
{
public:
    static CRunPlan Make(const CVorlixRIV2AzovApp& app, std::vector<CConvertItem> items,
                         const std::string& strRecogniseOption);
    // The worker processes under the settings of the moment: the program beside the
    // program's executables, the language-support configuration, the encoding, the memory
    // bound. Recognition is the run's to add.
    static CWorkerClient::CSettings WorkerSettings(const CVorlixRIV2AzovApp& app);
    // Where text files go under the settings of the moment.
    static COutputRule OutputRule(const CVorlixRIV2AzovApp& app);
    // The usual text file of a source under the settings of the moment: one that came from
    // the added folder strAddedFrom (empty for a file added alone) keeps its place below it
    // when the text files go to the save folder and the folder structure is kept.
    static std::string TextPath(const CVorlixRIV2AzovApp& app, const std::string& strSource,
                                const std::string& strAddedFrom);
};
