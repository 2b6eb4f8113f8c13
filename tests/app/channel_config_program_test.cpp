// Edit > Channels Configuration... through the assembled program, offscreen: the
// super user logs in with "default.dmo" and the simulator's demonstration
// channels, renames a frequency on the Aliases page in place, and the name
// reaches the channel record, the channel control's title and the saved file.
// Screenshot for people: build/channel_sheet_aliases.png.

#include "app/demo_config_builder.h"
#include "app/wiring.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "dialogs/ui/channel_alias_page.h"
#include "dialogs/ui/channel_config_sheet.h"
#include "foundation/console_folders.h"
#include "foundation/password_digest.h"
#include "pageobjects/ui/channel_object_view.h"
#include "pageobjects/ui/list_ctrl.h"
#include "platform/registry_store.h"
#include "shell/message_box_style.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/help_window.h"
#include "shell/ui/login_dialog.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"
#include "simulator/demo_accounts.h"
#include "tests/app/program_session_fixture.h"
#include "tests/shell/ui/menu_commands.h"
#include "tests/shell/ui/modal_driver.h"
#include "tests/support/recording_sound_output.h"
#include "tests/support/test_support.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTextStream>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTreeWidget>

#include <algorithm>
#include <functional>

using dialogs::ChannelAliasPage;
using dialogs::ChannelConfigSheet;

namespace {

const char kUser[] = "QUARTZSUPER";
const char kPassword[] = "quartz-lattice-7";
constexpr int kPoliceMain = 25;

QString ShippedFile(const QString& name) {
    return testsupport::buildDir() + QStringLiteral("/app/Configurations/") + name;
}

class ChannelConfigProgramTest : public ProgramSessionTest {
protected:
    void SetUp() override {
        ProgramSessionTest::SetUp();
        platform::RegistryStore store(dir.file("registry"));
        ASSERT_EQ(store.writeString(kDataPathKey, {}, dir.file("data")), platform::RegStatus::Ok);
        ASSERT_EQ(store.writeString(kExePathKey, {}, testsupport::buildDir() + QStringLiteral("/app")),
                  platform::RegStatus::Ok);
        configFolder = GetConsoleFolder(kFolderConfigFiles);
        ASSERT_TRUE(QDir().mkpath(configFolder));
        ASSERT_TRUE(QFile::copy(ShippedFile(QStringLiteral("default.dmo")), configFolder + "/default.dmo"));
        MakeProgram(kUser, kPassword, true);
        if (HasFatalFailure())
            return;
        LogIn();
    }

    void RunPosted() {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::sendPostedEvents();
    }
    void LogIn() {
        testsupport::WhenModal([](QWidget* dialog) {
            TypeAndLogin(dialog, kUser, kPassword);
            auto* list = static_cast<QTreeWidget*>(Control(dialog, LoginDialog::IDC_FILE_LIST));
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                if (list->topLevelItem(i)->text(0) != QLatin1String("default.dmo"))
                    continue;
                const QPoint at = list->visualItemRect(list->topLevelItem(i)).center();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            }
            if (dialog->isVisible())
                static_cast<QDialog*>(dialog)->done(LoginDialog::kResultExit);
        });
        for (int i = 0; i < 64; ++i)
            msgbox::QueueAnswer(IDOK);
        shell::PostWindowMessage(frame, WM_STARTLOGIN);
        RunPosted();
        msgbox::ResetAnswerQueue();
        ASSERT_EQ(g_ConfigState, 3);
        g_bAllowLayoutReconfig = 1;
        doc->SetConfigModified(false);
    }

