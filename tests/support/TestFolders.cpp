// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestFolders.h"

#include "app/VorlixRIV2AzovApp.h"
#include "convert/RunPlan.h"
#include "convert/SettingsRunPlan.h"
#include "convert/WorkerClient.h"

#include <QFile>
#include <QProcess>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

CTestFolder::CTestFolder() : m_dir(QDir::tempPath() + "/vorlix-test-XXXXXX") {}

std::string CTestFolder::Path() const
{
    // The slash matters: File() appends a name to this with no separator of its own.
    return QFile::encodeName(m_dir.path()).toStdString() + "/";
}

namespace TestUtil
{
std::string BinFolder()
{
    return std::string(VORLIX_BIN_DIR) + "/";
}

std::string ReadFile(const std::string& strPath)
{
    // Binary mode keeps CR LF and form feeds as they are, so texts compare byte for byte. A file
    // that cannot be opened reads as an empty string, just like an empty file.
    std::ifstream in(strPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& strPath, const std::string& strContent)
{
    std::ofstream out(strPath, std::ios::binary);
    out << strContent;
}

bool Exists(const std::string& strPath)
{
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link still exists here. With the
    // error code, a failed lookup gives false instead of throwing.
    return std::filesystem::exists(std::filesystem::symlink_status(strPath, ec));
}

CProcessResult RunProgram(const std::string& strProgram, const std::vector<std::string>& arrArgs)
{
    QProcess process;
    QStringList args;
    for (const auto& a : arrArgs)
        args << QFile::decodeName(QByteArray::fromStdString(a));
    process.start(QFile::decodeName(QByteArray::fromStdString(strProgram)), args);
    CProcessResult result;
    // A program that does not start within 10 seconds leaves the default result: nExit -1 and no
    // output.
    if (!process.waitForStarted(10000))
        return result;
    // Closing its standard input gives a program that reads it an end of file instead of a wait
    // for more.
    process.closeWriteChannel();
    process.waitForFinished(600000);
    result.nExit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.strOut = process.readAllStandardOutput().toStdString();
    result.strErr = process.readAllStandardError().toStdString();
    return result;
}

std::map<std::string, std::string> Tree(const std::string& strFolder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(strFolder))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), strFolder).string()] =
                ReadFile(entry.path().string());
    return files;
}

std::string ReferenceText(const std::string& strPdf, const std::string& strEncoding, int nFirst, int nLast)
{
    CTestFolder folder;
    const std::string out = folder.File("reference.txt");
    // The bare program name is looked up on PATH. Pages nFirst to nLast are both included, and
    // lines end in CR LF.
    const auto r =
        RunProgram("pdftotext", {"-layout", "-eol", "dos", "-enc", strEncoding, "-f", std::to_string(nFirst),
                                 "-l", std::to_string(nLast), "-q", strPdf, out});
    return r.nExit == 0 ? ReadFile(out) : std::string();
}

void PrepareApp(CVorlixRIV2AzovApp& app, const std::string& strDataFolder)
{
    app.m_strModuleFolder = BinFolder();
    app.m_strDataFolder = strDataFolder;
    // The name is appended directly, so strDataFolder must end in '/', as CTestFolder::Path()
    // does.
    app.m_strSettingsFile = strDataFolder + "Settings.ini";
    app.WriteCMapConfig();
}
std::vector<int> ChildProcesses(int nParent, const std::string& strName)
{
    std::vector<int> children;
    for (const auto& e : std::filesystem::directory_iterator("/proc"))
    {
        // "pid (name) state ppid ..."
        const std::string stat = ReadFile((e.path() / "stat").string());
        // A program name may itself hold parentheses, so it runs from the first '(' to the last
        // ')'. In "42 (a) b) S 7" these are at 3 and 8, and the scan after 8 reads state S and
        // parent 7.
        const std::size_t open = stat.find('('), close = stat.rfind(')');
        // Entries of /proc that are not processes mostly have no readable stat file; their empty
        // text is skipped here.
        if (open == std::string::npos || close == std::string::npos)
            continue;
        char state = 0;
        int ppid = 0;
        // Linux cuts the name in stat to 15 characters, so a longer strName matches nothing. The
        // process id is the number that opens the line, where stoi stops at the space.
        if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == nParent &&
            stat.compare(open + 1, strName.size(), strName) == 0)
            children.push_back(std::stoi(stat));
    }
    return children;
}

CRunPlan MakePlan(const CVorlixRIV2AzovApp& app, std::vector<CConvertItem> items)
{
    return CSettingsRunPlan::Make(app, std::move(items), "Recognise text in scanned pages");
}

CConvertResult ConvertFile(const CVorlixRIV2AzovApp& app, IConvertRun& run, const std::string& strSourcePath,
                           const RangeRule& rule, const std::string& strOutputPath)
{
    CRunPlan plan = MakePlan(app);
    // The worker's path is set before the client is made from plan.worker, so the run uses the
    // build's own worker.
    plan.worker.strExecutable = BinFolder() + "vorlix-convert-worker";
    CWorkerClient engine(plan.worker);
    // Without the leading :: the name lookup would find this helper first instead of the global
    // function.
    return ::ConvertFile(plan, run, engine, strSourcePath, rule, strOutputPath);
}
} // namespace TestUtil
