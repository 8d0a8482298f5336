#include "cli/PdfToTextTool.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    return CPdfToTextTool::Run(args, stdout, stderr);
}
