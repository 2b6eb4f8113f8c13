// Edit > Channels Configuration... through the assembled program, offscreen: the
// super user logs in with "default.dmo" and the simulator's demonstration
// channels, renames a frequency on the Aliases page in place, and the name
// reaches the channel record, the channel control's title and the saved file.
// Screenshot for people: build/channel_sheet_aliases.png.

#include "app/demo_config_builder.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "dialogs/ui/channel_alias_page.h"
#include "dialogs/ui/channel_config_sheet.h"
#include "pageobjects/ui/channel_object_view.h"
#include "pageobjects/ui/list_ctrl.h"
#include "shell/message_box_style.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/help_window.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"
#include "tests/app/channel_sheet_program_fixture.h"
#include "tests/support/test_support.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <functional>

using dialogs::ChannelAliasPage;
using dialogs::ChannelConfigSheet;

namespace {

class ChannelConfigProgramTest : public ChannelSheetProgramTest {
protected:
    static ListCtrl* Channels(ChannelAliasPage* page) {
        return page->control<ListCtrl>(ChannelAliasPage::kChannelListId);
    }
    static ListCtrl* Aliases(ChannelAliasPage* page) {
        return page->control<ListCtrl>(ChannelAliasPage::kAliasListId);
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
        ChannelAliasPage* page = ShowPage<ChannelAliasPage>(sheet, ChannelConfigSheet::kAliasesPage);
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
        ChannelAliasPage* page = ShowPage<ChannelAliasPage>(sheet, ChannelConfigSheet::kAliasesPage);
        ASSERT_NE(page, nullptr);
        ClickChannel(Channels(page), QStringLiteral("Police Main"));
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

// By the keyboard: F2 opens the selected row's name, Enter ends the edit and
// leaves the sheet open; the next Enter is the sheet's OK.
TEST_F(ChannelConfigProgramTest, F2EditsANameAndEnterEndsOnlyTheEdit) {
    ChannelObjectDbase* record = PoliceMain();
    ASSERT_NE(record, nullptr);
    bool openAfterEdit = false;
    EditChannels([&](ChannelConfigSheet* sheet) {
        ChannelAliasPage* page = ShowPage<ChannelAliasPage>(sheet, ChannelConfigSheet::kAliasesPage);
        ASSERT_NE(page, nullptr);
        ClickChannel(Channels(page), QStringLiteral("Police Main"));
        ListCtrl* list = Aliases(page);
        ASSERT_TRUE(list->isEnabled());
        // Tab, Tab: past the kind tabs to the names, whose first row has the focus
        // but no selection yet: F2 edits that row.
        for (int press = 0; press < 2; ++press)
            QTest::keyClick(sheet->focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(sheet->focusWidget(), list);
        ASSERT_EQ(list->GetSelectedRow(), -1);
        QTest::keyClick(list, Qt::Key_F2);
        EXPECT_EQ(list->GetSelectedRow(), 0);
        QPointer<QLineEdit> editor = list->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Harbour"));
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor.isNull(); }, 2000));
        openAfterEdit = sheet->isVisible();
        EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("Harbour"));
        EXPECT_EQ(record->GetInterface(0)->m_frequencyNames[0], QStringLiteral("Frequency 1"));
        QTest::keyClick(list, Qt::Key_Return);
        if (sheet->isVisible()) {
            ADD_FAILURE() << "Enter did not press OK";
            sheet->reject();
        }
    });
    EXPECT_TRUE(openAfterEdit);
    EXPECT_EQ(record->GetInterface(0)->m_frequencyNames[0], QStringLiteral("Harbour"));
}

TEST_F(ChannelConfigProgramTest, CancelKeepsEveryNameAndALiveUpdateAsksThenYesApplies) {
    ChannelObjectDbase* record = PoliceMain();
    ASSERT_NE(record, nullptr);
    const QStringList before = record->GetInterface(0)->m_frequencyNames;
    EditChannels([&](ChannelConfigSheet* sheet) {
        ChannelAliasPage* page = ShowPage<ChannelAliasPage>(sheet, ChannelConfigSheet::kAliasesPage);
        ClickChannel(Channels(page), QStringLiteral("Police Main"));
        Rename(page, 1, QStringLiteral("Dropped"));
        QTest::mouseClick(sheet->control(shell::kSheetCancel), Qt::LeftButton);
    });
    EXPECT_EQ(record->GetInterface(0)->m_frequencyNames, before);
    EXPECT_FALSE(doc->IsConfigModified());

    EditChannels([&](ChannelConfigSheet* sheet) {
        ChannelAliasPage* page = ShowPage<ChannelAliasPage>(sheet, ChannelConfigSheet::kAliasesPage);
        ClickChannel(Channels(page), QStringLiteral("Police Main"));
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
        ChannelAliasPage* page = ShowPage<ChannelAliasPage>(sheet, ChannelConfigSheet::kAliasesPage);
        ClickChannel(Channels(page), QStringLiteral("Police Main"));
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
