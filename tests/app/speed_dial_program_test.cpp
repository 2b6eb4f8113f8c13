// Speed dial through the assembled program, offscreen, as a new user dials: a
// speed-dial list in the Ini folder and a configuration with four telephone
// lines and a speed-dial button; logged in through the login dialog with the
// simulator. Tools > Speed Dial... shows the directory (the keyboard on the
// shown tab's entries, so Down and Enter dial), Dial sends message 68
// and the simulator's answer (77) shows its text, the page's speed-dial button
// dials its entry, the editors change the file, a first run without a file keeps
// what the operator adds, a damaged file is kept aside while the edits are saved,
// and a load interrupted by the end of the session, or not made because another
// load runs, leaves the file as it is.
#include "console/config_setting_table.h"
#include "console/console_state.h"
#include "console/function_button_records.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "foundation/console_folders.h"
#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "pageobjects/pageobjects_globals.h"
#include "pageobjects/ui/ex_combo_box.h"
#include "pageobjects/ui/ex_edit.h"
#include "pageobjects/ui/ex_list_ctrl.h"
#include "pageobjects/ui/function_button_page_object.h"
#include "pageobjects/ui/metafile_button.h"
#include "paging/paging_globals.h"
#include "paging/speed_dial_rules.h"
#include "paging/ui/spd_dial_dlg.h"
#include "paging/ui/spd_dial_editors.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/config_file.h"
#include "shell/config_page_recorder.h"
#include "shell/message_box_style.h"
#include "shell/paging_links.h"
#include "shell/ui/color_ref.h"
#include "shell/ui/logout_dialog.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"
#include "simulator/ui/tavro_demo_dialog.h"
#include "tests/app/back_end_session_ends.h"
#include "tests/app/load_wait_moments.h"
#include "tests/app/program_session_fixture.h"
#include "tests/pageobjects/ui/window_input.h"
#include "tests/support/program_login.h"
#include "tests/support/recording_sound_output.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QTreeWidget>

