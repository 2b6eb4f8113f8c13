// The Aliases page of the channel configuration sheet with real clicks and
// keys: what each kind of list shows and allows, in-place editing with its
// length limit and cleaning, edits kept across tabs and channels until OK or
// Cancel.

#include "dialogs/ui/channel_alias_page.h"

#include "console/channel_object_dbase.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "dialogs/ui/channel_config_sheet.h"
#include "pageobjects/ui/list_ctrl.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/message_box_style.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/window_message.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

#include <memory>

using dialogs::ChannelAliasPage;
using dialogs::ChannelConfigSheet;

namespace {

class ChannelAliasPageTest : public testing::Test {
protected:
    void SetUp() override {
        msgbox::ResetAnswerQueue();
        ResetResourceDbaseGlobals();
        g_resourceDbase.CreateDefaultResources();
        ChannelInterfaceData* tone = Channel(1, "Alpha", CHAN_SIG_TONE)->GetInterface(0);
        tone->m_nFrequencyCount = 3;
        tone->m_frequencyNames = QStringList{"Frequency 1", "North", "Frequency 3"};
        ChannelInterfaceData* mobile = Channel(2, "Bravo", CHAN_SIG_MOBILE)->GetInterface(0);
        mobile->m_nMobileType = 1;
        mobile->m_softKeyNames = QStringList{"A", "B", "C"};
        ChannelInterfaceData* digital = Channel(3, "Charlie", CHAN_SIG_CONV_PAVO)->GetInterface(0);
        digital->m_nCkrMask = 0x0005;
        digital->m_ckrNames.clear();
        for (int i = 0; i < 16; ++i)
            digital->m_ckrNames << QStringLiteral("K%1").arg(i + 1);
        ChannelObjectDbase* multi = Channel(4, "Delta", CHAN_SIG_TONE);
        multi->SetSiteMode(2);
        multi->SetInterfaceCount(3);
        multi->RebuildSiteNames(true);
        sheet = std::make_unique<ChannelConfigSheet>(nullptr);
        page = static_cast<ChannelAliasPage*>(sheet->Page(ChannelConfigSheet::kAliasesPage));
        ASSERT_NE(page, nullptr);
        sheet->show();
        for (int i = 0; i < sheet->GetPageCount(); ++i) {
            if (sheet->GetPage(i) == page)
                sheet->SetActivePage(i);
        }
        ASSERT_TRUE(page->WasShown());
    }
    void TearDown() override {
        sheet.reset();
        ResetResourceDbaseGlobals();
        shell::ResetMessageBoxes();
        msgbox::ResetAnswerQueue();
    }

    static ChannelObjectDbase* Channel(int id, const char* name, int signalingType) {
        auto* record = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, id));
        record->SetPresent(1);
        record->SetEnabled(1);
        record->SetName(QString::fromLatin1(name));
        record->GetInterface(0)->m_nSignalingType = signalingType;
        return record;
    }
    ListCtrl* Channels() const { return page->control<ListCtrl>(ChannelAliasPage::kChannelListId); }
    ListCtrl* Aliases() const { return page->control<ListCtrl>(ChannelAliasPage::kAliasListId); }
    QTabBar* Kinds() const { return page->control<QTabBar>(ChannelAliasPage::kKindTabId); }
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
    void ShowKind(int kind) {
        QTest::mouseClick(Kinds(), Qt::LeftButton, {}, Kinds()->tabRect(kind).center());
    }
    // Selects alias row, starts the editor with Insert, types and ends with Enter.
    void Rename(int row, const QString& typed) {
        ListCtrl* list = Aliases();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->topLevelItem(row)).center());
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
    QStringList Column(int column) const {
        QStringList texts;
        for (int row = 0; row < Aliases()->GetItemCount(); ++row)
            texts << Aliases()->GetItemText(row, column);
        return texts;
    }

    std::unique_ptr<ChannelConfigSheet> sheet;
    ChannelAliasPage* page = nullptr;
};

TEST_F(ChannelAliasPageTest, ChannelRowsAndWhatEachKindShows) {
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Channels Configuration - Aliases page"));
    QStringList rows;
    for (int row = 0; row < Channels()->GetItemCount(); ++row)
        rows << Channels()->GetItemText(row, 0);
    EXPECT_EQ(rows,
              (QStringList{"Alpha", "Bravo", "Charlie", "Delta", "Delta (ALT   1)", "Delta (ALT   2)"}));
    EXPECT_FALSE(Aliases()->isEnabled());
    EXPECT_FALSE(Kinds()->isEnabled());

    Select("Alpha");
    EXPECT_EQ(sheet->m_nCurrentRow, 0);
    EXPECT_EQ(Column(1), (QStringList{"Frequency 1", "Frequency 2", "Frequency 3"}));
    EXPECT_EQ(Column(0), (QStringList{"Frequency 1", "North", "Frequency 3"}));
    EXPECT_TRUE(Aliases()->isEnabled());
    EXPECT_FALSE(Aliases()->header()->isEnabled());

    Select("Charlie");
    ShowKind(ALIAS_CKR);
    EXPECT_EQ(Column(1), (QStringList{"CKR 1", "CKR 3"}));
    EXPECT_EQ(Column(0), (QStringList{"K1", "K3"}));
    EXPECT_TRUE(Aliases()->isEnabled());

    // The tab stays as the channel changes; a single site cannot be edited.
    ShowKind(ALIAS_SITE);
    EXPECT_EQ(Column(1), QStringList{"Main Site"});
    EXPECT_FALSE(Aliases()->isEnabled());
    Select("Delta (ALT   1)");
    EXPECT_EQ(Column(1), (QStringList{"Main Site", "Alternate site", "Alternate site"}));
    EXPECT_TRUE(Aliases()->isEnabled());
    Select("Delta (ALT   2)");  // beyond the two interfaces of the working copy
    EXPECT_EQ(Aliases()->GetItemCount(), 0);
    EXPECT_FALSE(Aliases()->isEnabled());
}

