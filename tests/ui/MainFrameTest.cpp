// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MainFrame.h"
#include "app/RecentFileList.h"
#include "app/VorlixRIV2AzovApp.h"
#include "controls/XEdit.h"
#include "controls/XHeaderCtrl.h"
#include "controls/XListCtrl.h"
#include "convert/ConvertJob.h"
#include "convert/RunPlan.h"
#include "desktop/FileDialogs.h"
#include "desktop/SingleInstance.h"
#include "engine/EngineVersion.h"
#include "ribbon/RibbonApplicationButton.h"
#include "ribbon/RibbonApplicationMenu.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonCategory.h"
#include "ribbon/RibbonCheckBox.h"
#include "ribbon/RibbonComboBox.h"
#include "ribbon/RibbonDropDownList.h"
#include "ribbon/RibbonEdit.h"
#include "ribbon/RibbonElement.h"
#include "support/Fixtures.h"
#include "support/HookRecorder.h"
#include "support/QueueChecks.h"
#include "support/ScopedEnvironment.h"
#include "support/TestFolders.h"
#include "ui/AboutText.h"
#include "ui/AppLook.h"
#include "ui/CommandTable.h"
#include "ui/DesktopApp.h"
#include "ui/DialogLanguages.h"
#include "ui/HelpLinks.h"
#include "ui/ListColumns.h"
#include "ui/PreviewPane.h"
#include "ui/RunController.h"
#include "ui/VorlixRIV2AzovView.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLabel>
#include <QListWidget>
#include <QLocalSocket>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>

namespace
{
// Every caller appends a relative name straight to the result, hence the trailing slash.
// XDG_CONFIG_HOME has to be set before a case gets here, because building a std::string from the
// null pointer getenv returns for an unset name is undefined.
std::string ConfigHome()
{
    return std::string(std::getenv("XDG_CONFIG_HOME")) + "/";
}

// Wipes the program's whole folder below the configuration home, so that the look, recent files or
// settings stored by one case cannot decide the outcome of the next. It has to run before a window
// or a program object reads them. A folder that is not there is no error for remove_all, so the
// first case passes through here as well.
void ClearStoredState()
{
    std::filesystem::remove_all(ConfigHome() + "VorlixPDF");
}

// The window is made at the first call of Frame(), not in SetUp, so a case can put values into app
// beforehand and see how a new window takes them up. Resetting frame and calling Frame() again
// acts as a restart of the window over the same settings object. Pointers to ribbon elements,
// lists or panes belong to the old window and have to be fetched again after such a reset.
class MainFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes first, since what follows reads stored state: the recent list is loaded again
        // right after it, and the window reads the stored look when it is made.
        ClearStoredState();
        // The list was read when the fixture was made, before the last case's entries went.
        recent.Load();
        // Afterwards the settings file lies in the data folder of this case, where
        // SettingsAreWrittenAsTheyChange reads it back as data.File("Settings.ini").
        TestUtil::PrepareApp(app, data.Path());
        // English and German are the recognition languages installed, whatever the machine has.
        for (const char* file : {"eng.traineddata", "deu.traineddata"})
            TestUtil::WriteFile(recognitionData.File(file), "");
        // The two files are empty, as the window only has to find their names to list the
        // languages. The variable must be set before the window is built: a case that changes it
        // later has to make a new window to see the effect.
        env.Set("TESSDATA_PREFIX", recognitionData.Path());
        app.m_strRecogniseLanguages = "eng";
        // Warnings are then recorded with "warning:" in front, the form in which the expected
        // messages of the cases are written.
        hooks.bMarkWarnings = true;
        // Questions are answered with Yes unless a case sets something else, as
        // ClosingWithFilesNeverConvertedAsksFirst does for each of its rows.
        hooks.bAnswerYes = true;
    }
    void TearDown() override
    {
        // The window goes first, while the settings, the recent list and the recorder it works
        // with are still there.
        frame.reset();
        // The hooks are static and outlast the case, while the lambdas in them often capture local
        // variables of the test body by reference. Left in place, they would be called by a later
        // case after those variables are gone. The hook of CDialogLanguages is not among those
        // cleared here, so a case that sets it clears it itself.
        CFileDialogs::SetOpenHook({});
        CFileDialogs::SetFolderHook({});
        CHelpLinks::OverrideSupportMailAddress(std::nullopt);
    }
    // Returns the window of the case and makes and shows it when there is none. Since the
    // constructor takes the settings as they are at that moment, the first call decides which
    // values the window starts from; later changes to app do not go through here.
    CMainFrame& Frame()
    {
        if (!frame)
        {
            frame = std::make_unique<CMainFrame>(app, recent);
            frame->show();
        }
        return *frame;
    }
    std::string Copy(const std::string& strFixture, const std::string& strName)
    {
        // A file already there is kept as it is, so a second call with the same name returns the
        // same path even when another fixture is named. A name with folders in it, such as
        // "docs/b.pdf", needs those folders to exist, because copy_file does not make them.
        const std::string path = work.File(strName);
        if (!TestUtil::Exists(path))
            std::filesystem::copy_file(Fixtures::Path(strFixture), path);
        return path;
    }
    // The source paths in the order of the list, which is what the cases on adding compare;
    // reading them makes the window if there is none yet.
    std::vector<std::string> Queued() { return Frame().GetView()->Queue().GetSourcePaths(); }
    QAction* Action(ECommand eCommand) { return Frame().GetAction(eCommand); }
    // Enabled states of one command, as they are now, in the ribbon (all its elements) and the
    // list's menu.
    std::vector<bool> States(ECommand eCommand)
    {
        // The result has one value per place where the command appears, the ribbon's elements
        // first and the list's menu last. Its length is checked along with the values: Start
        // Convert gives three, for the ribbon, the application menu and the list's menu, while
        // Remove gives two.
        std::vector<bool> states;
        for (CRibbonElement* element : Frame().GetRibbon()->FindByAction(Action(eCommand)))
            states.push_back(element->isEnabled());
        // The menu is built anew for each call, so its actions are asked in their present state;
        // the caller owns it, hence the unique_ptr.
        std::unique_ptr<QMenu> menu(Frame().GetView()->CreateContextMenu(nullptr));
        for (QAction* action : menu->actions())
            if (action == Action(eCommand))
                states.push_back(action->isEnabled());
        return states;
    }
    // A recent-files entry chosen in the application menu.
    void ChooseRecentFile(int nIndex)
    {
        // The menu is opened before an entry is chosen, as a user would do. Index 0 is the file
        // added last: after adding notes.txt and then UPPER.PDF, notes.txt has index 1.
        CRibbonApplicationButton* appButton = Frame().GetRibbon()->GetApplicationButton();
        appButton->ShowMenu();
        appButton->ChooseRecentFile(nIndex);
    }
    // Picks entry nIndex of a ribbon list as the user does: open it, go to the row, Return.
    static void Pick(CRibbonComboBox* pList, int nIndex)
    {
        // The list must really open and close again, so this also fails for a disabled or empty
        // list. A failed ASSERT leaves only this helper, not the test that called it, and it is
        // allowed here because the function returns void.
        pList->ShowDropDown();
        ASSERT_TRUE(pList->IsDroppedDown());
        QListWidget* rows = pList->GetDropDown()->GetList();
        rows->setCurrentRow(nIndex);
        QTest::keyClick(rows, Qt::Key_Return);
        EXPECT_FALSE(pList->IsDroppedDown());
    }
    // Finds the entry of the style menu by the look number kept in its data. The result is null
    // for a number the menu does not have, and the callers use it directly, so they may pass only
    // looks the menu offers.
    QAction* LookAction(int nLook)
    {
        for (QAction* action : Frame().GetStyleMenu()->actions())
            if (action->data().toInt() == nLook)
                return action;
        return nullptr;
    }
    // A click on a row's check box, or on the header's when nRow is -1.
    void ClickCheckBox(int nRow)
    {
        // Events for a scrolled view go to its viewport, and the header has a viewport of its own,
        // so both the target widget and the coordinates depend on nRow.
        CXListCtrl& list = Frame().GetView()->List();
        QWidget* target = nRow < 0 ? list.GetHeaderCtrl()->viewport() : list.viewport();
        // The point lies 11 pixels from the left edge of column 0, on the check box, and half way
        // down the row or header. A point further to the right would hit the cell but not the box,
        // and the checked state would stay as it was.
        const QPoint pt = nRow < 0 ? QPoint(list.GetHeaderCtrl()->sectionViewportPosition(0) + 11,
                                            list.GetHeaderCtrl()->viewport()->height() / 2)
                                   : list.GetCellRect(nRow, 0).topLeft() +
                                         QPoint(11, list.GetCellRect(nRow, 0).height() / 2);
        QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, pt);
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, pt);
    }

    CHookRecorder hooks; // outlives the window, which may ask as it closes
    CTestFolder data, work, recognitionData;
    CScopedEnvironment env;
    CVorlixRIV2AzovApp app;
    CRecentFileList recent;
    // Declared last and therefore destroyed first, before the app and recent objects that its
    // constructor was given. Moving it up would let the window outlive them.
    std::unique_ptr<CMainFrame> frame;
};
} // namespace

// The output path and the folder are set before the first call of Frame(), because the window
// fills its boxes while it is constructed. The other expectations are those of a start with no
// stored state.
TEST_F(MainFrameTest, TheWindowAsItOpens)
{
    app.m_nOutputPath = 1;
    app.m_strSavePath = "/home/me/Texts";
    EXPECT_EQ(Frame().windowTitle(), "Vorlix PDF to Text");
    // As large as the screen's free area allows, with room for the title bar and borders.
    const QSize sizeFree = Frame().screen()->availableGeometry().size();
    // The minimum size counts the client area only, so the height of the title bar and borders is
    // taken from the screen's free height. With 1024 x 600 free and a frame of 30 pixels the bound
    // is 1024 x 570, and the expected minimum becomes 800 x 570 instead of 800 x 600.
    const int nFrameHeight = Frame().frameGeometry().height() - Frame().height();
    EXPECT_EQ(Frame().minimumSize(), QSize(800, 600).boundedTo(sizeFree - QSize(0, nFrameHeight)));
    EXPECT_EQ(Frame().m_pComboEncoding->GetCount(), 18);
    EXPECT_EQ(Frame().m_pComboEncoding->GetCurSel(), CVorlixRIV2AzovApp::kUtf8Encoding);
    EXPECT_EQ(Frame().m_pEditOutputPath->GetEditText(), "/home/me/Texts");
    // The box may be too narrow for a long path, so the same text is expected in the tooltip and
    // in the description shown in the status bar.
    EXPECT_EQ(Frame().m_pEditOutputPath->GetToolTipText(), "/home/me/Texts");
    EXPECT_EQ(Frame().m_pEditOutputPath->GetDescription(), "/home/me/Texts");
    EXPECT_EQ(Frame().GetView()->List().GetEmptyText(), "Please Add PDF Files to Convert.");
    // The stored state was wiped in SetUp and no look was chosen, so this number shows that
    // opening the window writes the look it starts with.
    EXPECT_EQ(QSettings("VorlixPDF", "Vorlix PDF to Text").value("Workspace/ApplicationLook").toInt(), 215);
}

// The encoding list has 18 entries, so 18 is one past the last index, and the output list knows
// only 0 and 1. The window then shows the selection its lists were built with, but the settings
// must not be overwritten by what is shown: a value this window cannot display is still there
// afterwards.
TEST_F(MainFrameTest, StoredSelectionsOutsideTheListsKeepTheirValues)
{
    app.m_nTextEncoding = 18;
    app.m_nOutputPath = 2;
    app.m_strSavePath = "/kept";
    EXPECT_EQ(Frame().m_pComboEncoding->GetCurSel(), 1); // "Latin2", as the list was built
    EXPECT_EQ(Frame().m_pComboOutputPath->GetCurSel(), 0);
    EXPECT_EQ(Frame().m_pEditOutputPath->GetEditText(), "");
    EXPECT_EQ(app.m_nTextEncoding, 18);
    EXPECT_EQ(app.m_nOutputPath, 2);
    // A new window is needed for the next value, since the selection is set from the settings at
    // construction. Here -1 leads to no selection at all, unlike 18 above.
    frame.reset();
    app.m_nTextEncoding = -1;
    EXPECT_EQ(Frame().m_pComboEncoding->GetCurSel(), -1);
}

TEST_F(MainFrameTest, OptionCommandsChangeTheSettings)
{
    // SelectItem only moves the selection in the box. The setting changes when the action is
    // triggered and the window reads the selection, so the two calls belong together and in this
    // order.
    Frame().m_pComboEncoding->SelectItem(7);
    Action(ECommand::TextEncoding)->trigger();
    EXPECT_EQ(app.m_nTextEncoding, 7);

    app.m_strSavePath = "/old";
    const std::string picked = work.File("picked folder");
    std::filesystem::create_directory(picked);
    // Stands in for the folder picker. It checks that the picker would open at the folder set so
    // far and answers with the new one; "picked" is captured by reference and has to live as long
    // as the hook is in use.
    CFileDialogs::SetFolderHook(
        [&picked](const QString& start) -> std::optional<QString>
        {
            EXPECT_EQ(start, "/old");
            return QString::fromStdString(picked);
        });
    Frame().m_pComboOutputPath->SelectItem(1);
    Action(ECommand::OutputPath)->trigger();
    EXPECT_EQ(app.m_nOutputPath, 1);
    EXPECT_EQ(app.m_strSavePath, picked);
    EXPECT_EQ(Frame().m_pEditOutputPath->GetEditText().toStdString(), picked);

    // Picking it again and cancelling keeps the folder and shows it.
    CFileDialogs::SetFolderHook([](const QString&) { return std::optional<QString>(); });
    // The folder picked before exists, so a cancelled picker leaves Specific Path chosen.
    // ACancelledSpecificPathNeedsAFolderThatIsThere covers the cases where it falls back to the
    // source folders.
    Action(ECommand::OutputPath)->trigger();
    EXPECT_EQ(app.m_nOutputPath, 1);
    EXPECT_EQ(app.m_strSavePath, picked);
    EXPECT_EQ(Frame().m_pEditOutputPath->GetEditText().toStdString(), picked);

    Frame().m_pComboOutputPath->SelectItem(0);
    Action(ECommand::OutputPath)->trigger();
    EXPECT_EQ(app.m_nOutputPath, 0);
    EXPECT_EQ(Frame().m_pEditOutputPath->GetEditText(), "");
    // Going back to the source folders empties the box only. The folder stays in the settings,
    // ready for the next time Specific Path is chosen.
    EXPECT_EQ(app.m_strSavePath, picked);

    CRibbonElement* openResult = Frame().GetRibbon()->FindByAction(Action(ECommand::OpenResult)).value(0);
    ASSERT_NE(qobject_cast<CRibbonCheckBox*>(openResult), nullptr);
    // Both starting values are written to the setting behind the window's back. In the second pass
    // the box is still checked from the first while the setting is 0, so the trigger has to work
    // from the setting, giving 1, and not from the box, which would give 0.
    for (int first : {1, 0})
    {
        app.m_nOpenResult = first;
        Action(ECommand::OpenResult)->trigger();
        EXPECT_EQ(app.m_nOpenResult, 1 - first);
        EXPECT_EQ(openResult->IsChecked(), first == 0);
        Action(ECommand::OpenResult)->trigger();
        EXPECT_EQ(app.m_nOpenResult, first);
        EXPECT_EQ(openResult->IsChecked(), first == 1);
    }
}

