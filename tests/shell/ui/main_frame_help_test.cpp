// Context help of the main frame: F1 over its windows, WM_HELPTOPIC and Help
// Topics open the help window at the topic's page; a missing help folder or
// page is told once per session.
#include "foundation/console_folders.h"
#include "platform/registry_store.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/help_topics.h"
#include "shell/message_box_style.h"
#include "shell/shell_globals.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/console_status_bar.h"
#include "shell/ui/help_window.h"
#include "shell/ui/main_frame.h"
#include "shell/window_message.h"
#include "shell_ui_fixture.h"
#include "tests/shell/ui/menu_commands.h"
#include "tests/support/test_support.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QDrag>
#include <QtGui/QMouseEvent>
#include <QtGui/QTextCursor>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QTextBrowser>

#include <memory>

using shell::CMainFrame;
using testsupport::EnvOverride;

namespace {

class MainFrameHelpTest : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        UseProgramFolder(testsupport::buildDir() + "/app");
        frame = std::make_unique<CMainFrame>();
        frame->SetWorkspaceFile(dir.file(QStringLiteral("TavroVeyraDemoWorkspace.INI")));
        QCoreApplication::sendPostedEvents();
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }
    void TearDown() override {
        frame.reset();
        ResetConsoleFolders();
        ShellUiTest::TearDown();
    }
    void UseProgramFolder(const QString& folder) {
        ASSERT_EQ(platform::RegistryStore(dir.file("registry")).writeString(kExePathKey, {}, folder),
                  platform::RegStatus::Ok);
        ResetConsoleFolders();
    }
    // The page the help window shows; empty when it is not shown.
    QString ShownPage() const {
        shell::HelpWindow* help = frame->GetHelpWindow();
        return help && help->isVisible() ? help->CurrentPage() : QString();
    }
    void CloseHelp() {
        if (shell::HelpWindow* help = frame->GetHelpWindow())
            help->hide();
    }
    void F1(QWidget* widget, Qt::KeyboardModifiers modifiers = {}) {
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_F1, modifiers);
        QCoreApplication::sendPostedEvents();
    }

    testsupport::TempDir dir;
    EnvOverride registry{"TAVRO_REGISTRY", dir.file("registry").toLocal8Bit()};
    EnvOverride xdg{"XDG_DATA_HOME", dir.file("data").toLocal8Bit()};
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(MainFrameHelpTest, F1OpensTheTopicOfTheWindowUnderTheFocus) {
    // A control inside the Toolbar.
    auto* inToolbar = new QLineEdit(frame->DockWindow(shell::kDockToolbar)->widget());
    inToolbar->show();
    // Shift+F1 opens nothing.
    F1(inToolbar, Qt::ShiftModifier);
    EXPECT_EQ(frame->GetHelpWindow(), nullptr);
    F1(inToolbar);
    EXPECT_EQ(ShownPage(), QStringLiteral("topic89.html"));
    EXPECT_TRUE(frame->GetHelpWindow()->Browser()->toPlainText().contains("Toolbar"));
    EXPECT_TRUE(frame->GetHelpWindow()->windowTitle().endsWith("Help: Toolbar"));
    CloseHelp();

    // A window outside every docking window and without a topic.
    auto* outside = new QLineEdit(frame.get());
    outside->setGeometry(300, 300, 80, 20);
    outside->show();
    F1(outside);
    EXPECT_EQ(ShownPage(), QStringLiteral("topic188.html"));
    CloseHelp();

    // In an open menu: the menu bar's topic, and the menu closes.
    QMenuBar* bar = frame->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions().at(1)).center());
    QMenu* edit = bar->actions().at(1)->menu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->isVisible(); }));
    QTest::keyClick(edit, Qt::Key_F1);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(ShownPage(), QStringLiteral("topic16.html"));
    CloseHelp();

    // The status bar has a topic of its own.
    F1(frame->StatusBar());
    EXPECT_EQ(ShownPage(), QStringLiteral("topic91.html"));
    EXPECT_TRUE(msgbox::AskedBoxes().isEmpty());
}

TEST_F(MainFrameHelpTest, HelpTopicMessageAndHelpTopicsCommand) {
    shell::PostWindowMessage(frame.get(), WM_HELPTOPIC, 71, 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ShownPage(), QStringLiteral("topic71.html"));
    // Its contents link leads to the contents page, which lists the topics.
    QTextBrowser* browser = frame->GetHelpWindow()->Browser();
    emit browser->anchorClicked(QUrl(QStringLiteral("index.html")));
    EXPECT_EQ(ShownPage(), QLatin1String(shell::kHelpContentsPage));
    EXPECT_TRUE(browser->toHtml().contains("topic71.html"));
    // Links out of the help folder are not followed.
    emit browser->anchorClicked(QUrl(QStringLiteral("https://example.org/")));
    emit browser->anchorClicked(QUrl(QStringLiteral("../Language/x.html")));
    EXPECT_EQ(ShownPage(), QLatin1String(shell::kHelpContentsPage));
    CloseHelp();

    // Help Topics asks for the focused window's topic with the default 0.
    auto* inToolbar = new QLineEdit(frame->DockWindow(shell::kDockToolbar)->widget());
    EXPECT_EQ(frame->GetHelpTopicForWindow(inToolbar, 0), 89);
    EXPECT_EQ(frame->GetHelpTopicForWindow(frame.get(), 0), 0);
    EXPECT_EQ(frame->GetDockingWindowId(inToolbar), shell::kToolbarHelpId);

    // Help Topics with the focus where no topic is: the contents.
    auto* outside = new QLineEdit(frame.get());
    outside->show();
    outside->setFocus();
    testsupport::FindMenuCommand(frame.get(), ID_HELP_TOPICS)->trigger();
    EXPECT_EQ(ShownPage(), QLatin1String(shell::kHelpContentsPage));
    EXPECT_TRUE(msgbox::AskedBoxes().isEmpty());
}

