// Supervisor access and the user preference sheet through the program with
// the shipped "default.dmo" and the simulator: Edit > Allow Layout
// Reconfiguration asks a supervisor for the demo user, and Edit > User
// Preferences... previews, cancels and applies its pages.
// For people: build/supervisor_access.png and build/user_prefs_<page>.png.

#include "console/channel_object_dbase.h"
#include "console/config_setting_table.h"
#include "console/msg.h"
#include "dialogs/ui/color_combo_box.h"
#include "dialogs/ui/user_pref_pages.h"
#include "dialogs/ui/user_pref_password_dlg.h"
#include "dialogs/ui/user_prefs_sheet.h"
#include "logs/actlog_model.h"
#include "logs/ui/actlog_wnd.h"
#include "shell/ui/help_window.h"
#include "shell/ui/keyboard_dlg.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/open_dialogs.h"
#include "tests/app/demo_console_fixture.h"

#include <QtCore/QDirIterator>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <cmath>

namespace democonsole {
namespace {

using dialogs::UserPrefPasswordDlg;
using dialogs::UserPrefsSheet;

constexpr char kUserPrefsProgramSuperUser[] = "QUARTZFENWAY";
constexpr char kUserPrefsProgramSuperPassword[] = "quartz-demo";

class UserPrefsProgramTest : public DemoConsoleTest {
protected:
    void SetUp() override {
        DemoConsoleTest::SetUp();
        if (HasFatalFailure())
            return;
        // Both demonstration accounts, as scripts/run gives them.
        ASSERT_TRUE(::TavroDemoCOPSimulator::SaveDemoAccounts(
            dir.file("accounts.ini"),
            {{kUser, ::TavroDemoCOPSimulator::DemoPasswordDigest(QString::fromLatin1(kPassword)), false},
             {kUserPrefsProgramSuperUser,
              ::TavroDemoCOPSimulator::DemoPasswordDigest(
                  QString::fromLatin1(kUserPrefsProgramSuperPassword)),
              true}}));
        LogInWithDefault();
        ASSERT_EQ(g_ConfigState, 3);
    }

    // Runs Edit > User Preferences... with action inside the sheet.
    void RunSheet(const std::function<void(UserPrefsSheet*)>& action) {
        g_bAllowLayoutReconfig = 1;  // who may allow it is under test elsewhere
        RunDialogCommand<UserPrefsSheet>(ID_USER_PREFERENCES, g_pUserPrefsSheet, action);
    }
    // Clicks the tab of page index, as the operator does.
    static void ShowTab(UserPrefsSheet* sheet, int index) {
        QTabBar* bar = sheet->findChild<QTabWidget*>()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        ASSERT_EQ(sheet->GetActiveIndex(), index);
    }
    // Clicks a button of the sheet's button row.
    static void Click(UserPrefsSheet* sheet, int id) {
        auto* button = sheet->control<QPushButton>(id);
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(button->isEnabled()) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Clicks a check box on its box.
    static void ClickBox(QCheckBox* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    static void Screenshot(QWidget* widget, const char* name) {
        EXPECT_TRUE(
            widget->grab().save(testsupport::buildDir() + QLatin1Char('/') + QString::fromLatin1(name)));
    }
    // Every file under the test's folder but the accounts file (which holds the digests by design).
    QByteArray WrittenFiles() const {
        QByteArray all;
        QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(QLatin1String("accounts.ini")))
                continue;
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                all += file.readAll();
        }
        return all;
    }
    // The supervisor requests sent (type 28 with the kind byte 1).
    std::vector<QByteArray> SupervisorRequests() const {
        std::vector<QByteArray> out;
        for (const testsupport::SentMsg& m : spy.sent) {
            if (m.type == PCCOP_LOGIN && m.payload.size() == 45 && m.payload.at(44) == 1)
                out.push_back(m.payload);
        }
        return out;
    }

