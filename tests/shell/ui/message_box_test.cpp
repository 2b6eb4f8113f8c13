/*
 * Runs message boxes through their own modal loop and checks which buttons a style word shows,
 * what keys, letters and the timer return, how a box sizes and places itself, and which parent it
 * takes. DoModal blocks, so a test first queues a callback with testsupport::WhenModal and then
 * calls DoModal; the callback reads the box while it runs and ends it, and the result is checked
 * afterwards. A box outlives its DoModal and has to be destroyed by the test. The open-box list,
 * the timer count, the dialog pointers and the main-window target are global, so tests put them
 * back before they end.
 */
#include "shell/ui/message_box_dlg.h"

#include "modal_driver.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/ui/caption_width.h"
#include "shell/ui/dialog_units.h"
#include "shell/ui/main_window.h"
#include "shell/ui/open_dialogs.h"
#include "shell/window_message.h"
#include "shell_ui_fixture.h"
#include "tests/support/test_support.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>

#include <set>

namespace {

using MessageBoxTest = ShellUiTest;

// Snapshot of a box taken while it runs. It has to be copied out then, because a button no longer
// counts as visible once its dialog is hidden.
struct Seen {
    std::set<int> visible;
    // Stays 0 when none of the five buttons has the focus.
    int focus = 0;
    bool closeBox = true;
    QString title;
    QRect geometry;
    QRect frame;
    // Holds an entry for hidden buttons too, so test visible before relying on a position.
    std::map<int, QRect> rects;
};

Seen inspect(MessageBoxDlg* box) {
    Seen s;
    for (int id : {IDOK, IDCANCEL, IDYES, IDNO, IDCLOSE}) {
        if (box->button(id)->isVisible())
            s.visible.insert(id);
        s.rects[id] = box->button(id)->geometry();
        // Asks the box for its own focus widget, which is known even when the window system has
        // not made the box active.
        if (box->focusWidget() == box->button(id))
            s.focus = id;
    }
    // The box's own answer and the window flag must both say yes, so a mismatch between them shows
    // up as no close box.
    s.closeBox = box->hasCloseBox() && (box->windowFlags() & Qt::WindowCloseButtonHint);
    s.title = box->windowTitle();
    s.geometry = box->geometry();
    // Unlike geometry, this includes the title bar and borders the window system adds.
    s.frame = box->frameGeometry();
    return s;
}

// Runs box, inspects it while it runs, presses key on its focused control.
int runWithKey(MessageBoxDlg* box, Qt::Key key, Seen* seen) {
    // Queued before DoModal, since nothing after that call runs until the box has ended. seen is
    // filled from inside the loop and must outlive it.
    testsupport::WhenModal([box, key, seen](QWidget* dialog) {
        EXPECT_EQ(dialog, box);
        *seen = inspect(box);
        testsupport::PressKey(dialog, key);
    });
    return box->DoModal();
}

// The focused button moves with the high digit: 0x0404 starts on Yes, 0x2404 on No and 0x6008 on
// Cancel. Enter presses the focused button. Escape gives Cancel even where no Cancel button is
// shown, except for Yes/No boxes, where it gives No. The rows with a single button have no close
// box.
TEST_F(MessageBoxTest, StyleWordsDecideButtonsFocusEscapeAndEnter) {
    const struct {
        quint32 style;
        std::set<int> visible;
        int focus;
        bool closeBox;
        int enterResult;
        int escapeResult;
    } cases[] = {
        {0x0000, {IDOK}, IDOK, false, IDOK, IDCANCEL},
        {0x0001, {IDOK}, IDOK, false, IDOK, IDCANCEL},
        {0x0031, {IDOK}, IDOK, false, IDOK, IDCANCEL},
        {0x0201, {IDOK}, IDOK, false, IDOK, IDCANCEL},
        {0x0002, {IDOK, IDCANCEL}, IDOK, true, IDOK, IDCANCEL},
        {0x2102, {IDOK, IDCANCEL}, IDCANCEL, true, IDCANCEL, IDCANCEL},
        {0x0404, {IDYES, IDNO}, IDYES, true, IDYES, IDNO},
        {0x2404, {IDYES, IDNO}, IDNO, true, IDNO, IDNO},
        {0x2204, {IDYES, IDNO}, IDNO, true, IDNO, IDNO},
        {0x0408, {IDYES, IDNO, IDCANCEL}, IDYES, true, IDYES, IDCANCEL},
        {0x2008, {IDYES, IDNO, IDCANCEL}, IDNO, true, IDNO, IDCANCEL},
        {0x6008, {IDYES, IDNO, IDCANCEL}, IDCANCEL, true, IDCANCEL, IDCANCEL},
        {0x1110, {IDCLOSE}, IDCLOSE, false, IDCLOSE, IDCANCEL},
    };
    for (const auto& c : cases) {
        // One run gives one answer, so Enter and Escape each get a new box.
        for (const bool enter : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "style 0x" << std::hex << c.style << (enter ? " Enter" : " Escape"));
            MessageBoxDlg* box = CreateMessageBox("Proceed?", QString(), c.style);
            Seen seen;
            const int result = runWithKey(box, enter ? Qt::Key_Return : Qt::Key_Escape, &seen);
            EXPECT_EQ(result, enter ? c.enterResult : c.escapeResult);
            EXPECT_EQ(seen.visible, c.visible);
            EXPECT_EQ(seen.focus, c.focus);
            EXPECT_EQ(seen.closeBox, c.closeBox);
            // The shown buttons stand in one row, in the order Yes/OK, No, Cancel.
            std::vector<int> row(c.visible.begin(), c.visible.end());
            // The set sorts by id, not by place on screen; row[0] is just a common reference for
            // the height of the row.
            for (int id : row)
                EXPECT_EQ(seen.rects[id].y(), seen.rects[row[0]].y());
            if (c.visible.count(IDOK) && c.visible.count(IDCANCEL)) {
                EXPECT_LT(seen.rects[IDOK].x(), seen.rects[IDCANCEL].x());
            }
            if (c.visible.count(IDYES)) {
                EXPECT_LT(seen.rects[IDYES].x(), seen.rects[IDNO].x());
            }
            DestroyMessageBox(box);
        }
    }
    // Destroying a box takes it off the global list, so nothing may be left after 26 boxes (13
    // styles, two keys).
    EXPECT_TRUE(g_openMessageBoxes.isEmpty());
}