namespace {

const char kSpeedDialProgramUser[] = "BRISKHOLLOWS";
const char kSpeedDialProgramPassword[] = "brisk-demo";
const char kConfiguration[] = "speed.dmo";

// Two tabs: Desk dials "12#" on line 1 and has button 3; Chief the selected
// line; Hall line pool 9 (the simulator defines it); Depot line 40, on no page.
const char kList[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<SPD_LIST><TAB>Police"
    "<SPD_ENTRY name=\"Desk\"><SPD_ALIAS btn=\"3\">Desk</SPD_ALIAS><SPD_NUMBER>12#</SPD_NUMBER>"
    "<SPD_ADDRESS>Main St.</SPD_ADDRESS><SPD_CIRCUIT type=\"1\">1</SPD_CIRCUIT></SPD_ENTRY>"
    "<SPD_ENTRY name=\"Chief\"><SPD_NUMBER>5</SPD_NUMBER><SPD_ADDRESS/>"
    "<SPD_CIRCUIT type=\"0\">255</SPD_CIRCUIT></SPD_ENTRY></TAB>"
    "<TAB>Fire<SPD_ENTRY name=\"Hall\"><SPD_NUMBER>911</SPD_NUMBER><SPD_ADDRESS/>"
    "<SPD_CIRCUIT type=\"2\">9</SPD_CIRCUIT></SPD_ENTRY>"
    "<SPD_ENTRY name=\"Depot\"><SPD_NUMBER>4</SPD_NUMBER><SPD_ADDRESS/>"
    "<SPD_CIRCUIT type=\"1\">40</SPD_CIRCUIT></SPD_ENTRY></TAB></SPD_LIST>\n";

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SpeedDialProgramTest : public ProgramSessionTest {
protected:
    void SetUp() override {
        ProgramSessionTest::SetUp();
        ResetFoundationGlobals();
        PrepareFolders();
        if (HasFatalFailure())
            return;
        const QString configFolder = GetConsoleFolder(kFolderConfigFiles);
        shell::ConfigPageRecorder file;
        file.tabPages.push_back(
            {"Lines",
             100,
             {{175, "0 5 5"}, {175, "1 5 30"}, {175, "2 5 55"}, {175, "3 5 80"}, {1000, "3 60 5"}}});
        ASSERT_TRUE(shell::WriteConfigurationFile(configFolder + QLatin1Char('/') + kConfiguration, file));
        listPath = GetConsoleFolder(kFolderSpeedDial) + QStringLiteral("/Spddial.xml");
        ASSERT_TRUE(QDir().mkpath(GetConsoleFolder(kFolderSpeedDial)));
        WriteList(kList);
        MakeProgram(kSpeedDialProgramUser, kSpeedDialProgramPassword, false);
        if (HasFatalFailure())
            return;
        // The application's start-up creates the paging and speed-dial dialogs hidden.
        tavro::Link<shell::PagingWindowsLink>().CreateHiddenDialogs(frame);
        for (int i = 0; i < 64; ++i)
            msgbox::QueueAnswer(IDOK);
    }
    void TearDown() override {
        g_bAllowLayoutReconfig = 0;
        ProgramSessionTest::TearDown();
        ResetFoundationGlobals();
    }

    void WriteList(const QByteArray& text) {
        QFile file(listPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    void LogIn() {
        AnswerLogin();
        shell::PostWindowMessage(frame, WM_STARTLOGIN);
        RunPosted();
        ASSERT_EQ(g_ConfigState, 3);
    }
    // Console > Logout answered Yes, then the login that follows.
    void LogOutAndIn() {
        testsupport::AnswerNextLogoutYes();
        QAction* logout = ShownMenuItem(ID_CONSOLE_LOGOUT);
        ASSERT_NE(logout, nullptr);
        logout->trigger();
        ASSERT_EQ(g_ConfigState, 0);
        AnswerLogin();
        RunPosted();
        ASSERT_EQ(g_ConfigState, 3);
    }
    void AnswerLogin() {
        testsupport::WhenModal([](QWidget* dialog) {
            TypeAndLogin(dialog, kSpeedDialProgramUser, kSpeedDialProgramPassword);
            auto* list = static_cast<QTreeWidget*>(Control(dialog, LoginDialog::IDC_FILE_LIST));
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                if (list->topLevelItem(i)->text(0) != QLatin1String(kConfiguration))
                    continue;
                testsupport::DoubleClickItem(list, list->topLevelItem(i));
            }
            if (dialog->isVisible())
                static_cast<QDialog*>(dialog)->done(LoginDialog::kResultExit);
        });
    }
    static void RunPosted() {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::sendPostedEvents();
    }
    void Wait(int ms) {
        for (int t = 0; t < ms; t += 50) {
            clock->advance(50);
            RunPosted();
        }
    }
    SpdDialDlg* Dialog() const { return g_pSpdDialDlg; }
    QPushButton* Button(int id) const { return Dialog()->control<QPushButton>(id); }
    void Click(int id) { QTest::mouseClick(Button(id), Qt::LeftButton); }
    void OpenFromMenu() {
        QAction* item = ShownMenuItem(ID_SPEED_DIAL);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        RunPosted();
        ASSERT_TRUE(Dialog()->isVisible());
    }
    ExCListCtrl* List() const { return Dialog()->CurrentTab()->m_pList; }
    // Clicks the row holding name in the current tab's list.
    void ClickRow(const QString& name) {
        ExCListCtrl* list = List();
        for (int row = 0; row < list->GetItemCount(); ++row) {
            if (list->GetItemText(row, SpdDialDlg::kColName) != name)
                continue;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->topLevelItem(row)).center());
            RunPosted();
            return;
        }
        ADD_FAILURE() << "no row " << name.toStdString();
    }
    void ChooseTab(int index) {
        auto* tabs = Dialog()->control<QTabBar>(SpdDialDlg::IDC_TABS);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        RunPosted();
        ASSERT_EQ(Dialog()->CurrentTab()->m_nIndex, index);
    }
    std::vector<QByteArray> Sent(int type) const { return spy.payloads(type); }
    static QByteArray Bytes(std::initializer_list<int> values) {
        QByteArray out;
        for (int v : values)
            out.append(static_cast<char>(v));
        return out;
    }
    QString Status() const { return Dialog()->control<QLineEdit>(SpdDialDlg::IDC_STATUS)->text(); }
    FBSpeedDialDb* ButtonRecord(int id) const {
        return dynamic_cast<FBSpeedDialDb*>(g_resourceDbase.GetRecord(RT_SPEED_DIAL_BUTTON, id));
    }
    void AllowLayout() {
        g_bAllowLayoutReconfig = 1;
        tavro::Link<console::SpeedDialLink>().UpdateEditLayout();
    }
    // The speed-dial button of entry 3 on the first page, shown.
    FBSpeedDialView* ShownSpeedDialButton() {
        TabPage* page = doc->GetFirstPage();
        if (!page)
            return nullptr;
        auto* view = dynamic_cast<FBSpeedDialView*>(page->FindObject(RT_SPEED_DIAL_BUTTON, 3));
        doc->SetCurrentPage(page);
        RunPosted();
        return view;
    }

    ::TavroDemoCOPSimulator::ScopedRecordingSound sound;
    QString listPath;
};

TEST_F(SpeedDialProgramTest, ToolsMenuShowsTheListAndDialOnALineShowsTheAnswer) {
    LogIn();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_FALSE(Dialog()->isVisible());
    EXPECT_TRUE(Dialog()->IsLoaded());
    ASSERT_EQ(Dialog()->TabCount(), 2);
    EXPECT_EQ(Dialog()->control<QTabBar>(SpdDialDlg::IDC_TABS)->tabText(1), QStringLiteral("Fire"));
    // The entry's button is a record, shown by the page's speed-dial button.
    ASSERT_NE(ButtonRecord(3), nullptr);
    EXPECT_EQ(ButtonRecord(3)->GetName(), QStringLiteral("Desk"));

    OpenFromMenu();
    EXPECT_TRUE(ShownMenuItem(ID_SPEED_DIAL)->isChecked());
    // Without layout reconfiguration the editing strip is cut off and its buttons are disabled.
    EXPECT_TRUE(Dialog()->IsNarrowed());
    EXPECT_FALSE(Button(SpdDialDlg::IDC_ENTRY_INSERT)->isEnabled());
    EXPECT_FALSE(Button(SpdDialDlg::IDC_SAVE)->isEnabled());
    // Rows in name order, each with its circuit.
    ASSERT_EQ(List()->GetItemCount(), 2);
    EXPECT_EQ(List()->GetItemText(0, SpdDialDlg::kColName), QStringLiteral("Chief"));
    EXPECT_EQ(List()->GetItemText(0, SpdDialDlg::kColCircuit), QStringLiteral("Selected"));
    EXPECT_EQ(List()->GetItemText(1, SpdDialDlg::kColAlias), QStringLiteral("Desk"));
    EXPECT_EQ(List()->GetItemData(1), paging::PackRowData(3, 1, 1));
    EXPECT_EQ(List()->GetItemText(1, SpdDialDlg::kColCircuit),
              g_resourceDbase.GetRecord(RT_PHONE_LINE, 1)->GetName());

    // A line on no page of this console: greyed and not to be dialled; a defined pool can be.
    ChooseTab(1);
    ClickRow(QStringLiteral("Depot"));
    EXPECT_EQ(List()->GetItemText(0, SpdDialDlg::kColCircuit),
              g_resourceDbase.GetRecord(RT_PHONE_LINE, 40)->GetName());
    EXPECT_FALSE(Button(SpdDialDlg::IDC_DIAL)->isEnabled());
    ClickRow(QStringLiteral("Hall"));
    EXPECT_EQ(List()->GetItemText(1, SpdDialDlg::kColCircuit), g_resourceDbase.GetLinePoolName(9));
    EXPECT_TRUE(Button(SpdDialDlg::IDC_DIAL)->isEnabled());
    // Ctrl+Tab on the last tab stays there; Ctrl+Page Up goes back.
    QTest::keyClick(List(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Dialog()->CurrentTab()->m_nIndex, 1);
    QTest::keyClick(List(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(Dialog()->CurrentTab()->m_nIndex, 0);

    // Dial "Desk": the request, then Dial waits for the answer.
    EXPECT_FALSE(Button(SpdDialDlg::IDC_KEYPAD)->isEnabled());
    ClickRow(QStringLiteral("Desk"));
    ASSERT_TRUE(Button(SpdDialDlg::IDC_DIAL)->isEnabled());
    Click(SpdDialDlg::IDC_DIAL);
    EXPECT_EQ(Sent(PCCOP_SPEED_DIAL), (std::vector<QByteArray>{Bytes({1, 1, 3, 0x12, 0xBF})}));
    EXPECT_FALSE(Button(SpdDialDlg::IDC_DIAL)->isEnabled());
    Wait(5000);
    EXPECT_EQ(Status(), QStringLiteral("Speed Dial Successful"));
    EXPECT_TRUE(Button(SpdDialDlg::IDC_DIAL)->isEnabled());
    // The simulator seized line 1 for the call: the keypad opens on it.
    ASSERT_TRUE(Button(SpdDialDlg::IDC_KEYPAD)->isEnabled());
    EXPECT_EQ(Dialog()->SelectedLine(), 1);
    Click(SpdDialDlg::IDC_KEYPAD);
    RunPosted();
    EXPECT_NE(Dialog()->Keypad(), nullptr);
    Click(SpdDialDlg::IDC_CLEAR);
    EXPECT_TRUE(Status().isEmpty());
    Dialog()->SetStatusText(IDS_SPEED_DIAL_SUCCESSFUL);
    EXPECT_TRUE(Dialog()->grab().save(testsupport::buildDir() + QStringLiteral("/speed_dial.png")));

    // Close hides the dialog; the list came from a successful load, so the file is written.
    Click(SpdDialDlg::IDC_CLOSE);
    EXPECT_FALSE(Dialog()->isVisible());
    EXPECT_TRUE(Read(listPath).contains("<SPD_CIRCUIT type=\"0\">255</SPD_CIRCUIT>"));
}

TEST_F(SpeedDialProgramTest, TheFarEndHangingUpWhileTheLastDigitSoundsEndsTheDial) {
    LogIn();
    OpenFromMenu();
    ClickRow(QStringLiteral("Desk"));
    Click(SpdDialDlg::IDC_DIAL);
    ASSERT_TRUE(Dialog()->IsDialInProgress());
    Wait(450);  // "#", the last of the three digits, sounds from 400 ms to 550 ms

    // The demo dialog's Hangup on line 1, the line the dial seized.
    OnDemoDialog(frame);
    ASSERT_NE(g_demoDialog, nullptr);
    auto* lines = g_demoDialog->control<QComboBox>(TavroDemoDialog::IDC_PHONE_COMBO);
    lines->setFocus();
    QTest::keyClick(lines, Qt::Key_Home);
    QTest::keyClick(lines, Qt::Key_Down);
    ASSERT_EQ(lines->currentText(), QStringLiteral("LINE2"));
    QTest::mouseClick(g_demoDialog->control<QPushButton>(TavroDemoDialog::IDC_PHONE_HANGUP), Qt::LeftButton);
    RunPosted();

    EXPECT_FALSE(Dialog()->IsDialInProgress());
    EXPECT_EQ(Status(), resources::LoadString(IDS_SPEED_DIAL_CANNOT_COMPLETE));
    EXPECT_TRUE(Button(SpdDialDlg::IDC_DIAL)->isEnabled());
    Wait(1000);
    EXPECT_EQ(Status(), resources::LoadString(IDS_SPEED_DIAL_CANNOT_COMPLETE)) << "no second answer";
}

TEST_F(SpeedDialProgramTest, TheSpeedDialButtonOnThePageDialsItsEntry) {
    LogIn();
    FBSpeedDialView* view = ShownSpeedDialButton();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Button()->isEnabled());
    windowinput::Click(view->Button(), view->Button()->rect().center());
    RunPosted();
    EXPECT_EQ(Sent(PCCOP_SPEED_DIAL), (std::vector<QByteArray>{Bytes({1, 1, 3, 0x12, 0xBF})}));
    EXPECT_TRUE(Dialog()->IsDialInProgress());
    Wait(5000);
    EXPECT_FALSE(Dialog()->IsDialInProgress());
}

TEST_F(SpeedDialProgramTest, SpaceOnTheSpeedDialButtonIsNotHeldOffByTheButton) {
    LogIn();
    FBSpeedDialView* view = ShownSpeedDialButton();
    ASSERT_NE(view, nullptr);
    QTest::keyClick(view->Button(), Qt::Key_Space);
    RunPosted();
    EXPECT_EQ(Sent(PCCOP_SPEED_DIAL), (std::vector<QByteArray>{Bytes({1, 1, 3, 0x12, 0xBF})}));
    ASSERT_TRUE(Dialog()->IsDialInProgress());
    EXPECT_EQ(g_pageObjectPressState, 0);
    // Space again at once, well inside the button's 200 ms: the press is the
    // view's own, so it clicks and finds the dial still running.
    QTest::keyClick(view->Button(), Qt::Key_Space);
    RunPosted();
    EXPECT_EQ(ButtonRecord(3)->m_nState, 2);
    EXPECT_EQ(g_pageObjectPressState, 0);
    EXPECT_EQ(Sent(PCCOP_SPEED_DIAL).size(), 1u);
    Wait(5000);

    // Held with Space while the focus moves away: let go without a dial.
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    view->Button()->setFocus();
    ASSERT_TRUE(view->Button()->hasFocus());
    QTest::keyPress(view->Button(), Qt::Key_Space);
    EXPECT_EQ(g_pageObjectPressState, 1);
    EXPECT_TRUE(view->Button()->isDown());
    TabPage* page = doc->GetFirstPage();
    QWidget* other = nullptr;
    for (PageObject* object = page->GetFirstObject(); object && !other; object = page->GetNextObject()) {
        if (object != view)
            other = object;
    }
    ASSERT_NE(other, nullptr);
    other->setFocus();
    RunPosted();
    EXPECT_FALSE(view->Button()->hasFocus());
    EXPECT_FALSE(view->Button()->isDown());
    EXPECT_EQ(g_pageObjectPressState, 0);
    QTest::keyRelease(other, Qt::Key_Space);
    RunPosted();
    EXPECT_EQ(Sent(PCCOP_SPEED_DIAL).size(), 1u);
}

TEST_F(SpeedDialProgramTest, RowsGreyAndUngreyWithTheirLineOrPool) {
    LogIn();
    OpenFromMenu();
    auto greyed = [this](int tab, const QString& name) {
        ExCListCtrl* list = Dialog()->Tab(tab)->m_pList;
        for (int row = 0; row < list->GetItemCount(); ++row) {
            if (list->GetItemText(row, SpdDialDlg::kColName) != name)
                continue;
            ColorRef back = 0;
            list->GetItemBackColor(row, &back);
            return back != shell::FromQColor(list->palette().color(QPalette::Active, QPalette::Base));
        }
        ADD_FAILURE() << "no row " << name.toStdString();
        return false;
    };
    EXPECT_TRUE(greyed(1, QStringLiteral("Depot")));
    // The back-end removes pool 9: Hall greys; it defines the pool again and tells of it: Hall
    // takes the pool's new name and can be dialled.
    EXPECT_FALSE(greyed(1, QStringLiteral("Hall")));
    Msg(COPPC_LIVE_UPDATE, Bytes({28, 9, 2})).Dispatch();
    RunPosted();
    EXPECT_TRUE(greyed(1, QStringLiteral("Hall")));
    EXPECT_EQ(Dialog()->Tab(1)->m_pList->GetItemText(1, SpdDialDlg::kColCircuit),
              QStringLiteral("Not in DB"));
    Msg(COPPC_SPEED_DIAL, Bytes({1, 9}) + QByteArray("Outside lines   ")).Dispatch();
    Msg(COPPC_LIVE_UPDATE, Bytes({28, 9, 1})).Dispatch();
    RunPosted();
    EXPECT_FALSE(greyed(1, QStringLiteral("Hall")));
    EXPECT_EQ(Dialog()->Tab(1)->m_pList->GetItemText(1, SpdDialDlg::kColCircuit),
              QStringLiteral("Outside lines"));

    // Line 1 taken off this console: Desk greys and its speed-dial button is disabled.
    EXPECT_FALSE(greyed(0, QStringLiteral("Desk")));
    EXPECT_EQ(ButtonRecord(3)->m_nState, 0);
    Msg(COPPC_LIVE_UPDATE, Bytes({13, 1, 2})).Dispatch();
    RunPosted();
    EXPECT_TRUE(greyed(0, QStringLiteral("Desk")));
    EXPECT_EQ(ButtonRecord(3)->m_nState, 1);
}

TEST_F(SpeedDialProgramTest, InsertEditAndDeleteTabsAndEntriesAndTheFileFollows) {
    LogIn();
    OpenFromMenu();
    AllowLayout();
    EXPECT_FALSE(Dialog()->IsNarrowed());
    EXPECT_TRUE(Dialog()->grab().save(testsupport::buildDir() + QStringLiteral("/speed_dial_editing.png")));
    ASSERT_TRUE(Button(SpdDialDlg::IDC_TAB_INSERT)->isEnabled());

    // A tab name of blanks only is refused; the name is taken without its blanks.
    testsupport::WhenModal([](QWidget* dialog) {
        auto* tab = static_cast<SpdDialTabDlg*>(dialog);
        auto* edit = tab->control<ExCEdit>(SpdDialTabDlg::IDC_TAB_NAME);
        auto* ok = tab->control<QPushButton>(SpdDialTabDlg::IDC_OK);
        QTest::keyClicks(edit, QStringLiteral("   "));
        EXPECT_FALSE(ok->isEnabled());
        QTest::keyClicks(edit, QStringLiteral("Medical&  "));  // '&' cannot be typed
        EXPECT_EQ(tab->windowTitle(), QStringLiteral("Insert Tab"));
        EXPECT_TRUE(tab->grab().save(testsupport::buildDir() + QStringLiteral("/speed_dial_tab.png")));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    Click(SpdDialDlg::IDC_TAB_INSERT);
    ASSERT_EQ(Dialog()->TabCount(), 3);
    EXPECT_EQ(Dialog()->CurrentTab()->m_csName, QStringLiteral("Medical"));
    EXPECT_TRUE(Button(SpdDialDlg::IDC_TAB_DELETE)->isEnabled());  // an empty tab

    // A new entry with a speed-dial button on line 2: the alias is proposed from the name.
    testsupport::WhenModal([](QWidget* dialog) {
        auto* entry = static_cast<SpdDialEntryDlg*>(dialog);
        QTest::keyClicks(entry->control<ExCEdit>(SpdDialEntryDlg::IDC_NAME),
                         QStringLiteral("Ambulance North"));
        QTest::keyClicks(entry->control<ExCEdit>(SpdDialEntryDlg::IDC_NUMBER), QStringLiteral("9a1,1#"));
        auto* type = entry->control<ExCComboBox>(SpdDialEntryDlg::IDC_TYPE);
        EXPECT_EQ(type->count(), 3);  // Selected, Specific and Line Pool
        type->setCurrentIndex(type->FindItemData(1));
        emit type->activated(type->currentIndex());
        auto* selection = entry->control<ExCComboBox>(SpdDialEntryDlg::IDC_SELECTION);
        selection->setCurrentIndex(selection->FindItemData(2));
        auto* check = entry->control<QCheckBox>(SpdDialEntryDlg::IDC_BUTTON_CHECK);
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
        EXPECT_EQ(entry->control<ExCEdit>(SpdDialEntryDlg::IDC_ALIAS)->text(),
                  QStringLiteral("Ambulance No"));
        EXPECT_TRUE(entry->grab().save(testsupport::buildDir() + QStringLiteral("/speed_dial_entry.png")));
        QTest::mouseClick(entry->control<QPushButton>(SpdDialEntryDlg::IDC_OK), Qt::LeftButton);
    });
    Click(SpdDialDlg::IDC_ENTRY_INSERT);
    ASSERT_EQ(List()->GetItemCount(), 1);
    EXPECT_EQ(List()->GetItemText(0, SpdDialDlg::kColNumber), QStringLiteral("91,1#"));
    // Button 3 is Desk's: the first free one is 0.
    EXPECT_EQ(paging::RowButton(static_cast<quint32>(List()->GetItemData(0))), 0);
    ASSERT_NE(ButtonRecord(0), nullptr);
    EXPECT_EQ(ButtonRecord(0)->GetName(), QStringLiteral("Ambulance No"));
    EXPECT_FALSE(Button(SpdDialDlg::IDC_TAB_DELETE)->isEnabled());

    // Save writes it.
    Click(SpdDialDlg::IDC_SAVE);
    QByteArray file = Read(listPath);
    EXPECT_TRUE(
        file.contains("<TAB>Medical<SPD_ENTRY name=\"Ambulance North\"><SPD_ALIAS btn=\"0\">Ambulance "
                      "No</SPD_ALIAS><SPD_NUMBER>91,1#</SPD_NUMBER>"))
        << file.constData();

    // Edit: the button dropped, the number changed; Close writes the file.
    ClickRow(QStringLiteral("Ambulance North"));
    testsupport::WhenModal([](QWidget* dialog) {
        auto* entry = static_cast<SpdDialEntryDlg*>(dialog);
        EXPECT_EQ(entry->windowTitle(), QStringLiteral("Edit Entry"));
        auto* check = entry->control<QCheckBox>(SpdDialEntryDlg::IDC_BUTTON_CHECK);
        EXPECT_TRUE(check->isChecked());
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
        auto* number = entry->control<ExCEdit>(SpdDialEntryDlg::IDC_NUMBER);
        number->selectAll();
        QTest::keyClicks(number, QStringLiteral("112"));
        QTest::keyClick(entry, Qt::Key_Return);
    });
    Click(SpdDialDlg::IDC_ENTRY_EDIT);
    ASSERT_EQ(List()->GetItemCount(), 1);
    EXPECT_EQ(List()->GetItemText(0, SpdDialDlg::kColNumber), QStringLiteral("112"));
    EXPECT_EQ(ButtonRecord(0), nullptr);
    EXPECT_EQ(Dialog()->FindFreeButtonSlot(), 0);
    Click(SpdDialDlg::IDC_CLOSE);
    file = Read(listPath);
    EXPECT_TRUE(file.contains("<SPD_ENTRY name=\"Ambulance North\"><SPD_NUMBER>112</SPD_NUMBER>"))
        << file.constData();

    // Delete the entry, then the empty tab; rename Fire.
    OpenFromMenu();
    // The new tab went in after the current one.
    ChooseTab(1);
    ClickRow(QStringLiteral("Ambulance North"));
    Click(SpdDialDlg::IDC_ENTRY_DELETE);
    EXPECT_EQ(List()->GetItemCount(), 0);
    ASSERT_TRUE(Button(SpdDialDlg::IDC_TAB_DELETE)->isEnabled());
    Click(SpdDialDlg::IDC_TAB_DELETE);
    EXPECT_EQ(Dialog()->TabCount(), 2);
    EXPECT_EQ(Dialog()->CurrentTab()->m_nIndex, 1);
    testsupport::WhenModal([](QWidget* dialog) {
        auto* tab = static_cast<SpdDialTabDlg*>(dialog);
        auto* edit = tab->control<ExCEdit>(SpdDialTabDlg::IDC_TAB_NAME);
        EXPECT_EQ(edit->text(), QStringLiteral("Fire"));
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("Fire Hall"));
        QTest::mouseClick(tab->control<QPushButton>(SpdDialTabDlg::IDC_OK), Qt::LeftButton);
    });
    Click(SpdDialDlg::IDC_TAB_EDIT);
    Click(SpdDialDlg::IDC_CLOSE);
    file = Read(listPath);
    EXPECT_FALSE(file.contains("Medical"));
    EXPECT_FALSE(file.contains("Ambulance"));
    EXPECT_TRUE(file.contains("<TAB>Fire Hall<SPD_ENTRY name=\"Depot\">")) << file.constData();
}

// The entry editor: an entry whose line is on no page is offered on the selected
// line; a live update of a telephone line while it is open asks, and the answer
// other than Yes cancels the edit.
TEST_F(SpeedDialProgramTest, TheEntryEditorFallsBackToTheSelectedLineAndAnswersALiveUpdate) {
    LogIn();
    OpenFromMenu();
    AllowLayout();
    ChooseTab(1);
    ClickRow(QStringLiteral("Depot"));
    testsupport::WhenModal([](QWidget* dialog) {
        auto* entry = static_cast<SpdDialEntryDlg*>(dialog);
        auto* type = entry->control<ExCComboBox>(SpdDialEntryDlg::IDC_TYPE);
        EXPECT_EQ(type->GetCurSel(true), 0);
        EXPECT_FALSE(entry->control<ExCComboBox>(SpdDialEntryDlg::IDC_SELECTION)->isEnabled());
        QTest::mouseClick(entry->control<QPushButton>(SpdDialEntryDlg::IDC_OK), Qt::LeftButton);
    });
    Click(SpdDialDlg::IDC_ENTRY_EDIT);
    ASSERT_EQ(List()->GetItemText(0, SpdDialDlg::kColName), QStringLiteral("Depot"));
    EXPECT_EQ(List()->GetItemData(0), paging::PackRowData(-1, 0, 255));
    EXPECT_EQ(List()->GetItemText(0, SpdDialDlg::kColCircuit), QStringLiteral("Selected"));

    const qsizetype before = msgbox::AskedBoxes().size();
    testsupport::WhenModal([](QWidget* dialog) {
        QTest::keyClicks(static_cast<SpdDialEntryDlg*>(dialog)->control<ExCEdit>(SpdDialEntryDlg::IDC_NAME),
                         QStringLiteral("Depot 2"));
        EXPECT_EQ(g_pSpdDialEntryDlg, dialog);
        Msg(COPPC_LIVE_UPDATE, Bytes({13, 1, 0})).Dispatch();
        RunPosted();
    });
    Click(SpdDialDlg::IDC_ENTRY_INSERT);
    EXPECT_EQ(g_pSpdDialEntryDlg, nullptr);
    EXPECT_EQ(msgbox::AskedBoxes().size(), before + 1);
    EXPECT_EQ(List()->GetItemCount(), 2);  // cancelled
}

// A tab and an entry added in the dialog, as the operator adds them.
void AddTabAndEntry(SpdDialDlg* dialog, const QString& tabName, const QString& entryName) {
    testsupport::WhenModal([tabName](QWidget* shown) {
        auto* tab = static_cast<SpdDialTabDlg*>(shown);
        QTest::keyClicks(tab->control<ExCEdit>(SpdDialTabDlg::IDC_TAB_NAME), tabName);
        QTest::mouseClick(tab->control<QPushButton>(SpdDialTabDlg::IDC_OK), Qt::LeftButton);
    });
    QTest::mouseClick(dialog->control<QPushButton>(SpdDialDlg::IDC_TAB_INSERT), Qt::LeftButton);
    testsupport::WhenModal([entryName](QWidget* shown) {
        auto* entry = static_cast<SpdDialEntryDlg*>(shown);
        QTest::keyClicks(entry->control<ExCEdit>(SpdDialEntryDlg::IDC_NAME), entryName);
        QTest::keyClicks(entry->control<ExCEdit>(SpdDialEntryDlg::IDC_NUMBER), QStringLiteral("4711"));
        QTest::mouseClick(entry->control<QPushButton>(SpdDialEntryDlg::IDC_OK), Qt::LeftButton);
    });
    QTest::mouseClick(dialog->control<QPushButton>(SpdDialDlg::IDC_ENTRY_INSERT), Qt::LeftButton);
}

// The first run has no list file: what the operator adds, closes and logs out
// with is there at the next login.
TEST_F(SpeedDialProgramTest, AFirstRunWithoutAListKeepsWhatTheOperatorAdds) {
    ASSERT_TRUE(QFile::remove(listPath));
    LogIn();
    EXPECT_TRUE(Dialog()->IsLoaded());
    OpenFromMenu();
    AllowLayout();
    AddTabAndEntry(Dialog(), QStringLiteral("Harbour"), QStringLiteral("Pilot"));
    ASSERT_EQ(Dialog()->TabCount(), 1);
    Click(SpdDialDlg::IDC_CLOSE);
    EXPECT_TRUE(Read(listPath).contains("<TAB>Harbour<SPD_ENTRY name=\"Pilot\">"));
    const qsizetype boxes = msgbox::AskedBoxes().size();

    LogOutAndIn();
    ASSERT_EQ(Dialog()->TabCount(), 1);
    EXPECT_EQ(Dialog()->Tab(0)->m_csName, QStringLiteral("Harbour"));
    EXPECT_EQ(Dialog()->Tab(0)->m_pList->GetItemText(0, SpdDialDlg::kColName), QStringLiteral("Pilot"));
    // No damaged file, nothing kept aside, nothing to tell.
    EXPECT_FALSE(QFile::exists(listPath + QStringLiteral(".damaged")));
    EXPECT_EQ(msgbox::AskedBoxes().size(), boxes);
}

// A file that cannot be read whole is copied aside once; the operator's edits
// are saved over it as usual, and the first save says where the old content is.
TEST_F(SpeedDialProgramTest, ADamagedFileIsKeptAsideAndTheEditsAreSaved) {
    const struct {
        const char* why;
        QByteArray text;
        int tabsRead;
    } cases[] = {
        {"not well-formed", QByteArray(kList).replace("</SPD_LIST>", ""), 0},
        {"an entry refused",
         QByteArray(kList).replace("<SPD_NUMBER>5</SPD_NUMBER>", "<SPD_NUMBER>5x</SPD_NUMBER>"), 2},
    };
    const QString copy = listPath + QStringLiteral(".damaged");
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        QFile::remove(copy);
        WriteList(c.text);
        if (first)
            LogIn();
        else
            ASSERT_TRUE(doc->LoadConfiguration(GetConsoleFolder(kFolderConfigFiles) + "/" + kConfiguration));
        first = false;
        EXPECT_FALSE(Dialog()->IsLoaded());
        ASSERT_EQ(Dialog()->TabCount(), c.tabsRead);
        EXPECT_EQ(Read(copy), c.text);
        EXPECT_EQ(QFile(copy).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());

        OpenFromMenu();
        AllowLayout();
        AddTabAndEntry(Dialog(), QStringLiteral("Harbour"), QStringLiteral("Pilot"));
        msgbox::ResetAnswerQueue();
        msgbox::QueueAnswer(IDOK);
        Click(SpdDialDlg::IDC_CLOSE);
        const QByteArray saved = Read(listPath);
        EXPECT_TRUE(saved.contains("<TAB>Harbour<SPD_ENTRY name=\"Pilot\">")) << saved.constData();
        EXPECT_EQ(saved.contains("<TAB>Police"), c.tabsRead > 0);
        EXPECT_EQ(Read(copy), c.text);
        ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
        EXPECT_TRUE(msgbox::AskedBoxes().front().text.contains(copy))
            << msgbox::AskedBoxes().front().text.toStdString();

        // The next saves write without a word.
        OpenFromMenu();
        Click(SpdDialDlg::IDC_SAVE);
        Click(SpdDialDlg::IDC_CLOSE);
        EXPECT_EQ(msgbox::AskedBoxes().size(), 1);
        g_bAllowLayoutReconfig = 0;
    }

    // The same damaged bytes loaded again are not copied a second time; other
    // damaged bytes go beside the first copy.
    const QByteArray damaged = QByteArray(kList).replace("</SPD_LIST>", "");
    WriteList(damaged);
    ASSERT_TRUE(doc->LoadConfiguration(GetConsoleFolder(kFolderConfigFiles) + "/" + kConfiguration));
    WriteList(damaged);
    ASSERT_TRUE(doc->LoadConfiguration(GetConsoleFolder(kFolderConfigFiles) + "/" + kConfiguration));
    EXPECT_EQ(Dialog()->DamagedCopy(), copy + QStringLiteral("-2"));
    EXPECT_FALSE(QFile::exists(copy + QStringLiteral("-3")));
    EXPECT_EQ(Read(copy + QStringLiteral("-2")), damaged);
}

// Alt+T and Alt+E, the keys of the Tab and Entry groups, move the focus to the
// group's first button from wherever it is in the window; while the layout is
// locked the strip's buttons are greyed and the keys do nothing.
TEST_F(SpeedDialProgramTest, OpenedItStartsOnTheShownTabsEntriesWhereDownAndEnterDial) {
    LogIn();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        OpenFromMenu();
        // The control the window gives the keyboard.
        EXPECT_EQ(Dialog()->focusWidget(), List());
        if (round == 0) {
            Dialog()->activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == Dialog(); }, 2000));
            EXPECT_EQ(QApplication::focusWidget(), List());
        }
        // Down chooses the next entry, "Desk" on line 1.
        QTest::keyClick(Dialog()->focusWidget(), Qt::Key_Down);
        EXPECT_EQ(List()->GetSelectedRow(), 1);
        if (round == 0) {
            // Enter dials it.
            QTest::keyClick(Dialog()->focusWidget(), Qt::Key_Return);
            EXPECT_EQ(Sent(PCCOP_SPEED_DIAL), (std::vector<QByteArray>{Bytes({1, 1, 3, 0x12, 0xBF})}));
            Wait(5000);
        }
        // Closed from its Close button, it starts on the entries again when opened next.
        Button(SpdDialDlg::IDC_CLOSE)->setFocus();
        QTest::keyClick(Button(SpdDialDlg::IDC_CLOSE), Qt::Key_Space);
        ASSERT_FALSE(Dialog()->isVisible());
        List()->SetSelectedRow(0);
    }
}

