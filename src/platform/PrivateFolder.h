// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// A folder of this process alone, for files it needs while it runs but has no user folder
// to keep them in (no home, or one it cannot write). Made on first use in the temporary
// folder ($TMPDIR, else /tmp) with access for the user alone, and removed with everything
// in it when the process exits. When the program removes its temporary files on SIGINT,
// SIGTERM, SIGHUP and SIGQUIT (CAtomicFile::RemoveTempFilesOnInterrupt, called before the
// folder is made), those signals remove the folder too before that handler runs.
//
// Child processes see it through paths they are given and never remove it; only the
// process that made it does.
class CPrivateFolder
{
public:
    // The folder, ending in '/', made on the first call (and again when something removed
    // it meanwhile); empty when none can be made.
    static std::string Path();
    // The folder if one was made and not removed since, else an empty text; makes none.
    static std::string Current();
    // Removes the folder and everything in it now, as exit does; the next Path() makes a
    // new one.
    static void Remove();
};
