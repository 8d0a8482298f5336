// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/ConvertFile.h"

#include <QMetaType>

#include <string>

// How the last conversion of a queue entry ended.
struct CEntryOutcome
{
    enum class EKind
    {
        None,         // not converted yet
        Written,      // the run wrote the complete text file at strOutputPath
        Refused,      // the document was refused or its text file could not be written; strMessage says why
        RangeRefused, // the page range was refused; strMessage says why
        Failed,       // the engine failed on the document; strMessage says how; the old text file stays
        Stopped,      // the run was stopped while the file was converted; the old text file stays
        NotReached    // the run was stopped or ended before this file; strMessage says which
    };

    EKind eKind = EKind::None;
    std::string strOutputPath;
    std::string strMessage;
    std::string strWarning; // Written: what the text file lacks (pages left out, characters dropped)

    bool operator==(const CEntryOutcome&) const = default;

    static CEntryOutcome FromResult(const CConvertResult& result)
    {
        CEntryOutcome outcome;
        if (result.bWritten)
        {
            outcome.eKind = EKind::Written;
            outcome.strOutputPath = result.strOutputPath;
            outcome.strWarning = result.strWarning;
        }
        else
        {
            switch (result.eOutcome)
            {
            case EConvertOutcome::RangeRefused:
                outcome.eKind = EKind::RangeRefused;
                break;
            case EConvertOutcome::Stopped:
                outcome.eKind = EKind::Stopped;
                break;
            case EConvertOutcome::Failed:
                outcome.eKind = EKind::Failed;
                break;
            default:
                outcome.eKind = EKind::Refused;
                break;
            }
            outcome.strMessage = result.strMessage;
        }
        return outcome;
    }
};

Q_DECLARE_METATYPE(CEntryOutcome)
