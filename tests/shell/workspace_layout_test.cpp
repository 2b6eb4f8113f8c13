/*
 * Checks how a saved window layout survives on disk and on screen. The conversion tests write an
 * INI file into a temporary directory, convert it and compare its sections, its bytes and its
 * backup. The docking tests save a state through a ConfigParser, or set its keys by hand, and load
 * it against made-up monitors, so expected positions follow from a 1280 x 1024 screen and a
 * 32-pixel icon. The status bar tables are compared with fixed values. The last tests sort bars
 * into lines, and their results are indices into the input vector, not bar ids, so the order of
 * the input matters.
 */
#include "foundation/configparser.h"
#include "shell/dock_state.h"
#include "shell/main_frame_rules.h"
#include "shell/status_bar_panes.h"
#include "shell/workspace_ini.h"
#include "tests/support/test_support.h"

#include <QtCore/QFile>

#include <vector>

#include <gtest/gtest.h>

using shell::SECControlBarInfoEx2;
using shell::SECDockStateEx;
using shell::WinRect;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// ---- Workspace conversion

QList<QByteArray> SectionsOf(const QString& path) {
    ConfigParser parser;
    // An EXPECT, because gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns a list. After a failed read the caller still gets whatever sections
    // the parser holds.
    EXPECT_TRUE(parser.read(path));
    return parser.section_names();
}

TEST(ConvertWorkspaceIniTest, KeepsTheLastOfSameNamedSectionsAndTagsIt) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("TavroVeyraDemoWorkspace.INI"));
    // Without their folders the first and third names are both x.cfg-Summary, so the two collide
    // once converted. Their Bars values differ to show which one survived.
    const QByteArray old =
        "[C:\\A\\x.cfg-Summary]\r\nBars=1\r\n[Settings]\r\nKey=1\r\n[D:\\B\\x.cfg-Summary]\r\nBars=2\r\n"
        "[E:\\demo\\y.dmo-Bar0]\r\nBarID=59428\r\n";
    ASSERT_TRUE(writeFile(path, old));

    shell::ConvertWorkspaceIni(path, QString::fromLatin1(shell::kWorkspaceTag));

    // The tag goes between the file name and the part after the dash: D:\B\x.cfg-Summary becomes
    // x.cfg.V2-Summary. Settings comes first because the earlier Summary section is gone and the
    // later one keeps its own place. A name without a path stays as it is.
    EXPECT_EQ(SectionsOf(path), (QList<QByteArray>{"Settings", "x.cfg.V2-Summary", "y.dmo.V2-Bar0"}));
    ConfigParser parser;
    parser.read(path);
    QByteArray bars;
    ASSERT_TRUE(parser.get("x.cfg.V2-Summary", "Bars", &bars));
    EXPECT_EQ(bars, "2");
    // The backup holds the bytes from before the conversion, including the section that was
    // dropped.
    EXPECT_EQ(readFile(path + QStringLiteral(".bak")), old);
}

TEST(ConvertWorkspaceIniTest, AConvertedFileIsLeftAlone) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("w.ini"));
    // One tagged section is enough to mark the whole file as converted, so the second section
    // keeps its path although it would otherwise be renamed.
    const QByteArray text = "[x.cfg.V2-Summary]\r\nBars=0\r\n[C:\\x.cfg-Bar0]\r\nBarID=1\r\n";
    ASSERT_TRUE(writeFile(path, text));
    shell::ConvertWorkspaceIni(path, QStringLiteral(".V2"));
    EXPECT_EQ(readFile(path), text);
    // No backup either: a file that needs no conversion leaves nothing new in the directory.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".bak")));

    // A missing or empty file: nothing happens.
    shell::ConvertWorkspaceIni(dir.file(QStringLiteral("none.ini")), QStringLiteral(".V2"));
    ASSERT_TRUE(writeFile(dir.file(QStringLiteral("empty.ini")), ""));
    shell::ConvertWorkspaceIni(dir.file(QStringLiteral("empty.ini")), QStringLiteral(".V2"));
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("empty.ini.bak"))));
}