// A button's mnemonic letter answers the box with or without Alt while a
// button has the focus; a letter that no shown button has changes nothing.
TEST_F(MessageBoxTest, MnemonicLettersPressTheirButtonsWithoutAlt) {
    const struct {
        quint32 style;
        char letter;
        Qt::KeyboardModifiers modifiers;
        int result;  // when the letter did nothing: Escape's result
        // The result alone cannot tell: on 0x0404 both the letter N and Escape give IDNO, so N and
        // Q differ only in this flag.
        bool answeredByLetter;
    } cases[] = {
        {0x0404, 'Y', Qt::NoModifier, IDYES, true},      {0x0404, 'N', Qt::NoModifier, IDNO, true},
        {0x2404, 'y', Qt::NoModifier, IDYES, true},      {0x0404, 'Y', Qt::ShiftModifier, IDYES, true},
        {0x0404, 'N', Qt::AltModifier, IDNO, true},      {0x0408, 'C', Qt::NoModifier, IDCANCEL, true},
        {0x0002, 'O', Qt::NoModifier, IDOK, true},       {0x0002, 'Y', Qt::NoModifier, IDCANCEL, false},
        {0x0404, 'Y', Qt::ControlModifier, IDNO, false}, {0x1110, 'C', Qt::NoModifier, IDCLOSE, true},
        {0x0404, 'Q', Qt::NoModifier, IDNO, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style 0x" << std::hex << c.style << " key " << c.letter
                                        << " modifiers " << c.modifiers.toInt());
        MessageBoxDlg* box = CreateMessageBox("Proceed?", QString(), c.style);
        bool answeredByLetter = false;
        testsupport::WhenModal([&](QWidget* dialog) {
            // Alt+letter goes through the active window's shortcuts.
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            QWidget* focus = dialog->focusWidget();
            // Letters without Alt work only while a button has the focus, so the case would prove
            // nothing otherwise.
            ASSERT_NE(qobject_cast<QPushButton*>(focus), nullptr);
            const QChar letter = QChar::fromLatin1(c.letter);
            // Upper and lower case give the same key: 'y' and 'Y' both become Key_A + 24, which is
            // Key_Y. Shift is tested through modifiers instead.
            const auto key = static_cast<Qt::Key>(Qt::Key_A + (letter.toUpper().unicode() - u'A'));
            QTest::keyClick(focus, key, c.modifiers);
            // A plain letter answers at once; Alt+letter is the button's own
            // shortcut, which presses it with the short animation.
            answeredByLetter = (c.modifiers & Qt::AltModifier)
                                   ? QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 2000)
                                   : !dialog->isVisible();
            // An ignored letter leaves the box running, and DoModal would not return without this
            // Escape.
            if (!answeredByLetter)
                QTest::keyClick(focus, Qt::Key_Escape);
        });
        EXPECT_EQ(box->DoModal(), c.result);
        EXPECT_EQ(answeredByLetter, c.answeredByLetter);
        DestroyMessageBox(box);
    }
}

