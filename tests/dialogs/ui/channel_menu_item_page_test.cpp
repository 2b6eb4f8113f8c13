// The Controls page of the channel configuration sheet with real clicks and
// keys: marks and masks moving together by mouse and by Space, the up/down
// choice, copy and paste with their questions, the reconnect command, and what
// OK and Cancel leave in the channel records.

#include "dialogs/ui/channel_menu_item_page.h"

#include "console/channel_object_dbase.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "dialogs/ui/channel_config_sheet.h"
#include "dialogs/ui/manual_check_list_box.h"
#include "foundation/link.h"
#include "pageobjects/ui/list_ctrl.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/message_box_style.h"
#include "shell/ui/message_box_dlg.h"
#include "tests/support/recording_back_end.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <memory>

using dialogs::ChannelConfigSheet;
using dialogs::ChannelMenuItemPage;

namespace {

// Answers for msgbox::QueueAnswer(), given to the question that a partial paste asks.
constexpr int kYes = 6;
constexpr int kNo = 7;

// Sets up five channels in the global resource database, each with the settings that one of the
// tests needs, and opens the sheet on its Controls page. The tests pick rows and entries by their
// text and use real clicks and keys. Edits collect in the page's rows, read through page->Row(),
// and reach the records, read through Record(), only with OK; the tests compare the two.
class ChannelMenuItemPageTest : public testing::Test {
protected:
    void SetUp() override {
        msgbox::ResetAnswerQueue();
        ResetResourceDbaseGlobals();
        g_resourceDbase.CreateDefaultResources();
        ChannelInterfaceData* alpha = Channel(1, "Alpha", CHAN_SIG_TONE)->GetInterface(0);
        // Zero counts as a configured value here: with both fields at 0, Alpha offers the
        // Frequency and Wildcard 1 commands.
        alpha->m_nFrequency = 0;
        alpha->m_nWildcard1 = 0;
        // 0x203 is 0x200 for Wildcard 1, 0x2 for Frequency and 0x1 for Display size, so Alpha
        // starts with each of its three commands checked.
        alpha->m_nFeatureMenuMask = 0x203;
        ChannelInterfaceData* bravo = Channel(2, "Bravo", CHAN_SIG_MOBILE)->GetInterface(0);
        bravo->m_nMobileType = 3;
        bravo->m_mobileKeyNames = QStringList{"F1", "F2", "F3", "F4", "F5", "F6"};
        // Link up and ready together make Bravo a radio that can be reconnected; the reconnect
        // test later takes the link away again.
        bravo->m_bLinkUp = 1;
        bravo->m_bReady = 1;
        ChannelInterfaceData* charlie = Channel(3, "Charlie", CHAN_SIG_CONV_PAVO)->GetInterface(0);
        charlie->m_nUpDownFunction = UPDOWN_FREQUENCY;  // no frequency configured
        ChannelInterfaceData* echo = Channel(5, "Echo", CHAN_SIG_TONE_DC)->GetInterface(0);
        echo->m_nFrequency = 0;
        // Only Display size is checked, and there is no wildcard. A paste from Alpha must
        // therefore lose 0x200 but can still add 0x2.
        echo->m_nFeatureMenuMask = 0x1;
        Channel(6, "Foxtrot", CHAN_SIG_TREVI);
        for (int id : {1, 2, 3, 5, 6})
            Record(id)->SetEnabledAtConsole(1);
        // Built only after the records are complete, and destroyed in TearDown before the database
        // is reset, so the page never outlives the records it shows.
        sheet = std::make_unique<ChannelConfigSheet>(nullptr);
        page = static_cast<ChannelMenuItemPage*>(sheet->Page(ChannelConfigSheet::kControlsPage));
        ASSERT_NE(page, nullptr);
        sheet->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
        // The Controls page is the one the sheet opens on, so the tests need not switch to it.
        ASSERT_EQ(sheet->GetActivePage(), page);
    }
    void TearDown() override {
        sheet.reset();
        ResetResourceDbaseGlobals();
        shell::ResetMessageBoxes();
        msgbox::ResetAnswerQueue();
    }

