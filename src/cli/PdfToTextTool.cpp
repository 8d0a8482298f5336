#include "cli/PdfToTextTool.h"

#include "app/EncodingTable.h"
#include "app/VorlixRIV2AzovApp.h"
#include "cli/CommandLine.h"
#include "cli/TerminalRun.h"
#include "convert/ConvertFile.h"
#include "convert/OutputNames.h"
#include "platform/FileSystem.h"

#include <poppler-config.h>

int CPdfToTextTool::Run(const std::vector<std::string>& arrArgs, std::FILE* pOut, std::FILE* pErr)
{
    CCommandLine cmd;
    if (!cmd.Parse(arrArgs))
    {
        std::fprintf(pErr, "vorlix-pdftotext: %s\n%s", cmd.m_strError.c_str(), CCommandLine::Usage().c_str());
        return kExitUsage;
    }
    if (cmd.m_bHelp)
    {
        std::fputs(CCommandLine::Usage().c_str(), pOut);
        return kExitOk;
    }
    if (cmd.m_bVersion)
    {
        std::fprintf(pOut, "vorlix-pdftotext %s (%s, text engine %s)\n", VORLIX_VERSION,
                     CVorlixRIV2AzovApp::kTitle, POPPLER_VERSION);
        return kExitOk;
    }
    if (cmd.m_bListEncodings)
    {
        for (int i = 0; i < CEncodingTable::kCount; ++i)
            std::fprintf(pOut, "%2d  %-13s %s\n", i, CEncodingTable::GetEngineName(i).c_str(),
                         CEncodingTable::GetLabel(i).c_str());
        return kExitOk;
    }

    CVorlixRIV2AzovApp app;
    app.InitModuleFolder();
    app.InitDataFolder();
    if (!app.m_strStartupError.empty())
    {
        std::fprintf(pErr, "vorlix-pdftotext: %s\n", app.m_strStartupError.c_str());
        return kExitSomeFailed;
    }
    app.WriteCMapConfig();
    // Said once; conversions that would lose text because of it are refused.
    if (!app.m_strLanguageProblem.empty())
        std::fprintf(pErr, "vorlix-pdftotext: %s\n", app.m_strLanguageProblem.c_str());
    app.m_nTextEncoding = cmd.m_nEncoding;
    app.m_nOutputPath = cmd.m_strOutputDir.empty() ? 0 : 1;
    app.m_strSavePath = cmd.m_strOutputDir;
    app.m_nOpenResult = 0;

    // Two files of this run never share a text file.
    const std::vector<std::string> outputs = COutputNames::Assign(app, cmd.m_arrFiles);
    CTerminalRun run(pErr, cmd.m_bQuiet);
    int nExit = kExitOk;
    for (std::size_t i = 0; i < cmd.m_arrFiles.size(); ++i)
    {
        const std::string& file = cmd.m_arrFiles[i];
        run.BeginFile(file);
        if (!CFileSystem::PathExists(file))
        {
            run.ShowMessage("The file does not exist.");
            nExit = kExitSomeFailed;
            continue;
        }
        const CConvertResult result =
            ConvertFile(app, run, file, CRangeRules::CommandLine(cmd.m_nFirst, cmd.m_nLast), outputs[i]);
        if (!result.bWritten)
            nExit = kExitSomeFailed;
        else if (const std::string usual = MakeOutputPath(app, file); outputs[i] != usual)
            run.Note("written to '" + outputs[i] + "': an earlier file of this run has the name '" + usual +
                     "'");
    }
    return nExit;
}
