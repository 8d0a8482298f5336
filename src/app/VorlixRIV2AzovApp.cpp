// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/VorlixRIV2AzovApp.h"

#include "app/CMapConfigWriter.h"
#include "app/EncodingTable.h"
#include "app/LanguageSupportCheck.h"
#include "engine/RecognitionLanguages.h"
#include "platform/KnownFolders.h"
#include "platform/PrivateFolder.h"
#include "platform/ProfileFile.h"

#include <QFile>
#include <QSettings>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace
{
CVorlixRIV2AzovApp* g_pApp = nullptr;
constexpr const char* kSection = "General";

std::string NotKept(const std::string& strReason)
{
    return "The settings cannot be saved: " + strReason +
           ". Changes to them apply until the program ends but will not be kept.";
}

// True when files can be made in the folder; otherwise pReason receives the system's text.
bool CanWriteIn(const std::string& strFolder, std::string* pReason = nullptr)
{
    if (::access(strFolder.c_str(), W_OK | X_OK) == 0)
        return true;
    if (pReason)
        *pReason = std::strerror(errno);
    return false;
}
} // namespace

CVorlixRIV2AzovApp::CVorlixRIV2AzovApp()
{
    if (!g_pApp)
        g_pApp = this;
}

CVorlixRIV2AzovApp::~CVorlixRIV2AzovApp()
{
    if (g_pApp == this)
        g_pApp = nullptr;
}

CVorlixRIV2AzovApp* CVorlixRIV2AzovApp::Instance()
{
    return g_pApp;
}

void CVorlixRIV2AzovApp::InitCore()
{
    InitModuleFolder();
    InitDataFolder();
    m_strSettingsFile = m_strDataFolder.empty() ? std::string() : m_strDataFolder + "Settings.ini";
    LoadSettings();
    WriteCMapConfig();
}

void CVorlixRIV2AzovApp::InitModuleFolder()
{
    m_strModuleFolder = CKnownFolders::ModuleFolder();
}

void CVorlixRIV2AzovApp::InitDataFolder()
{
    m_strStartupError.clear();
    m_strSettingsNotKept.clear();
    const std::string base = CKnownFolders::AppDataFolder();
    if (base.empty())
    {
        // Never a folder at the file-system root, nor one shared by every user beside
        // the executables: the settings live in memory alone.
        m_strDataFolder.clear();
        m_strSettingsNotKept = NotKept("there is no folder for them, as the HOME variable is not set");
        return;
    }
    // The user's configuration folder itself may not exist yet on a fresh account. A
    // folder that cannot be made or written is still read from: settings kept there
    // earlier serve, though changes cannot be kept.
    const std::string folder = base + kVendorFolder + "/" + kTitle + "/";
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(folder), ec);
    std::string reason = ec.message();
    if (ec || !CanWriteIn(folder, &reason))
        m_strSettingsNotKept = NotKept("the folder '" + folder + "' cannot be written (" + reason + ")");
    m_strDataFolder = folder;
}

void CVorlixRIV2AzovApp::LoadSettings()
{
    m_strSettingsProblem.clear();
    std::string reason;
    m_bKeepSettingsFile = !m_strSettingsFile.empty() && !CProfileFile::CanRead(m_strSettingsFile, &reason);
    if (m_bKeepSettingsFile)
        m_strSettingsProblem = "The settings file '" + m_strSettingsFile + "' cannot be read (" + reason +
                               "), so the defaults are used and the file is left as it is.";

    // A new settings file starts with UTF-8, which holds every character; a stored choice
    // is kept as it is.
    m_nTextEncoding = CProfileFile::GetInt(m_strSettingsFile, kSection, "TextEncoding", kUtf8Encoding);
    m_nOutputPath = CProfileFile::GetInt(m_strSettingsFile, kSection, "OutputPath", 0);
    m_nOpenResult = CProfileFile::GetInt(m_strSettingsFile, kSection, "OpenResult", 1);
    std::string strDefault = CKnownFolders::DocumentsFolder();
    if (strDefault.empty())
        strDefault = CKnownFolders::ModuleFolder();
    m_strSavePath = CProfileFile::GetString(m_strSettingsFile, kSection, "SavePath", strDefault);
    m_nConvertJobs = CProfileFile::GetInt(m_strSettingsFile, kSection, "ConvertJobs", 0);
    m_nConvertTimeout = CProfileFile::GetInt(m_strSettingsFile, kSection, "ConvertTimeout", 0);
    m_nRecognise = CProfileFile::GetInt(m_strSettingsFile, kSection, "RecogniseText", 0);
    m_strRecogniseLanguages = CProfileFile::GetString(m_strSettingsFile, kSection, "RecogniseLanguages",
                                                      CRecognitionLanguages::Default());
    m_nKeepFolderTree = CProfileFile::GetInt(m_strSettingsFile, kSection, "KeepFolderTree", 0);
    m_nSkipUpToDate = CProfileFile::GetInt(m_strSettingsFile, kSection, "SkipUpToDate", 0);
    m_nTextLayout = CProfileFile::GetInt(m_strSettingsFile, kSection, "TextLayout", 0);
    m_nLineEnds = CProfileFile::GetInt(m_strSettingsFile, kSection, "LineEnds", 0);
    m_nPageBreaks = CProfileFile::GetInt(m_strSettingsFile, kSection, "PageBreaks", 1);
    m_nByteOrderMark = CProfileFile::GetInt(m_strSettingsFile, kSection, "ByteOrderMark", 0);
    m_nPageArea = CProfileFile::GetInt(m_strSettingsFile, kSection, "PageArea", 0);

    // One meaning for every stored value: an encoding outside the table is Latin1 (as the
    // engine name lookup has it), any output mode but 0 is the save folder, and only 1
    // opens the result.
    if (m_nTextEncoding < 0 || m_nTextEncoding >= CEncodingTable::kCount)
        m_nTextEncoding = 0;
    m_nOutputPath = m_nOutputPath == 0 ? 0 : 1;
    m_nOpenResult = m_nOpenResult == 1 ? 1 : 0;
    // Out of range, the machine decides: one worker per core, a bound by the pages asked.
    if (m_nConvertJobs < 0 || m_nConvertJobs > kMaxConvertJobs)
        m_nConvertJobs = 0;
    if (m_nConvertTimeout < 0 || m_nConvertTimeout > kMaxConvertTimeout)
        m_nConvertTimeout = 0;
    m_nRecognise = m_nRecognise == 1 ? 1 : 0;
    m_nKeepFolderTree = m_nKeepFolderTree == 1 ? 1 : 0;
    m_nSkipUpToDate = m_nSkipUpToDate == 1 ? 1 : 0;
    // The form of the text: any value outside its choices is the default.
    if (m_nTextLayout < 0 || m_nTextLayout > 2)
        m_nTextLayout = 0;
    m_nLineEnds = m_nLineEnds == 1 ? 1 : 0;
    m_nPageBreaks = m_nPageBreaks == 0 ? 0 : 1;
    m_nByteOrderMark = m_nByteOrderMark == 1 ? 1 : 0;
    m_nPageArea = m_nPageArea == 1 ? 1 : 0;
    // A language whose data was removed since falls back to the default.
    if (!CRecognitionLanguages::Check(m_strRecogniseLanguages).empty())
        m_strRecogniseLanguages = CRecognitionLanguages::Default();
}

