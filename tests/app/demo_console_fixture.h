#pragma once
// The assembled program with the shipped demonstration configurations in the
// user's configuration folder, before anyone logs in: a test logs in as the demo
// user and double-clicks "default.dmo" in the login list, as the README says.

#include "app/demo_layouts.h"
#include "console/msg_types.h"
#include "console/resource_types.h"
#include "foundation/console_folders.h"
#include "foundation/link.h"
#include "pageobjects/ui/channel_object_view.h"
#include "pageobjects/ui/uni_button.h"
#include "shell/message_box_style.h"
#include "shell/paging_links.h"
#include "shell/ui/color_ref.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/login_dialog.h"
#include "shell/ui/logout_dialog.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/open_file_dialog.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"
#include "simulator/demo_accounts.h"
#include "simulator/ui/tavro_demo_dialog.h"
#include "tests/app/program_session_fixture.h"
#include "tests/pageobjects/ui/pixel_probe.h"
#include "tests/shell/ui/modal_driver.h"
#include "tests/support/program_login.h"
#include "tests/support/recording_back_end.h"
#include "tests/support/recording_sound_output.h"
#include "tests/support/test_support.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include <vector>

namespace democonsole {

inline constexpr char kUser[] = "BRISKHOLLOWS";
inline constexpr char kPassword[] = "brisk-demo";
inline constexpr char kSuperUser[] = "QUARTZFENWAY";
inline constexpr char kSuperPassword[] = "quartz-demo";

// Writes both demonstration accounts into the accounts file at path, as
// scripts/run gives them: the dispatcher and the supervisor.
inline bool SaveBothDemoAccounts(const QString& path) {
    return ::TavroDemoCOPSimulator::SaveDemoAccounts(
        path, {{kUser, ::TavroDemoCOPSimulator::DemoPasswordDigest(QString::fromLatin1(kPassword)), false},
               {kSuperUser, ::TavroDemoCOPSimulator::DemoPasswordDigest(QString::fromLatin1(kSuperPassword)),
                true}});
}

// The shipped speed-dial list's name.
inline constexpr char kShippedSpeedDialList[] = "Spddial.xml";

// The shipped files as the build lays them out beside the program.
inline QString ShippedFile(const QString& name) {
    return testsupport::buildDir() + QStringLiteral("/app/Configurations/") + name;
}

class DemoConsoleTest : public ProgramSessionTest {
protected:
    void SetUp() override {
        ProgramSessionTest::SetUp();
        // The configuration folder holds the shipped files.
        PrepareFolders();
        if (HasFatalFailure())
            return;
        configFolder = GetConsoleFolder(kFolderConfigFiles);
        for (const app::DemoConfiguration& configuration : app::DemoConfigurations()) {
            const QString name = QString::fromLatin1(configuration.fileName);
            ASSERT_TRUE(QFile::copy(ShippedFile(name), configFolder + QLatin1Char('/') + name))
                << ShippedFile(name).toStdString();
        }
        // The page list whose entries the files' page buttons page, and the speed-dial list,
        // as scripts/demo-configs puts them there (both folders are the Ini folder).
        ASSERT_TRUE(QFile::copy(ShippedFile(QStringLiteral("pagelist.pag")),
                                GetConsoleFolder(kFolderPageList) + QStringLiteral("/pagelist.pag")));
        ASSERT_TRUE(QFile::copy(ShippedFile(QString::fromLatin1(kShippedSpeedDialList)),
                                GetConsoleFolder(kFolderSpeedDial) + u'/' + kShippedSpeedDialList));
        MakeProgram(kUser, kPassword, LogsInAsSupervisor());
        if (HasFatalFailure())
            return;
        // The application's start-up creates the paging dialogs hidden; the page list
        // makes the page-button records the shipped files' page buttons show.
        tavro::Link<shell::PagingWindowsLink>().CreateHiddenDialogs(frame);
        // A box that nobody answers would wait for ever: every box is answered, and counted.
        for (int i = 0; i < 64; ++i)
            msgbox::QueueAnswer(IDOK);
    }

