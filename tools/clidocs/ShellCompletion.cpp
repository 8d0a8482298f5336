// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShellCompletion.h"

#include "app/EncodingTable.h"
#include "cli/OptionTable.h"

#include <utility>
#include <vector>

namespace
{
using COption = COptionTable::COption;
using ECompletion = COptionTable::ECompletion;

// Turns the table of options into completion scripts for bash, zsh and fish, each returned as one
// string. The fixed parts are raw strings with marks such as @PLACES@, which Fill replaces; the
// rest is built in a loop over COptionTable::Options(), where eCompletion decides how an option's
// value is completed. FixedWords gives the three shells the same word lists. The recognition data
// is looked for by the script when the user completes, not when the script is made.
const std::string kProgram = COptionTable::kProgram;

// Each script begins with where it comes from.
const char* const kHeader =
    R"(# Completion of vorlix-pdftotext, made by vorlix-clidocs from the table of the program's
# options (src/cli/OptionTable.cpp): change that table, not this file.
)";

// The places where the recognition data is looked for when TESSDATA_PREFIX is not set, in
// the order the program tries them, and the data files there that are not languages (the
// script detector and the maths data).
const char* const kRecognitionPlaces =
    "/usr/share/tesseract-ocr/5/tessdata /usr/share/tesseract-ocr/4.00/tessdata "
    "/usr/share/tessdata /usr/local/share/tessdata";
// Separated by blanks, as fish's contains wants them. Bash and zsh need a pattern, so there it
// becomes "osd|equ".
const char* const kNotLanguages = "osd equ";

// strText with every "@NAME@" of the pairs replaced.
std::string Fill(std::string strText, const std::vector<std::pair<std::string, std::string>>& arrValues)
{
    // The pairs are applied in turn to the whole text, so a mark inside an inserted value is
    // replaced too if its pair comes later. The search goes on after the inserted value, so a
    // value holding its own mark does not loop. A name must not be empty.
    for (const auto& [name, value] : arrValues)
        for (std::size_t n = strText.find(name); n != std::string::npos;
             n = strText.find(name, n + value.size()))
            strText.replace(n, name.size(), value);
    return strText;
}

std::string Replaced(std::string strText, char cFrom, char cTo)
{
    for (char& c : strText)
        if (c == cFrom)
            c = cTo;
    return strText;
}

std::string EncodingNames()
{
    std::string names;
    for (int i = 0; i < CEncodingTable::kCount; ++i)
        names.append(i ? " " : "").append(CEncodingTable::GetEngineName(i));
    return names;
}

// The words an option's value is one of, separated by blanks: the encodings' names or the
// option's own words; empty for a value of any form.
std::string FixedWords(ECompletion eCompletion)
{
    if (eCompletion == ECompletion::Encoding)
        return EncodingNames();
    std::string words;
    for (const std::string& word : COptionTable::Words(eCompletion))
        words.append(words.empty() ? "" : " ").append(word);
    return words;
}

// A text inside single quotes for bash and zsh.
std::string Quoted(const std::string& strText)
{
    std::string text = "'";
    // A quote cannot stand inside single quotes, so the string is closed, an escaped quote added
    // and the string opened again: it's becomes 'it'\''s'.
    for (char c : strText)
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

// A text inside single quotes for fish, where a backslash escapes a quote and itself.
std::string FishQuoted(const std::string& strText)
{
    std::string text = "'";
    for (char c : strText)
        text += (c == '\'' || c == '\\') ? std::string("\\") + c : std::string(1, c);
    return text + "'";
}

// "-e --encoding" or "--timeout", with pszSeparator between the two names.
std::string Names(const COption& option, const char* pszSeparator)
{
    std::string names;
    if (option.cShort)
        names = std::string("-") + option.cShort + pszSeparator;
    return names + "--" + option.pszLong;
}

// The recognition languages installed, one a line, each after what the word being completed
// holds up to its last '+' ($prefix).
const char* const kBashLanguages = R"(_vorlix_pdftotext_ocr_langs()
{
    local dir=${TESSDATA_PREFIX-} place file name
    if [[ -z $dir ]]; then
        for place in @PLACES@; do
            [[ -d $place ]] && { dir=$place; break; }
        done
    fi
    [[ -n $dir ]] || return 0
    for file in "$dir"/*.traineddata; do
        [[ -f $file ]] || continue
        name=${file##*/}
        name=${name%.traineddata}
        case $name in @NOT_LANGUAGES@) continue ;; esac
        printf '%s\n' "$name"
    done
}

)";