TEST_F(SpeedDialProgramTest, TheTabAndEntryKeysMoveTheFocusToTheirGroupsButtons) {
    LogIn();
    OpenFromMenu();
    Dialog()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog()));
    const struct {
        Qt::Key letter;
        int button;
    } groups[] = {{Qt::Key_T, SpdDialDlg::IDC_TAB_INSERT}, {Qt::Key_E, SpdDialDlg::IDC_ENTRY_INSERT}};
    const auto press = [this](Qt::Key letter) {
        QTest::keyClick(Dialog()->windowHandle(), letter, Qt::AltModifier);
        return QApplication::focusWidget();
    };
    ASSERT_TRUE(Dialog()->IsNarrowed());
    for (const auto& group : groups) {
        Button(SpdDialDlg::IDC_CLOSE)->setFocus();
        EXPECT_EQ(press(group.letter), Button(SpdDialDlg::IDC_CLOSE)) << char(group.letter);
    }

    AllowLayout();
    ASSERT_FALSE(Dialog()->IsNarrowed());
    QWidget* const starts[] = {Button(SpdDialDlg::IDC_CLOSE), Dialog()->control(SpdDialDlg::IDC_TABS), List(),
                               Button(SpdDialDlg::IDC_SAVE)};
    for (const auto& group : groups) {
        ASSERT_TRUE(Button(group.button)->isEnabled());
        for (QWidget* start : starts) {
            start->setFocus();
            EXPECT_EQ(press(group.letter), Button(group.button))
                << "Alt+" << char(group.letter) << " from " << start->metaObject()->className();
        }
    }
}