// The icon does not depend on the buttons: 0x0404 is a Yes/No box with a question icon, and a
// style without icon bits gets the warning icon.
TEST_F(MessageBoxTest, IconFollowsTheIconField) {
    const std::pair<quint32, msgbox::IconKind> cases[] = {{0x0000, msgbox::IconKind::Warning},
                                                          {0x0200, msgbox::IconKind::Stop},
                                                          {0x0404, msgbox::IconKind::Question},
                                                          {0x0800, msgbox::IconKind::Info}};
    for (const auto& [style, icon] : cases) {
        MessageBoxDlg* box = CreateMessageBox("x", QString(), style);
        bool hasPixmap = false;
        testsupport::WhenModal([&](QWidget* dialog) {
            hasPixmap = !static_cast<QLabel*>(box->control(MessageBoxDlg::IDC_ICON))->pixmap().isNull();
            testsupport::PressKey(dialog, Qt::Key_Escape);
        });
        box->DoModal();
        EXPECT_EQ(box->iconKind(), icon);
        EXPECT_TRUE(hasPixmap);
        DestroyMessageBox(box);
    }
}

// The timer picks the first button, not the focused one: 0x2102 starts on Cancel but ends with OK,
// and 0x2404 starts on No but ends with Yes.
TEST_F(MessageBoxTest, AutoCloseEndsWithTheFirstButton) {
    const std::pair<quint32, int> cases[] = {
        {0x0001, IDOK}, {0x2102, IDOK}, {0x1110, IDCLOSE}, {0x2404, IDYES}, {0x0408, IDYES}};
    for (const auto& [style, expected] : cases) {
        SCOPED_TRACE(style);
        MessageBoxDlg* box = CreateMessageBox("Closing soon", QString(), style, 5000);
        // Starts at -1 so that a callback that never ran cannot pass for a count.
        int timersWhileRunning = -1;
        bool stillOpenBeforeTime = false;
        testsupport::WhenModal([&](QWidget*) {
            timersWhileRunning = g_nMessageBoxTimers;
            // Stops one millisecond short of the 5000 given above; the next step of 1 reaches the
            // limit and ends the box without a key.
            clock->advance(4999);
            stillOpenBeforeTime = box->isVisible();
            clock->advance(1);
        });
        EXPECT_EQ(box->DoModal(), expected);
        EXPECT_EQ(box->timerId(), 3000);
        EXPECT_EQ(timersWhileRunning, 1);
        EXPECT_TRUE(stillOpenBeforeTime);
        EXPECT_EQ(g_nMessageBoxTimers, 0);
        // No timer may stay on the clock, or it could fire for a box that has already ended.
        EXPECT_EQ(clock->activeCount(), 0);
        DestroyMessageBox(box);
    }
}