TEST_F(MainFrameTest, JobsAndTimeLimitShowTheSettingsAndSetThem)
{
    // The count of the machine decides both the text of the automatic entry and the length of the
    // jobs list, so the expectations are computed from it instead of being fixed numbers.
    const int nCores = CRunPlan::CoreCount();
    const struct
    {
        int nJobs, nTimeout;
        QString jobs, timeLimit; // what the lists show at start
    } starts[] = {
        {0, 0, QStringLiteral("Automatic (%1)").arg(nCores), "Automatic"},
        {3, 300, "3", "5 minutes"},
        {1, 3600, "1", "1 hour"},
    };
    for (const auto& start : starts)
    {
        SCOPED_TRACE(start.nJobs);
        app.m_nConvertJobs = start.nJobs;
        app.m_nConvertTimeout = start.nTimeout;
        // The values are in app already, and the next Frame() builds a window that shows them. The
        // two checks on app afterwards make sure that filling the lists did not write anything
        // back.
        frame.reset();
        EXPECT_EQ(Frame().m_pComboJobs->GetEditText(), start.jobs);
        EXPECT_EQ(Frame().m_pComboTimeLimit->GetEditText(), start.timeLimit);
        EXPECT_EQ(app.m_nConvertJobs, start.nJobs);
        EXPECT_EQ(app.m_nConvertTimeout, start.nTimeout);
    }
    // One automatic entry, then one for each number up to twice the cores, but at least 8 and at
    // most 64. With 2 cores that is 1 + 8 = 9 entries, with 12 cores 1 + 24 = 25, and with 40
    // cores 80 is cut to 64, giving 65.
    EXPECT_EQ(Frame().m_pComboJobs->GetCount(), 1 + std::min(std::max(8, 2 * nCores), 64));
    EXPECT_EQ(Frame().m_pComboTimeLimit->GetCount(), 8);

    // A pick sets the setting at once, which a run then takes.
    const struct
    {
        // Pointers to members name the list and the setting without tying the table to one window
        // or settings object; they are applied to Frame() and app when each row is run.
        CRibbonComboBox* CMainFrame::*pList;
        int nIndex;
        int CVorlixRIV2AzovApp::*pSetting;
        int nValue;
    } picks[] = {
        {&CMainFrame::m_pComboJobs, 2, &CVorlixRIV2AzovApp::m_nConvertJobs, 2},
        {&CMainFrame::m_pComboJobs, 0, &CVorlixRIV2AzovApp::m_nConvertJobs, 0},
        {&CMainFrame::m_pComboTimeLimit, 1, &CVorlixRIV2AzovApp::m_nConvertTimeout, 30},
        {&CMainFrame::m_pComboTimeLimit, 7, &CVorlixRIV2AzovApp::m_nConvertTimeout, 3600},
        {&CMainFrame::m_pComboTimeLimit, 0, &CVorlixRIV2AzovApp::m_nConvertTimeout, 0},
    };
    for (const auto& pick : picks)
    {
        SCOPED_TRACE(pick.nValue);
        // The parentheses-free form works here because .* binds more loosely than the call and the
        // member access on either side of it. For the jobs list the index is the number of jobs
        // and 0 means automatic; for the time limit the value comes from the entry, so index 1
        // gives 30 seconds and index 7 gives 3600.
        Pick(Frame().*pick.pList, pick.nIndex);
        EXPECT_EQ(app.*pick.pSetting, pick.nValue);
        EXPECT_EQ((Frame().*pick.pList)->GetCurSel(), pick.nIndex);
    }
    Pick(Frame().m_pComboJobs, 1);
    Pick(Frame().m_pComboTimeLimit, 5);
    // The plan of a run is made from app, so the picks must have arrived there without any further
    // step: entry 1 of the jobs is one job, and entry 5 of the time limits is 600 seconds.
    const CRunPlan plan = CRunController::MakePlan(app, {});
    EXPECT_EQ(plan.nJobs, 1);
    EXPECT_EQ(plan.nTimeout, 600);
}

// A limit that is not among the standard entries gets an entry of its own, put where its value
// belongs: 45 seconds goes to index 2, between 30 seconds at 1 and 1 minute at 3. Without it the
// list could only show a wrong value or none.
TEST_F(MainFrameTest, AnOddStoredTimeLimitIsShownAndKept)
{
    app.m_nConvertTimeout = 45; // edited by hand
    EXPECT_EQ(Frame().m_pComboTimeLimit->GetEditText(), "45 seconds");
    EXPECT_EQ(Frame().m_pComboTimeLimit->GetItem(1), "30 seconds");
    EXPECT_EQ(Frame().m_pComboTimeLimit->GetItem(3), "1 minute");
    // Refreshing the states of the commands must not write the shown entry back over the stored
    // value.
    Frame().UpdateMenuActionState();
    EXPECT_EQ(app.m_nConvertTimeout, 45);
    // Another pick, and back: the entry stays for the session.
    Pick(Frame().m_pComboTimeLimit, 3);
    EXPECT_EQ(app.m_nConvertTimeout, 60);
    Pick(Frame().m_pComboTimeLimit, 2);
    EXPECT_EQ(app.m_nConvertTimeout, 45);

    // A value no entry can stand for shows none and stays, also when the action fires without
    // a pick.
    app.m_nConvertTimeout = -1;
    // The entry for 45 seconds belonged to the window that goes here. The new one has the eight
    // standard entries only, as -1 gets no entry and leaves the selection empty.
    frame.reset();
    EXPECT_EQ(Frame().m_pComboTimeLimit->GetCurSel(), -1);
    EXPECT_EQ(Frame().m_pComboTimeLimit->GetCount(), 8);
    // With no entry selected, the handler has nothing to read and must leave the setting alone
    // instead of storing something for index -1.
    Action(ECommand::TimeLimit)->trigger();
    EXPECT_EQ(app.m_nConvertTimeout, -1);
}

TEST_F(MainFrameTest, JobsTimeLimitAndRecognitionCannotBeChangedDuringARun)
{
    // Recognition is switched on so that the language list is enabled before the run. Otherwise
    // finding it disabled during the run would prove nothing.
    app.m_nRecognise = 1;
    Frame().GetView()->AddFile(Copy("latin", "a.pdf"));
    CRibbonElement* recognise = Frame().GetRibbon()->FindByAction(Action(ECommand::RecogniseText)).value(0);
    ASSERT_NE(recognise, nullptr);
    std::vector<bool> during; // for each list: enabled, and whether it opened when asked
    // The hook takes the place of the run's window and is called while the run counts as going on,
    // within the trigger below. That makes it the place to look at states that hold only during a
    // run.
    Frame().GetView()->SetRunDialog(
        [&](bool, int)
        {
            for (CRibbonComboBox* list :
                 {Frame().m_pComboJobs, Frame().m_pComboTimeLimit, Frame().m_pComboLanguages})
            {
                during.push_back(list->isEnabled());
                // Asks the disabled list to open all the same, since a key tip or other code could
                // call this without going through the mouse.
                list->ShowDropDown();
                during.push_back(list->IsDroppedDown());
            }
            during.push_back(recognise->isEnabled());
            QTest::mouseClick(recognise, Qt::LeftButton);
        });
    Action(ECommand::StartConvert)->trigger();
    // Three lists with two values each and the check box make seven, all false. The click on the
    // check box inside the hook must have had no effect either, so the setting is still 1.
    EXPECT_EQ(during, std::vector<bool>(7, false));
    EXPECT_EQ(app.m_nRecognise, 1);
    EXPECT_TRUE(Frame().m_pComboJobs->isEnabled());
    EXPECT_TRUE(Frame().m_pComboTimeLimit->isEnabled());
    EXPECT_TRUE(Frame().m_pComboLanguages->isEnabled());
    EXPECT_TRUE(recognise->isEnabled());
}

// The check box turns recognition on and off and the list beside it with it; the list offers
// each installed language by name and a stored combination of them as an entry of its own.
TEST_F(MainFrameTest, RecognitionSwitchesShowTheSettingsAndSetThem)
{
    CRibbonElement* recognise = Frame().GetRibbon()->FindByAction(Action(ECommand::RecogniseText)).value(0);
    ASSERT_NE(qobject_cast<CRibbonCheckBox*>(recognise), nullptr);
    CRibbonComboBox* languages = Frame().m_pComboLanguages;
    // The entries are compared as a whole, because their order and the place of the last entry
    // matter for the indices picked later.
    const auto items = [](CRibbonComboBox* pList)
    {
        QStringList arrItems;
        for (int i = 0; i < pList->GetCount(); ++i)
            arrItems << pList->GetItem(i);
        return arrItems;
    };
    // The names follow the order of their codes, deu before eng, and not the alphabet. The entry
    // that opens the box for several languages comes last.
    EXPECT_EQ(items(languages), (QStringList{"German", "English", "Several languages..."}));
    EXPECT_EQ(languages->GetEditText(), "English");
    EXPECT_TRUE(recognise->isEnabled());
    EXPECT_FALSE(recognise->IsChecked());
    EXPECT_FALSE(languages->isEnabled());

    // The click on the check box both sets the setting and enables the list beside it. The list
    // has to be enabled before Pick can open it.
    QTest::mouseClick(recognise, Qt::LeftButton);
    EXPECT_EQ(app.m_nRecognise, 1);
    EXPECT_TRUE(recognise->IsChecked());
    ASSERT_TRUE(languages->isEnabled());
    Pick(languages, 0);
    EXPECT_EQ(app.m_strRecogniseLanguages, "deu");
    QTest::mouseClick(recognise, Qt::LeftButton);
    EXPECT_EQ(app.m_nRecognise, 0);
    EXPECT_FALSE(languages->isEnabled());
    // Switching recognition off keeps the language chosen, so switching it on again continues with
    // it.
    EXPECT_EQ(app.m_strRecogniseLanguages, "deu");

    // A stored combination is an entry that stays for the session; one with a language that
    // is not installed shows none and is kept.
    app.m_nRecognise = 1;
    app.m_strRecogniseLanguages = "eng+deu";
    frame.reset();
    // The pointer fetched before belonged to the window just destroyed, so the list has to be
    // asked for again.
    languages = Frame().m_pComboLanguages;
    // The stored combination stands after the single languages and before the last entry, which
    // moves from index 2 to 3. It stays after another language is picked, so it can be chosen
    // again by index 2.
    EXPECT_EQ(items(languages),
              (QStringList{"German", "English", "English + German", "Several languages..."}));
    EXPECT_EQ(languages->GetCurSel(), 2);
    Pick(languages, 1);
    EXPECT_EQ(app.m_strRecogniseLanguages, "eng");
    Pick(languages, 2);
    EXPECT_EQ(app.m_strRecogniseLanguages, "eng+deu");

    // Several languages ticked in their box become an entry, kept in the settings; Cancel
    // leaves the choice as it was.
    std::vector<std::string> offered;
    std::string current;
    std::optional<std::string> ticked = std::string("deu+eng");
    // The hook replaces the box and captures by reference: it notes what the box was offered and
    // returns whatever "ticked" holds at the time. Emptying "ticked" later turns the same hook
    // into a cancelled box.
    CDialogLanguages::SetHook(
        [&](const std::vector<std::string>& arrCodes, const std::string& strCurrent)
        {
            offered = arrCodes;
            current = strCurrent;
            return ticked;
        });
    // Index 3 is "Several languages..." at this point, with German, English and English + German
    // before it. Choosing it opens the box instead of setting a language.
    Pick(languages, 3);
    EXPECT_EQ(offered, (std::vector<std::string>{"deu", "eng"}));
    EXPECT_EQ(current, "eng+deu");
    EXPECT_EQ(app.m_strRecogniseLanguages, "deu+eng");
    // The order of the codes counts: "deu+eng" is not the entry for "eng+deu" already there, so it
    // gets one of its own at index 3 and the last entry moves on to 4.
    EXPECT_EQ(items(languages), (QStringList{"German", "English", "English + German", "German + English",
                                             "Several languages..."}));
    EXPECT_EQ(languages->GetCurSel(), 3);
    EXPECT_NE(TestUtil::ReadFile(app.m_strSettingsFile).find("RecogniseLanguages=deu+eng"),
              std::string::npos);
    ticked.reset();
    // Opening the box through the last entry moves the selection there. After a cancel the list
    // has to go back to index 3, or it would show "Several languages..." as if it were a language.
    Pick(languages, 4);
    EXPECT_EQ(app.m_strRecogniseLanguages, "deu+eng");
    EXPECT_EQ(languages->GetCurSel(), 3);
    // Cleared here because TearDown leaves this hook in place and it refers to local variables of
    // this test.
    CDialogLanguages::SetHook({});

    app.m_strRecogniseLanguages = "eng+fra";
    frame.reset();
    EXPECT_EQ(Frame().m_pComboLanguages->GetCount(), 3);
    EXPECT_EQ(Frame().m_pComboLanguages->GetCurSel(), -1);
    // Fired without a selection: the combination names a language that is not installed, so the
    // list shows none, and the stored text must survive the action.
    Action(ECommand::RecognitionLanguages)->trigger();
    EXPECT_EQ(app.m_strRecogniseLanguages, "eng+fra");

    // Without an installed language there is nothing to choose, and the box says why; the
    // setting is kept for when one is installed.
    CTestFolder empty;
    // A folder without language files. It has to be in place before the next window is made, since
    // the new window is the one that looks for the languages.
    env.Set("TESSDATA_PREFIX", empty.Path());
    frame.reset();
    recognise = Frame().GetRibbon()->FindByAction(Action(ECommand::RecogniseText)).value(0);
    EXPECT_FALSE(recognise->isEnabled());
    EXPECT_FALSE(recognise->IsChecked());
    EXPECT_EQ(recognise->GetDescription(), "No recognition language is installed");
    EXPECT_EQ(Frame().m_pComboLanguages->GetCount(), 0);
    EXPECT_FALSE(Frame().m_pComboLanguages->isEnabled());
    // The box is shown unchecked because recognition cannot run, yet the setting still says 1, so
    // it takes effect again once a language is there.
    EXPECT_EQ(app.m_nRecognise, 1);
}

