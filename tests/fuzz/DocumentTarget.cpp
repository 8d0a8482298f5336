// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "app/CMapConfigWriter.h"
#include "worker/LocalEngine.h"

#include <algorithm>
#include <memory>
#include <string>

namespace
{
// Only the first pages are converted: the engine runs the same code for every page, and a
// bound on the work of one input keeps a time-out of the fuzzer a finding, not a long
// document.
constexpr int kMaxPages = 4;
// The open password of the test documents that need one (see tests/support/Fixtures.cpp),
// so that their seeds reach the decrypted document.
constexpr const char* kPassword = "user-secret";

// The engine of a worker, set up once as a run sets it up: the language-support
// configuration beside the program, text in UTF-8.
struct CDocumentContext
{
    std::string strInput;
    std::unique_ptr<CLocalEngine> pEngine;

    CDocumentContext()
    {
        const std::string strConfig = FuzzSupport::ScratchFolder() + "CMapConfig.ini";
        const std::string content = CCMapConfigWriter::BuildContent(std::string(VORLIX_BIN_DIR) + "/");
        FuzzSupport::WriteFile(strConfig, content.data(), content.size());
        strInput = FuzzSupport::ScratchFolder() + "input.pdf";
        pEngine = std::make_unique<CLocalEngine>(strConfig, "UTF-8");
        FuzzSupport::Require(pEngine->HasTextEncoding(), "the engine has a map for UTF-8");
    }
};
} // namespace

void FuzzTargets::Document(const std::uint8_t* pData, std::size_t nSize)
{
    static CDocumentContext context;
    CLocalEngine& engine = *context.pEngine;
    FuzzSupport::WriteFile(context.strInput, pData, nSize);

    // What the worker answers a check of the document.
    COpenResult result = engine.Open(context.strInput, {});
    if (result.eStatus == EEngineStatus::NeedsPassword)
        result = engine.Open(context.strInput, kPassword);
    FuzzSupport::Require(result.eStatus == EEngineStatus::Ok ? result.nPages >= 0 : result.nPages == 0,
                         "a page count comes with an opened document only");
    if (result.eStatus != EEngineStatus::Ok)
        return;

    // Its text, told page by page in order.
    const int nLast = std::min(result.nPages, kMaxPages);
    int nDone = 0;
    CTextNotes notes;
    const EEngineStatus eStatus = engine.WriteText(
        1, nLast, [](const char*, std::size_t) { return true; },
        [&nDone](int nPage)
        {
            FuzzSupport::Require(nPage == nDone + 1, "pages are told in order");
            nDone = nPage;
        },
        {}, notes);
    FuzzSupport::Require(eStatus == EEngineStatus::Ok && nDone == nLast, "every page asked for is told");
    engine.Close();
}
