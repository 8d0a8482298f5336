// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PdfToTextTool.h"

#include "app/EncodingTable.h"
#include "app/VorlixRIV2AzovApp.h"
#include "cli/CommandLine.h"
#include "cli/InputList.h"
#include "cli/JsonReport.h"
#include "cli/StreamFiles.h"
#include "cli/TerminalRun.h"
#include "convert/ConvertJob.h"
#include "convert/OutputNames.h"
#include "worker/WorkerProcess.h"

#include <poppler-config.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include <unistd.h>

namespace
{
// What --version says after the version: the program's licence, the same words as the
// desktop program's.
constexpr const char* kLicence =
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// The first line of a stream, without its line end; nothing when it cannot be read.
std::optional<std::string> ReadFirstLine(std::FILE* pIn)
{
    if (!pIn)
        return std::nullopt;
    std::string line;
    int c = 0;
    while ((c = std::fgetc(pIn)) != EOF && c != '\n')
        line.push_back(static_cast<char>(c));
    if (std::ferror(pIn) || (c == EOF && line.empty()))
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // A byte-order mark that an editor put at the start of the file is not part of it.
    if (line.rfind("\xEF\xBB\xBF", 0) == 0)
        line.erase(0, 3);
    return line;
}
} // namespace

int CPdfToTextTool::Run(const std::vector<std::string>& arrArgs, std::FILE* pOut, std::FILE* pErr,
                        std::FILE* pIn)
{
    CCommandLine cmd;
    if (!cmd.Parse(arrArgs))
    {
        // What is wrong, and where to read more; the whole help would bury the one line.
        std::fprintf(pErr, "vorlix-pdftotext: %s\nTry 'vorlix-pdftotext --help' for more information.\n",
                     cmd.m_strError.c_str());
        return kExitUsage;
    }
    if (cmd.m_bHelp)
    {
        std::fputs(CCommandLine::Usage().c_str(), pOut);
        return kExitOk;
    }
    if (cmd.m_bVersion)
    {
        std::fprintf(pOut, "vorlix-pdftotext %s (%s, text engine %s)\n%s", VORLIX_VERSION,
                     CVorlixRIV2AzovApp::kTitle, POPPLER_VERSION, kLicence);
        return kExitOk;
    }
    if (cmd.m_bListEncodings)
    {
        for (int i = 0; i < CEncodingTable::kCount; ++i)
            std::fprintf(pOut, "%2d  %-13s %s\n", i, CEncodingTable::GetEngineName(i).c_str(),
                         CEncodingTable::GetLabel(i).c_str());
        return kExitOk;
    }

    // Read before anything is converted, and kept in memory only.
    std::optional<std::string> password;
    if (!cmd.m_strPasswordFile.empty())
    {
        std::FILE* pFile = std::fopen(cmd.m_strPasswordFile.c_str(), "rb");
        const int nOpenError = pFile ? 0 : errno;
        password = ReadFirstLine(pFile);
        const int nReadError = pFile && std::ferror(pFile) ? errno : 0;
        if (pFile)
            std::fclose(pFile);
        if (!password)
        {
            // Why: the file cannot be opened or read, or it holds nothing.
            const int nError = nOpenError ? nOpenError : nReadError;
            std::fprintf(pErr, "vorlix-pdftotext: cannot read a password from '%s': %s\n",
                         cmd.m_strPasswordFile.c_str(), nError ? std::strerror(nError) : "the file is empty");
            return kExitUsage;
        }
    }
    else if (cmd.m_bPasswordStdin)
    {
        password = ReadFirstLine(pIn);
        if (!password)
        {
            std::fputs("vorlix-pdftotext: cannot read a password from standard input\n", pErr);
            return kExitUsage;
        }
    }

    // The files: the arguments, then those of the list, each file once; "-" is not a name.
    std::vector<std::string> files;
    std::copy_if(cmd.m_arrFiles.begin(), cmd.m_arrFiles.end(), std::back_inserter(files),
                 [](const std::string& file) { return file != "-"; });
    const bool bStdin = files.size() < cmd.m_arrFiles.size();
    if (!cmd.m_strFilesFrom.empty())
    {
        std::FILE* pList = cmd.m_strFilesFrom == "-" ? pIn : std::fopen(cmd.m_strFilesFrom.c_str(), "rb");
        const bool bRead = CInputList::Read(pList, cmd.m_bNull, files);
        if (pList && pList != pIn)
            std::fclose(pList);
        if (!bRead)
        {
            std::fprintf(pErr, "vorlix-pdftotext: cannot read the list of files '%s'\n",
                         cmd.m_strFilesFrom.c_str());
            return kExitUsage;
        }
    }
    files = CInputList::Distinct(files);
    const std::size_t nInputs = files.size() + (bStdin ? 1 : 0);
    if (cmd.m_bStdout && nInputs != 1)
    {
        std::fprintf(
            pErr,
            "vorlix-pdftotext: option --stdout takes one file, not %zu\nTry 'vorlix-pdftotext --help' for "
            "more information.\n",
            nInputs);
        return kExitUsage;
    }

    // The report is made before anything is converted: a run that cannot report is not begun.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> reportFile(nullptr, std::fclose);
    std::optional<CJsonReport> report;
    if (cmd.m_strReport == "-")
        report.emplace(pOut);
    else if (!cmd.m_strReport.empty())
    {
        reportFile.reset(std::fopen(cmd.m_strReport.c_str(), "w"));
        if (!reportFile)
        {
            std::fprintf(pErr, "vorlix-pdftotext: cannot write the report '%s': %s\n",
                         cmd.m_strReport.c_str(), std::strerror(errno));
            return kExitUsage;
        }
        report.emplace(reportFile.get());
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
    if (!app.m_strLanguageProblem.empty() && cmd.m_nQuiet < 2)
        std::fprintf(pErr, "vorlix-pdftotext: %s\n", app.m_strLanguageProblem.c_str());

    // A PDF from standard input and a text for standard output are files in a folder of
    // this process alone while the run lasts.
    CStreamFiles streams;
    CTerminalRun::COptions shown;
    shown.nQuiet = cmd.m_nQuiet;
    const char* pszTerm = std::getenv("TERM");
    shown.bLive = ::isatty(::fileno(pErr)) == 1 && !(pszTerm && std::string(pszTerm) == "dumb");
    shown.pReport = report ? &*report : nullptr;
    CTerminalRun run(pErr, shown);
    if (cmd.m_bStdout)
        run.ReportTextFileAs("-");
    if (bStdin)
    {
        std::string error;
        const std::string saved = streams.Save(pIn, "stdin.pdf", error);
        if (saved.empty())
        {
            std::fprintf(pErr, "vorlix-pdftotext: cannot save the PDF from standard input: %s\n",
                         error.c_str());
            return kExitSomeFailed;
        }
        files.insert(files.begin(), saved);
        run.ShowAs(saved, "standard input", "-");
    }
    if (cmd.m_bStdout && streams.Folder().empty())
    {
        std::fputs("vorlix-pdftotext: no temporary folder for the text can be made\n", pErr);
        return kExitSomeFailed;
    }

    // The plan from the options alone; the application object lends its folders only.
    CRunPlan plan;
    for (const std::string& file : files)
        plan.items.push_back({-1, file, CRangeRules::CommandLine(cmd.m_nFirst, cmd.m_nLast), {}, {}});
    plan.output.bToFolder = cmd.m_bStdout || !cmd.m_strOutputDir.empty();
    plan.output.strFolder = cmd.m_bStdout ? streams.Folder() : cmd.m_strOutputDir;
    plan.output.strTreeRoot = cmd.m_strKeepTree;
    plan.output.bMakeFolders = !cmd.m_strKeepTree.empty();
    // Two files of this run never share a text file. Named over the whole list, so that
    // every shard names a file as a run over all of them does.
    plan.NameTextFiles();
    if (cmd.m_nShardCount > 1)
    {
        std::vector<CConvertItem> shard;
        for (const std::size_t i : CInputList::Shard(files, cmd.m_nShard, cmd.m_nShardCount))
            shard.push_back(plan.items[i]);
        plan.items = std::move(shard);
    }
    // A source outside the kept tree has no place in it: it is refused in its turn, the
    // others go on.
    if (!cmd.m_strKeepTree.empty())
        for (CConvertItem& item : plan.items)
            if (!COutputNames::KeptTreePath(cmd.m_strOutputDir, cmd.m_strKeepTree, item.strSourcePath))
                item.strRefusal = "not under " + cmd.m_strKeepTree + " (--keep-tree): not converted";
    const std::string shard =
        cmd.m_nShardCount > 1 ? std::to_string(cmd.m_nShard) + "/" + std::to_string(cmd.m_nShardCount) : "";
    plan.nOpenResult = 0;
    plan.bRangeRefusalEndsRun = false;
    plan.bNameMissingFiles = true;
    plan.nJobs = cmd.m_nJobs > 0 ? cmd.m_nJobs : CRunPlan::CoreCount();
    plan.nTimeout = cmd.m_nTimeout;
    plan.worker.strExecutable = CRunPlan::WorkerProgram(app.m_strModuleFolder);
    plan.worker.strConfigFile = app.m_strCMapConfigFile;
    plan.worker.strEncoding = CEncodingTable::GetEngineName(cmd.m_nEncoding);
    plan.worker.nMemoryLimitMiB = CWorkerProcess::MemoryBoundMiB();
    plan.SetRecognition(cmd.m_bRecognise, cmd.m_strRecogniseLanguages);
    plan.strLanguageProblem = app.m_strLanguageProblem;
    // Here recognition is an option of the command line.
    plan.strRecogniseOption = "--ocr";
    // The one password given is tried once on every document that needs one; a wrong one
    // refuses the document.
    if (password)
        plan.arrPasswords.push_back(*password);

    plan.bSkipUpToDate = cmd.m_bSkipUpToDate;
    plan.worker.text = cmd.m_textOptions;
    plan.bByteOrderMark = cmd.m_bByteOrderMark;

    CConvertJob job(std::move(plan));
    run.Attach(job);
    job.Start();
    job.Wait();
    const CJsonReport::CTotals& totals = run.Totals();
    int nExit =
        ExitStatus(totals.nRefused + totals.nFailed + totals.nStopped, totals.nWithWarnings, cmd.m_bStrict);
    if (cmd.m_bStdout && nExit != kExitSomeFailed)
    {
        const int nError = CStreamFiles::CopyOut(job.Plan().items.front().strOutputPath, pOut);
        // A reader that stopped reading (head, grep -q) wanted no more: nothing to say.
        if (nError != 0 && nError != EPIPE && cmd.m_nQuiet < 2)
            std::fprintf(pErr, "vorlix-pdftotext: cannot write the text to standard output: %s\n",
                         std::strerror(nError));
        if (nError != 0)
            nExit = kExitSomeFailed;
    }
    run.End(nExit, shard);
    if (report && !report->Ok())
    {
        std::fprintf(pErr, "vorlix-pdftotext: cannot write the report '%s': %s\n", cmd.m_strReport.c_str(),
                     std::strerror(report->Error()));
        nExit = kExitSomeFailed;
    }
    return nExit;
}

int CPdfToTextTool::ExitStatus(int nRefusedOrFailed, int nWithWarnings, bool bStrict)
{
    if (nRefusedOrFailed > 0)
        return kExitSomeFailed;
    return bStrict && nWithWarnings > 0 ? kExitWarnings : kExitOk;
}
