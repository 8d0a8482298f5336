// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/ConvertStats.h"
#include "convert/RangeRule.h"

#include <string>

class IConvertRun;
class IDocumentEngine;
struct COutputRule;
struct CRunPlan;

enum class EConvertOutcome
{
    Converted,    // the complete text file was written (bWritten)
    Refused,      // not a valid document, copying not allowed, or nothing safe to write; message shown
    RangeRefused, // the page-range rule refused; its message shown
    Failed,       // the text file could not be written or the engine failed; the old one is unchanged;
                  // message shown
    Stopped,      // the run was stopped before the file was done; the old text file is unchanged
    UpToDate      // not converted: the text file is up to date (written from this source as the run would)
};

struct CConvertResult
{
    EConvertOutcome eOutcome = EConvertOutcome::Refused;
    std::string strOutputPath;
    bool bWritten = false;  // a complete new text file replaced the old one
    std::string strMessage; // what the user was told when nothing was written
    std::string strWarning; // what a written text file lacks: pages left out, characters dropped
    CConvertStats stats;
};

// Where the text file of a source goes by the rule: beside the source, or in the rule's
// folder; the last extension becomes ".txt".
std::string MakeOutputPath(const COutputRule& rule, const std::string& strSourcePath);

// Converts one PDF file into its text file with the pages the rule picks, in the encoding
// of the engine given, under the plan's settings (output rule, encoding name, recognition,
// language support, the front end's words). Progress and messages go to the run. The text is written to a
// temporary file beside the text file and replaces an existing one only when it is complete, so a refusal, a
// failed write or an interrupted run leaves the old text file as it was. A folder, the source itself or the
// target of a link at the text file's name is never replaced. strOutputPath, when given, is used in place of
// MakeOutputPath.
CConvertResult ConvertFile(const CRunPlan& plan, IConvertRun& run, IDocumentEngine& engine,
                           const std::string& strSourcePath, const RangeRule& rule,
                           const std::string& strOutputPath = std::string());