// The help's text is selected with the mouse as in any browser, but never
// dragged: a press inside the selection and a move past the drag distance start
// no drag (a loop of Qt's own, which the session's end could not end); the
// release places the cursor as a click does.
TEST_F(MainFrameHelpTest, TheHelpsTextIsSelectedButNeverDragged) {
    shell::PostWindowMessage(frame.get(), WM_HELPTOPIC, 71, 0);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(ShownPage(), QStringLiteral("topic71.html"));
    QTextBrowser* browser = frame->GetHelpWindow()->Browser();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(browser->window()));
    QWidget* viewport = browser->viewport();
    // A point of the page's text, by its position in the document.
    const auto pointOf = [browser](int position) {
        QTextCursor cursor(browser->document());
        cursor.setPosition(position);
        return browser->cursorRect(cursor).center();
    };
    const auto mouse = [viewport](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    };
    const int drag = QApplication::startDragDistance();

    // A press and a move select the text between them.
    const QPoint from = pointOf(1);
    const QPoint to = pointOf(5);
    ASSERT_GT(to.x() - from.x(), drag);
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
    mouse(QEvent::MouseMove, to, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    ASSERT_TRUE(browser->textCursor().hasSelection());
    EXPECT_EQ(browser->textCursor().selectedText().size(), 4);

    // A press inside that selection and a move past the drag distance: no drag.
    bool dragged = false;
    QTimer::singleShot(0, browser, [&] {
        if (auto* running = browser->findChild<QDrag*>()) {
            dragged = true;
            QDrag::cancel();
            (void)running;
        }
    });
    const QPoint inside = pointOf(3);
    mouse(QEvent::MouseButtonPress, inside, Qt::LeftButton);
    mouse(QEvent::MouseMove, inside + QPoint(3 * drag, 3 * drag), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(dragged);
    mouse(QEvent::MouseButtonRelease, inside + QPoint(3 * drag, 3 * drag), Qt::NoButton);
    EXPECT_FALSE(browser->textCursor().hasSelection());
    CloseHelp();
}

TEST_F(MainFrameHelpTest, WhatsThisShowsTheHelpOfTheNextClick) {
    auto* inToolbar = new QLineEdit(frame->DockWindow(shell::kDockToolbar)->widget());
    inToolbar->show();
    QAction* whatsThis = testsupport::FindMenuCommand(frame.get(), ID_CONTEXT_HELP);
    // Escape ends the mode without help; the click after it is an ordinary click.
    whatsThis->trigger();
    QTest::keyClick(frame.get(), Qt::Key_Escape);
    QTest::mouseClick(inToolbar, Qt::LeftButton);
    EXPECT_EQ(frame->GetHelpWindow(), nullptr);

    whatsThis->trigger();
    QTest::mouseClick(inToolbar, Qt::LeftButton);
    EXPECT_EQ(ShownPage(), QStringLiteral("topic89.html"));
    CloseHelp();
    whatsThis->trigger();
    QTest::mouseClick(frame->StatusBar(), Qt::LeftButton);
    EXPECT_EQ(ShownPage(), QStringLiteral("topic91.html"));
}

TEST_F(MainFrameHelpTest, MissingTopicShowsTheContentsAndSaysSoOnce) {
    msgbox::QueueAnswer(IDOK);
    for (int round = 0; round < 2; ++round) {
        shell::PostWindowMessage(frame.get(), WM_HELPTOPIC, 4242, 0);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(ShownPage(), QLatin1String(shell::kHelpContentsPage));
    }
    ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
    EXPECT_EQ(msgbox::AskedBoxes()[0].text, resources::LoadString(IDS_HELP_CONTEXT_MISSING));
}

TEST_F(MainFrameHelpTest, MissingHelpFolderIsToldOnceUntilTheNextLogout) {
    UseProgramFolder(dir.file("empty"));
    shell::CConsoleDoc document(frame.get());
    auto* outside = new QLineEdit(frame.get());
    outside->show();
    msgbox::QueueAnswer(IDOK);
    F1(outside);
    F1(outside);
    shell::PostWindowMessage(frame.get(), WM_HELPTOPIC, 89, 0);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
    EXPECT_EQ(msgbox::AskedBoxes()[0].text, resources::LoadString(IDS_HELP_FILE_ERROR));
    EXPECT_FALSE(frame->GetHelpWindow() && frame->GetHelpWindow()->isVisible());

    document.EndSession(0, 0, 0);  // the logout
    msgbox::QueueAnswer(IDOK);
    frame->activateWindow();
    F1(outside);
    EXPECT_EQ(msgbox::AskedBoxes().size(), 2);
}

}  // namespace
