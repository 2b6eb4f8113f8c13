// The keypad adapters without a window: the keys they lay out on a fake grid,
// and what each key's press, release and click sends, caught by a recording
// back-end.

#include "dialogs/keypad_adapters.h"

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/function_button_records.h"
#include "console/msg_types.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "dialogs/keypad_input.h"
#include "foundation/link.h"
#include "foundation/syserrx.h"
#include "shell/window_message.h"
#include "tests/support/recording_back_end.h"

#include <gtest/gtest.h>

#include <QtCore/QObject>

#include <map>
#include <vector>

using namespace dialogs;
using testsupport::RecordingBackEnd;
using testsupport::SentMsg;

namespace {

// A keypad grid that keeps what the adapter set.
class FakeGrid : public KeypadGrid {
public:
    void SetGrid(int c, int r) override { columns = c, rows = r; }
    // Every mode is accepted here, so when a bad size mode is refused in a test, the refusal comes
    // from the adapter and not from the grid.
    bool SetSizeMode(int mode) override { return sizeMode = mode, true; }
    void SetKeyStyle(int style) override { keyStyle = style; }
    void SetKeyHoldOff(int ms) override { holdOff = ms; }
    void CreateKeys() override { created = true; }
    bool HasKeys() const override { return created; }
    int FirstKeyId() const override { return firstKeyId; }
    void SetKeyText(int column, int row, const QString& text) override { texts[{column, row}] = text; }
    bool SetKeyPicture(int column, int row, PageObjectPictureId picture) override {
        // A picture is refused before CreateKeys and outside the size given to SetGrid. The
        // picture checks therefore also prove the adapter's order: a fifth-row picture is kept
        // only if SetGrid asked for five rows and the keys were then created.
        if (!created || column >= columns || row >= rows)
            return false;
        pictures[{column, row}] = picture;
        return true;
    }
    void ShowKey(int column, int row, bool show) override { shown[{column, row}] = show; }
    void ShowControl() override { controlShown = true; }
    KeypadPressState& Press() override { return press; }

    // Key ids run row by row from firstKeyId, so with three columns the id is 1000 + row * 3 +
    // column. "5" at column 1, row 1 is 1004, the bottom row "*", "0", "#" is 1009 to 1011, and a
    // fifth row starts at 1012.
    int columns = 1, rows = 1, sizeMode = 0, keyStyle = 0, holdOff = 0, firstKeyId = 1000;
    bool created = false, controlShown = false;
    std::map<std::pair<int, int>, QString> texts;
    std::map<std::pair<int, int>, PageObjectPictureId> pictures;
    // Reading an absent entry through operator[] gives false, so only a true value shows that the
    // adapter called ShowKey for that key.
    std::map<std::pair<int, int>, bool> shown;
    KeypadPressState press;
};

// Records the characters a Trevi adapter types.
class CharSink : public QObject {
public:
    // The typed character travels in wParam. Returning true marks the message as handled; other
    // events go on to QObject.
    bool event(QEvent* e) override {
        if (auto* m = shell::WindowMessage::from(e); m && m->message() == WM_TREVIKEYPADCHAR) {
            typed += QChar(static_cast<char16_t>(m->wParam()));
            return true;
        }
        return QObject::event(e);
    }
    QString typed;
};

// Taking ints lets callers mix literals with int variables, as the digit lambda below does; a list
// of char would reject those variables as narrowing.
QByteArray KeypadAdaptersBytes(std::initializer_list<int> bytes) {
    QByteArray out;
    for (int b : bytes)
        out.append(static_cast<char>(b));
    return out;
}

class KeypadAdaptersTest : public testing::Test {
protected:
    // The console state and the resource database are global, so both are reset before and after
    // each test; otherwise a record added by one test would still be found by the next.
    void SetUp() override {
        ResetConsoleStateForTests();
        g_resourceDbase.Clear();
    }
    void TearDown() override {
        g_resourceDbase.Clear();
        ResetConsoleStateForTests();
    }
    // Creates the record, looks it up again by type and id, marks it present and casts it. The
    // result is null when Record does not match the class created for that type.
    template <class Record>
    Record* Add(int type, int id) {
        g_resourceDbase.CreateRecord(id, QStringLiteral("R%1").arg(id), type, CategoryOfType(type));
        PageObjectDbase* record = g_resourceDbase.FindRecord(type, id);
        record->SetPresent(1);
        return dynamic_cast<Record*>(record);
    }
    // The enabled flag sits on the channel itself, while link-up and ready belong to its current
    // interface, so all three are set separately.
    ChannelObjectDbase* OperationalChannel(int id) {
        auto* channel = Add<ChannelObjectDbase>(RT_CHANNEL, id);
        channel->SetEnabledAtConsole(1);
        channel->GetCurrentInterface()->m_bLinkUp = 1;
        channel->GetCurrentInterface()->m_bReady = 1;
        return channel;
    }