// An "&" in a tab name is shown as it is, never as a mnemonic mark that hides it;
// the tab editor refuses a typed one and says so.
TEST_F(SpeedDialProgramTest, AnAmpersandInATabNameIsShownAndATypedOneIsRefusedWithAWord) {
    WriteList(QByteArray(kList).replace("<TAB>Fire", "<TAB>Fire &amp; Rescue"));
    LogIn();
    OpenFromMenu();
    auto* tabs = Dialog()->control<QTabBar>(SpdDialDlg::IDC_TABS);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(Dialog()->Tab(1)->m_csName, QStringLiteral("Fire & Rescue"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Fire && Rescue"));

    AllowLayout();
    ChooseTab(1);
    testsupport::WhenModal([](QWidget* dialog) {
        auto* tab = static_cast<SpdDialTabDlg*>(dialog);
        auto* edit = tab->control<ExCEdit>(SpdDialTabDlg::IDC_TAB_NAME);
        EXPECT_EQ(edit->text(), QStringLiteral("Fire & Rescue"));
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("Fire&"));
        EXPECT_EQ(edit->text(), QStringLiteral("Fire"));
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), QStringLiteral("The character & cannot be used here."));
        QTest::keyClicks(edit, QStringLiteral(" Hall"));
        QTest::mouseClick(tab->control<QPushButton>(SpdDialTabDlg::IDC_OK), Qt::LeftButton);
    });
    Click(SpdDialDlg::IDC_TAB_EDIT);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Fire Hall"));
    QToolTip::hideText();
}