// _init_completion comes from bash-completion; with -s it splits --name=value into $prev and $cur
// and sets split. @VALUES@ is filled with whole lines, which is why esac follows it directly. An
// option without an arm in the case reaches "$split && return", so nothing is offered after its
// '='. The loop stops before cword, so a "--" still being typed does not count.
const char* const kBashMain = R"(_vorlix_pdftotext()
{
    local cur prev words cword split
    _init_completion -s || return

    case $prev in
@VALUES@    esac
    $split && return

    # After "--" every word is a file.
    local i
    for ((i = 1; i < cword; i++)); do
        if [[ ${words[i]} == -- ]]; then
            _filedir '@(pdf|PDF)'
            return
        fi
    done
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '@OPTIONS@' -- "$cur"))
        return
    fi
    _filedir '@(pdf|PDF)'
} &&
    complete -F _vorlix_pdftotext vorlix-pdftotext

# ex: filetype=sh
)";

// In the glob, N gives an empty list when nothing matches, "-." takes regular files and links to
// them, :t drops the folder and :r the ending, so /usr/share/tessdata/eng.traineddata becomes eng.
// _values -s + handles the list joined by '+' itself, so no prefix is cut off as in bash and fish.
const char* const kZshLanguages = R"(_vorlix_pdftotext_ocr_langs() {
  local dir=${TESSDATA_PREFIX-} place
  local -a langs
  if [[ -z $dir ]]; then
    for place in @PLACES@; do
      [[ -d $place ]] && { dir=$place; break }
    done
  fi
  [[ -n $dir ]] && langs=( $dir/*.traineddata(N-.:t:r) )
  langs=( ${langs:#(@NOT_LANGUAGES@)} )
  if (( $#langs )); then
    _values -s + 'recognition language' $langs
  else
    _message 'recognition languages joined by +'
  fi
}

)";

// A command name without completions makes fish list files, and the filter keeps those ending in
// .pdf or a slash, with or without a description after a tab. For languages, "--ocr-lang=eng+de"
// gives the prefix "eng+", which is printed before each candidate. The first complete line turns
// file names off for the whole command, so Fish() has to bring them back with -F where a value is
// a file.
const char* const kFishFunctions = R"(function _vorlix_pdftotext_pdfs
    # Files ending in .pdf in any case, and folders to go into.
    set -l token (commandline -ct)
    complete -C"__fish_command_without_completions $token" | string match -ri -- '^.*(?:\.pdf|/)(?:\t.*)?$'
end

function _vorlix_pdftotext_ocr_langs
    set -l dir $TESSDATA_PREFIX
    if test -z "$dir"
        for place in @PLACES@
            if test -d $place
                set dir $place
                break
            end
        end
    end
    test -n "$dir"; or return 0
    # Several languages are joined by '+': the last one is completed.
    set -l token (commandline -ct)
    set token (string replace -r -- '^--ocr-lang=' '' "$token")
    set -l prefix (string replace -r -- '[^+]*$' '' "$token")
    for file in $dir/*.traineddata
        set -l name (string replace -r -- '^.*/(.*)\.traineddata$' '$1' $file)
        contains -- $name @NOT_LANGUAGES@; and continue
        echo "$prefix$name"
    end
end

complete -c vorlix-pdftotext -f
complete -c vorlix-pdftotext -k -a '(_vorlix_pdftotext_pdfs)'
)";
} // namespace

std::string CShellCompletion::Bash()
{
    std::string values, numbers, all;
    for (const COption& option : COptionTable::Options())
    {
        all.append(all.empty() ? "" : " ").append(Names(option, " "));
        if (!option.pszValue)
            continue;
        const std::string pattern = "        " + Names(option, "|") + ")\n";
        switch (option.eCompletion)
        {
        case ECompletion::Encoding:
        case ECompletion::Layout:
        case ECompletion::LineEnds:
        case ECompletion::PageArea:
            // Each arm returns, so the script does not go on to offer options or PDF files in
            // place of the value.
            values += pattern + "            COMPREPLY=($(compgen -W " +
                      Quoted(FixedWords(option.eCompletion)) + " -- \"$cur\"))\n            return ;;\n";
            break;
        case ECompletion::Folder:
            values += pattern + "            _filedir -d\n            return ;;\n";
            break;
        case ECompletion::File:
            values += pattern + "            _filedir\n            return ;;\n";
            break;
        // With $cur "eng+de" the prefix is "eng+", compgen matches the languages against "de", and
        // -P puts the prefix back before each result. Without a '+' the prefix is empty.
        case ECompletion::RecognitionLanguage:
            // Several languages are joined by '+': the last one is completed.
            values += pattern +
                      "            local prefix=\n"
                      "            [[ $cur == *+* ]] && prefix=${cur%+*}+\n"
                      "            COMPREPLY=($(compgen -P \"$prefix\" -W \"$(_vorlix_pdftotext_ocr_langs)\" "
                      "-- \"${cur##*+}\"))\n"
                      "            return ;;\n";
            break;
        case ECompletion::None:
            numbers += (numbers.empty() ? "" : "|") + Names(option, "|");
            break;
        }
    }
    // Values with nothing to offer share this arm. It is left out when empty, as bash rejects an
    // arm without a pattern.
    if (!numbers.empty())
        values += "        " + numbers + ")\n            return ;;\n";
    const std::vector<std::pair<std::string, std::string>> fill = {
        {"@PLACES@", kRecognitionPlaces},
        {"@NOT_LANGUAGES@", Replaced(kNotLanguages, ' ', '|')},
        {"@VALUES@", values},
        {"@OPTIONS@", all}};
    return kHeader + std::string("\n") + Fill(kBashLanguages, fill) + Fill(kBashMain, fill);
}