    FakeGrid grid;
    RecordingBackEnd backEnd;
    // Declared after backEnd so that it links an object already built and, since members are
    // destroyed in reverse order, lets go of it before it is gone.
    tavro::ScopedLink<MsgBackEnd> link{&backEnd};
};

}  // namespace

TEST_F(KeypadAdaptersTest, TheBaseLaysOutTwelveKeysAndRefusesMisuse) {
    CustomKeypadCtrlInterfaceMobile mobile;
    // The error count is shared by the whole process, so the checks compare against this starting
    // value instead of zero.
    const std::uint32_t before = syserr::RecordCount();
    mobile.SetupKeys(0, kKeyStylePicture);  // no control yet
    EXPECT_EQ(syserr::RecordCount(), before + 1);
    mobile.Attach(4, kKeyStylePicture, &grid, 5);  // size mode above 3
    EXPECT_EQ(syserr::RecordCount(), before + 2);
    EXPECT_FALSE(grid.created);

    // The same adapter and grid are used again, which shows that the two refused calls left
    // nothing behind that blocks a proper Attach.
    mobile.Attach(2, kKeyStylePicture, &grid, 5);
    EXPECT_EQ(grid.columns, 3);
    EXPECT_EQ(grid.rows, 4);
    EXPECT_EQ(grid.sizeMode, 2);
    EXPECT_EQ(grid.holdOff, 200);
    EXPECT_TRUE(grid.press.PressTracking());
    EXPECT_EQ(grid.press.Adapter(), &mobile);
    EXPECT_EQ(grid.pictures[std::make_pair(0, 0)], PIC_key_1);
    // Column comes first, then row: (1, 2) is 2 * 3 + 1 = 7 places after "1", which is "8".
    EXPECT_EQ(grid.pictures[std::make_pair(1, 2)], PIC_key_8);
    EXPECT_EQ(grid.pictures[std::make_pair(0, 3)], PIC_key_star);
    EXPECT_EQ(grid.pictures[std::make_pair(1, 3)], PIC_key_0);
    EXPECT_EQ(grid.pictures[std::make_pair(2, 3)], PIC_key_pound);
    EXPECT_TRUE(grid.controlShown);

    FakeGrid plain;
    CustomKeypadCtrlInterfaceMobile captions;
    captions.Attach(0, kKeyStylePlain, &plain, 5);
    EXPECT_EQ(plain.texts[std::make_pair(2, 2)], QStringLiteral("9"));
    EXPECT_EQ(plain.texts[std::make_pair(2, 3)], QStringLiteral("#"));
    // The plain style sets captions in place of pictures and leaves press tracking off, unlike the
    // picture style above.
    EXPECT_FALSE(plain.press.PressTracking());
}

TEST_F(KeypadAdaptersTest, MobileKeysSendRadioKeyCommandsForPressAndReleaseOnly) {
    OperationalChannel(5);
    CustomKeypadCtrlInterfaceMobile mobile;
    mobile.Attach(0, kKeyStylePicture, &grid, 5);
    struct Case {
        int keyId;
        int character;
        int event;
        bool handled;
        std::vector<SentMsg> sent;
    };
    // An id of -1 with a character stands for the keyboard. Events are 1 for press, 0 for release
    // and 2 for click. In the payload the second byte is the channel, the third is 23 plus the
    // digit (33 for "*", 34 for "#") and the last is 1 or 0 for press or release. Key 1008 is "9",
    // so 23 + 9 = 32.
    const std::vector<Case> cases = {
        {1000, 0, 1, true, {{PCCOP_CHANNEL_COMMAND, KeypadAdaptersBytes({12, 5, 24, 1})}}},  // "1" pressed
        {1008, 0, 0, true, {{PCCOP_CHANNEL_COMMAND, KeypadAdaptersBytes({12, 5, 32, 0})}}},  // "9" released
        {1009, 0, 1, true, {{PCCOP_CHANNEL_COMMAND, KeypadAdaptersBytes({12, 5, 33, 1})}}},  // "*"
        {1010, 0, 1, true, {{PCCOP_CHANNEL_COMMAND, KeypadAdaptersBytes({12, 5, 23, 1})}}},  // "0"
        {1011, 0, 0, true, {{PCCOP_CHANNEL_COMMAND, KeypadAdaptersBytes({12, 5, 34, 0})}}},  // "#"
        {-1, '#', 1, true, {{PCCOP_CHANNEL_COMMAND, KeypadAdaptersBytes({12, 5, 34, 1})}}},
        {-1, '7', 0, true, {{PCCOP_CHANNEL_COMMAND, KeypadAdaptersBytes({12, 5, 30, 0})}}},
        {1003, 0, 2, false, {}},  // a click
        {-1, 'A', 1, false, {}},
        {1012, 0, 1, false, {}},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a refused key has to leave the list empty and a handled one
        // has to send exactly its own message.
        backEnd.sent.clear();
        EXPECT_EQ(mobile.OnKey(c.keyId, c.character, c.event), c.handled) << c.keyId << " " << c.character;
        EXPECT_EQ(backEnd.sent, c.sent) << c.keyId << " " << c.character;
    }
    // A missing channel makes a key a no-op that still counts as handled.
    FakeGrid other;
    CustomKeypadCtrlInterfaceMobile orphan;
    // Only channel 5 was added, so 77 has no record to be found.
    orphan.Attach(0, kKeyStylePicture, &other, 77);
    backEnd.sent.clear();
    EXPECT_TRUE(orphan.OnKey(1000, 0, 1));
    EXPECT_TRUE(backEnd.sent.empty());
}

