// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/SettingsRunPlan.h"

#include "app/VorlixRIV2AzovApp.h"
#include "convert/OutputNames.h"
#include "worker/WorkerProcess.h"

// Copies the application's settings into a plan that no longer depends on them. Make draws on
// WorkerSettings and OutputRule, and TextPath uses the same OutputRule, so a path asked for singly
// follows the rule of a run. Items and output are set before NameTextFiles, which reads both, and
// worker is assigned whole before SetRecognition, which adds the languages to it.
CRunPlan CSettingsRunPlan::Make(const CVorlixRIV2AzovApp& app, std::vector<CConvertItem> items,
                                const std::string& strRecogniseOption)
{
    CRunPlan plan;
    plan.items = std::move(items);
    plan.output = OutputRule(app);
    plan.NameTextFiles();
    plan.nOpenResult = app.m_nOpenResult;
    // Zero or less means one worker for each core, and CoreCount gives at least 1.
    plan.nJobs = app.m_nConvertJobs > 0 ? app.m_nConvertJobs : CRunPlan::CoreCount();
    plan.nTimeout = app.m_nConvertTimeout;
    plan.worker = WorkerSettings(app);
    plan.SetRecognition(app.m_nRecognise == 1, app.m_strRecogniseLanguages);
    plan.strLanguageProblem = app.m_strLanguageProblem;
    plan.strRecogniseOption = strRecogniseOption;
    plan.bByteOrderMark = app.m_nByteOrderMark == 1;
    return plan;
}

CWorkerClient::CSettings CSettingsRunPlan::WorkerSettings(const CVorlixRIV2AzovApp& app)
{
    CWorkerClient::CSettings settings;
    settings.strExecutable = CRunPlan::WorkerProgram(app.m_strModuleFolder);
    settings.strConfigFile = app.m_strCMapConfigFile;
    settings.strEncoding = app.GetTextEncodingName();
    settings.nMemoryLimitMiB = CWorkerProcess::MemoryBoundMiB();
    // The number is cast unchecked, so the stored setting has to keep to the values of ELayout.
    settings.text.eLayout = static_cast<CTextOptions::ELayout>(app.m_nTextLayout);
    settings.text.bUnixLineEnds = app.m_nLineEnds == 1;
    settings.text.bPageBreaks = app.m_nPageBreaks == 1;
    settings.text.bMediaBox = app.m_nPageArea == 1;
    return settings;
}

COutputRule CSettingsRunPlan::OutputRule(const CVorlixRIV2AzovApp& app)
{
    COutputRule rule;
    rule.bToFolder = app.m_nOutputPath == 1;
    rule.strFolder = app.m_strSavePath;
    rule.bMakeFolders = app.m_nKeepFolderTree == 1;
    return rule;
}

std::string CSettingsRunPlan::TextPath(const CVorlixRIV2AzovApp& app, const std::string& strSource,
                                       const std::string& strAddedFrom)
{
    const COutputRule rule = OutputRule(app);
    // Without kept folders the source is treated like a file added alone.
    return COutputNames::Path(rule, strSource, rule.bMakeFolders ? strAddedFrom : std::string());
}
