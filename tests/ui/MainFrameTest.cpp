#include "ui/MainFrame.h"
#include "app/RecentFileList.h"
#include "app/VorlixRIV2AzovApp.h"
#include "controls/RibbonApplicationButton.h"
#include "controls/RibbonBar.h"
#include "controls/RibbonComboBox.h"
#include "controls/RibbonEdit.h"
#include "controls/RibbonElement.h"
#include "controls/XEdit.h"
#include "controls/XListCtrl.h"
#include "platform/FileDialogs.h"
#include "platform/MessageService.h"
#include "platform/ShellService.h"
#include "support/Fixtures.h"
#include "support/TestFolders.h"
#include "ui/CommandIds.h"
#include "ui/DesktopApp.h"
#include "ui/VorlixRIV2AzovView.h"

#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
std::string ConfigHome()
{
    return std::string(std::getenv("XDG_CONFIG_HOME")) + "/";
}

void ClearStoredState()
{
    std::filesystem::remove_all(ConfigHome() + "VorlixPDF");
}

class MainFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClearStoredState();
        TestUtil::PrepareApp(app, data.Path());
        CMessageService::SetHook(
            [this](const std::string& text, CMessageService::Icon icon)
            { messages.push_back((icon == CMessageService::Icon::Warning ? "warning:" : "") + text); });
        CShellService::SetHook(
            [this](CShellService::Verb, const std::string& path)
            {
                opened.push_back(path);
                return true;
            });
    }
    void TearDown() override
    {
        frame.reset();
        CMessageService::SetHook({});
        CShellService::SetHook({});
        CFileDialogs::SetOpenHook({});
        CFileDialogs::SetFolderHook({});
    }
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
        const std::string path = work.File(strName);
        if (!TestUtil::Exists(path))
            std::filesystem::copy_file(Fixtures::Path(strFixture), path);
        return path;
    }
    std::vector<std::string> Queued() { return Frame().GetView()->Queue().m_arrSourcePaths; }
    // Enabled states of one command in the ribbon (all its elements) and the list's menu.
    std::vector<bool> States(int nID)
    {
        Frame().UpdateCommandStates();
        std::vector<bool> states;
        for (CRibbonElement* element : Frame().GetRibbon()->FindByID(nID))
            states.push_back(element->isEnabled());
        std::unique_ptr<QMenu> menu(Frame().GetView()->CreateContextMenu(nullptr));
        for (QAction* action : menu->actions())
            if (action->data().toInt() == nID)
                states.push_back(action->isEnabled());
        return states;
    }

    CTestFolder data, work;
    CVorlixRIV2AzovApp app;
    CRecentFileList recent;
    std::unique_ptr<CMainFrame> frame;
    std::vector<std::string> messages, opened;
};
} // namespace

TEST_F(MainFrameTest, TheWindowAsItOpens)
{
    app.m_nOutputPath = 1;
    app.m_strSavePath = "/home/me/Texts";
    EXPECT_EQ(Frame().windowTitle(), "Vorlix PDF to Text");
    EXPECT_EQ(Frame().minimumSize(), QSize(800, 600));
    EXPECT_EQ(Frame().m_pComboEncoding->GetCount(), 18);
    EXPECT_EQ(Frame().m_pComboEncoding->GetCurSel(), 0);
    EXPECT_EQ(Frame().m_pEditOutputPath->GetEditText(), "/home/me/Texts");
    EXPECT_EQ(Frame().m_pEditOutputPath->GetToolTipText(), "/home/me/Texts");
    EXPECT_EQ(Frame().m_pEditOutputPath->GetDescription(), "/home/me/Texts");
    EXPECT_EQ(Frame().GetView()->List().GetEmptyText(), "Please Add PDF Files to Convert.");
    EXPECT_EQ(QSettings("VorlixPDF", "Vorlix PDF to Text").value("Workspace/ApplicationLook").toInt(), 215);
}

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
    frame.reset();
    app.m_nTextEncoding = -1;
    EXPECT_EQ(Frame().m_pComboEncoding->GetCurSel(), -1);
}