// One entry of a list file: name, number and circuit (type, number), with button btn when not -1.
QByteArray Entry(const char* name, const char* number, int type, int circuit, int btn = -1) {
    QByteArray out = QByteArray("<SPD_ENTRY name=\"") + name + "\">";
    if (btn >= 0)
        out += "<SPD_ALIAS btn=\"" + QByteArray::number(btn) + "\">" + name + "</SPD_ALIAS>";
    out += QByteArray("<SPD_NUMBER>") + number + "</SPD_NUMBER><SPD_ADDRESS/><SPD_CIRCUIT type=\"" +
           QByteArray::number(type) + "\">" + QByteArray::number(circuit) + "</SPD_CIRCUIT></SPD_ENTRY>";
    return out;
}

TEST_F(SpeedDialProgramTest, ALoadSortsEachTabByNameAndKeepsTheFileOrderOfEqualNames) {
    // Charlie dials line 40, on no page: grey, and its button record unavailable.
    const QByteArray tabA = "<TAB>A" + Entry("delta", "1", 1, 1) + Entry("Bravo", "2", 1, 1) +
                            Entry("alpha", "3", 0, 255) + Entry("bravo", "4", 1, 1) +
                            Entry("Charlie", "5", 1, 40, 7);
    const QByteArray tabB = "<TAB>B" + Entry("Yankee", "6", 1, 1) + Entry("zulu", "7", 1, 1) + "</TAB>";
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SPD_LIST>";
    const struct {
        const char* why;
        QByteArray text;
        bool loaded;
        int selectedA, selectedB;  // after a failed walk: the row each tab received last
    } cases[] = {
        {"the whole file", head + tabA + "</TAB>" + tabB + "</SPD_LIST>", true, 0, 0},
        {"a refused entry", head + tabA + Entry("bad", "x", 1, 1) + "</TAB>" + tabB + "</SPD_LIST>", false, 3,
         1},
    };
    LogIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each configuration load reads the list file again.
        WriteList(c.text);
        ASSERT_TRUE(doc->LoadConfiguration(GetConsoleFolder(kFolderConfigFiles) + "/" + kConfiguration));
        EXPECT_EQ(Dialog()->IsLoaded(), c.loaded);
        ASSERT_EQ(Dialog()->TabCount(), 2);
        EXPECT_EQ(Dialog()->EntryCount(), 7);
        const auto rows = [this](int tab) {
            QStringList out;
            const ExCListCtrl* list = Dialog()->Tab(tab)->m_pList;
            for (int row = 0; row < list->GetItemCount(); ++row)
                out << list->GetItemText(row, SpdDialDlg::kColName) + u'=' +
                           list->GetItemText(row, SpdDialDlg::kColNumber);
            return out;
        };
        EXPECT_EQ(rows(0), QStringList({"alpha=3", "Bravo=2", "bravo=4", "Charlie=5", "delta=1"}));
        EXPECT_EQ(rows(1), QStringList({"Yankee=6", "zulu=7"}));
        EXPECT_EQ(Dialog()->Tab(0)->m_pList->GetSelectedRow(), c.selectedA);
        EXPECT_EQ(Dialog()->Tab(1)->m_pList->GetSelectedRow(), c.selectedB);

        const ExCListCtrl* list = Dialog()->Tab(0)->m_pList;
        ColorRef grey = 0, plain = 0;
        ASSERT_TRUE(list->GetItemBackColor(3, &grey));
        ASSERT_TRUE(list->GetItemBackColor(1, &plain));
        EXPECT_NE(grey, plain);
        EXPECT_EQ(list->GetItemText(0, SpdDialDlg::kColCircuit),
                  resources::LoadString(IDS_SPD_CIRCUIT_SELECTED));
        EXPECT_EQ(paging::RowButton(static_cast<quint32>(list->GetItemData(3))), 7);
        EXPECT_TRUE(Dialog()->IsButtonSlotUsed(7));
        ASSERT_NE(ButtonRecord(7), nullptr);
        EXPECT_EQ(ButtonRecord(7)->m_nState, 1);
    }
}

