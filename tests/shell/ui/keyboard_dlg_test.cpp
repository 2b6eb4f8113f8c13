#include "shell/ui/keyboard_dlg.h"

#include "key_recorder.h"
#include "shell/window_message.h"
#include "shell_ui_fixture.h"
#include "tests/support/test_support.h"

#include <QtCore/QPointer>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>

namespace {

using Keys = std::vector<std::pair<int, int>>;

class KeyboardDlgTest : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        owner.resize(300, 200);
        owner.show();
        kb = KeyboardDlg::Open(&owner);
    }
    void TearDown() override {
        DestroyKeyboardDlg();
        ShellUiTest::TearDown();
    }
    void click(int id) {
        QAbstractButton* key = kb->button(id);
        ASSERT_NE(key, nullptr) << id;
        QTest::mouseClick(key, Qt::LeftButton);
    }
    KeyRecorder owner;
    KeyboardDlg* kb = nullptr;
};

constexpr int kSeven = 1052;
constexpr int kOne = 1046;
constexpr int kQ = 1066;
constexpr int kM = 1091;
constexpr int kQuote = 1062;
constexpr int kBackslash = 1060;

TEST_F(KeyboardDlgTest, CharacterKeysSendTheirLowerCharacterByDefault) {
    struct Case {
        int id;
        char16_t expected;
    };
    const Case cases[] = {{1045, u'`'},
                          {kOne, u'1'},
                          {kSeven, u'7'},
                          {1057, u'='},
                          {kBackslash, u'\\'},
                          {kQuote, u'\''},
                          {1065, u'/'},
                          {kQ, u'q'},
                          {kM, u'm'},
                          {1084, u'l'},
                          {KeyboardDlg::IDC_SPACE, u' '}};
    for (const Case& c : cases) {
        click(c.id);
        EXPECT_EQ(owner.take(), (Keys{{1, int(c.expected)}})) << c.id;
    }
}

TEST_F(KeyboardDlgTest, ShiftIsOneShotAndGivesTheUpperCharacter) {
    click(KeyboardDlg::IDC_SHIFT_LEFT);
    EXPECT_TRUE(kb->button(KeyboardDlg::IDC_SHIFT_LEFT)->isChecked());
    EXPECT_TRUE(kb->button(KeyboardDlg::IDC_SHIFT_RIGHT)->isChecked());
    EXPECT_TRUE(owner.take().empty());
    click(kSeven);
    click(kSeven);
    EXPECT_EQ(owner.take(), (Keys{{1, '&'}, {1, '7'}}));
    EXPECT_FALSE(kb->button(KeyboardDlg::IDC_SHIFT_RIGHT)->isChecked());

    click(KeyboardDlg::IDC_SHIFT_RIGHT);
    click(kQuote);
    click(KeyboardDlg::IDC_SHIFT_LEFT);
    click(kQ);
    click(kQ);
    EXPECT_EQ(owner.take(), (Keys{{1, '"'}, {1, 'Q'}, {1, 'q'}}));
}

TEST_F(KeyboardDlgTest, ShiftPressedTwiceIsOffAgainAndSendsNothing) {
    click(KeyboardDlg::IDC_SHIFT_LEFT);
    click(KeyboardDlg::IDC_SHIFT_RIGHT);
    EXPECT_FALSE(kb->shiftOn());
    EXPECT_FALSE(kb->button(KeyboardDlg::IDC_SHIFT_LEFT)->isChecked());
    click(kSeven);
    EXPECT_EQ(owner.take(), (Keys{{1, '7'}}));
}

TEST_F(KeyboardDlgTest, CapsLockStaysAndLeavesTheOtherKeysAlone) {
    click(KeyboardDlg::IDC_CAPS_LOCK);
    EXPECT_TRUE(kb->button(KeyboardDlg::IDC_CAPS_LOCK)->isChecked());
    click(kQ);
    click(kOne);
    click(kM);
    // Shift with caps lock still gives upper case.
    click(KeyboardDlg::IDC_SHIFT_LEFT);
    click(kM);
    EXPECT_EQ(owner.take(), (Keys{{1, 'Q'}, {1, '1'}, {1, 'M'}, {1, 'M'}}));
    EXPECT_TRUE(kb->capsLockOn());
    click(KeyboardDlg::IDC_CAPS_LOCK);
    click(kQ);
    EXPECT_EQ(owner.take(), (Keys{{1, 'q'}}));
    EXPECT_FALSE(kb->button(KeyboardDlg::IDC_CAPS_LOCK)->isChecked());
}

TEST_F(KeyboardDlgTest, ControlKeysSendTheirKindsAndReleaseShift) {
    click(KeyboardDlg::IDC_SHIFT_LEFT);
    click(KeyboardDlg::IDC_TAB);
    EXPECT_FALSE(kb->shiftOn());
    click(KeyboardDlg::IDC_BACKSPACE);
    click(KeyboardDlg::IDC_ENTER);
    click(KeyboardDlg::IDC_DELETE);
    EXPECT_EQ(owner.take(), (Keys{{3, 0}, {2, 0}, {4, 0}, {5, 0}}));
}

TEST_F(KeyboardDlgTest, CloseAndEscapeTellTheOwnerOnce) {
    QPointer<KeyboardDlg> guard(kb);
    click(KeyboardDlg::IDC_CLOSE);
    EXPECT_EQ(g_pKeyboardDlg, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(owner.take(), (Keys{{6, 0}}));

    kb = KeyboardDlg::Open(&owner);
    QTest::keyClick(kb, Qt::Key_Escape);
    EXPECT_EQ(owner.take(), (Keys{{6, 0}}));
    EXPECT_EQ(g_pKeyboardDlg, nullptr);
}

TEST_F(KeyboardDlgTest, OwnerDestroyingItGetsNoCloseMessage) {
    DestroyKeyboardDlg();
    EXPECT_EQ(g_pKeyboardDlg, nullptr);
    EXPECT_TRUE(owner.take().empty());
}

TEST_F(KeyboardDlgTest, ASecondOpenReusesTheKeyboard) {
    EXPECT_EQ(g_pKeyboardDlg, kb);
    EXPECT_EQ(KeyboardDlg::Open(&owner), kb);
}

TEST_F(KeyboardDlgTest, SitsOnTheBottomOfTheWorkArea) {
    const QRect area = kb->screen()->availableGeometry();
    EXPECT_EQ(kb->frameGeometry().bottom(), area.bottom());
    EXPECT_TRUE(kb->isVisible());
    EXPECT_EQ(kb->button(kSeven)->text(), QString("&&\n7"));
    EXPECT_EQ(kb->button(kSeven)->focusPolicy(), Qt::NoFocus);
    EXPECT_NE(kb->button(KeyboardDlg::IDC_TAB)->focusPolicy(), Qt::NoFocus);
    kb->grab().save(testsupport::buildDir() + "/keyboard_dlg.png");
}

TEST_F(KeyboardDlgTest, F1AsksForItsHelpTopic) {
    struct HelpRecorder : QObject {
        std::vector<qintptr> topics;
        bool event(QEvent* e) override {
            if (auto* m = shell::WindowMessage::from(e); m && m->message() == WM_HELPTOPIC)
                topics.push_back(m->wParam());
            return QObject::event(e);
        }
    } main;
    shell::SetMainWindowTarget(&main);
    QTest::keyClick(kb, Qt::Key_F1);
    QCoreApplication::sendPostedEvents(&main);
    EXPECT_EQ(main.topics, (std::vector<qintptr>{KeyboardDlg::kHelpTopic}));
    shell::SetMainWindowTarget(nullptr);
}

}  // namespace
