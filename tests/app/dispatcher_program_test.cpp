// The console as a dispatcher meets it, through the assembled program logged
// in with "default.dmo": quick taps, damaged files, popups, the windows the
// frame owns, the frame's placement and what the first view shows.
#include "console/channel_codes.h"
#include "console/channel_object_dbase.h"
#include "dialogs/ui/channel_features_dlg.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/ui/help_window.h"
#include "shell/ui/multiple_page_view.h"
#include "shell/ui/open_file_dialog.h"
#include "tests/app/demo_console_fixture.h"
#include "tests/app/file_dialog_input.h"
#include "tests/support/program_login.h"

#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QStringDecoder>
#include <QtCore/QStringEncoder>
#include <QtGui/QMouseEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTextBrowser>

#include <functional>

using democonsole::DemoConsoleTest;
using shell::CMainFrame;

namespace {

class DispatcherUseTest : public DemoConsoleTest {
protected:
    // Counts the drag announcements (WM_PAGEOBJECTDRAG) that reach the frame,
    // which starts a platform drag for each while the left button is down.
    class DragWatch : public QObject {
    public:
        explicit DragWatch(QObject* frame) : m_frame(frame) { frame->installEventFilter(this); }
        ~DragWatch() override { m_frame->removeEventFilter(this); }
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (shell::WindowMessage* m = shell::WindowMessage::from(event))
                announced += m->message() == WM_PAGEOBJECTDRAG;
            return QObject::eventFilter(watched, event);
        }
        int announced = 0;

    private:
        QObject* m_frame;
    };
    static QPoint TitleOf(ChannelObjectView* view) {
        return view->LayoutRects()[pageobjects::kRectTitle].toQRect().center();
    }
    // A touch-screen tap: the pointer arrives and presses and releases at once.
    static void Tap(QWidget* widget, QPoint at) {
        windowinput::Move(widget, at);
        windowinput::Click(widget, at);
    }
    // Keeps the first lines of a configuration file (UTF-16 with CR LF), as a
    // copy cut short by a full disk or a broken transfer holds.
    static void CutOff(const QString& from, const QString& to, int keptLines) {
        QStringDecoder decode(QStringDecoder::Utf16LE);
        const QString text = decode(testsupport::readFile(from).mid(2));
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        ASSERT_GT(lines.size(), keptLines);
        QStringEncoder encode(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        QFile::remove(to);
        ASSERT_TRUE(testsupport::writeFile(to, encode(lines.mid(0, keptLines).join(QStringLiteral("\r\n")))));
    }
    static QTreeWidgetItem* FileItem(QWidget* login, const QString& name) {
        auto* list = static_cast<QTreeWidget*>(Control(login, LoginDialog::IDC_FILE_LIST));
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(0) == name)
                return list->topLevelItem(i);
        }
        return nullptr;
    }
    static void DoubleClickFile(QWidget* login, const QString& name) {
        auto* list = static_cast<QTreeWidget*>(Control(login, LoginDialog::IDC_FILE_LIST));
        QTreeWidgetItem* item = FileItem(login, name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        testsupport::DoubleClickItem(list, item);
    }
    static QString StatusOf(QWidget* login) {
        return static_cast<QLabel*>(Control(login, LoginDialog::IDC_STATUS))->text();
    }
};

TEST_F(DispatcherUseTest, ATapOnATitleLeavesTheNextPressAndTabClickToTheirTargets) {
    LogInWithDefault();
    ASSERT_EQ(g_ConfigState, 3);
    ShowPage(Page(QStringLiteral("Police")));
    ChannelObjectView* main = ChannelView(QStringLiteral("Police"), 25);
    ChannelObjectView* south = ChannelView(QStringLiteral("Police"), 26);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(south, nullptr);
    CUniButton* tx = main->TransmitButton();
    ASSERT_NE(tx, nullptr);

    DragWatch drags(frame);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        spy.sent.clear();
        Tap(south, TitleOf(south));
        Deliver();
        EXPECT_EQ(drags.announced, 0);
        clock->advance(1000);  // past the buttons' hold-off
        windowinput::Press(tx, CentreOf(tx));
        Deliver();
        windowinput::Release(tx, CentreOf(tx));
        Deliver();
        const std::vector<QByteArray> commands = ChannelCommands();
        EXPECT_NE(std::find(commands.begin(), commands.end(), Bytes({CHAN_CMD_TRANSMIT, 25, 1})),
                  commands.end());
        EXPECT_NE(std::find(commands.begin(), commands.end(), Bytes({CHAN_CMD_TRANSMIT, 25, 0})),
                  commands.end());
        EXPECT_EQ(main->Channel()->m_nTransmitState, 0);
    }

    // A tap, then a click on another page's tab shows that page.
    ASSERT_NE(doc->GetTabView(), nullptr);
    QTabBar* tabs = doc->GetTabView()->TabBar();
    ASSERT_NE(tabs, nullptr);
    const int fire = tabs->currentIndex() == 0 ? 1 : 0;
    Tap(south, TitleOf(south));
    Deliver();
    EXPECT_EQ(drags.announced, 0);
    windowinput::Click(tabs, tabs->tabRect(fire).center());
    RunPosted();
    EXPECT_EQ(tabs->currentIndex(), fire);
    EXPECT_EQ(doc->GetCurrentPage(), doc->Pages().at(fire));

    // A press held and moved past the drag distance still starts a drag.
    ShowPage(Page(QStringLiteral("Police")));
    const QPoint from = TitleOf(south);
    windowinput::Press(south, from);
    const QPoint to = from + QPoint(QApplication::startDragDistance() + 2, 0);
    QMouseEvent held(QEvent::MouseMove, QPointF(to), south->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(south, &held);
    Deliver();
    EXPECT_EQ(drags.announced, 1);
    windowinput::ReleaseHeldButton(frame);
}

