// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLine.h"

#include "app/EncodingTable.h"
#include "app/VorlixRIV2AzovApp.h"
#include "cli/OptionTable.h"
#include "engine/RecognitionLanguages.h"

#include <QCommandLineParser>

#include <algorithm>
#include <cctype>
#include <utility>

namespace
{
// Arguments are the system's bytes, not text: each byte goes through the parser as one
// Latin-1 character, so a file name that is not valid UTF-8 comes out unchanged.
QString FromBytes(const std::string& s)
{
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// Undoes FromBytes: each character up to U+00FF becomes the one byte it came from.
std::string ToBytes(const QString& s)
{
    return s.toLatin1().toStdString();
}

bool IsIndex(const std::string& s)
{
    // Two digits at most, so std::stoi cannot overflow. Whether the index lies in the table is
    // left to Parse; a longer number such as "100" is looked up as a name.
    if (s.empty() || s.size() > 2)
        return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// A number: digits only, at most what an int holds.
bool ParseNumber(const std::string& s, int& n)
{
    // Nine digits at most: 999999999 fits a 32-bit int, while ten digits may not. Leading zeros
    // count towards the nine, and n keeps its value when the text is refused.
    if (s.empty() || s.size() > 9)
        return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    n = std::stoi(s);
    return true;
}

// What is wrong with the words themselves: an unknown option, a missing or an unexpected
// value, in the lower-case style of our other messages.
std::string SyntaxError(const QCommandLineParser& parser)
{
    // Unknown options come first, as they can all be named in one message; the parser's own text
    // serves for the other errors.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
    {
        std::string text = unknown.size() == 1 ? "unknown option " : "unknown options ";
        for (qsizetype i = 0; i < unknown.size(); ++i)
            text += (i ? ", " : "") + std::string(unknown[i].size() == 1 ? "-" : "--") + ToBytes(unknown[i]);
        return text;
    }
    QString text = parser.errorText();
    // The parser's text is made to look like our messages: no full stop, a small first letter. It
    // may be empty, hence the test before text[0].
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return ToBytes(text);
}

// What is wrong with the recognition languages asked for, in the style of our other
// messages, with the languages that can be asked for; empty when every one is installed.
std::string RecognitionLanguageError(const std::string& strLanguages)
{
    std::string text = CRecognitionLanguages::Check(strLanguages);
    if (text.empty())
        return text;
    if (text.back() == '.')
        text.pop_back();
    text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    // Asked for only after a failed check, to tell the user what could have been given instead.
    const std::vector<std::string> installed = CRecognitionLanguages::Installed();
    if (installed.empty())
        return text + " (no recognition language is installed)";
    text += " (installed: ";
    for (std::size_t i = 0; i < installed.size(); ++i)
        text += (i ? ", " : "") + installed[i];
    return text + ")";
}

// The words of a text, split at its blanks.
std::vector<std::string> Words(const std::string& strText)
{
    std::vector<std::string> words;
    std::size_t nStart = 0;
    while (nStart < strText.size())
    {
        std::size_t nEnd = strText.find(' ', nStart);
        if (nEnd == std::string::npos)
            nEnd = strText.size();
        // Blanks in a row give no empty words.
        if (nEnd > nStart)
            words.push_back(strText.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    return words;
}

// Items packed into lines of at most 79 columns: the first line begins with strFirst, the
// others with nIndent blanks; an item longer than a line gets a line of its own.
std::string Wrap(const std::vector<std::string>& arrItems, const std::string& strFirst, std::size_t nIndent)
{
    constexpr std::size_t kWidth = 79;
    // The variable line repeats the last line of text, only to measure its width.
    std::string text = strFirst, line = strFirst;
    bool bLineEmpty = true;
    for (const std::string& item : arrItems)
    {
        // The 1 is the blank between items: after 70 columns an item of 8 still fits (79), one of
        // 9 goes to the next line. An empty line is never broken, or an overlong item would leave
        // a blank line before it.
        if (!bLineEmpty && line.size() + 1 + item.size() > kWidth)
        {
            text.append("\n").append(nIndent, ' ');
            line = std::string(nIndent, ' ');
            bLineEmpty = true;
        }
        // The first item of a line gets no blank, as strFirst or the indent already brings the
        // space before it.
        const std::string add = (bLineEmpty ? "" : " ") + item;
        text += add;
        line += add;
        bLineEmpty = false;
    }
    return text + "\n";
}

// "  -e, --encoding ENC" or "      --timeout SECONDS": an option as --help lists it.
std::string OptionLabel(const COptionTable::COption& option)
{
    // Six blanks take the place of "  -e, ", so that the long names stand in one column.
    std::string label = option.cShort ? "  " : "      ";
    label += COptionTable::Names(option);
    return option.pszValue ? label + " " + option.pszValue : label;
}
} // namespace

// Builds the help from COptionTable, from which Parse registers its options too, so an option
// added there is listed and recognised at once. What it does still needs code in Parse.
std::string CCommandLine::Usage()
{
    // The synopsis: each form's bracketed items packed into lines, the program's name once.
    std::string text;
    const std::string program = COptionTable::kProgram;
    const std::string first = "Usage: " + program + " ";
    for (const std::string& form : COptionTable::SynopsisForms())
    {
        std::vector<std::string> items;
        int nDepth = 0;
        std::string item;
        for (char c : form)
        {
            // Only blanks outside brackets separate items, so an option and its value stay on one
            // line: "[-e ENC] FILE" gives "[-e ENC]" and "FILE". The brackets of a form must
            // balance, or the rest of it becomes a single item.
            nDepth += c == '[' ? 1 : c == ']' ? -1 : 0;
            if (c == ' ' && nDepth == 0)
                items.push_back(std::exchange(item, {}));
            else
                item += c;
        }
        // The last item has no blank after it to end it in the loop.
        items.push_back(item);
        // Forms after the first begin with as many blanks as "Usage: " has characters, 7, so that
        // the program's name stands in the same column in each.
        text += Wrap(
            items, text.empty() ? first : std::string(first.size() - program.size() - 1, ' ') + program + " ",
            first.size());
    }
    text += "\n" + Wrap(Words(COptionTable::kDescription), "", 0) + "\nOptions:\n";

    // The help texts start two columns after the longest label, so all labels are measured before
    // the first is written.
    std::size_t nColumn = 0;
    for (const COptionTable::COption& option : COptionTable::Options())
        nColumn = std::max(nColumn, OptionLabel(option).size() + 2);
    for (const COptionTable::COption& option : COptionTable::Options())
    {
        std::string help = option.pszHelp;
        if (option.pszDefault)
            help += std::string(" (default: ") + option.pszDefault + ")";
        const std::string label = OptionLabel(option);
        // The padded label counts as the first line's beginning; further lines are indented to the
        // same column.
        text += Wrap(Words(help), label + std::string(nColumn - label.size(), ' '), nColumn);
    }
    text += std::string(COptionTable::kOptionRules) + "\n\nExit status:\n";
    // The indent of 5 is two blanks, a code of one digit and two blanks; a longer code would put
    // the first line out of step with the rest.
    for (const COptionTable::CExitStatus& status : COptionTable::ExitStatuses())
        text += Wrap(Words(status.pszMeaning), "  " + std::to_string(status.nCode) + "  ", 5);
    return text;
}

// Stops at the first error, with its message in m_strError and the members set so far left as they
// are. The single values are checked before most rules between options, since those rules read the
// members filled here. It expects a fresh object: files are appended to m_arrFiles, and the last
// step takes an empty m_strError for success.
bool CCommandLine::Parse(const std::vector<std::string>& arrArgs)
{
    QCommandLineParser parser;
    // "-qf3" is -q and -f 3; "--name=value" and "-xVALUE" carry their value, otherwise
    // it is the next word; options may follow the files, and "--" ends them.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    for (const COptionTable::COption& option : COptionTable::Options())
    {
        QStringList names;
        if (option.cShort)
            names << QString(QLatin1Char(option.cShort));
        names << QString::fromLatin1(option.pszLong);
        // The table's pszDefault is not given to the parser; Usage only prints it. An option left
        // out therefore reads as an empty value, and a changed default needs a change in the code
        // as well.
        parser.addOption(option.pszValue ? QCommandLineOption(names, {}, QString::fromLatin1(option.pszValue))
                                         : QCommandLineOption(names));
    }
    // Options are looked up by their long names.
    const auto isSet = [&parser](const char* pszName) { return parser.isSet(QString::fromLatin1(pszName)); };
    const auto value = [&parser](const char* pszName)
    { return ToBytes(parser.value(QString::fromLatin1(pszName))); };

    // The parser takes the first word for the program's name and skips it; without this one the
    // user's first argument would be lost.
    QStringList args{QStringLiteral("vorlix-pdftotext")};
    for (const std::string& arg : arrArgs)
        args << FromBytes(arg);
    // parse() only reports failure, where process() would print a message and end the program
    // itself.
    if (!parser.parse(args))
    {
        m_strError = SyntaxError(parser);
        return false;
    }

    if (isSet("encoding"))
    {
        const std::string name = value("encoding");
        // An index and a name share the range check below, as two digits may still point past the
        // table.
        m_nEncoding = IsIndex(name) ? std::stoi(name) : CEncodingTable::FindEngineName(name);
        if (m_nEncoding < 0 || m_nEncoding >= CEncodingTable::kCount)
        {
            m_strError = "unknown encoding '" + name + "' (see --list-encodings)";
            return false;
        }
    }
    // ParseNumber writes straight into the member, which keeps its initial value when the option
    // is left out.
    for (const auto& [pszOption, pnPage] : {std::pair{"first", &m_nFirst}, std::pair{"last", &m_nLast}})
    {
        if (!isSet(pszOption))
            continue;
        const std::string page = value(pszOption);
        if (!ParseNumber(page, *pnPage))
        {
            m_strError = std::string("option --") + pszOption + " needs a page number, not '" + page + "'";
            return false;
        }
    }
    // At least 1 and at most what the settings allow.
    const struct
    {
        const char* pszOption;
        int* pnValue;
        int nMax;
        const char* pszWhat;
    } counts[] = {{"jobs", &m_nJobs, CVorlixRIV2AzovApp::kMaxConvertJobs, "a number of jobs"},
                  {"timeout", &m_nTimeout, CVorlixRIV2AzovApp::kMaxConvertTimeout, "a number of seconds"}};
    for (const auto& count : counts)
    {
        // An option left out skips the range test, so its member need not lie within 1 to nMax.
        if (!isSet(count.pszOption))
            continue;
        const std::string number = value(count.pszOption);
        // The number is compared only once it has been parsed. 0, which in the settings lets the
        // machine decide, is refused here; the timeout may reach 86400 seconds.
        if (!ParseNumber(number, *count.pnValue) || *count.pnValue < 1 || *count.pnValue > count.nMax)
        {
            m_strError = std::string("option --") + count.pszOption + " needs " + count.pszWhat +
                         " from 1 to " + std::to_string(count.nMax) + ", not '" + number + "'";
            return false;
        }
    }
    // The text options: each value one of its option's words.
    for (const char* pszOption : {"layout", "eol", "page-area"})
    {
        if (!isSet(pszOption))
            continue;
        const std::string word = value(pszOption);
        // The accepted words are the table's completion words. The three option names must exist
        // in the table, as Find's result is used at once.
        const std::vector<std::string> words =
            COptionTable::Words(COptionTable::Find(pszOption)->eCompletion);
        if (std::find(words.begin(), words.end(), word) == words.end())
        {
            m_strError = std::string("option --") + pszOption + " needs one of";
            for (std::size_t i = 0; i < words.size(); ++i)
                m_strError += (i ? ", " : " ") + words[i];
            m_strError += ", not '" + word + "'";
            return false;
        }
    }
    // LayoutFromName must know each layout word of the table, as its result is used without a
    // further test: a word added there has to be added to it too.
    if (isSet("layout"))
        m_textOptions.eLayout = *CTextOptions::LayoutFromName(value("layout"));
    // Without --eol the value is empty and this stays false; --page-area below works the same way.
    m_textOptions.bUnixLineEnds = value("eol") == "unix";
    m_textOptions.bPageBreaks = !isSet("no-page-breaks");
    m_textOptions.bMediaBox = value("page-area") == "media";
    m_bByteOrderMark = isSet("bom");
    // Looks at the encoding in effect, chosen or initial, so it has to follow the --encoding step.
    if (m_bByteOrderMark && !CEncodingTable::IsUnicode(CEncodingTable::GetEngineName(m_nEncoding)))
    {
        m_strError = "option --bom needs the UTF-8 encoding, the one Unicode encoding, not " +
                     CEncodingTable::GetEngineName(m_nEncoding);
        return false;
    }
    // Read before --output-dir, which tests it and may set it.
    m_bStdout = isSet("stdout");
    if (isSet("output-dir"))
    {
        m_strOutputDir = value("output-dir");
        if (m_strOutputDir.empty())
        {
            m_strError = "option --output-dir needs a folder";
            return false;
        }
        // "-o -": the text goes to standard output.
        if (m_strOutputDir == "-")
        {
            // With the folder cleared, "-o -" is the same as --stdout, and giving both is no
            // conflict. A --keep-tree beside it is then refused below, as there is no folder to
            // keep the tree in.
            m_strOutputDir.clear();
            m_bStdout = true;
        }
        else if (m_bStdout)
        {
            m_strError = "options --stdout and --output-dir exclude each other";
            return false;
        }
    }
    // Comes after --output-dir, as it needs the final folder.
    if (isSet("keep-tree"))
    {
        m_strKeepTree = value("keep-tree");
        if (m_strKeepTree.empty() || m_strOutputDir.empty())
        {
            m_strError = m_strKeepTree.empty() ? "option --keep-tree needs a folder"
                                               : "option --keep-tree needs --output-dir DIR";
            return false;
        }
    }
    m_strFilesFrom = value("files-from");
    m_bNull = isSet("null");
    // An option left out and one given an empty value ("--files-from=") both read as empty; only
    // isSet tells them apart.
    if (isSet("files-from") && m_strFilesFrom.empty())
    {
        m_strError = "option --files-from needs a file";
        return false;
    }
    if (m_bNull && !isSet("files-from"))
    {
        m_strError = "option --null needs --files-from";
        return false;
    }
    if (isSet("shard"))
    {
        const std::string shard = value("shard");
        const std::size_t nSlash = shard.find('/');
        // The order matters: the slash is tested before the text is cut at it, and both numbers
        // are parsed before they are compared. "2/4" passes; "0/4", "5/4" and "1/2/3" do not. N
        // needs no lower bound of its own, as it is at least K.
        if (nSlash == std::string::npos || !ParseNumber(shard.substr(0, nSlash), m_nShard) ||
            !ParseNumber(shard.substr(nSlash + 1), m_nShardCount) || m_nShard < 1 || m_nShard > m_nShardCount)
        {
            m_strError = "option --shard needs K/N with 1 <= K <= N, not '" + shard + "'";
            return false;
        }
    }
    m_strPasswordFile = value("password-file");
    m_bPasswordStdin = isSet("password-stdin");
    if (isSet("password-file") && (m_strPasswordFile.empty() || m_bPasswordStdin))
    {
        m_strError = m_bPasswordStdin ? "options --password-file and --password-stdin exclude each other"
                                      : "option --password-file needs a file";
        return false;
    }
    // The languages are checked before any file is converted: a language that is not
    // installed would otherwise fail every scanned page of the run.
    m_bRecognise = isSet("ocr") || isSet("ocr-lang");
    // Naming languages turns recognition on by itself, without --ocr.
    m_strRecogniseLanguages = isSet("ocr-lang") ? value("ocr-lang") : CRecognitionLanguages::Default();
    if (m_bRecognise)
    {
        m_strError = RecognitionLanguageError(m_strRecogniseLanguages);
        if (!m_strError.empty())
            return false;
    }
    // Each -q counts: "-qq" is two.
    const QStringList names = parser.optionNames();
    m_nQuiet = static_cast<int>(std::count_if(
        names.begin(), names.end(),
        [](const QString& name) { return name == QLatin1String("q") || name == QLatin1String("quiet"); }));
    m_nQuiet = isSet("silent") ? 2 : std::min(m_nQuiet, 2);
    m_bStrict = isSet("strict");
    m_bSkipUpToDate = isSet("skip-up-to-date");
    if (isSet("report"))
    {
        m_strReport = value("report");
        if (m_strReport.empty())
        {
            m_strError = "option --report needs a file";
            return false;
        }
    }
    m_bListEncodings = isSet("list-encodings");
    m_bHelp = isSet("help");
    m_bVersion = isSet("version");
    for (const QString& file : parser.positionalArguments())
        m_arrFiles.push_back(ToBytes(file));

    // These three need no file, so the rules from here on do not apply to them. The checks above
    // do: --help beside an unknown encoding still fails.
    if (m_bListEncodings || m_bHelp || m_bVersion)
        return true;
    if (m_arrFiles.empty() && m_strFilesFrom.empty())
    {
        m_strError = "no file given";
        return false;
    }
    // Standard output carries the text of one file, or the report.
    if (m_bStdout && m_strReport == "-")
    {
        m_strError = "options --stdout and --report - both write to standard output";
        return false;
    }
    if (m_bStdout && m_bSkipUpToDate)
    {
        m_strError = "options --stdout and --skip-up-to-date exclude each other: the text is never kept";
        return false;
    }
    // Standard input is read once, for one thing.
    const auto nStdin = std::count(m_arrFiles.begin(), m_arrFiles.end(), "-");
    // The last case adds up the uses of standard input, each true condition counting 1: "--stdout
    // - --password-stdin" makes 2 and is refused, as the first reader would leave nothing for the
    // second.
    if (nStdin > 1)
        m_strError = "standard input ('-') can be converted once only";
    else if (nStdin > 0 && !m_bStdout)
        m_strError =
            "a PDF from standard input ('-') needs --stdout: there is no file name to name its text file";
    else if (nStdin + (m_strFilesFrom == "-") + m_bPasswordStdin > 1)
        m_strError = "standard input can give one of the PDF, the list of files and the password only";
    // Each earlier failure has already returned, so a message here can only come from the standard
    // input rules.
    return m_strError.empty();
}