TEST_F(MainFrameTest, OpenPdfAddsThePdfFilesInOrder)
{
    const std::string a = Copy("latin", "a.pdf"), b = Copy("latin", "b.PDF"), c = Copy("latin", "c.txt");
    // The picker's answer holds a file that is not a PDF, as a user could type any name there. It
    // is left out without a message, while the capital ending of b.PDF is accepted.
    CFileDialogs::SetOpenHook(
        [&] {
            return QStringList{QString::fromStdString(a), QString::fromStdString(b),
                               QString::fromStdString(c)};
        });
    Action(ECommand::OpenPdf)->trigger();
    EXPECT_EQ(Queued(), (std::vector<std::string>{a, b}));
    EXPECT_TRUE(hooks.Messages().empty());
    // Once the add is over, an empty list says again what to do.
    EXPECT_EQ(Frame().GetView()->List().GetEmptyText(), "Please Add PDF Files to Convert.");
    Action(ECommand::RemoveAll)->trigger();
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(Frame().GetView()->List().GetEmptyText(), "Please Add PDF Files to Convert.");

    // A cancelled dialog changes nothing.
    CFileDialogs::SetOpenHook([] { return QStringList(); });
    frame.reset();
    Action(ECommand::OpenPdf)->trigger();
    EXPECT_EQ(Frame().GetView()->List().GetEmptyText(), "Please Add PDF Files to Convert.");
}

TEST_F(MainFrameTest, DroppedFilesAreFilteredByTheEndOfTheirName)
{
    // A drop takes what Open PDF and Add Folder take: a name ending in ".pdf", any case.
    std::filesystem::create_directory(work.File("Docs.pdf"));
    // The names come close to the ending without having it: "notes_pdf" and "xpdf" lack the dot,
    // and "r.pdf.txt" has it in the middle. The folder Docs.pdf has the right ending but is a
    // folder, and being empty it adds nothing.
    const std::string x = Copy("latin", "x.pdf"), notes = Copy("latin", "notes_pdf"),
                      txt = Copy("latin", "r.pdf.txt"), xpdf = Copy("latin", "xpdf");
    Frame().OnFilesDropped({QString::fromStdString(work.File("Docs.pdf")), QString::fromStdString(x),
                            QString::fromStdString(notes), QString::fromStdString(txt),
                            QString::fromStdString(xpdf)});
    EXPECT_EQ(Queued(), (std::vector<std::string>{x}));
    EXPECT_TRUE(hooks.Messages().empty());
    // The same file again stays in the list once and gives a warning, while the files left out
    // above gave none.
    Frame().OnFilesDropped({QString::fromStdString(x)});
    EXPECT_EQ(Queued().size(), 1u);
    EXPECT_EQ(hooks.Messages(), std::vector<std::string>{"warning:" + x + "\nis already in the list."});

    // The same through a real drop of file URLs.
    const std::string y = Copy("latin", "y.pdf");
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(y))});
    // Widgets get a drop only after they have accepted the drag, so acceptance is checked before
    // the drop is sent. The events are handed to the window directly and take the same path as
    // those of the desktop.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Frame(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Frame(), &drop);
    EXPECT_EQ(Queued().back(), y);
}

TEST_F(MainFrameTest, RecentFilesEntriesAreFilteredAndQueued)
{
    const std::string upper = Copy("latin", "UPPER.PDF"), text = Copy("latin", "notes.txt");
    // Added in this order, so that UPPER.PDF is entry 0 and notes.txt entry 1: the list shows the
    // newest first.
    recent.Add(text);
    recent.Add(upper);
    ChooseRecentFile(1); // notes.txt
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(Frame().GetView()->List().GetEmptyText(), "Please Add PDF Files to Convert.");
    ChooseRecentFile(0);
    EXPECT_EQ(Queued(), std::vector<std::string>{upper});
    // Choosing the file keeps it at the top. The next Add then puts notes.txt in front, which
    // makes UPPER.PDF entry 1 for the choice that follows.
    EXPECT_EQ(recent.GetEntry(0), upper);
    // Already queued: the warning, and the order of the list stays.
    recent.Add(text);
    ChooseRecentFile(1);
    EXPECT_EQ(hooks.Messages(), std::vector<std::string>{"warning:" + upper + "\nis already in the list."});
    // A second list object reads what was stored, so the order is checked in the store and not
    // only in the object the window uses. A file refused as already queued must not move to the
    // top.
    CRecentFileList reloaded;
    EXPECT_EQ(reloaded.GetEntry(0), text);
}

// The states are read at once after each change: no timer or event loop refreshes them.
TEST_F(MainFrameTest, ListCommandsAreEnabledAlikeEverywhere)
{
    EXPECT_EQ(States(ECommand::Remove), (std::vector<bool>{false, false}));
    EXPECT_EQ(States(ECommand::RemoveAll), (std::vector<bool>{false, false}));
    EXPECT_EQ(States(ECommand::StartConvert),
              (std::vector<bool>{false, false, false})); // ribbon, app menu, list menu

    Frame().GetView()->AddFile(Copy("latin", "a.pdf"));
    // Adding a file does not select its row, so Remove stays disabled until a row is current,
    // while Remove All needs only a row to exist.
    EXPECT_EQ(States(ECommand::Remove), (std::vector<bool>{false, false}));
    EXPECT_EQ(States(ECommand::RemoveAll), (std::vector<bool>{true, true}));
    EXPECT_EQ(States(ECommand::StartConvert), (std::vector<bool>{true, true, true}));
    Frame().GetView()->List().SetCurrentRow(0);
    EXPECT_EQ(States(ECommand::Remove), (std::vector<bool>{true, true}));
    // Unchecks the only row. Start Convert needs at least one checked row, so it goes out in all
    // three places although the list is not empty.
    ClickCheckBox(0);
    EXPECT_EQ(States(ECommand::StartConvert), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Frame().windowTitle(), "Vorlix PDF to Text");
}

TEST_F(MainFrameTest, StatesChangeAtOnceWhenWhatTheyDependOnChanges)
{
    const std::string a = Copy("latin", "a.pdf"), b = Copy("latin", "b.pdf");
    const ECommand commands[] = {ECommand::Remove, ECommand::RemoveAll, ECommand::StartConvert};
    // Puts the three states into one string of digits in the order of the commands array, so "011"
    // means that only Remove All and Start Convert can be used.
    const auto enabled = [&]
    {
        std::string states;
        for (ECommand eCommand : commands)
            states += Action(eCommand)->isEnabled() ? '1' : '0';
        return states;
    };
    std::string during; // the states while a run goes on
    Frame().GetView()->SetRunDialog([&](bool, int) { during = enabled(); });
    // The steps build on one another and cannot be reordered. After row 0 is unchecked, row 1
    // still keeps Start Convert enabled; with both unchecked the state is "110". Removing the
    // selected row 1, the only checked one, leaves an unchecked row behind and again "110".
    const struct
    {
        const char* what;
        std::function<void()> fnChange;
        const char* states; // Remove, Remove All, Start Convert
    } steps[] = {
        {"nothing queued", [] {}, "000"},
        {"a file added", [&] { Frame().GetView()->AddFile(a); }, "011"},
        {"a second file", [&] { Frame().GetView()->AddFile(b); }, "011"},
        {"a row selected", [&] { Frame().GetView()->List().SetCurrentRow(1); }, "111"},
        {"one row unchecked", [&] { ClickCheckBox(0); }, "111"},
        {"both rows unchecked", [&] { ClickCheckBox(1); }, "110"},
        {"all checked from the header", [&] { ClickCheckBox(-1); }, "111"},
        {"all unchecked from the header", [&] { ClickCheckBox(-1); }, "110"},
        {"one row checked again", [&] { ClickCheckBox(1); }, "111"},
        {"a run that has ended", [&] { Action(ECommand::StartConvert)->trigger(); }, "111"},
        {"the selected, checked row removed", [&] { Action(ECommand::Remove)->trigger(); }, "110"},
        {"all removed", [&] { Action(ECommand::RemoveAll)->trigger(); }, "000"},
    };
    for (const auto& step : steps)
    {
        step.fnChange();
        EXPECT_EQ(enabled(), step.states) << step.what;
    }
    // During the run none of them could be used: the run's own window stops it.
    EXPECT_EQ(during, "000");

    // The Open Result box shows the setting as soon as it changes.
    CRibbonElement* openResult = Frame().GetRibbon()->FindByAction(Action(ECommand::OpenResult)).value(0);
    ASSERT_NE(openResult, nullptr);
    const bool before = app.m_nOpenResult == 1;
    EXPECT_EQ(openResult->IsChecked(), before);
    // Activate goes through the ribbon element and not the action, and the box is read straight
    // afterwards: the setting and the picture of it must change within the same call.
    openResult->Activate();
    EXPECT_EQ(app.m_nOpenResult == 1, !before);
    EXPECT_EQ(openResult->IsChecked(), !before);
}

// The list's menu offers the list commands. A run is stopped from its progress window, which is
// modal: a Stop Convert in the list's menu could never be reached, so there is none.
TEST_F(MainFrameTest, TheListMenuOffersTheListCommands)
{
    // Texts are compared with their mnemonic marks and with "-" for separators, so a new, missing
    // or moved entry shows up here.
    std::unique_ptr<QMenu> menu(Frame().GetView()->CreateContextMenu(nullptr));
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(texts, (QStringList{"Remove &File", "Remove &All", "-", "&Start Convert"}));
    for (const QAction* action : Frame().actions())
        EXPECT_FALSE(action->text().contains("Stop")) << action->text().toStdString();
}

TEST_F(MainFrameTest, TheChosenLookIsStoredAndRestored)
{
    const auto marked = [this]
    {
        // Collects every checked entry and not just the first, so a look that leaves its
        // predecessor checked is noticed, and an empty result means that no entry is marked.
        std::vector<int> ids;
        for (QAction* action : Frame().GetStyleMenu()->actions())
            if (action->isChecked())
                ids.push_back(action->data().toInt());
        return ids;
    };
    EXPECT_EQ(marked(), std::vector<int>{215});
    EXPECT_EQ(Frame().GetRibbon()->GetTheme(), CRibbonTheme::Blue());
    LookAction(CAppLook::kBlack)->trigger();
    EXPECT_EQ(marked(), std::vector<int>{216});
    EXPECT_EQ(Frame().GetRibbon()->GetTheme(), CRibbonTheme::Black());
    EXPECT_EQ(QSettings("VorlixPDF", "Vorlix PDF to Text").value("Workspace/ApplicationLook").toInt(), 216);
    // The palette belongs to the application and not to the window, so it is copied here and
    // compared after the window has been made anew from the stored look.
    const QPalette black = QApplication::palette();
    frame.reset();
    EXPECT_EQ(Frame().GetApplicationLook(), 216);
    EXPECT_EQ(marked(), std::vector<int>{216});
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), black.color(QPalette::Window));

    // A stored older look, or an unknown one, marks nothing.
    for (int stored : {207, 0})
    {
        // The number is written to the store while the old window is still up; only the window
        // made after the reset reads it.
        QSettings("VorlixPDF", "Vorlix PDF to Text").setValue("Workspace/ApplicationLook", stored);
        frame.reset();
        EXPECT_TRUE(marked().empty()) << stored;
    }
    // Returns to blue at the end, as the application's palette outlasts the window and later cases
    // would otherwise run with the colours left here.
    LookAction(CAppLook::kBlue)->trigger();
}

TEST_F(MainFrameTest, HelpCommandsOpenTheirAddresses)
{
    // The mailbox is a build setting and may be empty, in which case the command would be disabled
    // and open nothing. The fixed address makes the result the same for every build.
    CHelpLinks::OverrideSupportMailAddress(QStringLiteral("help@example.org"));
    for (ECommand eCommand :
         {ECommand::OnlineHelp, ECommand::SupportEmail, ECommand::CheckUpdate, ECommand::Homepage})
        Action(eCommand)->trigger();
    // The addresses are recorded in the order opened, so each index below belongs to the command
    // at the same place in the loop above.
    const std::vector<std::string> opened = hooks.Opened();
    ASSERT_EQ(opened.size(), 4u);
    // rfind with position 0 can match only at the start, which makes this a test for the prefix.
    EXPECT_EQ(opened[0].rfind("file://", 0), 0u);
    EXPECT_NE(opened[0].find("/help/help-pdf-to-text.html"), std::string::npos);
    EXPECT_EQ(opened[1], "mailto:help@example.org");
    EXPECT_NE(opened[2].find("/help/pdf-to-text.html"), std::string::npos);
    EXPECT_NE(opened[3].find("/help/index.html"), std::string::npos);
    // The three pages have to exist as files, not just look right as addresses. The mail address
    // is left out, having no file behind it.
    for (const std::string& page : {opened[0], opened[2], opened[3]})
        EXPECT_TRUE(TestUtil::Exists(QUrl(QString::fromStdString(page)).toLocalFile().toStdString())) << page;
}

