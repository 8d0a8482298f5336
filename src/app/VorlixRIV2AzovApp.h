#pragma once

#include <string>

class QSettings;

// The program's application object: its folders, the user settings and the
// language-support configuration. One exists per process; the conversion reads its
// members directly. The settings live in memory from start-up to exit; the window writes
// them back to Settings.ini whenever one changes, and the program once more at exit.
class CVorlixRIV2AzovApp
{
public:
    static constexpr const char* kTitle = "Vorlix PDF to Text";
    static constexpr const char* kVendorFolder = "VorlixPDF";

    // The user's store beside Settings.ini ("Vorlix PDF to Text.conf"): the look, the recent
    // files and the window's workspace.
    static QSettings UserStore();

    CVorlixRIV2AzovApp();
    virtual ~CVorlixRIV2AzovApp();
    CVorlixRIV2AzovApp(const CVorlixRIV2AzovApp&) = delete;
    CVorlixRIV2AzovApp& operator=(const CVorlixRIV2AzovApp&) = delete;

    // The application object of this process, or null before one exists.
    static CVorlixRIV2AzovApp* Instance();

    // The start-up steps that need no window, in their order: folders, settings file
    // name, settings, language-support configuration. Afterwards the three texts below
    // say what went wrong, if anything.
    void InitCore();
    // m_strModuleFolder: the folder of the executables (CKnownFolders::ModuleFolder).
    void InitModuleFolder();
    // Without a folder for the user's settings (no HOME) the data folder stays empty and
    // m_strStartupError says why; nothing is then read or written.
    void InitDataFolder();
    // Reads the settings and brings values edited by hand into their ranges, so
    // that what the window shows is what a conversion does. A settings file that cannot
    // be read is noted in m_strSettingsProblem and kept: SaveSettings then leaves it alone.
    void LoadSettings();
    // Writes the settings with one replacement of the file; not at all when the file
    // holds them already.
    void SaveSettings();
    // Writes CMapConfig.ini (when its content changed) and checks the language support:
    // m_strLanguageProblem names the first thing that keeps some text from converting.
    void WriteCMapConfig();
    // The engine name of the selected encoding ("Latin1" outside the table).
    std::string GetTextEncodingName() const;

    int m_nOutputPath = 0;
    std::string m_strSavePath;
    int m_nOpenResult = 1;
    static constexpr int kUtf8Encoding = 2; // the encoding table's UTF-8
    int m_nTextEncoding = kUtf8Encoding;
    // How a run uses the machine: worker processes at once (0: one per core) and the
    // time bound of one file in seconds (0: by the number of pages asked).
    int m_nConvertJobs = 0;
    int m_nConvertTimeout = 0;
    static constexpr int kMaxConvertJobs = 64;
    static constexpr int kMaxConvertTimeout = 24 * 60 * 60;
    // Text recognition of pages without a text layer (1: on) and its languages ("eng",
    // "eng+deu"), which are installed ones after LoadSettings.
    int m_nRecognise = 0;
    std::string m_strRecogniseLanguages;
    std::string m_strModuleFolder;
    std::string m_strDataFolder;
    std::string m_strSettingsFile;
    std::string m_strCMapConfigFile;

    // What went wrong at start-up, each empty when all is well. A start-up error means the
    // program has no usable data folder and cannot run; the other two name a cause the
    // user should hear about once, while the program goes on.
    std::string m_strStartupError;
    std::string m_strSettingsProblem;
    std::string m_strLanguageProblem;

private:
    bool m_bKeepSettingsFile = false; // it could not be read: never replace it
};