TEST_F(DispatcherUseTest, ACutOffConfigurationIsRefusedNamingTheFileAndWhereItEnds) {
    const QString shipped = configFolder + QStringLiteral("/default.dmo");
    const QString cut = configFolder + QStringLiteral("/cut.dmo");
    CutOff(shipped, cut, 900);  // among the channel sections

    // Picked at the login: the picker says the file could not be read and stays.
    QString status;
    testsupport::WhenModal([&](QWidget* dialog) {
        TypeAndLogin(dialog);
        DoubleClickFile(dialog, QStringLiteral("cut.dmo"));
        status = StatusOf(dialog);
        DoubleClickFile(dialog, QStringLiteral("default.dmo"));
        EndIfStillOpen(dialog);
    });
    shell::PostWindowMessage(frame, WM_STARTLOGIN);
    RunPosted();
    EXPECT_EQ(status, resources::LoadString(IDS_CONFIG_NOT_READ));
    EXPECT_NE(status, resources::LoadString(IDS_NO_FILE_FOR_USER));
    const QString refusal =
        resources::LoadString(IDS_NOT_A_CONFIG_FILE) + QStringLiteral("\n\n") + cut + QLatin1Char('\n') +
        resources::LoadString(IDS_CONFIG_CUT_OFF).replace(QStringLiteral("%d"), QStringLiteral("900"));
    EXPECT_EQ(BoxTexts(), QStringList{refusal});
    ASSERT_EQ(g_csConfigFileName, QStringLiteral("default.dmo"));
    msgbox::ResetAnswerQueue();
    for (int i = 0; i < 8; ++i)
        msgbox::QueueAnswer(IDOK);

    // Loaded over the running console: its pages and title stay; garbage is refused alike.
    const QStringList pages = app::DemoPageNames(*app::FindDemoConfiguration(QStringLiteral("default.dmo")));
    const QString title = frame->windowTitle();
    CutOff(shipped, cut, static_cast<int>(testsupport::readFile(shipped).count('\n') * 3 / 4));
    ASSERT_TRUE(testsupport::writeFile(configFolder + QStringLiteral("/noise.dmo"), QByteArray(300, '\x7f')));
    for (const QString& name : {QStringLiteral("cut"), QStringLiteral("noise")}) {
        SCOPED_TRACE(name.toStdString());
        testsupport::TypeInNextFileDialog(name);
        EXPECT_TRUE(frame->OnCommand(ID_CONSOLE_LOAD));
        QStringList names;
        for (TabPage* page : doc->Pages())
            names << page->GetName();
        EXPECT_EQ(names, pages);
        EXPECT_EQ(frame->windowTitle(), title);
        EXPECT_EQ(g_csConfigFileName, QStringLiteral("default.dmo"));
        msgbox::ResetAnswerQueue();
        for (int i = 0; i < 8; ++i)
            msgbox::QueueAnswer(IDOK);
        RunPosted();
        ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
        EXPECT_TRUE(msgbox::AskedBoxes()[0].text.contains(configFolder + QLatin1Char('/') + name + ".dmo"))
            << msgbox::AskedBoxes()[0].text.toStdString();
    }
}

