// SPDX-License-Identifier: GPL-3.0-or-later
#include "corpus/ManualDocument.h"

#include "corpus/CorpusRandom.h"
#include "corpus/PdfObjects.h"
#include "corpus/SubsetFontSet.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <stdexcept>
#include <vector>

namespace
{
// Typesets a book-like PDF of random words with headings, lists, listings, tables, formulas and
// footnotes until a given number of pages is full. Text becomes pieces, pieces become words, Break
// forms lines from the words, and EmitLine writes them as PDF operators into the current page.
// Before setting a block, Need checks the room left and may finish the page, after which the
// caller must look at m_bDone. FinishPage stores each page without its parent; the fonts and then
// the page tree follow once all pages are set. A fixed seed drives the choices, so the order of
// the draws shapes the whole document.
const char* const kFontFolder = "/usr/share/fonts/type1/urw-base35/";

// A4, with the margins and the 11-point body of a book class.
constexpr double kPageWidth = 595.276;
constexpr double kPageHeight = 841.89;
constexpr double kLeft = 72;
// The page width less a margin of 72 on both sides: 595.276 - 144 = 451.276, rounded.
constexpr double kTextWidth = 451.28;
// Setting starts here, and a block moves down before it draws, so the first body line has its
// baseline at 759.89 - 13.6 = 746.29.
constexpr double kTop = 759.89;
// The lowest baseline for text and footnotes. The page number of a chapter's first page stands
// below it, at 40.
constexpr double kBottom = 72;
constexpr double kBody = 10.95;
constexpr double kLeading = 13.6;
constexpr double kNoteSize = 9;
// Used both to reserve the room for footnotes and to place them, so the two agree.
constexpr double kNoteLeading = 11;
constexpr double kScript = 8;

// The words are plain lower-case ASCII, as U32, Capitalised and Upper require. Several, such as
// "official", "buffer" and "flow", contain letter groups that Ligatures joins.
const std::vector<std::string> kWords = {"the",
                                         "of",
                                         "and",
                                         "to",
                                         "in",
                                         "is",
                                         "for",
                                         "that",
                                         "with",
                                         "as",
                                         "on",
                                         "by",
                                         "this",
                                         "be",
                                         "are",
                                         "from",
                                         "or",
                                         "an",
                                         "it",
                                         "which",
                                         "value",
                                         "option",
                                         "function",
                                         "parameter",
                                         "returns",
                                         "buffer",
                                         "stream",
                                         "object",
                                         "page",
                                         "font",
                                         "table",
                                         "document",
                                         "section",
                                         "example",
                                         "default",
                                         "error",
                                         "handler",
                                         "callback",
                                         "memory",
                                         "index",
                                         "string",
                                         "encoding",
                                         "character",
                                         "mapping",
                                         "resource",
                                         "dictionary",
                                         "reference",
                                         "offset",
                                         "length",
                                         "width",
                                         "height",
                                         "matrix",
                                         "transform",
                                         "region",
                                         "output",
                                         "input",
                                         "converter",
                                         "library",
                                         "module",
                                         "version",
                                         "configuration",
                                         "compressed",
                                         "uncompressed",
                                         "glyph",
                                         "layout",
                                         "column",
                                         "paragraph",
                                         "sequence",
                                         "file",
                                         "field",
                                         "official",
                                         "efficient",
                                         "first",
                                         "flag",
                                         "flow",
                                         "specific",
                                         "effect"};

// Widens byte by byte, which is right for ASCII only; other characters are written as U literals
// by the callers.
std::u32string U32(const std::string& strAscii)
{
    return std::u32string(strAscii.begin(), strAscii.end());
}

// The ligatures a typesetter forms in text fonts.
std::u32string Ligatures(const std::u32string& s)
{
    // The longest group comes first because the first match wins: "official" becomes o, the ffi
    // ligature and "cial". With "ff" in front, the i would be left over.
    static const std::pair<std::u32string, char32_t> kLigatures[] = {
        {U"ffi", U'\uFB03'}, {U"ff", U'\uFB00'}, {U"fi", U'\uFB01'}, {U"fl", U'\uFB02'}};
    std::u32string out;
    for (std::size_t i = 0; i < s.size();)
    {
        bool bJoined = false;
        for (const auto& [letters, ligature] : kLigatures)
            if (s.compare(i, letters.size(), letters) == 0)
            {
                out += ligature;
                i += letters.size();
                bJoined = true;
                break;
            }
        if (!bJoined)
            out += s[i++];
    }
    return out;
}

// Formats a number for a content stream with at most two decimals, since PDF has no exponent form.
std::string Num(double d)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", d);
    std::string s = buf;
    // The decimal point stops the loop, so zeros of the whole part stay: 13.60 becomes "13.6" and
    // 100.00 becomes "100".
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    // A tiny negative value such as -0.001 rounds to "-0.00", which the trimming has turned into
    // "-0".
    return s == "-0" ? "0" : s;
}