    // The demo user's account is a supervisor's (level 1) when this says so.
    virtual bool LogsInAsSupervisor() const { return false; }
    static void TypeAndLogin(QWidget* dialog) { ProgramSessionTest::TypeAndLogin(dialog, kUser, kPassword); }
    // A login dialog the action left open is ended, so the test goes on and fails instead of waiting.
    static void EndIfStillOpen(QWidget* dialog) {
        if (!dialog->isVisible())
            return;
        ADD_FAILURE() << "the login dialog is still open";
        static_cast<QDialog*>(dialog)->done(LoginDialog::kResultExit);
    }
    void RunPosted() {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::sendPostedEvents();
    }
    // Logs in and double-clicks "default.dmo" in the list; the list's texts in *items.
    void LogInWithDefault(QStringList* items = nullptr) { LogInWith(QStringLiteral("default.dmo"), items); }
    // Answers the login dialog as the demo user, double-clicking the file name in its
    // list; the list's texts in *items.
    static void AnswerLoginWith(QWidget* dialog, const QString& fileName, QStringList* items = nullptr) {
        TypeAndLogin(dialog);
        auto* list = static_cast<QTreeWidget*>(Control(dialog, LoginDialog::IDC_FILE_LIST));
        QTreeWidgetItem* chosen = nullptr;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (items)
                *items << list->topLevelItem(i)->text(0);
            if (list->topLevelItem(i)->text(0) == fileName)
                chosen = list->topLevelItem(i);
        }
        if (chosen) {
            testsupport::DoubleClickItem(list, chosen);
        }
        EndIfStillOpen(dialog);
    }
    // Logs in and double-clicks the file name in the list.
    void LogInWith(const QString& fileName, QStringList* items = nullptr) {
        testsupport::WhenModal(
            [items, fileName](QWidget* dialog) { AnswerLoginWith(dialog, fileName, items); });
        shell::PostWindowMessage(frame, WM_STARTLOGIN);
        RunPosted();
    }
    // Edit > Allow Layout Reconfiguration from its menu item, as the supervisor switches it on.
    void AllowLayout() {
        if (g_bAllowLayoutReconfig)
            return;
        QAction* allow = ShownMenuItem(ID_ALLOW_LAYOUT_RECONFIG);
        ASSERT_NE(allow, nullptr);
        allow->trigger();
        RunPosted();
        ASSERT_EQ(g_bAllowLayoutReconfig, 1);
    }
    // Console > Load Configuration... from its menu item, the file's name typed
    // into the open dialog and Open pressed.
    void LoadThroughTheMenu(const QString& name) {
        bool asked = false;
        testsupport::WhenModal([name, &asked](QWidget* dialog) {
            auto* fileDialog = qobject_cast<shell::OpenFileDialog*>(dialog);
            ASSERT_NE(fileDialog, nullptr) << "not the open dialog";
            asked = true;
            auto* edit = fileDialog->control<QLineEdit>(shell::OpenFileDialog::IDC_FILE_NAME);
            edit->selectAll();
            QTest::keyClicks(edit, name);
            QTest::mouseClick(fileDialog->control<QPushButton>(IDOK), Qt::LeftButton);
        });
        QAction* load = ShownMenuItem(ID_CONSOLE_LOAD);
        ASSERT_NE(load, nullptr);
        ASSERT_TRUE(load->isEnabled());
        load->trigger();
        RunPosted();
        EXPECT_TRUE(asked);
    }

    // Console > Logout, Yes, then Exit on the login; the frame closes.
    void LogOutAndExit() {
        testsupport::WhenModal([](QWidget* dialog) {
            EXPECT_EQ(dialog, g_pLogoutDialog);
            QTest::mouseClick(static_cast<LogoutDialog*>(dialog)->control(LogoutDialog::IDC_YES),
                              Qt::LeftButton);
        });
        testsupport::WhenModal([](QWidget* dialog) {
            QTest::mouseClick(Control(dialog, LoginDialog::IDC_EXIT), Qt::LeftButton);
        });
        QAction* logout = ShownMenuItem(ID_CONSOLE_LOGOUT);
        ASSERT_NE(logout, nullptr);
        logout->trigger();
        RunPosted();
        EXPECT_EQ(g_ConfigState, 0);
        EXPECT_FALSE(frame->isVisible());
    }

    // The program starts again on the same folders: a new frame, document and
    // page view and the login store read again, as the next start-up makes them.
    void Restart() {
        g_pLoginManager = std::make_unique<UserConfigLoginManager>(dir.file("login.ini"));
        doc->ClearLayout();
        delete frame;
        frame = static_cast<shell::CMainFrame*>(program.CreateMainFrame());
        doc = program.Document();
        frame->SetWorkspaceFile(dir.file("TavroVeyraDemoWorkspace.INI"));
        QCoreApplication::sendPostedEvents();
        tavro::Link<shell::PagingWindowsLink>().CreateHiddenDialogs(frame);
    }
    TabPage* Page(const QString& name) {
        for (TabPage* page = doc->GetFirstPage(); page; page = doc->GetNextPage()) {
            if (page->GetName() == name)
                return page;
        }
        return nullptr;
    }
    // Shows the page as a click on its tab does.
    void ShowPage(TabPage* page) {
        doc->SetCurrentPage(page);
        RunPosted();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    }
    ChannelObjectView* ChannelView(const QString& page, int channel) {
        TabPage* tab = Page(page);
        PageObject* object = tab ? tab->FindObject(RT_CHANNEL, channel) : nullptr;
        return qobject_cast<ChannelObjectView*>(object);
    }
    // The channel commands (message 42) sent so far, as payloads.
    std::vector<QByteArray> ChannelCommands() const {
        std::vector<QByteArray> out;
        for (const testsupport::SentMsg& m : spy.sent) {
            if (m.type == PCCOP_CHANNEL_COMMAND)
                out.push_back(m.payload);
        }
        return out;
    }
    static QByteArray Bytes(std::initializer_list<int> values) {
        QByteArray out;
        for (int v : values)
            out.append(static_cast<char>(v));
        return out;
    }
    static void Deliver() { QApplication::sendPostedEvents(nullptr, shell::WindowMessage::eventType()); }
    static QPoint CentreOf(CUniButton* b) {
        const pageobjects::GdiRect box = b->ButtonRegion().BoundingRect();
        const int y = box.top + box.height() / 2;
        const auto span = b->ButtonRegion().Row(y).at(0);
        return QPoint((span.left + span.right) / 2, y);
    }
    static QRgb TitleColour(ChannelObjectView* view) {
        const pageobjects::GdiRect title = view->LayoutRects()[pageobjects::kRectTitle];
        return Snapshot(view).pixel(QPoint(title.left + 1, title.top + 1)) & 0xFFFFFF;
    }
    static QStringList BoxTexts() {
        QStringList texts;
        for (const msgbox::AskedBox& box : msgbox::AskedBoxes())
            texts << box.text;
        return texts;
    }
    static QRgb Colour(int index) { return shell::ToQColor(g_ColorSettings[index]).rgb() & 0xFFFFFF; }

    // The simulator's sounds go nowhere.
    ::TavroDemoCOPSimulator::ScopedRecordingSound sound;
    QString configFolder;
};

}  // namespace democonsole
