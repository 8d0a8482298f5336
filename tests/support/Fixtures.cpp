// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Fixtures.h"

#include "support/PdfBuilder.h"
#include "support/ScannedPages.h"
#include "support/TestFolders.h"

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace
{
// Builds the test documents on demand and hands out their paths. Path looks for the file in the
// shared folder and, when it is missing, has Make find the name in kMakers and run its function,
// which writes the file through CPdfBuilder, ScannedPages, qpdf or plain bytes. Some makers call
// Path themselves to start from another fixture. The makers of "gb" to "korean" take their text
// from kScripts by index, 4 to 7, so a new row belongs at the end of that table.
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

// Created by the first call of Folder and kept until the program ends, so fixtures made by one
// test serve the later ones.
std::unique_ptr<CTestFolder> g_folder;
// Guards the creation of g_folder, not the making of files. It is not recursive, so it must be
// free again before a maker runs, as makers can come back through Path to Folder.
std::mutex g_mutex;

// The bytes are codes in the font's encoding, not UTF-8. The second line uses the same font, so
// the differences have to leave the ASCII codes alone, which lists starting at 128 do.
void MakeSimple(const std::string& path, const char* differences, const std::string& bytes)
{
    CPdfBuilder pdf;
    const int f = pdf.AddSimpleFont("Times-Roman", differences ? differences : "");
    pdf.AddPage({{f, 72, 700, 14, bytes}, {f, 72, 650, 14, "Second line 123"}});
    pdf.Save(path);
}

// The text goes in as UCS-2 codes because the CMaps named by the callers take those as input. The
// ASCII line has a font of its own, so each such page mixes a CID font with a simple one.
void MakeCid(const std::string& path, const char* font, const char* cmap, const char* ordering,
             int supplement, const char* utf8)
{
    CPdfBuilder pdf;
    const int f = pdf.AddCidFont(font, cmap, ordering, supplement);
    const int latin = pdf.AddSimpleFont("Helvetica");
    pdf.AddPage({{f, 72, 700, 14, CPdfBuilder::Ucs2(utf8)}, {latin, 72, 650, 12, "ASCII line"}});
    pdf.Save(path);
}

// "xrefbroken": four pages whose shared font (object 3) is written twice, the xref table
// naming the first copy, the second written after every other object, as an update would
// add it, but left out of the table. The table is right for everything pages 1 and 2 need
// but sends object 4, the font of page 3 alone, to object 3: when page 3 sets up its fonts
// the engine finds the table wrong and rebuilds it from the objects in the file, which
// makes the later copy of the shared font the one that counts from then on. Pages 1 to 3
// show code 128 of the first copy (alpha), page 4 that of the second (beta), under another
// resource name.
const char* const kXrefBrokenPages[] = {
    "Shared font on page 1: \xCE\xB1",
    "Shared font on page 2: \xCE\xB1",
    "Shared font on page 3: \xCE\xB1\nPage 3 has a font of its own",
    "Shared font on page 4: \xCE\xB2",
};

// The two copies of object 3 differ in nothing but the glyph at code 128, so the text read for
// \x80 tells which copy was used.
std::string GreekFont(const char* glyph)
{
    std::string dict = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Type /Encoding"
                       " /BaseEncoding /WinAnsiEncoding /Differences [128 /" +
                       std::string(glyph) + "] >> /FirstChar 32 /LastChar 255 /Widths [";
    // One width for each code from FirstChar to LastChar: 255 - 32 + 1 = 224 entries.
    for (int c = 32; c <= 255; ++c)
        dict += " 600";
    return dict + "] >>";
}

void MakeXrefBroken(const std::string& path)
{
    const auto page = [](int content, const std::string& fonts)
    {
        return "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << " + fonts +
               " >> >> /Contents " + std::to_string(content) + " 0 R >>";
    };
    // Length counts the bytes of the text alone, without the line breaks that set it off from the
    // stream keywords.
    const auto content = [](const std::string& text)
    { return "<< /Length " + std::to_string(text.size()) + " >>\nstream\n" + text + "\nendstream"; };
    const auto line = [](const char* font, int y, const std::string& bytes)
    {
        return std::string("BT /") + font + " 12 Tf 72 " + std::to_string(y) + " Td " +
               CPdfBuilder::Literal(bytes) + " Tj ET\n";
    };
    // Position decides the object number: entry i is written as object i + 1. The references in
    // the texts rely on it, for instance page(6, ...) at index 4 is object 5 and its content at
    // index 5 is object 6. Inserting an entry shifts all numbers after it.
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [5 0 R 7 0 R 9 0 R 11 0 R] /Count 4 >>",
        GreekFont("alpha"),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Encoding /WinAnsiEncoding >>",
        page(6, "/F1 3 0 R"),
        content(line("F1", 700, "Shared font on page 1: \x80")),
        page(8, "/F1 3 0 R"),
        content(line("F1", 700, "Shared font on page 2: \x80")),
        page(10, "/F1 3 0 R /F2 4 0 R"),
        content(line("F1", 700, "Shared font on page 3: \x80") +
                line("F2", 650, "Page 3 has a font of its own")),
        page(12, "/FA 3 0 R"),
        content(line("FA", 700, "Shared font on page 4: \x80")),
    };
    std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i)
    {
        // Taken before the object is appended, so it points at the first digit of "N 0 obj".
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    // Its offset is not recorded, which keeps this copy out of the table; a scan of the whole file
    // meets it after the first copy.
    out += "3 0 obj\n" + GreekFont("beta") + "\nendobj\n";
    // Object 4's entry sends it to object 3.
    offsets[3] = offsets[2];
    const std::size_t xref = out.size();
    // The count includes entry 0, the head of the free list: 12 objects give "0 13". Size in the
    // trailer follows the same rule.
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets)
    {
        // An entry must be exactly 20 bytes: 10 digits, a space, 5 digits, a space, the letter, a
        // space and the line break. Readers find entries by multiplying, so the space before the
        // break has to stay.
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        out += entry;
    }
    out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    TestUtil::WriteFile(path, out);
}