    QAction* ShownMenuItem(int command) const {
        QAction* item = testsupport::FindMenuCommand(frame, command);
        for (QMenu* menu : frame->menuBar()->findChildren<QMenu*>()) {
            if (item && menu->actions().contains(item))
                emit menu->aboutToShow();
        }
        return item;
    }
    // Runs Edit > Channels Configuration... from its menu item, with action inside the sheet.
    void EditChannels(const std::function<void(ChannelConfigSheet*)>& action) {
        QAction* item = ShownMenuItem(ID_CHANNELS_CONFIGURATION);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        bool ran = false;
        testsupport::WhenModal([&](QWidget* dialog) {
            ran = true;
            auto* sheet = qobject_cast<ChannelConfigSheet*>(dialog);
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(g_pChannelConfigSheet, dialog);
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            action(sheet);
        });
        item->trigger();
        EXPECT_TRUE(ran);
        EXPECT_EQ(g_pChannelConfigSheet, nullptr);
    }
    // Shows the Aliases page and answers it.
    static ChannelAliasPage* ShowAliases(ChannelConfigSheet* sheet) {
        auto* page = static_cast<ChannelAliasPage*>(sheet->Page(ChannelConfigSheet::kAliasesPage));
        for (int i = 0; i < sheet->GetPageCount(); ++i) {
            if (sheet->GetPage(i) == page)
                sheet->SetActivePage(i);
        }
        return page;
    }
    static ListCtrl* Channels(ChannelAliasPage* page) {
        return page->control<ListCtrl>(ChannelAliasPage::kChannelListId);
    }
    static ListCtrl* Aliases(ChannelAliasPage* page) {
        return page->control<ListCtrl>(ChannelAliasPage::kAliasListId);
    }
    // Clicks the channel list's row of this channel name.
    static void SelectChannel(ChannelAliasPage* page, const QString& name) {
        ListCtrl* list = Channels(page);
        for (int row = 0; row < list->GetItemCount(); ++row) {
            if (list->GetItemText(row, 0) != name)
                continue;
            list->scrollToItem(list->topLevelItem(row));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->topLevelItem(row)).center());
            return;
        }
        ADD_FAILURE() << "no row " << name.toStdString();
    }
    // Renames alias row as the operator does: select it, Insert, type, Enter.
    static void Rename(ChannelAliasPage* page, int row, const QString& typed) {
        ListCtrl* list = Aliases(page);
        const QRect at = list->visualItemRect(list->topLevelItem(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
        QTest::keyClick(list, Qt::Key_Insert);
        QPointer<QLineEdit> editor = list->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        // The list commits and closes the editor after the key, then the page may warn.
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor.isNull(); }, 2000));
        QCoreApplication::processEvents();
    }
    ChannelObjectDbase* PoliceMain() const {
        return dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, kPoliceMain));
    }
    ChannelObjectView* PoliceMainView() const {
        for (TabPage* page : doc->Pages()) {
            if (auto* view = qobject_cast<ChannelObjectView*>(page->FindObject(RT_CHANNEL, kPoliceMain)))
                return view;
        }
        return nullptr;
    }
    // The lines of the channel's section in the saved file.
    QStringList SavedChannelSection() const {
        QFile file(doc->Path());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QTextStream in(&file);
        const QStringList lines = in.readAll().split(QRegularExpression(QStringLiteral("\r?\n")));
        QStringList section;
        for (int i = 0; i + 1 < lines.size(); ++i) {
            if (!lines[i].startsWith(QLatin1String("[CHANNEL_DATABASE_OBJECT_")) ||
                lines[i + 1] != QString::number(kPoliceMain))
                continue;
            for (int j = i + 1; j < lines.size() && !lines[j].startsWith(QLatin1String("[CHANNEL_DATABASE"));
                 ++j)
                section << lines[j];
        }
        return section;
    }

    TavroDemoCOPSimulator::ScopedRecordingSound sound;
    QString configFolder;
};

TEST_F(ChannelConfigProgramTest, TheCommandOpensTheSheetOnlyWhileLayoutIsAllowed) {
    g_bAllowLayoutReconfig = 0;
    QAction* item = ShownMenuItem(ID_CHANNELS_CONFIGURATION);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isEnabled());
    // A sheet opened here would wait for ever and fail the test at its time limit.
    shell::PostWindowMessage(frame, WM_COMMAND, ID_CHANNELS_CONFIGURATION, 0);
    RunPosted();
    EXPECT_EQ(g_pChannelConfigSheet, nullptr);

    g_bAllowLayoutReconfig = 1;
    EditChannels([](ChannelConfigSheet* sheet) {
        EXPECT_EQ(sheet->m_nCurrentRow, -1);
        EXPECT_EQ(sheet->GetPage(0), sheet->Page(ChannelConfigSheet::kControlsPage)
                                         ? sheet->Page(ChannelConfigSheet::kControlsPage)
                                         : sheet->Page(ChannelConfigSheet::kAliasesPage));
        ChannelAliasPage* page = ShowAliases(sheet);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Channels Configuration - Aliases page"));
        EXPECT_GT(Channels(page)->GetItemCount(), 10);
        EXPECT_FALSE(Aliases(page)->isEnabled());  // no channel selected yet
        QTest::keyClick(sheet, Qt::Key_Escape);
    });
}

