// SPDX-License-Identifier: GPL-3.0-or-later
#include "corpus/CjkDocument.h"

#include "corpus/CorpusRandom.h"
#include "corpus/FontFiles.h"
#include "corpus/PdfObjects.h"

#include <cstdio>
#include <set>
#include <vector>

namespace
{
// Writes a PDF that mixes Japanese, Chinese and Latin lines in six fonts. Write first builds
// weighted character pools, then the font objects, then one content stream per page whose lines
// pick their font by chance, and finally the page tree and catalog. All random choices come from
// one generator with a fixed seed, so adding or reordering a draw changes everything after it.
// Objects are mostly added leaf first, because a dictionary can only refer to numbers that are
// already known; the page tree node is reserved instead, since pages and parent refer to each
// other.
const char* const kTrueType = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Both ends are included, so Range(0x3042, 0x3093) yields 82 characters.
std::vector<char32_t> Range(char32_t first, char32_t last)
{
    std::vector<char32_t> v;
    for (char32_t c = first; c <= last; ++c)
        v.push_back(c);
    return v;
}

// A UTF-32 string holds one element per code point, so each character of the literal becomes one
// entry to pick.
std::vector<char32_t> Chars(const std::u32string& s)
{
    return std::vector<char32_t>(s.begin(), s.end());
}

// A font that is not embedded, on a predefined CMap of a character collection.
int CidFont(CPdfObjects& pdf, const std::string& strBase, const std::string& strCMap,
            const std::string& strOrdering, int nSupplement)
{
    const int nDescriptor = pdf.Add("<< /Type /FontDescriptor /FontName /" + strBase +
                                    " /Flags 4 /FontBBox [0 -141 1000 859] /ItalicAngle 0 /Ascent 859"
                                    " /Descent -141 /CapHeight 700 /StemV 80 >>");
    // In /W, CIDs 1 to 4 get the four listed widths and CIDs 231 to 631 all get 500; the remaining
    // ones fall back to the /DW of 1000.
    const int nDescendant =
        pdf.Add("<< /Type /Font /Subtype /CIDFontType0 /BaseFont /" + strBase +
                " /CIDSystemInfo << /Registry (Adobe) /Ordering (" + strOrdering + ") /Supplement " +
                std::to_string(nSupplement) + " >> /FontDescriptor " + CPdfObjects::Ref(nDescriptor) +
                " /DW 1000 /W [1 [250 333 408 500] 231 631 500] >>");
    // The name of the composite font joins base font and CMap, for example
    // Ryumin-Light-UniJIS-UTF16-H. The CMap's final H or V decides the writing direction.
    return pdf.Add("<< /Type /Font /Subtype /Type0 /BaseFont /" + strBase + "-" + strCMap + " /Encoding /" +
                   strCMap + " /DescendantFonts [" + CPdfObjects::Ref(nDescendant) + "] >>");
}
} // namespace

