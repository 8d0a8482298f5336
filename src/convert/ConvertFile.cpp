#include "convert/ConvertFile.h"

#include "app/Path.h"
#include "app/VorlixRIV2AzovApp.h"
#include "convert/ConvertTexts.h"
#include "convert/IConvertRun.h"
#include "engine/EngineDocument.h"
#include "engine/EngineSession.h"
#include "platform/FileSystem.h"

#include <cstdio>
#include <memory>
#include <optional>

namespace
{
std::string Format(const char* templ, const std::string& value)
{
    std::string text = templ;
    text.replace(text.find("%s"), 2, value);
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
                           const RangeRule& rule)
{
    CConvertResult result;
    run.SetMessageText(Format(ConvertTexts::kConverting, CPath(strSourcePath).GetFileName()));
    result.strOutputPath = MakeOutputPath(app, strSourcePath);

    auto doc = std::make_unique<CEngineDocument>(strSourcePath);
    if (!doc->IsOk())
    {
        doc.reset();
        run.ShowMessage(ConvertTexts::kNotValid);
        return result;
    }
    if (!doc->OkToCopy())
    {
        doc.reset();
        run.ShowMessage(ConvertTexts::kNoCopy);
        return result;
    }
    const CPageRange range = rule(doc->GetNumPages());
    if (range.bRefused)
    {
        doc.reset();
        run.ShowMessage(range.strMessage);
        result.eOutcome = EConvertOutcome::RangeRefused;
        return result;
    }
    // A source whose own name ends in ".txt" would be deleted and overwritten.
    if (CFileSystem::IsSameFile(strSourcePath, result.strOutputPath))
    {
        doc.reset();
        run.ShowMessage(Format(ConvertTexts::kSameAsSource, result.strOutputPath));
        return result;
    }

    auto session = std::make_unique<CEngineSession>(app.m_strCMapConfigFile);
    session->SetTextEncoding(app.GetTextEncodingName());
    if (!session->HasTextEncoding())
    {
        // Without its map the engine would write an empty file in place of the old one.
        doc.reset();
        session.reset();
        run.ShowMessage(Format(ConvertTexts::kNoEncoding, app.GetTextEncodingName()));
        return result;
    }

    if (CFileSystem::PathExists(result.strOutputPath))
        CFileSystem::DeleteFile(result.strOutputPath);
    std::FILE* hOutput = CFileSystem::IsDirectory(result.strOutputPath)
                             ? nullptr
                             : std::fopen(result.strOutputPath.c_str(), "wb");
    result.bWritten = hOutput && doc->WriteText(result.strOutputPath, range.nFirst, range.nLast);
    if (hOutput)
        std::fclose(hOutput);
    doc.reset();
    session.reset();

    result.eOutcome = EConvertOutcome::Converted;
    if (!result.bWritten)
        run.ShowMessage(Format(ConvertTexts::kCannotWrite, result.strOutputPath));
    return result;
}
