// The keypad popups through the assembled program, offscreen: logged in with
// "default.dmo" and the simulator's demonstration records, the operator opens
// a mobile radio's keypad from its features popup and from its indicator area,
// keys it by mouse and keyboard, sets a Trevi channel's private ID (typed, and
// chosen from the caller-ID aliases), opens a telephone line's keypad by
// taking the line, and logs out with a keypad open.
// Screenshots for people: build/keypad_{mobile,trevi,line}.png.

#include "console/function_button_records.h"
#include "console/line_records.h"
#include "console/msg_types.h"
#include "dialogs/channel_features_rows.h"
#include "dialogs/keypad_adapters.h"
#include "dialogs/ui/channel_features_dlg.h"
#include "dialogs/ui/custom_keypad_ctrl.h"
#include "dialogs/ui/custom_keypad_dialogs.h"
#include "foundation/console_settings.h"
#include "foundation/foundation_globals.h"
#include "logs/caller_id_db.h"
#include "logs/caller_id_table.h"
#include "logs/logs_globals.h"
#include "logs/recordset_xml.h"
#include "pageobjects/ui/button_st.h"
#include "pageobjects/ui/line_object_view.h"
#include "pageobjects/ui/metafile_button.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "shell/ui/logout_dialog.h"
#include "shell/ui/multiple_page_view.h"
#include "tests/app/channel_sheet_program_fixture.h"
#include "tests/app/grown_popup.h"

#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <vector>

namespace {

using testsupport::SentMsg;

constexpr int kMobileRadio = 47;
constexpr int kTreviUfmi = 51;
constexpr int kLine = 1;

QByteArray KeypadProgramBytes(std::initializer_list<int> bytes) {
    QByteArray out;
    for (int b : bytes)
        out.append(static_cast<char>(b));
    return out;
}

class KeypadProgramTest : public ChannelSheetProgramTest {
protected:
    void TearDown() override {
        ChannelSheetProgramTest::TearDown();
        ResetLogsGlobals();
    }

