#pragma once

#include <string>
#include <vector>

// The command line of the text converter:
//   vorlix-pdftotext [-e ENC] [-f FIRST] [-l LAST] [-o DIR] [-q] FILE...
//   vorlix-pdftotext --list-encodings
class CCommandLine
{
public:
    // False for bad usage; m_strError then says what is wrong.
    bool Parse(const std::vector<std::string>& arrArgs);
    static std::string Usage();

    int m_nEncoding = 2; // UTF-8
    bool m_bRangeGiven = false;
    std::string m_strFirst;
    std::string m_strLast;
    std::string m_strOutputDir;
    bool m_bQuiet = false;
    bool m_bListEncodings = false;
    bool m_bHelp = false;
    std::vector<std::string> m_arrFiles;
    std::string m_strError;
};
