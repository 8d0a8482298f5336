// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/ConvertFile.h"

#include "app/Path.h"
#include "app/TextFormat.h"
#include "convert/ConvertTexts.h"
#include "convert/IConvertRun.h"
#include "convert/RunPlan.h"
#include "convert/TextRecord.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "worker/DocumentEngine.h"

namespace
{
std::string Format(const char* templ, const std::string& value)
{
    std::string text = templ;
    text.replace(text.find("%s"), 2, value);
    return text;
}

// Fills the two "%s" of a template in order; what the first value holds is not a place.
std::string Format(const char* templ, const std::string& first, const std::string& second)
{
    std::string text = templ;
    const std::size_t nFirst = text.find("%s");
    text.replace(nFirst, 2, first);
    text.replace(text.find("%s", nFirst + first.size()), 2, second);
    return text;
}

// What a text file lacks for pages without a text layer that were left without text.
std::string NoTextWarning(const CRunPlan& plan, const CTextNotes& notes, int nPages)
{
    const bool bOne = notes.nPagesWithoutText == 1;
    std::string text =
        Format(ConvertTexts::kNoTextLayer, CTextFormat::FormatThousands(notes.nPagesWithoutText),
               CTextFormat::FormatThousands(nPages));
    text.replace(text.find("%s"), 2, bOne ? "has" : "have");
    if (!plan.bRecognise)
        return text + Format(ConvertTexts::kNoTextTurnOn, bOne ? "it" : "they", plan.strRecogniseOption);
    if (notes.bRecognitionFailed)
        return text + Format(ConvertTexts::kRecognitionFailed, plan.worker.strRecogniseLanguages);
    return text + Format(ConvertTexts::kNoTextRecognised, bOne ? "it" : "them");
}

std::string CannotWrite(const std::string& strPath, const std::string& strReason)
{
    std::string text = Format(ConvertTexts::kCannotWrite, strPath);
    if (!strReason.empty())
        text += " (" + strReason + ")";
    return text;
}
} // namespace

std::string MakeOutputPath(const COutputRule& rule, const std::string& strSourcePath)
{
    const CPath path(strSourcePath);
    if (!rule.bToFolder)
        return path.GetFolder() + path.GetFileTitle() + ".txt";
    // A folder given with its closing slash gets no second one.
    const bool bSlash = !rule.strFolder.empty() && rule.strFolder.back() == '/';
    return rule.strFolder + (bSlash ? "" : "/") + path.GetFileTitle() + ".txt";
}

