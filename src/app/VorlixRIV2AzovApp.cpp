#include "app/VorlixRIV2AzovApp.h"

#include "app/CMapConfigWriter.h"
#include "app/EncodingTable.h"
#include "app/LanguageSupportCheck.h"
#include "engine/RecognitionLanguages.h"
#include "platform/FileSystem.h"
#include "platform/KnownFolders.h"
#include "platform/ProfileFile.h"

#include <QSettings>

namespace
{
CVorlixRIV2AzovApp* g_pApp = nullptr;
constexpr const char* kSection = "General";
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
    const std::string base = CKnownFolders::AppDataFolder();
    if (base.empty())
    {
        // Never a folder at the file-system root, nor one shared by every user beside
        // the executables.
        m_strDataFolder.clear();
        m_strStartupError = "No folder for the settings: the HOME variable is not set.";
        return;
    }
    // The user's configuration folder itself may not exist yet on a fresh account.
    // Failures show later, as the files cannot be written.
    CFileSystem::CreateFolders(base);
    std::string folder = base + kVendorFolder + "/";
    if (!CFileSystem::PathExists(folder))
        CFileSystem::CreateFolder(folder);
    folder += std::string(kTitle) + "/";
    if (!CFileSystem::PathExists(folder))
        CFileSystem::CreateFolder(folder);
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
    // A language whose data was removed since falls back to the default.
    if (!CRecognitionLanguages::Check(m_strRecogniseLanguages).empty())
        m_strRecogniseLanguages = CRecognitionLanguages::Default();
}

void CVorlixRIV2AzovApp::SaveSettings()
{
    if (m_strSettingsFile.empty() || m_bKeepSettingsFile)
        return;
    CProfileFile::WriteStrings(m_strSettingsFile, kSection,
                               {{"TextEncoding", std::to_string(m_nTextEncoding)},
                                {"OutputPath", std::to_string(m_nOutputPath)},
                                {"OpenResult", std::to_string(m_nOpenResult)},
                                {"SavePath", m_strSavePath},
                                {"ConvertJobs", std::to_string(m_nConvertJobs)},
                                {"ConvertTimeout", std::to_string(m_nConvertTimeout)},
                                {"RecogniseText", std::to_string(m_nRecognise)},
                                {"RecogniseLanguages", m_strRecogniseLanguages}});
}

void CVorlixRIV2AzovApp::WriteCMapConfig()
{
    m_strLanguageProblem.clear();
    if (m_strDataFolder.empty())
    {
        // Nothing is written into the current folder; a start-up error already says why
        // when there is one.
        m_strCMapConfigFile.clear();
        if (m_strStartupError.empty())
            m_strLanguageProblem = "There is no folder for the language-support configuration.";
        return;
    }
    m_strCMapConfigFile = m_strDataFolder + "CMapConfig.ini";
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
    return QSettings(kVendorFolder, kTitle);
}
