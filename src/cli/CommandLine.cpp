#include "cli/CommandLine.h"

#include "app/EncodingTable.h"

#include <cctype>

namespace
{
bool IsIndex(const std::string& s)
{
    if (s.empty() || s.size() > 2)
        return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// A page number: digits only, at most what an int holds.
bool ParsePage(const std::string& s, int& n)
{
    if (s.empty() || s.size() > 9)
        return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    n = std::stoi(s);
    return true;
}
} // namespace

std::string CCommandLine::Usage()
{
    return "Usage: vorlix-pdftotext [-e ENC] [-f FIRST] [-l LAST] [-o DIR] [-q] FILE...\n"
           "       vorlix-pdftotext --list-encodings | --version\n"
           "\n"
           "Converts each PDF FILE into a text file of the same name ending in .txt.\n"
           "  -e, --encoding ENC    output encoding: a name or index from --list-encodings (default UTF-8)\n"
           "  -f, --first N         first page to convert\n"
           "  -l, --last N          last page to convert (default: the last page)\n"
           "  -o, --output-dir DIR  write the text files into DIR instead of beside each PDF\n"
           "  -q, --quiet           no progress lines\n"
           "      --list-encodings  list the output encodings\n"
           "  -h, --help            show this help\n"
           "      --version         show the version\n";
}

bool CCommandLine::Parse(const std::vector<std::string>& arrArgs)
{
    bool bOptionsEnded = false;
    for (std::size_t i = 0; i < arrArgs.size(); ++i)
    {
        std::string arg = arrArgs[i];
        if (bOptionsEnded || arg.size() < 2 || arg[0] != '-')
        {
            m_arrFiles.push_back(arg);
            continue;
        }
        if (arg == "--")
        {
            bOptionsEnded = true;
            continue;
        }
        // "--name=value" and "-xvalue" carry their value; otherwise it is the next word.
        std::string name = arg, value;
        bool bHasValue = false;
        if (arg.rfind("--", 0) == 0)
        {
            const auto eq = arg.find('=');
            if (eq != std::string::npos)
            {
                name = arg.substr(0, eq);
                value = arg.substr(eq + 1);
                bHasValue = true;
            }
        }
        else if (arg.size() > 2)
        {
            name = arg.substr(0, 2);
            value = arg.substr(2);
            bHasValue = true;
        }
        const auto takeValue = [&]() -> bool
        {
            if (bHasValue)
                return true;
            if (i + 1 >= arrArgs.size())
            {
                m_strError = "option " + name + " needs a value";
                return false;
            }
            value = arrArgs[++i];
            return true;
        };
        const auto noValue = [&]() -> bool
        {
            if (bHasValue)
                m_strError = "option " + name + " takes no value";
            return !bHasValue;
        };

        if (name == "-e" || name == "--encoding")
        {
            if (!takeValue())
                return false;
            m_nEncoding = IsIndex(value) ? std::stoi(value) : CEncodingTable::FindEngineName(value);
            if (m_nEncoding < 0 || m_nEncoding >= CEncodingTable::kCount)
            {
                m_strError = "unknown encoding '" + value + "' (see --list-encodings)";
                return false;
            }
        }
        else if (name == "-f" || name == "--first")
        {
            if (!takeValue())
                return false;
            if (!ParsePage(value, m_nFirst))
            {
                m_strError = "option " + name + " needs a page number, not '" + value + "'";
                return false;
            }
        }
        else if (name == "-l" || name == "--last")
        {
            if (!takeValue())
                return false;
            if (!ParsePage(value, m_nLast))
            {
                m_strError = "option " + name + " needs a page number, not '" + value + "'";
                return false;
            }
        }
        else if (name == "-o" || name == "--output-dir")
        {
            if (!takeValue())
                return false;
            m_strOutputDir = value;
            if (m_strOutputDir.empty())
            {
                m_strError = "option " + name + " needs a folder";
                return false;
            }
        }
        else if (name == "-q" || name == "--quiet")
        {
            if (!noValue())
                return false;
            m_bQuiet = true;
        }
        else if (name == "--list-encodings")
        {
            if (!noValue())
                return false;
            m_bListEncodings = true;
        }
        else if (name == "--version")
        {
            if (!noValue())
                return false;
            m_bVersion = true;
        }
        else if (name == "-h" || name == "--help")
        {
            if (!noValue())
                return false;
            m_bHelp = true;
        }
        else
        {
            m_strError = "unknown option " + name;
            return false;
        }
    }
    if (!m_bListEncodings && !m_bHelp && !m_bVersion && m_arrFiles.empty())
    {
        m_strError = "no file given";
        return false;
    }
    return true;
}
