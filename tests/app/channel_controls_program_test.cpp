// The Controls page of Edit > Channels Configuration... through the assembled
// program, offscreen: the super user logs in with "default.dmo" and the
// simulator's demonstration channels, takes "Frequency" out of a channel's
// features popup with the mouse and with Space, gives its up/down buttons the
// volume, and reconnects a mobile radio.
// Screenshot for people: build/channel_sheet_controls.png.

#include "app/wiring.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "dialogs/channel_features_rows.h"
#include "dialogs/ui/channel_alias_page.h"
#include "dialogs/ui/channel_config_sheet.h"
#include "dialogs/ui/channel_menu_item_page.h"
#include "dialogs/ui/manual_check_list_box.h"
#include "foundation/console_folders.h"
#include "foundation/password_digest.h"
#include "pageobjects/ui/channel_object_view.h"
#include "pageobjects/ui/list_ctrl.h"
#include "pageobjects/ui/uni_button.h"
#include "platform/registry_store.h"
#include "shell/message_box_style.h"
#include "shell/ui/console_doc.h"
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
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTreeWidget>

#include <functional>

using dialogs::ChannelAliasPage;
using dialogs::ChannelConfigSheet;
using dialogs::ChannelMenuItemPage;

namespace {

const char kUser[] = "QUARTZSUPER";
const char kPassword[] = "quartz-lattice-7";

QString ShippedFile(const QString& name) {
    return testsupport::buildDir() + QStringLiteral("/app/Configurations/") + name;
}

class ChannelControlsProgramTest : public ProgramSessionTest {
protected:
    void SetUp() override {
        ProgramSessionTest::SetUp();
        platform::RegistryStore store(dir.file("registry"));
        ASSERT_EQ(store.writeString(kDataPathKey, {}, dir.file("data")), platform::RegStatus::Ok);
        ASSERT_EQ(store.writeString(kExePathKey, {}, testsupport::buildDir() + QStringLiteral("/app")),
                  platform::RegStatus::Ok);
        const QString configFolder = GetConsoleFolder(kFolderConfigFiles);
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

    // Runs Edit > Channels Configuration... from its menu item, with action inside the sheet.
    void EditChannels(const std::function<void(ChannelConfigSheet*, ChannelMenuItemPage*)>& action) {
        QAction* item = testsupport::FindMenuCommand(frame, ID_CHANNELS_CONFIGURATION);
        ASSERT_NE(item, nullptr);
        for (QMenu* menu : frame->menuBar()->findChildren<QMenu*>()) {
            if (menu->actions().contains(item))
                emit menu->aboutToShow();
        }
        ASSERT_TRUE(item->isEnabled());
        bool ran = false;
        testsupport::WhenModal([&](QWidget* dialog) {
            ran = true;
            auto* sheet = qobject_cast<ChannelConfigSheet*>(dialog);
            ASSERT_NE(sheet, nullptr);
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            auto* page = static_cast<ChannelMenuItemPage*>(sheet->Page(ChannelConfigSheet::kControlsPage));
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(sheet->GetActivePage(), page);
            action(sheet, page);
        });
        item->trigger();
        EXPECT_TRUE(ran);
        EXPECT_EQ(g_pChannelConfigSheet, nullptr);
    }
    static ListCtrl* Channels(ChannelMenuItemPage* page) {
        return page->control<ListCtrl>(ChannelMenuItemPage::IDC_CHANNEL_LIST);
    }
    static ManualCCheckListBox* Commands(ChannelMenuItemPage* page) {
        return page->control<ManualCCheckListBox>(ChannelMenuItemPage::IDC_COMMAND_LIST);
    }
    // Clicks the channel list's row of this channel name; its row index.
    static int SelectChannel(ChannelMenuItemPage* page, const QString& name) {
        ListCtrl* list = Channels(page);
        for (int row = 0; row < list->GetItemCount(); ++row) {
            if (list->GetItemText(row, 0) != name)
                continue;
            list->scrollToItem(list->topLevelItem(row));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->topLevelItem(row)).center());
            return row;
        }
        ADD_FAILURE() << "no row " << name.toStdString();
        return -1;
    }
    static int Entry(ChannelMenuItemPage* page, const QString& caption) {
        for (int i = 0; i < Commands(page)->GetCount(); ++i)
            if (Commands(page)->GetText(i) == caption)
                return i;
        return -1;
    }
    // The first channel shown on a page whose interface 0 has the signalling type.
    ChannelObjectDbase* ShownChannel(const std::function<bool(const ChannelInterfaceData&)>& fits) const {
        for (TabPage* page : doc->Pages()) {
            for (int id = 0; id < 128; ++id) {
                auto* record = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, id));
                if (record && record->IsEnabled() && record->GetSiteMode() != 2 && record->GetInterface(0) &&
                    fits(*record->GetInterface(0)) && page->FindObject(RT_CHANNEL, id))
                    return record;
            }
        }
        return nullptr;
    }
    // Every name list of every channel interface, one line per list.
    static QStringList EveryAlias() {
        QStringList out;
        for (int id = 0; id < 128; ++id) {
            auto* record = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, id));
            for (int n = 0; record && n < record->GetInterfaceCount(); ++n) {
                if (const ChannelInterfaceData* d = record->GetInterface(n)) {
                    for (const QStringList* list : {&d->m_frequencyNames, &d->m_mobileKeyNames,
                                                    &d->m_softKeyNames, &d->m_ckrNames, &d->m_talkgroupNames})
                        out << list->join(QLatin1Char('|'));
                }
            }
            if (record)
                out << record->GetSiteNames().join(QLatin1Char('|'));
        }
        return out;
    }
    ChannelObjectView* ViewOf(const ChannelObjectDbase* record) const {
        for (TabPage* page : doc->Pages()) {
            if (auto* view = qobject_cast<ChannelObjectView*>(page->FindObject(RT_CHANNEL, record->GetId())))
                return view;
        }
        return nullptr;
    }

    TavroDemoCOPSimulator::ScopedRecordingSound sound;
};