    // Shows the page that holds the view and gives it back.
    template <class View>
    View* ShowView(int typeCode, int id) {
        CMultiplePageView* pages = qobject_cast<CMultiplePageView*>(frame->centralWidget());
        for (int tab = 0; pages && tab < pages->GetTabCount(); ++tab) {
            if (auto* view = qobject_cast<View*>(pages->GetTabPage(tab)->FindObject(typeCode, id))) {
                pages->SelectTab(tab);
                RunPosted();
                return view;
            }
        }
        return nullptr;
    }
    static QPoint IndicatorArea(ChannelObjectView* view) { return testsupport::IndicatorAreaOf(view); }
    template <class Dialog>
    Dialog* Grown(QWidget* popup) {
        return testsupport::GrownPopup<Dialog>(popup, *clock);
    }
    ChannelFeaturesDlg* OpenFeatures(ChannelObjectView* view) {
        QTest::mouseClick(view, Qt::LeftButton, {}, IndicatorArea(view));
        return Grown<ChannelFeaturesDlg>(view->FeaturesPopup());
    }
    std::vector<SentMsg> SentOf(int type) const {
        std::vector<SentMsg> out;
        for (const SentMsg& m : spy.sent)
            if (m.type == type)
                out.push_back(m);
        return out;
    }
    static SentMsg Key(int code, int pressed) {
        return {PCCOP_CHANNEL_COMMAND, KeypadProgramBytes({12, kMobileRadio, code, pressed})};
    }
    static void Save(QWidget* popup, const char* name) {
        EXPECT_TRUE(popup->grab().save(testsupport::buildDir() + QLatin1Char('/') + QLatin1String(name)));
    }
    static void Type(const QString& text) {
        for (QChar c : text) {
            QWidget* focus = QApplication::focusWidget();
            if (c == QLatin1Char('*'))
                QTest::keyClick(focus, Qt::Key_8, Qt::ShiftModifier);
            else
                QTest::keyClick(focus, static_cast<Qt::Key>(Qt::Key_0 + (c.unicode() - u'0')));
        }
    }
    // A local caller-ID database with one alias for the Trevi channel, opened as at start-up.
    static void OpenCallerIds() {
        CallerIDRecord record;
        record.RecordId = 1;
        record.Alias = QStringLiteral("Unit Nine");
        record.Type = QStringLiteral("Trevi UFMI");
        record.ID = QStringLiteral("9*9*9");
        record.Channel = kTreviUfmi;
        CallerIdTable table;
        ASSERT_TRUE(table.Append(record));
        ASSERT_TRUE(testsupport::writeFile(GetConsoleFolder(kFolderCallerId) + "/callerIdLocal.xml",
                                           recordset::Write(table.ToDocument())));
        g_consoleSettings.CallerIDDatabaseType = kCallerIdDbTypeLocal;
        g_consoleSettings.LocalFileName = QStringLiteral("callerIdLocal.xml");
        OpenCallerIdDatabase();
        ASSERT_NE(g_pCallerIDDB, nullptr);
        ASSERT_TRUE(g_pCallerIDDB->IsOpen());
    }
};

TEST_F(KeypadProgramTest, AMobileRadiosKeypadFromItsFeaturesPopupAndItsIndicatorArea) {
    auto* view = ShowView<ChannelObjectView>(RT_CHANNEL, kMobileRadio);
    ASSERT_NE(view, nullptr);
    ChannelFeaturesDlg* features = OpenFeatures(view);
    ASSERT_NE(features, nullptr);
    ASSERT_NE(features->RowButton(dialogs::kRowSwitchToKeypad), nullptr);
    QTest::mouseClick(features->RowButton(dialogs::kRowSwitchToKeypad), Qt::LeftButton);
    RunPosted();
    auto* keypad = Grown<CustomKeypadDialogMobile>(view->KeypadPopup());
    ASSERT_NE(keypad, nullptr);
    CustomKeypadCtrl* pad = keypad->Keypad();

    // Clicked and typed digits: a press and a release each, no click message.
    spy.sent.clear();
    QTest::mouseClick(pad->Key(1, 0), Qt::LeftButton);  // "2"
    RunPosted();
    clock->advance(250);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_0);
    // Shift+3 and Shift+8, Shift let go before the digit key.
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Shift);
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_3, Qt::ShiftModifier);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_3);
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_8, Qt::ShiftModifier);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_8);
    RunPosted();
    EXPECT_EQ(SentOf(PCCOP_CHANNEL_COMMAND),
              (std::vector<SentMsg>{Key(25, 1), Key(25, 0), Key(23, 1), Key(23, 0), Key(34, 1), Key(34, 0),
                                    Key(33, 1), Key(33, 0)}));
    Save(keypad, "keypad_mobile.png");

    // Closed, the next click in the indicator area opens the keypad again.
    QTest::mouseClick(keypad->TitleButton(CustomKeypadDialogBase::IDC_CLOSE), Qt::LeftButton);
    RunPosted();
    EXPECT_EQ(view->KeypadPopup(), nullptr);
    QTest::mouseClick(view, Qt::LeftButton, {}, IndicatorArea(view));
    keypad = Grown<CustomKeypadDialogMobile>(view->KeypadPopup());
    ASSERT_NE(keypad, nullptr);
    // Its switch button returns to the features popup.
    QTest::mouseClick(keypad->TitleButton(CustomKeypadDialogBase::IDC_SWITCH), Qt::LeftButton);
    RunPosted();
    EXPECT_EQ(view->KeypadPopup(), nullptr);
    EXPECT_NE(qobject_cast<ChannelFeaturesDlg*>(view->FeaturesPopup()), nullptr);
}

