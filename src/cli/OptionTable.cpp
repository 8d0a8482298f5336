// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/OptionTable.h"

#include "cli/PdfToTextTool.h"

// Describes the command line as data: the options, the exit statuses and the report's fields are
// tables of text, and the help forms are worked out from the options table. Each table is built on
// the first call and then handed out by reference, so a pointer from Find stays good while the
// program runs. The order of the options matters: it is the order of the synopsis, and two options
// that exclude each other must be neighbours to be shown as alternatives. What the texts say of
// defaults, words and limits is written by hand and has to follow the code that applies them.
const std::vector<COptionTable::COption>& COptionTable::Options()
{
    using E = ECompletion;
    // An entry holds the short letter ('\0' for none), the long name without dashes, the name of
    // the value (nullptr for an option that takes none), the help text, the default in words, the
    // kind of completion, whether the option stands alone, and the long name of the option it
    // excludes. The default is for people to read, as "one per processor core" shows, and setting
    // it here changes nothing in CCommandLine. An exclusion is entered on both sides, as with
    // output-dir and stdout, because SynopsisForms looks at both neighbours.
    static const std::vector<COption> options = {
        {'e', "encoding", "ENC", "output encoding: a name or number from --list-encodings", "UTF-8",
         E::Encoding, false, nullptr},
        {'f', "first", "FIRST", "first page to convert", "the first page", E::None, false, nullptr},
        {'l', "last", "LAST", "last page to convert", "the last page", E::None, false, nullptr},
        {'\0', "layout", "MODE",
         "the order of the text: physical keeps the look of the page, columns side by side; reading reads "
         "the columns one after another; raw keeps the order of the page's content",
         "physical", E::Layout, false, nullptr},
        {'\0', "eol", "KIND", "line ends: dos (CR LF) or unix (LF)", "dos", E::LineEnds, false, nullptr},
        {'\0', "no-page-breaks", nullptr, "no form feed after each page", nullptr, E::None, false, nullptr},
        {'\0', "bom", nullptr,
         "begin each text file with a byte-order mark (UTF-8 only), for tools that need one", nullptr,
         E::None, false, nullptr},
        {'\0', "page-area", "BOX",
         "the part of each page read: crop (the crop box, what a viewer shows) or media (the whole media "
         "box, "
         "with text in margins outside the crop box)",
         "crop", E::PageArea, false, nullptr},
        {'o', "output-dir", "DIR", "write the text files into DIR instead of beside each PDF", nullptr,
         E::Folder, false, "stdout"},
        {'\0', "stdout", nullptr,
         "write the text of the one FILE to standard output instead of a file (also -o -); "
         "FILE - reads the PDF from standard input",
         nullptr, E::None, false, "output-dir"},
        {'\0', "keep-tree", "ROOT",
         "with -o DIR: write each text file into DIR plus the PDF's folder below ROOT, making folders as "
         "needed, so that same-named PDFs of different folders and runs over parts of one tree never "
         "overwrite each other; a PDF outside ROOT is refused",
         nullptr, E::Folder, false, nullptr},
        {'\0', "files-from", "LIST",
         "convert the files named in LIST as well, one a line, after the FILEs; LIST - is standard input",
         nullptr, E::File, false, nullptr},
        {'\0', "null", nullptr, "the names in LIST end with a NUL byte, as find -print0 writes them", nullptr,
         E::None, false, nullptr},
        {'\0', "shard", "K/N",
         "convert share K of N only: of the files sorted by path, every Nth from the Kth, so that N runs "
         "convert each file once; a Slurm job array (--array=1-N) passes $SLURM_ARRAY_TASK_ID/N, "
         "a Kubernetes indexed Job $((JOB_COMPLETION_INDEX+1))/N",
         "1/1, all", E::None, false, nullptr},
        {'j', "jobs", "N", "convert N files at once", "one per processor core", E::None, false, nullptr},
        {'\0', "timeout", "SECONDS", "give up a file after SECONDS",
         "60 and 1 more for every 2 pages, and 30 more for every page with --ocr", E::None, false, nullptr},
        {'\0', "password-file", "FILE",
         "the password of protected documents, the open or the owner password: the first line of FILE",
         nullptr, E::File, false, "password-stdin"},
        {'\0', "password-stdin", nullptr,
         "the password, as --password-file: the first line of standard input", nullptr, E::None, false,
         "password-file"},
        {'\0', "ocr", nullptr, "read the text of pages that are only pictures (text recognition; slow)",
         nullptr, E::None, false, nullptr},
        {'\0', "ocr-lang", "LANGS",
         "the languages of those pages, joined by '+', e.g. eng+deu; implies --ocr",
         "eng, else the first installed", E::RecognitionLanguage, false, nullptr},
        {'\0', "skip-up-to-date", nullptr,
         "leave out each PDF whose text file this program wrote from it as it is now, with the same "
         "encoding and page range, and that nothing changed since (reported as skipped): a run started "
         "again after an interruption converts only what is missing or changed",
         nullptr, E::None, false, nullptr},
        {'\0', "report", "FILE",
         "write a report for programs to FILE (- for standard output): JSON Lines, one object for each "
         "file in input order as it finishes, then one of totals (see the manual page)",
         nullptr, E::File, false, nullptr},
        {'\0', "strict", nullptr,
         "exit with status 3 when every file was converted but some with warnings (scanned pages, "
         "characters the encoding cannot hold)",
         nullptr, E::None, false, nullptr},
        {'q', "quiet", nullptr,
         "no progress and no warnings; errors and the last line of counts are still shown; twice (-qq) is "
         "--silent",
         nullptr, E::None, false, nullptr},
        {'\0', "silent", nullptr,
         "nothing on standard error but a wrong command line and what keeps the program from starting: "
         "the exit status and --report tell what happened",
         nullptr, E::None, false, nullptr},
        {'\0', "list-encodings", nullptr, "list the output encodings with their numbers", nullptr, E::None,
         true, nullptr},
        {'h', "help", nullptr, "show the usage, the options and the exit statuses", nullptr, E::None, true,
         nullptr},
        {'\0', "version", nullptr, "show the version and the licence", nullptr, E::None, true, nullptr},
    };
    return options;
}

