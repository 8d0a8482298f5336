// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/RecognitionLanguages.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

namespace
{
// Finds the recognition languages that the machine has data files for and answers questions about
// their codes. Installed() reads the folder DataFolder() picks and turns file names into codes;
// Default() and Check() without a list run that scan and pass the result to their other form. The
// scan is not kept, so a caller with several questions can fetch the list once and hand it in. A
// folder that is absent or cannot be read gives an empty list, not an exception.
constexpr const char* kSuffix = ".traineddata";

// Lets ASCII letters, digits and '_' through, so "chi_sim" passes while a code with '+', '/' or
// '.' does not. The empty test is needed because all_of is true for an empty range.
bool IsLanguageCode(const std::string& strCode)
{
    return !strCode.empty() && std::all_of(strCode.begin(), strCode.end(),
                                           [](char c) {
                                               return (c >= 'a' && c <= 'z') || c == '_' ||
                                                      (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
                                           });
}
} // namespace

// A TESSDATA_PREFIX with a value is taken without a look at the disk: when it names a folder that
// does not exist, the usual places are not tried and Installed() comes back empty. An empty value
// counts as unset.
std::string CRecognitionLanguages::DataFolder()
{
    std::string strFolder;
    if (const char* pPrefix = std::getenv("TESSDATA_PREFIX"); pPrefix && *pPrefix)
        strFolder = pPrefix;
    else
    {
        std::error_code error;
        for (const char* pPlace :
             {"/usr/share/tesseract-ocr/5/tessdata", "/usr/share/tesseract-ocr/4.00/tessdata",
              "/usr/share/tessdata", "/usr/local/share/tessdata"})
            if (std::filesystem::is_directory(pPlace, error))
            {
                strFolder = pPlace;
                break;
            }
    }
    // Callers can append a file name directly. The empty test guards back(), which is undefined on
    // an empty string, and keeps "no folder" from turning into "/".
    if (!strFolder.empty() && strFolder.back() != '/')
        strFolder += '/';
    return strFolder;
}

std::vector<std::string> CRecognitionLanguages::Installed()
{
    std::vector<std::string> codes;
    const std::string strFolder = DataFolder();
    if (strFolder.empty())
        return codes;
    std::error_code error;
    // increment(error) stands in for ++, which would throw; a failure part way ends the loop and
    // the codes found so far are kept.
    for (std::filesystem::directory_iterator it(strFolder, error), end; !error && it != end;
         it.increment(error))
    {
        const std::string strName = it->path().filename().string();
        // The length test comes first because the subtraction would wrap round for a shorter name;
        // its <= also drops a file called just ".traineddata". For "deu.traineddata" 15 - 12
        // leaves the 3 characters of the code.
        if (strName.size() <= std::char_traits<char>::length(kSuffix) ||
            strName.compare(strName.size() - std::char_traits<char>::length(kSuffix), std::string::npos,
                            kSuffix) != 0)
            continue;
        const std::string strCode =
            strName.substr(0, strName.size() - std::char_traits<char>::length(kSuffix));
        // Kept apart from error, which the loop condition tests: an entry that cannot be examined
        // is left out without ending the scan.
        std::error_code fileError;
        if (IsLanguageCode(strCode) && strCode != "osd" && strCode != "equ" && it->is_regular_file(fileError))
            codes.push_back(strCode);
    }
    // A folder is listed in no set order; sorting makes Default() choose the same language each
    // time.
    std::sort(codes.begin(), codes.end());
    return codes;
}

std::string CRecognitionLanguages::Default()
{
    return Default(Installed());
}

// {"deu", "fra"} gives "deu", the front of the list as passed. An empty list gives "eng" too,
// which Check() then reports as not installed against that same list.
std::string CRecognitionLanguages::Default(const std::vector<std::string>& codes)
{
    if (codes.empty() || std::find(codes.begin(), codes.end(), "eng") != codes.end())
        return "eng";
    return codes.front();
}

std::string CRecognitionLanguages::DisplayName(const std::string& strCode)
{
    static const std::map<std::string, std::string> names = {{"afr", "Afrikaans"},
                                                             {"ara", "Arabic"},
                                                             {"bel", "Belarusian"},
                                                             {"ben", "Bengali"},
                                                             {"bul", "Bulgarian"},
                                                             {"cat", "Catalan"},
                                                             {"ces", "Czech"},
                                                             {"chi_sim", "Chinese (Simplified)"},
                                                             {"chi_tra", "Chinese (Traditional)"},
                                                             {"dan", "Danish"},
                                                             {"deu", "German"},
                                                             {"ell", "Greek"},
                                                             {"eng", "English"},
                                                             {"est", "Estonian"},
                                                             {"fin", "Finnish"},
                                                             {"fra", "French"},
                                                             {"heb", "Hebrew"},
                                                             {"hin", "Hindi"},
                                                             {"hrv", "Croatian"},
                                                             {"hun", "Hungarian"},
                                                             {"ind", "Indonesian"},
                                                             {"isl", "Icelandic"},
                                                             {"ita", "Italian"},
                                                             {"jpn", "Japanese"},
                                                             {"kor", "Korean"},
                                                             {"lat", "Latin"},
                                                             {"lav", "Latvian"},
                                                             {"lit", "Lithuanian"},
                                                             {"nld", "Dutch"},
                                                             {"nor", "Norwegian"},
                                                             {"pol", "Polish"},
                                                             {"por", "Portuguese"},
                                                             {"ron", "Romanian"},
                                                             {"rus", "Russian"},
                                                             {"slk", "Slovak"},
                                                             {"slv", "Slovenian"},
                                                             {"spa", "Spanish"},
                                                             {"srp", "Serbian"},
                                                             {"swe", "Swedish"},
                                                             {"tha", "Thai"},
                                                             {"tur", "Turkish"},
                                                             {"ukr", "Ukrainian"},
                                                             {"vie", "Vietnamese"}};
    const auto it = names.find(strCode);
    return it == names.end() ? strCode : it->second;
}

std::string CRecognitionLanguages::Check(const std::string& strLanguages)
{
    return Check(strLanguages, Installed());
}

// Takes the codes between the '+' signs from left to right and stops at the first that fails, so
// the sentence names one language. An empty part, as in "eng+" or "+eng", fails as well.
std::string CRecognitionLanguages::Check(const std::string& strLanguages,
                                         const std::vector<std::string>& installed)
{
    if (strLanguages.empty())
        return "No recognition language is given.";
    std::size_t nStart = 0;
    while (true)
    {
        const std::size_t nEnd = strLanguages.find('+', nStart);
        // At the last code nEnd is npos; the length then reaches far beyond the end and substr
        // cuts it there.
        const std::string strCode = strLanguages.substr(nStart, nEnd - nStart);
        if (!IsLanguageCode(strCode) ||
            std::find(installed.begin(), installed.end(), strCode) == installed.end())
            return "The recognition language '" + strCode + "' is not installed.";
        if (nEnd == std::string::npos)
            return {};
        nStart = nEnd + 1;
    }
}
