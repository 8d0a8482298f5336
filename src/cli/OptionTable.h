// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// The options of vorlix-pdftotext, each described once: the parser, the --help text, the
// manual page and the shell completions are all made from this table.
class COptionTable
{
public:
    static constexpr const char* kProgram = "vorlix-pdftotext";

    // What a shell offers for an option's value.
    enum class ECompletion
    {
        None,                // nothing: a number, or an option without a value
        File,                // any file
        Folder,              // folders only
        Encoding,            // the engine names of the encoding table
        RecognitionLanguage, // the installed recognition languages, joined by '+'
        Layout,              // physical, reading, raw
        LineEnds,            // dos, unix
        PageArea             // crop, media
    };
    // The words an option of a completion of fixed words takes; empty for others.
    static std::vector<std::string> Words(ECompletion eCompletion);

    struct COption
    {
        char cShort;            // '\0' when it has no short form
        const char* pszLong;    // without the dashes
        const char* pszValue;   // the name of its value; nullptr for an option without one
        const char* pszHelp;    // what it does, a phrase in lower case without a full stop
        const char* pszDefault; // what applies when it is not given; nullptr when nothing needs saying
        ECompletion eCompletion;
        // An option that does something else than converting (help, version, the encoding
        // list): the synopsis shows it on a line of its own.
        bool bAlone;
        // The option this one cannot be combined with; nullptr for none.
        const char* pszExcludes;
    };

    // A field of a line of the --report, as the manual page describes it.
    struct CReportField
    {
        const char* pszName;
        const char* pszMeaning; // a phrase in lower case without a full stop
    };

    struct CExitStatus
    {
        int nCode;
        const char* pszMeaning; // a phrase in lower case without a full stop
    };

    // In the order --help lists them.
    static const std::vector<COption>& Options();
    // The option of that long name; nullptr for none.
    static const COption* Find(const std::string& strLong);
    static const std::vector<CExitStatus>& ExitStatuses();
    // The fields of a file's line of the report, then those of the totals line.
    static const std::vector<CReportField>& ReportFileFields();
    static const std::vector<CReportField>& ReportTotalsFields();

    // The forms of the command, one per line, without the program's name:
    // "[-e ENC] [-f N] ... [FILE...]" and "--list-encodings | --help | --version".
    static std::vector<std::string> SynopsisForms();
    // "-e, --encoding" or "--timeout": the option's names as --help shows them.
    static std::string Names(const COption& option);

    // What the program does, one sentence.
    static constexpr const char* kDescription =
        "Converts each PDF FILE, and each file named in the LIST of --files-from, into a text file of "
        "the same name ending in .txt.";
    static constexpr const char* kOptionRules = "Options may follow the files; \"--\" ends the options.";
};