TEST_F(KeypadAdaptersTest, TreviTypesOneCharacterPerStrokeAndHidesPoundAndStarAsTold) {
    CharSink dialog;
    CustomKeypadCtrlInterfaceTrevi trevi;
    // The false forbids "*", and the last argument is the object that receives the typed
    // characters.
    trevi.Attach(0, kKeyStylePicture, &grid, 5, false, &dialog);
    EXPECT_FALSE(grid.press.PressTracking());
    EXPECT_EQ(grid.pictures[std::make_pair(1, 0)], PIC_key_2_no_char);
    EXPECT_EQ(grid.pictures[std::make_pair(2, 2)], PIC_key_9_no_char);
    EXPECT_EQ(grid.pictures[std::make_pair(0, 0)], PIC_key_1);
    EXPECT_FALSE(grid.shown[std::make_pair(2, 3)]);  // "#" never
    EXPECT_FALSE(grid.shown[std::make_pair(0, 3)]);  // "*" not allowed
    EXPECT_TRUE(grid.shown[std::make_pair(1, 3)]);

    // A button types on its release and the keyboard on its key down, so each stroke gives one
    // character whichever way it is made. The other half of the stroke still counts as handled.
    EXPECT_TRUE(trevi.OnKey(1004, 0, 1));   // button press: nothing yet
    EXPECT_TRUE(trevi.OnKey(1004, 0, 0));   // its release types "5"
    EXPECT_TRUE(trevi.OnKey(-1, '7', 1));   // keyboard down types "7"
    EXPECT_TRUE(trevi.OnKey(-1, '7', 0));   // its release nothing
    EXPECT_FALSE(trevi.OnKey(-1, '*', 1));  // star not allowed
    EXPECT_FALSE(trevi.OnKey(-1, '#', 1));
    // The release is the half that would type for a button, so refusing it shows that "*" is
    // really blocked and not merely silent.
    EXPECT_FALSE(trevi.OnKey(1009, 0, 0));
    EXPECT_FALSE(trevi.OnKey(1011, 0, 0));
    EXPECT_FALSE(trevi.OnKey(1002, 0, 2));
    trevi.SetStarAllowed(true);
    EXPECT_TRUE(grid.shown[std::make_pair(0, 3)]);
    EXPECT_TRUE(trevi.OnKey(1009, 0, 0));
    EXPECT_TRUE(trevi.OnKey(-1, '*', 1));
    // "5" came from a button release, "7" from a key down, and the two stars from a button release
    // and a key down once stars were allowed.
    EXPECT_EQ(dialog.typed, QStringLiteral("57**"));
    EXPECT_TRUE(backEnd.sent.empty());
}