    // Null if there is no such record or it is of another class. The tests use the result
    // unchecked, so they pass only ids that the default resources contain.
    static ChannelObjectDbase* Record(int id) {
        return dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, id));
    }
    // Changes a record that CreateDefaultResources() has made; it creates none. The marker tone is
    // switched off so that it cannot add to the commands the tests expect.
    static ChannelObjectDbase* Channel(int id, const char* name, int signalingType) {
        ChannelObjectDbase* record = Record(id);
        record->SetPresent(1);
        record->SetEnabled(1);
        record->SetName(QString::fromLatin1(name));
        record->GetInterface(0)->m_nSignalingType = signalingType;
        record->GetInterface(0)->m_bMarkerToneAvailable = 0;
        return record;
    }
    ListCtrl* Channels() const { return page->control<ListCtrl>(ChannelMenuItemPage::IDC_CHANNEL_LIST); }
    ManualCCheckListBox* Commands() const {
        return page->control<ManualCCheckListBox>(ChannelMenuItemPage::IDC_COMMAND_LIST);
    }
    QComboBox* UpDown() const { return page->control<QComboBox>(ChannelMenuItemPage::IDC_UPDOWN_LIST); }
    QPushButton* Button(int id) const { return page->control<QPushButton>(id); }
    QLabel* CopyLabel() const { return page->control<QLabel>(ChannelMenuItemPage::IDC_COPY_LABEL); }

    // Clicks the first row whose first column equals the name. A missing name is recorded as a
    // failure without ending the test, so the steps after it still run on the old selection.
    void Select(const QString& name) {
        ListCtrl* list = Channels();
        for (int row = 0; row < list->GetItemCount(); ++row) {
            if (list->GetItemText(row, 0) == name) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->topLevelItem(row)).center());
                return;
            }
        }
        ADD_FAILURE() << "no row " << name.toStdString();
    }
    // The index depends on the selected channel's offer, so it has to be looked up after Select().
    // -1 means that the command is not offered.
    int Entry(const QString& caption) const {
        for (int i = 0; i < Commands()->GetCount(); ++i)
            if (Commands()->GetText(i) == caption)
                return i;
        return -1;
    }
    QStringList Entries() const {
        QStringList out;
        for (int i = 0; i < Commands()->GetCount(); ++i)
            out << Commands()->GetText(i);
        return out;
    }
    QStringList UpDownEntries() const {
        QStringList out;
        for (int i = 0; i < UpDown()->count(); ++i)
            out << UpDown()->itemText(i);
        return out;
    }
    // Aims at the box itself, since a click on the text only selects the entry. Queued events are
    // handled before returning, so the caller sees mark and mask already in step.
    void ClickBox(int entry) {
        QTest::mouseClick(Commands()->viewport(), Qt::LeftButton, {},
                          Commands()->CheckBoxRect(entry).center());
        QCoreApplication::processEvents();
    }
    void Click(int id) { QTest::mouseClick(Button(id), Qt::LeftButton); }
    // Goes through the sheet's button and not straight to the page, so the edits take the same way
    // to the records as with the operator.
    void Ok() { sheet->PressButton(shell::kSheetOk); }

    std::unique_ptr<ChannelConfigSheet> sheet;
    ChannelMenuItemPage* page = nullptr;
};