TEST_F(ChannelConfigProgramTest, AFrequencyRenamedInPlaceReachesTheRecordTheTitleAndTheSavedFile) {
    ChannelObjectDbase* record = PoliceMain();
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->GetName(), QStringLiteral("Police Main"));
    ChannelObjectView* view = PoliceMainView();
    ASSERT_NE(view, nullptr);
    // With its up and down buttons on the frequencies the title shows the current frequency's name.
    record->SetUpDownFunction(0, UPDOWN_FREQUENCY);
    view->UpdateView(255);
    const auto& titles = view->TitleTexts();
    ASSERT_NE(std::find(titles.begin(), titles.end(), QStringLiteral("Frequency 1")), titles.end());
    EditChannels([&](ChannelConfigSheet* sheet) {
        ChannelAliasPage* page = ShowAliases(sheet);
        ASSERT_NE(page, nullptr);
        SelectChannel(page, QStringLiteral("Police Main"));
        EXPECT_EQ(sheet->m_nCurrentRow, Channels(page)->GetSelectedRow());
        ASSERT_EQ(page->ShownKind(), ALIAS_FREQUENCY);
        ASSERT_TRUE(Aliases(page)->isEnabled());
        ASSERT_EQ(Aliases(page)->GetItemText(0, 1), QStringLiteral("Frequency 1"));
        Rename(page, 0, QStringLiteral("Harbour"));
        EXPECT_EQ(Aliases(page)->GetItemText(0, 0), QStringLiteral("Harbour"));
        EXPECT_EQ(record->GetInterface(0)->m_frequencyNames[0], QStringLiteral("Frequency 1"));  // not yet
        sheet->grab().save(testsupport::buildDir() + QStringLiteral("/channel_sheet_aliases.png"));
        QTest::mouseClick(sheet->control(shell::kSheetOk), Qt::LeftButton);
    });
    EXPECT_EQ(record->GetInterface(0)->m_frequencyNames[0], QStringLiteral("Harbour"));
    EXPECT_TRUE(doc->IsConfigModified());
    EXPECT_NE(std::find(titles.begin(), titles.end(), QStringLiteral("Harbour")), titles.end());

    // Console > Save Configuration.
    QAction* save = ShownMenuItem(ID_CONSOLE_SAVE);
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->isEnabled());
    msgbox::QueueAnswer(IDOK);
    save->trigger();
    RunPosted();
    msgbox::ResetAnswerQueue();
    EXPECT_TRUE(SavedChannelSection().contains(QStringLiteral("3 0 Harbour")));

    record->GetInterface(0)->m_frequencyNames[0] = QStringLiteral("Frequency 1");
    for (int i = 0; i < 16; ++i)
        msgbox::QueueAnswer(IDOK);
    ASSERT_TRUE(doc->LoadConfiguration(doc->Path()));
    RunPosted();
    msgbox::ResetAnswerQueue();
    EXPECT_EQ(PoliceMain()->GetInterface(0)->m_frequencyNames[0], QStringLiteral("Harbour"));
}

TEST_F(ChannelConfigProgramTest, CancelKeepsEveryNameAndALiveUpdateAsksThenYesApplies) {
    ChannelObjectDbase* record = PoliceMain();
    ASSERT_NE(record, nullptr);
    const QStringList before = record->GetInterface(0)->m_frequencyNames;
    EditChannels([&](ChannelConfigSheet* sheet) {
        ChannelAliasPage* page = ShowAliases(sheet);
        SelectChannel(page, QStringLiteral("Police Main"));
        Rename(page, 1, QStringLiteral("Dropped"));
        QTest::mouseClick(sheet->control(shell::kSheetCancel), Qt::LeftButton);
    });
    EXPECT_EQ(record->GetInterface(0)->m_frequencyNames, before);
    EXPECT_FALSE(doc->IsConfigModified());

    EditChannels([&](ChannelConfigSheet* sheet) {
        ChannelAliasPage* page = ShowAliases(sheet);
        SelectChannel(page, QStringLiteral("Police Main"));
        Rename(page, 1, QStringLiteral("Kept"));
        msgbox::QueueAnswer(IDYES);
        shell::SendWindowMessage(sheet, WM_LIVEUPDATE_CHANGED, 11, 0);
        EXPECT_EQ(msgbox::AskedBoxes().size(), 1);
    });
    EXPECT_EQ(record->GetInterface(0)->m_frequencyNames[1], QStringLiteral("Kept"));
    EXPECT_TRUE(doc->IsConfigModified());
}

// The end of the session hides the sheet and ends it with Cancel.
TEST_F(ChannelConfigProgramTest, TheEndOfTheSessionCancelsTheSheet) {
    ChannelObjectDbase* record = PoliceMain();
    ASSERT_NE(record, nullptr);
    const QStringList before = record->GetInterface(0)->m_frequencyNames;
    bool hidden = false;
    EditChannels([&](ChannelConfigSheet* sheet) {
        ChannelAliasPage* page = ShowAliases(sheet);
        SelectChannel(page, QStringLiteral("Police Main"));
        Rename(page, 2, QStringLiteral("Lost"));
        doc->EndSession(0, 0, 0);
        hidden = !sheet->isVisible();
    });
    EXPECT_TRUE(hidden);
    EXPECT_EQ(record->GetInterface(0)->m_frequencyNames, before);
}

TEST_F(ChannelConfigProgramTest, F1OpensHelpTopic21) {
    EditChannels([&](ChannelConfigSheet* sheet) {
        testsupport::PressKey(sheet, Qt::Key_F1);
        QTest::keyClick(sheet, Qt::Key_Escape);
    });
    RunPosted();
    shell::HelpWindow* help = frame->GetHelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->CurrentPage(), QStringLiteral("topic21.html"));
}

}  // namespace