TEST_F(KeypadProgramTest, ATreviPrivateIdTypedAndChosenFromTheAliases) {
    OpenCallerIds();
    auto* view = ShowView<ChannelObjectView>(RT_CHANNEL, kTreviUfmi);
    ASSERT_NE(view, nullptr);
    ChannelObjectDbase* channel = view->Channel();
    // The operator offers the "Private ID" row in the features popup (Controls page).
    channel->SetFeatureMenuMask(0, channel->GetFeatureMenuMask(0) | (1u << 20));
    const QString before = channel->GetTreviPrivateId();
    ChannelFeaturesDlg* features = OpenFeatures(view);
    ASSERT_NE(features, nullptr);
    ASSERT_NE(features->RowButton(dialogs::kRowPrivateId), nullptr);
    QTest::mouseClick(features->RowButton(dialogs::kRowPrivateId), Qt::LeftButton);
    RunPosted();
    auto* keypad = Grown<CustomKeypadDialogTrevi>(view->KeypadPopup());
    ASSERT_NE(keypad, nullptr);
    EXPECT_EQ(keypad->PrivateIdDisplay()->text(), before);

    // "*" first is undone with the balloon.
    Type(QStringLiteral("*"));
    EXPECT_EQ(keypad->PrivateIdDisplay()->text(), QString());
    EXPECT_TRUE(keypad->Balloon()->isVisible());
    Save(keypad, "keypad_trevi.png");

    // A valid UFMI; its prefix finds the alias, which is chosen.
    Type(QStringLiteral("9*9*"));
    clock->advance(150);
    ASSERT_EQ(keypad->AliasList()->count(), 1);
    EXPECT_EQ(keypad->AliasList()->item(0)->text(), QStringLiteral("Unit Nine"));
    EXPECT_EQ(keypad->AliasList()->currentRow(), -1);
    QTest::mouseClick(keypad->AliasList()->viewport(), Qt::LeftButton, {},
                      keypad->AliasList()->visualItemRect(keypad->AliasList()->item(0)).center());
    EXPECT_EQ(keypad->PrivateIdDisplay()->text(), QStringLiteral("9*9*9"));
    auto* ok = keypad->control<QPushButton>(IDOK);
    ASSERT_TRUE(ok->isEnabled());
    spy.sent.clear();
    QTest::mouseClick(ok, Qt::LeftButton);
    RunPosted();
    EXPECT_EQ(SentOf(PCCOP_CHANNEL_FEATURE).size(), 1u);
    EXPECT_EQ(view->KeypadPopup(), nullptr);
    EXPECT_EQ(channel->GetTreviPrivateId(), QStringLiteral("9*9*9"));

    // OK again with the ID unchanged sends nothing.
    features = OpenFeatures(view);
    ASSERT_NE(features, nullptr);
    QTest::mouseClick(features->RowButton(dialogs::kRowPrivateId), Qt::LeftButton);
    RunPosted();
    keypad = Grown<CustomKeypadDialogTrevi>(view->KeypadPopup());
    ASSERT_NE(keypad, nullptr);
    spy.sent.clear();
    QTest::mouseClick(keypad->control<QPushButton>(IDOK), Qt::LeftButton);
    RunPosted();
    EXPECT_TRUE(SentOf(PCCOP_CHANNEL_FEATURE).empty());
}

