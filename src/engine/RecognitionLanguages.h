// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// The languages text recognition can read on this machine: one data file
// "CODE.traineddata" per language in the recognition data folder. Languages are given as
// their codes ("eng", "deu", "chi_sim"); several at once are joined by '+' ("eng+deu").
class CRecognitionLanguages
{
public:
    // The folder of the recognition data, ending in '/': TESSDATA_PREFIX when set, else
    // the first of the usual places that exists; empty when none does.
    static std::string DataFolder();
    // The codes of the installed languages, sorted; the script detector and the maths
    // data are not languages and are left out.
    static std::vector<std::string> Installed();
    // English when installed, else the first installed language, else "eng"; of the
    // languages arrInstalled names, when given (as Installed() lists them).
    static std::string Default();
    static std::string Default(const std::vector<std::string>& arrInstalled);
    // A name a user reads for a code: "English", "German", "Chinese (Simplified)"; the
    // code itself for one this table does not know.
    static std::string DisplayName(const std::string& strCode);
    // Empty when every language of strLanguages ("eng+deu") is installed, otherwise what
    // is wrong, as a sentence: "The recognition language 'deu' is not installed."
    static std::string Check(const std::string& strLanguages);
    static std::string Check(const std::string& strLanguages, const std::vector<std::string>& arrInstalled);
};
