// SPDX-License-Identifier: GPL-3.0-or-later
#include "ManPage.h"

#include "app/VorlixRIV2AzovApp.h"
#include "cli/OptionTable.h"

#include <cctype>

namespace
{
using COption = COptionTable::COption;

// Roff for characters alone: backslashes and minus signs.
std::string Plain(const std::string& strText)
{
    // Goes byte by byte, so the bytes of a UTF-8 character pass through unchanged. Text must come
    // here only once: a second pass would turn "\-" into "\e\-" and print the backslash. A dot or
    // apostrophe at the start of a line is not guarded here; Escape does that.
    std::string text;
    for (char c : strText)
        text += c == '\\' ? std::string("\\e") : c == '-' ? std::string("\\-") : std::string(1, c);
    return text;
}

// Takes raw text, since it calls Plain itself: "-f" becomes "\%\fB\-f\fR". The closing \fR goes
// back to roman, not to the font before, so styled pieces are joined side by side and never
// nested.
std::string Bold(const std::string& s)
{
    // Never hyphenated: an option or a command is typed as it is shown.
    return "\\%\\fB" + Plain(s) + "\\fR";
}

std::string Italic(const std::string& s)
{
    return "\\fI" + Plain(s) + "\\fR";
}

// A phrase of the table as a sentence: capital first letter, full stop.
std::string Sentence(std::string strText)
{
    // The test keeps an empty phrase from having its terminator overwritten; it comes out as a
    // lone full stop. The cast is needed because toupper is undefined for negative char values.
    if (!strText.empty())
        strText[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(strText[0])));
    // The stop is added without looking at the end of the phrase, so the table's phrases must come
    // without one.
    return strText + ".";
}

// "\fB\-e\fR, \fB\-\-encoding\fR \fIENC\fR"
std::string OptionHeading(const COption& option)
{
    std::string text;
    // A zero cShort means the option has no short form. The std::string around "-" matters: a
    // literal plus a char would move the pointer instead of joining the two.
    if (option.cShort)
        text = Bold(std::string("-") + option.cShort) + ", ";
    text += Bold(std::string("--") + option.pszLong);
    return option.pszValue ? text + " " + Italic(option.pszValue) : text;
}

// A synopsis form for .SY: options in bold, value names in italics, brackets and bars as
// they are, one bracketed item a line, never broken inside.
std::string SynopsisLines(const std::string& strForm)
{
    std::string text, word;
    // Counts open brackets, and any value but zero makes a space unbreakable. The brackets of a
    // form must therefore balance, or the later spaces no longer start new lines.
    int nDepth = 0;
    const auto flush = [&]
    {
        if (word.empty())
            return;
        // The first letter alone decides: an upper-case one marks the name of a value. Reading
        // word[0] relies on the return for an empty word above.
        const bool bUpper = std::isupper(static_cast<unsigned char>(word[0]));
        std::string styled = word[0] == '-' ? Bold(word) : bUpper ? Italic(word) : Plain(word);
        // Within a word "\\%" would be a place to hyphenate it, not a guard against that.
        if (styled.rfind("\\%", 0) == 0 && !text.empty() && text.back() != '\n')
            styled.erase(0, 2);
        text += styled;
        word.clear();
    };
    for (std::size_t i = 0; i < strForm.size(); ++i)
    {
        const char c = strForm[i];
        if (c == '[' || c == ']' || c == ' ' || c == '|' || strForm.compare(i, 3, "...") == 0)
        {
            // The finished word has to go out before its separator, or the two would change
            // places.
            flush();
            // Changed before the space test below, so the space after a closing outer bracket
            // already sees zero and becomes a line break.
            nDepth += c == '[' ? 1 : c == ']' ? -1 : 0;
            if (c == ' ')
                text += nDepth ? "\\ " : "\n";
            else if (c == '[' && nDepth == 1)
                text += "\\%["; // a bracketed group is never hyphenated across lines
            else
                text += c == '.' ? "\\&..." : std::string(1, c);
            // Skips the second and third dot, with the loop's own step taking the first. The "\&"
            // written before them keeps the dots from being read as a request where they start a
            // line.
            i += c == '.' ? 2 : 0;
        }
        else
            word += c;
    }
    // The last word has no separator after it and would be lost without this call.
    flush();
    return text + "\n";
}
} // namespace