using testsupport::AtFirstTabLoaded;

// The back-end ends the session while a long list is being read, and the operator
// logs in again: the file is neither copied aside nor written over, nothing of the
// ended walk reaches the lists, and the next login reads the file whole. As the
// next login dialog opens, the ended load has built, sent and written nothing.
TEST_F(SpeedDialProgramTest, ASessionEndedDuringALongLoadLeavesTheFileWhole) {
    XMLSpeedDialList writer;
    writer.StartDocument();
    for (int tab = 0; tab < 2; ++tab) {
        writer.GoToRoot();
        writer.WriteTab(QStringLiteral("Tab %1").arg(tab + 1));
        for (int i = 0; i < paging::kSpdMaxEntriesPerTab; ++i) {
            // In the order the lists sort them, so that a save writes the same bytes.
            writer.WriteEntry(QStringLiteral("Entry %1").arg(i, 4, 10, QLatin1Char('0')),
                              QStringLiteral("555%1").arg(i), 0, 255, QString(), QString(), -1);
            writer.GoToParent();
        }
    }
    ASSERT_NE(writer.Save(listPath), 0);
    const QByteArray good = Read(listPath);

    int logins = 0;
    QTimer loginAnswerer;
    loginAnswerer.setInterval(0);
    QObject::connect(&loginAnswerer, &QTimer::timeout, [&] {
        auto* login = qobject_cast<LoginDialog*>(QApplication::activeModalWidget());
        if (!login || !login->property("answered").isNull())
            return;
        login->setProperty("answered", true);
        ++logins;
        testsupport::AnswerLogin(login, QString::fromLatin1(kSpeedDialProgramUser),
                                 QString::fromLatin1(kSpeedDialProgramPassword),
                                 QString::fromLatin1(kConfiguration));
    });
    loginAnswerer.start();
    std::size_t sentAtEnd = 0;
    AtFirstTabLoaded end([&] {
        sentAtEnd = spy.sent.size();
        testsupport::BackEndSessionEnds()[1].message().Dispatch();
    });
    struct {
        bool seen = false;
        int configState = -1;
        int pages = -1;
        bool configPresent = true;
        std::size_t sent = 0;
        bool listWhole = false;
        bool damagedCopy = true;
    } atNextLogin;
    testsupport::EachShown<LoginDialog> nextLogin([&](LoginDialog*) {
        if (!end.Ran() || atNextLogin.seen)
            return;
        atNextLogin = {true,
                       g_ConfigState,
                       doc->PageCount(),
                       doc->ConfigurationPresent(),
                       spy.sent.size() - sentAtEnd,
                       Read(listPath) == good,
                       QFile::exists(listPath + QStringLiteral(".damaged"))};
    });
    shell::PostWindowMessage(frame, WM_STARTLOGIN);
    for (int i = 0; i < 1000 && (logins < 2 || g_ConfigState != 3 || g_pLoadingConfig); ++i)
        QTest::qWait(5);
    loginAnswerer.stop();
    RunPosted();
    EXPECT_TRUE(end.Ran());
    EXPECT_EQ(logins, 2);
    ASSERT_TRUE(atNextLogin.seen);
    EXPECT_EQ(atNextLogin.configState, 0);
    EXPECT_EQ(atNextLogin.pages, 0);
    EXPECT_FALSE(atNextLogin.configPresent);
    EXPECT_EQ(atNextLogin.sent, 0u);
    EXPECT_TRUE(atNextLogin.listWhole);
    EXPECT_FALSE(atNextLogin.damagedCopy);
    ASSERT_EQ(g_ConfigState, 3);
    EXPECT_FALSE(QFile::exists(listPath + QStringLiteral(".damaged")));
    EXPECT_TRUE(Read(listPath) == good);
    EXPECT_TRUE(Dialog()->IsLoaded());
    ASSERT_EQ(Dialog()->TabCount(), 2);
    EXPECT_EQ(Dialog()->EntryCount(), 2 * paging::kSpdMaxEntriesPerTab);
    EXPECT_EQ(Dialog()->Tab(0)->m_pList->GetItemCount(), paging::kSpdMaxEntriesPerTab);
    EXPECT_EQ(Dialog()->Tab(1)->m_pList->GetItemCount(), paging::kSpdMaxEntriesPerTab);

    // Logging out writes what was read: the same bytes.
    LogOutAndIn();
    EXPECT_TRUE(Read(listPath) == good);
}