// The values of the options that accept a closed set of words. The same words stand in the help
// texts of Options, so a new one has to be added in both places.
std::vector<std::string> COptionTable::Words(ECompletion eCompletion)
{
    switch (eCompletion)
    {
    case ECompletion::Layout:
        return {"physical", "reading", "raw"};
    case ECompletion::LineEnds:
        return {"dos", "unix"};
    case ECompletion::PageArea:
        return {"crop", "media"};
    // Empty means that there is no fixed list, not that the option takes no value: ENC and DIR
    // come here as well as options without a value.
    default:
        return {};
    }
}

// The name is given without its dashes and must match in full and in case: "layout" is found,
// "lay" and "--layout" are not. The result points into the static table and must not be freed; an
// unknown name gives nullptr.
const COptionTable::COption* COptionTable::Find(const std::string& strLong)
{
    for (const COption& option : Options())
        if (strLong == option.pszLong)
            return &option;
    return nullptr;
}

// The numbers come from the constants of CPdfToTextTool, so they cannot drift from the program's
// own. The texts are different: the last entry here and the help of --strict name a status in
// digits, and need an edit if a constant changes.
const std::vector<COptionTable::CExitStatus>& COptionTable::ExitStatuses()
{
    static const std::vector<CExitStatus> statuses = {
        {CPdfToTextTool::kExitOk,
         "every file was converted or was up to date, with or without warnings (or the help, version or "
         "encoding list was shown)"},
        {CPdfToTextTool::kExitSomeFailed,
         "at least one file was missing, refused or could not be converted (the others were converted), "
         "or the program could not start"},
        {CPdfToTextTool::kExitUsage,
         "the command line was wrong (an unknown option, a missing or bad value, no file), "
         "or the password or the list of files could not be read, or the report could not be made; nothing "
         "was converted"},
        {CPdfToTextTool::kExitWarnings,
         "with --strict only: every file was converted (or was up to date), some with warnings; without "
         "--strict that is status 0"},
    };
    return statuses;
}