TEST_F(MainFrameTest, OptionCommandsChangeTheSettings)
{
    Frame().m_pComboEncoding->SelectItem(7);
    Frame().OnCommand(ID_OPTIONS_COMBO_ENCODING);
    EXPECT_EQ(app.m_nTextEncoding, 7);

    app.m_strSavePath = "/old";
    CFileDialogs::SetFolderHook(
        [](const QString& start) -> std::optional<QString>
        {
            EXPECT_EQ(start, "/old");
            return QStringLiteral("/picked folder");
        });
    Frame().m_pComboOutputPath->SelectItem(1);
    Frame().OnCommand(ID_OPTIONS_COMBO_OUTPUT_PATH);
    EXPECT_EQ(app.m_nOutputPath, 1);
    EXPECT_EQ(app.m_strSavePath, "/picked folder");
    EXPECT_EQ(Frame().m_pEditOutputPath->GetEditText(), "/picked folder");

    // Picking it again and cancelling keeps the folder and shows it.
    CFileDialogs::SetFolderHook([](const QString&) { return std::optional<QString>(); });
    Frame().OnCommand(ID_OPTIONS_COMBO_OUTPUT_PATH);
    EXPECT_EQ(app.m_nOutputPath, 1);
    EXPECT_EQ(app.m_strSavePath, "/picked folder");
    EXPECT_EQ(Frame().m_pEditOutputPath->GetEditText(), "/picked folder");

    Frame().m_pComboOutputPath->SelectItem(0);
    Frame().OnCommand(ID_OPTIONS_COMBO_OUTPUT_PATH);
    EXPECT_EQ(app.m_nOutputPath, 0);
    EXPECT_EQ(Frame().m_pEditOutputPath->GetEditText(), "");
    EXPECT_EQ(app.m_strSavePath, "/picked folder");

    for (int first : {1, 0})
    {
        app.m_nOpenResult = first;
        Frame().OnCommand(ID_OPTIONS_CHECK_OPEN_RESULT);
        EXPECT_EQ(app.m_nOpenResult, 1 - first);
        Frame().UpdateCommandStates();
        EXPECT_EQ(Frame().GetRibbon()->FindByID(ID_OPTIONS_CHECK_OPEN_RESULT).value(0)->IsChecked(),
                  first == 0);
        Frame().OnCommand(ID_OPTIONS_CHECK_OPEN_RESULT);
        EXPECT_EQ(app.m_nOpenResult, first);
    }
}

TEST_F(MainFrameTest, OpenPdfAddsThePdfFilesInOrder)
{
    const std::string a = Copy("latin", "a.pdf"), b = Copy("latin", "b.PDF"), c = Copy("latin", "c.txt");
    CFileDialogs::SetOpenHook(
        [&] {
            return QStringList{QString::fromStdString(a), QString::fromStdString(b),
                               QString::fromStdString(c)};
        });
    Frame().OnCommand(ID_FILE_OPEN);
    EXPECT_EQ(Queued(), (std::vector<std::string>{a, b}));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Frame().GetView()->List().GetEmptyText(), "Loading your PDF files...");
    Frame().OnCommand(ID_FILE_REMOVE_ALL);
    EXPECT_EQ(Frame().GetView()->List().GetEmptyText(), "Loading your PDF files...");

    // A cancelled dialog changes nothing.
    CFileDialogs::SetOpenHook([] { return QStringList(); });
    frame.reset();
    Frame().OnCommand(ID_FILE_OPEN);
    EXPECT_EQ(Frame().GetView()->List().GetEmptyText(), "Please Add PDF Files to Convert.");
}

TEST_F(MainFrameTest, DroppedFilesAreFilteredByTheEndOfTheirName)
{
    std::filesystem::create_directory(work.File("Docs.pdf"));
    const std::string x = Copy("latin", "x.pdf"), notes = Copy("latin", "notes_pdf"),
                      txt = Copy("latin", "r.pdf.txt");
    Frame().OnFilesDropped({QString::fromStdString(work.File("Docs.pdf")), QString::fromStdString(x),
                            QString::fromStdString(notes), QString::fromStdString(txt)});
    EXPECT_EQ(Queued(), (std::vector<std::string>{x, notes}));
    Frame().OnFilesDropped({QString::fromStdString(x)});
    EXPECT_EQ(Queued().size(), 2u);
    EXPECT_EQ(messages, std::vector<std::string>{"warning:" + x + "\nhas been added."});

    // The same through a real drop of file URLs.
    const std::string y = Copy("latin", "y.pdf");
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(y))});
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
    recent.Add(text);
    recent.Add(upper);
    Frame().OnCommand(ID_FILE_MRU_FILE1 + 1); // notes.txt
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(Frame().GetView()->List().GetEmptyText(), "Loading your PDF files...");
    Frame().OnCommand(ID_FILE_MRU_FILE1);
    EXPECT_EQ(Queued(), std::vector<std::string>{upper});
    EXPECT_EQ(recent.GetEntry(0), upper);
    // Already queued: the warning, and the order of the list stays.
    recent.Add(text);
    Frame().OnCommand(ID_FILE_MRU_FILE1 + 1);
    EXPECT_EQ(messages, std::vector<std::string>{"warning:" + upper + "\nhas been added."});
    CRecentFileList reloaded;
    EXPECT_EQ(reloaded.GetEntry(0), text);
}

