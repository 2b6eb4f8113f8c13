// The keypad popups' rules without a window: the final size and title strip,
// the placement beside the control, the opening animation, the key colours,
// the closing report, and the Trevi private-ID editor against a fake
// caller-ID database.

#include "dialogs/keypad_popup_rules.h"

#include "dialogs/channel_features_rows.h"
#include "foundation/unit_id.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dialogs;

TEST(KeypadPopupGeometry, FinalRectAndTitleStrip) {
    // Round the controls, plus 5 pixels right and down.
    EXPECT_EQ(KeypadFinalRect({0, 0}, {{2, 6, 100, 20}, {2, 36, 80, 180}}), (WinRect{0, 0, 105, 185}));
    EXPECT_EQ(KeypadFinalRect({0, 0}, {}), (WinRect{0, 0, 6, 6}));
    // A narrow popup widens for its title (text + 27 per button + 6).
    const KeypadTitleLayout wide = LayOutKeypadTitle({0, 0, 80, 185}, 60, 3);
    EXPECT_EQ(wide.window, (WinRect{0, 0, 147, 185}));
    EXPECT_EQ(wide.buttonLeft, (std::vector<int>{117, 90, 63}));
    const KeypadTitleLayout fits = LayOutKeypadTitle({0, 0, 200, 185}, 60, 2);
    EXPECT_EQ(fits.window.width(), 200);
    EXPECT_EQ(fits.buttonLeft, (std::vector<int>{170, 143}));
}

TEST(KeypadPopupGeometry, PlacementFlipsADefaultedPositionAndClampsAChosenOne) {
    const WinRect work{0, 0, 1000, 700};
    const WinRect popup{0, 0, 150, 200};
    struct Case {
        QPoint position;
        QPoint control;
        bool defaulted;
        WinRect placed;
        bool defaultedAfter;
    };
    const std::vector<Case> cases = {
        {{500, 100}, {400, 100}, true, {500, 100, 650, 300}, true},     // fits
        {{900, 100}, {800, 100}, true, {650, 100, 800, 300}, false},    // flipped left of the control
        {{1010, 100}, {1005, 100}, true, {850, 100, 1000, 300}, true},  // control off the work area: clamped
        {{900, 100}, {800, 100}, false, {850, 100, 1000, 300}, false},  // dragged: clamped
        {{-40, 650}, {0, 0}, false, {0, 500, 150, 700}, false},         // left and bottom
        {{100, -30}, {0, 0}, false, {100, 0, 250, 200}, false},         // top
    };
    for (const Case& c : cases) {
        bool defaulted = c.defaulted;
        EXPECT_EQ(FitToWorkArea(popup, c.position, work, c.control, &defaulted), c.placed)
            << c.position.x() << "," << c.position.y();
        EXPECT_EQ(defaulted, c.defaultedAfter);
    }
}

TEST(KeypadPopupGeometry, AnimationGrowsAnEighthPlusOnePerTick) {
    const QSize final(150, 200);
    std::vector<QSize> steps;
    for (QSize s(5, 5); s != final; s = AnimationStep(s, final))
        steps.push_back(s);
    EXPECT_EQ(steps.front(), QSize(5, 5));
    EXPECT_EQ(steps[1], QSize(24, 31));
    EXPECT_EQ(steps.size(), 8u);
    EXPECT_EQ(AnimationStep(QSize(149, 199), final), final);
}

TEST(KeypadPopupGeometry, KeyColoursSaturatePerComponent) {
    EXPECT_EQ(OffsetColour(0x000000, 0x0F), 0x0F0F0Fu);
    EXPECT_EQ(OffsetColour(0x000000, -0x0F), 0x000000u);
    EXPECT_EQ(OffsetColour(0xFFFFFF, 0x0F), 0xFFFFFFu);
    EXPECT_EQ(OffsetColour(0xFFFFFF, -0x0F), 0xF0F0F0u);
    EXPECT_EQ(OffsetColour(0x00F5FF, 0x0F), 0x0FFFFFu);  // no carry into the next component
}

TEST(KeypadPopupGeometry, TheClosingReport) {
    EXPECT_EQ(PopupClosedFlags(0x10000, 7), 0x10007u);
    EXPECT_EQ(PopupClosedFlags(0, 0x12345), 0x2345u);
    EXPECT_EQ(PopupClosedPosition({300, 40}), (40u << 16) | 300u);
    EXPECT_EQ(PopupClosedPosition({-2, 5}), (5u << 16) | 0xFFFEu);
}

namespace {

// The caller-ID entries a fake database holds; its search matches the type,
// the channel (-1 entries only by a -1 search) and the start of the ID.
struct FakeCallerIds {
    CallerIDRecordList records;
    std::vector<int> channelsAsked;
    void operator()(const CallerIDRecord& criteria, CallerIDRecordList& results) {
        channelsAsked.push_back(criteria.Channel);
        for (const CallerIDRecord& r : records)
            if (r.Type == criteria.Type && r.Channel == criteria.Channel && r.ID.startsWith(criteria.ID))
                results.append(r);
    }
    void Add(const char* alias, const char* type, const char* id, int channel) {
        records.append(
            {0, QString::fromUtf8(alias), QString::fromLatin1(type), QString::fromLatin1(id), channel});
    }
};

}  // namespace