    testsupport::EnvOverride syserrFile{"SYSERRLOG", "2"};
    testsupport::EnvOverride tmpdir{"TMPDIR", dir.path().toLocal8Bit()};
    testsupport::EnvOverride temp{"TEMP", dir.path().toLocal8Bit()};
    testsupport::EnvOverride tmp{"TMP", dir.path().toLocal8Bit()};
};

// Types text on the on-screen keyboard, a key click at a time.
void TypeOnKeyboard(const QString& text) {
    ASSERT_NE(g_pKeyboardDlg, nullptr);
    for (const QChar c : text) {
        const bool upper = c.isUpper();
        if (upper != g_pKeyboardDlg->capsLockOn())
            QTest::mouseClick(g_pKeyboardDlg->button(KeyboardDlg::IDC_CAPS_LOCK), Qt::LeftButton);
        int key = 0;
        for (int id = KeyboardDlg::IDC_FIRST_TWO_CHAR; id <= KeyboardDlg::IDC_LAST_LETTER && !key; ++id) {
            if (g_pKeyboardDlg->CharacterOf(id) == c)
                key = id;
        }
        ASSERT_NE(key, 0) << "no key for " << c.toLatin1();
        QTest::mouseClick(g_pKeyboardDlg->button(key), Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
    }
    if (g_pKeyboardDlg->capsLockOn())
        QTest::mouseClick(g_pKeyboardDlg->button(KeyboardDlg::IDC_CAPS_LOCK), Qt::LeftButton);
}

void PressKeyboardKey(int id) {
    ASSERT_NE(g_pKeyboardDlg, nullptr);
    QTest::mouseClick(g_pKeyboardDlg->button(id), Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
}

TEST_F(UserPrefsProgramTest, TheDemoUserUnlocksLayoutWithASupervisorsPassword) {
    EXPECT_NE(g_UserLevel, 1);
    QAction* item = ShownMenuItem(ID_ALLOW_LAYOUT_RECONFIG);
    ASSERT_TRUE(item->isEnabled());
    EXPECT_FALSE(item->isChecked());
    const qsizetype boxesBefore = msgbox::AskedBoxes().size();

    // Cancel leaves the layout locked.
    RunDialogCommand<UserPrefPasswordDlg>(
        ID_ALLOW_LAYOUT_RECONFIG, g_pUserPrefPasswordDlg, [](UserPrefPasswordDlg* dialog) {
            EXPECT_EQ(QApplication::focusWidget(), dialog->control(UserPrefPasswordDlg::IDC_USER_NAME));
            testsupport::PressKey(dialog, Qt::Key_Escape);
        });
    EXPECT_EQ(g_bAllowLayoutReconfig, 0);

    RunDialogCommand<UserPrefPasswordDlg>(
        ID_ALLOW_LAYOUT_RECONFIG, g_pUserPrefPasswordDlg, [&](UserPrefPasswordDlg* dialog) {
            auto* name = dialog->control<QLineEdit>(UserPrefPasswordDlg::IDC_USER_NAME);
            auto* password = dialog->control<QLineEdit>(UserPrefPasswordDlg::IDC_PASSWORD);
            auto* ok = dialog->control<QPushButton>(UserPrefPasswordDlg::IDC_OK);
            // A wrong password: 240, the password emptied and focused, OK enabled again.
            QTest::keyClicks(name, QString::fromLatin1(kUserPrefsProgramSuperUser));
            QTest::keyClicks(password, QStringLiteral("not-the-password"));
            QTest::mouseClick(ok, Qt::LeftButton);
            EXPECT_TRUE(ok->isEnabled());
            EXPECT_TRUE(password->text().isEmpty());
            EXPECT_EQ(QApplication::focusWidget(), password);
            // The ordinary account with its right password: 239.
            name->clear();
            QTest::keyClicks(name, QString::fromLatin1(kUser));
            QTest::keyClicks(password, QString::fromLatin1(kPassword));
            QTest::keyClick(password, Qt::Key_Return);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(g_bAllowLayoutReconfig, 0);

            // The supervisor on the on-screen keyboard: the name field, then TAB to the password.
            QTest::mouseClick(dialog->control<QPushButton>(UserPrefPasswordDlg::IDC_KEYBOARD),
                              Qt::LeftButton);
            ASSERT_NE(g_pKeyboardDlg, nullptr);
            EXPECT_LE(dialog->frameGeometry().bottom(), g_pKeyboardDlg->frameGeometry().top());
            // The keyboard types where the focus was last (the emptied password); TAB goes to the name.
            ASSERT_EQ(dialog->KeyboardTarget(), password);
            PressKeyboardKey(KeyboardDlg::IDC_TAB);
            ASSERT_EQ(dialog->KeyboardTarget(), name);
            PressKeyboardKey(KeyboardDlg::IDC_DELETE);
            EXPECT_TRUE(name->text().isEmpty());
            TypeOnKeyboard(QString::fromLatin1(kUserPrefsProgramSuperUser));
            EXPECT_EQ(name->text(), QString::fromLatin1(kUserPrefsProgramSuperUser));
            PressKeyboardKey(KeyboardDlg::IDC_TAB);
            EXPECT_EQ(dialog->KeyboardTarget(), password);
            TypeOnKeyboard(QString::fromLatin1(kUserPrefsProgramSuperPassword));
            EXPECT_EQ(password->text(), QString::fromLatin1(kUserPrefsProgramSuperPassword));
            Screenshot(dialog, "supervisor_access.png");
            PressKeyboardKey(KeyboardDlg::IDC_ENTER);
        });
    EXPECT_EQ(g_pKeyboardDlg, nullptr);
    EXPECT_EQ(g_bAllowLayoutReconfig, 1);
    EXPECT_TRUE(ShownMenuItem(ID_ALLOW_LAYOUT_RECONFIG)->isChecked());

    const QList<msgbox::AskedBox>& boxes = msgbox::AskedBoxes();
    ASSERT_EQ(boxes.size(), boxesBefore + 2);
    EXPECT_EQ(boxes[boxesBefore].text, QStringLiteral("Error!!\nWrong user name or password."));
    EXPECT_EQ(boxes[boxesBefore + 1].text, QStringLiteral("Error!!\nWrong user account level."));

    // Three requests went to the back-end; the last one names the supervisor.
    const std::vector<QByteArray> requests = SupervisorRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests.back().left(12), QByteArray(kUserPrefsProgramSuperUser));
    const QByteArray digest = requests.back().mid(12, 32);
    EXPECT_EQ(digest, ::TavroDemoCOPSimulator::DemoPasswordDigest(
                          QString::fromLatin1(kUserPrefsProgramSuperPassword)));
    // No log the session wrote holds the digest.
    const QByteArray written = WrittenFiles();
    EXPECT_FALSE(written.isEmpty());
    EXPECT_FALSE(written.contains(digest));
    EXPECT_FALSE(written.contains(digest.toHex()));
    EXPECT_FALSE(written.contains(digest.toHex().toUpper()));

    // Switching it off needs no password.
    doc->SetConfigModified(false);
    ShownMenuItem(ID_ALLOW_LAYOUT_RECONFIG)->trigger();
    EXPECT_EQ(g_bAllowLayoutReconfig, 0);
    EXPECT_EQ(SupervisorRequests().size(), 3u);
}

// What openbox, the window manager of the x11 tests' Xvfb server, needs to
// show a caption whole: its text in openbox's title font (bold "sans" of 8
// points) and 116 pixels beside it for the window's icon and the three buttons
// openbox draws on a dialog's title bar, the room of the fuller side kept on
// both sides of the centred caption. Measured on Xvfb for six captions: each
// shows whole from the text's advance and 105 to 116 pixels on.
int OpenboxCaptionWidth(const QString& caption) {
    QFont font(QStringLiteral("sans"));
    font.setPointSize(8);
    font.setBold(true);
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(caption))) + 116;
}

// The ordinary account's password where a supervisor's is asked for: the box
// "Error!! Wrong user account level." is shorter than its caption, and as wide
// as the caption needs, within the screen's work area.
TEST_F(UserPrefsProgramTest, TheWrongAccountLevelBoxIsAsWideAsItsCaptionNeeds) {
    msgbox::ResetAnswerQueue();  // the boxes show
    QString text;
    QString title;
    int width = 0;
    RunDialogCommand<UserPrefPasswordDlg>(
        ID_ALLOW_LAYOUT_RECONFIG, g_pUserPrefPasswordDlg, [&](UserPrefPasswordDlg* dialog) {
            QTest::keyClicks(dialog->control(UserPrefPasswordDlg::IDC_USER_NAME), QString::fromLatin1(kUser));
            auto* password = dialog->control(UserPrefPasswordDlg::IDC_PASSWORD);
            QTest::keyClicks(password, QString::fromLatin1(kPassword));
            testsupport::WhenModal([&](QWidget* box) {
                text = static_cast<MessageBoxDlg*>(box)->message();
                title = box->windowTitle();
                width = box->width();
                Screenshot(box, "wrong_account_level_box.png");
                testsupport::PressKey(box, Qt::Key_Return);
            });
            QTest::keyClick(password, Qt::Key_Return);
            testsupport::PressKey(dialog, Qt::Key_Escape);
        });
    for (int i = 0; i < 64; ++i)
        msgbox::QueueAnswer(IDOK);
    EXPECT_EQ(text, QStringLiteral("Error!!\nWrong user account level."));
    EXPECT_EQ(title, QStringLiteral("Tavro Veyra Dispatch Console"));
    EXPECT_GE(width, OpenboxCaptionWidth(title));
    EXPECT_LE(width, QGuiApplication::primaryScreen()->availableGeometry().width());
}

TEST_F(UserPrefsProgramTest, WithoutTheHashToolNothingIsSent) {
    const auto tool = winutils::ApplicationHashTool();
    winutils::SetApplicationHashTool(nullptr);
    const qsizetype boxesBefore = msgbox::AskedBoxes().size();
    RunDialogCommand<UserPrefPasswordDlg>(
        ID_ALLOW_LAYOUT_RECONFIG, g_pUserPrefPasswordDlg, [](UserPrefPasswordDlg* dialog) {
            QTest::keyClicks(dialog->control(UserPrefPasswordDlg::IDC_USER_NAME),
                             QString::fromLatin1(kUserPrefsProgramSuperUser));
            QTest::keyClicks(dialog->control(UserPrefPasswordDlg::IDC_PASSWORD),
                             QString::fromLatin1(kUserPrefsProgramSuperPassword));
            QTest::mouseClick(dialog->control(UserPrefPasswordDlg::IDC_OK), Qt::LeftButton);
            EXPECT_TRUE(dialog->control(UserPrefPasswordDlg::IDC_OK)->isEnabled());
            testsupport::PressKey(dialog, Qt::Key_Escape);
        });
    winutils::SetApplicationHashTool(tool);
    ASSERT_EQ(msgbox::AskedBoxes().size(), boxesBefore + 1);
    EXPECT_EQ(msgbox::AskedBoxes().back().text, QStringLiteral("Unable to encrypt password."));
    EXPECT_EQ(msgbox::AskedBoxes().back().style, MBX_OK | MBX_ICONWARNING);
    EXPECT_TRUE(SupervisorRequests().empty());
    EXPECT_EQ(g_bAllowLayoutReconfig, 0);
}

TEST_F(UserPrefsProgramTest, ColoursPreviewThenCancelRestoresThemAndTheModifiedFlag) {
    doc->SetConfigModified(false);
    TabPage* page = doc->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    const ColorRef before = g_ColorSettings[MULTIPLE_TAB_WINDOW_COL];
    RunSheet([&](UserPrefsSheet* sheet) {
        EXPECT_EQ(sheet->windowTitle(), QStringLiteral("User Preferences - General Settings page"));
        Screenshot(sheet, "user_prefs_general.png");
        ShowTab(sheet, UserPrefsSheet::kColorsPage);
        EXPECT_EQ(sheet->windowTitle(), QStringLiteral("User Preferences - Colors page"));
        auto* colours =
            sheet->ColorsPage()->control<dialogs::ColorComboBox>(dialogs::UserPrefColorsDlg::IDC_COLOR);
        ASSERT_EQ(colours->count(), 16);
        // Without fire amplifiers the types end with "Summary List".
        auto* types = sheet->ColorsPage()->control<QComboBox>(dialogs::UserPrefColorsDlg::IDC_TYPE);
        EXPECT_EQ(types->itemText(types->count() - 1), QStringLiteral("Summary List"));
        // Multiple Tab Window background: one colour further down the list.
        colours->setFocus();
        QTest::keyClick(colours, colours->currentIndex() < 15 ? Qt::Key_Down : Qt::Key_Up);
        const ColorRef chosen = colours->ItemColor(colours->currentIndex());
        ASSERT_NE(chosen, before);
        EXPECT_EQ(g_ColorSettings[MULTIPLE_TAB_WINDOW_COL], before);  // nothing applied yet
        Screenshot(sheet, "user_prefs_colors.png");
        Click(sheet, shell::kSheetApplyNow);
        EXPECT_EQ(g_ColorSettings[MULTIPLE_TAB_WINDOW_COL], chosen);
        EXPECT_EQ(page->GetBackgroundColor(), shell::ToQColor(chosen));
        EXPECT_TRUE(doc->IsConfigModified());
        EXPECT_FALSE(sheet->IsPaintingLocked());
        Click(sheet, shell::kSheetCancel);
    });
    EXPECT_EQ(g_ColorSettings[MULTIPLE_TAB_WINDOW_COL], before);
    EXPECT_EQ(page->GetBackgroundColor(), shell::ToQColor(before));
    EXPECT_FALSE(doc->IsConfigModified());
    EXPECT_TRUE(frame->updatesEnabled());
}

TEST_F(UserPrefsProgramTest, ZoomOfPageTwoPreviewsAndTheFactorStopsAt300) {
    ASSERT_GE(doc->PageCount(), 2);
    TabPage* second = doc->Pages()[1];
    const int before = second->GetZoom();
    RunSheet([&](UserPrefsSheet* sheet) {
        ShowTab(sheet, UserPrefsSheet::kZoomPage);
        dialogs::UserPrefZoomDlg* zoom = sheet->ZoomPage();
        auto* target = zoom->control<QComboBox>(dialogs::UserPrefZoomDlg::IDC_TARGET);
        auto* factor = zoom->control<QLineEdit>(dialogs::UserPrefZoomDlg::IDC_FACTOR);
        // Miscellaneous Window, ToolBar, Patch interface, then the pages.
        ASSERT_EQ(target->count(), 3 + doc->PageCount());
        target->setFocus();
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(target, Qt::Key_Down);
        ASSERT_EQ(target->currentData().toInt(), dialogs::kZoomTargetFirstPage + 1);
        EXPECT_EQ(factor->text(), QString::number(before));
        factor->selectAll();
        QTest::keyClicks(factor, QStringLiteral("150"));
        EXPECT_EQ(zoom->Sample()->Zoom(), 150);
        Click(sheet, shell::kSheetApplyNow);
        EXPECT_EQ(second->GetZoom(), 150);
        EXPECT_TRUE(doc->IsConfigModified());
        // 500 becomes 300.
        factor->selectAll();
        QTest::keyClicks(factor, QStringLiteral("500"));
        EXPECT_EQ(factor->text(), QStringLiteral("300"));
        EXPECT_EQ(zoom->Working().pageZooms[1], 300);
        // 10 stops Preview with the range message and the focus in the edit.
        factor->selectAll();
        QTest::keyClicks(factor, QStringLiteral("10"));
        const qsizetype boxes = msgbox::AskedBoxes().size();
        Click(sheet, shell::kSheetApplyNow);
        ASSERT_EQ(msgbox::AskedBoxes().size(), boxes + 1);
        EXPECT_EQ(msgbox::AskedBoxes().back().text,
                  QStringLiteral("Please enter an integer between 30 and 300."));
        EXPECT_EQ(QApplication::focusWidget(), factor);
        EXPECT_EQ(second->GetZoom(), 150);
        factor->selectAll();
        QTest::keyClicks(factor, QStringLiteral("300"));
        Screenshot(sheet, "user_prefs_zoom.png");
        Click(sheet, shell::kSheetOk);
    });
    EXPECT_EQ(second->GetZoom(), 300);
}

// A factor below 30 stops Preview before any page applies: the General Settings
// page shown before keeps its change for later, and the main window still paints.
TEST_F(UserPrefsProgramTest, ARefusedPreviewAppliesNoPageAndLeavesTheMainWindowPainting) {
    const std::uint32_t tooltips = g_ShowTooltips;
    RunSheet([&](UserPrefsSheet* sheet) {
        ClickBox(
            sheet->WorkspacePage()->control<QCheckBox>(dialogs::UserPrefWorkspaceDlg::IDC_SHOW_TOOLTIPS));
        ShowTab(sheet, UserPrefsSheet::kZoomPage);
        auto* factor = sheet->ZoomPage()->control<QLineEdit>(dialogs::UserPrefZoomDlg::IDC_FACTOR);
        factor->selectAll();
        QTest::keyClicks(factor, QStringLiteral("10"));
        for (int press = 0; press < 2; ++press) {
            const qsizetype boxes = msgbox::AskedBoxes().size();
            Click(sheet, shell::kSheetApplyNow);
            ASSERT_EQ(msgbox::AskedBoxes().size(), boxes + 1);
            EXPECT_EQ(g_ShowTooltips, tooltips);
            EXPECT_FALSE(sheet->IsPaintingLocked());
            EXPECT_TRUE(frame->updatesEnabled());
            EXPECT_EQ(sheet->PagesToApply(), sheet->InitialisedPages());
        }
        factor->selectAll();
        QTest::keyClicks(factor, QStringLiteral("150"));
        Click(sheet, shell::kSheetApplyNow);
        EXPECT_NE(g_ShowTooltips, tooltips);
        EXPECT_TRUE(frame->updatesEnabled());
        Click(sheet, shell::kSheetCancel);
    });
    EXPECT_EQ(g_ShowTooltips, tooltips);
    EXPECT_TRUE(frame->updatesEnabled());
}

// A factor below 30 keeps the Zoom page when another tab is clicked: the range
// message stands over the Zoom page, and the page clicked is not shown meanwhile.
TEST_F(UserPrefsProgramTest, ARefusedFactorKeepsTheZoomPageOnShowWhileTheRangeBoxIsUp) {
    RunSheet([&](UserPrefsSheet* sheet) {
        ShowTab(sheet, UserPrefsSheet::kZoomPage);
        dialogs::UserPrefZoomDlg* zoom = sheet->ZoomPage();
        auto* factor = zoom->control<QLineEdit>(dialogs::UserPrefZoomDlg::IDC_FACTOR);
        factor->selectAll();
        QTest::keyClicks(factor, QStringLiteral("10"));
        // This box is answered by hand, so that what is on show can be seen while it is up.
        msgbox::ResetAnswerQueue();
        bool zoomShown = false;
        bool coloursShown = true;
        testsupport::WhenModal([&](QWidget* box) {
            zoomShown = zoom->isVisible();
            coloursShown = sheet->ColorsPage()->isVisible();
            testsupport::PressKey(box, Qt::Key_Return);
        });
        QTabBar* bar = sheet->findChild<QTabWidget*>()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(UserPrefsSheet::kColorsPage).center());
        for (int i = 0; i < 64; ++i)
            msgbox::QueueAnswer(IDOK);
        ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
        EXPECT_EQ(msgbox::AskedBoxes().back().text,
                  QStringLiteral("Please enter an integer between 30 and 300."));
        EXPECT_TRUE(zoomShown);
        EXPECT_FALSE(coloursShown);
        EXPECT_EQ(sheet->GetActiveIndex(), UserPrefsSheet::kZoomPage);
        EXPECT_FALSE(sheet->ColorsPage()->isVisible());
        EXPECT_EQ(sheet->focusWidget(), factor);
        factor->selectAll();
        QTest::keyClicks(factor, QStringLiteral("120"));
        ShowTab(sheet, UserPrefsSheet::kColorsPage);
        EXPECT_TRUE(sheet->ColorsPage()->isVisible());
        Click(sheet, shell::kSheetCancel);
    });
}