TEST_F(ChannelControlsProgramTest, FrequencyLeavesThePopupByMouseAndSpaceAndVolumeGetsTheUpDownButtons) {
    ChannelObjectDbase* record = ShownChannel([](const ChannelInterfaceData& d) {
        return d.m_nSignalingType <= CHAN_SIG_TONE_DC && d.m_nFrequency != kFeatureNotConfigured;
    });
    ASSERT_NE(record, nullptr);
    ChannelObjectDbase* other = ShownChannel([record](const ChannelInterfaceData& d) {
        return &d != record->GetInterface(0) && d.m_nSignalingType <= CHAN_SIG_TONE_DC &&
               d.m_nFrequency != kFeatureNotConfigured;
    });
    ASSERT_NE(other, nullptr);
    record->SetFeatureMenuMask(0, record->GetFeatureMenuMask(0) | 0x2);
    record->SetUpDownFunction(0, UPDOWN_NONE);
    other->SetFeatureMenuMask(0, other->GetFeatureMenuMask(0) | 0x2);
    ASSERT_TRUE(dialogs::ComputeRows(*record).test(dialogs::kRowFrequency));
    ChannelObjectView* view = ViewOf(record);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->UpButton(), nullptr);
    const QStringList aliasesBefore = EveryAlias();

    int chosenRow = -1;
    EditChannels([&](ChannelConfigSheet* sheet, ChannelMenuItemPage* page) {
        // By mouse on this channel.
        chosenRow = SelectChannel(page, record->GetName());
        const int frequency = Entry(page, QStringLiteral("Frequency"));
        ASSERT_GE(frequency, 0);
        QTest::mouseClick(Commands(page)->viewport(), Qt::LeftButton, {},
                          Commands(page)->CheckBoxRect(frequency).center());
        QCoreApplication::processEvents();
        EXPECT_EQ(Commands(page)->GetCheck(frequency), 0);
        auto* upDown = page->control<QComboBox>(ChannelMenuItemPage::IDC_UPDOWN_LIST);
        upDown->setFocus();
        QTest::keyClick(upDown, Qt::Key_Down);
        EXPECT_EQ(upDown->currentText(), QStringLiteral("Volume control"));
        // By Space on the other one.
        SelectChannel(page, other->GetName());
        Commands(page)->setFocus();
        Commands(page)->setCurrentRow(Entry(page, QStringLiteral("Frequency")));
        QTest::keyClick(Commands(page), Qt::Key_Space);
        QCoreApplication::processEvents();
        EXPECT_EQ(Commands(page)->GetCheck(Entry(page, QStringLiteral("Frequency"))), 0);
        SelectChannel(page, record->GetName());
        EXPECT_TRUE(
            sheet->grab().save(testsupport::buildDir() + QStringLiteral("/channel_sheet_controls.png")));
        QTest::mouseClick(sheet->control(shell::kSheetOk), Qt::LeftButton);
    });
    EXPECT_FALSE(dialogs::ComputeRows(*record).test(dialogs::kRowFrequency));
    EXPECT_FALSE(dialogs::ComputeRows(*other).test(dialogs::kRowFrequency));
    EXPECT_EQ(record->GetUpDownFunction(0), UPDOWN_VOLUME);
    EXPECT_TRUE(doc->IsConfigModified());
    EXPECT_EQ(EveryAlias(), aliasesBefore);  // the Aliases page was never shown

    // The control got its up and down buttons; they step the volume through the simulator.
    ASSERT_NE(view->UpButton(), nullptr);
    ASSERT_NE(view->DownButton(), nullptr);
    const int volume = record->GetVolume();
    QTest::mouseClick(view->DownButton(), Qt::LeftButton);
    RunPosted();
    EXPECT_LT(record->GetVolume(), volume);
    const int lowered = record->GetVolume();
    QTest::qWait(350);  // the buttons' hold-off
    QTest::mouseClick(view->UpButton(), Qt::LeftButton);
    RunPosted();
    EXPECT_GT(record->GetVolume(), lowered);

    // The row chosen on the Controls page is the one the Aliases page shows selected.
    EditChannels([&](ChannelConfigSheet* sheet, ChannelMenuItemPage* page) {
        EXPECT_EQ(sheet->m_nCurrentRow, -1);
        chosenRow = SelectChannel(page, record->GetName());
        EXPECT_EQ(sheet->m_nCurrentRow, chosenRow);
        auto* aliases = static_cast<ChannelAliasPage*>(sheet->Page(ChannelConfigSheet::kAliasesPage));
        QTabBar* tabs = sheet->findChild<QTabBar*>();
        ASSERT_NE(tabs, nullptr);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        ASSERT_EQ(sheet->GetActivePage(), aliases);
        EXPECT_EQ(aliases->control<ListCtrl>(ChannelAliasPage::kChannelListId)->GetSelectedRow(), chosenRow);
        QTest::keyClick(sheet, Qt::Key_Escape);
    });
}