TEST_F(MessageBoxTest, FitsItselfToTheText) {
    // Expected sizes come from the application font, as dialog units do, so the checks hold for
    // whatever font the machine has.
    const shell::DialogUnits du(QApplication::font());
    const QSize templ(du.x(270), du.y(65));
    const QRect textTemplate = du.rect(41, 13, 218, 20);
    const QFontMetrics fm(QApplication::font());

    // A short caption, which asks for less width than the texts do.
    auto sizeOf = [&](const QString& text, quint32 style, Seen* seen, const QString& caption = "Note") {
        MessageBoxDlg* box = CreateMessageBox(text, caption, style);
        runWithKey(box, Qt::Key_Escape, seen);
        // Read before the box is destroyed; the control keeps its geometry after the box is
        // hidden.
        const QRect textRect = box->control(MessageBoxDlg::IDC_TEXT)->geometry();
        DestroyMessageBox(box);
        return textRect;
    };

    // One short line: the width comes from the reference button (No), the height stays.
    Seen shortBox;
    sizeOf("Hi", 0x0404, &shortBox);
    // The template place of the No button. The right edge is taken as x + width because
    // QRect::right() is one pixel less.
    const QRect no = du.rect(105, 39, 60, 14);
    EXPECT_EQ(shortBox.geometry.width(), no.x() + no.width() + 20);
    EXPECT_LT(shortBox.geometry.width(), templ.width());
    EXPECT_EQ(shortBox.geometry.height(), templ.height());

    // Five lines: the box grows by cy * 6 minus the template height of the text control.
    const QString five = "one\ntwo\nthree and a much longer line of text than the others\nfour\nfive";
    Seen fiveBox;
    const QRect textRect = sizeOf(five, 0x0001, &fiveBox);
    // The widest line's advance, or what a label needs to show it whole (a pixel more when its
    // measure rounds up).
    const QLabel probe(five);
    const int cx = std::max(fm.horizontalAdvance("three and a much longer line of text than the others"),
                            probe.sizeHint().width());
    // Five lines count as six. With a 16 pixel line and a 40 pixel control, dy is 96 - 40 = 56,
    // and the box, the text and the button row all use that same amount.
    const int dy = fm.height() * 6 - textTemplate.height();
    EXPECT_EQ(fiveBox.geometry.height(), templ.height() + dy);
    // The box ends 20 pixels past the wider of the text and a floor of 35 + 60 dialog units, each
    // rounded to pixels on its own.
    EXPECT_EQ(fiveBox.geometry.width(), std::max(textTemplate.x() + cx, du.x(35) + du.x(60)) + 20);
    EXPECT_EQ(textRect, QRect(textTemplate.x(), textTemplate.y(), cx, textTemplate.height() + dy));
    // The button row moved down with the text and is centred.
    const int w = fiveBox.rects[IDOK].width();
    // Both halves round down separately: a width of 300 and a button of 75 give 150 - 37 = 113,
    // where (300 - 75) / 2 would give 112.
    EXPECT_EQ(fiveBox.rects[IDOK].x(), fiveBox.geometry.width() / 2 - w / 2);
    EXPECT_EQ(fiveBox.rects[IDOK].y(), no.y() + dy);

    // A caption wider than the text: the box is as wide as the caption needs,
    // its buttons centred; a caption wider than the screen: as wide as the work area.
    Seen captioned;
    sizeOf("Hi", 0x0404, &captioned, QString());
    EXPECT_EQ(captioned.title, QString(kMessageBoxTitle));
    EXPECT_EQ(captioned.geometry.width(), shell::CaptionWidth(kMessageBoxTitle));
    // Shows that the caption decided the width, since the buttons alone would have asked for less.
    EXPECT_GT(captioned.geometry.width(), no.x() + no.width() + 20);
    EXPECT_EQ(captioned.geometry.height(), templ.height());
    const int yesNo = captioned.rects[IDNO].right() - captioned.rects[IDYES].left();
    // The tolerance covers the halving and right(), which lies one pixel inside the edge.
    EXPECT_NEAR(captioned.rects[IDYES].left() + yesNo / 2, captioned.geometry.width() / 2, 1);
    Seen endless;
    sizeOf("Hi", 0x0001, &endless, QString(400, u'W'));
    const int workArea = QGuiApplication::primaryScreen()->availableGeometry().width();
    EXPECT_EQ(endless.geometry.width(), shell::WorkAreaWidth(nullptr));
    // The limit used for boxes is narrower than the screen's full available width.
    EXPECT_LT(endless.geometry.width(), workArea);

    // Fixed size: template size and row, whatever the text.
    Seen fixed;
    sizeOf(five, MBX_FIXEDSIZE | MBX_OKCANCEL, &fixed);
    EXPECT_EQ(fixed.geometry.size(), templ);
    // For a 120 pixel button the offset is 70: OK moves 70 left and Cancel 70 right of the No
    // place, which leaves a gap of 20 between them.
    const int offset = 7 * no.width() / 12;
    EXPECT_EQ(fixed.rects[IDOK], no.translated(-offset, 0));
    EXPECT_EQ(fixed.rects[IDCANCEL], no.translated(offset, 0));
}

