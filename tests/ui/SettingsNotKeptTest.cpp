// SPDX-License-Identifier: GPL-3.0-or-later
// The window without a settings folder it can write: it starts, converts, and says once
// that the settings will not be kept.
#include "app/EncodingTable.h"
#include "platform/PrivateFolder.h"
#include "ribbon/RibbonComboBox.h"
#include "support/Fixtures.h"
#include "support/HookRecorder.h"
#include "support/QueueChecks.h"
#include "support/ScopedEnvironment.h"
#include "support/TestFolders.h"
#include "support/ViewRuns.h"
#include "ui/CommandTable.h"
#include "ui/DesktopApp.h"
#include "ui/MainFrame.h"
#include "ui/VorlixRIV2AzovView.h"

#include <QAction>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

// Starts the whole application twice, once with HOME unset and once with configuration and cache
// homes that cannot be created, and converts a Japanese PDF each time. The expected text is worked
// out before the loop; each pass then sets the environment, starts the app, changes the encoding,
// converts and shuts down. The recorded messages show what the user was told, and the closing
// checks look for stray files.
TEST(SettingsNotKeptTest, TheWindowRunsWithSettingsItCannotSaveAndSaysSoOnce)
{
    CTestFolder runtime, folders, work;
    // A plain file, not a folder: any path below it, such as file/config, fails with "Not a
    // directory", even for root, whom permissions would not stop.
    TestUtil::WriteFile(folders.File("file"), "");
    fs::create_directory(folders.File("tmp"));
    const std::string source = work.File("japanese.pdf");
    fs::copy_file(Fixtures::Path("japanese"), source);
    const std::string expected = TestUtil::ReferenceText(source, "EUC-JP", 1, 1);
    // An empty reference would let an empty output pass.
    ASSERT_FALSE(expected.empty());
    // Without HOME, Qt takes the root folder as home, so settings could land in /.config. One
    // already there must not fail the test.
    const bool rootHadConfig = fs::exists("/.config");
    const std::string notKept = ". Changes to them apply until the program ends but will not be kept.";

    struct Case
    {
        const char* name;
        std::optional<std::string> home, configHome, cacheHome;
        std::string reason;
    };
    // Built before the loop alters the environment, so the second case gets the caller's HOME.
    const Case cases[] = {
        {"no HOME", std::nullopt, std::nullopt, std::nullopt,
         "there is no folder for them, as the HOME variable is not set"},
        {"configuration and cache homes that cannot be made", std::getenv("HOME"),
         folders.File("file/config"), folders.File("file/cache"),
         "the folder '" + folders.File("file/config/VorlixPDF/Vorlix PDF to Text/") +
             "' cannot be written (Not a directory)"},
    };
    for (const Case& c : cases)
    {
        CScopedEnvironment env;
        env.Set("HOME", c.home);
        env.Set("XDG_CONFIG_HOME", c.configHome);
        env.Set("XDG_CACHE_HOME", c.cacheHome);
        env.Set("XDG_RUNTIME_DIR", runtime.Path());
        env.Set("TMPDIR", folders.File("tmp"));
        CPrivateFolder::Remove();
        // Otherwise the second pass could read the first one's output and pass without converting.
        fs::remove(work.File("japanese.txt"));
        CHookRecorder hooks;
        hooks.bMarkWarnings = true;
        {
            // The inner scope destroys the app before the temporary folder is checked, while the
            // hooks still exist.
            CDesktopApp app;
            ASSERT_TRUE(app.InitInstance({QString::fromStdString(source)})) << c.name;
            CMainFrame& frame = *app.GetMainFrame();
            ASSERT_TRUE(TestUtil::WaitForChecks(frame.GetView()->Queue())) << c.name;
            EXPECT_EQ(hooks.Messages(),
                      std::vector<std::string>{"warning:The settings cannot be saved: " + c.reason + notKept})
                << c.name;

            // A changed setting is used though it cannot be saved, and nothing more is said.
            frame.m_pComboEncoding->SelectItem(CEncodingTable::FindEngineName("EUC-JP"));
            frame.GetAction(ECommand::TextEncoding)->trigger();
            EXPECT_EQ(app.m_strSettingsNotKept, "The settings cannot be saved: " + c.reason + notKept)
                << c.name;
            TestUtil::RunAndWait(*frame.GetView(), [&] { frame.GetView()->RunConvertDialog(true, 0); });
            EXPECT_EQ(TestUtil::ReadFile(work.File("japanese.txt")), expected) << c.name;
            // Still one after the setting change and the conversion.
            EXPECT_EQ(hooks.Messages().size(), 1u) << c.name;
            app.ExitInstance();
        }
        // What the program needed while it ran goes with it (here: as at its exit).
        CPrivateFolder::Remove();
        EXPECT_TRUE(fs::is_empty(folders.File("tmp"))) << c.name;
    }
    EXPECT_EQ(TestUtil::ReadFile(folders.File("file")), "");
    EXPECT_EQ(fs::exists("/.config"), rootHadConfig);
}
