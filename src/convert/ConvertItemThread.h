#pragma once

struct CConvertJob;

// The worker of a single-row run: converts row nItem with its own page range, then
// finishes the run (final message, busy indicator stopped, result opened when the
// settings ask for it, dialog ended). Returns 0 when the run finished or was stopped,
// -1 for no row or a refused page range.
int ConvertItemThread(CConvertJob& job, int nItem);
