// The Controls page of Edit > Channels Configuration... through the assembled
// program, offscreen: the super user logs in with "default.dmo" and the
// simulator's demonstration channels, takes "Frequency" out of a channel's
// features popup with the mouse and with Space, gives its up/down buttons the
// volume, and reconnects a mobile radio.
// Screenshot for people: build/channel_sheet_controls.png.

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "dialogs/channel_features_rows.h"
#include "dialogs/ui/channel_alias_page.h"
#include "dialogs/ui/channel_config_sheet.h"
#include "dialogs/ui/channel_menu_item_page.h"
#include "dialogs/ui/manual_check_list_box.h"
#include "pageobjects/ui/channel_object_view.h"
#include "pageobjects/ui/list_ctrl.h"
#include "pageobjects/ui/uni_button.h"
#include "shell/message_box_style.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"
#include "tests/app/channel_sheet_program_fixture.h"
#include "tests/support/test_support.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

#include <functional>

using dialogs::ChannelAliasPage;
using dialogs::ChannelConfigSheet;
using dialogs::ChannelMenuItemPage;

namespace {

class ChannelControlsProgramTest : public ChannelSheetProgramTest {
protected:
    // Runs the sheet as EditChannels does, with action on the Controls page, the page it opens on.
    void EditControls(const std::function<void(ChannelConfigSheet*, ChannelMenuItemPage*)>& action) {
        EditChannels([&](ChannelConfigSheet* sheet) {
            auto* page = static_cast<ChannelMenuItemPage*>(sheet->Page(ChannelConfigSheet::kControlsPage));
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(sheet->GetActivePage(), page);
            action(sheet, page);
        });
    }
    static ListCtrl* Channels(ChannelMenuItemPage* page) {
        return page->control<ListCtrl>(ChannelMenuItemPage::IDC_CHANNEL_LIST);
    }
    static ManualCCheckListBox* Commands(ChannelMenuItemPage* page) {
        return page->control<ManualCCheckListBox>(ChannelMenuItemPage::IDC_COMMAND_LIST);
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
    EditControls([&](ChannelConfigSheet* sheet, ChannelMenuItemPage* page) {
        // By mouse on this channel.
        chosenRow = ClickChannel(Channels(page), record->GetName());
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
        ClickChannel(Channels(page), other->GetName());
        Commands(page)->setFocus();
        Commands(page)->setCurrentRow(Entry(page, QStringLiteral("Frequency")));
        QTest::keyClick(Commands(page), Qt::Key_Space);
        QCoreApplication::processEvents();
        EXPECT_EQ(Commands(page)->GetCheck(Entry(page, QStringLiteral("Frequency"))), 0);
        ClickChannel(Channels(page), record->GetName());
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
    EditControls([&](ChannelConfigSheet* sheet, ChannelMenuItemPage* page) {
        EXPECT_EQ(sheet->m_nCurrentRow, -1);
        chosenRow = ClickChannel(Channels(page), record->GetName());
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
    EditControls([&](ChannelConfigSheet* sheet, ChannelMenuItemPage* page) {
        ClickChannel(Channels(page), mobile->GetName());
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