std::string Capitalised(std::string s)
{
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z')
        s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// One run of text in one font, size and rise.
struct CPiece
{
    int nFont;
    double dSize;
    double dRise;
    // The codes are those m_fonts gave for nFont and mean nothing in another font.
    std::string strCodes;
    // Measured for this font and size, in points.
    double dWidth;
};

// What the line breaker moves as one: pieces set without a space between them.
struct CWord
{
    std::vector<CPiece> arrPieces;
    // The sum of the widths of the pieces. Break relies on it, so code that adds a piece must add
    // its width too.
    double dWidth = 0;
    // The number of the footnote whose mark this word carries, or -1 for none.
    int nFootnote = -1;
};

// A line ready to be emitted. Break fills in the gap; lines built by hand hold one word and use a
// gap of 0.
struct CLine
{
    std::vector<CWord> arrWords;
    double dGap; // between two words
};

// Holds the whole state of one document: the page being set, the pages finished so far and the
// running numbers. Run is meant to be called once per object, because m_bDone and the page list
// are not reset.
class CManualSetter
{
public:
    explicit CManualSetter(int nPages) : m_nTarget(nPages), m_rnd(1234) {}

    // Loads the fonts, sets the title page and then chapters until the target is reached, and
    // writes out fonts, page tree and catalog. A failure returns false with the reason in
    // strError.
    bool Run(const std::string& strPath, std::string& strError)
    {
        // In the order of enum Font.
        const char* const files[] = {
            "NimbusRoman-Regular",  "NimbusRoman-Italic", "NimbusRoman-Bold",    "NimbusRoman-Italic",
            "NimbusMonoPS-Regular", "NimbusRoman-Bold",   "NimbusRoman-Regular", "NimbusRoman-Regular",
            "NimbusRoman-Regular",  "NimbusRoman-Italic", "NimbusRoman-Italic",  "StandardSymbolsPS",
            "StandardSymbolsPS",    "StandardSymbolsPS",  "NimbusRoman-Regular", "NimbusRoman-Regular"};
        // Checks the number of entries only. Their order must be kept in step with the enum by
        // hand.
        static_assert(sizeof files / sizeof files[0] == FontCount);
        // The enum values serve later as font numbers, so the files have to be added in exactly
        // this order. One face may occur several times and is then added once for each use.
        for (const char* pName : files)
            if (m_fonts.Add(m_pdf, std::string(kFontFolder) + pName + ".t1", strError) < 0)
            {
                strError += " (the fonts-urw-base35 package)";
                return false;
            }
        try
        {
            StartPage();
            TitlePage();
            // The end comes from FinishPage, which sets m_bDone when the target is reached,
            // possibly in the middle of a chapter.
            for (int nChapter = 1; !m_bDone; ++nChapter)
                Chapter(nChapter);
            // Follows the last page because every piece of text passes through m_fonts.Encode. The
            // pages already refer to the font objects through m_fonts.Object.
            m_fonts.Write(m_pdf);
        }
        catch (const std::exception& e)
        {
            strError = e.what();
            return false;
        }
        const int nRoot = m_pdf.Reserve();
        // PageTree writes the page objects as well and returns the root node, so it has to run
        // before Save.
        m_pdf.Put(nRoot, "<< /Type /Catalog /Pages " + CPdfObjects::Ref(PageTree()) + " >>");
        if (!m_pdf.Save(strPath, nRoot))
        {
            strError = "cannot write " + strPath;
            return false;
        }
        return true;
    }

private:
    // A typesetter embeds a font of its own for every face and design size it uses, and
    // does so here: some of these are the same font program at another size.
    enum Font
    {
        // The values count from 0 and are what nFont holds throughout this class.
        Roman,        // text
        Italic,       // emphasis
        Bold,         // bold text, table heads
        Slanted,      // running heads
        Mono,         // code in the text and listings
        Heading,      // chapter and section headings
        Script,       // digits and marks in scripts
        Note,         // footnotes
        NoteMark,     // marks of footnotes at the foot of the page
        MathItalic,   // letters of formulas
        MathScript,   // letters in scripts
        Symbol,       // relations, arrows, Greek, bullets
        SymbolScript, // the same in scripts
        LargeSymbol,  // sums and integrals
        Title,        // the title page
        TitleSmall,   // its author and date
        FontCount
    };

    // Encodes a text and measures it from the resulting codes, so that ligatures count with their
    // own width.
    CPiece Piece(int nFont, double dSize, const std::u32string& strText, double dRise = 0)
    {
        // Ligatures belong in running text only. Code such as "buffer_offset()" and the letters of
        // formulas must stay separate characters.
        const bool bText = nFont != Mono && nFont != MathItalic && nFont != MathScript && nFont != Symbol &&
                           nFont != SymbolScript && nFont != LargeSymbol;
        CPiece piece{nFont, dSize, dRise, m_fonts.Encode(nFont, bText ? Ligatures(strText) : strText), 0};
        piece.dWidth = m_fonts.Width(nFont, piece.strCodes, dSize);
        return piece;
    }

    // Sets a piece directly after the previous one, without a space, and keeps the word's width in
    // step.
    static void Append(CWord& word, CPiece piece)
    {
        word.dWidth += piece.dWidth;
        word.arrPieces.push_back(std::move(piece));
    }

    // Makes a word of one piece; callers attach scripts or punctuation with Append.
    CWord Word(int nFont, double dSize, const std::u32string& strText, double dRise = 0)
    {
        CWord word;
        Append(word, Piece(nFont, dSize, strText, dRise));
        return word;
    }

    std::string Words(int n)
    {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += (i ? " " : "") + m_rnd.Pick(kWords);
        return s;
    }

    // Turns each part between spaces into a word of its own, so that a line can break there. The
    // spaces are dropped and return as the gaps of a line.
    void AddWords(std::vector<CWord>& arrOut, int nFont, const std::string& strText, double dSize = kBody)
    {
        std::size_t i = 0;
        while (i < strText.size())
        {
            // find returns npos for the last word, and min cuts that to the length. "a bc" gives
            // the parts 0 to 1 and 2 to 4, then i is 5 and the loop ends.
            const auto end = std::min(strText.find(' ', i), strText.size());
            arrOut.push_back(Word(nFont, dSize, U32(strText.substr(i, end - i))));
            i = end + 1;
        }
    }

    // x_3 + αy² ≤ Σ z_i, in the fonts of a formula.
    void InlineFormula(std::vector<CWord>& arrOut)
    {
        // The formula goes out as five words, so a line may break around its operators but not
        // between a letter and its script.
        CWord x = Word(MathItalic, kBody, U"x");
        // A negative rise lowers the digit to a subscript; the 4 used for the square below raises
        // it.
        Append(x, Piece(Script, kScript, U32(std::to_string(m_rnd.Between(0, 9))), -2));
        arrOut.push_back(std::move(x));
        arrOut.push_back(Word(Roman, kBody, U"+"));
        CWord y = Word(Symbol, kBody, U"\u03B1");
        Append(y, Piece(MathItalic, kBody, U"y"));
        Append(y, Piece(Script, kScript, U"2", 4));
        arrOut.push_back(std::move(y));
        arrOut.push_back(Word(Symbol, kBody, U"\u2264"));
        CWord sum = Word(LargeSymbol, kBody, U"\u2211");
        Append(sum, Piece(MathItalic, kBody, U"z"));
        Append(sum, Piece(MathScript, kScript, U"i", -2));
        arrOut.push_back(std::move(sum));
    }

    // Adds a sentence of 8 to 20 words, often with an ending in another style, and closes it with
    // a full stop and at times a footnote mark.
    void Sentence(std::vector<CWord>& arrOut)
    {
        AddWords(arrOut, Roman, Capitalised(Words(m_rnd.Between(8, 20))));
        // The shares are 15% italic, 15% code, 10% formula, 10% bold, 5% quoted and 5% a page
        // range; the remaining 40% get no special ending.
        const double r = m_rnd.Unit();
        if (r < 0.15)
            AddWords(arrOut, Italic, Words(2));
        else if (r < 0.3)
            arrOut.push_back(Word(Mono, kBody, U32(m_rnd.Pick(kWords) + "_" + m_rnd.Pick(kWords) + "()")));
        else if (r < 0.4)
            InlineFormula(arrOut);
        else if (r < 0.5)
            AddWords(arrOut, Bold, Words(2));
        else if (r < 0.55)
            arrOut.push_back(Word(Roman, kBody, U"\u201C" + U32(m_rnd.Pick(kWords)) + U"\u201D"));
        else if (r < 0.6)
        {
            arrOut.push_back(Word(Roman, kBody, U"pages"));
            // The two ranges do not overlap, so the first number is always the smaller one.
            arrOut.push_back(Word(Roman, kBody,
                                  U32(std::to_string(m_rnd.Between(1, 400))) + U"\u2013" +
                                      U32(std::to_string(m_rnd.Between(401, 999)))));
        }
        // The opening words guarantee that there is a last word. The reference is taken after the
        // ending was added, as growing the vector could have invalidated an earlier one.
        CWord& last = arrOut.back();
        Append(last, Piece(Roman, kBody, U"."));
        // About one sentence in twenty gets a footnote.
        if (m_rnd.Unit() < 0.05)
        {
            // A footnote mark after the full stop; its text goes to the foot of the page.
            last.nFootnote = ++m_nFootnote;
            // The mark is part of the word and therefore cannot be separated from it by a line
            // break.
            Append(last, Piece(Script, kScript, U32(std::to_string(m_nFootnote)), 4));
        }
    }

    // Fills lines greedily: a word goes on the current line if it fits with a normal space,
    // otherwise it opens the next. dIndent shortens the first line only. An empty list gives no
    // lines.
    std::vector<CLine> Break(const std::vector<CWord>& arrWords, double dWidth, double dIndent, double dSize)
    {
        // The normal space is a quarter of the font size, about 2.74 points for body text.
        const double dSpace = dSize * 0.25;
        std::vector<CLine> lines;
        CLine line{{}, dSpace};
        double dNatural = dIndent;
        for (const CWord& word : arrWords)
        {
            const double dWith = dNatural + (line.arrWords.empty() ? 0 : dSpace) + word.dWidth;
            // A word wider than the line still gets a line of its own, since an empty line is
            // never closed.
            if (!line.arrWords.empty() && dWith > dWidth)
            {
                // Justified: the room left goes into the spaces of the line.
                const double dLeft = lines.empty() ? dWidth - dIndent : dWidth;
                double dWords = 0;
                for (const CWord& w : line.arrWords)
                    dWords += w.dWidth;
                // Ten words with a total width of 415.28 on a line of 451.28 leave 36 points for
                // nine gaps, 4 each. A single word has no gap, and the division would be by zero.
                if (line.arrWords.size() > 1)
                    line.dGap = (dLeft - dWords) / static_cast<double>(line.arrWords.size() - 1);
                lines.push_back(std::move(line));
                line = CLine{{}, dSpace};
                // The indent counts for the first line only, so the following lines start at 0.
                dNatural = 0;
            }
            dNatural += (line.arrWords.empty() ? 0 : dSpace) + word.dWidth;
            line.arrWords.push_back(word);
        }
        // The last line is not stretched and keeps the normal space.
        if (!line.arrWords.empty())
            lines.push_back(std::move(line));
        return lines;
    }

    // One line of text in a text object of its own, the spaces as moves of the text
    // position between the strings.
    void EmitLine(double x, double y, const CLine& line)
    {
        std::string& s = m_strContent;
        s += "BT " + Num(x) + " " + Num(y) + " Td\n";
        // No font has this number, so the first piece is sure to select its own.
        int nFont = -1;
        double dSize = 0, dRise = 0;
        bool bOpen = false;
        // Font and rise operators cannot stand inside a TJ array, so an open array has to be ended
        // before either is written.
        const auto close = [&]
        {
            if (bOpen)
                s += "]TJ\n";
            bOpen = false;
        };
        for (std::size_t i = 0; i < line.arrWords.size(); ++i)
        {
            const CWord& word = line.arrWords[i];
            for (std::size_t k = 0; k < word.arrPieces.size(); ++k)
            {
                const CPiece& piece = word.arrPieces[k];
                if (piece.nFont != nFont || piece.dSize != dSize)
                {
                    close();
                    nFont = piece.nFont;
                    dSize = piece.dSize;
                    // FinishPage lists these fonts in the page's resources; without the entry the
                    // name written next could not be resolved.
                    m_setPageFonts.insert(nFont);
                    s += "/" + CSubsetFontSet::ResourceName(nFont) + " " + Num(dSize) + " Tf\n";
                }
                if (piece.dRise != dRise)
                {
                    close();
                    dRise = piece.dRise;
                    s += Num(dRise) + " Ts\n";
                }
                if (!bOpen)
                    s += "[";
                bOpen = true;
                // TJ numbers are thousandths of the font size and are subtracted, so a gap needs a
                // negative value: 2.7375 points at size 10.95 give -250. The size is that of the
                // font just selected, so this has to follow the switch.
                if (i > 0 && k == 0)
                    s += Num(-line.dGap * 1000 / dSize);
                s += CPdfObjects::Literal(piece.strCodes);
            }
        }
        close();
        // The rise outlasts the text object, so without the reset the next line would be set too
        // high or too low.
        if (dRise != 0)
            s += "0 Ts\n";
        s += "ET\n";
    }

    // Places one string at a fixed position without any line breaking; spaces in it remain
    // characters.
    void Text(int nFont, double dSize, double x, double y, const std::u32string& strText, double dRise = 0)
    {
        CLine line{{Word(nFont, dSize, strText, dRise)}, 0};
        EmitLine(x, y, line);
    }

    // Draws a line as a filled rectangle with its lower left corner at x, y.
    void Rule(double x, double y, double w, double h)
    {
        m_strContent += Num(x) + " " + Num(y) + " " + Num(w) + " " + Num(h) + " re f\n";
    }

    // Three lines take 3 * 11 + 8 = 41 points; the 8 is the room for the rule and the space around
    // it.
    double FootnoteHeight() const { return m_nFootLines == 0 ? 0 : m_nFootLines * kNoteLeading + 8; }

    // Clears what belongs to one page. Chapter, section and footnote numbers run on across pages.
    void StartPage()
    {
        m_strContent.clear();
        m_setPageFonts.clear();
        m_arrFootLines.clear();
        m_nFootLines = 0;
        m_dY = kTop;
        m_bChapterPage = false;
        m_bTitlePage = false;
    }

    // Completes the page with its footnotes and its number or running head, stores it and starts
    // the next unless the target is reached.
    void FinishPage()
    {
        // The page is not in the list yet, so its number is one more than the list's size.
        const int nPage = static_cast<int>(m_arrPages.size()) + 1;
        // Footnotes, from the foot of the text up, under a short rule.
        if (m_nFootLines > 0)
        {
            // The last footnote line lands on kBottom: three lines stand at 94, 83 and 72, with
            // the rule at 107.
            double y = kBottom + (m_nFootLines - 1) * kNoteLeading;
            Rule(kLeft, y + kNoteLeading + 2, 130, 0.4);
            for (const CLine& line : m_arrFootLines)
            {
                EmitLine(kLeft + 12, y, line);
                y -= kNoteLeading;
            }
        }
        const std::u32string number = U32(std::to_string(nPage));
        // The title page has no number, the first page of a chapter its number at the foot,
        // every other page a running head with its number.
        if (m_bChapterPage)
            Text(Roman, kBody, kPageWidth / 2 - 5, 40, number);
        else if (!m_bTitlePage)
        {
            const double y = kPageHeight - 50;
            const bool bEven = nPage % 2 == 0;
            // Even pages show the chapter and odd pages the section, as they are when the page
            // ends. Callers therefore change the titles only after they have finished the old
            // page.
            const std::u32string head =
                bEven ? U32("CHAPTER " + std::to_string(m_nChapter) + ". " + Upper(m_strChapterTitle))
                      : U32(std::to_string(m_nChapter) + "." + std::to_string(m_nSection) + " " +
                            Upper(m_strSectionTitle));
            // These pieces serve only to measure the texts for alignment at the right edge; Text
            // encodes them again.
            const CPiece headPiece = Piece(Slanted, kBody, head);
            const CPiece numberPiece = Piece(Roman, kBody, number);
            if (bEven)
            {
                Text(Roman, kBody, kLeft, y, number);
                Text(Slanted, kBody, kLeft + kTextWidth - headPiece.dWidth, y, head);
            }
            else
            {
                Text(Slanted, kBody, kLeft, y, head);
                Text(Roman, kBody, kLeft + kTextWidth - numberPiece.dWidth, y, number);
            }
            Rule(kLeft, y - 4, kTextWidth, 0.4);
        }
        std::string fonts;
        // Must come after the footnotes and the head, which may bring in fonts that the body did
        // not use.
        for (const int nFont : m_setPageFonts)
            fonts += "/" + CSubsetFontSet::ResourceName(nFont) + " " +
                     CPdfObjects::Ref(m_fonts.Object(nFont)) + " ";
        const int nContent = m_pdf.AddStream(m_strContent);
        // The dictionary is left open here because the parent is not known yet; PageTree adds it
        // together with the closing brackets.
        m_arrPages.push_back("<< /Type /Page /MediaBox [0 0 " + Num(kPageWidth) + " " + Num(kPageHeight) +
                             "] /Contents " + CPdfObjects::Ref(nContent) + " /Resources << /Font << " +
                             fonts + ">> /ProcSet [/PDF /Text] >>");
        // After the last page no new one is started, so the setting methods have to stop when they
        // see m_bDone.
        if (static_cast<int>(m_arrPages.size()) >= m_nTarget)
            m_bDone = true;
        else
            StartPage();
    }

    // Starts a new page unless what is left of this one holds dHeight more.
    void Need(double dHeight)
    {
        // The limit rises with the footnotes already collected for this page.
        if (!m_bDone && m_dY - dHeight < kBottom + FootnoteHeight())
            FinishPage();
    }

    // Invents the text of a footnote and breaks it into lines. This happens when the marked line
    // is placed, because the number of lines decides whether it fits.
    std::vector<CLine> FootnoteLines(int nNumber)
    {
        std::vector<CWord> words;
        AddWords(words, Note, Capitalised(Words(m_rnd.Between(8, 24))) + ".", kNoteSize);
        // The mark is set tight against the first word.
        const CPiece mark = Piece(NoteMark, 6, U32(std::to_string(nNumber)), 3);
        // Append would put the mark at the end, so it is inserted here and the width corrected by
        // hand. There are at least eight words, so the first one exists.
        words[0].arrPieces.insert(words[0].arrPieces.begin(), mark);
        words[0].dWidth += mark.dWidth;
        // The width is reduced by the 12 points by which FinishPage indents footnotes.
        return Break(words, kTextWidth - 12, 0, kNoteSize);
    }

    // Breaks the words and sets the lines one by one, so a paragraph may continue on the next
    // page. pMarker, if given, is set to the left of the first line.
    void Paragraph(const std::vector<CWord>& arrWords, double dIndent = 15, double x = kLeft,
                   double dWidth = kTextWidth, const CWord* pMarker = nullptr)
    {
        const std::vector<CLine> lines = Break(arrWords, dWidth, dIndent, kBody);
        for (std::size_t i = 0; i < lines.size(); ++i)
        {
            const CLine& line = lines[i];
            // The footnotes of this line must fit on its page too.
            std::vector<std::vector<CLine>> notes;
            int nNoteLines = 0;
            for (const CWord& word : line.arrWords)
                if (word.nFootnote >= 0)
                {
                    notes.push_back(FootnoteLines(word.nFootnote));
                    nNoteLines += static_cast<int>(notes.back().size());
                }
            // The first footnotes of a page also need the 8 points of FootnoteHeight. A line with
            // a two-line note then asks for 13.6 + 22 + 8 = 43.6.
            Need(kLeading + nNoteLines * kNoteLeading + (nNoteLines && !m_nFootLines ? 8 : 0));
            // The document is full, and the remaining lines are dropped.
            if (m_bDone)
                return;
            m_dY -= kLeading;
            EmitLine(x + (i == 0 ? dIndent : 0), m_dY, line);
            // The marker stands 12 points left of the text, outside the width used for breaking.
            if (i == 0 && pMarker)
                EmitLine(x - 12, m_dY, CLine{{*pMarker}, 0});
            // Added only now, because Need may have finished the page and StartPage would have
            // cleared them.
            for (auto& note : notes)
            {
                m_nFootLines += static_cast<int>(note.size());
                for (CLine& l : note)
                    m_arrFootLines.push_back(std::move(l));
            }
        }
    }

    // Sets a paragraph of four to eight sentences.
    void TextParagraph(double dIndent = 15)
    {
        std::vector<CWord> words;
        const int n = m_rnd.Between(4, 8);
        for (int i = 0; i < n; ++i)
            Sentence(words);
        Paragraph(words, dIndent);
    }

    void TitlePage()
    {
        // Tells FinishPage to leave out number and head. StartPage clears the flag, so it is set
        // after that call and lasts for this page only.
        m_bTitlePage = true;
        const auto centred = [this](int nFont, double dSize, double y, const std::u32string& strText)
        {
            // Measured first to find the start: a text 251.28 wide begins at 72 + 200 / 2 = 172.
            const CPiece piece = Piece(nFont, dSize, strText);
            Text(nFont, dSize, kLeft + (kTextWidth - piece.dWidth) / 2, y, strText);
        };
        centred(Title, 24.88, 600, U"Converter Library Reference Manual");
        centred(TitleSmall, 14.4, 560, U"Documentation Team");
        // The division drops the remainder, so 250 pages give "Version 2.0".
        centred(TitleSmall, 14.4, 530, U"Version " + U32(std::to_string(m_nTarget / 100) + ".0"));
        FinishPage();
    }

    void Chapter(int nChapter)
    {
        // Right after StartPage the page is still untouched, and finishing it would leave an empty
        // page; this is the case for the chapter after the title page.
        if (m_dY < kTop || !m_strContent.empty())
            FinishPage();
        if (m_bDone)
            return;
        // The chapter's data changes only after FinishPage has used the old titles for the running
        // head.
        m_nChapter = nChapter;
        m_nSection = 0;
        m_nFootnote = 0;
        m_strChapterTitle = Capitalised(Words(3));
        m_strSectionTitle = m_strChapterTitle;
        // Has to follow FinishPage, because StartPage clears the flag.
        m_bChapterPage = true;
        m_dY -= 60;
        Text(Heading, 20.74, kLeft, m_dY, U32("Chapter " + std::to_string(nChapter)));
        m_dY -= 36;
        Text(Heading, 24.88, kLeft, m_dY, U32(m_strChapterTitle));
        m_dY -= 30;
        // A chapter has six sections unless the document fills up earlier.
        for (int nSection = 1; nSection <= 6 && !m_bDone; ++nSection)
            Section(nSection);
    }

    void Section(int nSection)
    {
        // The heading takes 24 + 6 = 30 points; the three lines on top keep it from standing alone
        // at the foot of a page.
        Need(30 + 3 * kLeading);
        if (m_bDone)
            return;
        m_nSection = nSection;
        // Set after Need, so a page finished there still shows the previous section in its head.
        m_strSectionTitle = Capitalised(Words(4));
        m_dY -= 24;
        Text(Heading, 14.4, kLeft, m_dY,
             U32(std::to_string(m_nChapter) + "." + std::to_string(nSection) + "  " + m_strSectionTitle));
        m_dY -= 6;
        // The paragraph directly after the heading is not indented.
        for (int i = 0; i < 5; ++i)
            TextParagraph(i == 0 ? 0 : 15);
        // No test of m_bDone is needed between these calls, as each of them sets nothing more once
        // the document is full.
        Itemize();
        Listing();
        Table();
        DisplayFormula();
        for (int i = 0; i < 3; ++i)
            TextParagraph();
    }

    void Itemize()
    {
        m_dY -= 4;
        const CWord bullet = Word(Symbol, kBody, U"\u2022");
        for (int i = 0; i < 4; ++i)
        {
            std::vector<CWord> words;
            Sentence(words);
            // The text starts 22 points from the margin and the bullet 10 points from it, so the
            // following lines align with the text and not with the bullet.
            Paragraph(words, 0, kLeft + 22, kTextWidth - 22, &bullet);
            m_dY -= 2;
        }
        m_dY -= 4;
    }

    void Listing()
    {
        const double dSize = 9, dLeading = 11;
        // Asks for the whole listing at once, 6 * 11 + 12 = 78 points, so it is not split between
        // pages.
        Need(6 * dLeading + 12);
        if (m_bDone)
            return;
        m_dY -= 6;
        for (int i = 0; i < 6; ++i)
        {
            m_dY -= dLeading;
            // A code line is one single word, which keeps its leading blanks and inner spaces as
            // characters.
            CLine line{{}, 0};
            if (m_rnd.Unit() < 0.3)
                line.arrWords.push_back(Word(Mono, dSize, U32("  return " + m_rnd.Pick(kWords) + ";")));
            else
                line.arrWords.push_back(Word(Mono, dSize,
                                             U32("  " + m_rnd.Pick(kWords) + "(" + m_rnd.Pick(kWords) + ", " +
                                                 std::to_string(m_rnd.Between(0, 999)) + ");")));
            EmitLine(kLeft + 15, m_dY, line);
        }
        m_dY -= 8;
    }

    void Table()
    {
        const int nRows = 5;
        // Five rows and the head need 6 * 13.6 = 81.6 points, with 8 above and 8 below; the table
        // stays on one page.
        Need((nRows + 1) * kLeading + 16);
        if (m_bDone)
            return;
        struct CRow
        {
            CPiece name, size, description;
        };
        std::vector<CRow> rows;
        rows.push_back(
            {Piece(Bold, kBody, U"Name"), Piece(Bold, kBody, U"Size"), Piece(Bold, kBody, U"Description")});
        for (int i = 0; i < nRows; ++i)
            rows.push_back({Piece(Mono, kBody, U32(m_rnd.Pick(kWords))),
                            Piece(Roman, kBody, U32(std::to_string(m_rnd.Between(1, 4096)))),
                            Piece(Roman, kBody, U32(Words(4)))});
        // Each column becomes as wide as its widest cell, so all cells are made before the first
        // is placed.
        double w1 = 0, w2 = 0, w3 = 0;
        for (const CRow& row : rows)
        {
            w1 = std::max(w1, row.name.dWidth);
            w2 = std::max(w2, row.size.dWidth);
            w3 = std::max(w3, row.description.dWidth);
        }
        const double dPad = 6;
        // Three columns with padding on both sides make six paddings.
        const double dWidth = w1 + w2 + w3 + 6 * dPad;
        const double x = kLeft + (kTextWidth - dWidth) / 2;
        m_dY -= 8;
        Rule(x, m_dY, dWidth, 0.4);
        for (std::size_t i = 0; i < rows.size(); ++i)
        {
            m_dY -= kLeading;
            const CRow& row = rows[i];
            // The text stands 3 points above the lower edge of its row, where the rules are drawn.
            EmitLine(x + dPad, m_dY + 3, CLine{{CWord{{row.name}, row.name.dWidth, -1}}, 0});
            // The sizes are aligned at the right edge of their column, x + 3 * dPad + w1 + w2.
            EmitLine(x + 3 * dPad + w1 + w2 - row.size.dWidth, m_dY + 3,
                     CLine{{CWord{{row.size}, row.size.dWidth, -1}}, 0});
            EmitLine(x + 5 * dPad + w1 + w2, m_dY + 3,
                     CLine{{CWord{{row.description}, row.description.dWidth, -1}}, 0});
            if (i == 0)
                Rule(x, m_dY, dWidth, 0.4);
        }
        Rule(x, m_dY, dWidth, 0.4);
        m_dY -= 8;
    }

    // ∫₀^∞ f(x) dx = lim_{n→∞} Σ_{k=0}^{n} a_k / k!, centred, each part placed on its own.
    void DisplayFormula()
    {
        // Equals the 26 points moved down before the formula and the 18 after it.
        Need(44);
        if (m_bDone)
            return;
        m_dY -= 26;
        const double y = m_dY;
        struct CPart
        {
            CPiece piece;
            double dx, dy;
        };
        // Parts are collected with offsets from the formula's left end, because its width, and so
        // its centred position, is known only at the end.
        std::vector<CPart> parts;
        double x = 0;
        // Records a piece at the current x and moves on by its width. Limits and scripts are added
        // to parts directly, so they do not push the following pieces to the right.
        const auto put = [&](const CPiece& piece, double dy = 0, bool bAdvance = true)
        {
            parts.push_back({piece, x, dy});
            if (bAdvance)
                x += piece.dWidth;
        };
        const CPiece integral = Piece(LargeSymbol, 16, U"\u222B");
        put(integral);
        parts.push_back({Piece(Script, kScript, U"0"), x - 2, -9});
        parts.push_back({Piece(SymbolScript, kScript, U"\u221E"), x + 1, 12});
        // Makes room for the two limits just placed beside the integral sign.
        x += 8;
        for (const auto& [nFont, text] : std::vector<std::pair<int, std::u32string>>{
                 {MathItalic, U"f"}, {Roman, U"("}, {MathItalic, U"x"}, {Roman, U")"}})
            put(Piece(nFont, kBody, text));
        x += 2;
        put(Piece(MathItalic, kBody, U"dx"));
        x += 4;
        put(Piece(Roman, kBody, U"="));
        x += 4;
        const CPiece lim = Piece(Roman, kBody, U"lim");
        const double limX = x;
        put(lim);
        CPiece n = Piece(MathScript, kScript, U"n");
        CPiece arrow = Piece(SymbolScript, kScript, U"\u2192\u221E");
        // Centres the two pieces as one under "lim": with widths 14, 4 and 14 they start 2 points
        // to the left of it. The result may be negative relative to limX.
        const double under = limX + (lim.dWidth - n.dWidth - arrow.dWidth) / 2;
        parts.push_back({n, under, -8});
        parts.push_back({arrow, under + n.dWidth, -8});
        x += 3;
        const CPiece sum = Piece(LargeSymbol, 16, U"\u2211");
        const double sumX = x;
        put(sum);
        parts.push_back({Piece(MathScript, kScript, U"k"), sumX + 1, -11});
        parts.push_back({Piece(Script, kScript, U"=0"), sumX + 5, -11});
        parts.push_back({Piece(MathScript, kScript, U"n"), sumX + 4, 13});
        x += 3;
        const double fracX = x;
        const CPiece numerator = Piece(MathItalic, kBody, U"a");
        const CPiece below = Piece(MathItalic, kBody, U"k!");
        parts.push_back({numerator, fracX + 2, 7});
        parts.push_back({Piece(MathScript, kScript, U"k"), fracX + 2 + numerator.dWidth, 5});
        parts.push_back({below, fracX + 1, -8});
        // The fraction is as wide as the wider of its two parts, where the numerator gets 4 more
        // for its subscript. The rule below uses the same expression.
        x += std::max(numerator.dWidth + 4, below.dWidth) + 4;
        // x now holds the total width of the formula.
        const double x0 = kLeft + (kTextWidth - x) / 2;
        for (const CPart& part : parts)
            EmitLine(x0 + part.dx, y + part.dy, CLine{{CWord{{part.piece}, part.piece.dWidth, -1}}, 0});
        Rule(x0 + fracX, y + 3, std::max(numerator.dWidth + 4, below.dWidth), 0.4);
        m_dY -= 18;
    }

    // A balanced tree of page nodes, ten kids to a node; returns the root node.
    int PageTree()
    {
        std::vector<int> level;
        std::vector<int> counts;
        std::vector<std::string> bodies = m_arrPages;
        // Page objects get their numbers first and their contents in the loop below, once the
        // parent is known.
        for (std::size_t i = 0; i < bodies.size(); ++i)
        {
            level.push_back(m_pdf.Reserve());
            counts.push_back(1);
        }
        // Each pass groups one level by tens: 250 pages give 25 nodes, then 3, then the root. A
        // single page still gets a node above it.
        while (true)
        {
            std::vector<int> parents, parentCounts;
            std::vector<std::string> parentBodies;
            for (std::size_t i = 0; i < level.size(); i += 10)
            {
                const int nParent = m_pdf.Reserve();
                std::string kids;
                int nCount = 0;
                for (std::size_t k = i; k < std::min(i + 10, level.size()); ++k)
                {
                    // Completes the dictionary that was left open with its parent and the closing
                    // brackets.
                    m_pdf.Put(level[k], bodies[k] + " /Parent " + CPdfObjects::Ref(nParent) + " >>");
                    kids += CPdfObjects::Ref(level[k]) + " ";
                    // /Count is the number of pages below a node, not of its direct kids, so the
                    // counts are summed from level to level.
                    nCount += counts[k];
                }
                parents.push_back(nParent);
                parentCounts.push_back(nCount);
                parentBodies.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " +
                                       std::to_string(nCount));
            }
            if (parents.size() == 1)
            {
                // The root is closed without a /Parent entry.
                m_pdf.Put(parents[0], parentBodies[0] + " >>");
                return parents[0];
            }
            // The nodes just made are the kids of the next pass; their dictionaries are still open
            // as well.
            level = parents;
            counts = parentCounts;
            bodies = parentBodies;
        }
    }

    const int m_nTarget;
    CCorpusRandom m_rnd;
    CPdfObjects m_pdf;
    CSubsetFontSet m_fonts;
    std::vector<std::string> m_arrPages; // page dictionaries without their parent
    // Set by FinishPage at the target and not cleared again.
    bool m_bDone = false;

    // The operators of the page being set; FinishPage turns them into a stream.
    std::string m_strContent;
    // A set, so a font used many times is listed once in the resources.
    std::set<int> m_setPageFonts;
    std::vector<CLine> m_arrFootLines;
    // Kept equal to the size of m_arrFootLines.
    int m_nFootLines = 0;
    // The height reached so far; blocks lower it before they draw.
    double m_dY = kTop;
    bool m_bChapterPage = false;
    bool m_bTitlePage = false;

    // The footnote number starts again with each chapter.
    int m_nChapter = 0, m_nSection = 0, m_nFootnote = 0;
    std::string m_strChapterTitle, m_strSectionTitle;
};
} // namespace

// Each call uses a setter of its own, so nothing carries over from an earlier document.
bool CManualDocument::Write(const std::string& strPath, int nPages, std::string& strError)
{
    CManualSetter setter(nPages);
    return setter.Run(strPath, strError);
}