// A configuration load while the list's loading dialog is still up does not read
// the list: nothing is taken for damage, and neither Close nor the logout writes
// the file, which the next login reads whole.
TEST_F(SpeedDialProgramTest, AListNotReadWhileAnotherLoadRunsIsLeftAsItIs) {
    const QString configuration = GetConsoleFolder(kFolderConfigFiles) + "/" + kConfiguration;
    bool reloaded = false;
    AtFirstTabLoaded reload([&] {
        EXPECT_NE(g_pLoadingConfig, nullptr);
        reloaded = doc->LoadConfiguration(configuration);
    });
    LogIn();
    RunPosted();
    ASSERT_TRUE(reload.Ran());
    EXPECT_TRUE(reloaded);
    EXPECT_FALSE(Dialog()->IsLoaded());
    EXPECT_FALSE(Dialog()->SavesOnClose());
    EXPECT_FALSE(QFile::exists(listPath + QStringLiteral(".damaged")));

    OpenFromMenu();
    Click(SpdDialDlg::IDC_CLOSE);
    EXPECT_EQ(Read(listPath), QByteArray(kList));
    LogOutAndIn();
    EXPECT_EQ(Read(listPath), QByteArray(kList));
    EXPECT_TRUE(Dialog()->IsLoaded());
    ASSERT_EQ(Dialog()->TabCount(), 2);
    EXPECT_EQ(Dialog()->EntryCount(), 4);
    EXPECT_FALSE(QFile::exists(listPath + QStringLiteral(".damaged")));
}