TEST_F(ChannelControlsProgramTest, ReconnectSendsAtOnceEvenWhenTheSheetIsCancelled) {
    ChannelObjectDbase* mobile = nullptr;
    for (int id = 0; id < 128 && !mobile; ++id) {
        auto* record = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, id));
        if (record && record->IsEnabled() && record->GetSignalingType(0) == CHAN_SIG_MOBILE &&
            record->IsInterfaceOperational(0))
            mobile = record;
    }
    ASSERT_NE(mobile, nullptr);
    spy.sent.clear();
    EditChannels([&](ChannelConfigSheet* sheet, ChannelMenuItemPage* page) {
        SelectChannel(page, mobile->GetName());
        auto* reconnect = page->control<QPushButton>(ChannelMenuItemPage::IDC_RECONNECT);
        ASSERT_TRUE(reconnect->isEnabled());
        QTest::mouseClick(reconnect, Qt::LeftButton);
        bool sent = false;
        for (const auto& m : spy.sent)
            sent = sent || (m.type == 42 && m.payload == QByteArray(1, 20) + char(mobile->GetId()) + char(0));
        EXPECT_TRUE(sent);
        QTest::mouseClick(sheet->control(shell::kSheetCancel), Qt::LeftButton);
    });
    EXPECT_FALSE(doc->IsConfigModified());
}

}  // namespace