// Turns one line of raw text into roff: it splits at spaces, makes options bold and words equal to
// strItalic italic, and joins the words again with their spaces. An empty strItalic means no
// italics.
std::string CManPage::Escape(const std::string& strText, const std::string& strItalic)
{
    std::string text;
    std::size_t nStart = 0;
    // The comparison includes the size so that a space at the end is kept: it leaves an empty last
    // word, which adds just its space. Empty text runs once and stays empty.
    while (nStart <= strText.size())
    {
        std::size_t nEnd = strText.find(' ', nStart);
        if (nEnd == std::string::npos)
            nEnd = strText.size();
        std::string word = strText.substr(nStart, nEnd - nStart);
        // The word proper, without the punctuation around it.
        std::size_t nFirst = 0, nLast = word.size();
        // "(--null)," splits into "(", "--null" and "),", so only the option itself turns bold. A
        // word of punctuation alone leaves an empty core.
        while (nFirst < nLast && std::string("('\"").find(word[nFirst]) != std::string::npos)
            ++nFirst;
        while (nLast > nFirst && std::string(".,;:)'\"").find(word[nLast - 1]) != std::string::npos)
            --nLast;
        const std::string core = word.substr(nFirst, nLast - nFirst);
        // The last character must be a letter, so "-" alone, "-f3" and "--first=3" stay plain
        // while "--files-from" is bold. The size test also keeps back() from an empty core.
        const bool bOption =
            core.size() > 1 && core[0] == '-' && std::isalpha(static_cast<unsigned char>(core.back()));
        const std::string styled = bOption                                     ? Bold(core)
                                   : (!strItalic.empty() && core == strItalic) ? Italic(core)
                                                                               : Plain(core);
        text += std::string(nStart ? " " : "") + Plain(word.substr(0, nFirst)) + styled +
                Plain(word.substr(nLast));
        nStart = nEnd + 1;
    }
    // Roff reads a line that starts with a dot or an apostrophe as a request and would not print
    // it; "\&" is invisible and takes the first place. It goes in after the escaping, so its own
    // backslash stays intact.
    if (!text.empty() && (text[0] == '.' || text[0] == '\''))
        text.insert(0, "\\&");
    return text;
}