TEST_F(MainFrameTest, WithoutAMailboxSupportEmailIsUnavailableAndSaysWhy)
{
    CHelpLinks::OverrideSupportMailAddress(QString());
    CRibbonElement* button = Frame().GetRibbon()->FindByAction(Action(ECommand::SupportEmail)).value(0);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(Action(ECommand::SupportEmail)->isEnabled());
    // Three ways to the same command: the action, the ribbon button and the handler itself. The
    // first two are stopped by the disabled state, while the direct call shows that the handler
    // checks for a mailbox on its own.
    Action(ECommand::SupportEmail)->trigger();
    button->Activate();
    Frame().OnHelpLink(ECommand::SupportEmail);
    EXPECT_TRUE(hooks.Opened().empty());
    const QString why = QStringLiteral("Unavailable: no support mailbox was set when this program was built");
    EXPECT_EQ(button->GetToolTipText(), "Support Email");
    EXPECT_EQ(button->GetDescription(), why);
    // The pointer entering a disabled button still has to put its description into the status bar,
    // since that is where the reason is told.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(Frame().findChild<QLabel*>(QStringLiteral("MessagePane"))->text(), why);

    // The mailbox comes back (a build setting, which the window reads when asked): so does the
    // command.
    CHelpLinks::OverrideSupportMailAddress(QStringLiteral("help@example.org"));
    // Nothing signals a change of the mailbox, so the window has to be asked to look again before
    // the button and its text can change.
    Frame().UpdateMenuActionState();
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->GetDescription(), "Write a Technical Support Email");
}

// Key tips, tooltips and status texts as the main window really has them.
TEST_F(MainFrameTest, TheRibbonsKeyTipsTooltipsAndStatusTexts)
{
    CHelpLinks::OverrideSupportMailAddress(QStringLiteral("help@example.org"));
    // The pickers answer as if cancelled at once. Without these hooks the keys for Open PDF, Add
    // Folder and Specific Path would open real dialogs and the test would wait for them.
    CFileDialogs::SetOpenHook([] { return QStringList(); });
    CFileDialogs::SetFolderHook([](const QString&) { return std::optional<QString>(); });
    std::vector<std::pair<bool, int>> runs;
    // Runs are only noted, not carried out: the files stay as they were for the rows of the table
    // that follow.
    Frame().GetView()->SetRunDialog([&runs](bool bBatch, int nItem) { runs.emplace_back(bBatch, nItem); });
    // Wide enough for every panel to show its elements rather than fold into a button.
    Frame().resize(1900, 640);
    CRibbonBar* ribbon = Frame().GetRibbon();
    QWidget* keys = &Frame().GetView()->List();
    // Presses and releases Alt alone, which brings up the badges, and then types one key after the
    // other. The keys go to the list, because it is there that a user's focus would be; the ribbon
    // has to take them from it.
    const auto press = [keys](const QString& strKeys)
    {
        QTest::keyPress(keys, Qt::Key_Alt);
        QTest::keyRelease(keys, Qt::Key_Alt);
        for (const QChar ch : strKeys)
            QTest::keyClick(keys, ch.toLatin1());
    };

    // The badges of each level.
    const std::pair<const char*, QStringList> levels[] = {
        {"", {"F", "H", "E", "S"}},
        {"H", {"O", "D", "R", "A", "S", "H", "E", "T", "L", "P",
               "J", "K", "U", "Y", "I", "Z", "M", "W", "X", "G"}},
        {"E", {"O", "E", "C", "H", "A"}},
        {"F", {"O", "D", "S"}},
    };
    for (const auto& [typed, badges] : levels)
    {
        // An empty string shows the first level; "H", "E" and "F" go one level further.
        press(QString::fromLatin1(typed));
        EXPECT_EQ(ribbon->GetVisibleKeyTips(), badges) << typed;
        // Both are closed after each level. A menu or badges left open would take the next Alt as
        // their own and shift the level being tested.
        ribbon->HideKeyTips();
        ribbon->GetApplicationButton()->CloseMenu();
    }
    EXPECT_EQ(ribbon->GetApplicationButton()->GetKeys().toUpper(), "F");

    const struct
    {
        const char* keys; // after Alt; empty for an element without a key tip
        ECommand eCommand;
        bool bIssues; // false: the key opens a list or a menu instead
        const char* tooltip;
        const char* status;
    } elements[] = {
        {"FO", ECommand::OpenPdf, true, "Open PDF", "Open Existing PDF Files"},
        {"FD", ECommand::AddFolder, true, "Add Folder", "Add the PDF Files of a Folder and Its Subfolders"},
        {"FS", ECommand::StartConvert, true, "Start Convert", "Start Convert PDF to Text"},
        {"", ECommand::Exit, false, "Exit", "Quit the Application"},
        {"HO", ECommand::OpenPdf, true, "Open PDF", "Open Existing PDF Files"},
        {"HD", ECommand::AddFolder, true, "Add Folder", "Add the PDF Files of a Folder and Its Subfolders"},
        {"HR", ECommand::Remove, true, "Remove", "Remove PDF File from List"},
        {"HA", ECommand::RemoveAll, true, "Remove All", "Remove All PDF Files from List"},
        {"HS", ECommand::StartConvert, true, "Start Convert", "Start Convert PDF to Text"},
        {"HU", ECommand::SkipUpToDate, true, "Skip Up to Date",
         "Start Convert Leaves Out Files Whose Text File Was Written from Them as They Are Now, with the "
         "Same "
         "Settings"},
        {"HE", ECommand::OpenResult, true, "Open Result", "Open the Result File or Folder"},
        {"HT", ECommand::TextEncoding, false, "Text Encoding", "Set the Text Encoding"},
        {"HP", ECommand::OutputPath, false, "Output Path", "Set the Output File Path"},
        {"HJ", ECommand::ConvertJobs, false, "Jobs", "How many files are converted at once"},
        {"HL", ECommand::TimeLimit, false, "Time Limit", "Give up a file that takes longer than this"},
        {"HK", ECommand::KeepFolderTree, true, "Keep Folder Structure",
         "Put the Text Files of Added Folders into Their Folders below the Specific Path"},
        {"HY", ECommand::TextLayout, false, "Text Layout",
         "Keep the Look of the Page, Read the Columns in Turn, or Keep the Order of the Page's Content"},
        {"HI", ECommand::LineEnds, false, "Line Ends", "End the Lines of Text with CR LF or with LF"},
        {"HZ", ECommand::PageArea, false, "Page Area",
         "Read the Crop Box a Viewer Shows, or the Whole Media Box with Its Margins"},
        {"HM", ECommand::PageBreaks, true, "Page Breaks", "Put a Form Feed after Each Page"},
        {"HX", ECommand::RecogniseText, true, "Recognise Text",
         "Read the text of pages that are only pictures (slow)"},
        {"HG", ECommand::RecognitionLanguages, false, "Recognition Language",
         "The language of the text in scanned pages"},
        {"EO", ECommand::OnlineHelp, true, "Online Help", "Online Help for Vorlix PDF to Text"},
        {"EE", ECommand::SupportEmail, true, "Support Email", "Write a Technical Support Email"},
        {"EC", ECommand::CheckUpdate, true, "Check Update", "Check the Web for Updates"},
        {"EH", ECommand::Homepage, true, "Homepage", "Visit Our Homepage"},
        {"EA", ECommand::About, true, "About", "Show the Version and the Licences"},
        {"S", ECommand::Style, false, "Modify Visual Style", "Choose one of themes"},
    };
    auto* pane = Frame().findChild<QLabel*>(QStringLiteral("MessagePane"));
    const std::string file = Copy("latin", "a.pdf");
    // Every command the keys trigger, in order.
    std::vector<ECommand> triggered;
    // Stands for the lifetime of the connections: it is declared after "triggered" and so
    // destroyed before it, which cuts the connections before the vector they write to is gone.
    QObject guard;
    // Connects every command and not only those of the table, so a key that triggers a second or a
    // wrong command is counted as well.
    for (int i = 0; i < static_cast<int>(ECommand::Count); ++i)
        QObject::connect(Action(static_cast<ECommand>(i)), &QAction::triggered, &guard,
                         [&triggered, i] { triggered.push_back(static_cast<ECommand>(i)); });
    for (const auto& e : elements)
    {
        SCOPED_TRACE(e.keys + std::string(" ") + std::to_string(static_cast<int>(e.eCommand)));
        // A selected row, so that every list command can be used.
        if (Queued().empty())
            Frame().GetView()->AddFile(file);
        // Some keys in the table, HR and HA for example, really empty the list, so it is filled
        // again above when needed and the row selected for each element. Otherwise the list
        // commands after them would be disabled and their keys would do nothing.
        Frame().GetView()->List().SetCurrentRow(0);

        const QList<CRibbonElement*> found = ribbon->FindByAction(Action(e.eCommand));
        ASSERT_FALSE(found.isEmpty());
        // One action can have several elements, such as Open PDF on the Home tab and in the
        // application menu. They must agree in tooltip and status text.
        for (CRibbonElement* element : found)
        {
            EXPECT_EQ(element->GetToolTipText(), e.tooltip);
            EXPECT_EQ(element->GetDescription(), e.status);
            QEvent enter(QEvent::Enter), leave(QEvent::Leave);
            QApplication::sendEvent(element, &enter);
            EXPECT_EQ(pane->text(), e.status);
            QApplication::sendEvent(element, &leave);
            EXPECT_EQ(pane->text(), "Ready");
        }
        // An element without a key tip is only checked for having none in any of its places; there
        // is nothing to type.
        if (!*e.keys)
        {
            for (CRibbonElement* element : found)
                EXPECT_TRUE(element->GetKeys().isEmpty());
            continue;
        }
        triggered.clear();
        press(QString::fromLatin1(e.keys));
        // Exactly one command for a key that issues one, and none for a key that opens a list:
        // opening it must not set anything before an entry is picked.
        EXPECT_EQ(triggered.size(), e.bIssues ? 1u : 0u);
        if (e.bIssues && !triggered.empty())
        {
            EXPECT_EQ(triggered[0], e.eCommand);
        }
        if (!e.bIssues)
        {
            EXPECT_NE(QApplication::activePopupWidget(), nullptr) << "nothing opened";
        }
        // A popup can have opened another, so the loop goes on until none is left. One left open
        // would receive the keys of the next element.
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        ribbon->HideKeyTips();
    }
    // What the keys reached did its work.
    EXPECT_EQ(runs, (std::vector<std::pair<bool, int>>{{true, 0}, {true, 0}}));
    EXPECT_EQ(hooks.Opened().size(), 4u);
}

TEST_F(MainFrameTest, ConvertingToASpecificPathWithoutAFolderAsksForOneFirst)
{
    const std::string chosen = work.File("chosen");
    std::filesystem::create_directory(chosen);
    const std::string gone = work.File("gone");
    const struct
    {
        int nOutputPath;
        std::string savePath;
        // Three states are needed in two fields: bAsks says whether the picker may appear at all,
        // and this one says what it answers. For rows that must not ask it has no effect.
        std::optional<const char*> picked; // the picker's answer; nullopt: cancelled
        bool bAsks;
        bool bRuns;
        std::string savedAfter;
    } cases[] = {
        {0, "", std::nullopt, false, true, ""},         // beside the sources
        {1, chosen, std::nullopt, false, true, chosen}, // a folder is set
        {1, "", "/picked", true, true, "/picked"},      // asked, and picked
        {1, "", std::nullopt, true, false, ""},         // asked, and cancelled
        {2, "", std::nullopt, true, false, ""},         // any other value is a folder too
        {1, gone, "/picked", true, true, "/picked"},    // the folder is not there (any more)
        {1, gone, std::nullopt, true, false, gone},     // nor after the picker was cancelled
    };
    const std::string file = Copy("latin", "a.pdf");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nOutputPath) + " '" + c.savePath + "'");
        app.m_nOutputPath = c.nOutputPath;
        app.m_strSavePath = c.savePath;
        frame.reset();
        // The file is added to a window that was built with the settings of this row, so the list
        // never carries anything over from the row before.
        Frame().GetView()->AddFile(file);
        int runs = 0;
        Frame().GetView()->SetRunDialog([&runs](bool, int) { ++runs; });
        std::vector<QString> asked;
        // Notes the folder at which the picker opens before it answers, so the number of questions
        // and the starting folder can both be checked after the trigger.
        CFileDialogs::SetFolderHook(
            [&](const QString& start) -> std::optional<QString>
            {
                asked.push_back(start);
                return c.picked ? std::optional<QString>(QString::fromUtf8(*c.picked)) : std::nullopt;
            });
        Action(ECommand::StartConvert)->trigger();
        EXPECT_EQ(asked.size(), c.bAsks ? 1u : 0u);
        if (!asked.empty())
        {
            // With no folder, or one that does not exist, the picker starts at the documents
            // folder of the user instead of a path it could not show.
            EXPECT_EQ(asked[0].toStdString(), std::string(std::getenv("HOME")) + "/Documents/");
        }
        EXPECT_EQ(runs, c.bRuns ? 1 : 0);
        EXPECT_EQ(app.m_strSavePath, c.savedAfter);
        if (c.nOutputPath == 1)
        {
            // Looked at only for value 1: with 0 the box is empty whatever the folder is, and 2 is
            // not an entry of the output list.
            EXPECT_EQ(Frame().m_pEditOutputPath->GetEditText().toStdString(), c.savedAfter);
        }
        // A row's Convert asks the same way.
        app.m_strSavePath = c.savePath;
        // The folder was put back above because the first half may have stored "/picked". The
        // records are emptied too, so the second half is counted on its own.
        asked.clear();
        runs = 0;
        // The click comes from column 6 of row 0, the row's Convert button. It has to go through
        // the same question as the command, so the same columns of the table apply.
        Frame().GetView()->OnRowButtonClicked(0, 6);
        EXPECT_EQ(asked.size(), c.bAsks ? 1u : 0u);
        EXPECT_EQ(runs, c.bRuns ? 1 : 0);
        EXPECT_EQ(app.m_strSavePath, c.savedAfter);
    }
}

