#include "convert/ConvertFile.h"

#include "app/Path.h"
#include "app/VorlixRIV2AzovApp.h"
#include "convert/ConvertTexts.h"
#include "convert/IConvertRun.h"
#include "engine/EngineDocument.h"
#include "engine/EngineSession.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"

#include <memory>

namespace
{
std::string Format(const char* templ, const std::string& value)
{
    std::string text = templ;
    text.replace(text.find("%s"), 2, value);
    return text;
}

std::string CannotWrite(const std::string& strPath, const std::string& strReason)
{
    std::string text = Format(ConvertTexts::kCannotWrite, strPath);
    if (!strReason.empty())
        text += " (" + strReason + ")";
    return text;
}
} // namespace

std::string MakeOutputPath(const CVorlixRIV2AzovApp& app, const std::string& strSourcePath)
{
    const CPath path(strSourcePath);
    if (app.m_nOutputPath == 0)
        return path.GetFolder() + path.GetFileTitle() + ".txt";
    return app.m_strSavePath + "/" + path.GetFileTitle() + ".txt";
}

CConvertResult ConvertFile(const CVorlixRIV2AzovApp& app, IConvertRun& run, const std::string& strSourcePath,
                           const RangeRule& rule, const std::string& strOutputPath)
{
    CConvertResult result;
    // Every message of this file is also its result's reason.
    const auto tell = [&run, &result](const std::string& strText)
    {
        result.strMessage = strText;
        run.ShowMessage(strText);
    };
    run.SetMessageText(Format(ConvertTexts::kConverting, CPath(strSourcePath).GetFileName()));
    result.strOutputPath = strOutputPath.empty() ? MakeOutputPath(app, strSourcePath) : strOutputPath;

    // The engine would wait forever on a pipe and read a device without end.
    if (CFileSystem::PathExists(strSourcePath) && !CFileSystem::IsRegularFile(strSourcePath))
    {
        tell(ConvertTexts::kNotRegularFile);
        return result;
    }
    auto doc = std::make_unique<CEngineDocument>(strSourcePath);
    if (!doc->IsOk())
    {
        const bool bPassword = doc->NeedsPassword();
        doc.reset();
        tell(bPassword ? ConvertTexts::kNeedsPassword : ConvertTexts::kNotValid);
        return result;
    }
    if (!doc->OkToCopy())
    {
        doc.reset();
        tell(ConvertTexts::kNoCopy);
        return result;
    }
    const CPageRange range = rule(doc->GetNumPages());
    if (range.bRefused)
    {
        doc.reset();
        tell(range.strMessage);
        result.eOutcome = EConvertOutcome::RangeRefused;
        return result;
    }
    // A source whose own name ends in ".txt" would be overwritten.
    if (CFileSystem::IsSameFile(strSourcePath, result.strOutputPath))
    {
        doc.reset();
        tell(Format(ConvertTexts::kSameAsSource, result.strOutputPath));
        return result;
    }

    auto session = std::make_unique<CEngineSession>(app.m_strCMapConfigFile);
    session->SetTextEncoding(app.GetTextEncodingName());
    if (!session->HasTextEncoding())
    {
        // Without its map the engine would write an empty file in place of the old one.
        doc.reset();
        session.reset();
        std::string text = Format(ConvertTexts::kNoEncoding, app.GetTextEncodingName());
        if (!app.m_strLanguageProblem.empty())
            text += "\n" + app.m_strLanguageProblem;
        tell(text);
        return result;
    }

    result.eOutcome = EConvertOutcome::Failed;
    if (CFileSystem::IsDirectory(result.strOutputPath))
    {
        tell(CannotWrite(result.strOutputPath, "a folder has that name"));
        return result;
    }
    // Temporary files that killed conversions left for this text file go first.
    CAtomicFile::RemoveLeftovers(result.strOutputPath);
    CAtomicFile output(result.strOutputPath);
    if (!output.Open())
    {
        tell(CannotWrite(result.strOutputPath, output.GetErrorText()));
        return result;
    }
    doc->WriteText([&output](const char* pData, std::size_t nSize) { return output.Write(pData, nSize); },
                   range.nFirst, range.nLast);
    const bool bMissedMaps = doc->MissedLanguageSupport();
    doc.reset();
    session.reset();

    // Text lost because the program's own language support is broken is not a result.
    if (bMissedMaps && !app.m_strLanguageProblem.empty())
    {
        output.Discard();
        tell(std::string(ConvertTexts::kLanguageSupportMissing) + "\n" + app.m_strLanguageProblem);
        result.eOutcome = EConvertOutcome::Refused;
        return result;
    }
    if (!output.Commit())
    {
        tell(CannotWrite(result.strOutputPath, output.GetErrorText()));
        return result;
    }
    result.bWritten = true;
    result.eOutcome = EConvertOutcome::Converted;
    return result;
}