// The factor's arrows step from the number typed (one in the range), not from the last arrow's.
TEST_F(UserPrefsProgramTest, TheFactorsArrowsStepFromTheTypedNumber) {
    RunSheet([&](UserPrefsSheet* sheet) {
        ShowTab(sheet, UserPrefsSheet::kZoomPage);
        dialogs::UserPrefZoomDlg* zoom = sheet->ZoomPage();
        auto* factor = zoom->control<QLineEdit>(dialogs::UserPrefZoomDlg::IDC_FACTOR);
        auto* spin = zoom->control<dialogs::UpDownCtrl>(dialogs::UserPrefZoomDlg::IDC_FACTOR_SPIN);
        const struct {
            const char* typed;
            QToolButton* arrow;
            const char* shown;
        } steps[] = {{"150", spin->UpButton(), "155"},
                     {"42", spin->DownButton(), "37"},
                     {"10", spin->UpButton(), "42"},  // below the range: from where the arrows were
                     {"300", spin->UpButton(), "300"}};
        for (const auto& step : steps) {
            SCOPED_TRACE(step.typed);
            factor->selectAll();
            QTest::keyClicks(factor, QString::fromLatin1(step.typed));
            QTest::mouseClick(step.arrow, Qt::LeftButton);
            EXPECT_EQ(factor->text(), QString::fromLatin1(step.shown));
            EXPECT_EQ(zoom->Sample()->Zoom(), factor->text().toInt());
        }
        Click(sheet, shell::kSheetCancel);
    });
}

