#pragma once

#include "convert/ConvertFile.h"

#include <string>

// How the last conversion of a queue entry ended.
struct CEntryOutcome
{
    enum class EKind
    {
        None,        // not converted yet
        Written,     // the run wrote the complete text file at strOutputPath
        Refused,     // the document was refused or its text file could not be written; strMessage says why
        RangeRefused // the page range was refused; strMessage says why
    };

    EKind eKind = EKind::None;
    std::string strOutputPath;
    std::string strMessage;

    bool operator==(const CEntryOutcome&) const = default;

    static CEntryOutcome FromResult(const CConvertResult& result)
    {
        CEntryOutcome outcome;
        if (result.bWritten)
        {
            outcome.eKind = EKind::Written;
            outcome.strOutputPath = result.strOutputPath;
        }
        else
        {
            outcome.eKind =
                result.eOutcome == EConvertOutcome::RangeRefused ? EKind::RangeRefused : EKind::Refused;
            outcome.strMessage = result.strMessage;
        }
        return outcome;
    }
};
