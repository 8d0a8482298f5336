#include "support/Fixtures.h"

#include "support/PdfBuilder.h"
#include "support/ScannedPages.h"
#include "support/TestFolders.h"

#include <map>
#include <memory>
#include <mutex>

namespace
{
const Fixtures::Script kScripts[] = {
    {"latin", "Latin1", "Caf\xC3\xA9 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\x65"},
    {"greek", "ISO-8859-7", "\xCE\xB1\xCE\xB2\xCE\xB3 \xCE\xB4\xCE\xB5\xCE\xB6"},
    {"cyrillic", "KOI8-R", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
    {"hebrew", "ISO-8859-8", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
    {"gb", "GBK", "\xE4\xB8\xAD\xE6\x96\x87\xE6\xB5\x8B\xE8\xAF\x95"},
    {"big5", "Big5", "\xE4\xB8\xAD\xE6\x96\x87\xE6\xB8\xAC\xE8\xA9\xA6"},
    {"japanese", "EUC-JP", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xA7\xE3\x81\x99"},
    {"korean", "KSX1001", "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4"},
};

// Glyph names and codes for the simple-font scripts: code 128 + i shows glyph i.
struct Glyphs
{
    const char* differences;
    std::string bytes;
};

std::unique_ptr<CTestFolder> g_folder;
std::mutex g_mutex;

void MakeSimple(const std::string& path, const char* differences, const std::string& bytes)
{
    CPdfBuilder pdf;
    const int f = pdf.AddSimpleFont("Times-Roman", differences ? differences : "");
    pdf.AddPage({{f, 72, 700, 14, bytes}, {f, 72, 650, 14, "Second line 123"}});
    pdf.Save(path);
}

void MakeCid(const std::string& path, const char* font, const char* cmap, const char* ordering,
             int supplement, const char* utf8)
{
    CPdfBuilder pdf;
    const int f = pdf.AddCidFont(font, cmap, ordering, supplement);
    const int latin = pdf.AddSimpleFont("Helvetica");
    pdf.AddPage({{f, 72, 700, 14, CPdfBuilder::Ucs2(utf8)}, {latin, 72, 650, 12, "ASCII line"}});
    pdf.Save(path);
}

void Make(const std::string& name, const std::string& path)
{
    if (name == "latin")
        MakeSimple(path, nullptr, "Caf\xE9 cr\xE8me br\xFBl\xE9\x65");
    else if (name == "greek")
        MakeSimple(path, "[128 /alpha /beta /gamma /delta /epsilon /zeta]", "\x80\x81\x82 \x83\x84\x85");
    else if (name == "cyrillic")
        MakeSimple(path, "[128 /afii10033 /afii10082 /afii10074 /afii10067 /afii10070 /afii10084]",
                   "\x80\x81\x82\x83\x84\x85");
    else if (name == "hebrew")
        MakeSimple(path, "[128 /afii57689 /afii57676 /afii57669 /afii57677]", "\x80\x81\x82\x83");
    else if (name == "gb")
        MakeCid(path, "STSong-Light", "UniGB-UCS2-H", "GB1", 2, kScripts[4].text);
    else if (name == "big5")
        MakeCid(path, "MSung-Light", "UniCNS-UCS2-H", "CNS1", 0, kScripts[5].text);
    else if (name == "japanese")
        MakeCid(path, "KozMinPro-Regular", "UniJIS-UCS2-H", "Japan1", 2, kScripts[6].text);
    else if (name == "korean")
        MakeCid(path, "HYSMyeongJo-Medium", "UniKS-UCS2-H", "Korea1", 1, kScripts[7].text);
    else if (name == "pages12")
        Fixtures::MakePages(path, 12);
    else if (name == "pages1500")
        Fixtures::MakePages(path, 1500);
    else if (name == "pages0")
        Fixtures::MakePages(path, 0);
    else if (name == "invalid")
        TestUtil::WriteFile(path, "This is a plain text file, not a PDF document.\n");
    else if (name == "truncated")
    {
        const std::string whole = TestUtil::ReadFile(Fixtures::Path("pages12"));
        TestUtil::WriteFile(path, whole.substr(0, whole.size() / 3));
    }
    else if (name == "empty")
        TestUtil::WriteFile(path, "");
    else if (name == "nocopy")
        TestUtil::RunProgram("qpdf", {"--encrypt", "", "owner-secret", "256", "--extract=n", "--",
                                      Fixtures::Path("latin"), path});
    else if (name == "userpw-nocopy")
        TestUtil::RunProgram("qpdf", {"--encrypt", "user-secret", "owner-secret", "256", "--extract=n", "--",
                                      Fixtures::Path("latin"), path});
    else if (name == "scanned")
        ScannedPages::MakeScanned(path, 2);
    else if (name == "mixed")
        ScannedPages::MakeMixed(path);
    else if (name == "userpw")
        TestUtil::RunProgram(
            "qpdf", {"--encrypt", "user-secret", "owner-secret", "256", "--", Fixtures::Path("latin"), path});
}
} // namespace

namespace Fixtures
{
std::string Folder()
{
    std::lock_guard lock(g_mutex);
    if (!g_folder)
        g_folder = std::make_unique<CTestFolder>();
    return g_folder->Path();
}

std::string Path(const std::string& strName)
{
    const std::string path = Folder() + strName + ".pdf";
    if (!TestUtil::Exists(path))
        Make(strName, path);
    return path;
}

const Script* Scripts(int* pnCount)
{
    *pnCount = static_cast<int>(sizeof kScripts / sizeof kScripts[0]);
    return kScripts;
}

std::string MakePages(const std::string& strPath, int nPages)
{
    CPdfBuilder pdf;
    const int f = pdf.AddSimpleFont("Helvetica");
    for (int i = 1; i <= nPages; ++i)
        pdf.AddPage(
            {{f, 72, 700, 12, "Page " + std::to_string(i)}, {f, 300, 400, 10, "Body text of the page"}});
    pdf.Save(strPath);
    return strPath;
}

const char* ScannedText(int nPage)
{
    return ScannedPages::ProseText(nPage);
}

const char* MixedText(int nPage)
{
    return ScannedPages::MixedText(nPage);
}

double RecoveredShare(const std::string& strExpected, const std::string& strRead)
{
    return ScannedPages::RecoveredShare(strExpected, strRead);
}
} // namespace Fixtures
