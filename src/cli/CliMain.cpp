// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PdfToTextTool.h"
#include "convert/RunPlan.h"
#include "convert/WorkerClient.h"
#include "platform/AtomicFile.h"
#include "worker/WorkerProcess.h"

#include <QCoreApplication>

// The command line's program proper. Its executable loads it after starting the first
// worker (nWorkerPid, channel nWorkerFd; -1 for none), which sets itself up meanwhile.
extern "C" __attribute__((visibility("default"))) int VorlixPdfToTextMain(int argc, char** argv,
                                                                          int nWorkerPid, int nWorkerFd)
{
    // An interrupted run leaves no partial text file behind: the temporary file goes, the
    // old text file was never touched, and the signal then ends the program as usual.
    CAtomicFile::RemoveTempFilesOnInterrupt();
    if (nWorkerPid > 0 && nWorkerFd >= 0)
    {
        CWorkerClient::CSettings worker;
        // The program the executable started, found the way it found it.
        worker.strExecutable = CRunPlan::WorkerProgram(CWorkerProcess::ExecutableFolder());
        worker.nMemoryLimitMiB = CWorkerProcess::MemoryBoundMiB();
        CWorkerClient::AdoptEarly(worker, nWorkerPid, nWorkerFd);
    }
    QCoreApplication app(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    return CPdfToTextTool::Run(args, stdout, stderr);
}
