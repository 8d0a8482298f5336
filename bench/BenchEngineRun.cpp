// The PDF engine alone, as the conversion drives it, for vorlix-bench-engine to time:
//
//   vorlix-bench-engine-run FILE.pdf ENCODING
//
// writes the text of every page of FILE.pdf to standard output in physical layout, with
// CR LF line ends and a form feed after each page, in ENCODING. The same source is built
// twice: against the engine this project builds with its patches, and against the
// system's library (see CMakeLists.txt), so that the two differ in the engine only.
// Exit status: 0 done, 1 the document cannot be opened, 2 bad usage or unknown encoding,
// 3 the document forbids copying its text, 4 the text could not be written.
#include <GlobalParams.h>
#include <PDFDoc.h>
#include <TextOutputDev.h>
#include <goo/GooString.h>

#include <cstdio>
#include <memory>

namespace
{
void ToFile(void* pStream, const char* pText, int nLength)
{
    if (nLength > 0)
        std::fwrite(pText, 1, static_cast<std::size_t>(nLength), static_cast<std::FILE*>(pStream));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s FILE.pdf ENCODING\n", argv[0]);
        return 2;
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
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    TextOutputDev device(&ToFile, stdout, /*physLayout*/ true, /*fixedPitch*/ 0.0, /*rawOrder*/ false);
    device.setTextEOL(eolDOS);
    device.setTextPageBreaks(true);
    // Page by page, as the conversion does.
    for (int nPage = 1; nPage <= doc.getNumPages(); ++nPage)
        doc.displayPage(&device, nPage, 72.0, 72.0, 0, /*useMediaBox*/ false, /*crop*/ true,
                        /*printing*/ false);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 4;
}