bool CVorlixRIV2AzovApp::SaveSettings()
{
    if (m_bKeepSettingsFile)
        return true;
    if (m_strSettingsFile.empty())
        return false;
    std::string error;
    const bool ok = CProfileFile::WriteStrings(m_strSettingsFile, kSection,
                                               {{"TextEncoding", std::to_string(m_nTextEncoding)},
                                                {"OutputPath", std::to_string(m_nOutputPath)},
                                                {"OpenResult", std::to_string(m_nOpenResult)},
                                                {"SavePath", m_strSavePath},
                                                {"ConvertJobs", std::to_string(m_nConvertJobs)},
                                                {"ConvertTimeout", std::to_string(m_nConvertTimeout)},
                                                {"RecogniseText", std::to_string(m_nRecognise)},
                                                {"RecogniseLanguages", m_strRecogniseLanguages},
                                                {"KeepFolderTree", std::to_string(m_nKeepFolderTree)},
                                                {"SkipUpToDate", std::to_string(m_nSkipUpToDate)},
                                                {"TextLayout", std::to_string(m_nTextLayout)},
                                                {"LineEnds", std::to_string(m_nLineEnds)},
                                                {"PageBreaks", std::to_string(m_nPageBreaks)},
                                                {"ByteOrderMark", std::to_string(m_nByteOrderMark)},
                                                {"PageArea", std::to_string(m_nPageArea)}},
                                               &error);
    if (!ok && m_strSettingsNotKept.empty())
        m_strSettingsNotKept =
            NotKept("the file '" + m_strSettingsFile + "' cannot be written (" + error + ")");
    return ok;
}

void CVorlixRIV2AzovApp::WriteCMapConfig()
{
    m_strLanguageProblem.clear();
    // Without a settings folder that can be written (no home, a read-only one) every
    // encoding and script still converts, from a folder of this process alone. Nothing is
    // ever written into the current folder.
    std::string folder = m_strDataFolder;
    if (folder.empty() || !CanWriteIn(folder))
        folder = CPrivateFolder::Path();
    if (folder.empty())
    {
        m_strCMapConfigFile.clear();
        m_strLanguageProblem = "There is no folder for the language-support configuration.";
        return;
    }
    m_strCMapConfigFile = folder + "CMapConfig.ini";
    std::string error;
    if (!CCMapConfigWriter::Write(m_strCMapConfigFile, m_strModuleFolder, &error))
        m_strLanguageProblem = "The language-support configuration '" + m_strCMapConfigFile +
                               "' cannot be written: " + error + ".";
    else
        m_strLanguageProblem = CLanguageSupportCheck::Check(m_strCMapConfigFile, m_strModuleFolder);
}

std::string CVorlixRIV2AzovApp::GetTextEncodingName() const
{
    return CEncodingTable::GetEngineName(m_nTextEncoding);
}

QSettings CVorlixRIV2AzovApp::UserStore()
{
    if (!CKnownFolders::AppDataFolder().empty())
        return QSettings(kVendorFolder, kTitle);
    // Without a folder for the user's settings the toolkit would take the root of the file
    // system for the home: the store then lives in the private folder and goes with the
    // process, or, when there is none, at a path that can never be made.
    const std::string folder = CPrivateFolder::Path();
    const std::string file =
        (folder.empty() ? std::string("/proc/self/vorlix-nowhere/") : folder) + kTitle + ".conf";
    return QSettings(QFile::decodeName(QByteArray::fromStdString(file)), QSettings::NativeFormat);
}