// A colour outside the sixteen shows in the first entry; Reset and Custom change
// the colours, and Cancel puts every one back as it was at opening.
TEST_F(UserPrefsProgramTest, ResetAndCustomColoursThenCancel) {
    g_ColorSettings[TOOLBAR_COL] = MakeColorRef(1, 2, 3);
    std::vector<ColorRef> opening(std::begin(g_ColorSettings), std::end(g_ColorSettings));
    const ColorRef custom = MakeColorRef(12, 34, 56);
    RunSheet([&](UserPrefsSheet* sheet) {
        ShowTab(sheet, UserPrefsSheet::kColorsPage);
        dialogs::UserPrefColorsDlg* page = sheet->ColorsPage();
        auto* types = page->control<QComboBox>(dialogs::UserPrefColorsDlg::IDC_TYPE);
        auto* colours = page->control<dialogs::ColorComboBox>(dialogs::UserPrefColorsDlg::IDC_COLOR);
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Down);
        QTest::keyClick(types, Qt::Key_Down);
        ASSERT_EQ(types->currentText(), QStringLiteral("Toolbar"));
        EXPECT_EQ(colours->currentIndex(), 0);
        EXPECT_EQ(colours->ItemColor(0), MakeColorRef(1, 2, 3));

        QTest::mouseClick(page->control<QPushButton>(dialogs::UserPrefColorsDlg::IDC_RESET), Qt::LeftButton);
        EXPECT_EQ(g_ColorSettings[TOOLBAR_COL], DefaultColor(TOOLBAR_COL));

        bool chooser = false;
        testsupport::WhenModal([&](QWidget* dialog) {
            auto* colourDialog = qobject_cast<QColorDialog*>(dialog);
            chooser = colourDialog && g_pColorDialog == dialog;
            if (colourDialog) {
                colourDialog->setCurrentColor(QColor(12, 34, 56));
                colourDialog->accept();
            }
        });
        QTest::mouseClick(page->control<QPushButton>(dialogs::UserPrefColorsDlg::IDC_CUSTOM), Qt::LeftButton);
        EXPECT_TRUE(chooser);
        EXPECT_EQ(colours->currentIndex(), 0);
        EXPECT_EQ(colours->ItemColor(0), custom);
        EXPECT_EQ(page->Working()[TOOLBAR_COL], custom);
        Click(sheet, shell::kSheetApplyNow);
        EXPECT_EQ(g_ColorSettings[TOOLBAR_COL], custom);
        Click(sheet, shell::kSheetCancel);
    });
    EXPECT_EQ(std::vector<ColorRef>(std::begin(g_ColorSettings), std::end(g_ColorSettings)), opening);
}