TEST_F(MainFrameTest, ActivatingAMinimisedWindowRestoresItsFormerState)
{
    const Qt::WindowState states[] = {Qt::WindowNoState, Qt::WindowMaximized, Qt::WindowFullScreen};
    for (const Qt::WindowState before : states)
        for (const bool bReportedAlone : {true, false})
        {
            SCOPED_TRACE(std::to_string(before) +
                         (bReportedAlone ? " minimised alone" : " minimised on top"));
            frame.reset();
            Frame().setWindowState(before);
            // Lets the state change be delivered while the window is still shown in it, so that
            // the window knows it as the former state before it is minimised.
            QApplication::processEvents();
            // Some window systems report a minimised window as minimised only.
            Frame().setWindowState(bReportedAlone ? Qt::WindowMinimized : before | Qt::WindowMinimized);
            QApplication::processEvents();
            ASSERT_TRUE(Frame().isMinimized());
            Frame().Activate();
            QApplication::processEvents();
            // Whether the window is the active one depends on the window system, so that flag is
            // masked out. What is left must be the state before minimising, also when the
            // minimised state was reported alone and no longer contained it.
            EXPECT_EQ(Frame().windowState() & ~Qt::WindowActive, Qt::WindowStates(before));
            EXPECT_TRUE(Frame().isVisible());
        }
}

namespace
{
// The desktop program's start-up, with its own runtime folder for the single-instance claim
// and its messages recorded.
class DesktopAppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClearStoredState();
        if (const char* value = std::getenv("XDG_RUNTIME_DIR"))
            savedRuntime = value;
        // The single-instance claim lies in this folder, so a copy of the program running on the
        // same desktop cannot answer the starts made here. It has to be set before the first
        // program object is initialised.
        setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
        hooks.bMarkWarnings = true;
    }
    void TearDown() override
    {
        // An unset variable and an empty one are different, which is why the old value is an
        // optional: unset before means unset again afterwards.
        if (savedRuntime)
            setenv("XDG_RUNTIME_DIR", savedRuntime->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }

    // A later start of the program, run beside this one as a process of its own would run.
    // It must never get past the guard: there it would start a second main window.
    struct CLaterStart : CDesktopApp
    {
        bool bPassedGuard = false;
        // This step is reached only by a start that found no other copy. The error set in it makes
        // InitInstance end before it builds a window, so even a failing guard does not lead to a
        // window on the wrong thread.
        void InitCoreSteps() override
        {
            bPassedGuard = true;
            m_strStartupError = "a later start passed the guard";
        }
    };
    bool StartAgain(const QStringList& arrArgs, int* pnExitCode = nullptr)
    {
        // Tells the waiting thread that the work is over. The other variables need no protection,
        // as they are read only after thread->wait() has returned.
        std::atomic<bool> done{false};
        // The starting values are those of a failure, so a thread that never got to its
        // assignments cannot look like a start that ended properly.
        bool bRuns = true, bPassedGuard = true;
        int nExit = -1;
        QThread* thread = QThread::create(
            [&]
            {
                CLaterStart later;
                bRuns = later.InitInstance(arrArgs);
                bPassedGuard = later.bPassedGuard;
                nExit = later.GetExitCode();
                done = true;
            });
        thread->start();
        // Runs the event loop of this thread while it waits. The first copy lives here and has to
        // answer the later start; a plain wait on the thread would block it, and both would stand
        // still.
        EXPECT_TRUE(QTest::qWaitFor([&done] { return done.load(); }, 60000));
        thread->wait();
        delete thread;
        EXPECT_FALSE(bPassedGuard);
        if (pnExitCode)
            *pnExitCode = nExit;
        return bRuns;
    }
    std::vector<std::string> Queued(CDesktopApp& app)
    {
        return app.GetMainFrame()->GetView()->Queue().GetSourcePaths();
    }

    CHookRecorder hooks;
    CTestFolder runtime, work;
    std::optional<std::string> savedRuntime;
};

// The problems start-up found, as the core would leave them.
struct CProblemApp : CDesktopApp
{
    std::string strStartup, strSettings, strLanguage;
    void InitCoreSteps() override
    {
        // The real steps come first and the case's texts replace whatever they reported, including
        // with an empty text. Problems of the machine the test runs on therefore do not get into
        // the expected messages.
        InitCore();
        m_strStartupError = strStartup;
        m_strSettingsProblem = strSettings;
        m_strLanguageProblem = strLanguage;
    }
};
} // namespace

TEST_F(DesktopAppTest, StartAndExitKeepTheSettingsAndQueueTheCommandLineFiles)
{
    std::filesystem::copy_file(Fixtures::Path("latin"), work.File("named.pdf"));
    std::filesystem::create_directory(work.File("folder.pdf"));
    // Opening a pipe for reading blocks until something opens it for writing, so the start has to
    // recognise the file's type and turn it away; if it tried to read it, the test would hang
    // here.
    ASSERT_EQ(::mkfifo(work.File("pipe.pdf").c_str(), 0600), 0);
    {
        CDesktopApp app;
        ASSERT_TRUE(app.InitInstance({QString::fromStdString(work.File("named.pdf")),
                                      QString::fromStdString(work.File("missing.pdf")),
                                      QString::fromStdString(work.File("folder.pdf")),
                                      QString::fromStdString(work.File("pipe.pdf"))}));
        EXPECT_TRUE(app.GetMainFrame()->isVisible());
        EXPECT_EQ(Queued(app), std::vector<std::string>{work.File("named.pdf")});
        // The add's message waits for the check of the document added.
        ASSERT_TRUE(TestUtil::WaitForChecks(app.GetMainFrame()->GetView()->Queue()));
        // Only the file that was queued gets into the recent list. The missing one, the folder and
        // the pipe leave no entry, hence the count of one.
        EXPECT_EQ(app.GetRecentFileList().GetEntry(0), work.File("named.pdf"));
        EXPECT_EQ(app.GetRecentFileList().GetCount(), 1);
        EXPECT_EQ(hooks.Messages(),
                  std::vector<std::string>{"warning:" +
                                           CConvertQueue::AddProblemsText(
                                               {{work.File("missing.pdf"), CAddProblem::EKind::CannotOpen},
                                                {work.File("folder.pdf"), CAddProblem::EKind::CannotOpen},
                                                {work.File("pipe.pdf"), CAddProblem::EKind::CannotOpen}})});
        // A second start of the same program finds this one and ends.
        int nExit = -1;
        // Returns false because the running copy took over, and with exit code 0, since that is a
        // normal end and not an error.
        EXPECT_FALSE(StartAgain({}, &nExit));
        EXPECT_EQ(nExit, 0);
        app.m_nTextEncoding = 7;
        app.m_nOutputPath = 1;
        app.m_strSavePath = "/out";
        app.m_nOpenResult = 0;
        app.m_nConvertJobs = 3;
        app.m_nConvertTimeout = 45;
        app.m_nRecognise = 1;
        app.m_nKeepFolderTree = 1;
        app.m_nSkipUpToDate = 1;
        // The end of the block after this call destroys the program object. The claim must be
        // given up by then, or the start further below would find a running copy and end.
        app.ExitInstance();
    }
    const std::string settings = ConfigHome() + "VorlixPDF/Vorlix PDF to Text/Settings.ini";
    // The whole file is compared, so the order of the keys is fixed as well as the values, and
    // settings not touched above show their defaults, such as PageBreaks=1.
    EXPECT_EQ(TestUtil::ReadFile(settings),
              "[General]\nTextEncoding=7\nOutputPath=1\nOpenResult=0\nSavePath=/out\n"
              "ConvertJobs=3\nConvertTimeout=45\nRecogniseText=1\nRecogniseLanguages=eng\nKeepFolderTree="
              "1\nSkipUpToDate=1\nTextLayout=0\nLineEnds=0\nPageBreaks=1\nByteOrderMark=0\nPageArea=0\n");
    CDesktopApp again;
    ASSERT_TRUE(again.InitInstance({}));
    EXPECT_EQ(again.m_nTextEncoding, 7);
    EXPECT_EQ(again.GetMainFrame()->m_pComboEncoding->GetCurSel(), 7);
    EXPECT_EQ(again.m_strSavePath, "/out");
    EXPECT_EQ(again.GetMainFrame()->m_pComboJobs->GetEditText(), "3");
    // 45 seconds is no standard entry, so this also shows that an odd limit survives the way
    // through the file and gets its entry again.
    EXPECT_EQ(again.GetMainFrame()->m_pComboTimeLimit->GetEditText(), "45 seconds");
    EXPECT_EQ(again.m_nRecognise, 1);
    EXPECT_TRUE(again.GetMainFrame()->GetAction(ECommand::KeepFolderTree)->isChecked());
    EXPECT_TRUE(again.GetMainFrame()->GetAction(ECommand::SkipUpToDate)->isChecked());
    // A start without files leaves the list saying what to do.
    EXPECT_EQ(again.GetMainFrame()->GetView()->List().GetEmptyText(), "Please Add PDF Files to Convert.");
}

TEST_F(DesktopAppTest, ALaterStartHandsOverItsFilesAndRestoresTheWindow)
{
    for (const char* name : {"a.pdf", "b.pdf"})
        std::filesystem::copy_file(Fixtures::Path("latin"), work.File(name));
    CDesktopApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame& frame = *app.GetMainFrame();
    // Maximised first and then minimised: a restored window that comes back in normal size would
    // have lost its state, and the check at the end tells the two apart.
    frame.setWindowState(Qt::WindowMaximized);
    QApplication::processEvents();
    frame.setWindowState(Qt::WindowMinimized);
    QApplication::processEvents();

    // Relative names mean the folder the later start runs in.
    const QString cwd = QDir::currentPath();
    // The current folder is the same for both copies in this process, so it is put back as soon as
    // the later start has ended. Names still relative when they arrive would then be looked up in
    // the wrong place.
    QDir::setCurrent(QString::fromStdString(work.Path()));
    // Everything after "--" is a file name, so "-missing.pdf" is taken as a file that cannot be
    // opened and not as an unknown option.
    EXPECT_FALSE(StartAgain({QStringLiteral("a.pdf"), QStringLiteral("--"), QStringLiteral("-missing.pdf")}));
    QDir::setCurrent(cwd);
    // The later start ends once it has handed over its files; the running copy adds them
    // afterwards from its event loop, so the result has to be waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Queued(app).size() == 1; }, 10000));
    ASSERT_TRUE(TestUtil::WaitForChecks(frame.GetView()->Queue()));
    EXPECT_EQ(Queued(app), std::vector<std::string>{work.File("a.pdf")});
    EXPECT_EQ(app.GetRecentFileList().GetEntry(0), work.File("a.pdf"));
    EXPECT_EQ(hooks.Messages(), std::vector<std::string>{"warning:" + work.File("-missing.pdf") +
                                                         "\nThe file cannot be opened."});
    EXPECT_FALSE(frame.isMinimized());
    EXPECT_TRUE(frame.isMaximized());

    // While a modal window is up the files wait for it to close.
    QDialog modal(&frame);
    modal.setModal(true);
    modal.show();
    EXPECT_FALSE(StartAgain({QString::fromStdString(work.File("b.pdf"))}));
    // Gives the running copy a turn of its event loop, in which it could have added the file. The
    // size still being 1 then shows that the file is held back.
    QTest::qWait(0);
    EXPECT_EQ(Queued(app).size(), 1u);
    modal.hide();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Queued(app).size() == 2; }, 10000));
}

TEST_F(DesktopAppTest, StartUpProblemsAreShownOnceAndOnlyAnErrorEndsTheProgram)
{
    // A start-up error is shown alone and ends the program; the other problems are shown in the
    // order settings, language. Two problems with the same text give one message, as with "Folder
    // read-only.", where both fields hold it.
    const struct
    {
        const char* startup;
        const char* settings;
        const char* language;
        bool bRuns;
        std::vector<std::string> shown;
    } cases[] = {
        {"", "", "", true, {}},
        {"No data folder.", "", "", false, {"warning:No data folder."}},
        {"", "Settings unreadable.", "", true, {"warning:Settings unreadable."}},
        {"",
         "Settings unreadable.",
         "Maps missing.",
         true,
         {"warning:Settings unreadable.", "warning:Maps missing."}},
        {"", "Folder read-only.", "Folder read-only.", true, {"warning:Folder read-only."}},
        {"No data folder.", "Settings unreadable.", "Maps missing.", false, {"warning:No data folder."}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.startup) + "|" + c.settings + "|" + c.language);
        hooks.Clear();
        // Made anew for each row and gone at its end, which frees the claim for the next row.
        CProblemApp app;
        app.strStartup = c.startup;
        app.strSettings = c.settings;
        app.strLanguage = c.language;
        EXPECT_EQ(app.InitInstance({}), c.bRuns);
        EXPECT_EQ(hooks.Messages(), c.shown);
        EXPECT_EQ(app.GetMainFrame() != nullptr, c.bRuns);
        if (!c.bRuns)
        {
            EXPECT_EQ(app.GetExitCode(), 1);
        }
    }
}