TEST_F(MainFrameTest, ListCommandsAreEnabledAlikeEverywhere)
{
    EXPECT_EQ(States(ID_FILE_REMOVE), (std::vector<bool>{false, false}));
    EXPECT_EQ(States(ID_FILE_REMOVE_ALL), (std::vector<bool>{false, false}));
    EXPECT_EQ(States(ID_FILE_CONVERT_START),
              (std::vector<bool>{false, false, false})); // ribbon, app menu, list menu
    EXPECT_EQ(States(ID_FILE_CONVERT_STOP), (std::vector<bool>{true}));

    Frame().GetView()->AddFile(Copy("latin", "a.pdf"));
    EXPECT_EQ(States(ID_FILE_REMOVE), (std::vector<bool>{false, false}));
    EXPECT_EQ(States(ID_FILE_REMOVE_ALL), (std::vector<bool>{true, true}));
    EXPECT_EQ(States(ID_FILE_CONVERT_START), (std::vector<bool>{true, true, true}));
    Frame().GetView()->List().setCurrentItem(Frame().GetView()->List().topLevelItem(0));
    EXPECT_EQ(States(ID_FILE_REMOVE), (std::vector<bool>{true, true}));
    Frame().GetView()->List().SetCellCheckbox(0, 0, 1);
    EXPECT_EQ(States(ID_FILE_CONVERT_START), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Frame().windowTitle(), "Vorlix PDF to Text");
}

TEST_F(MainFrameTest, TheChosenLookIsStoredAndRestored)
{
    const auto marked = [this]
    {
        std::vector<int> ids;
        Frame().UpdateCommandStates();
        for (QAction* action : Frame().GetStyleMenu()->actions())
            if (action->isChecked())
                ids.push_back(action->data().toInt());
        return ids;
    };
    EXPECT_EQ(marked(), std::vector<int>{215});
    Frame().OnCommand(ID_VIEW_APPLOOK_OFF_2007_BLACK);
    EXPECT_EQ(marked(), std::vector<int>{216});
    EXPECT_EQ(QSettings("VorlixPDF", "Vorlix PDF to Text").value("Workspace/ApplicationLook").toInt(), 216);
    const QPalette black = QApplication::palette();
    frame.reset();
    EXPECT_EQ(Frame().GetApplicationLook(), 216);
    EXPECT_EQ(marked(), std::vector<int>{216});
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), black.color(QPalette::Window));

    // A stored older look, or an unknown one, marks nothing.
    for (int stored : {207, 0})
    {
        QSettings("VorlixPDF", "Vorlix PDF to Text").setValue("Workspace/ApplicationLook", stored);
        frame.reset();
        EXPECT_TRUE(marked().empty()) << stored;
    }
    Frame().OnCommand(ID_VIEW_APPLOOK_OFF_2007_BLUE);
}

TEST_F(MainFrameTest, HelpCommandsOpenTheirAddresses)
{
    for (int id : {ID_HELP_ONLINE_HELP, ID_HELP_SUPPORT_EMAIL, ID_HELP_CHECK_UPDATE, ID_HELP_HOMEPAGE})
        Frame().OnCommand(id);
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(opened[0].rfind("file://", 0), 0u);
    EXPECT_NE(opened[0].find("/help/help-pdf-to-text.html"), std::string::npos);
    EXPECT_EQ(opened[1].rfind("mailto:", 0), 0u);
    EXPECT_NE(opened[2].find("/help/pdf-to-text.html"), std::string::npos);
    EXPECT_NE(opened[3].find("/help/index.html"), std::string::npos);
    for (const std::string& page : {opened[0], opened[2], opened[3]})
        EXPECT_TRUE(TestUtil::Exists(QUrl(QString::fromStdString(page)).toLocalFile().toStdString())) << page;
}