TEST_F(UserPrefsProgramTest, FewerLastPttIdsShowAtOnce) {
    auto* channel = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, 25));
    ASSERT_NE(channel, nullptr);
    ASSERT_EQ(g_LastPttId, 4u);
    for (int id = 1; id <= 4; ++id)
        channel->AddToUnitIdQueue(QString(), QByteArray::number(id * 111));
    ASSERT_EQ(channel->GetUnitIdQueue().GetCount(), 4u);
    RunSheet([&](UserPrefsSheet* sheet) {
        auto* edit =
            sheet->WorkspacePage()->control<QLineEdit>(dialogs::UserPrefWorkspaceDlg::IDC_LAST_PTT_IDS);
        EXPECT_EQ(edit->text(), QStringLiteral("4"));
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("2"));
        // 45 in the call indicator delay turns the spin to 30.
        auto* delay =
            sheet->WorkspacePage()->control<QLineEdit>(dialogs::UserPrefWorkspaceDlg::IDC_CALL_DELAY);
        delay->selectAll();
        QTest::keyClicks(delay, QStringLiteral("45"));
        EXPECT_EQ(delay->text(), QStringLiteral("30"));
        Click(sheet, shell::kSheetApplyNow);
        EXPECT_EQ(channel->GetUnitIdQueue().GetCount(), 2u);
        EXPECT_EQ(g_CallLedDelay, 30u);
        Click(sheet, shell::kSheetOk);
    });
    EXPECT_EQ(g_LastPttId, 2u);
}

