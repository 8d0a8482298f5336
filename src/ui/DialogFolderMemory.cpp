#include "ui/DialogFolderMemory.h"

#include "app/VorlixRIV2AzovApp.h"

#include <QFileInfo>
#include <QSettings>

namespace
{
constexpr const char* kLastFolder = "Workspace/LastFolder";

QSettings Store()
{
    return QSettings(CVorlixRIV2AzovApp::kVendorFolder, CVorlixRIV2AzovApp::kTitle);
}
} // namespace

QString CDialogFolderMemory::Get()
{
    const QString strFolder = Store().value(kLastFolder).toString();
    return !strFolder.isEmpty() && QFileInfo(strFolder).isDir() ? strFolder : QString();
}

void CDialogFolderMemory::Set(const QString& strFolder)
{
    if (!strFolder.isEmpty())
        Store().setValue(kLastFolder, strFolder);
}

void CDialogFolderMemory::SetFromFile(const QString& strFile)
{
    if (!strFile.isEmpty())
        Set(QFileInfo(strFile).absolutePath());
}