TEST(DesktopAppTest, StartAndExitKeepTheSettingsAndTheCommandLineFile)
{
    ClearStoredState();
    CTestFolder work;
    std::filesystem::copy_file(Fixtures::Path("latin"), work.File("named.pdf"));
    {
        CDesktopApp app;
        ASSERT_TRUE(app.InitInstance({QString::fromStdString(work.File("named.pdf"))}));
        EXPECT_TRUE(app.GetMainFrame()->GetView()->Queue().m_arrSourcePaths.empty());
        EXPECT_EQ(app.GetRecentFileList().GetEntry(0), work.File("named.pdf"));
        // A second start of the same program finds this one.
        CDesktopApp second;
        EXPECT_FALSE(second.InitInstance({}));
        app.m_nTextEncoding = 18;
        app.m_nOutputPath = 1;
        app.m_strSavePath = "/out";
        app.m_nOpenResult = 0;
        app.ExitInstance();
    }
    const std::string settings = ConfigHome() + "VorlixPDF/Vorlix PDF to Text/Settings.ini";
    EXPECT_EQ(TestUtil::ReadFile(settings),
              "[General]\nTextEncoding=18\nOutputPath=1\nOpenResult=0\nSavePath=/out\n");
    CDesktopApp again;
    ASSERT_TRUE(again.InitInstance({}));
    EXPECT_EQ(again.m_nTextEncoding, 18);
    EXPECT_EQ(again.GetMainFrame()->m_pComboEncoding->GetCurSel(), 1);
    EXPECT_EQ(again.m_strSavePath, "/out");
}

// A user's session: start, add three files (one protected), pick UTF-8 and a folder,
// convert, and find everything as left after a restart.
TEST(DesktopAppTest, EndToEndAsAUser)
{
    ClearStoredState();
    CTestFolder in, out;
    std::vector<std::string> messages, opened;
    CMessageService::SetHook([&](const std::string& text, CMessageService::Icon)
                             { messages.push_back(text); });
    CShellService::SetHook(
        [&](CShellService::Verb, const std::string& path)
        {
            opened.push_back(path);
            return true;
        });
    QStringList picked;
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
        frame.OnCommand(ID_FILE_OPEN);
        frame.m_pComboEncoding->SelectItem(2);
        frame.OnCommand(ID_OPTIONS_COMBO_ENCODING);
        const QString folder = QString::fromStdString(out.Path()).chopped(1); // as the picker gives it
        CFileDialogs::SetFolderHook([&](const QString&) { return std::optional<QString>(folder); });
        frame.m_pComboOutputPath->SelectItem(1);
        frame.OnCommand(ID_OPTIONS_COMBO_OUTPUT_PATH);
        ASSERT_TRUE(frame.IsCommandEnabled(ID_FILE_CONVERT_START));
        frame.OnCommand(ID_FILE_CONVERT_START);
        frame.close();
        app.ExitInstance();
    }
    CFileDialogs::SetOpenHook({});
    CFileDialogs::SetFolderHook({});
    const std::string copyMessage = "Copying of text from this document is not allowed.";
    EXPECT_EQ(messages,
              (std::vector<std::string>{copyMessage, copyMessage})); // when added, and when converted
    EXPECT_EQ(TestUtil::ReadFile(out.Path() + "report.txt"),
              TestUtil::ReferenceText(in.File("report.pdf"), "UTF-8", 1, 12));
    EXPECT_EQ(TestUtil::ReadFile(out.Path() + "nihongo.txt"),
              TestUtil::ReferenceText(in.File("nihongo.pdf"), "UTF-8", 1, 1));
    EXPECT_FALSE(TestUtil::Exists(out.Path() + "locked.txt"));
    EXPECT_EQ(opened, std::vector<std::string>{out.Path() + "/"}); // the folder of the first result

    CDesktopApp restarted;
    ASSERT_TRUE(restarted.InitInstance({}));
    EXPECT_EQ(restarted.m_nTextEncoding, 2);
    EXPECT_EQ(restarted.m_nOutputPath, 1);
    EXPECT_EQ(restarted.m_strSavePath + "/", out.Path());
    EXPECT_EQ(restarted.GetMainFrame()->m_pEditOutputPath->GetEditText().toStdString() + "/", out.Path());
    EXPECT_EQ(restarted.GetRecentFileList().GetEntry(0), in.File("nihongo.pdf"));
    CMessageService::SetHook({});
    CShellService::SetHook({});
}