TEST(ConvertWorkspaceIniTest, AnExistingBackupStaysAndTheFileIsStillConverted) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("w.ini"));
    ASSERT_TRUE(writeFile(path, "[C:\\x.cfg-Summary]\r\nBars=0\r\n[Recent File List]\r\nFile1=a\r\n"));
    // Different content from the INI file, so that a backup written over this one would show.
    ASSERT_TRUE(writeFile(path + QStringLiteral(".bak"), "older"));
    shell::ConvertWorkspaceIni(path, QStringLiteral(".V2"));
    // The Summary section is renamed, while Recent File List has neither a path nor a dash and
    // passes through untouched, in its old position.
    EXPECT_EQ(SectionsOf(path), (QList<QByteArray>{"x.cfg.V2-Summary", "Recent File List"}));
    EXPECT_EQ(readFile(path + QStringLiteral(".bak")), "older");
}

// ---- Docking layout

// Two monitors side by side, or one: work areas with a 40-pixel task bar at the bottom.
class FixedScreens : public shell::ScreenGeometry {
public:
    // The list must hold at least one monitor, because Nearest starts from the first one.
    explicit FixedScreens(QList<QRect> monitors) : m_monitors(std::move(monitors)) {}
    QSize VirtualScreenSize() const override {
        // Starts as a null rectangle, which QRect::united ignores, so the result is the bounding
        // box of the monitors alone: 2560 x 1024 for the two side by side.
        QRect all;
        for (const QRect& m : m_monitors)
            all = all.united(m);
        return all.size();
    }
    // A point is looked up as a 1 x 1 rectangle, whose centre is the point itself.
    WinRect WorkAreaNearest(const QPoint& p) const override { return WorkOf(Nearest(QRect(p, QSize(1, 1)))); }
    WinRect WorkAreaNearest(const WinRect& r) const override {
        return WorkOf(Nearest(QRect(QPoint(r.left, r.top), QSize(r.width(), r.height()))));
    }
    QSize IconSize() const override { return {32, 32}; }

private:
    // Measures from the centre of r to each monitor, horizontal plus vertical distance, with 0 for
    // a centre inside. For a point at (3000, 200) the second monitor is 3000 - 2559 = 441 away and
    // the first 1721, so the second wins. The comparison is strict, so on a tie the earlier
    // monitor stays.
    QRect Nearest(const QRect& r) const {
        QRect best = m_monitors.first();
        int bestDistance = INT_MAX;
        for (const QRect& m : m_monitors) {
            // QRect::right() is the last pixel inside, so for a centre within the monitor both
            // differences are zero or negative and the 0 is taken.
            const int dx = std::max({0, m.left() - r.center().x(), r.center().x() - m.right()});
            const int dy = std::max({0, m.top() - r.center().y(), r.center().y() - m.bottom()});
            if (dx + dy < bestDistance) {
                bestDistance = dx + dy;
                best = m;
            }
        }
        return best;
    }
    static WinRect WorkOf(const QRect& m) {
        // Left plus width gives the edge just past the last pixel, where QRect::right() would be
        // one less. For the single monitor the work area is 0, 0, 1280, 984.
        return {m.left(), m.top(), m.left() + m.width(), m.top() + m.height() - 40};
    }
    QList<QRect> m_monitors;
};

// Layouts are saved on the wide desktop and loaded on the single screen, which is what makes the
// screen count as changed. The callback collects warnings from every state a test creates, so the
// counts add up over several loads.
class DockStateTest : public ::testing::Test {
protected:
    FixedScreens wide{{QRect(0, 0, 1280, 1024), QRect(1280, 0, 1280, 1024)}};
    FixedScreens single{{QRect(0, 0, 1280, 1024)}};
    std::vector<QString> warnings;
    SECDockStateEx::Warning warn = [this](const QString& text) { warnings.push_back(text); };
};