TEST_F(ChannelMenuItemPageTest, MouseAndSpaceChangeMarkAndMaskTogetherAndOkWritesThem) {
    EXPECT_FALSE(Commands()->isEnabled());
    EXPECT_FALSE(Button(ChannelMenuItemPage::IDC_COPY)->isEnabled());
    Select("Alpha");
    EXPECT_EQ(Entries(), (QStringList{"Display size", "Frequency", "Wildcard 1"}));
    const int frequency = Entry("Frequency");
    EXPECT_EQ(Commands()->GetCheck(frequency), 1);
    ClickBox(frequency);
    EXPECT_EQ(Commands()->GetCheck(frequency), 0);
    // Taking Frequency away leaves 0x203 - 0x2 = 0x201 in the page's row, while the record keeps
    // its old value.
    EXPECT_EQ(page->Row(Channels()->GetSelectedRow())->m_nCommandMask, 0x201u);
    // Space on the same entry puts it back; on "Wildcard 1" takes that one away.
    QTest::keyClick(Commands(), Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_EQ(Commands()->GetCheck(frequency), 1);
    // Space works on the current entry. The click above had made Frequency current, so Wildcard 1
    // has to be made current before the next key.
    Commands()->setCurrentRow(Entry("Wildcard 1"));
    QTest::keyClick(Commands(), Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_EQ(Commands()->GetCheck(Entry("Wildcard 1")), 0);
    // A click on a text only selects.
    QTest::mouseClick(Commands()->viewport(), Qt::LeftButton, {},
                      Commands()->visualItemRect(Commands()->item(0)).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(Commands()->GetCheck(0), 1);
    EXPECT_EQ(Record(1)->GetFeatureMenuMask(0), 0x203u);  // nothing before OK

    // Frequency control stays offered although its command is unchecked.
    ClickBox(frequency);
    EXPECT_EQ(UpDownEntries(), (QStringList{"No up/down buttons", "Volume control", "Frequency control"}));
    UpDown()->setFocus();
    // One step down from the first entry reaches Volume control.
    QTest::keyClick(UpDown(), Qt::Key_Down);
    EXPECT_EQ(page->Row(Channels()->GetSelectedRow())->m_nUpDownFunction, UPDOWN_VOLUME);

    Ok();
    // Wildcard 1 and Frequency are both unchecked by now: 0x203 - 0x200 - 0x2 = 0x1.
    EXPECT_EQ(Record(1)->GetFeatureMenuMask(0), 0x1u);
    EXPECT_EQ(Record(1)->GetUpDownFunction(0), UPDOWN_VOLUME);
}

// The command list and the up/down list are rebuilt for the selected channel. Bravo's six key
// names appear as commands and its scrolling as an up/down choice, while Foxtrot has neither
// scrolling nor frequency control to choose.
TEST_F(ChannelMenuItemPageTest, OffersFollowTheInterfaceAndAnUnofferedUpDownFallsBackToNone) {
    Select("Bravo");
    EXPECT_EQ(Entries(), (QStringList{"Display size", "F1", "F2", "F3", "F4", "F5", "F6", "Exit/Escape",
                                      "Scroll up", "Scroll down", "Menu/Home"}));
    EXPECT_EQ(UpDownEntries(),
              (QStringList{"No up/down buttons", "Volume control", "Scroll up/down control"}));
    Select("Foxtrot");
    EXPECT_EQ(UpDownEntries(), (QStringList{"No up/down buttons", "Volume control"}));
    Select("Charlie");
    EXPECT_FALSE(Entries().contains("Frequency"));
    EXPECT_EQ(UpDown()->currentText(), QStringLiteral("No up/down buttons"));
    Ok();
    // Nobody touched the up/down list, yet OK replaces the stored UPDOWN_FREQUENCY, because the
    // choice is not available without a configured frequency.
    EXPECT_EQ(Record(3)->GetUpDownFunction(0), UPDOWN_NONE);
}

TEST_F(ChannelMenuItemPageTest, CancelKeepsTheRecords) {
    Select("Alpha");
    ClickBox(Entry("Frequency"));
    sheet->PressButton(shell::kSheetCancel);
    EXPECT_EQ(Record(1)->GetFeatureMenuMask(0), 0x203u);
}

TEST_F(ChannelMenuItemPageTest, PasteAsksWhenBitsAreLostAndRefusesOtherFamilies) {
    Select("Alpha");
    EXPECT_FALSE(Button(ChannelMenuItemPage::IDC_PASTE)->isEnabled());
    Click(ChannelMenuItemPage::IDC_COPY);
    EXPECT_TRUE(Button(ChannelMenuItemPage::IDC_PASTE)->isEnabled());
    EXPECT_TRUE(CopyLabel()->isVisible());
    EXPECT_EQ(CopyLabel()->text(), QStringLiteral("Copy from: Alpha"));

    // Echo has no wildcard: No leaves it, Yes copies without 0x200.
    Select("Echo");
    // The No comes first because it must leave Echo at 0x1 for the Yes that follows. The copy
    // survives the refusal, so the second paste needs no new copy and gives 0x203 without 0x200,
    // which is 0x3.
    msgbox::QueueAnswer(kNo);
    Click(ChannelMenuItemPage::IDC_PASTE);
    EXPECT_EQ(page->Row(Channels()->GetSelectedRow())->m_nCommandMask, 0x1u);
    msgbox::QueueAnswer(kYes);
    Click(ChannelMenuItemPage::IDC_PASTE);
    EXPECT_EQ(page->Row(Channels()->GetSelectedRow())->m_nCommandMask, 0x3u);
    ASSERT_EQ(msgbox::AskedBoxes().size(), 2);
    EXPECT_EQ(msgbox::AskedBoxes()[0].text, resources::LoadString(IDS_CONFIRM_PARTIAL_PASTE));

    // A mobile radio is of another family.
    Select("Bravo");
    // The setup gives Bravo no mask of its own, so the value is read first and compared after the
    // refusal.
    const std::uint32_t before = page->Row(Channels()->GetSelectedRow())->m_nCommandMask;
    msgbox::QueueAnswer(1);
    Click(ChannelMenuItemPage::IDC_PASTE);
    ASSERT_EQ(msgbox::AskedBoxes().size(), 3);
    EXPECT_EQ(msgbox::AskedBoxes()[2].text, resources::LoadString(IDS_INCOMPATIBLE_COPY));
    EXPECT_EQ(page->Row(Channels()->GetSelectedRow())->m_nCommandMask, before);

    // An edit of the source cancels the copy.
    Select("Alpha");
    ClickBox(Entry("Frequency"));
    EXPECT_FALSE(page->PendingCopy().pending);
    EXPECT_FALSE(Button(ChannelMenuItemPage::IDC_PASTE)->isEnabled());
    EXPECT_FALSE(CopyLabel()->isVisible());
    Ok();
    // Ending the pending copy does not undo what was pasted before: Echo keeps 0x3 and OK writes
    // it.
    EXPECT_EQ(Record(5)->GetFeatureMenuMask(0), 0x3u);
}

TEST_F(ChannelMenuItemPageTest, ReconnectSendsAtOnceOnAnOperationalMobileRadioOnly) {
    testsupport::RecordingBackEnd backEnd;
    // The link is declared after the back end, so it is released before the back end is destroyed.
    tavro::ScopedLink<MsgBackEnd> link(&backEnd);
    QPushButton* reconnect = Button(ChannelMenuItemPage::IDC_RECONNECT);
    Select("Alpha");
    EXPECT_FALSE(reconnect->isEnabled());
    Select("Bravo");
    ASSERT_TRUE(reconnect->isEnabled());
    Click(ChannelMenuItemPage::IDC_RECONNECT);
    // The message goes out with the click, before any OK. The length 3 is given because the last
    // byte is zero, and a plain C string would end before it.
    EXPECT_EQ(backEnd.sent, (std::vector<testsupport::SentMsg>{{42, QByteArray("\x14\x02\x00", 3)}}));
    // The radio went down meanwhile: the button gives up and sends nothing.
    Record(2)->SetInterfaceLinkUp(0, 0);
    // The record was changed without telling the page, so the button still looks usable. The page
    // has to look at the radio's state again at the click.
    Click(ChannelMenuItemPage::IDC_RECONNECT);
    EXPECT_FALSE(reconnect->isEnabled());
    EXPECT_EQ(backEnd.sent.size(), 1u);
    sheet->PressButton(shell::kSheetCancel);
    // Cancel sends nothing more, and it does not take back the reconnect that has already gone
    // out.
    EXPECT_EQ(backEnd.sent.size(), 1u);
}

}  // namespace
