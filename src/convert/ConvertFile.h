#pragma once

#include "convert/RangeRule.h"

#include <string>

class CVorlixRIV2AzovApp;
class IConvertRun;

enum class EConvertOutcome
{
    Converted,   // pages rendered, or the text file could not be written (bWritten false)
    Refused,     // not a valid document, copying not allowed, or nothing safe to write; message shown
    RangeRefused // the page-range rule refused; its message shown
};

struct CConvertResult
{
    EConvertOutcome eOutcome = EConvertOutcome::Refused;
    std::string strOutputPath;
    bool bWritten = false; // the text file was created and its pages rendered
};

// Where the text file of a source goes under the current settings: beside the source,
// or in the save folder; the last extension becomes ".txt".
std::string MakeOutputPath(const CVorlixRIV2AzovApp& app, const std::string& strSourcePath);

// Converts one PDF file into its text file with the pages the rule picks, in the chosen
// encoding. Progress and messages go to the run. An existing text file is replaced only
// once the document has passed every check; a folder or the source itself is never
// deleted.
CConvertResult ConvertFile(const CVorlixRIV2AzovApp& app, IConvertRun& run, const std::string& strSourcePath,
                           const RangeRule& rule);