TEST_F(KeypadAdaptersTest, LineKeysSendDtmfDigitsAndTheFifthRowClicksItsButtons) {
    // The three records must exist before Attach, because the fifth row takes its pictures from
    // them. State 1 gives flash its lit picture, while the two records left as created show their
    // "_d" pictures.
    Add<FBFlashDbase>(RT_FLASH, 0)->m_nState = 1;
    Add<FBReleaseDbase>(RT_RELEASE, 0);
    Add<FBHoldDbase>(RT_HOLD, 0);
    CustomKeypadCtrlInterfaceLine line;
    line.Attach(0, kKeyStylePicture, &grid, 0x0203, false);
    EXPECT_EQ(grid.rows, 5);
    EXPECT_EQ(grid.pictures[std::make_pair(0, 4)], PIC_hkflshon);
    EXPECT_EQ(grid.pictures[std::make_pair(1, 4)], PIC_relse_d);
    EXPECT_EQ(grid.pictures[std::make_pair(2, 4)], PIC_hold_d);
    struct Case {
        int keyId;
        int character;
        int event;
        bool handled;
        std::vector<SentMsg> sent;
    };
    // Only the last two bytes vary: the key, with "*" as 10 and "#" as 11, and then 1 for pressed
    // or 0 for released.
    const auto digit = [](int d, int pressed) {
        return SentMsg{PCCOP_TELEPHONE, KeypadAdaptersBytes({0, 1, 3, 0, d, pressed})};
    };
    // The two kinds of key answer opposite events: digits, "*" and "#" react to press and release
    // but refuse a click, while the fifth row, 1012 to 1014, acts on the click and sends an opcode
    // with no data.
    const std::vector<Case> cases = {
        {1000, 0, 1, true, {digit(1, 1)}},
        {1000, 0, 0, true, {digit(1, 0)}},
        {1010, 0, 1, true, {digit(0, 1)}},
        {1009, 0, 1, true, {digit(10, 1)}},
        {1011, 0, 0, true, {digit(11, 0)}},
        {-1, '#', 1, true, {digit(11, 1)}},
        {-1, '6', 0, true, {digit(6, 0)}},
        {1004, 0, 2, false, {}},  // a digit's click
        {1012, 0, 1, false, {}},  // the flash key's press
        {1012, 0, 2, true, {{PCCOP_FLASH, {}}}},
        {1013, 0, 2, true, {{PCCOP_RELEASE, {}}}},
        {1014, 0, 2, true, {{PCCOP_HOLD, {}}}},
        {-1, 'A', 1, false, {}},
    };
    for (const Case& c : cases) {
        backEnd.sent.clear();
        EXPECT_EQ(line.OnKey(c.keyId, c.character, c.event), c.handled) << c.keyId << " " << c.character;
        EXPECT_EQ(backEnd.sent, c.sent) << c.keyId << " " << c.character;
    }
    // This both hides the two keys and refuses them, from the keyboard as well as from their
    // buttons.
    line.SetDigitsOnly(true);
    EXPECT_FALSE(grid.shown[std::make_pair(0, 3)]);
    EXPECT_FALSE(grid.shown[std::make_pair(2, 3)]);
    backEnd.sent.clear();
    EXPECT_FALSE(line.OnKey(-1, '*', 1));
    EXPECT_FALSE(line.OnKey(1011, 0, 1));
    EXPECT_TRUE(backEnd.sent.empty());
}

TEST_F(KeypadAdaptersTest, ALineLeavesTheButtonListsWhenItsLastKeypadCloses) {
    auto* flash = Add<FBFlashDbase>(RT_FLASH, 0);
    auto* release = Add<FBReleaseDbase>(RT_RELEASE, 0);
    // No hold record: it is skipped.
    flash->AddLine(9);  // already listed before any keypad
    {
        auto first = std::make_unique<CustomKeypadCtrlInterfaceLine>();
        first->Attach(0, kKeyStylePicture, &grid, 9, false);
        // False reports that a record was missing, yet flash and release still get the line, as
        // the lists below show.
        EXPECT_EQ(first->UpdateFunctionKeys(), false);  // no hold record
        // Declared outside the inner block so that the grid outlives the adapter attached to it.
        FakeGrid second;
        {
            CustomKeypadCtrlInterfaceLine other;
            other.Attach(0, kKeyStylePicture, &second, 9, false);
            EXPECT_EQ(CustomKeypadCtrlInterfaceLine::AttachedCount(9), 2);
        }
        // The other keypad of the line keeps it listed.
        EXPECT_EQ(flash->GetLines(), KeypadAdaptersBytes({9}));
        EXPECT_EQ(release->GetLines(), KeypadAdaptersBytes({9}));
        first.reset();
    }
    EXPECT_TRUE(flash->GetLines().isEmpty());
    EXPECT_TRUE(release->GetLines().isEmpty());
    EXPECT_EQ(CustomKeypadCtrlInterfaceLine::AttachedCount(9), 0);
}