TEST_F(SpeedDialProgramTest, AConfigurationSavedWithTheDialogKeepsTheColumnWidths) {
    LogIn();
    OpenFromMenu();
    // Console > Save needs layout reconfiguration.
    AllowLayout();
    List()->SetColumnWidth(0, List()->GetColumnWidth(0) * 2);
    Dialog()->SaveColumnWidths();
    const std::uint8_t doubled = g_DialListColumnWidths[0];
    EXPECT_GE(doubled, 48);
    QAction* save = ShownMenuItem(ID_CONSOLE_SAVE);
    ASSERT_NE(save, nullptr);
    save->trigger();
    RunPosted();
    const QString path = GetConsoleFolder(kFolderConfigFiles) + "/" + kConfiguration;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    EXPECT_TRUE(text.contains(QStringLiteral("[DIAL_LIST_COLUMNS_WIDTH_2 - 2702]")));

    // Reset to the defaults; the reload brings the saved widths back.
    List()->SetColumnWidth(0, 10);
    Dialog()->SaveColumnWidths();
    ASSERT_TRUE(doc->LoadConfiguration(path));
    EXPECT_EQ(g_DialListColumnWidths[0], doubled);
    EXPECT_EQ(List()->GetColumnWidth(0), paging::ColumnPixels(doubled, Dialog()->TemplateList()->width()));
}

}  // namespace