TEST_F(ChannelAliasPageTest, InPlaceEditsAreLimitedCleanedAndWarned) {
    Select("Bravo");
    ShowKind(ALIAS_MOBILE_SOFTKEY);
    ASSERT_GE(Aliases()->GetItemCount(), 3);
    msgbox::QueueAnswer(IDOK);
    Rename(0, QStringLiteral(" a& "));  // the editor takes three characters
    EXPECT_EQ(Aliases()->GetItemText(0, 0), QStringLiteral("A"));
    ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
    EXPECT_EQ(msgbox::AskedBoxes()[0].text, resources::LoadString(IDS_INVALID_ALIAS_CHARS));
    EXPECT_EQ(msgbox::AskedBoxes()[0].style, 0x101u);

    Rename(1, QStringLiteral("xyz"));
    EXPECT_EQ(Aliases()->GetItemText(1, 0), QStringLiteral("XYZ"));
    EXPECT_EQ(msgbox::AskedBoxes().size(), 1);

    Select("Alpha");
    ShowKind(ALIAS_FREQUENCY);
    msgbox::QueueAnswer(IDOK);
    Rename(1, QStringLiteral("&&"));
    EXPECT_EQ(Aliases()->GetItemText(1, 0), QStringLiteral("North"));  // nothing left: unchanged
    EXPECT_EQ(msgbox::AskedBoxes().size(), 2);
    Rename(2, QStringLiteral("A long frequency name"));
    EXPECT_EQ(Aliases()->GetItemText(2, 0), QStringLiteral("A long frequency"));  // 16 characters
}

TEST_F(ChannelAliasPageTest, EditsSurviveTabAndChannelChangesAndOnlyOkAppliesThem) {
    auto* alpha = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, 1));
    Select("Alpha");
    Rename(0, QStringLiteral("Harbour"));
    ShowKind(ALIAS_SITE);
    Select("Charlie");
    ShowKind(ALIAS_FREQUENCY);
    Select("Alpha");
    EXPECT_EQ(Aliases()->GetItemText(0, 0), QStringLiteral("Harbour"));
    EXPECT_EQ(alpha->GetInterface(0)->m_frequencyNames[0], QStringLiteral("Frequency 1"));
    QTest::mouseClick(sheet->control(shell::kSheetOk), Qt::LeftButton);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(alpha->GetInterface(0)->m_frequencyNames, (QStringList{"Harbour", "North", "Frequency 3"}));
}

TEST_F(ChannelAliasPageTest, CancelDiscardsTheEdits) {
    auto* alpha = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, 1));
    Select("Alpha");
    Rename(0, QStringLiteral("Harbour"));
    QTest::mouseClick(sheet->control(shell::kSheetCancel), Qt::LeftButton);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(alpha->GetInterface(0)->m_frequencyNames[0], QStringLiteral("Frequency 1"));
}

// A live update while another notice is open is ignored; any answer but Yes cancels the sheet.
TEST_F(ChannelAliasPageTest, ALiveUpdateAsksOnceAndNoCancels) {
    auto* alpha = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, 1));
    Select("Alpha");
    Rename(0, QStringLiteral("Harbour"));
    MessageBoxDlg* other = CreateMessageBox(QStringLiteral("other"), QString(), 0x101);
    g_pLiveUpdateNotice = other;
    shell::SendWindowMessage(sheet.get(), WM_LIVEUPDATE_ADDED, 17, 0);
    EXPECT_TRUE(msgbox::AskedBoxes().isEmpty());
    EXPECT_TRUE(sheet->isVisible());
    g_pLiveUpdateNotice = nullptr;
    DestroyMessageBox(other);

    msgbox::QueueAnswer(IDNO);
    shell::SendWindowMessage(sheet.get(), WM_LIVEUPDATE_REMOVED, 18, 0);
    ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
    EXPECT_EQ(msgbox::AskedBoxes()[0].style, 0x2404u);  // Yes and No: the OK button is enabled
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(g_pLiveUpdateNotice, nullptr);
    EXPECT_EQ(alpha->GetInterface(0)->m_frequencyNames[0], QStringLiteral("Frequency 1"));
}

TEST_F(ChannelAliasPageTest, TheChannelsMnemonicAndTheSheetsQuestionBoxes) {
    sheet->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet.get()));
    Aliases()->setFocus();
    QTest::keyClick(sheet.get(), Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Channels());

    msgbox::QueueAnswer(IDNO);
    EXPECT_EQ(sheet->ConfirmPartialPaste(), IDNO);
    msgbox::QueueAnswer(IDOK);
    sheet->ReportIncompatibleCopy();
    ASSERT_EQ(msgbox::AskedBoxes().size(), 2);
    EXPECT_EQ(msgbox::AskedBoxes()[0].style, 0x404u);
    EXPECT_EQ(msgbox::AskedBoxes()[0].text, resources::LoadString(IDS_CONFIRM_PARTIAL_PASTE));
    EXPECT_EQ(msgbox::AskedBoxes()[1].style, 0x101u);
    EXPECT_EQ(msgbox::AskedBoxes()[1].text, resources::LoadString(IDS_INCOMPATIBLE_COPY));
}

}  // namespace
