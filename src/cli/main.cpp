#include "cli/PdfToTextTool.h"
#include "convert/RunPlan.h"
#include "convert/WorkerClient.h"
#include "platform/AtomicFile.h"
#include "platform/KnownFolders.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    // An interrupted run leaves no partial text file behind: the temporary file goes, the
    // old text file was never touched, and the signal then ends the program as usual.
    CAtomicFile::RemoveTempFilesOnInterrupt();
    // The first worker starts while this program sets itself up.
    if (argc > 1)
    {
        CWorkerClient::CSettings worker;
        worker.strExecutable = CRunPlan::WorkerProgram(CKnownFolders::ModuleFolder());
        worker.nMemoryLimitMiB = CRunPlan::WorkerMemoryMiB();
        CWorkerClient::StartEarly(worker);
    }
    QCoreApplication app(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    return CPdfToTextTool::Run(args, stdout, stderr);
}
