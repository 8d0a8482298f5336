#pragma once

#include <string>

// The program's application object: its folders, the four user settings and the
// language-support configuration. One exists per process; the conversion reads its
// members directly. The settings live in memory from start-up to exit, when they are
// written back to Settings.ini.
class CVorlixRIV2AzovApp
{
public:
    static constexpr const char* kTitle = "Vorlix PDF to Text";
    static constexpr const char* kVendorFolder = "VorlixPDF";

    CVorlixRIV2AzovApp();
    virtual ~CVorlixRIV2AzovApp();
    CVorlixRIV2AzovApp(const CVorlixRIV2AzovApp&) = delete;
    CVorlixRIV2AzovApp& operator=(const CVorlixRIV2AzovApp&) = delete;

    // The application object of this process, or null before one exists.
    static CVorlixRIV2AzovApp* Instance();

    // The start-up steps that need no window, in their order: folders, settings file
    // name, settings, language-support configuration.
    void InitCore();
    void InitModuleFolder();
    void InitDataFolder();
    void LoadSettings();
    void SaveSettings();
    void WriteCMapConfig();
    // The engine name of the selected encoding ("Latin1" outside the table).
    std::string GetTextEncodingName() const;

    int m_nOutputPath = 0;
    std::string m_strSavePath;
    int m_nOpenResult = 1;
    int m_nTextEncoding = 0;
    std::string m_strModuleFolder;
    std::string m_strDataFolder;
    std::string m_strSettingsFile;
    std::string m_strCMapConfigFile;
};
