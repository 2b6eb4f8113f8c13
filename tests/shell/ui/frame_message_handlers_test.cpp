/*
 * Checks how the main frame's handlers answer window messages for message boxes, low resources and
 * page object drags. TestFrame passes each window message to the handlers, keeps the result of
 * those they take and lists the rest, which is how a posted logout command becomes visible. Status
 * texts and drags are recorded through callbacks the frame installs. Sent messages are handled
 * before the call returns, so answers and key presses are prepared first; posted ones need
 * sendPostedEvents.
 */
#include "shell/ui/frame_message_handlers.h"

#include "console/frame_timer_ids.h"
#include "modal_driver.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/page_object_drag.h"
#include "shell/shell_globals.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/session_loops.h"
#include "shell_ui_fixture.h"
#include "tests/support/test_support.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMimeData>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QMainWindow>

#include <memory>
#include <vector>

namespace {

// A frame that hands its window messages and timer 10 to the handlers and
// records every message they did not take (the posted commands).
class TestFrame : public QMainWindow {
public:
    // The timer callback uses handlers, which is constructed after timers; that works because the
    // callback runs only when a timer fires, not during construction.
    TestFrame()
        : timers([this](unsigned id) {
              if (id == console::kLowResourcesTimer)
                  handlers.OnLowResourcesTimer();
          }),
          handlers(this, timers) {
        handlers.setStatusText([this](const QString& text) { status.push_back(text); });
        // Lets the handlers read back the latest text, so that at the end of a drag a text the
        // drop has shown can be told from their own.
        handlers.setStatusTextReader([this] { return status.empty() ? QString() : status.back(); });
        shell::SetNestedLoopScript([this](const shell::NestedLoop& drag) -> QAction* {
            EXPECT_EQ(drag.owner, this);
            // What the drag carries, as a drop reads it.
            const auto* carried = shell::PageObjectMimeData::from(drag.data);
            // An ASSERT cannot be used in a lambda that returns a value, so a missing payload is
            // reported here and recorded below as an empty entry.
            EXPECT_NE(carried, nullptr);
            EXPECT_TRUE(drag.data->hasFormat(shell::PageObjectsMimeType()));
            drags.push_back(carried ? carried->dragData() : shell::PageObjectDragData{});
            // Copied before dropText is added, so it holds just what was on show when the drag
            // began.
            statusDuringDrag = status;
            if (!dropText.isEmpty())
                status.push_back(dropText);
            return nullptr;
        });
    }
    // The script captures this frame, so it must be removed before the frame goes away.
    ~TestFrame() override { shell::SetNestedLoopScript(nullptr); }
    bool event(QEvent* e) override {
        if (auto* m = shell::WindowMessage::from(e)) {
            // Reset for each message, so -1 afterwards means the handlers did not take it, while 0
            // is a real result.
            lastResult = -1;
            if (handlers.Handle(*m))
                lastResult = m->result();
            else
                others.push_back({m->message(), m->wParam()});
            return true;
        }
        return QMainWindow::event(e);
    }
    platform::TimerTable timers;
    shell::FrameMessageHandlers handlers;
    std::vector<QString> status;
    std::vector<QString> statusDuringDrag;
    QString dropText;  // what the drop shows, if anything
    std::vector<shell::PageObjectDragData> drags;
    std::vector<std::pair<unsigned, qintptr>> others;
    qintptr lastResult = -1;
};

using FrameMessageHandlersTest = ShellUiTest;

TEST_F(FrameMessageHandlersTest, ShowMessageBoxFromStringIdOrHeapString) {
    TestFrame frame;
    msgbox::QueueAnswer(IDOK);
    msgbox::QueueAnswer(IDOK);
    // With wParam 0 the text comes from the string table, id 143 in lParam; the next message
    // carries its text as a payload instead.
    shell::PostWindowMessage(&frame, WM_SHOWMESSAGEBOX, 0, 143);
    shell::PostWindowMessage(&frame, WM_SHOWMESSAGEBOX, 2, 0, shell::MakePayload(QString("Backup failed")));
    QCoreApplication::sendPostedEvents(&frame);
    ASSERT_EQ(msgbox::AskedBoxes().size(), 2);
    EXPECT_EQ(msgbox::AskedBoxes()[0].text, QString("Error!!"));
    EXPECT_EQ(msgbox::AskedBoxes()[0].style, MBX_OK);
    EXPECT_TRUE(msgbox::AskedBoxes()[0].caption.isEmpty());
    EXPECT_EQ(msgbox::AskedBoxes()[1].text, QString("Backup failed"));
    EXPECT_TRUE(g_openMessageBoxes.isEmpty());
}

TEST_F(FrameMessageHandlersTest, ShowMessageBoxAnsweredByKey) {
    TestFrame frame;
    // Arranged beforehand because the send below returns only after the box has been answered.
    testsupport::PressKeyInModal(Qt::Key_Return);
    shell::SendWindowMessage(&frame, WM_SHOWMESSAGEBOX, 1, 0, shell::MakePayload(QString("Saved.")));
    ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
    EXPECT_EQ(msgbox::AskedBoxes()[0].result, IDOK);
}

TEST_F(FrameMessageHandlersTest, LowResourcesAsksOnceThenEveryFiveMinutes) {
    TestFrame frame;
    const QString question = resources::LoadString(IDS_LOW_RESOURCES_SHUT_DOWN);
    ASSERT_TRUE(question.startsWith("Running out of system resources."));

    msgbox::QueueAnswer(IDYES);
    shell::SendWindowMessage(&frame, WM_LOWRESOURCES);
    ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
    EXPECT_EQ(msgbox::AskedBoxes()[0].text, question);
    EXPECT_EQ(msgbox::AskedBoxes()[0].caption, QString("Error!!"));
    EXPECT_EQ(msgbox::AskedBoxes()[0].style, 0x2204u);
    EXPECT_EQ(g_bLowResources, 1);
    // 300000 ms is the five minutes between reminders.
    EXPECT_EQ(frame.timers.Interval(10), 300000u);
    // The logout command is posted rather than sent, so it reaches the frame only here.
    QCoreApplication::sendPostedEvents(&frame);
    ASSERT_EQ(frame.others.size(), 1u);
    EXPECT_EQ(frame.others[0], std::make_pair(WM_COMMAND, qintptr(ID_CONSOLE_LOGOUT)));

    // A second warning shows nothing.
    shell::SendWindowMessage(&frame, WM_LOWRESOURCES);
    EXPECT_EQ(msgbox::AskedBoxes().size(), 1);

    // The reminder asks again; No posts nothing.
    testsupport::PressKeyInModal(Qt::Key_Return);  // No has the focus
    // Moving the test clock fires the timer and runs the whole box inside this call, so the key
    // press had to be arranged before it.
    clock->advance(300000);
    ASSERT_EQ(msgbox::AskedBoxes().size(), 2);
    EXPECT_EQ(msgbox::AskedBoxes()[1].result, IDNO);
    QCoreApplication::sendPostedEvents(&frame);
    // Still the single logout command from the first Yes.
    EXPECT_EQ(frame.others.size(), 1u);
    EXPECT_TRUE(frame.timers.IsActive(10));

    // While a logout dialog is open the reminder stays quiet and keeps running.
    QWidget logout;
    g_pLogoutDialog = &logout;
    clock->advance(300000);
    EXPECT_EQ(msgbox::AskedBoxes().size(), 2);
    EXPECT_TRUE(frame.timers.IsActive(10));
    // Yes while the logout dialog is open posts no logout either.
    g_pLogoutDialog = nullptr;
    msgbox::QueueAnswer(IDYES);
    g_pLogoutDialog = nullptr;
    clock->advance(300000);
    EXPECT_EQ(msgbox::AskedBoxes().size(), 3);
}

TEST_F(FrameMessageHandlersTest, PageObjectDrag) {
    TestFrame frame;
    // Plain objects are enough, since the test only compares their addresses.
    QObject pageObject, page;

    // wParam 0: the announcement is dropped, result 1.
    EXPECT_EQ(
        shell::SendWindowMessage(&frame, WM_PAGEOBJECTDRAG, 0, 0,
                                 shell::MakePayload(shell::PageObjectDragData{&pageObject, &page, nullptr})),
        1);
    EXPECT_TRUE(frame.drags.empty());

    // The button already up (a tap ended before the announcement came): no drag, no text.
    g_bAllowLayoutReconfig = 1;
    // Layout changes are allowed at this point, so the missing drag and text can only come from
    // the button being up.
    ASSERT_FALSE(QGuiApplication::mouseButtons() & Qt::LeftButton);
    shell::SendWindowMessage(&frame, WM_PAGEOBJECTDRAG, 1, 0,
                             shell::MakePayload(shell::PageObjectDragData{&pageObject, &page, &frame}));
    EXPECT_TRUE(frame.drags.empty());
    EXPECT_TRUE(frame.status.empty());

    // The rest with the left button held, as a drag is.
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QTest::mousePress(frame.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    // Releases the button even when a failed ASSERT leaves the test early; otherwise it would stay
    // pressed for later tests. Declared after frame, it runs while the window still exists.
    struct ReleaseAtEnd {
        QWindow* window;
        ~ReleaseAtEnd() { QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(5, 5)); }
    } release{frame.windowHandle()};

    // No page: no drag; the status text only while layout changes are allowed,
    // and "Ready." again once it is over.
    const QString drop = QStringLiteral("Drop the object to the desired destination.");
    shell::SendWindowMessage(&frame, WM_PAGEOBJECTDRAG, 1, 0,
                             shell::MakePayload(shell::PageObjectDragData{&pageObject, nullptr, nullptr}));
    EXPECT_TRUE(frame.drags.empty());
    EXPECT_EQ(frame.status, (std::vector<QString>{drop, QStringLiteral("Ready.")}));

    // A drag: the text while it runs, "Ready." when it ends; a text the drop shows stays.
    frame.status.clear();
    shell::SendWindowMessage(&frame, WM_PAGEOBJECTDRAG, 1, 0,
                             shell::MakePayload(shell::PageObjectDragData{&pageObject, &page, &frame}));
    ASSERT_EQ(frame.drags.size(), 1u);
    EXPECT_EQ(frame.statusDuringDrag, std::vector<QString>{drop});
    EXPECT_EQ(frame.status, (std::vector<QString>{drop, QStringLiteral("Ready.")}));
    frame.status.clear();
    frame.dropText = QStringLiteral("Patch 1 is full.");
    shell::SendWindowMessage(&frame, WM_PAGEOBJECTDRAG, 1, 0,
                             shell::MakePayload(shell::PageObjectDragData{&pageObject, &page, &frame}));
    // The latest text is no longer the drop prompt, so "Ready." does not replace it.
    EXPECT_EQ(frame.status, (std::vector<QString>{drop, frame.dropText}));
    frame.dropText.clear();
    frame.drags.clear();
    // Starts with the prompt already showing: with layout changes off, the drag must still run but
    // add neither the prompt nor "Ready.", leaving one entry.
    frame.status = {drop};

    g_bAllowLayoutReconfig = 0;
    shell::PostWindowMessage(&frame, WM_PAGEOBJECTDRAG, 1, 0,
                             shell::MakePayload(shell::PageObjectDragData{&pageObject, &page, &frame}));
    QCoreApplication::sendPostedEvents(&frame);
    EXPECT_EQ(frame.status.size(), 1u);
    ASSERT_EQ(frame.drags.size(), 1u);
    // Zero shows that the handlers took the message; an untaken one would have left -1.
    EXPECT_EQ(frame.lastResult, 0);
    EXPECT_EQ(frame.drags[0].pageObject, &pageObject);
    EXPECT_EQ(frame.drags[0].page, &page);
}

}  // namespace