std::string CShellCompletion::Zsh()
{
    // The description of an option inside the brackets of its _arguments entry.
    const auto description = [](const char* pszHelp)
    {
        std::string text;
        for (const char* p = pszHelp; *p; ++p)
            text += std::string(*p == '[' || *p == ']' || *p == ':' || *p == '\\' ? "\\" : "") + *p;
        return text;
    };
    std::string entries;
    for (const COption& option : COptionTable::Options())
    {
        // The options it excludes: its other name, its opposite, or everything for the
        // options that do something else than converting.
        std::string excluded = option.bAlone ? "- *" : option.cShort ? Names(option, " ") : std::string();
        // An option with a short name excludes both of its own names, as in "-e --encoding". In "-
        // *" the '-' stands for the other options and the '*' for the file arguments. pszExcludes
        // is a long name without its dashes.
        if (option.pszExcludes)
            excluded += (excluded.empty() ? "--" : " --") + std::string(option.pszExcludes);
        std::string value;
        if (option.pszValue)
        {
            std::string action = " "; // a value with nothing to offer
            if (!FixedWords(option.eCompletion).empty())
                action = "(" + FixedWords(option.eCompletion) + ")";
            else if (option.eCompletion == ECompletion::Folder)
                action = "_files -/";
            else if (option.eCompletion == ECompletion::File)
                action = "_files";
            else if (option.eCompletion == ECompletion::RecognitionLanguage)
                action = "_vorlix_pdftotext_ocr_langs";
            value = ":" + std::string(option.pszValue) + ":" + action;
        }
        // "-e+" and "--encoding=": the value joined to the option or in the next word.
        const std::string longForm = "--" + std::string(option.pszLong) + (option.pszValue ? "=" : "");
        // The quotes end before the names because zsh expands braces only outside quotes: '(-e
        // --encoding)'{-e+,--encoding=}'[...]' becomes two entries that share the rest.
        entries += "  " + (excluded.empty() ? std::string() : Quoted("(" + excluded + ")"));
        if (option.cShort)
            entries +=
                "{-" + std::string(1, option.cShort) + (option.pszValue ? "+" : "") + "," + longForm + "}";
        else
            entries += longForm;
        entries += Quoted(std::string("[") + description(option.pszHelp) + "]" + value) + " \\\n";
    }
    const std::vector<std::pair<std::string, std::string>> fill = {
        {"@PLACES@", kRecognitionPlaces}, {"@NOT_LANGUAGES@", Replaced(kNotLanguages, ' ', '|')}};
    // #compdef has to be on the first line, where compinit looks for it. With -s single-letter
    // options can be joined behind one dash; -S ends the options at "--".
    return "#compdef " + kProgram + "\n" + kHeader + "\n" + Fill(kZshLanguages, fill) +
           "_arguments -s -S \\\n" + entries + "  '*:PDF file:_files -g \"*.(pdf|PDF)\"'\n";
}

std::string CShellCompletion::Fish()
{
    std::string lines;
    for (const COption& option : COptionTable::Options())
    {
        std::string line = "complete -c " + kProgram;
        if (option.cShort)
            line += std::string(" -s ") + option.cShort;
        line += std::string(" -l ") + option.pszLong;
        if (option.pszValue)
        {
            // -x requires a value and offers no files, so it serves all kinds but File, which
            // takes -r for the required value and -F for the files.
            if (!FixedWords(option.eCompletion).empty())
                line += " -x -a " + FishQuoted(FixedWords(option.eCompletion));
            else if (option.eCompletion == ECompletion::Folder)
                line += " -x -a '(__fish_complete_directories)'";
            else if (option.eCompletion == ECompletion::File)
                line += " -r -F";
            else if (option.eCompletion == ECompletion::RecognitionLanguage)
                line += " -x -a '(_vorlix_pdftotext_ocr_langs)'";
            else
                line += " -x";
        }
        lines += line + " -d " + FishQuoted(option.pszHelp) + "\n";
    }
    const std::vector<std::pair<std::string, std::string>> fill = {{"@PLACES@", kRecognitionPlaces},
                                                                   {"@NOT_LANGUAGES@", kNotLanguages}};
    return kHeader + std::string("\n") + Fill(kFishFunctions, fill) + lines;
}