// The General Settings page's number fields take digits only, typed as the
// operator types them, and Up and Down (and the arrows beside) step them
// within their ranges; what the field shows is what Preview applies. The
// Zoom page's factor takes digits only too, and its Up and Down keys step by
// its arrows' steps.
TEST_F(UserPrefsProgramTest, TheNumberFieldsTakeDigitsOnlyAndUpAndDownStepThemWithinTheirRanges) {
    RunSheet([&](UserPrefsSheet* sheet) {
        dialogs::UserPrefWorkspaceDlg* page = sheet->WorkspacePage();
        using W = dialogs::UserPrefWorkspaceDlg;
        const struct {
            int edit, spin;
            const char* typed;
            const char* shown;  // after typing
            int downs;          // Down pressed this often, then
            const char* lowest;
            int ups;  // Up pressed this often
            const char* highest;
            const std::uint32_t* setting;
        } fields[] = {
            {W::IDC_LAST_PTT_IDS, W::IDC_LAST_PTT_IDS_SPIN, "a7x", "7", 9, "0", 12, "10", &g_LastPttId},
            {W::IDC_CALL_DELAY, W::IDC_CALL_DELAY_SPIN, "-2q", "2", 4, "0", 33, "30", &g_CallLedDelay},
            {W::IDC_RECEIVER_COLUMNS, W::IDC_RECEIVER_COLUMNS_SPIN, "b2", "2", 3, "1", 4, "3",
             &g_ReceiverColumn},
        };
        for (const auto& f : fields) {
            SCOPED_TRACE(f.edit);
            auto* edit = page->control<QLineEdit>(f.edit);
            auto* spin = page->control<dialogs::UpDownCtrl>(f.spin);
            QTest::mouseClick(edit, Qt::LeftButton);
            ASSERT_TRUE(edit->hasFocus());
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(f.typed));
            EXPECT_EQ(edit->text(), QString::fromLatin1(f.shown));
            for (int i = 0; i < f.downs; ++i)
                QTest::keyClick(edit, Qt::Key_Down);
            EXPECT_EQ(edit->text(), QString::fromLatin1(f.lowest));
            for (int i = 0; i < f.ups; ++i)
                QTest::keyClick(edit, Qt::Key_Up);
            EXPECT_EQ(edit->text(), QString::fromLatin1(f.highest));
            // The arrows beside stop at the same ends.
            QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
            EXPECT_EQ(edit->text(), QString::fromLatin1(f.highest));
            QTest::mouseClick(spin->DownButton(), Qt::LeftButton);
            QTest::keyClick(edit, Qt::Key_Up);
            EXPECT_EQ(edit->text(), QString::fromLatin1(f.highest));
        }
        // Typed letters after a digit change nothing; Down steps from the number.
        auto* ptt = page->control<QLineEdit>(W::IDC_LAST_PTT_IDS);
        ptt->selectAll();
        QTest::keyClicks(ptt, QStringLiteral("6"));
        QTest::keyClicks(ptt, QStringLiteral("z"));
        QTest::keyClick(ptt, Qt::Key_Down);
        EXPECT_EQ(ptt->text(), QStringLiteral("5"));
        Click(sheet, shell::kSheetApplyNow);
        EXPECT_EQ(g_LastPttId, 5u);
        EXPECT_EQ(g_CallLedDelay, 30u);
        EXPECT_EQ(g_ReceiverColumn, 3u);

        ShowTab(sheet, UserPrefsSheet::kZoomPage);
        dialogs::UserPrefZoomDlg* zoom = sheet->ZoomPage();
        auto* factor = zoom->control<QLineEdit>(dialogs::UserPrefZoomDlg::IDC_FACTOR);
        QTest::mouseClick(factor, Qt::LeftButton);
        factor->selectAll();
        QTest::keyClicks(factor, QStringLiteral("1x2o0"));
        EXPECT_EQ(factor->text(), QStringLiteral("120"));
        QTest::keyClick(factor, Qt::Key_Up);
        EXPECT_EQ(factor->text(), QStringLiteral("125"));
        EXPECT_EQ(zoom->Sample()->Zoom(), 125);
        Click(sheet, shell::kSheetCancel);
    });
}