// A plain function pointer holds the maker, so the lambdas in the table cannot capture anything.
struct Maker
{
    const char* name;
    void (*make)(const std::string& path);
};

const Maker kMakers[] = {
    {"latin", [](const std::string& path) { MakeSimple(path, nullptr, "Caf\xE9 cr\xE8me br\xFBl\xE9\x65"); }},
    {"greek", [](const std::string& path)
     { MakeSimple(path, "[128 /alpha /beta /gamma /delta /epsilon /zeta]", "\x80\x81\x82 \x83\x84\x85"); }},
    {"cyrillic",
     [](const std::string& path)
     {
         // Six names fill codes 128 to 133 and the bytes \x80 to \x85 show them in that order; the
         // result has to match the "cyrillic" text in kScripts.
         MakeSimple(path, "[128 /afii10033 /afii10082 /afii10074 /afii10067 /afii10070 /afii10084]",
                    "\x80\x81\x82\x83\x84\x85");
     }},
    {"hebrew", [](const std::string& path)
     { MakeSimple(path, "[128 /afii57689 /afii57676 /afii57669 /afii57677]", "\x80\x81\x82\x83"); }},
    {"gb", [](const std::string& path)
     { MakeCid(path, "STSong-Light", "UniGB-UCS2-H", "GB1", 2, kScripts[4].text); }},
    {"big5", [](const std::string& path)
     { MakeCid(path, "MSung-Light", "UniCNS-UCS2-H", "CNS1", 0, kScripts[5].text); }},
    {"japanese", [](const std::string& path)
     { MakeCid(path, "KozMinPro-Regular", "UniJIS-UCS2-H", "Japan1", 2, kScripts[6].text); }},
    {"korean", [](const std::string& path)
     { MakeCid(path, "HYSMyeongJo-Medium", "UniKS-UCS2-H", "Korea1", 1, kScripts[7].text); }},
    {"pages12", [](const std::string& path) { Fixtures::MakePages(path, 12); }},
    {"pages1500", [](const std::string& path) { Fixtures::MakePages(path, 1500); }},
    {"pages0", [](const std::string& path) { Fixtures::MakePages(path, 0); }},
    {"invalid", [](const std::string& path)
     { TestUtil::WriteFile(path, "This is a plain text file, not a PDF document.\n"); }},
    {"truncated",
     [](const std::string& path)
     {
         // Keeps the first third, rounded down, so 1000 bytes of 3000. What a PDF has at its end,
         // the trailer and startxref, is cut off.
         const std::string whole = TestUtil::ReadFile(Fixtures::Path("pages12"));
         TestUtil::WriteFile(path, whole.substr(0, whole.size() / 3));
     }},
    {"empty", [](const std::string& path) { TestUtil::WriteFile(path, ""); }},
    {"xrefbroken", MakeXrefBroken},
    {"nocopy",
     [](const std::string& path)
     {
         // qpdf reads the values after --encrypt by position: user password, owner password, key
         // length, then restrictions up to "--". Path makes "latin" first if it is not there yet.
         TestUtil::RunProgram("qpdf", {"--encrypt", "", "owner-secret", "256", "--extract=n", "--",
                                       Fixtures::Path("latin"), path});
     }},
    {"userpw-nocopy",
     [](const std::string& path)
     {
         TestUtil::RunProgram("qpdf", {"--encrypt", "user-secret", "owner-secret", "256", "--extract=n", "--",
                                       Fixtures::Path("latin"), path});
     }},
    {"userpw",
     [](const std::string& path)
     {
         // Without an --extract option, copying stays allowed once the document is open.
         TestUtil::RunProgram("qpdf", {"--encrypt", "user-secret", "owner-secret", "256", "--",
                                       Fixtures::Path("latin"), path});
     }},
    {"scanned", [](const std::string& path) { ScannedPages::MakeScanned(path, 2); }},
    {"mixed", [](const std::string& path) { ScannedPages::MakeMixed(path); }},
};

// An unknown name matches no row and writes nothing, and Path still returns the path, of a file
// that does not exist.
void Make(const std::string& name, const std::string& path)
{
    for (const Maker& maker : kMakers)
        if (name == maker.name)
            maker.make(path);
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
    // Folder has released its lock when it returns, so the making below runs without it.
    const std::string path = Folder() + strName + ".pdf";
    if (!TestUtil::Exists(path))
        Make(strName, path);
    return path;
}

std::vector<std::string> Names()
{
    std::vector<std::string> names;
    for (const Maker& maker : kMakers)
        names.push_back(maker.name);
    return names;
}

const Script* Scripts(int* pnCount)
{
    *pnCount = static_cast<int>(sizeof kScripts / sizeof kScripts[0]);
    return kScripts;
}

// Pages count from 1 to match their text. With nPages 0 the loop adds none and a document without
// pages is saved.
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

// nPage must be 1 to 4; it is not checked before it indexes the table.
const char* XrefBrokenText(int nPage)
{
    return kXrefBrokenPages[nPage - 1];
}

double RecoveredShare(const std::string& strExpected, const std::string& strRead)
{
    return ScannedPages::RecoveredShare(strExpected, strRead);
}
} // namespace Fixtures
