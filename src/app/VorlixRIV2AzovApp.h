// SPDX-License-Identifier: GPL-3.0-or-later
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
    // files and the window's workspace. Without a settings folder (no HOME), one in the
    // process's private folder that is not kept.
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
    // The user's settings folder, made when missing. Without one (no HOME) the data folder
    // stays empty and nothing is read from or written to a folder of the user's; the
    // program runs all the same. Without one, or when it cannot be written,
    // m_strSettingsNotKept says so.
    void InitDataFolder();
    // Reads the settings and brings values edited by hand into their ranges, so
    // that what the window shows is what a conversion does. A settings file that cannot
    // be read is noted in m_strSettingsProblem and kept: SaveSettings then leaves it alone.
    void LoadSettings();
    // Writes the settings with one replacement of the file; not at all when the file
    // holds them already, nor over a file that could not be read. False when they should
    // have been written but could not be (no settings folder, or the write failed): the
    // first such failure is put into m_strSettingsNotKept unless a reason is there already.
    virtual bool SaveSettings();
    // Writes CMapConfig.ini (when its content changed) into the data folder when that can
    // be written, else into this process's private folder (CPrivateFolder), which is
    // removed when the process ends and which the worker processes read it from. Then
    // checks the language support: m_strLanguageProblem names the first thing that keeps
    // some text from converting.
    void WriteCMapConfig();
    // The engine name of the selected encoding ("Latin1" outside the table).
    std::string GetTextEncodingName() const;

    int m_nOutputPath = 0;
    std::string m_strSavePath;
    // Into the save folder, the files of an added folder keep the places they had below that
    // folder (1: on).
    int m_nKeepFolderTree = 0;
    // Start Convert leaves out files whose text file is up to date (1: on).
    int m_nSkipUpToDate = 0;
    // The form of the text: layout (0: physical, 1: reading order, 2: raw), line ends (0: CR
    // LF, 1: LF), a form feed after each page (1), a byte-order mark in UTF-8 files (1), the
    // page area read (0: crop box, 1: media box).
    int m_nTextLayout = 0;
    int m_nLineEnds = 0;
    int m_nPageBreaks = 1;
    int m_nByteOrderMark = 0;
    int m_nPageArea = 0;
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
    // program cannot run; the others name a cause the user should hear about once, while
    // the program goes on. m_strSettingsNotKept says that changed settings last only until
    // the program ends, and why (no settings folder, one that cannot be written, or a save
    // that failed).
    std::string m_strStartupError;
    std::string m_strSettingsProblem;
    std::string m_strSettingsNotKept;
    std::string m_strLanguageProblem;

private:
    bool m_bKeepSettingsFile = false; // it could not be read: never replace it
};