// A user's session: start, add three files (one protected), pick UTF-8, a folder, two jobs and a
// time limit, convert, and find everything as left after a restart.
TEST_F(DesktopAppTest, EndToEndAsAUser)
{
    CTestFolder in, out;
    QStringList picked;
    // A document of 12 pages, one whose text may not be copied, and one with Japanese text. The
    // order is the order of adding, so nihongo.pdf ends up as the newest recent file.
    for (const auto& [fixture, name] : {std::pair{"pages12", "report.pdf"}, std::pair{"nocopy", "locked.pdf"},
                                        std::pair{"japanese", "nihongo.pdf"}})
    {
        std::filesystem::copy_file(Fixtures::Path(fixture), in.File(name));
        picked << QString::fromStdString(in.File(name));
    }
    {
        CDesktopApp app;
        ASSERT_TRUE(app.InitInstance({}));
        CMainFrame& frame = *app.GetMainFrame();
        CFileDialogs::SetOpenHook([&] { return picked; });
        frame.GetAction(ECommand::OpenPdf)->trigger();
        // Start Convert takes the rows as they are: the protected one is unchecked once checked.
        ASSERT_TRUE(TestUtil::WaitForChecks(frame.GetView()->Queue()));
        // Entry 2 is UTF-8. As in OptionCommandsChangeTheSettings, the entry is selected first and
        // the action then makes the window read it.
        frame.m_pComboEncoding->SelectItem(2);
        frame.GetAction(ECommand::TextEncoding)->trigger();
        // The folder's path ends in a slash, which the picker would not give. The checks after the
        // restart add it again before they compare.
        const QString folder = QString::fromStdString(out.Path()).chopped(1); // as the picker gives it
        CFileDialogs::SetFolderHook([&](const QString&) { return std::optional<QString>(folder); });
        frame.m_pComboOutputPath->SelectItem(1);
        frame.GetAction(ECommand::OutputPath)->trigger();
        frame.m_pComboJobs->SelectItem(2);
        frame.GetAction(ECommand::ConvertJobs)->trigger();
        frame.m_pComboTimeLimit->SelectItem(5); // 10 minutes
        frame.GetAction(ECommand::TimeLimit)->trigger();
        // Once the documents added have been checked.
        EXPECT_TRUE(QTest::qWaitFor([&frame] { return !frame.GetView()->Queue().IsInspecting(); }, 60000));
        // Start Convert has to be enabled by now although one of the three rows is unchecked.
        ASSERT_TRUE(frame.GetAction(ECommand::StartConvert)->isEnabled());
        frame.GetAction(ECommand::StartConvert)->trigger();
        // The run goes on behind its progress window until it has ended.
        EXPECT_TRUE(
            QTest::qWaitFor([&frame] { return !frame.GetView()->RunController()->IsRunning(); }, 120000));
        // The two files that could be converted have been, and the refused one is unchecked, so
        // closing asks nothing.
        frame.close();
        app.ExitInstance();
    }
    // The hooks refer to variables that end with the block or the test, and this fixture's
    // TearDown does not clear them.
    CFileDialogs::SetOpenHook({});
    CFileDialogs::SetFolderHook({});
    // Said when it was added; listed unchecked, the run leaves it out.
    EXPECT_EQ(hooks.Messages(),
              std::vector<std::string>{"warning:" + in.File("locked.pdf") +
                                       "\nCopying of text from this document is not allowed."
                                       "\nIt is listed unchecked, marked Refused."});
    // The expected text is made from the same document and page range by the test's own helper, so
    // the comparison covers all 12 pages without a stored copy of the text.
    EXPECT_EQ(TestUtil::ReadFile(out.Path() + "report.txt"),
              TestUtil::ReferenceText(in.File("report.pdf"), "UTF-8", 1, 12));
    EXPECT_EQ(TestUtil::ReadFile(out.Path() + "nihongo.txt"),
              TestUtil::ReferenceText(in.File("nihongo.pdf"), "UTF-8", 1, 1));
    EXPECT_FALSE(TestUtil::Exists(out.Path() + "locked.txt"));
    EXPECT_EQ(hooks.Opened(), std::vector<std::string>{out.Path()}); // the folder of the first result

    CDesktopApp restarted;
    ASSERT_TRUE(restarted.InitInstance({}));
    EXPECT_EQ(restarted.m_nTextEncoding, 2);
    EXPECT_EQ(restarted.m_nOutputPath, 1);
    EXPECT_EQ(restarted.m_nConvertJobs, 2);
    EXPECT_EQ(restarted.m_nConvertTimeout, 600);
    EXPECT_EQ(restarted.m_strSavePath + "/", out.Path());
    EXPECT_EQ(restarted.GetMainFrame()->m_pEditOutputPath->GetEditText().toStdString() + "/", out.Path());
    EXPECT_EQ(restarted.GetRecentFileList().GetEntry(0), in.File("nihongo.pdf"));
}

TEST_F(MainFrameTest, AboutShowsTheVersionsAndTheLicences)
{
    const QList<CRibbonElement*> buttons = Frame().GetRibbon()->FindByAction(Action(ECommand::About));
    ASSERT_EQ(buttons.size(), 1);
    // The button has to be on the last tab of the ribbon, and only there: the list of elements
    // above has exactly one.
    EXPECT_TRUE(Frame().GetRibbon()->GetCategories().last()->isAncestorOf(buttons[0]));
    Action(ECommand::About)->trigger();
    ASSERT_EQ(hooks.Messages().size(), 1u);
    const QString text = QString::fromStdString(hooks.Messages()[0]);
    // The message shown is the text as a whole; the checks that follow then look at parts of this
    // one string.
    EXPECT_EQ(text, CAboutText::Text());
    EXPECT_TRUE(text.startsWith("Vorlix PDF to Text\nVersion ")) << hooks.Messages()[0];
    EXPECT_TRUE(QRegularExpression(R"(\nVersion \d+\.\d+\.\d+\n)").match(text).hasMatch())
        << hooks.Messages()[0];
    EXPECT_FALSE(CEngineVersion::Text().empty());
    EXPECT_TRUE(text.contains("Poppler " + QString::fromStdString(CEngineVersion::Text())))
        << hooks.Messages()[0];
    // The version of Qt in use at run time, not the one the test was compiled against.
    EXPECT_TRUE(text.contains("Qt " + QString::fromLatin1(qVersion()))) << hooks.Messages()[0];
    EXPECT_TRUE(text.contains("Poppler: GNU General Public License, version 2 or 3")) << hooks.Messages()[0];
    EXPECT_TRUE(text.contains("Qt: GNU Lesser General Public License, version 3")) << hooks.Messages()[0];
    EXPECT_TRUE(text.contains("Tesseract: Apache License, version 2.0")) << hooks.Messages()[0];
    // The program's own licence, above the libraries' ones.
    EXPECT_TRUE(text.contains(QStringLiteral("\nLicense GPLv3+: GNU GPL version 3 or later "
                                             "<https://gnu.org/licenses/gpl.html>.\n\nBuilt on:\n")))
        << hooks.Messages()[0];
}

// Tab goes from the list through every control of the ribbon now shown and back, and each
// tells assistive tools its name.
TEST_F(MainFrameTest, TabReachesTheRibbonsControlsAndTheListAndEachHasAName)
{
    CXListCtrl& list = Frame().GetView()->List();
    Frame().activateWindow();
    // A window that is not active gives none of its widgets the keyboard focus, so Tab would have
    // nowhere to go.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    list.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&list] { return list.hasFocus(); }));
    QList<QWidget*> stops;
    // The limit ends the loop when the list is never reached again, for example because Tab
    // circles among a few controls; the ASSERT after it then reports that.
    for (int i = 0; i < 60; ++i)
    {
        // Each Tab goes to the widget that has the focus now, so the walk follows the real chain.
        // The list itself is not added to the stops.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == &list)
            break;
        stops.append(QApplication::focusWidget());
    }
    ASSERT_EQ(QApplication::focusWidget(), &list) << "Tab did not come back to the list";
    EXPECT_EQ(list.accessibleName(), "Files to convert");
    for (QWidget* stop : stops)
        EXPECT_FALSE(stop->accessibleName().trimmed().isEmpty()) << stop->metaObject()->className();

    CRibbonBar* ribbon = Frame().GetRibbon();
    // The opposite check: every control that is visible, enabled and takes focus by Tab must have
    // been a stop, so a control left out of the chain is found.
    for (QWidget* control : ribbon->findChildren<QWidget*>())
        if ((control->focusPolicy() & Qt::TabFocus) && control->isVisible() && control->isEnabled())
        {
            EXPECT_TRUE(stops.contains(control))
                << control->metaObject()->className() << " " << control->accessibleName().toStdString();
        }
    // In the order they are shown: the tab row, the application button, the Home tab's
    // controls (the disabled ones skipped), Style.
    EXPECT_EQ(stops.indexOf(ribbon), 0);
    EXPECT_EQ(stops.indexOf(ribbon->GetApplicationButton()), 1);
    EXPECT_EQ(stops.indexOf(ribbon->FindByAction(Action(ECommand::OpenPdf)).first()), 2);
    EXPECT_EQ(stops.indexOf(ribbon->GetTabElements().last()), stops.size() - 1);
}

// Add Folder and a dropped folder: every PDF file below the folder, in name order, through the
// checks of every other way of adding (a queued file is warned about and stays once).
TEST_F(MainFrameTest, AddFolderAndADroppedFolderAddEveryPdfBelowInNameOrder)
{
    for (const char* folder : {"docs/sub", "docs/z", "more"})
        std::filesystem::create_directories(work.File(folder));
    // The name order ignores case, with A.pdf before b.pdf, and a folder's own files come before
    // those of its folders. The capital ending of d.PDF is accepted as in the other ways of
    // adding.
    const std::string b = Copy("latin", "docs/b.pdf"), a = Copy("latin", "docs/A.pdf"),
                      c = Copy("latin", "docs/sub/c.pdf"), d = Copy("latin", "docs/z/d.PDF"),
                      m = Copy("latin", "more/m.pdf"), x = Copy("latin", "x.pdf");
    Copy("latin", "docs/notes.txt");
    // A link back up the tree is not followed.
    std::filesystem::create_directory_symlink(work.File("docs"), work.File("docs/sub/loop"));
    Frame().GetView()->AddFile(b);

    std::vector<QString> asked;
    std::optional<QString> answer = QString::fromStdString(work.File("docs"));
    CFileDialogs::SetFolderHook(
        [&](const QString& start)
        {
            asked.push_back(start);
            return answer;
        });
    Action(ECommand::AddFolder)->trigger();
    EXPECT_EQ(Queued(), (std::vector<std::string>{b, a, c, d}));
    // A file of the folder that is listed already is left out without a box for each.
    EXPECT_TRUE(hooks.Messages().empty());
    EXPECT_EQ(Frame().GetView()->List().GetEmptyText(), "Please Add PDF Files to Convert.");
    // The files are noted as they are added, so the last one added is the newest.
    EXPECT_EQ(CRecentFileList().GetEntry(0), d);
    // The picker opens at the documents folder, then at the folder picked last. Cancelled, it
    // adds nothing.
    answer.reset();
    Action(ECommand::AddFolder)->trigger();
    EXPECT_EQ(asked,
              (std::vector<QString>{QString::fromStdString(std::string(std::getenv("HOME")) + "/Documents/"),
                                    QString::fromStdString(work.File("docs"))}));
    EXPECT_EQ(Queued().size(), 4u);

    // A dropped folder gives its files in its place among the dropped paths.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(work.File("more"))),
                  QUrl::fromLocalFile(QString::fromStdString(x))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Frame(), &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Frame(), &drop);
    EXPECT_EQ(Queued(), (std::vector<std::string>{b, a, c, d, m, x}));
    EXPECT_TRUE(hooks.Messages().empty());
    // A file dropped on its own still says when it is listed already.
    QApplication::sendEvent(&Frame(), &enter);
    // The second drop brings m.pdf through its folder and x.pdf by itself. Both are listed
    // already, but only x.pdf is named in the warning, so the way a file was given decides whether
    // it is reported.
    QApplication::sendEvent(&Frame(), &drop);
    EXPECT_EQ(Queued().size(), 6u);
    EXPECT_EQ(hooks.Messages(), std::vector<std::string>{"warning:" + x + "\nis already in the list."});
}

// With the folder structure kept, the files of an added folder go into their own folders below
// the specific path, made as needed; a file added alone keeps the usual name there.
TEST_F(MainFrameTest, AKeptFolderStructurePlacesTheFilesOfAnAddedFolder)
{
    const std::string alone = Copy("latin", "x.pdf");
    for (const char* folder : {"docs/a", "docs/b/c"})
        std::filesystem::create_directories(work.File(folder));
    Copy("latin", "docs/a/x.pdf");
    // Another document under the same file name: three files called x.pdf would overwrite each
    // other in a single output folder, and their contents tell which source each result came from.
    Copy("greek", "docs/b/c/x.pdf");
    const std::string out = work.File("out");
    std::filesystem::create_directory(out);
    app.m_nOutputPath = 1;
    app.m_strSavePath = out;
    app.m_nOpenResult = 0;
    EXPECT_FALSE(Action(ECommand::KeepFolderTree)->isChecked()); // off at first
    Action(ECommand::KeepFolderTree)->trigger();
    EXPECT_EQ(app.m_nKeepFolderTree, 1);
    EXPECT_TRUE(Action(ECommand::KeepFolderTree)->isChecked());

    Frame().GetView()->AddFile(alone);
    // The folder is given with a slash at its end, which must not change the part of the path
    // below it.
    CFileDialogs::SetFolderHook([&](const QString&)
                                { return std::optional(QString::fromStdString(work.File("docs/"))); });
    Action(ECommand::AddFolder)->trigger();
    ASSERT_EQ(Queued().size(), 3u);
    // An empty function brings back the program's own run window, so files are really written in
    // this case.
    Frame().GetView()->SetRunDialog({});
    QObject guard;
    bool bEnded = false;
    // Connected before the start, so the end of even a very short run is not missed.
    QObject::connect(Frame().GetView(), &CVorlixRIV2AzovView::RunningChanged, &guard,
                     [&](bool bRunning) { bEnded = !bRunning; });
    Action(ECommand::StartConvert)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bEnded; }, 120000));
    std::vector<std::string> written;
    // The paths are cut down to the part below the output folder and sorted, because a directory
    // iterator gives them in no particular order.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out))
        if (entry.is_regular_file())
            written.push_back(entry.path().string().substr(out.size()));
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"/a/x.txt", "/b/c/x.txt", "/x.txt"}));
    EXPECT_NE(TestUtil::ReadFile(out + "/b/c/x.txt").find("\xCE\xB1\xCE\xB2\xCE\xB3"), std::string::npos);
}

