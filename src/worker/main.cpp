#include "worker/ConvertWorker.h"

#include <cstdlib>
#include <cstring>
#include <string>

// The worker process of a conversion run: started by the run with its channel as
// standard input and output, it converts the documents the run sends, one at a time.
//   vorlix-convert-worker [--memory-limit MIB]
int main(int argc, char** argv)
{
    CConvertWorker::EndWithParent();
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--memory-limit") == 0)
            CConvertWorker::LimitMemory(std::strtoull(argv[i + 1], nullptr, 10) << 20);
    CConvertWorker worker(0, 1);
    return worker.Serve();
}
