// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "engine/EngineConfig.h"
#include "platform/ProfileFile.h"

#include <string>
#include <vector>

namespace
{
// The section and keys of the program's settings file.
constexpr const char* kSection = "General";
constexpr const char* kKeys[] = {"TextEncoding", "OutputPath",     "OpenResult",    "SavePath",
                                 "ConvertJobs",  "ConvertTimeout", "RecogniseText", "RecogniseLanguages"};
// What a missing key reads as here: no line of a file can hold it.
constexpr const char* kMissing = "\n";

std::vector<std::string> ReadKeys(const std::string& strFile)
{
    std::vector<std::string> values;
    for (const char* pszKey : kKeys)
    {
        values.push_back(CProfileFile::GetString(strFile, kSection, pszKey, kMissing));
        CProfileFile::GetInt(strFile, kSection, pszKey, 0);
    }
    return values;
}
} // namespace

void FuzzTargets::Config(const std::uint8_t* pData, std::size_t nSize)
{
    const std::string text(reinterpret_cast<const char*>(pData), nSize);

    // As the language-support configuration.
    CEngineConfig config;
    config.Parse(text, "/base/");
    config.Fingerprint();
    config.NamesUnicodeMap("ASCII");

    // As the settings file: what is written reads back, and every other key keeps its value.
    static const std::string strFile = FuzzSupport::ScratchFolder() + "Settings.ini";
    FuzzSupport::WriteFile(strFile, text.data(), text.size());
    FuzzSupport::Require(CProfileFile::CanRead(strFile), "the settings file can be read");
    std::vector<std::string> before = ReadKeys(strFile);
    // One key the file may hold already, one it holds only by chance.
    const CProfileFile::Values written = {{kKeys[3], "/home/u/Text files"}, {"Added", "7"}};
    FuzzSupport::Require(CProfileFile::WriteStrings(strFile, kSection, written),
                         "the settings file is written");
    before[3] = written[0].second;
    FuzzSupport::Require(ReadKeys(strFile) == before, "only the keys written change");
    FuzzSupport::Require(CProfileFile::GetInt(strFile, kSection, "Added", 0) == 7, "a key added reads back");
}