// More than a few dozen files go in slices: the window keeps answering between them, the status
// bar tells how far the add has come, files given meanwhile join it at its end, Start Convert
// waits for the last file, and the recent-files list is written once, at the end.
TEST_F(MainFrameTest, ALongAddShowsItsProgressAndKeepsTheWindowResponsive)
{
    constexpr int kFiles = 60;
    std::filesystem::create_directory(work.File("many"));
    std::vector<std::string> expected{Copy("latin", "first.pdf")};
    // The names f1 to f60 are expected in the order of their numbers. The name order of the add
    // therefore has to put f2 before f10, which a plain comparison of characters would not do.
    for (int i = 1; i <= kFiles; ++i)
        expected.push_back(Copy("latin", "many/f" + std::to_string(i) + ".pdf"));
    const std::string late = Copy("latin", "late.pdf");
    expected.push_back(late);
    Frame().GetView()->AddFile(expected[0]);
    auto* pane = Frame().findChild<QLabel*>(QStringLiteral("MessagePane"));
    auto* bar = Frame().findChild<QProgressBar*>(QStringLiteral("AddProgress"));
    ASSERT_TRUE(pane && bar);
    EXPECT_FALSE(bar->isVisible());

    std::vector<QString> texts;
    bool bStartEnabled = false, bStoreWritten = false, bDropped = false, bBarFollows = true;
    int nBarMoved = 0;
    QObject guard;
    QObject::connect(&Frame().GetAddQueue(), &CFileAddQueue::Progress, &guard,
                     [&](int nDone, int nTotal)
                     {
                         texts.push_back(pane->text());
                         // Each file takes a while, as a large document would: the add spans
                         // several slices however fast the engine is.
                         QThread::msleep(3);
                         // The flag is gathered with &= and so stays false after a single miss.
                         // The bar may lag behind the count of files done but must not run ahead
                         // of it, and its maximum has to follow the total when that grows.
                         bBarFollows &= bar->isVisible() && bar->maximum() == nTotal && bar->value() <= nDone;
                         nBarMoved = std::max(nBarMoved, bar->value());
                         bStartEnabled |= Action(ECommand::StartConvert)->isEnabled();
                         // Reads the stored list afresh at each step. Until the add has ended its
                         // newest entry must still be first.pdf, the file added before it began.
                         bStoreWritten |= CRecentFileList().GetEntry(0) != expected[0];
                         if (nDone == 10 && !bDropped)
                         {
                             // Set before the drop, because the drop can report progress itself
                             // and come back here with the count still at 10.
                             bDropped = true;
                             Frame().OnFilesDropped({QString::fromStdString(late)});
                         }
                     });
    // Counts the turns of the event loop while files are being added.
    int nTurns = 0;
    QTimer turns;
    QObject::connect(&turns, &QTimer::timeout, &guard,
                     [&]
                     {
                         if (Frame().GetAddQueue().IsBusy())
                             ++nTurns;
                     });
    // With an interval of 0 the timer fires each time the event loop has nothing else to do.
    // Several ticks during the add show that it gives control back between its slices.
    turns.start(0);
    CFileDialogs::SetFolderHook(
        [&](const QString&) { return std::optional<QString>(QString::fromStdString(work.File("many"))); });
    Action(ECommand::AddFolder)->trigger();
    // The trigger returns before any file of the folder has been added: only the first file is
    // listed, while the texts and the disabled command already show the add.
    EXPECT_EQ(Queued().size(), 1u);
    EXPECT_EQ(Frame().GetView()->List().GetEmptyText(), "Loading your PDF files...");
    EXPECT_EQ(pane->text(), QStringLiteral("Adding files: 0 of %1").arg(kFiles));
    EXPECT_FALSE(Action(ECommand::StartConvert)->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Frame().GetAddQueue().IsBusy(); }, 120000));
    turns.stop();

    EXPECT_EQ(Queued(), expected);
    EXPECT_GT(nTurns, 1);
    EXPECT_TRUE(bBarFollows);
    EXPECT_GT(nBarMoved, 0);
    EXPECT_FALSE(bStartEnabled);
    EXPECT_FALSE(bStoreWritten);
    EXPECT_EQ(CRecentFileList().GetEntry(0), late);
    ASSERT_FALSE(texts.empty());
    // The dropped file raises the total from 60 to 61 while ten files are done, so the text "10 of
    // 61" has to have appeared, and the last one has to say that 61 of 61 are done.
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("Adding files: 10 of %1").arg(kFiles + 1)),
              texts.end());
    EXPECT_EQ(texts.back(), QStringLiteral("Adding files: %1 of %1").arg(kFiles + 1));
    EXPECT_EQ(pane->text(), "Ready");
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(Action(ECommand::StartConvert)->isEnabled());
    EXPECT_TRUE(hooks.Messages().empty());
    EXPECT_EQ(Frame().GetView()->List().GetEmptyText(), "Please Add PDF Files to Convert.");
}

TEST_F(MainFrameTest, TheStatusBarFollowsARun)
{
    Frame().GetView()->AddFile(Copy("latin", "a.pdf"));
    auto* pane = Frame().findChild<QLabel*>(QStringLiteral("MessagePane"));
    std::vector<QString> during;
    Frame().GetView()->SetRunDialog(
        [&](bool, int)
        {
            during.push_back(pane->text());
            // A job with an empty plan that is never started. It serves only to send the signals,
            // which gives control over the numbers the status bar has to show.
            CConvertJob job{CRunPlan()};
            Q_EMIT Frame().GetView()->RunStarted(&job);
            // The index counts from 0, so 2 is shown as the third file, and the total is written
            // with a separator as 1,200.
            Q_EMIT job.FileStarted(2, 1200, QStringLiteral("b.pdf"));
            during.push_back(pane->text());
        });
    Action(ECommand::StartConvert)->trigger();
    EXPECT_EQ(during, (std::vector<QString>{"Converting...", "Converting 3 of 1,200: b.pdf"}));
    EXPECT_EQ(pane->text(), "Ready");

    // The progress window reports each file as it starts.
    app.m_nOpenResult = 0;
    // From here on the run is a real one, to show that the same signals arrive without being sent
    // by hand.
    Frame().GetView()->SetRunDialog({});
    during.clear();
    QObject guard;
    bool bEnded = false;
    // The job exists only once the run has started, so its signal is connected in the handler of
    // RunStarted, before the first file begins.
    QObject::connect(Frame().GetView(), &CVorlixRIV2AzovView::RunStarted, &guard,
                     [&](CConvertJob* pJob) {
                         QObject::connect(pJob, &CConvertJob::FileStarted, &guard,
                                          [&] { during.push_back(pane->text()); });
                     });
    QObject::connect(Frame().GetView(), &CVorlixRIV2AzovView::RunningChanged, &guard,
                     [&](bool bRunning) { bEnded = !bRunning; });
    Action(ECommand::StartConvert)->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return bEnded; }, 120000));
    EXPECT_EQ(during, std::vector<QString>{"Converting 1 of 1: a.pdf"});
    EXPECT_EQ(pane->text(), "Ready");
}

// ---- The file list's add path and status bar ----

// However many files an add meets with problems, it ends with one message that names them
// all; files given while it goes on join it and its message. A file no run can convert is
// listed unchecked, so Start Convert leaves it out.
TEST_F(MainFrameTest, AnAddSumsItsProblemsUpInOneMessage)
{
    std::filesystem::create_directory(work.File("many"));
    std::vector<CAddProblem> expected;
    for (int i = 0; i < CFileAddQueue::kManyFiles + 5; ++i)
    {
        const bool bBad = i % 10 == 3;
        // Adding 100 gives every name three digits, so the order of names and the order of the
        // loop agree and the expected problems can be listed as they are made.
        const std::string path =
            Copy(bBad ? "invalid" : "latin", "many/f" + std::to_string(100 + i) + ".pdf");
        if (bBad)
            expected.push_back({path, CAddProblem::EKind::NotValid});
    }
    // The name sorts after those beginning with f, so this file comes last in the folder and its
    // problem after theirs.
    const std::string locked = Copy("nocopy", "many/locked.pdf");
    expected.push_back({locked, CAddProblem::EKind::NoCopy});
    const std::string early = Copy("latin", "early.pdf");
    Frame().GetView()->AddFile(early);
    QObject guard;
    bool bDropped = false;
    QObject::connect(&Frame().GetAddQueue(), &CFileAddQueue::Progress, &guard,
                     [&](int nDone, int)
                     {
                         // The drop falls into the middle of the add, yet the file joins at the
                         // end. Its problem is therefore the last one expected.
                         if (nDone == 5 && !bDropped)
                         {
                             bDropped = true;
                             Frame().OnFilesDropped({QString::fromStdString(early)});
                         }
                     });
    CFileDialogs::SetFolderHook(
        [&](const QString&) { return std::optional<QString>(QString::fromStdString(work.File("many"))); });
    Action(ECommand::AddFolder)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Frame().GetAddQueue().IsBusy(); }, 120000));
    ASSERT_TRUE(TestUtil::WaitForChecks(Frame().GetView()->Queue()));
    ASSERT_TRUE(bDropped);
    expected.push_back({early, CAddProblem::EKind::AlreadyListed});
    EXPECT_EQ(hooks.Messages(),
              std::vector<std::string>{"warning:" + CConvertQueue::AddProblemsText(expected)});
    // The early file, the numbered files and locked.pdf. Files with problems are listed too, and
    // the second early.pdf is not.
    EXPECT_EQ(Queued().size(), 1u + CFileAddQueue::kManyFiles + 5 + 1);

    CConvertQueue& queue = Frame().GetView()->Queue();
    queue.RebuildConvertList();
    // Six rows are unchecked: locked.pdf and the invalid files at 3, 13, 23, 33 and 43. The six
    // holds while the loop makes 44 to 53 files, so changing kManyFiles beyond that means changing
    // it here.
    EXPECT_EQ(queue.GetConvertList().size(), 1u + CFileAddQueue::kManyFiles + 5 + 1 - 6);
}

// The status bar shows the path of the row clicked last until that row goes.
TEST_F(MainFrameTest, TheStatusBarForgetsARemovedRow)
{
    Frame().GetView()->AddFile(Copy("latin", "a.pdf"));
    auto* pane = Frame().findChild<QLabel*>(QStringLiteral("MessagePane"));
    CXListCtrl& list = Frame().GetView()->List();
    // The click also makes the row the current one, so Remove, triggered below, is enabled and
    // acts on it.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.GetCellRect(0, COL_FILE_NAME).center());
    EXPECT_EQ(pane->text().toStdString(), work.File("a.pdf"));
    Action(ECommand::Remove)->trigger();
    EXPECT_EQ(pane->text(), "Ready");
}

// ---- The desktop shell: closing and quitting, settings kept as they change, the output folder,
// files forwarded by a later start, and what the program answers without a window.

