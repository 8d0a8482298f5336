#include "app/VorlixRIV2AzovApp.h"

#include "app/CMapConfigWriter.h"
#include "app/EncodingTable.h"
#include "platform/FileSystem.h"
#include "platform/KnownFolders.h"
#include "platform/ProfileFile.h"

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
    m_strSettingsFile = m_strDataFolder + "Settings.ini";
    LoadSettings();
    WriteCMapConfig();
}

void CVorlixRIV2AzovApp::InitModuleFolder()
{
    m_strModuleFolder = CKnownFolders::ModuleFolder();
}

void CVorlixRIV2AzovApp::InitDataFolder()
{
    std::string base = CKnownFolders::AppDataFolder();
    if (base.empty())
    {
        InitModuleFolder();
        base = m_strModuleFolder;
    }
    base = CKnownFolders::WithSeparator(base);
    // The user's configuration folder itself may not exist yet on a fresh account.
    // Failures are not reported: the settings then take their defaults and the files
    // are simply not written.
    if (!base.empty())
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
    m_nTextEncoding = CProfileFile::GetInt(m_strSettingsFile, kSection, "TextEncoding", 0);
    m_nOutputPath = CProfileFile::GetInt(m_strSettingsFile, kSection, "OutputPath", 0);
    m_nOpenResult = CProfileFile::GetInt(m_strSettingsFile, kSection, "OpenResult", 1);
    std::string strDefault = CKnownFolders::DocumentsFolder();
    if (strDefault.empty())
        strDefault = CKnownFolders::ModuleFolder();
    m_strSavePath = CProfileFile::GetString(m_strSettingsFile, kSection, "SavePath", strDefault);
}

void CVorlixRIV2AzovApp::SaveSettings()
{
    CProfileFile::WriteString(m_strSettingsFile, kSection, "TextEncoding", std::to_string(m_nTextEncoding));
    CProfileFile::WriteString(m_strSettingsFile, kSection, "OutputPath", std::to_string(m_nOutputPath));
    CProfileFile::WriteString(m_strSettingsFile, kSection, "OpenResult", std::to_string(m_nOpenResult));
    CProfileFile::WriteString(m_strSettingsFile, kSection, "SavePath", m_strSavePath);
}

void CVorlixRIV2AzovApp::WriteCMapConfig()
{
    m_strCMapConfigFile = m_strDataFolder + "CMapConfig.ini";
    CCMapConfigWriter::Write(m_strCMapConfigFile, m_strModuleFolder);
}

std::string CVorlixRIV2AzovApp::GetTextEncodingName() const
{
    return CEncodingTable::GetEngineName(m_nTextEncoding);
}
