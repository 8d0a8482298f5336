// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/ConvertFile.h"
#include "convert/RunPlan.h"

#include <QTemporaryDir>

#include <map>
#include <string>
#include <vector>

class CVorlixRIV2AzovApp;
class IConvertRun;

// A temporary folder removed at the end of the test.
class CTestFolder
{
public:
    CTestFolder();
    std::string Path() const; // ends in '/'
    std::string File(const std::string& strName) const { return Path() + strName; }

private:
    QTemporaryDir m_dir;
};

struct CProcessResult
{
    int nExit = -1;
    std::string strOut;
    std::string strErr;
};

namespace TestUtil
{
// Every regular file under strFolder by its path relative to it, with its content.
std::map<std::string, std::string> Tree(const std::string& strFolder);
// The build's executable folder (with the Unicode data), ending in '/'.
std::string BinFolder();
std::string ReadFile(const std::string& strPath);
void WriteFile(const std::string& strPath, const std::string& strContent);
bool Exists(const std::string& strPath);
CProcessResult RunProgram(const std::string& strProgram, const std::vector<std::string>& arrArgs);
// The reference text of the same engine's command-line tool for the same pages and
// encoding; empty when it fails.
std::string ReferenceText(const std::string& strPdf, const std::string& strEncoding, int nFirst, int nLast);
// Makes an application object ready for conversions: module folder = the build's
// executable folder, data folder and CMapConfig.ini under strDataFolder.
void PrepareApp(CVorlixRIV2AzovApp& app, const std::string& strDataFolder);
// The process ids of the children of nParent whose program name starts with strName.
std::vector<int> ChildProcesses(int nParent, const std::string& strName);
// The plan of a run of the items under the application's settings, as the window makes it
// (text files named by the output rule where the items give none).
CRunPlan MakePlan(const CVorlixRIV2AzovApp& app, std::vector<CConvertItem> items = {});
// Converts one file as a run does, in a worker process of its own with the run's
// settings from app.
CConvertResult ConvertFile(const CVorlixRIV2AzovApp& app, IConvertRun& run, const std::string& strSourcePath,
                           const RangeRule& rule, const std::string& strOutputPath = std::string());
} // namespace TestUtil