TEST_F(MessageBoxTest, CaptionTextsAndStringIds) {
    Seen seen;
    // The text follows mnemonic rules: a doubled ampersand shows as one, and a single one
    // disappears.
    MessageBoxDlg* plain = CreateMessageBox("drag && drop &now", QString(), MBX_OK);
    runWithKey(plain, Qt::Key_Return, &seen);
    EXPECT_EQ(seen.title, QString(kMessageBoxTitle));
    EXPECT_EQ(static_cast<QLabel*>(plain->control(MessageBoxDlg::IDC_TEXT))->text(),
              QString("drag & drop now"));
    DestroyMessageBox(plain);

    MessageBoxDlg* titled = CreateMessageBoxFromIds(143, 99999, "Caption", MBX_OK);
    // An id without a string loads as empty text, but the line break between the two parts stays.
    EXPECT_EQ(titled->message(), resources::LoadString(IDS_ERROR_CAPTION) + "\n");
    runWithKey(titled, Qt::Key_Return, &seen);
    EXPECT_EQ(seen.title, QString("Caption"));
    DestroyMessageBox(titled);

    MessageBoxDlg* fromId = CreateMessageBoxFromId(99999, QString(), MBX_OK);
    EXPECT_TRUE(fromId->message().isEmpty());
    DestroyMessageBox(fromId);
}

// No key is queued here, so only the queued answer can end the call. Yes also differs from the
// button that 0x2404 focuses, which is No.
TEST_F(MessageBoxTest, QueuedAnswersAreReturnedWithoutShowing) {
    msgbox::QueueAnswer(IDYES);
    MessageBoxDlg* box = CreateMessageBox("Exit?", "Title", 0x2404);
    EXPECT_EQ(box->DoModal(), IDYES);
    EXPECT_FALSE(box->isVisible());
    // Has to stop the test on failure, because the next lines index the list.
    ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
    EXPECT_EQ(msgbox::AskedBoxes()[0].text, QString("Exit?"));
    EXPECT_EQ(msgbox::AskedBoxes()[0].style, 0x2404u);
    DestroyMessageBox(box);
}

// The inner box runs its own loop inside the outer box's callback. One CloseAllMessageBoxes call
// there ends both: the inner DoModal returns first, its box is destroyed, and then the outer loop
// returns.
TEST_F(MessageBoxTest, CloseAllEndsNestedBoxesWithCancel) {
    MessageBoxDlg* outer = CreateMessageBox("outer", QString(), 0x2404);
    int innerResult = 0;
    MessageBoxDlg* innerSeen = nullptr;
    testsupport::WhenModal([&](QWidget*) {
        MessageBoxDlg* inner = CreateMessageBox("inner", QString(), MBX_YESNOCANCEL);
        innerSeen = inner;
        EXPECT_EQ(inner->parentWidget(), outer);  // the active window
        // The newest box is at the front of the list.
        EXPECT_EQ(g_openMessageBoxes.first(), inner);
        testsupport::WhenModal([](QWidget*) { CloseAllMessageBoxes(); });
        innerResult = inner->DoModal();
        DestroyMessageBox(inner);
    });
    EXPECT_EQ(outer->DoModal(), IDCANCEL);  // 2 even though Escape would give 7 here
    EXPECT_EQ(innerResult, IDCANCEL);
    // Only proves that the callback ran; the box itself is already destroyed and must not be used
    // through this pointer.
    EXPECT_NE(innerSeen, nullptr);
    DestroyMessageBox(outer);
    EXPECT_TRUE(g_openMessageBoxes.isEmpty());
}

// Tried from weakest to strongest: the main window, then the newest open box; the logout dialog
// wins over the main window, and the login dialog wins over the logout dialog.
TEST_F(MessageBoxTest, ParentRuleWithoutAnActiveWindow) {
    QMainWindow main;
    shell::SetMainWindowTarget(&main);
    QWidget login, about, topmost;
    // No active window in these cases: nothing has been shown.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);

    MessageBoxDlg* box = CreateMessageBox("a", QString(), MBX_OK);
    EXPECT_EQ(box->parentWidget(), &main);
    MessageBoxDlg* second = CreateMessageBox("b", QString(), MBX_OK);
    EXPECT_EQ(second->parentWidget(), box);  // the newest open box
    // The newer box goes first: it is a child of the older one, and Qt deletes children with their
    // parent.
    DestroyMessageBox(second);
    DestroyMessageBox(box);

    g_pLogoutDialog = &topmost;
    box = CreateMessageBox("c", QString(), MBX_OK);
    EXPECT_EQ(box->parentWidget(), &topmost);
    DestroyMessageBox(box);

    g_pLoginDialog = &login;
    box = CreateMessageBox("d", QString(), MBX_OK);
    EXPECT_EQ(box->parentWidget(), &login);
    DestroyMessageBox(box);
    // These globals point at widgets on this test's stack and must be cleared before those go
    // away.
    g_pLogoutDialog = nullptr;
    g_pLoginDialog = nullptr;
    shell::SetMainWindowTarget(nullptr);
}