CConvertResult ConvertFile(const CRunPlan& plan, IConvertRun& run, IDocumentEngine& engine,
                           const std::string& strSourcePath, const RangeRule& rule,
                           const std::string& strOutputPath)
{
    CConvertResult result;
    // Every message of this file is also its result's reason.
    const auto tell = [&run, &result](const std::string& strText)
    {
        result.strMessage = strText;
        run.ShowMessage(strText);
    };
    // The engine failed, or the run was stopped: nothing is written, the old text file stays.
    const auto engineFailed = [&](EEngineStatus eStatus)
    {
        engine.Close();
        if (eStatus == EEngineStatus::Stopped)
        {
            result.eOutcome = EConvertOutcome::Stopped;
            result.strMessage = ConvertTexts::kStopped;
            return result;
        }
        result.eOutcome = EConvertOutcome::Failed;
        tell(Format(ConvertTexts::kEngineFailed, strSourcePath, engine.GetFailureText()));
        return result;
    };
    run.SetMessageText(Format(ConvertTexts::kConverting, CPath(strSourcePath).GetFileName()));
    result.strOutputPath = strOutputPath.empty() ? MakeOutputPath(plan.output, strSourcePath) : strOutputPath;

    // The engine would wait forever on a pipe and read a device without end.
    if (CFileSystem::PathExists(strSourcePath) && !CFileSystem::IsRegularFile(strSourcePath))
    {
        tell(ConvertTexts::kNotRegularFile);
        return result;
    }
    // Taken before the document is read: a source changed while it is converted then no
    // longer matches the record of its text file.
    const std::optional<CFileSystem::CStamp> sourceStamp = CFileSystem::GetStamp(strSourcePath);
    COpenResult opened = engine.Open(strSourcePath, {});
    // A document with an open password opens with the one the user gives; a wrong one is
    // asked for again until the user gives up.
    bool bTried = false;
    for (bool bRetry = false; opened.eStatus == EEngineStatus::NeedsPassword; bRetry = true)
    {
        const std::optional<std::string> password = run.AskPassword(bRetry);
        if (!password)
            break;
        bTried = true;
        opened = engine.Open(strSourcePath, *password);
    }
    switch (opened.eStatus)
    {
    case EEngineStatus::Ok:
        break;
    case EEngineStatus::NotValid:
        tell(ConvertTexts::kNotValid);
        return result;
    case EEngineStatus::NeedsPassword:
        // A password that was given and opens nothing is told as such.
        tell(bTried ? ConvertTexts::kWrongPassword : ConvertTexts::kNeedsPassword);
        return result;
    case EEngineStatus::NoCopy:
        tell(ConvertTexts::kNoCopy);
        return result;
    default:
        return engineFailed(opened.eStatus);
    }
    result.stats.nDocumentPages = opened.nPages;
    const CPageRange range = rule(opened.nPages);
    if (range.bRefused)
    {
        engine.Close();
        tell(range.strMessage);
        result.eOutcome = EConvertOutcome::RangeRefused;
        return result;
    }
    // A source whose own name ends in ".txt" would be overwritten.
    if (CFileSystem::IsSameFile(strSourcePath, result.strOutputPath))
    {
        engine.Close();
        tell(Format(ConvertTexts::kSameAsSource, result.strOutputPath));
        return result;
    }
    if (!engine.HasTextEncoding())
    {
        // Without its map the engine would write an empty file in place of the old one.
        engine.Close();
        std::string text = Format(ConvertTexts::kNoEncoding, plan.EncodingName());
        if (!plan.strLanguageProblem.empty())
            text += "\n" + plan.strLanguageProblem;
        tell(text);
        return result;
    }

    result.eOutcome = EConvertOutcome::Failed;
    if (CFileSystem::IsDirectory(result.strOutputPath))
    {
        engine.Close();
        tell(CannotWrite(result.strOutputPath, "a folder has that name"));
        return result;
    }
    // A kept folder structure makes the folders of its text file; what cannot be made fails
    // the opening below with its reason.
    if (plan.output.bToFolder && plan.output.bMakeFolders)
        CFileSystem::CreateFolders(CPath(result.strOutputPath).GetFolder());
    // Temporary files that killed conversions left for this text file go first.
    CAtomicFile::RemoveLeftovers(result.strOutputPath);
    CAtomicFile output(result.strOutputPath);
    if (!output.Open())
    {
        engine.Close();
        tell(CannotWrite(result.strOutputPath, output.GetErrorText()));
        return result;
    }
    const int nPages = range.nLast - range.nFirst + 1;
    result.stats.nPagesAsked = nPages;
    result.stats.nPagesCut = range.nPagesCut;
    CTextNotes notes;
    // A mark asked for comes first, once, whatever the workers that share the pages write.
    const std::string mark = plan.ByteOrderMark();
    output.Write(mark);
    long long nBytes = static_cast<long long>(mark.size());
    const EEngineStatus eWritten = engine.WriteText(
        range.nFirst, range.nLast,
        [&output, &nBytes](const char* pData, std::size_t nSize)
        {
            nBytes += static_cast<long long>(nSize);
            return output.Write(pData, nSize);
        },
        [&run, &range, nPages](int nPage) { run.PageDone(nPage - range.nFirst + 1, nPages); },
        [&run, &range, nPages](int nPage) { run.PageRecognising(nPage - range.nFirst + 1, nPages); }, notes);
    if (eWritten != EEngineStatus::Ok)
    {
        output.Discard();
        return engineFailed(eWritten);
    }
    engine.Close();

    // Text lost because the program's own language support is broken is not a result.
    if (notes.bMissedLanguageSupport && !plan.strLanguageProblem.empty())
    {
        output.Discard();
        tell(std::string(ConvertTexts::kLanguageSupportMissing) + "\n" + plan.strLanguageProblem);
        result.eOutcome = EConvertOutcome::Refused;
        return result;
    }
    // The text file's record arrives with it, for a later run to tell it is up to date.
    const auto record = [&](const std::string& strTempPath)
    {
        const std::optional<CFileSystem::CStamp> textStamp = CFileSystem::GetStamp(strTempPath);
        if (!sourceStamp || !textStamp)
            return;
        const CTextRecord made{CTextRecord::SourcePath(strSourcePath),
                               *sourceStamp,
                               CTextRecord::Settings(plan),
                               opened.nPages,
                               range.nFirst,
                               range.nLast,
                               *textStamp};
        // A file system without attributes keeps the text alone: it is converted again.
        CFileSystem::SetAttribute(strTempPath, CTextRecord::kAttribute, made.ToText());
    };
    if (!output.Commit(false, record))
    {
        tell(CannotWrite(result.strOutputPath, output.GetErrorText()));
        return result;
    }
    result.bWritten = true;
    result.eOutcome = EConvertOutcome::Converted;
    result.stats.nPagesConverted = nPages;
    result.stats.nPagesRecognised = notes.nPagesRecognised;
    result.stats.nPagesWithoutText = notes.nPagesWithoutText;
    result.stats.nDropped = notes.nDropped;
    result.stats.nBytesWritten = nBytes;
    // What the text file lacks is said, never silently lost.
    result.strWarning = range.strNote;
    if (notes.nDropped > 0)
    {
        std::string text = CTextFormat::FormatThousands(notes.nDropped) +
                           (notes.nDropped == 1 ? " character" : " characters") +
                           " could not be written in " + plan.EncodingName() +
                           "; UTF-8 keeps every character";
        result.strWarning += (result.strWarning.empty() ? "" : "\n") + text;
    }
    if (notes.nPagesWithoutText > 0)
        result.strWarning += (result.strWarning.empty() ? "" : "\n") + NoTextWarning(plan, notes, nPages);
    return result;
}
