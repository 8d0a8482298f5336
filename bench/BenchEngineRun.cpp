// SPDX-License-Identifier: GPL-3.0-or-later
// The PDF engine alone, as the conversion drives it, for vorlix-bench-engine to time and
// for the engines' differential test to compare:
//
//   vorlix-bench-engine-patched FILE.pdf ENCODING [LAYOUT [FIRST LAST]]
//   vorlix-bench-engine-system  FILE.pdf ENCODING [LAYOUT [FIRST LAST]]
//
// writes the text of pages FIRST to LAST of FILE.pdf (every page by default) to standard
// output with CR LF line ends and a form feed after each page, in ENCODING. LAYOUT is one
// of the engine's text layouts: "physical" (the default, what the conversion writes),
// "reading" or "raw". The same source is built twice: against the engine this project
// builds with its patches, and against the system's library (see CMakeLists.txt), so that
// the two differ in the engine only. The engine's diagnostics go to standard error.
// Exit status: 0 done, 1 the document cannot be opened, 2 bad usage, unknown encoding or
// layout, 3 the document forbids copying its text, 4 the text could not be written.
#include <GlobalParams.h>
#include <PDFDoc.h>
#include <TextOutputDev.h>
#include <goo/GooString.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
struct Layout
{
    const char* pName;
    bool bPhysical;
    bool bRawOrder;
};
const Layout kLayouts[] = {{"physical", true, false}, {"reading", false, false}, {"raw", false, true}};

void ToFile(void* pStream, const char* pText, int nLength)
{
    if (nLength > 0)
        std::fwrite(pText, 1, static_cast<std::size_t>(nLength), static_cast<std::FILE*>(pStream));
}

int Usage(const char* pProgram)
{
    std::fprintf(stderr, "usage: %s FILE.pdf ENCODING [physical|reading|raw [FIRST LAST]]\n", pProgram);
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4 && argc != 6)
        return Usage(argv[0]);
    const Layout* pLayout = &kLayouts[0];
    if (argc > 3)
    {
        pLayout = std::find_if(std::begin(kLayouts), std::end(kLayouts),
                               [&](const Layout& layout) { return std::strcmp(layout.pName, argv[3]) == 0; });
        if (pLayout == std::end(kLayouts))
            return Usage(argv[0]);
    }
    // The language-support data of the distribution for both engines: the one built here
    // would otherwise look under its own installation folder.
    globalParams = std::make_unique<GlobalParams>(VORLIX_BENCH_ENGINE_DATA);
    globalParams->setTextEncoding(argv[2]);
    if (!globalParams->getTextEncoding())
    {
        std::fprintf(stderr, "%s: unknown encoding %s\n", argv[0], argv[2]);
        return 2;
    }
    PDFDoc doc(std::make_unique<GooString>(argv[1]));
    if (!doc.isOk())
    {
        std::fprintf(stderr, "%s: cannot open %s (error %d)\n", argv[0], argv[1], doc.getErrorCode());
        return 1;
    }
    if (!doc.okToCopy())
    {
        std::fprintf(stderr, "%s: %s forbids copying its text\n", argv[0], argv[1]);
        return 3;
    }
#ifdef VORLIX_BENCH_PATCHED_ENGINE
    // Only the patched engine has this: the program cannot link against another one.
    (void)doc.getXRef()->getCachedFont(Ref::INVALID());
#endif
    const int nFirst = argc == 6 ? std::max(1, std::atoi(argv[4])) : 1;
    const int nLast = argc == 6 ? std::min(doc.getNumPages(), std::atoi(argv[5])) : doc.getNumPages();
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    TextOutputDev device(&ToFile, stdout, pLayout->bPhysical, /*fixedPitch*/ 0.0, pLayout->bRawOrder);
    device.setTextEOL(eolDOS);
    device.setTextPageBreaks(true);
    // Page by page, as the conversion does.
    for (int nPage = nFirst; nPage <= nLast; ++nPage)
        doc.displayPage(&device, nPage, 72.0, 72.0, 0, /*useMediaBox*/ false, /*crop*/ true,
                        /*printing*/ false);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 4;
}