// Destroying a box enables the main window again only when no other box is open and no listed
// dialog is set. The test starts the modal state once and never ends it itself, so the count of 0
// at the end comes from the last box.
TEST_F(MessageBoxTest, LastBoxEndsTheMainWindowsModalState) {
    QMainWindow main;
    shell::SetMainWindowTarget(&main);
    shell::BeginModalState();
    EXPECT_FALSE(main.isEnabled());

    QWidget logout;
    g_pLogoutDialog = &logout;
    MessageBoxDlg* box = CreateMessageBox("x", QString(), MBX_OK);
    DestroyMessageBox(box);
    EXPECT_FALSE(main.isEnabled());  // a listed dialog is still open
    g_pLogoutDialog = nullptr;

    MessageBoxDlg* first = CreateMessageBox("1", QString(), MBX_OK);
    MessageBoxDlg* second = CreateMessageBox("2", QString(), MBX_OK);
    DestroyMessageBox(second);
    EXPECT_FALSE(main.isEnabled());  // a box is left
    DestroyMessageBox(first);
    EXPECT_TRUE(main.isEnabled());
    EXPECT_EQ(shell::ModalStateCount(), 0);
    shell::SetMainWindowTarget(nullptr);
}

TEST_F(MessageBoxTest, BoxOverMinimisedMainWindowStaysInsideTheWorkArea) {
    QMainWindow main;
    shell::SetMainWindowTarget(&main);
    main.show();
    main.setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(main.isMinimized());
    const QRect work = main.screen()->availableGeometry();
    // The remembered rect reaches only 100 pixels right of and 50 below the work area's corner,
    // and its centre lies 400 left of and 325 above it. A box placed by it has to be pushed back
    // on both axes, hence the exact corner below.
    shell::SetRectBeforeMinimise(QRect(work.left() - 900, work.top() - 700, 1000, 750));

    MessageBoxDlg* box = CreateMessageBox("x", QString(), MBX_OK, 0, &main);
    Seen seen;
    runWithKey(box, Qt::Key_Return, &seen);
    EXPECT_TRUE(work.contains(seen.frame)) << seen.frame.x() << "," << seen.frame.y();
    EXPECT_EQ(seen.frame.topLeft(), work.topLeft());
    DestroyMessageBox(box);
    shell::SetMainWindowTarget(nullptr);
}

TEST_F(MessageBoxTest, BoxDeletedWithItsParentLeavesTheList) {
    auto* parent = new QWidget;
    MessageBoxDlg* box = CreateMessageBox("x", QString(), MBX_OK, 0, parent);
    EXPECT_TRUE(g_openMessageBoxes.contains(box));
    // Qt deletes the box as a child of parent, so box dangles from here on and must not be passed
    // to DestroyMessageBox.
    delete parent;
    EXPECT_TRUE(g_openMessageBoxes.isEmpty());
}

TEST_F(MessageBoxTest, LiveUpdateNotice) {
    // Returns without waiting for an answer, so the caller still has to destroy the box. The flag
    // chooses between a question that starts on No and a plain notice.
    MessageBoxDlg* ask = ShowLiveUpdateNotice(nullptr, true);
    EXPECT_EQ(
        ask->message(),
        QString("The system database has been modified. We need to close the dialog box. Do you want to keep "
                "all valid changes?"));
    EXPECT_EQ(ask->caption(), QString("Live Update Message Received"));
    EXPECT_EQ(ask->boxStyle(), 0x2404u);
    DestroyMessageBox(ask);
    MessageBoxDlg* tell = ShowLiveUpdateNotice(nullptr, false);
    EXPECT_EQ(tell->message(),
              QString("The system database has been modified. We need to close the dialog box."));
    EXPECT_EQ(tell->boxStyle(), 0x0101u);
    DestroyMessageBox(tell);
}

}  // namespace