TEST_F(UserPrefsProgramTest, ClearingTheTimeOnColumnHidesItUntilCancel) {
    ActLogWnd* log = program.ActivityLogWindow();
    ASSERT_NE(log, nullptr);
    const auto timeOnWidth = [log] { return log->List(0)->header()->sectionSize(actlog::kColTimeOn); };
    ASSERT_GT(timeOnWidth(), 0);
    const std::uint16_t word = g_ActivityLogSettings[0];
    doc->SetConfigModified(false);
    RunSheet([&](UserPrefsSheet* sheet) {
        ShowTab(sheet, UserPrefsSheet::kActLogPage);
        dialogs::UserPrefActLogSettingDlg* page = sheet->ActLogPage();
        // Preview with nothing changed leaves the word and the flag.
        Click(sheet, shell::kSheetApplyNow);
        EXPECT_EQ(g_ActivityLogSettings[0], word);
        EXPECT_FALSE(doc->IsConfigModified());
        auto* timeOn = page->control<QCheckBox>(1322);
        ASSERT_TRUE(timeOn->isChecked());
        ClickBox(timeOn);
        EXPECT_FALSE(timeOn->isChecked());
        Screenshot(sheet, "user_prefs_activity_log.png");
        Click(sheet, shell::kSheetApplyNow);
        EXPECT_EQ(timeOnWidth(), 0);
        // The columns: clearing all but Channel leaves it disabled.
        for (int id : {1320, 1321, 1323, 1324}) {
            auto* box = page->control<QCheckBox>(id);
            if (box->isChecked())
                ClickBox(box);
        }
        auto* channel = page->control<QCheckBox>(1319);
        EXPECT_TRUE(channel->isChecked());
        EXPECT_FALSE(channel->isEnabled());
        Click(sheet, shell::kSheetCancel);
    });
    EXPECT_EQ(g_ActivityLogSettings[0], word);
    EXPECT_FALSE(doc->IsConfigModified());
    EXPECT_GT(timeOnWidth(), 0);
}