// These are the keys that CJsonReport::WriteFile writes, in the same order, and the words under
// status are those of CJsonReport::Status. Nothing ties the two together, so a key or a word added
// there has to be added here by hand.
const std::vector<COptionTable::CReportField>& COptionTable::ReportFileFields()
{
    static const std::vector<CReportField> fields = {
        {"type", "\"file\""},
        {"source", "the PDF as it was named (- for standard input)"},
        {"text_file", "the text file written or up to date (- for standard output); null when there is none"},
        {"status",
         "one of converted, converted-with-warnings, skipped (up to date, with --skip-up-to-date), refused "
         "(not a "
         "PDF, "
         "missing, protected, copying not allowed, pages not in the document, outside --keep-tree), failed "
         "(the engine crashed or timed out, the text file could not be written) or stopped"},
        {"reason", "why the file was refused, failed, stopped or skipped; null for a converted one"},
        {"warnings",
         "what a converted text file lacks: objects of kind (scanned-pages: pages without a text layer left "
         "without text; characters-lost: characters the encoding cannot hold; pages-cut: pages beyond the "
         "range's own limit), count and message"},
        {"pages", "the document's page count; null when it was not opened"},
        {"pages_asked", "the pages of the range converted (-f to -l within the document)"},
        {"pages_converted", "the pages whose text the text file holds"},
        {"pages_recognised", "pages read by text recognition (--ocr)"},
        {"bytes_written", "the size of the text file written"},
        {"seconds", "the time the file took"},
    };
    return fields;
}

// Follows CJsonReport::WriteTotals in the same way, but a row may stand for several keys, joined
// by commas, that share one explanation. A row's name is therefore text to show, not a key to look
// up.
const std::vector<COptionTable::CReportField>& COptionTable::ReportTotalsFields()
{
    static const std::vector<CReportField> fields = {
        {"type", "\"totals\""},
        {"files", "the number of file lines"},
        {"converted, converted_with_warnings, skipped, refused, failed, stopped",
         "the number of file lines of each status"},
        {"pages_converted, pages_recognised, bytes_written", "the sums of the file lines"},
        {"seconds", "the whole run's time"},
        {"shard", "K/N of a run over one share (--shard); null for a whole run"},
        {"exit_status", "the program's exit status"},
    };
    return fields;
}

// Gives "-e, --encoding" for an option with a short letter and "--layout" for one without. The
// value's name is not included.
std::string COptionTable::Names(const COption& option)
{
    std::string names;
    if (option.cShort)
        names = std::string("-") + option.cShort + ", ";
    return names + "--" + option.pszLong;
}

// Returns two forms in this order: the one that converts files, with its options in brackets, and
// the one of the options that stand alone, "--list-encodings | --help | --version".
std::vector<std::string> COptionTable::SynopsisForms()
{
    std::string convert, alone;
    // The short name where there is one, except on the line of the options that stand alone.
    const auto usage = [](const COption& option)
    {
        // The encoding entry becomes "-e ENC" and layout becomes "--layout MODE", while help,
        // which stands alone, becomes "--help" in spite of its short letter.
        std::string text = option.cShort && !option.bAlone ? std::string("-") + option.cShort
                                                           : std::string("--") + option.pszLong;
        return option.pszValue ? text + " " + option.pszValue : text;
    };
    const std::vector<COption>& options = Options();
    for (std::size_t i = 0; i < options.size(); ++i)
    {
        const COption& option = options[i];
        // An option that stands alone is left out of the converting form altogether, so it gets no
        // brackets.
        if (option.bAlone)
        {
            alone += (alone.empty() ? "" : " | ") + usage(option);
            continue;
        }
        // Two options that exclude each other share one pair of brackets.
        const bool bJoinsPrevious = i > 0 && option.pszExcludes && options[i - 1].pszExcludes &&
                                    std::string(option.pszExcludes) == options[i - 1].pszLong;
        // True for the second of a pair only: at stdout the entry before is output-dir, which it
        // excludes, but at output-dir the entry before excludes nothing. If the two were moved
        // apart in the table, each would get brackets of its own and the synopsis would no longer
        // show that they exclude each other.
        if (bJoinsPrevious)
        {
            // Within the brackets of the option it excludes: before its "] ".
            std::string strAlternative = " | ";
            strAlternative += usage(option);
            // Each piece ends with a bracket and a space, so two characters from the end is just
            // before the bracket: "[-o DIR] " has 9 characters, and inserting at 7 gives "[-o DIR
            // | --stdout] ". This relies on the option before having gone into convert, not into
            // alone, and on the two-character ending set below.
            convert.insert(convert.size() - 2, strAlternative);
        }
        else
            convert.append("[").append(usage(option)).append("] ");
    }
    // convert already ends with a space, so the file names follow directly.
    return {convert + "[FILE...]", alone};
}
