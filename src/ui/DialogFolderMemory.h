// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The folder the program's pickers open in: the one the user last picked files or a folder
// in, kept with the workspace for the next start. The open dialog and the folder picker
// share it.
class CDialogFolderMemory
{
public:
    // The kept folder while it still is one; empty otherwise, and the picker opens where it
    // would open anyway.
    static QString Get();
    static void Set(const QString& strFolder);
    // Keeps the folder a picked file is in.
    static void SetFromFile(const QString& strFile);
};