// Builds the page as one string, section by section. Requests such as .TP count only at the start
// of a line, so each piece added before one must end in a newline. Version and date go unescaped
// into quoted arguments of .TH and must hold no double quote.
std::string CManPage::Text(const std::string& strVersion, const std::string& strDate)
{
    const std::string program = COptionTable::kProgram;
    const std::string title = CVorlixRIV2AzovApp::kTitle;
    std::string t;
    t += ".\\\" Made by vorlix-clidocs from the table of the program's options (src/cli/OptionTable.cpp).\n";
    t += ".TH VORLIX\\-PDFTOTEXT 1 \"" + strDate + "\" \"" + title + " " + strVersion +
         "\" \"User Commands\"\n";
    // The whatis and apropos tools index this line, which has to keep the form of name, "\-" and
    // description.
    t += ".SH NAME\n" + Plain(program) + " \\- convert PDF files into plain-text files\n";

    t += ".SH SYNOPSIS\n";
    for (const std::string& form : COptionTable::SynopsisForms())
        t += ".SY " + Plain(program) + "\n" + SynopsisLines(form) + ".YS\n";

    t += ".SH DESCRIPTION\n";
    t += Escape(COptionTable::kDescription, "FILE") + "\n";
    t += "Without " + Bold("-f") + " and " + Bold("-l") + " every page is converted.\n";
    t += "An old text file is replaced only by a complete new one.\n";
    t += ".PP\n";
    t += "Each file is converted in a worker process of its own, as many at once as the computer has\n"
         "processor cores; a file that crashes the PDF engine, takes too long or needs too much memory\n"
         "fails alone.\n";
    // Sentences written out here bypass Escape, so when rewrapping them let no line begin with a
    // dot or an apostrophe.
    t += "A progress line for each file, the messages about it and its warnings go to the standard\n"
         "error, in the order of the files; on a terminal one line, redrawn in place, says instead how\n"
         "many files are done, the pages a second and the time left.\n"
         "A run of more than one file ends with a line of counts, such as\n"
         "\"1,204 converted, 3 with warnings, 2 refused, 1 failed\"\n"
         "(the converted count includes those with warnings), also with " +
         Bold("-q") + ".\n";
    t += ".PP\n";
    t += "Each text file carries a record of what it was written from, in its extended attribute\n" +
         Plain("user.vorlix-pdf-to-text") +
         ": the source's path, size and time of change, the program's and the engine's\n"
         "versions, the encoding, the layout, text recognition and the pages converted, and the text\n"
         "file's own size and time.\n"
         "With " +
         Bold("--skip-up-to-date") +
         " a file whose record matches is not converted again, so a run\n"
         "that was interrupted, started again, converts only what is missing or changed.\n"
         "A text file system that keeps no extended attributes keeps no record: its files are\n"
         "converted every time.\n";
    t += ".PP\n";
    t += "A protected document is opened with the password that " + Bold("--password-file") + " or " +
         Bold("--password-stdin") +
         " gives; a password is never an argument of its own, since every user\n"
         "of the computer can read those in the list of processes.\n";
    t += "A document that forbids copying its text is refused.\n";
    t += ".PP\n";
    t += "The same conversion, with a window, is " + Bold("vorlix-pdf-to-text") + "(1).\n";

    t += ".SH OPTIONS\n";
    for (const COption& option : COptionTable::Options())
    {
        // A null pszValue must not reach std::string. The name also goes to Escape as its italic
        // word, so the help text shows it as the heading does.
        const std::string value = option.pszValue ? option.pszValue : "";
        // .TP takes the next line as the tag and what follows as its indented text, so the heading
        // has to stay on one line.
        t += ".TP\n" + OptionHeading(option) + "\n" + Escape(Sentence(option.pszHelp), value) + "\n";
        if (option.pszDefault)
            t += Escape(Sentence(std::string("default: ") + option.pszDefault), value) + "\n";
    }
    t += ".PP\n" + Escape(COptionTable::kOptionRules) + "\n";
    t += "A value follows its option as the next argument, or joined to it: " + Bold("--first=3") + ", " +
         Bold("-f3") + ".\n";

    t += ".SH \"EXIT STATUS\"\n";
    for (const COptionTable::CExitStatus& status : COptionTable::ExitStatuses())
        t += ".TP\n.B " + std::to_string(status.nCode) + "\n" + Escape(Sentence(status.pszMeaning)) + "\n";

    t += ".SH REPORT\n";
    t += "With " + Bold("--report") + " " + Italic("FILE") +
         " the program writes JSON Lines: one object for each file, in input order,\n"
         "written and flushed as the file's turn comes, so that a run that is killed leaves the lines\n"
         "of the files it finished; then one object of totals.\n"
         "Paths are the system's bytes: valid UTF-8 as it is, any other byte as the escape\n" +
         Plain("\\udc80") + " to " + Plain("\\udcff") +
         " of that byte, as Python's surrogateescape reads it.\n"
         "The JSON Schema of a line is " +
         Plain("/usr/share/doc/vorlix-pdf-to-text/report.schema.json") + ".\n";
    t += ".PP\nA file's line:\n";
    for (const COptionTable::CReportField& field : COptionTable::ReportFileFields())
        t += ".TP\n.B " + Plain(field.pszName) + "\n" + Escape(Sentence(field.pszMeaning)) + "\n";
    t += ".PP\nThe last line:\n";
    // The double quotes belong to the macro call and are not printed; they keep a name with spaces
    // together as one argument.
    for (const COptionTable::CReportField& field : COptionTable::ReportTotalsFields())
        t += ".TP\n.B \"" + Plain(field.pszName) + "\"\n" + Escape(Sentence(field.pszMeaning)) + "\n";

    t += ".SH ENVIRONMENT\n";
    // The dot of ".traineddata" is harmless because the italic LANG comes before it on the same
    // line.
    t += ".TP\n.B TESSDATA_PREFIX\n"
         "The folder of the text recognition data, one " +
         Italic("LANG") +
         ".traineddata file for each\n"
         "language, instead of the usual places such as " +
         Plain("/usr/share/tesseract-ocr/5/tessdata") +
         ".\n"
         "A language is installed with its package " +
         Plain("tesseract-ocr-") + Italic("LANG") + ".\n";
    t += ".TP\n.B XDG_CONFIG_HOME\n"
         "Where the program's data folder is made (default: " +
         Plain("~/.config") + ").\n";
    t += ".TP\n.B XDG_CACHE_HOME\n"
         "The user's cache folder (default: " +
         Plain("~/.cache") +
         "), where the PDF engine's data folder is\n"
         "laid out from the language-support configuration.\n"
         "Without a writable home folder the program works from a private folder removed at exit.\n";

    t += ".SH FILES\n";
    t += ".TP\n.I \"~/.config/VorlixPDF/" + title +
         "/CMapConfig.ini\"\n"
         "The language-support configuration, shared with " +
         Bold("vorlix-pdf-to-text") +
         "(1):\n"
         "which maps of the language-support data the engine uses.\n"
         "It is written only when its content changes.\n";
    t += ".SH EXAMPLES\n";
    const struct
    {
        const char* pszWhat;
        const char* pszCommand;
    } examples[] = {
        {"Convert two reports into Greek text files in a folder of their own:",
         "vorlix-pdftotext -e ISO-8859-7 -o ~/texts report-1.pdf report-2.pdf"},
        {"Convert scanned letters, reading their pages with German text recognition:",
         "vorlix-pdftotext --ocr-lang deu letters/*.pdf"},
        {"Convert the first 5 pages of a protected document, with its password in a file only you can read:",
         "vorlix-pdftotext -l 5 --password-file ~/.secret/bank.pw statement.pdf"},
        {"Convert a tree of PDFs into the same tree of text files, with a report; started again after an "
         "interruption, convert only what is missing:",
         "find cases -name '*.pdf' -print0 |\n  vorlix-pdftotext --files-from - --null --keep-tree cases -o "
         "texts \\\n"
         "  --skip-up-to-date --report run.jsonl"},
        {"Share a list over a Slurm job array of 8 tasks (sbatch --array=1-8):",
         "vorlix-pdftotext --files-from list --shard \"$SLURM_ARRAY_TASK_ID/8\" -o texts \\\n"
         "  --report \"report-$SLURM_ARRAY_TASK_ID.jsonl\""},
    };
    // Between .nf and .fi the command keeps its own line breaks and indents. Plain turns its
    // continuation backslashes into "\e" but guards no line starts, so no line of a command may
    // begin with a dot or an apostrophe.
    for (const auto& example : examples)
        t += ".PP\n" + Escape(example.pszWhat) + "\n.PP\n.RS\n.nf\n" + Plain(example.pszCommand) +
             "\n.fi\n.RE\n";

    t += ".SH \"SEE ALSO\"\n";
    // .BR sets its arguments in bold and roman by turns and joins them without the space, hence
    // the escapes written by hand instead of a call to Bold.
    t += ".BR \\%vorlix\\-pdf\\-to\\-text (1)\n";
    return t;
}
