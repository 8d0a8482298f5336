#include "cli/PdfToTextTool.h"
#include "platform/AtomicFile.h"

#include <QCoreApplication>

#include <csignal>

namespace
{
// An interrupted run leaves no partial text file behind: the temporary file goes, the
// old text file was never touched, and the signal then ends the program as usual.
void OnInterrupt(int nSignal)
{
    CAtomicFile::RemoveOpenTempFiles();
    std::signal(nSignal, SIG_DFL);
    std::raise(nSignal);
}
} // namespace

int main(int argc, char** argv)
{
    for (int nSignal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        std::signal(nSignal, OnInterrupt);
    QCoreApplication app(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    return CPdfToTextTool::Run(args, stdout, stderr);
}
