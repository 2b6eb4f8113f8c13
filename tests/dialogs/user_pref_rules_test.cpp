// The supervisor access request and answers, and the rules of the user
// preference pages, without windows.

#include "dialogs/user_pref_rules.h"
#include "dialogs/supervisor_access.h"

#include "foundation/hash_string.h"
#include "foundation/password_digest.h"
#include "resources/string_ids.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>

#include <set>
#include <string>
#include <vector>

using namespace dialogs;

namespace {

// ---- Supervisor access

TEST(SupervisorAccess, RequestCarriesPaddedNameTheLoginDigestAndKindOne) {
    // SHA-256("abc"), the standard test vector: the digest is the login's.
    const QByteArray expected =
        QByteArray::fromHex("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // A SHA-256 digest is 32 bytes long, and the same 32 bytes fill the middle of the request
    // below.
    unsigned char out[32] = {};
    const auto tool = winutils::CreateWinHashString();
    ASSERT_TRUE(winutils::HashPasswordWith(tool.get(), QStringLiteral("abc"), out, sizeof out));
    const QByteArray digest(reinterpret_cast<const char*>(out), sizeof out);
    EXPECT_EQ(digest, expected);

    const QByteArray request = BuildSupervisorAccessRequest(QStringLiteral("QUARTZ"), digest);
    // 12 bytes of name, 32 of digest and 1 of kind make 45, so the kind sits at offset 44.
    ASSERT_EQ(request.size(), 45);
    // Six letters and six blanks: a short name is filled up with spaces, not with zero bytes, so
    // the digest always starts at offset 12.
    EXPECT_EQ(request.left(12), QByteArray("QUARTZ      "));
    EXPECT_EQ(request.mid(12, 32), expected);
    EXPECT_EQ(request.at(44), 1);

    // Thirteen characters: exactly the first twelve go.
    EXPECT_EQ(BuildSupervisorAccessRequest(QStringLiteral("ABCDEFGHIJKLM"), digest).left(12),
              QByteArray("ABCDEFGHIJKL"));
}

TEST(SupervisorAccess, TheNameKeepsLatinOneOnly) {
    // U+00EB lies within Latin-1 and stays, while U+20AC and U+0141 lie above U+00FF and are
    // dropped without a substitute. The X after the dropped character moves up.
    EXPECT_EQ(LatinOnlyName(QStringLiteral("Zo\u00EB\u20ACX\u0141")), QStringLiteral("Zo\u00EBX"));
    // One byte per character: the name goes out as Latin-1, where UTF-8 would have put 0xC3 first.
    EXPECT_EQ(BuildSupervisorAccessRequest(QStringLiteral("\u00E9"), {}).at(0), char(0xE9));
}

TEST(SupervisorAccess, AnswerStates) {
    // (accepted, valid) as the answer's handler reports them.
    EXPECT_EQ(SupervisorRefusalTextId(true, true), 0);
    // The second flag picks the message once access is refused: with valid true the account level
    // is to blame, with valid false the name or password.
    EXPECT_EQ(SupervisorRefusalTextId(false, true), IDS_WRONG_ACCOUNT_LEVEL);
    EXPECT_EQ(SupervisorRefusalTextId(false, false), IDS_WRONG_NAME_OR_PASSWORD);
}

// Each row gives one key, the text before it and the action and text expected after it. Kind 1
// appends a character, 2 removes the last one, 3 switches the target, 4 submits, 5 clears the
// text, and 6 changes nothing.
TEST(SupervisorAccess, OnScreenKeyboardKeys) {
    using E = KeyboardKeyEffect;
    // Twelve characters fill the name, matching the twelve bytes the request has for it; a
    // password takes up to 64. One more character beeps and leaves the text as it was.
    const QString twelve = QStringLiteral("ABCDEFGHIJKL");
    const struct {
        int kind, character;
        QString text;
        bool password, okEnabled;
        E::Action action;
        QString after;
    } cases[] = {
        {1, 'x', QStringLiteral("ab"), false, true, E::kNone, QStringLiteral("abx")},
        {1, 'x', twelve, false, true, E::kBeep, twelve},                    // the name is full
        {1, 'x', twelve, true, true, E::kNone, twelve + QLatin1Char('x')},  // the password is not
        {1, 'x', QString(64, QLatin1Char('p')), true, true, E::kBeep, QString(64, QLatin1Char('p'))},
        {1, 0x20AC, QStringLiteral("a"), false, true, E::kBeep, QStringLiteral("a")},  // not Latin-1
        {2, 0, QStringLiteral("abc"), false, true, E::kNone, QStringLiteral("ab")},
        {2, 0, QString(), false, true, E::kNone, QString()},
        {3, 0, QStringLiteral("a"), false, true, E::kSwitchTarget, QStringLiteral("a")},
        {4, 0, QStringLiteral("a"), true, true, E::kSubmit, QStringLiteral("a")},
        {4, 0, QStringLiteral("a"), true, false, E::kNone, QStringLiteral("a")},  // OK disabled
        {5, 0, QStringLiteral("abc"), true, true, E::kNone, QString()},
        {6, 0, QStringLiteral("abc"), true, true, E::kNone, QStringLiteral("abc")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " text " << c.text.toStdString());
        const E effect = ApplyKeyboardKey(c.kind, c.character, c.text, c.password, c.okEnabled);
        // The text is compared for every key, also for those that beep, switch or submit, because
        // none of these may change it.
        EXPECT_EQ(effect.action, c.action);
        EXPECT_EQ(effect.text, c.after);
    }
}

// ---- Colors page

TEST(ColorRules, TheSixteenColoursComeOutInTheComboOrder) {
    // Sorted by the sum of the three channels, then by more blue, then by more green. Navy, green
    // and maroon all add up to 128 and come in that order; teal, purple and olive all add up to
    // 256, where teal and purple tie on blue and teal wins on green.
    const std::vector<ColorRef> expected{
        MakeColorRef(0, 0, 0),      MakeColorRef(0, 0, 128),     MakeColorRef(0, 128, 0),
        MakeColorRef(128, 0, 0),    MakeColorRef(0, 0, 255),     MakeColorRef(0, 255, 0),
        MakeColorRef(255, 0, 0),    MakeColorRef(0, 128, 128),   MakeColorRef(128, 0, 128),
        MakeColorRef(128, 128, 0),  MakeColorRef(128, 128, 128), MakeColorRef(0, 255, 255),
        MakeColorRef(255, 0, 255),  MakeColorRef(255, 255, 0),   MakeColorRef(192, 192, 192),
        MakeColorRef(255, 255, 255)};  // black, navy, green, maroon, blue, lime, red, teal,
                                       // purple, olive, grey, cyan, magenta, yellow, silver, white
    const std::vector<ColorRef> added = SixteenColorsAdded();
    // A set drops duplicates, so a size of 16 proves that no colour was added twice.
    EXPECT_EQ(std::set<ColorRef>(added.begin(), added.end()).size(), 16u);
    EXPECT_EQ(SortedColorList(added), expected);
}

TEST(ColorRules, CompareBreaksEqualSumsByBlueThenGreenThenRed) {
    EXPECT_EQ(CompareColors(MakeColorRef(1, 2, 3), MakeColorRef(1, 2, 3)), 0);
    EXPECT_EQ(CompareColors(MakeColorRef(0, 0, 1), MakeColorRef(0, 0, 2)), -1);    // smaller sum
    // Both sums are 10, so blue decides: the colour with more blue comes first, which is the
    // reverse of the rule for sums.
    EXPECT_EQ(CompareColors(MakeColorRef(0, 0, 10), MakeColorRef(10, 0, 0)), -1);  // more blue
    EXPECT_EQ(CompareColors(MakeColorRef(0, 10, 0), MakeColorRef(10, 0, 0)), -1);  // more green
    EXPECT_EQ(CompareColors(MakeColorRef(10, 0, 0), MakeColorRef(0, 10, 0)), 1);
    // Red, green and blue are equal here, yet the result is not 0: two values that differ in the
    // top byte alone do not count as the same colour.
    EXPECT_EQ(CompareColors(0x01000000u, 0x02000000u), 1);  // only the top byte differs
}

TEST(ColorRules, AColourOutsideTheListTakesTheFirstEntry) {
    std::vector<ColorRef> entries = SortedColorList(SixteenColorsAdded());
    // White has the largest sum, 765, and so stands last, at index 15.
    EXPECT_EQ(ColorEntryFor(entries, MakeColorRef(255, 255, 255)), 15);
    const ColorRef custom = MakeColorRef(12, 34, 56);
    // The lookup changes the list it is given: a colour that is not found overwrites entry 0, and
    // 0 is returned. A caller must therefore pass its own copy and expect the first entry to
    // change.
    EXPECT_EQ(ColorEntryFor(entries, custom), 0);
    EXPECT_EQ(entries[0], custom);
    // Black, whose entry the custom colour took, now also goes to the slot.
    EXPECT_EQ(ColorEntryFor(entries, MakeColorRef(0, 0, 0)), 0);
    // The custom colour is gone from the list now; the slot holds one foreign colour at a time.
    EXPECT_EQ(entries[0], MakeColorRef(0, 0, 0));
}

TEST(ColorRules, TheTypesCoverEveryColourSettingOnce) {
    // Counts how often each setting occurs over all types. A setting left out would show 0 and one
    // listed twice would show 2, and the message names the one at fault.
    std::vector<int> seen(kColorSettingCount, 0);
    for (const ColorObjectType& type : ColorObjectTypes()) {
        for (const ColorItem& item : type.items)
            ++seen[static_cast<std::size_t>(item.setting)];
    }
    for (int i = 0; i < kColorSettingCount; ++i)
        EXPECT_EQ(seen[static_cast<std::size_t>(i)], 1) << ColorSettingSectionName(i);
    EXPECT_EQ(ColorObjectTypes().size(), 12u);
    EXPECT_EQ(ColorObjectTypes()[kFireAmplifierColorType].text, QStringLiteral("Fire Amplifier"));
    EXPECT_EQ(ColorObjectTypes()[9].items[0].setting, RECEIVER_LIST_TITLE_COL);
    EXPECT_EQ(ColorObjectTypes()[10].items[2].setting, SUMMARY_LIST_BACKGROUND_COL);
    // The flag adds one type to the offer, 11 or all 12, so the list itself keeps its length and
    // its indices either way.
    EXPECT_EQ(OfferedColorTypeCount(false), 11);
    EXPECT_EQ(OfferedColorTypeCount(true), 12);
}

TEST(ColorRules, ApplyTakesEveryChangedColourOfAllThirtySix) {
    ColorArray opening{};
    // Gives each setting a grey of its own, (0,0,0), (1,1,1) and so on, so a colour copied to the
    // wrong index would show.
    for (int i = 0; i < kColorSettingCount; ++i)
        opening[static_cast<std::size_t>(i)] = MakeColorRef(i, i, i);
    ColorArray settings = opening;
    // Nothing changed: nothing marked.
    EXPECT_FALSE(ApplyColorArray(opening, opening, settings));
    // The first and the last colour (the fire amplifier's background) change.
    ColorArray working = opening;
    working[MULTIPLE_TAB_WINDOW_COL] = MakeColorRef(1, 2, 3);
    working[FIRE_AMP_BACKGROUND_COL] = MakeColorRef(4, 5, 6);
    EXPECT_TRUE(ApplyColorArray(working, opening, settings));
    EXPECT_EQ(settings, working);
    // Applied again (OK after Preview): still differs from the opening value.
    EXPECT_TRUE(ApplyColorArray(working, opening, settings));
    // Cancel: the opening values go back over the previewed ones.
    EXPECT_TRUE(ApplyColorArray(opening, opening, settings));
    EXPECT_EQ(settings, opening);
}

// ---- Zoom page

TEST(ZoomRules, FactorTextAndClamps) {
    // The value is capped at 300, and only a number above that also moves the spin: 301 gives 300
    // with spinToMax, 300 gives 300 without it. Numbers below 30, empty text and letters are not
    // taken at all, so a half-typed "1" or "15" does not count yet.
    const struct {
        const char* text;
        bool take;
        int value;
        bool spinToMax;
    } cases[] = {{"500", true, 300, true},  {"301", true, 300, true}, {"300", true, 300, false},
                 {"150", true, 150, false}, {"30", true, 30, false},  {"29", false, 0, false},
                 {"10", false, 0, false},   {"", false, 0, false},    {"x", false, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const FactorInput input = ReadFactorText(QString::fromLatin1(c.text));
        EXPECT_EQ(input.take, c.take);
        // The value means something only when it was taken.
        if (c.take) {
            EXPECT_EQ(input.value, c.value);
        }
        EXPECT_EQ(input.spinToMax, c.spinToMax);
    }
    // Unlike the text reader, which leaves low numbers alone, the clamp raises them: 25 becomes
    // 30.
    EXPECT_EQ(ClampZoom(25), 30);
    EXPECT_EQ(ClampZoom(305), 300);
    EXPECT_EQ(ClampZoom(100), 100);
    // The combos: grid Coarse/Medium/Fine, items Large/Medium/Small.
    for (int size : {4, 2, 1})
        EXPECT_EQ(GridSizeOfChoice(GridChoiceOfSize(size)), size);
    // Size 3 matches no grid choice and falls back to index 1, so going from size to choice and
    // back keeps only 4, 2 and 1.
    EXPECT_EQ(GridChoiceOfSize(3), 1);  // anything else shows Medium
    // The menu sizes run from 2 down to 0, so they need their own pair of conversions.
    for (int size : {2, 1, 0})
        EXPECT_EQ(MenuSizeOfChoice(MenuChoiceOfSize(size)), size);
}

// Writes each call into one list of strings, so a test can compare both the order and the
// arguments. The setters do not touch the current values, so Current() gives the same answer
// throughout an apply.
class RecordingZoomTarget : public ZoomApplyTarget {
public:
    ZoomValues Current() const override { return current; }
    void SetGridSize(int mm) override { calls.push_back("grid " + std::to_string(mm)); }
    void SetPageZoom(int page, int percent) override {
        calls.push_back("page " + std::to_string(page) + " " + std::to_string(percent));
    }
    void SetMiscZoom(int percent) override { calls.push_back("misc " + std::to_string(percent)); }
    void SetToolbarZoom(int percent) override { calls.push_back("toolbar " + std::to_string(percent)); }
    void SetPatchZoom(int percent) override { calls.push_back("patch " + std::to_string(percent)); }
    bool IsModified() const override { return modified; }
    // Sets the flag that IsModified() returns and also records the call, so repeated marking shows
    // in the list.
    void SetModified() override {
        modified = true;
        calls.push_back("modified");
    }
    void UpdateAllViews() override { calls.push_back("views"); }
    void OnPageApplied() override { calls.push_back("applied"); }
    void RefreshItemSize() override { calls.push_back("items"); }
    void SetKeypadItemsSize(int size) override { calls.push_back("keypad " + std::to_string(size)); }
    void UpdateLineViews() override { calls.push_back("lines"); }
    void UpdatePreview() override { calls.push_back("preview"); }

    ZoomValues current;
    bool modified = false;
    std::vector<std::string> calls;
};

TEST(ZoomRules, ApplyRunsInItsStepOrder) {
    RecordingZoomTarget target;
    target.current.pageZooms = {100, 100, 100};
    // The size is already 2 in the target, so comparing with it would show no change. The opening
    // size, 1, is passed to ApplyZoomValues on its own for that reason.
    target.current.menuItemsSize = 2;  // changed at once by the combo
    ZoomValues working = target.current;
    working.gridSize = 4;
    working.pageZooms[1] = 150;
    working.miscZoom = 80;
    working.toolbarZoom = 120;
    working.patchZoom = 90;
    working.keypadItemsSize = 3;
    ApplyZoomValues(working, 1, target);
    // Each changed value is followed by its own "modified", even when the flag is already set.
    // Only page 1 of the three gets a zoom call, since the others are unchanged. The views are
    // updated after the patch zoom, and the "modified" after "applied" stands for the menu item
    // size, which went from 1 to 2.
    EXPECT_EQ(target.calls,
              (std::vector<std::string>{"grid 4", "modified", "page 1 150", "modified", "misc 80", "modified",
                                        "toolbar 120", "modified", "patch 90", "modified", "views", "applied",
                                        "modified", "items", "keypad 3", "modified", "lines", "preview"}));
}

TEST(ZoomRules, ApplyWithNothingChangedOnlyRefreshes) {
    RecordingZoomTarget target;
    target.current.pageZooms = {100, 120};
    ApplyZoomValues(target.current, target.current.menuItemsSize, target);
    EXPECT_FALSE(target.modified);
    // The four refresh steps run even without a change, but no setter is called and "views" is
    // absent.
    EXPECT_EQ(target.calls, (std::vector<std::string>{"applied", "items", "lines", "preview"}));
}

// ---- Workspace page

TEST(WorkspaceRules, TypedNumbersMoveTheSpinOnlyOutsideTheRange) {
    // The result is the value to move the spin to, or -1 to leave it alone. So 45 in the range 0
    // to 30 gives 30, while 12 gives -1.
    EXPECT_EQ(WorkspaceSpinForText(QStringLiteral("45"), 0, 30, false), 30);
    EXPECT_EQ(WorkspaceSpinForText(QStringLiteral("12"), 0, 30, false), -1);
    EXPECT_EQ(WorkspaceSpinForText(QStringLiteral("11"), 0, 10, false), 10);
    EXPECT_EQ(WorkspaceSpinForText(QStringLiteral("0"), 1, 3, true), 1);  // the receiver columns
    EXPECT_EQ(WorkspaceSpinForText(QStringLiteral("9"), 1, 3, true), 3);
    // Empty text is no number and leaves the spin alone, although 0 would have moved it up to 1.
    EXPECT_EQ(WorkspaceSpinForText(QString(), 1, 3, true), -1);
}

// ---- Activity Log Setting page

TEST(ActLogSettingRules, GroupGuardKeepsOneBoxSet) {
    // Each result says whether that box may be changed. A box that is the only one set is locked,
    // so the user cannot clear the last one; with two or more set, or none, all are free.
    EXPECT_EQ(GroupGuard({true, false, false, false}), (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(GroupGuard({true, true, false, false}), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(GroupGuard({false, false, false, false}), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(GroupGuard({false, false, false, false, false, true}),
              (std::vector<bool>{true, true, true, true, true, false}));
}

TEST(ActLogSettingRules, BoxesSetAndClearTheirBits) {
    const auto& boxes = ActLogSettingBoxes();
    std::set<int> bits;
    for (const ActLogSettingBox& box : boxes)
        bits.insert(box.bit);
    // Ten boxes with ten different bits: two boxes sharing a bit would overwrite each other's
    // choice.
    EXPECT_EQ(bits.size(), 10u);
    // The default word (lists all/emergency, columns channel, caller ID, type, time on).
    const std::uint16_t word = 207;
    std::array<bool, 10> checked{};
    // The marks follow the order of the boxes, not of the bits, so each one is looked up through
    // its box's bit.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        checked[i] = (word >> boxes[i].bit) & 1u;
    EXPECT_EQ(ApplyActLogBoxes(word, checked), word);
    checked[7] = false;  // Time On (bit 0)
    checked[8] = true;   // Time Off (bit 8)
    // Bit 0 goes and bit 8 comes: 207 becomes 206, then 462.
    EXPECT_EQ(ApplyActLogBoxes(word, checked), (word & ~1u) | 0x100u);
    // Bits of no box (10-15) stay.
    EXPECT_EQ(ApplyActLogBoxes(0xFC00 | word, checked) & 0xFC00, 0xFC00);
}

}  // namespace
