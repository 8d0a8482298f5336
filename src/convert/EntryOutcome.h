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
        NotReached,   // the run was stopped or ended before this file; strMessage says which
        UpToDate      // not converted: the text file at strOutputPath is up to date
    };

    EKind eKind = EKind::None;
    std::string strOutputPath;
    std::string strMessage;
    std::string strWarning; // Written: what the text file lacks (pages left out, characters dropped)
    CConvertStats stats{};  // zero unless the conversion went that far

    // The same outcome as the user sees it: the figures of the conversion (its time) are
    // left out, so a file refused again for the same reason leaves its row unchanged.
    bool operator==(const CEntryOutcome& other) const
    {
        return eKind == other.eKind && strOutputPath == other.strOutputPath &&
               strMessage == other.strMessage && strWarning == other.strWarning;
    }
    // The text file at strOutputPath is this file's result: written now, or up to date.
    bool HasTextFile() const { return eKind == EKind::Written || eKind == EKind::UpToDate; }

    static CEntryOutcome FromResult(const CConvertResult& result)
    {
        CEntryOutcome outcome;
        outcome.stats = result.stats;
        if (result.eOutcome == EConvertOutcome::UpToDate)
        {
            outcome.eKind = EKind::UpToDate;
            outcome.strOutputPath = result.strOutputPath;
            outcome.strMessage = result.strMessage;
        }
        else if (result.bWritten)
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
