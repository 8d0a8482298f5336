#pragma once

struct CConvertJob;

// The worker of a batch run: converts every entry of the conversion list from page 1 to
// at most page 1000, relabels each processed row "Open Result", then finishes the run
// (final message, busy indicator stopped, the text file or the folder of the first
// result opened when the settings ask for it, dialog ended). The stop signal is tested
// before each file. Returns 0 when it finished, had nothing to do or was stopped, -1
// when a document had no pages.
int ConvertBatchThread(CConvertJob& job);
