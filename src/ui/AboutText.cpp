// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AboutText.h"

#include "app/VorlixRIV2AzovApp.h"
#include "engine/EngineVersion.h"

#include <QStringList>
#include <QtGlobal>

// Builds the About text as a list of lines joined by line feeds, where empty strings become the
// blank lines between blocks and no line feed ends the text. The Qt version is that of the library
// loaded at run time.
QString CAboutText::Text()
{
    QStringList arrLines;
    // QStringLiteral requires VORLIX_VERSION to expand to a string literal.
    arrLines << QString::fromUtf8(CVorlixRIV2AzovApp::kTitle)
             << QStringLiteral("Version %1").arg(QStringLiteral(VORLIX_VERSION)) << QString()
             << QStringLiteral("PDF engine: Poppler %1").arg(QString::fromStdString(CEngineVersion::Text()))
             << QStringLiteral("Text recognition: Tesseract")
             << QStringLiteral("Toolkit: Qt %1").arg(QLatin1String(qVersion())) << QString();
    arrLines << QString::fromUtf8(kProgramLicence) << QString();
    arrLines << QStringLiteral("Built on:")
             << QStringLiteral("Poppler: GNU General Public License, version 2 or 3")
             << QStringLiteral("Tesseract: Apache License, version 2.0")
             << QStringLiteral("Qt: GNU Lesser General Public License, version 3");
    return arrLines.join(QLatin1Char('\n'));
}