TEST_F(DockStateTest, SavedLayoutReadsBackClampedIntoASmallerScreenWithOneWarning) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("TavroVeyraDemoWorkspace.INI"));
    {
        SECDockStateEx state(wide, warn);
        SECControlBarInfoEx2 floatingBar;
        floatingBar.barId = 59429;
        floatingBar.floating = true;
        // Lies beyond even the wide desktop, which ends at 2560, so this position has to be moved
        // at load.
        floatingBar.pos = QPoint(3000, 200);
        floatingBar.mruFloat = QSize(300, 200);
        SECControlBarInfoEx2 dockedBar;
        dockedBar.barId = 59430;
        dockedBar.docking = true;
        dockedBar.mruDockId = 59422;
        dockedBar.mruDockRect = {100, 1500, 700, 1650};
        dockedBar.mruFloatPos = QPoint(2000, 10);
        // The trailing 0 is part of the list and must come back from the file as an element, not
        // be taken for its end.
        dockedBar.bars = {59430, 0};
        dockedBar.visible = false;
        state.bars = {floatingBar, dockedBar};
        ConfigParser profile;
        state.SaveState(profile, QStringLiteral("console.dmo.V2"));
        ASSERT_TRUE(profile.write(path, true));
    }
    // A second parser, so the values below come from the file and not from what the first one
    // still holds in memory.
    ConfigParser profile;
    ASSERT_TRUE(profile.read(path));
    QByteArray value;
    ASSERT_TRUE(profile.get("console.dmo.V2-Summary", "ScreenCX", &value));
    EXPECT_EQ(value, "2560");
    ASSERT_TRUE(profile.get("console.dmo.V2-Bar1", "MRUDockTopPos", &value));
    // Saving writes positions as they are, 1500 being below the 1024-pixel screen. They are moved
    // in at load, against the screen present then.
    EXPECT_EQ(value, "1500");

    SECDockStateEx loaded(single, warn);
    loaded.LoadState(profile, QStringLiteral("console.dmo.V2"));
    EXPECT_TRUE(loaded.ScreenChanged());
    ASSERT_EQ(loaded.bars.size(), 2u);
    const SECControlBarInfoEx2& f = loaded.bars[0];
    EXPECT_EQ(f.barId, 59429);
    EXPECT_TRUE(f.floating);
    // Moved left until one icon width remains inside the work area: 1280 - 32 = 1248. The vertical
    // position was already in range and is kept.
    EXPECT_EQ(f.pos, QPoint(1280 - 32, 200));
    EXPECT_EQ(f.mruFloat, QSize(300, 200));
    const SECControlBarInfoEx2& d = loaded.bars[1];
    EXPECT_FALSE(d.visible);
    EXPECT_EQ(d.mruDockId, 59422);
    // Wholly below the screen: its top one icon height above the work area's bottom.
    EXPECT_EQ(d.mruDockRect, (WinRect{100, 984 - 32, 700, 984 - 32 + 150}));
    // Both coordinates move here: 2000 comes down to 1248, and 10 goes up to 32, one icon height
    // below the top.
    EXPECT_EQ(d.mruFloatPos, QPoint(1248, 32));
    EXPECT_EQ(d.bars, (QList<int>{59430, 0}));
    // Three positions were moved during this load, yet the user is told once.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("Warning! Screen size has changed")));

    // Every new load may warn once again.
    SECDockStateEx again(single, warn);
    again.LoadState(profile, QStringLiteral("console.dmo.V2"));
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(DockStateTest, NoWarningWithoutAMoveOrWithoutAScreenChange) {
    ConfigParser profile;
    profile.set_int("a-Summary", "Bars", 1);
    // Twice the width of the single screen at the same height, so the width alone makes the screen
    // count as changed.
    profile.set_int("a-Summary", "ScreenCX", 2560);
    profile.set_int("a-Summary", "ScreenCY", 1024);
    profile.set_int("a-Bar0", "BarID", 59428);
    profile.set_int("a-Bar0", "XPos", 100);
    profile.set_int("a-Bar0", "YPos", 100);
    profile.set_int("a-Bar0", "MRUFloatCX", -5);

    SECDockStateEx changed(single, warn);
    changed.LoadState(profile, QStringLiteral("a"));
    EXPECT_TRUE(changed.ScreenChanged());
    EXPECT_TRUE(warnings.empty());                   // nothing had to move
    EXPECT_EQ(changed.bars[0].mruFloat.width(), 0);  // negative sizes read as 0
    EXPECT_EQ(changed.bars[0].mruWidth, 32767);      // missing keys give the defaults

    // Saved size 0 x 0 never counts as a changed screen, even when positions move.
    profile.set_int("a-Summary", "ScreenCX", 0);
    profile.set_int("a-Summary", "ScreenCY", 0);
    profile.set_int("a-Bar0", "XPos", 5000);
    SECDockStateEx zero(single, warn);
    zero.LoadState(profile, QStringLiteral("a"));
    EXPECT_FALSE(zero.ScreenChanged());
    // The position is still brought in, from 5000 to 1248. An unknown saved size suppresses the
    // warning, not the move.
    EXPECT_EQ(zero.bars[0].pos.x(), 1248);
    EXPECT_TRUE(warnings.empty());

    // No summary at all: no bars.
    SECDockStateEx none(single, warn);
    none.LoadState(profile, QStringLiteral("missing"));
    EXPECT_TRUE(none.bars.empty());
}