TEST_F(KeypadProgramTest, TakingAnIdleLineOpensItsKeypadAndASecondViewKeepsItsRefreshes) {
    auto* view = ShowView<TelephoneObjectView>(RT_PHONE_LINE, kLine);
    ASSERT_NE(view, nullptr);
    TelephoneObjectDbase* line = view->Line();
    ASSERT_EQ(line->m_nLineState, 0);
    QTest::mouseClick(view->Button(), Qt::LeftButton);
    RunPosted();
    ASSERT_EQ(line->m_nLineState, 3);
    auto* keypad = Grown<CustomKeypadDialogLine>(view->KeypadPopup());
    ASSERT_NE(keypad, nullptr);
    EXPECT_EQ(keypad->Keypad()->Rows(), 5);

    spy.sent.clear();
    QTest::mouseClick(keypad->Keypad()->Key(2, 1), Qt::LeftButton);  // "6"
    RunPosted();
    const auto digits = SentOf(PCCOP_TELEPHONE);
    ASSERT_EQ(digits.size(), 2u);
    EXPECT_EQ(digits[0].payload, KeypadProgramBytes({0, 1, kLine, 0, 6, 1}));
    EXPECT_EQ(digits[1].payload, KeypadProgramBytes({0, 1, kLine, 0, 6, 0}));
    RunPosted();
    EXPECT_EQ(keypad->NumberDisplay()->text(), line->m_csDialedDigits);
    Save(keypad, "keypad_line.png");

    // A second view of the line, on another page (a page refreshes one view of a
    // record), with its own keypad (Shift+F10).
    auto* pages = qobject_cast<CMultiplePageView*>(frame->centralWidget());
    TabPage* page =
        pages->GetTabPage(0) != view->parentWidget() ? pages->GetTabPage(0) : pages->GetTabPage(1);
    ASSERT_NE(page, nullptr);
    auto* second = new TelephoneObjectView(page, line);
    page->AddObject(second);
    second->move(view->x(), view->y() + view->height() + 20);
    second->show();
    second->setFocus();
    QTest::keyClick(second, Qt::Key_F10, Qt::ShiftModifier);
    auto* other = Grown<CustomKeypadDialogLine>(second->KeypadPopup());
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(dialogs::CustomKeypadCtrlInterfaceLine::AttachedCount(kLine), 2);
    // The first keypad closes by code (a click on it would end the other's activation, closing that one too).
    keypad->close();
    RunPosted();
    EXPECT_EQ(view->KeypadPopup(), nullptr);
    ASSERT_EQ(second->KeypadPopup(), other);

    // The other keypad still follows the flash button.
    auto* flash = dynamic_cast<FBFlashDbase*>(g_resourceDbase.GetRecord(RT_FLASH, 0));
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->GetLines().contains(static_cast<char>(kLine)));
    auto* flashKey = qobject_cast<MetafileButton*>(other->Keypad()->Key(0, 4));
    const pageobjects::Picture& on = PageObjectImageStore::Instance()->Get(PIC_hkflshon);
    const bool wasOn = flashKey->GetPicture().sharesWith(on);
    clock->advance(250);
    QTest::mouseClick(flashKey, Qt::LeftButton);
    RunPosted();
    EXPECT_EQ(SentOf(PCCOP_FLASH).size(), 1u);
    EXPECT_NE(flashKey->GetPicture().sharesWith(on), wasOn);
    page->RemoveObject(second);
    delete second;
    RunPosted();
    EXPECT_EQ(dialogs::CustomKeypadCtrlInterfaceLine::AttachedCount(kLine), 0);
}

TEST_F(KeypadProgramTest, ALogoutWithAKeypadOpenReopensNothing) {
    auto* view = ShowView<ChannelObjectView>(RT_CHANNEL, kMobileRadio);
    ASSERT_NE(view, nullptr);
    view->Channel()->m_nPopupChoice = 1;
    QTest::mouseClick(view, Qt::LeftButton, {}, IndicatorArea(view));
    ASSERT_NE(Grown<CustomKeypadDialogMobile>(view->KeypadPopup()), nullptr);
    // What stands when the login comes back after the logout: no popup reopened.
    int popupsAtLogin = -1;
    const auto popups = [] {
        int count = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() &&
                (qobject_cast<CustomKeypadDialogBase*>(window) || qobject_cast<ChannelFeaturesDlg*>(window)))
                ++count;
        return count;
    };
    testsupport::WhenModal([&](QWidget* dialog) {
        QTest::mouseClick(static_cast<LogoutDialog*>(dialog)->control(LogoutDialog::IDC_YES), Qt::LeftButton);
        testsupport::WhenModal([&](QWidget* login) {
            popupsAtLogin = popups();
            QTest::mouseClick(static_cast<LoginDialog*>(login)->control(LoginDialog::IDC_EXIT),
                              Qt::LeftButton);
        });
    });
    EXPECT_TRUE(frame->OnCommand(ID_CONSOLE_LOGOUT));
    RunPosted();
    EXPECT_EQ(popupsAtLogin, 0);
    EXPECT_EQ(popups(), 0);
    EXPECT_EQ(g_ConfigState, 0);
}

}  // namespace
