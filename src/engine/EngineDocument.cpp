#include "engine/EngineDocument.h"

#include <Error.h>
#include <GlobalParams.h>
#include <PDFDoc.h>
#include <TextOutputDev.h>
#include <goo/GooString.h>

#include <mutex>

namespace
{
// The engine's own diagnostics never reach the user or the terminal.
void QuietErrors(ErrorCategory, Goffset, const char*) {}

void SilenceEngine()
{
    static std::once_flag once;
    std::call_once(once, [] { setErrorCallback(QuietErrors); });
}
} // namespace

CEngineDocument::CEngineDocument(const std::string& strPath)
{
    SilenceEngine();
    m_pDoc = std::make_unique<PDFDoc>(std::make_unique<GooString>(strPath));
}

CEngineDocument::~CEngineDocument() = default;

bool CEngineDocument::IsOk() const
{
    return m_pDoc->isOk();
}

bool CEngineDocument::OkToCopy() const
{
    return m_pDoc->okToCopy(false);
}

int CEngineDocument::GetNumPages() const
{
    return m_pDoc->getNumPages();
}

bool CEngineDocument::WriteText(const std::string& strOutput, int nFirst, int nLast)
{
    TextOutputDev device(strOutput.c_str(), /*physLayout*/ true, /*fixedPitch*/ 0.0, /*rawOrder*/ false,
                         /*append*/ true);
    if (!device.isOk())
        return false;
    device.setTextEOL(eolDOS);
    device.setTextPageBreaks(true);
    m_pDoc->displayPages(&device, nFirst, nLast, 72.0, 72.0, 0, /*useMediaBox*/ false, /*crop*/ true,
                         /*printing*/ false);
    return true;
}