TEST_F(DockStateTest, RectanglesKeepTheirSizeWhenMovedIn) {
    SECDockStateEx state(single, warn);
    // Stands in for the size a load would read from the summary. Without a saved size the moves
    // below would raise no warning.
    state.SetSavedScreenSize(QSize(2560, 1024));
    WinRect leftOut{-500, 100, -300, 200};
    state.ClampRectToWorkArea(leftOut);
    // The right edge is brought to 32, one icon width inside, and the width of 200 is kept: 32 -
    // 200 = -168.
    EXPECT_EQ(leftOut, (WinRect{-168, 100, 32, 200}));
    WinRect rightOut{1500, -400, 1600, -300};
    state.ClampRectToWorkArea(rightOut);
    // The axes differ: a rectangle off to the left keeps just a strip in view, but one above the
    // screen comes down until its top is at 32, so its whole height of 100 shows.
    EXPECT_EQ(rightOut, (WinRect{1248, 32, 1348, 132}));
    // Two rectangles were moved through the same state, and the second move adds no warning.
    EXPECT_EQ(warnings.size(), 1u);
}

// ---- Status bar table

TEST(StatusBarPanesTest, TableAndLightColours) {
    const auto& panes = shell::StatusBarPanes();
    EXPECT_TRUE(panes[0].stretch);
    // One width for each pane by index. The loop runs to kStatusPaneCount, so a pane added to the
    // table needs its entry here too, or the loop reads past the array.
    const int widths[] = {0, 180, 12, 33, 95, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 60, 62, 0};
    for (int i = 0; i < shell::kStatusPaneCount; ++i) {
        EXPECT_EQ(panes[i].width, widths[i]) << i;
        EXPECT_EQ(panes[i].noBorders, i >= 5 && i <= 19) << i;
    }
    EXPECT_EQ(panes[3].textId, 150);
    EXPECT_EQ(panes[2].textId, 0);
    EXPECT_EQ(panes[21].textId, 0);

    // The link-sense panes are the borderless ones from 5 to 19, so level 9 is pane 5 + 9 = 14 and
    // level 15 has no pane.
    EXPECT_EQ(shell::LinkSensePane(9), 14);
    EXPECT_EQ(shell::LinkSensePane(15), -1);
    // The levels are chosen on both sides of each colour change: 8 and 9, then 12 and 13. An unlit
    // level has no colour, and neither has a lit one past the last pane.
    EXPECT_EQ(shell::LinkSenseColour(8, true), 0x00FF00u);
    EXPECT_EQ(shell::LinkSenseColour(9, true), 0x00FFFFu);
    EXPECT_EQ(shell::LinkSenseColour(12, true), 0x00FFFFu);
    EXPECT_EQ(shell::LinkSenseColour(13, true), 0x0000FFu);
    EXPECT_EQ(shell::LinkSenseColour(0, false), std::nullopt);
    EXPECT_EQ(shell::LinkSenseColour(15, true), std::nullopt);
    EXPECT_EQ(shell::ErrorPaneColour(true), 0x0000FFu);
    EXPECT_EQ(shell::ErrorPaneColour(false), std::nullopt);
}

}  // namespace

