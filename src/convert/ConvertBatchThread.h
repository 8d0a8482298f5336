#pragma once

struct CConvertJob;

// The worker of a batch run: converts the job's files in order, each with its page range,
// and records each file's outcome for its queue entry; then finishes the run (final
// message, busy indicator stopped, the text file or the folder of the first result opened
// when the settings ask for it, dialog ended). Same-named sources get distinct text files.
// The stop signal is tested before each file. Returns 0 when it finished, had nothing to
// do or was stopped, -1 when a page range was refused.
int ConvertBatchThread(CConvertJob& job);