TEST_F(MainFrameTest, ClosingWithFilesNeverConvertedAsksFirst)
{
    const struct
    {
        const char* what;
        const char* fixture; // the file in the list; none when empty
        bool bAnswer;
        bool bByKey; // Ctrl+Q, else the window's close button
        bool bAsks;
        bool bCloses;
    } cases[] = {
        {"empty list", "", false, true, false, true},
        {"unconverted, No", "latin", false, false, true, false},
        {"unconverted, No, Ctrl+Q", "latin", false, true, true, false},
        {"unconverted, Yes, Ctrl+Q", "latin", true, true, true, true},
        {"only a file that cannot be converted", "nocopy", false, false, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        frame.reset();
        if (*c.fixture)
            Frame().GetView()->AddFile(Copy(c.fixture, std::string(c.fixture) + ".pdf"));
        // Until the checks have ended, a file that may not be converted is not yet known as one,
        // and closing could still ask about it.
        ASSERT_TRUE(TestUtil::WaitForChecks(Frame().GetView()->Queue()));
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        hooks.Clear();
        // Set only now, after the old window has gone and the new one is ready, so the answer
        // applies to the question of this row alone. In the last row it is No, which would keep
        // the window open if a question came.
        hooks.bAnswerYes = c.bAnswer;
        if (c.bByKey)
            QTest::keyClick(&Frame(), Qt::Key_Q, Qt::ControlModifier);
        else
            Frame().close();
        EXPECT_EQ(hooks.Questions(),
                  c.bAsks ? std::vector<std::string>{"Close Vorlix PDF to Text? Some files in the list "
                                                     "have not been converted yet."}
                          : std::vector<std::string>{});
        EXPECT_EQ(Frame().isVisible(), !c.bCloses);
    }
}

// A setting is in Settings.ini as soon as it changes, so a program that ends without its exit
// steps loses nothing; a settings file that could not be read stays as it is.
TEST_F(MainFrameTest, SettingsAreWrittenAsTheyChange)
{
    const std::string settings = data.File("Settings.ini");
    const std::string folder = work.File("texts");
    std::filesystem::create_directory(folder);
    CFileDialogs::SetFolderHook([&](const QString&)
                                { return std::optional(QString::fromStdString(folder)); });
    // Each row changes one thing through the window. The text is used to name a failing row; the
    // values themselves are compared all at once after the loop.
    const struct
    {
        const char* line;
        std::function<void()> change;
    } changes[] = {
        {"TextEncoding=7", [&] { Pick(Frame().m_pComboEncoding, 7); }},
        {"OutputPath=1", [&] { Pick(Frame().m_pComboOutputPath, 1); }},
        {"OpenResult=0", [&] { Action(ECommand::OpenResult)->trigger(); }},
        {"ConvertJobs=2", [&] { Pick(Frame().m_pComboJobs, 2); }},
        {"ConvertTimeout=600", [&] { Pick(Frame().m_pComboTimeLimit, 5); }},
        {"RecogniseText=1", [&] { Action(ECommand::RecogniseText)->trigger(); }},
        {"RecogniseLanguages=deu", [&] { Pick(Frame().m_pComboLanguages, 0); }},
        {"KeepFolderTree=1", [&] { Action(ECommand::KeepFolderTree)->trigger(); }},
        {"SkipUpToDate=1", [&] { Action(ECommand::SkipUpToDate)->trigger(); }},
        {"TextLayout=1", [&] { Pick(Frame().m_pComboTextLayout, 1); }},
        {"LineEnds=1", [&] { Pick(Frame().m_pComboLineEnds, 1); }},
        {"PageBreaks=0", [&] { Action(ECommand::PageBreaks)->trigger(); }},
        {"PageArea=1", [&] { Pick(Frame().m_pComboPageArea, 1); }},
    };
    std::string before = TestUtil::ReadFile(settings);
    for (const auto& c : changes)
    {
        SCOPED_TRACE(c.line);
        c.change();
        const std::string now = TestUtil::ReadFile(settings);
        // The file must differ after each single step, which shows that the change was written
        // then and not together with a later one.
        EXPECT_NE(now, before);
        before = now;
    }
    EXPECT_EQ(before, "[General]\nTextEncoding=7\nOutputPath=1\nOpenResult=0\nSavePath=" + folder +
                          "\nConvertJobs=2\nConvertTimeout=600\nRecogniseText=1\nRecogniseLanguages=deu\n"
                          "KeepFolderTree=1\nSkipUpToDate=1\nTextLayout=1\nLineEnds=1\nPageBreaks=0\n"
                          "ByteOrderMark=0\nPageArea=1\n");
    // A byte-order mark is for UTF-8 alone: with encoding 7 (not UTF-8) it cannot be asked
    // for; with UTF-8 it can, and is kept.
    EXPECT_FALSE(Action(ECommand::ByteOrderMark)->isEnabled());
    Pick(Frame().m_pComboEncoding, 2);
    ASSERT_TRUE(Action(ECommand::ByteOrderMark)->isEnabled());
    Action(ECommand::ByteOrderMark)->trigger();
    EXPECT_NE(TestUtil::ReadFile(settings).find("ByteOrderMark=1\n"), std::string::npos);
    Pick(Frame().m_pComboEncoding, 7);
    // A folder picked when a run asks for one.
    std::filesystem::remove_all(folder);
    const std::string other = work.File("other");
    std::filesystem::create_directory(other);
    CFileDialogs::SetFolderHook([&](const QString&) { return std::optional(QString::fromStdString(other)); });
    Frame().GetView()->AddFile(Copy("latin", "a.pdf"));
    Frame().GetView()->SetRunDialog([](bool, int) {});
    Action(ECommand::StartConvert)->trigger();
    EXPECT_NE(TestUtil::ReadFile(settings).find("SavePath=" + other + "\n"), std::string::npos);

    // The same choice again leaves the file alone.
    struct stat st = {};
    ASSERT_EQ(::stat(settings.c_str(), &st), 0);
    Pick(Frame().m_pComboEncoding, 7);
    struct stat after = {};
    ASSERT_EQ(::stat(settings.c_str(), &after), 0);
    // A file that was written anew and moved into place would have another inode, even with the
    // same content and within the same second, which the time of change might not show.
    EXPECT_EQ(after.st_ino, st.st_ino);

    // A file that could not be read is never replaced.
    std::filesystem::remove(settings);
    // A folder under the name of the file makes reading fail whoever runs the test, while removed
    // permissions would not stop the superuser.
    std::filesystem::create_directory(settings);
    // The failed reading has to be known before the changes below are made, as it is what keeps
    // them from being written.
    app.LoadSettings();
    frame.reset();
    Pick(Frame().m_pComboEncoding, 5);
    Action(ECommand::OpenResult)->trigger();
    EXPECT_TRUE(std::filesystem::is_directory(settings));
}

// Cancelling the folder picker of Specific Path leaves a folder that is there, or goes back to
// the source folders: never a folder that would make every conversion fail.
TEST_F(MainFrameTest, ACancelledSpecificPathNeedsAFolderThatIsThere)
{
    const std::string kept = work.File("kept");
    std::filesystem::create_directory(kept);
    const struct
    {
        const char* what;
        std::string before;
        std::optional<std::string> picked;
        int nOutputPathAfter;
        std::string shown; // in the Output Path box
    } cases[] = {
        {"a fresh configuration's documents folder that is not there", work.File("Documents/"), std::nullopt,
         0, ""},
        {"no folder", "", std::nullopt, 0, ""},
        {"a folder that is there", kept, std::nullopt, 1, kept},
        {"the same, written with extra slashes", work.Path() + "/kept/", std::nullopt, 1, kept},
        {"a folder picked", "", work.Path() + "/kept//", 1, kept},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        app.m_nOutputPath = 0;
        app.m_strSavePath = c.before;
        frame.reset();
        CFileDialogs::SetFolderHook(
            [&](const QString&)
            { return c.picked ? std::optional(QString::fromStdString(*c.picked)) : std::nullopt; });
        // Chooses Specific Path from the source folders, which opens the picker. After a cancel
        // both the setting and the selection in the list have to go back when the stored folder
        // does not exist, or the list would show one thing and a run do another.
        Pick(Frame().m_pComboOutputPath, 1);
        EXPECT_EQ(app.m_nOutputPath, c.nOutputPathAfter);
        EXPECT_EQ(Frame().m_pComboOutputPath->GetCurSel(), c.nOutputPathAfter);
        EXPECT_EQ(Frame().m_pEditOutputPath->GetEditText().toStdString(), c.shown);
    }
}

// A later start hands over a file that is not a PDF, a protected one and a good one while the
// window shows messages about them: the window takes them all and lives on.
TEST_F(DesktopAppTest, ForwardedFilesWithProblemsAreAddedWhileTheirMessagesWait)
{
    std::vector<std::string> files;
    for (const char* fixture : {"invalid", "nocopy", "userpw", "latin"})
    {
        files.push_back(work.File(std::string(fixture) + ".pdf"));
        std::filesystem::copy_file(Fixtures::Path(fixture), files.back());
    }
    CDesktopApp app;
    ASSERT_TRUE(app.InitInstance({}));
    int nOpenWhileShown = 0;
    hooks.fnOnMessage = [&](const std::string&)
    {
        // Counts the connections of later starts still open while a message is up. None may be: a
        // start kept waiting until the user answers could not end.
        for (const QLocalSocket* socket : app.GetGuard()->findChildren<QLocalSocket*>())
            nOpenWhileShown += socket->state() == QLocalSocket::ConnectedState;
        // A box: a loop of its own until the user answers, while the later start ends.
        QEventLoop box;
        QTimer::singleShot(200, &box, &QEventLoop::quit);
        // A loop inside the handler, like that of a real message box. Forwarded files and ending
        // connections are therefore processed while the code that showed the message has not
        // returned yet.
        box.exec();
    };
    // The second round hands over the same files again while the first may still be busy with its
    // messages. The list must hold each of them once and in the same order.
    for (int round = 0; round < 2; ++round)
    {
        QStringList args;
        for (const std::string& file : files)
            args << QString::fromStdString(file);
        EXPECT_FALSE(StartAgain(args));
    }
    // The end of the add alone is not enough, as the messages follow the checks of the documents.
    // Waiting for both keeps the comparison below from coming too early.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !app.GetMainFrame()->GetAddQueue().IsBusy() && hooks.Messages().size() >= 2; }, 30000));
    EXPECT_EQ(Queued(app), files);
    std::string shown;
    for (const std::string& message : hooks.Messages())
        shown += message + "\n";
    for (const char* problem : {"invalid.pdf", "nocopy.pdf"})
        EXPECT_NE(shown.find(problem), std::string::npos) << problem;
    EXPECT_EQ(nOpenWhileShown, 0);
    EXPECT_TRUE(app.GetMainFrame()->isVisible());
}

// The window program answers --help and --version on standard output, without a display and
// without the claim of the copy that runs.
TEST(DesktopProgramTest, HelpAndVersionNeedNoWindow)
{
    CTestFolder runtime;
    CScopedEnvironment env;
    env.Set("QT_QPA_PLATFORM", "no-such-platform"); // a window would end the program
    env.Set("XDG_RUNTIME_DIR", runtime.Path());
    // The built program is run as a process of its own, because the answers have to come before a
    // platform plug-in is loaded, and the test's process has one already.
    const std::string program = TestUtil::BinFolder() + "vorlix-pdf-to-text";
    const std::string settings =
        std::string(std::getenv("XDG_CONFIG_HOME")) + "/VorlixPDF/Vorlix PDF to Text/";
    const struct
    {
        std::vector<std::string> args;
        std::string pattern;
    } cases[] = {
        {{"--help"},
         "^Usage: vorlix-pdf-to-text \\[FILE\\.\\.\\.\\]\n[\\s\\S]*--help[\\s\\S]*--version[\\s\\S]*" +
             QRegularExpression::escape(QString::fromStdString(settings + "Settings.ini\n")).toStdString()},
        {{"--version"},
         "^vorlix-pdf-to-text [0-9]+\\.[0-9]+[.0-9]* \\(Vorlix PDF to Text, text engine " +
             QRegularExpression::escape(QString::fromStdString(CEngineVersion::Text())).toStdString() +
             "\\)\nLicense GPLv3\\+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>\\.\n"
             "This is free software: you are free to change and redistribute it\\.\n"
             "There is NO WARRANTY, to the extent permitted by law\\.\n$"},
        {{"a.pdf", "--version"}, "^vorlix-pdf-to-text "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.args.back());
        // The process takes over the environment set above. Nothing may appear on the error
        // output, which a failed start of the platform would fill.
        const CProcessResult result = TestUtil::RunProgram(program, c.args);
        EXPECT_EQ(result.nExit, 0);
        EXPECT_EQ(result.strErr, "");
        // The patterns use [\s\S] where several lines may lie between, since a dot does not match
        // a line end. The one for "a.pdf" and "--version" checks the beginning only: the option is
        // answered although a file was named before it.
        EXPECT_TRUE(QRegularExpression(QString::fromStdString(c.pattern))
                        .match(QString::fromStdString(result.strOut))
                        .hasMatch())
            << result.strOut;
    }
    // Nothing was left in the runtime folder, so neither call took part in the single-instance
    // claim.
    EXPECT_TRUE(std::filesystem::is_empty(runtime.Path()));
}

// F3 and the ribbon's box show and hide the preview pane, which follows the selected row from
// its Begin Page; whether it is shown is kept for the next start.
TEST_F(MainFrameTest, ThePreviewPaneFollowsTheSelectedRowAndIsKept)
{
    const std::string a = Copy("pages12", "a.pdf");
    Frame().GetView()->AddFile(a);
    ASSERT_TRUE(TestUtil::WaitForChecks(Frame().GetView()->Queue()));
    // The page is set before the row is selected, so the first page the pane shows is the fifth
    // and not the first.
    Frame().GetView()->Queue().SetBeginPage(0, "5");
    CPreviewPane* pane = Frame().GetPreview();
    EXPECT_TRUE(pane->isHidden());
    EXPECT_FALSE(Action(ECommand::PreviewPane)->isChecked());
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    QTest::keyClick(&Frame(), Qt::Key_F3);
    EXPECT_TRUE(pane->isVisible());
    EXPECT_TRUE(Action(ECommand::PreviewPane)->isChecked());

    // Set up before the row is selected, so a page that is ready very quickly is still recorded.
    QSignalSpy shown(pane, &CPreviewPane::PageShown);
    Frame().GetView()->List().SetCurrentRow(0);
    ASSERT_TRUE(shown.wait(60000));
    EXPECT_EQ(pane->GetPath(), a);
    EXPECT_EQ(pane->GetPage(), 5);
    // The text of the page itself is checked as well, since the page number could be right while
    // another page is drawn.
    EXPECT_TRUE(pane->GetShownText().contains(QStringLiteral("Page 5")));

    // Three windows follow one another over the same stored state: the second opens with the pane
    // shown, hides it, and the third opens without it.
    frame.reset();
    EXPECT_TRUE(Frame().GetPreview()->isVisible());
    Action(ECommand::PreviewPane)->trigger();
    EXPECT_TRUE(Frame().GetPreview()->isHidden());
    frame.reset();
    EXPECT_TRUE(Frame().GetPreview()->isHidden());
}

// The languages box ticks the current choice's languages, and OK takes one at least.
TEST(DialogLanguagesTest, TicksTheCurrentChoiceAndNeedsOneLanguage)
{
    // The current choice is given as "rus+eng", but the result below is "eng+rus": the languages
    // come out in the order of the list and not in the order they were given.
    CDialogLanguages box({"deu", "eng", "rus"}, "rus+eng");
    QListWidget* list = box.List();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), "German");
    EXPECT_EQ(box.GetLanguages(), "eng+rus");
    auto* buttons = box.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    // Removes both ticks, those of eng and rus, which leaves none. OK has to go out at once and
    // come back with the first tick, so the box cannot return an empty choice through it.
    list->item(1)->setCheckState(Qt::Unchecked);
    list->item(2)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(buttons->button(QDialogButtonBox::Ok)->isEnabled());
    list->item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(buttons->button(QDialogButtonBox::Ok)->isEnabled());
    EXPECT_EQ(box.GetLanguages(), "deu");
}