TEST_F(DockStateTest, HugeCountsFromADamagedFileAreBoundedByWhatTheFileHolds) {
    ConfigParser profile;
    // Fits in a 32-bit int, so it reads back as a valid number. What must hold it down is the
    // comparison with the file's contents, or the load would try to create two billion bars.
    profile.set_int("a-Summary", "Bars", 2000000000);
    profile.set_int("a-Bar0", "BarID", 59428);
    profile.set_int("a-Bar0", "Bars", 2000000000);
    profile.set_int("a-Bar0", "Bar#0", 59429);

    SECDockStateEx state(single, warn);
    state.LoadState(profile, QStringLiteral("a"));
    ASSERT_EQ(state.bars.size(), 2u);  // two sections in the file
    EXPECT_EQ(state.bars[0].barId, 59428);
    ASSERT_EQ(state.bars[0].bars.size(), 3);  // three options in its section
    // Bar#0 is the sole member the section really lists; the other two elements come from the
    // bounded count.
    EXPECT_EQ(state.bars[0].bars[0], 59429);
}

// The docked bars of each dock bar come back in lines across it, in the order
// their remembered rectangles stood; floating bars and other dock bars stay out.
TEST(DockedBarLinesTest, GroupsByLineAndOrdersAlongIt) {
    auto bar = [](int id, int dockBar, WinRect rect, bool floating = false) {
        SECControlBarInfoEx2 info;
        info.barId = id;
        info.mruDockId = dockBar;
        info.mruDockRect = rect;
        info.floating = floating;
        // The direction follows from the dock bar, so an entry cannot contradict itself: top and
        // bottom hold horizontal bars, left and right vertical ones.
        info.horz = dockBar == shell::kDockBarTop || dockBar == shell::kDockBarBottom;
        return info;
    };
    const std::vector<SECControlBarInfoEx2> bars = {
        bar(59428, shell::kDockBarTop, {0, 19, 1280, 95}),
        bar(59429, shell::kDockBarLeft, {0, 101, 338, 586}),
        bar(59430, shell::kDockBarLeft, {344, 101, 600, 400}),  // a second column
        bar(59431, shell::kDockBarLeft, {0, 592, 338, 1003}),
        bar(59432, shell::kDockBarLeft, {0, 50, 338, 90}, true),  // floating
        bar(59433, shell::kDockBarBottom, {400, 900, 600, 1000}),
        bar(59434, shell::kDockBarBottom, {100, 900, 390, 1000}),
    };
    using Lines = std::vector<std::vector<std::size_t>>;
    EXPECT_EQ(shell::DockedBarLines(bars, shell::kDockBarTop), (Lines{{0}}));
    // Bars 1 and 3 share the column from 0 to 338 and are ordered by their tops, 101 before 592.
    // Bar 2 starts at 344 and forms the next column, and bar 4 is left out because it floats.
    EXPECT_EQ(shell::DockedBarLines(bars, shell::kDockBarLeft), (Lines{{1, 3}, {2}}));
    // Along the bottom the order goes by the left edge: index 6 starts at 100 and comes before
    // index 5 at 400, against their order in the vector.
    EXPECT_EQ(shell::DockedBarLines(bars, shell::kDockBarBottom), (Lines{{6, 5}}));
    EXPECT_EQ(shell::DockedBarLines(bars, shell::kDockBarRight), Lines{});

    // A file without the remembered dock bar: a vertical bar goes left, a horizontal one on top.
    SECControlBarInfoEx2 old = bar(59429, 0, {});
    old.horz = false;
    // The bar was built with dock bar 0, which names no place, so its direction decides.
    EXPECT_EQ(shell::DockBarOfSavedBar(old), shell::kDockBarLeft);
    old.horz = true;
    EXPECT_EQ(shell::DockBarOfSavedBar(old), shell::kDockBarTop);
}

