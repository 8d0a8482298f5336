#include "cli/PdfToTextTool.h"
#include "platform/AtomicFile.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    // An interrupted run leaves no partial text file behind: the temporary file goes, the
    // old text file was never touched, and the signal then ends the program as usual.
    CAtomicFile::RemoveTempFilesOnInterrupt();
    QCoreApplication app(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    return CPdfToTextTool::Run(args, stdout, stderr);
}
