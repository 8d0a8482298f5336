#pragma once

struct CConvertJob;

// The worker of a single-row run: converts the job's one file with its page range and
// records its outcome for its queue entry, then finishes the run (final message, busy
// indicator stopped, the text file opened when the settings ask for it and the run wrote
// it, dialog ended). Returns 0 when the run finished or was stopped, -1 for no file or a
// refused page range.
int ConvertItemThread(CConvertJob& job);
