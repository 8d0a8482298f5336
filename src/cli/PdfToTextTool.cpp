#include "cli/PdfToTextTool.h"

#include "app/EncodingTable.h"
#include "app/VorlixRIV2AzovApp.h"
#include "cli/CommandLine.h"
#include "cli/TerminalRun.h"
#include "convert/ConvertFile.h"
#include "platform/FileSystem.h"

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
    app.WriteCMapConfig();
    app.m_nTextEncoding = cmd.m_nEncoding;
    app.m_nOutputPath = cmd.m_strOutputDir.empty() ? 0 : 1;
    app.m_strSavePath = cmd.m_strOutputDir;
    app.m_nOpenResult = 0;

    CTerminalRun run(pErr, cmd.m_bQuiet);
    int nExit = kExitOk;
    for (const auto& file : cmd.m_arrFiles)
    {
        run.BeginFile(file);
        if (!CFileSystem::PathExists(file))
        {
            run.ShowMessage("The file does not exist.");
            nExit = kExitSomeFailed;
            continue;
        }
        const RangeRule rule = cmd.m_bRangeGiven ? CRangeRules::SingleRow(cmd.m_strFirst, cmd.m_strLast, file)
                                                 : CRangeRules::Batch(file);
        const CConvertResult result = ConvertFile(app, run, file, rule);
        if (result.eOutcome != EConvertOutcome::Converted || !result.bWritten)
            nExit = kExitSomeFailed;
    }
    return nExit;
}
