// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DialogFolderMemory.h"

#include "app/VorlixRIV2AzovApp.h"

#include <QFileInfo>
#include <QSettings>

namespace
{
// One settings key holds the folder: SetFromFile passes a file's folder to Set, and Get tests the
// stored path at each read.
constexpr const char* kLastFolder = "Workspace/LastFolder";

} // namespace

QString CDialogFolderMemory::Get()
{
    const QString strFolder = CVorlixRIV2AzovApp::UserStore().value(kLastFolder).toString();
    // A folder that has gone gives an empty string, but its stored value stays and counts again
    // once it is back.
    return !strFolder.isEmpty() && QFileInfo(strFolder).isDir() ? strFolder : QString();
}

void CDialogFolderMemory::Set(const QString& strFolder)
{
    if (!strFolder.isEmpty())
        CVorlixRIV2AzovApp::UserStore().setValue(kLastFolder, strFolder);
}

void CDialogFolderMemory::SetFromFile(const QString& strFile)
{
    if (!strFile.isEmpty())
        Set(QFileInfo(strFile).absolutePath());
}