TEST_F(UserPrefsProgramTest, FireAmplifierColoursAfterTheBackEndReportsThem) {
    // The back-end's general configuration with fire amplifiers (byte 5 = 1).
    Msg(COPPC_CONFIG_GENERAL_INFO, Bytes({1, 0, 0, 0, 0, 1, 0})).Dispatch();
    ASSERT_EQ(g_FireAmpButtonsEnabled, 1);
    RunSheet([&](UserPrefsSheet* sheet) {
        ShowTab(sheet, UserPrefsSheet::kColorsPage);
        auto* types = sheet->ColorsPage()->control<QComboBox>(dialogs::UserPrefColorsDlg::IDC_TYPE);
        ASSERT_EQ(types->count(), 12);
        EXPECT_EQ(types->itemText(11), QStringLiteral("Fire Amplifier"));
        types->setFocus();
        QTest::keyClick(types, Qt::Key_End);
        auto* items = sheet->ColorsPage()->control<QListWidget>(dialogs::UserPrefColorsDlg::IDC_ITEM);
        EXPECT_EQ(items->count(), 5);
        Click(sheet, shell::kSheetCancel);
    });
}

TEST_F(UserPrefsProgramTest, OkThenSaveWritesTheNewColour) {
    const ColorRef before = g_ColorSettings[MULTIPLE_TAB_WINDOW_COL];
    ColorRef chosen = before;
    RunSheet([&](UserPrefsSheet* sheet) {
        ShowTab(sheet, UserPrefsSheet::kColorsPage);
        auto* colours =
            sheet->ColorsPage()->control<dialogs::ColorComboBox>(dialogs::UserPrefColorsDlg::IDC_COLOR);
        colours->setFocus();
        QTest::keyClick(colours, colours->currentIndex() < 15 ? Qt::Key_Down : Qt::Key_Up);
        chosen = colours->ItemColor(colours->currentIndex());
        Click(sheet, shell::kSheetOk);
    });
    ASSERT_NE(chosen, before);
    EXPECT_EQ(g_ColorSettings[MULTIPLE_TAB_WINDOW_COL], chosen);
    EXPECT_TRUE(doc->IsConfigModified());
    ShownMenuItem(ID_CONSOLE_SAVE)->trigger();
    RunPosted();
    EXPECT_FALSE(doc->IsConfigModified());
    QFile file(configFolder + QStringLiteral("/default.dmo"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GE(bytes.size(), 2);
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    const qsizetype at = text.indexOf(QStringLiteral("[MULTIPLE_TAB_WINDOW_COL_0"));
    ASSERT_GE(at, 0);
    const QString value = text.mid(text.indexOf(QLatin1Char('\n'), at) + 1).section(QLatin1Char('\r'), 0, 0);
    EXPECT_EQ(value.trimmed().toUInt(), chosen);
}

// The end of the session ends the sheet as Cancel does: a previewed colour goes back.
TEST_F(UserPrefsProgramTest, TheEndOfTheSessionCancelsTheSheet) {
    const ColorRef before = g_ColorSettings[MULTIPLE_TAB_WINDOW_COL];
    bool ended = false;
    RunSheet([&](UserPrefsSheet* sheet) {
        ShowTab(sheet, UserPrefsSheet::kColorsPage);
        auto* colours =
            sheet->ColorsPage()->control<dialogs::ColorComboBox>(dialogs::UserPrefColorsDlg::IDC_COLOR);
        colours->setFocus();
        QTest::keyClick(colours, colours->currentIndex() < 15 ? Qt::Key_Down : Qt::Key_Up);
        Click(sheet, shell::kSheetApplyNow);
        EXPECT_NE(g_ColorSettings[MULTIPLE_TAB_WINDOW_COL], before);
        doc->EndSession(0, 0, 0);
        ended = !sheet->isVisible();
    });
    EXPECT_TRUE(ended);
    EXPECT_EQ(g_ColorSettings[MULTIPLE_TAB_WINDOW_COL], before);
}

TEST_F(UserPrefsProgramTest, F1OpensHelpTopic63) {
    RunSheet([&](UserPrefsSheet* sheet) {
        testsupport::PressKey(sheet, Qt::Key_F1);
        QTest::keyClick(sheet, Qt::Key_Escape);
    });
    RunPosted();
    shell::HelpWindow* help = frame->GetHelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->CurrentPage(), QStringLiteral("topic63.html"));
}

}  // namespace
}  // namespace democonsole
