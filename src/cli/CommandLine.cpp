#include "cli/CommandLine.h"

#include "app/EncodingTable.h"
#include "app/VorlixRIV2AzovApp.h"
#include "engine/RecognitionLanguages.h"

#include <QCommandLineParser>

#include <cctype>

namespace
{
// Arguments are the system's bytes, not text: each byte goes through the parser as one
// Latin-1 character, so a file name that is not valid UTF-8 comes out unchanged.
QString FromBytes(const std::string& s)
{
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

std::string ToBytes(const QString& s)
{
    return s.toLatin1().toStdString();
}

bool IsIndex(const std::string& s)
{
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
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
    {
        std::string text = unknown.size() == 1 ? "unknown option " : "unknown options ";
        for (qsizetype i = 0; i < unknown.size(); ++i)
            text += (i ? ", " : "") + std::string(unknown[i].size() == 1 ? "-" : "--") + ToBytes(unknown[i]);
        return text;
    }
    QString text = parser.errorText();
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
    const std::vector<std::string> installed = CRecognitionLanguages::Installed();
    if (installed.empty())
        return text + " (no recognition language is installed)";
    text += " (installed: ";
    for (std::size_t i = 0; i < installed.size(); ++i)
        text += (i ? ", " : "") + installed[i];
    return text + ")";
}
} // namespace

std::string CCommandLine::Usage()
{
    return "Usage: vorlix-pdftotext [-e ENC] [-f FIRST] [-l LAST] [-o DIR] [-j N] [--timeout SECONDS]\n"
           "                        [--password-file FILE | --password-stdin] [--ocr] [--ocr-lang LANGS]\n"
           "                        [-q] FILE...\n"
           "       vorlix-pdftotext --list-encodings | --version\n"
           "\n"
           "Converts each PDF FILE into a text file of the same name ending in .txt.\n"
           "  -e, --encoding ENC    output encoding: a name or index from --list-encodings (default UTF-8)\n"
           "  -f, --first N         first page to convert\n"
           "  -l, --last N          last page to convert (default: the last page)\n"
           "  -o, --output-dir DIR  write the text files into DIR instead of beside each PDF\n"
           "  -j, --jobs N          convert N files at once (default: one per core)\n"
           "      --timeout SECONDS give up a file after SECONDS (default: 60 and 1 more for every 2 pages,\n"
           "                        and 30 more for every page with --ocr)\n"
           "      --password-file FILE  the open password of protected documents: the file's first line\n"
           "      --password-stdin  the open password: the first line of standard input\n"
           "      --ocr             read the text of pages that are only pictures (text recognition; slow)\n"
           "      --ocr-lang LANGS  the languages of those pages, joined by '+', e.g. eng+deu\n"
           "                        (default: eng, else the first installed); implies --ocr\n"
           "  -q, --quiet           no progress lines\n"
           "      --list-encodings  list the output encodings\n"
           "  -h, --help            show this help\n"
           "      --version         show the version\n"
           "Options may follow the files; \"--\" ends the options.\n";
}

bool CCommandLine::Parse(const std::vector<std::string>& arrArgs)
{
    const QCommandLineOption encoding(QStringList{"e", "encoding"}, {}, "ENC");
    const QCommandLineOption first(QStringList{"f", "first"}, {}, "N");
    const QCommandLineOption last(QStringList{"l", "last"}, {}, "N");
    const QCommandLineOption outputDir(QStringList{"o", "output-dir"}, {}, "DIR");
    const QCommandLineOption jobs(QStringList{"j", "jobs"}, {}, "N");
    const QCommandLineOption timeout(QStringLiteral("timeout"), {}, "SECONDS");
    const QCommandLineOption passwordFile(QStringLiteral("password-file"), {}, "FILE");
    const QCommandLineOption passwordStdin(QStringLiteral("password-stdin"));
    const QCommandLineOption ocr(QStringLiteral("ocr"));
    const QCommandLineOption ocrLanguages(QStringLiteral("ocr-lang"), {}, "LANGS");
    const QCommandLineOption quiet(QStringList{"q", "quiet"});
    const QCommandLineOption listEncodings(QStringLiteral("list-encodings"));
    const QCommandLineOption help(QStringList{"h", "help"});
    const QCommandLineOption version(QStringLiteral("version"));

    QCommandLineParser parser;
    // "-qf3" is -q and -f 3; "--name=value" and "-xVALUE" carry their value, otherwise
    // it is the next word; options may follow the files, and "--" ends them.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    parser.addOptions({encoding, first, last, outputDir, jobs, timeout, passwordFile, passwordStdin, ocr,
                       ocrLanguages, quiet, listEncodings, help, version});

    QStringList args{QStringLiteral("vorlix-pdftotext")};
    for (const std::string& arg : arrArgs)
        args << FromBytes(arg);
    if (!parser.parse(args))
    {
        m_strError = SyntaxError(parser);
        return false;
    }

    if (parser.isSet(encoding))
    {
        const std::string value = ToBytes(parser.value(encoding));
        m_nEncoding = IsIndex(value) ? std::stoi(value) : CEncodingTable::FindEngineName(value);
        if (m_nEncoding < 0 || m_nEncoding >= CEncodingTable::kCount)
        {
            m_strError = "unknown encoding '" + value + "' (see --list-encodings)";
            return false;
        }
    }
    for (const auto& [option, pnPage] : {std::pair{&first, &m_nFirst}, std::pair{&last, &m_nLast}})
    {
        if (!parser.isSet(*option))
            continue;
        const std::string value = ToBytes(parser.value(*option));
        if (!ParseNumber(value, *pnPage))
        {
            m_strError =
                "option --" + ToBytes(option->names().last()) + " needs a page number, not '" + value + "'";
            return false;
        }
    }
    // At least 1 and at most what the settings allow.
    const struct
    {
        const QCommandLineOption* pOption;
        int* pnValue;
        int nMax;
        const char* pszWhat;
    } counts[] = {{&jobs, &m_nJobs, CVorlixRIV2AzovApp::kMaxConvertJobs, "a number of jobs"},
                  {&timeout, &m_nTimeout, CVorlixRIV2AzovApp::kMaxConvertTimeout, "a number of seconds"}};
    for (const auto& count : counts)
    {
        if (!parser.isSet(*count.pOption))
            continue;
        const std::string value = ToBytes(parser.value(*count.pOption));
        if (!ParseNumber(value, *count.pnValue) || *count.pnValue < 1 || *count.pnValue > count.nMax)
        {
            m_strError = "option --" + ToBytes(count.pOption->names().last()) + " needs " + count.pszWhat +
                         " from 1 to " + std::to_string(count.nMax) + ", not '" + value + "'";
            return false;
        }
    }
    if (parser.isSet(outputDir))
    {
        m_strOutputDir = ToBytes(parser.value(outputDir));
        if (m_strOutputDir.empty())
        {
            m_strError = "option --output-dir needs a folder";
            return false;
        }
    }
    m_strPasswordFile = ToBytes(parser.value(passwordFile));
    m_bPasswordStdin = parser.isSet(passwordStdin);
    if (parser.isSet(passwordFile) && (m_strPasswordFile.empty() || m_bPasswordStdin))
    {
        m_strError = m_bPasswordStdin ? "options --password-file and --password-stdin exclude each other"
                                      : "option --password-file needs a file";
        return false;
    }
    // The languages are checked before any file is converted: a language that is not
    // installed would otherwise fail every scanned page of the run.
    m_bRecognise = parser.isSet(ocr) || parser.isSet(ocrLanguages);
    m_strRecogniseLanguages =
        parser.isSet(ocrLanguages) ? ToBytes(parser.value(ocrLanguages)) : CRecognitionLanguages::Default();
    if (m_bRecognise)
    {
        m_strError = RecognitionLanguageError(m_strRecogniseLanguages);
        if (!m_strError.empty())
            return false;
    }
    m_bQuiet = parser.isSet(quiet);
    m_bListEncodings = parser.isSet(listEncodings);
    m_bHelp = parser.isSet(help);
    m_bVersion = parser.isSet(version);
    for (const QString& file : parser.positionalArguments())
        m_arrFiles.push_back(ToBytes(file));

    if (!m_bListEncodings && !m_bHelp && !m_bVersion && m_arrFiles.empty())
    {
        m_strError = "no file given";
        return false;
    }
    return true;
}