TEST(TreviIdEditor, TypingChecksEveryChangeAndUndoesMalformedCharacters) {
    TreviIdEditor editor(UNIT_ID_KIND_THREE_PART, QStringLiteral("1*2*3"));
    TreviTextUpdate u = editor.Start();
    EXPECT_FALSE(editor.EditMode());
    EXPECT_TRUE(u.okEnabled);
    EXPECT_TRUE(u.rematch);
    // A digit after the shown ID starts a new one.
    u = editor.OnChar(u'1');
    EXPECT_TRUE(editor.EditMode());
    EXPECT_EQ(editor.Text(), QStringLiteral("1"));
    EXPECT_FALSE(u.okEnabled);
    EXPECT_TRUE(u.hideBalloon);  // fewer than three parts
    u = editor.OnChar(u'*');
    u = editor.OnChar(u'2');
    EXPECT_EQ(editor.Text(), QStringLiteral("1*2"));
    EXPECT_FALSE(u.okEnabled);
    EXPECT_FALSE(u.showBalloon);
    // A second star in a row is taken back with the balloon.
    u = editor.OnChar(u'*');
    u = editor.OnChar(u'*');
    EXPECT_TRUE(u.showBalloon);
    EXPECT_EQ(editor.Text(), QStringLiteral("1*2*"));
    u = editor.OnChar(u'9');
    EXPECT_TRUE(u.okEnabled);
    EXPECT_TRUE(u.clearAndBackEnabled);
    QString sent;
    EXPECT_TRUE(editor.SendsOnOk(&sent));
    EXPECT_EQ(sent, QStringLiteral("1*2*9"));
    // Back, then Clear.
    u = editor.OnEditBack();
    EXPECT_EQ(editor.Text(), QStringLiteral("1*2*"));
    u = editor.OnClear();
    EXPECT_EQ(editor.Text(), QString());
    EXPECT_FALSE(u.clearAndBackEnabled);
}

TEST(TreviIdEditor, AStarFirstIsUndoneAndAnUnchangedIdSendsNothing) {
    TreviIdEditor editor(UNIT_ID_KIND_THREE_PART, QStringLiteral("4*5*6"));
    editor.Start();
    TreviTextUpdate u = editor.OnChar(u'*');
    EXPECT_TRUE(u.showBalloon);
    EXPECT_EQ(editor.Text(), QString());
    EXPECT_FALSE(u.clearAndBackEnabled);
    TreviIdEditor unchanged(UNIT_ID_KIND_THREE_PART, QStringLiteral("4*5*6"));
    unchanged.Start();
    EXPECT_FALSE(unchanged.SendsOnOk(nullptr));
    // Edit turns edit mode on without changing the text.
    unchanged.OnEditBack();
    EXPECT_TRUE(unchanged.EditMode());
    EXPECT_EQ(unchanged.Text(), QStringLiteral("4*5*6"));
    // FMIDs: one decimal number.
    TreviIdEditor fmid(UNIT_ID_KIND_DECIMAL, QString());
    fmid.Start();
    fmid.OnEditBack();
    EXPECT_TRUE(fmid.OnChar(u'0').showBalloon == false);
    EXPECT_TRUE(fmid.OnChar(u'7').showBalloon);  // a leading zero
    EXPECT_EQ(fmid.Text(), QStringLiteral("0"));
}

TEST(TreviIdEditor, AliasesMatchByIdPrefixForTheChannelAndEveryChannel) {
    FakeCallerIds db;
    db.Add("zulu", "Trevi UFMI", "1*2*3", 4);
    db.Add("Alpha", "Trevi UFMI", "1*2*30", -1);
    db.Add("bravo", "Trevi UFMI", "1*2*3", -1);
    db.Add("other channel", "Trevi UFMI", "1*2*3", 5);
    db.Add("fmid", "Trevi FMID", "1*2*3", 4);
    db.Add("no match", "Trevi UFMI", "9*2*3", 4);
    TreviIdEditor editor(UNIT_ID_KIND_THREE_PART, QStringLiteral("1*2*3"));
    editor.Start();
    CallerIDRecordList results;
    int selected = -2;
    const std::vector<TreviAliasRow> rows = editor.Match(4, std::ref(db), &results, &selected);
    EXPECT_EQ(db.channelsAsked, (std::vector<int>{4, -1}));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].alias, QStringLiteral("Alpha"));
    EXPECT_EQ(rows[1].alias, QStringLiteral("bravo"));
    EXPECT_EQ(rows[2].alias, QStringLiteral("zulu"));
    EXPECT_EQ(selected, 1);  // the first row whose ID equals the text exactly
    EXPECT_EQ(results[rows[0].result].ID, QStringLiteral("1*2*30"));

    // Choosing "Alpha" takes its ID without a new matching; choosing the same again changes nothing.
    TreviTextUpdate u;
    EXPECT_TRUE(editor.ChooseId(QStringLiteral("1*2*30"), &u));
    EXPECT_FALSE(u.rematch);
    EXPECT_FALSE(editor.EditMode());
    EXPECT_FALSE(editor.ChooseId(QStringLiteral("1*2*30"), &u));
    // No entry starts with the text.
    TreviIdEditor none(UNIT_ID_KIND_THREE_PART, QStringLiteral("8"));
    none.Start();
    EXPECT_TRUE(none.Match(4, std::ref(db), nullptr, &selected).empty());
    EXPECT_EQ(selected, -1);
}