bool CCjkDocument::Write(const std::string& strPath, int nPages, std::string& strError)
{
    CCorpusRandom rnd(42);
    CPdfObjects pdf;
    const std::vector<char32_t> kanji =
        Chars(U"日本語文書変換処理出力結果表示設定検索情報管理会社業務報告資料作成確認方法"
              U"利用開始終了時間場所経済政治社会教育研究開発技術製品価格市場顧客契約条件"
              U"規定安全品質環境電気通信機械計算数字記録");
    const std::vector<char32_t> hanzi =
        Chars(U"中华人民共和国经济发展社会文化教育科学技术研究报告市场管理信息数据系统服务"
              U"网络公司产品质量标准");
    // Repeated entries act as weights, since Pick chooses evenly among the elements: hiragana go
    // in twice, katakana once and the kanji three times.
    std::vector<char32_t> japanese;
    for (int i = 0; i < 2; ++i)
        for (const char32_t c : Range(0x3042, 0x3093))
            japanese.push_back(c);
    for (const char32_t c : Range(0x30A2, 0x30F3))
        japanese.push_back(c);
    for (int i = 0; i < 3; ++i)
        japanese.insert(japanese.end(), kanji.begin(), kanji.end());

    const int nMincho = CidFont(pdf, "Ryumin-Light", "UniJIS-UTF16-H", "Japan1", 6);
    const int nGothic = CidFont(pdf, "GothicBBB-Medium", "UniJIS-UTF16-H", "Japan1", 6);
    const int nVertical = CidFont(pdf, "Ryumin-Light", "UniJIS-UTF16-V", "Japan1", 6);
    const int nSong = CidFont(pdf, "STSong-Light", "UniGB-UTF16-H", "GB1", 5);

    // The embedded font: glyph numbers as codes, the text only in its ToUnicode map.
    std::vector<char32_t> pool;
    // Removes the repeats that serve as weights in japanese, and the characters that the lists and
    // the range below have in common.
    std::set<char32_t> seen;
    std::vector<char32_t> candidates = japanese;
    candidates.insert(candidates.end(), hanzi.begin(), hanzi.end());
    // The range alone holds 3,000 distinct characters, so the pool is sure to reach its full size.
    for (const char32_t c : Range(0x4E00, 0x4E00 + 2999))
        candidates.push_back(c);
    // The size is tested first, so nothing more is inserted once 3,000 are taken. Characters keep
    // the order of their first appearance.
    for (const char32_t c : candidates)
        if (pool.size() < 3000 && seen.insert(c).second)
            pool.push_back(c);
    // A missing font ends the call before Save, so no output is written.
    const std::string trueType = FontFiles::Read(kTrueType);
    if (trueType.empty())
    {
        strError = std::string("cannot read ") + kTrueType + " (the fonts-dejavu-core package)";
        return false;
    }
    // /Length1 states the length of the font program in its decoded form.
    const int nFile = pdf.AddStream(trueType, "/Length1 " + std::to_string(trueType.size()));
    const int nDescriptor = pdf.Add("<< /Type /FontDescriptor /FontName /QWERTY+MSGothic /Flags 4"
                                    " /FontBBox [0 -141 1000 859] /ItalicAngle 0 /Ascent 859 /Descent -141"
                                    " /CapHeight 700 /StemV 80 /FontFile2 " +
                                    CPdfObjects::Ref(nFile) + " >>");
    // With Identity-H and an identity /CIDToGIDMap, a two-byte code is at once the CID and the
    // glyph number.
    const int nDescendant =
        pdf.Add("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /QWERTY+MSGothic"
                " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                " /FontDescriptor " +
                CPdfObjects::Ref(nDescriptor) + " /DW 1000 /CIDToGIDMap /Identity >>");
    // Codes start at 1 because glyph 0 stands for a missing character; code i + 1 means pool[i].
    std::vector<std::pair<unsigned, std::u32string>> unicode;
    for (std::size_t i = 0; i < pool.size(); ++i)
        unicode.emplace_back(static_cast<unsigned>(i + 1), std::u32string(1, pool[i]));
    const int nToUnicode = pdf.AddStream(CPdfObjects::ToUnicodeCMap(unicode, 2));
    const int nIdentity =
        pdf.Add("<< /Type /Font /Subtype /Type0 /BaseFont /QWERTY+MSGothic /Encoding /Identity-H"
                " /DescendantFonts [" +
                CPdfObjects::Ref(nDescendant) + "] /ToUnicode " + CPdfObjects::Ref(nToUnicode) + " >>");
    const int nHelvetica =
        pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    // The content streams below select fonts by these names, so a name changed here must change
    // there too.
    const int nFonts =
        pdf.Add("<< /J1 " + CPdfObjects::Ref(nMincho) + " /J2 " + CPdfObjects::Ref(nGothic) + " /JV " +
                CPdfObjects::Ref(nVertical) + " /C1 " + CPdfObjects::Ref(nSong) + " /E1 " +
                CPdfObjects::Ref(nIdentity) + " /H " + CPdfObjects::Ref(nHelvetica) + " >>");

    // Captures the generator by reference, so successive calls continue one sequence and do not
    // repeat the same text.
    const auto text = [&rnd](const std::vector<char32_t>& from, int n)
    {
        std::u32string s;
        for (int i = 0; i < n; ++i)
            s += rnd.Pick(from);
        return s;
    };
    // Reserved now because every page names its parent, while the parent's list of kids is
    // complete only after the loop.
    const int nPagesNode = pdf.Reserve();
    std::string kids;
    for (int n = 0; n < nPages; ++n)
    {
        std::string c = "BT /J2 16 Tf 60 790 Td " + CPdfObjects::Utf16Hex(text(kanji, 8)) + " Tj /H 16 Tf " +
                        CPdfObjects::Literal(" Chapter " + std::to_string(n + 1)) + " Tj ET\n";
        int y = 760;
        // Baselines run from 760 down to 760 - 31 * 20 = 140.
        for (int line = 0; line < 32; ++line, y -= 20)
        {
            // The thresholds give about 55% Japanese lines, 25% in the embedded font, 12% Chinese
            // and 8% Latin.
            const double kind = rnd.Unit();
            const std::string at = " 10.5 Tf 60 " + std::to_string(y) + " Td ";
            if (kind < 0.55)
                c += "BT /J1" + at + CPdfObjects::Utf16Hex(text(japanese, 30) + U"\u3002") + " Tj ET\n";
            else if (kind < 0.8)
            {
                std::string codes;
                for (int i = 0; i < 30; ++i)
                {
                    char buf[8];
                    // Each code takes exactly four hex digits, two bytes as Identity-H expects.
                    // The largest, 3000, becomes 0BB8.
                    std::snprintf(buf, sizeof buf, "%04X", rnd.Between(1, static_cast<int>(pool.size())));
                    codes += buf;
                }
                c += "BT /E1" + at + "<" + codes + "> Tj ET\n";
            }
            else if (kind < 0.92)
                c += "BT /C1" + at + CPdfObjects::Utf16Hex(text(hanzi, 30)) + " Tj ET\n";
            else
            {
                char buf[96];
                std::snprintf(buf, sizeof buf, "Table %d.%d: value %d, ratio %.2f", n, line,
                              rnd.Between(0, 9999), rnd.Unit());
                c += "BT /H 10 Tf 60 " + std::to_string(y) + " Td " + CPdfObjects::Literal(buf) + " Tj ET\n";
            }
        }
        // Pages 1, 5, 9 and so on also get a vertical column. It runs down from y 700 by about 20
        // * 10.5 = 210 points, to the right of the horizontal lines, whose 31 characters end near
        // x 386.
        if (n % 4 == 0)
            c += "BT /JV 10.5 Tf 560 700 Td " + CPdfObjects::Utf16Hex(text(japanese, 20)) + " Tj ET\n";
        const int nContent = pdf.AddStream(c);
        kids += CPdfObjects::Ref(pdf.Add("<< /Type /Page /Parent " + CPdfObjects::Ref(nPagesNode) +
                                         " /MediaBox [0 0 595 842] /Contents " + CPdfObjects::Ref(nContent) +
                                         " /Resources << /Font " + CPdfObjects::Ref(nFonts) + " >> >>")) +
                " ";
    }
    // /Count must equal the number of references in /Kids, one per page here.
    pdf.Put(nPagesNode, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(nPages) + " >>");
    const int nRoot = pdf.Add("<< /Type /Catalog /Pages " + CPdfObjects::Ref(nPagesNode) + " /Lang (ja) >>");
    if (!pdf.Save(strPath, nRoot))
    {
        strError = "cannot write " + strPath;
        return false;
    }
    return true;
}
