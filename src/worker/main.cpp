// SPDX-License-Identifier: GPL-3.0-or-later
#include "worker/ConvertWorker.h"

// The worker process of a conversion run: started by the run with its channel as
// standard input and output, it converts the documents the run sends, one at a time.
//   vorlix-convert-worker [--memory-limit MIB]
int main(int argc, char** argv)
{
    CConvertWorker::Prepare(argc, argv);
    CConvertWorker worker(0, 1);
    return worker.Serve();
}