// A floating bar's docked place goes in among the docked bars of its dock bar:
// into the line its remembered rectangle's middle lies in across the dock bar
// (else a line of its own, in order across it), before the first bar that
// starts where it starts along the line or after; one without a remembered
// rectangle at the end of the last line.
TEST(DockedBarLinesTest, FloatingBarsGoInAtTheirDockedPlaces) {
    auto bar = [](int id, int dockBar, WinRect rect, bool floating = false, bool docking = true) {
        SECControlBarInfoEx2 info;
        info.barId = id;
        info.mruDockId = dockBar;
        info.mruDockRect = rect;
        info.floating = floating;
        info.docking = docking;
        info.horz = dockBar == shell::kDockBarTop || dockBar == shell::kDockBarBottom;
        return info;
    };
    using Lines = std::vector<std::vector<std::size_t>>;
    // The left column 0..338 wide from 101 to 1003: two docked bars, the
    // second from 659; a second column from 344.
    const std::vector<SECControlBarInfoEx2> docked = {
        bar(59430, shell::kDockBarLeft, {0, 101, 338, 653}),
        bar(59431, shell::kDockBarLeft, {0, 659, 338, 1003}),
        bar(59432, shell::kDockBarLeft, {344, 101, 600, 400}),
    };
    // The floating bar is appended after the three docked ones, so it is index 3 in the expected
    // lines. In the second column its middle is (350 + 590) / 2 = 470, inside 344 to 600, and its
    // top of 0 puts it before bar 2. For the column of its own the middle is 341, between 338 and
    // 344 and in neither column.
    const struct {
        const char* where;
        SECControlBarInfoEx2 floating;
        Lines left;
    } cases[] = {
        {"above the column's first bar",
         bar(59429, shell::kDockBarLeft, {0, -181, 338, 383}, true),
         {{3, 0, 1}, {2}}},
        {"where the first bar ends",
         bar(59429, shell::kDockBarLeft, {0, 653, 338, 853}, true),
         {{0, 3, 1}, {2}}},
        {"where the last bar ends",
         bar(59429, shell::kDockBarLeft, {0, 1003, 338, 1203}, true),
         {{0, 1, 3}, {2}}},
        {"in the second column, a little off its edge",
         bar(59429, shell::kDockBarLeft, {350, 0, 590, 50}, true),
         {{0, 1}, {3, 2}}},
        {"a column of its own between the two",
         bar(59429, shell::kDockBarLeft, {338, 0, 344, 300}, true),
         {{0, 1}, {3}, {2}}},
        {"without a remembered rectangle",
         bar(59429, shell::kDockBarLeft, {}, true, false),
         {{0, 1}, {2, 3}}},
        {"on another dock bar", bar(59429, shell::kDockBarRight, {0, 559, 338, 759}, true), {{0, 1}, {2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // A fresh copy for each case, or the floating bars of earlier cases would pile up and
        // shift the result.
        std::vector<SECControlBarInfoEx2> bars = docked;
        bars.push_back(c.floating);
        EXPECT_EQ(shell::BarLinesWithDockedPlaces(bars, shell::kDockBarLeft), c.left);
        // The docked bars alone are as before.
        EXPECT_EQ(shell::DockedBarLines(bars, shell::kDockBarLeft), (Lines{{0, 1}, {2}}));
    }
    // Two floating bars a pixel apart, the later one where the second docked
    // bar starts: in that order, before it.
    std::vector<SECControlBarInfoEx2> two = docked;
    two.push_back(bar(59429, shell::kDockBarLeft, {0, 659, 338, 859}, true));
    two.push_back(bar(59428, shell::kDockBarLeft, {0, 658, 338, 858}, true));
    // Index 4 starts at 658 and goes before index 3 at 659. Index 3 ties with docked bar 1, and on
    // a tie the floating bar goes first.
    EXPECT_EQ(shell::BarLinesWithDockedPlaces(two, shell::kDockBarLeft), (Lines{{0, 4, 3, 1}, {2}}));
    // A dock bar with only a floating bar's place.
    EXPECT_EQ(shell::BarLinesWithDockedPlaces(two, shell::kDockBarRight), Lines{});
    two.push_back(bar(59433, shell::kDockBarRight, {1000, 101, 1280, 500}, true));
    // Sixth in the vector, hence index 5. A floating bar opens a line even where nothing is
    // docked.
    EXPECT_EQ(shell::BarLinesWithDockedPlaces(two, shell::kDockBarRight), (Lines{{5}}));
}