TEST_F(DispatcherUseTest, EscapeClosesTheFeaturesPopupAndOnlyOneIsOpenAtATime) {
    LogInWithDefault();
    ASSERT_EQ(g_ConfigState, 3);
    ShowPage(Page(QStringLiteral("Police")));
    ChannelObjectView* main = ChannelView(QStringLiteral("Police"), 25);
    ChannelObjectView* south = ChannelView(QStringLiteral("Police"), 26);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(south, nullptr);
    // A click in the indicator area, under the title, opens the popup.
    const auto indicators = [](ChannelObjectView* view) { return view->rect().center(); };
    const auto settle = [this] {
        for (int i = 0; i < 4; ++i) {
            RunPosted();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    DragWatch drags(frame);
    const auto escapeOn = [](QWidget* popup) {
        popup->activateWindow();
        QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
    };

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Opened by the mouse, as a quick tap.
        clock->advance(1000);
        Tap(main, indicators(main));
        settle();
        EXPECT_EQ(drags.announced, 0);
        QPointer<QWidget> popup = main->FeaturesPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->isVisible());
        escapeOn(popup);
        settle();
        EXPECT_TRUE(popup.isNull());
        EXPECT_EQ(main->FeaturesPopup(), nullptr);

        // Opened by the keyboard: the context-menu key on the focused control.
        main->setFocus();
        QTest::keyClick(main, Qt::Key_Menu);
        settle();
        popup = main->FeaturesPopup();
        ASSERT_NE(popup, nullptr);
        escapeOn(popup);
        settle();
        EXPECT_TRUE(popup.isNull());
    }

    // A tap on a second channel while one popup is open: the first closes.
    clock->advance(1000);
    Tap(main, indicators(main));
    settle();
    ASSERT_NE(main->FeaturesPopup(), nullptr);
    clock->advance(1000);
    Tap(south, indicators(south));
    settle();
    EXPECT_EQ(main->FeaturesPopup(), nullptr);
    ASSERT_NE(south->FeaturesPopup(), nullptr);
    int open = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        open += top->isVisible() && dynamic_cast<ChannelFeaturesDlg*>(top) != nullptr;
    EXPECT_EQ(open, 1);
    escapeOn(south->FeaturesPopup());
    settle();
    EXPECT_EQ(south->FeaturesPopup(), nullptr);
}

TEST_F(DispatcherUseTest, TheDemoDialogAndTheHelpWindowStayAboveTheFrame) {
    LogInWithDefault();
    ASSERT_EQ(g_ConfigState, 3);
    ASSERT_TRUE(frame->OnCommand(CMainFrame::kDemoCommand));
    ASSERT_NE(g_demoDialog, nullptr);
    ASSERT_TRUE(frame->OnCommand(ID_HELP_TOPICS));
    QWidget* help = frame->GetHelpWindow();
    ASSERT_NE(help, nullptr);
    // Owned by the frame and of a kind the window manager keeps above it (a
    // plain window, or one transient for nothing, falls behind at a click).
    for (QWidget* window : {static_cast<QWidget*>(g_demoDialog), help}) {
        SCOPED_TRACE(window->objectName().toStdString());
        ASSERT_TRUE(window->isVisible());
        EXPECT_EQ(window->parentWidget(), frame);
        EXPECT_EQ(window->windowType(), Qt::Dialog);
        ASSERT_NE(window->windowHandle(), nullptr);
        EXPECT_EQ(window->windowHandle()->transientParent(), frame->windowHandle());
    }
}

// Help > Help Topics, then Escape closes the help window wherever its focus is;
// the next help opens it again.
TEST_F(DispatcherUseTest, EscapeClosesTheHelpWindow) {
    LogInWithDefault();
    ASSERT_EQ(g_ConfigState, 3);
    for (const bool onButton : {false, true}) {
        SCOPED_TRACE(onButton ? "a button" : "the page");
        QAction* topics = ShownMenuItem(ID_HELP_TOPICS);
        ASSERT_NE(topics, nullptr);
        topics->trigger();
        shell::HelpWindow* help = frame->GetHelpWindow();
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(help->isVisible());
        QWidget* target = help->findChild<QPushButton*>();
        if (!onButton)
            target = help->Browser();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_FALSE(help->isVisible());
        EXPECT_EQ(frame->GetHelpWindow(), help);  // kept for the next help, where it was left
    }
}

TEST_F(DispatcherUseTest, SaveAsMakesAPrivateFileAndStaleTemporariesAreRemoved) {
    LogInWithDefault();
    ASSERT_EQ(g_ConfigState, 3);
    // What a save killed half-way leaves beside the file and beside the
    // workspace file, and files of other names (the workspace's backup too).
    const QString workspace = frame->WorkspaceFile();
    const QString stales[] = {configFolder + QStringLiteral("/night.dmo.Ab12Cd"),
                              workspace + QStringLiteral(".Zx98Yw")};
    const QString others[] = {
        configFolder + QStringLiteral("/night.dmo.keep"), configFolder + QStringLiteral("/night.dmo.Ab12Cd7"),
        configFolder + QStringLiteral("/day.dmo.Ab12Cd"), workspace + QStringLiteral(".bak")};
    for (const QString& stale : stales)
        ASSERT_TRUE(testsupport::writeFile(stale, "half"));
    for (const QString& other : others)
        ASSERT_TRUE(testsupport::writeFile(other, "mine"));
    testsupport::TypeInNextFileDialog(QStringLiteral("night"));
    EXPECT_TRUE(frame->OnCommand(ID_CONSOLE_SAVE_AS));
    RunPosted();
    const QString night = configFolder + QStringLiteral("/night.dmo");
    ASSERT_TRUE(QFileInfo::exists(night));
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileDevice::Permissions others_ = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                             QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                             QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFile(night).permissions() & (ownerOnly | others_), ownerOnly);
    for (const QString& stale : stales)
        EXPECT_FALSE(QFileInfo::exists(stale)) << stale.toStdString();
    EXPECT_TRUE(QFileInfo(workspace).isFile());
    for (const QString& other : others)
        EXPECT_TRUE(QFileInfo::exists(other)) << other.toStdString();
}

}  // namespace
