#include "shell/modeless_place.h"

#include "tests/shell/modeless_place_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

// Rectangles as x, y, width x height in the failures.
static void PrintTo(const QRect& rect, std::ostream* os) {
    *os << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height();
}

namespace {

using shell::CoveredArea;
using shell::LeastCoveringPlace;

const QRect kPlaceScreen(0, 0, 1280, 1024);

// How many of controls place covers, wholly or in part.
int HiddenControlCount(const QRect& place, const std::vector<QRect>& controls) {
    return static_cast<int>(std::count_if(controls.begin(), controls.end(),
                                          [&place](const QRect& b) { return place.intersects(b); }));
}

// A rectangle of size centred on centre, as a window centred there stands.
QRect PlaceCentredOn(QSize size, QPoint centre) {
    QRect rect(QPoint(), size);
    rect.moveCenter(centre);
    return rect;
}

// Manual Page's and the demonstration dialog's frames on the screen scripts/run gives.
constexpr QSize kPlaceManualPage(529, 414);
constexpr QSize kPlaceDemoDialog(532, 384);
const QPoint kPlaceScreenCentre = kPlaceScreen.center();

TEST(ModelessPlace, OpensBesideTheOpenWindowsWhereTheScreenHasRoomAndCoversTheLeastWhereItHasNone) {
    const QRect manualCentred = PlaceCentredOn(kPlaceManualPage, kPlaceScreenCentre);
    const struct {
        const char* name;
        QRect available;
        std::vector<QRect> frames;
        QSize size;
        QRect expected;  // null: only as good as every place tried one by one
    } cases[] = {
        {"nothing open: centred",
         kPlaceScreen,
         {},
         kPlaceDemoDialog,
         PlaceCentredOn(kPlaceDemoDialog, kPlaceScreenCentre)},
        {"room to the right, nearest the centre",
         kPlaceScreen,
         {QRect(100, 300, 500, 400)},
         QSize(500, 400),
         QRect(QPoint(600, PlaceCentredOn(QSize(500, 400), kPlaceScreenCentre).top()), QSize(500, 400))},
        {"room to the left",
         kPlaceScreen,
         {QRect(700, 200, 500, 600)},
         QSize(500, 400),
         QRect(QPoint(200, PlaceCentredOn(QSize(500, 400), kPlaceScreenCentre).top()), QSize(500, 400))},
        {"room below only",
         kPlaceScreen,
         {QRect(0, 0, 1280, 500)},
         QSize(400, 300),
         QRect(QPoint(PlaceCentredOn(QSize(400, 300), kPlaceScreenCentre).left(), 500), QSize(400, 300))},
        {"room above only, on a screen with a panel at the top",
         QRect(0, 30, 1280, 994),
         {QRect(0, 600, 1280, 424)},
         QSize(400, 300),
         QRect(QPoint(PlaceCentredOn(QSize(400, 300), kPlaceScreenCentre).left(), 300), QSize(400, 300))},
        {"two open: the side neither covers",
         kPlaceScreen,
         {QRect(0, 0, 640, 1024), QRect(640, 0, 640, 500)},
         QSize(600, 400),
         QRect(QPoint(640, 500), QSize(600, 400))},
        {"Manual Page centred, no room beside it: the least of it covered",
         kPlaceScreen,
         {manualCentred},
         kPlaceDemoDialog,
         QRect()},
        {"three open around the centre",
         kPlaceScreen,
         {manualCentred, QRect(0, 0, 500, 420), QRect(800, 640, 480, 384)},
         kPlaceDemoDialog,
         QRect()},
        {"a second screen to the right",
         QRect(1280, 0, 1024, 768),
         {QRect(1400, 100, 600, 500)},
         QSize(500, 400),
         QRect()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect place = LeastCoveringPlace(c.available, c.frames, c.size, kPlaceScreenCentre);
        EXPECT_EQ(place.size(), c.size);
        EXPECT_TRUE(c.available.contains(place)) << place.x() << ", " << place.y();
        if (!c.expected.isNull()) {
            EXPECT_EQ(place, c.expected);
            EXPECT_EQ(CoveredArea(place, c.frames), 0);
        }
        const QPoint preferred = PlaceCentredOn(c.size, kPlaceScreenCentre).center();
        const testsupport::BestModelessPlace best =
            testsupport::SearchEveryModelessPlace(c.available, c.frames, c.size, preferred);
        EXPECT_EQ(CoveredArea(place, c.frames), best.least);
        EXPECT_EQ(testsupport::SquaredDistance(place.center(), preferred), best.distance);
    }
}

// Where the screen has no room beside the open windows, of the places that
// cover about the least (half as much again at most) the one that hides the least
// of their controls wins; a corner clear of controls that covers much more is
// not taken.
TEST(ModelessPlace, OfThePlacesCoveringAboutTheLeastTheOneHidingTheLeastOfTheControlsWins) {
    // Manual Page centred as on the screen scripts/run gives, with its buttons:
    // Send and Abort at the bottom left, Close at the bottom right, Back at the
    // top right, the keypad at the left.
    const QRect manual = PlaceCentredOn(kPlaceManualPage, kPlaceScreenCentre);
    const auto in = [&manual](int x, int y, int width, int height) {
        return QRect(manual.topLeft() + QPoint(x, y), QSize(width, height));
    };
    const QRect close = in(408, 370, 105, 25);
    const QRect send = in(12, 370, 105, 25);
    const QRect abort = in(126, 370, 105, 25);
    const QRect back = in(358, 60, 70, 25);
    std::vector<QRect> manualButtons = {send, abort, close, back};
    for (int key = 0; key < 16; ++key)
        manualButtons.push_back(in(12 + key % 4 * 68, 95 + key / 4 * 37, 63, 32));
    // Every control of Manual Page a dispatcher acts on, as the window lays them
    // out below its title bar: each format tab, the code field with Clear and
    // Back, the keypad, the steering combo boxes, the unit alias list and its
    // button, the status field and its Clear, Send, Abort and Close.
    const auto content = [&in](int x, int y, int width, int height) {
        return in(x + 2, y + 30, width, height);
    };
    const QRect custom = content(12, 9, 70, 26);
    const QRect vantu = content(82, 9, 70, 26);
    const QRect status = content(72, 256, 203, 25);
    std::vector<QRect> manualControls = {custom,
                                         vantu,
                                         content(152, 9, 80, 26),
                                         content(232, 9, 69, 26),
                                         content(301, 9, 68, 26),
                                         content(369, 9, 80, 26),
                                         content(449, 9, 64, 26),
                                         content(482, 9, 16, 28),
                                         content(497, 9, 16, 28),
                                         content(12, 46, 263, 25),
                                         content(282, 46, 70, 25),
                                         content(359, 46, 70, 25),
                                         content(389, 95, 114, 23),
                                         content(389, 126, 114, 23),
                                         content(305, 215, 198, 77),
                                         content(305, 298, 105, 23),
                                         status,
                                         content(205, 294, 70, 25),
                                         content(12, 340, 105, 25),
                                         content(126, 340, 105, 25),
                                         content(408, 340, 105, 25)};
    for (int key = 0; key < 16; ++key)
        manualControls.push_back(content(12 + key % 4 * 68, 81 + key / 4 * 37, 63, 32));
    // A window off the centre: its bottom right corner covers the least, its
    // top right one a fifth more, its left ones more than half as much again.
    const QRect offCentre(300, 250, 600, 500);
    const QRect lowerRight(820, 700, 60, 30);
    const QRect upperRight(820, 280, 60, 30);
    const QSize window(500, 400);
    const struct {
        const char* name;
        std::vector<QRect> frames;
        std::vector<QRect> controls;
        QSize size;
        QRect expected;                   // null: only as good as every place tried one by one
        int hidden;                       // controls covered, wholly or in part
        std::vector<QRect> inSight = {};  // controls the place leaves whole in sight
    } cases[] = {
        {"Close and Back in the corners Manual Page is covered the least at: a corner hiding none of its "
         "buttons (given its buttons alone: the corner of its first format tabs)",
         {manual},
         manualButtons,
         kPlaceDemoDialog,
         QRect(QPoint(0, 0), kPlaceDemoDialog),
         0},
        {"Manual Page with every control: a corner leaving its first format tabs, Custom and Vantu II, and "
         "its status field in sight",
         {manual},
         manualControls,
         kPlaceDemoDialog,
         QRect(),
         -1,
         {custom, vantu, status}},
        {"a button in the corner covered the least: the other right corner, a fifth more covered",
         {offCentre},
         {lowerRight},
         window,
         QRect(QPoint(780, 0), window),
         0},
        {"buttons in both right corners: the least covered of them",
         {offCentre},
         {lowerRight, upperRight},
         window,
         QRect(QPoint(780, 624), window),
         1},
        {"two small buttons rather than one wide one",
         {offCentre},
         {QRect(800, 700, 99, 30), QRect(860, 260, 12, 20), QRect(875, 260, 12, 20)},
         window,
         QRect(QPoint(780, 0), window),
         2},
        {"no buttons: the least covered", {offCentre}, {}, window, QRect(QPoint(780, 624), window), 0},
        {"two windows, buttons on both",
         {manual, QRect(0, 0, 500, 420)},
         {close, back, send, QRect(400, 380, 90, 30), QRect(20, 380, 90, 30)},
         kPlaceDemoDialog,
         QRect(),
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect place =
            LeastCoveringPlace(kPlaceScreen, c.frames, c.size, kPlaceScreenCentre, c.controls);
        EXPECT_TRUE(kPlaceScreen.contains(place)) << place.x() << ", " << place.y();
        if (!c.expected.isNull()) {
            EXPECT_EQ(place, c.expected);
        }
        if (c.hidden >= 0) {
            EXPECT_EQ(HiddenControlCount(place, c.controls), c.hidden);
        }
        for (const QRect& shown : c.inSight)
            EXPECT_FALSE(place.intersects(shown)) << shown.x() << ", " << shown.y();
        const QPoint preferred = PlaceCentredOn(c.size, kPlaceScreenCentre).center();
        const testsupport::BestModelessPlace best =
            testsupport::SearchEveryModelessPlace(kPlaceScreen, c.frames, c.size, preferred, c.controls);
        EXPECT_EQ(CoveredArea(place, c.controls), best.controls);
        EXPECT_EQ(CoveredArea(place, c.frames), best.covered);
        EXPECT_EQ(testsupport::SquaredDistance(place.center(), preferred), best.distance);
    }
}

TEST(ModelessPlace, AWindowLargerThanTheScreenOpensAtItsTopLeftCorner) {
    const QRect available(0, 30, 800, 570);
    EXPECT_EQ(LeastCoveringPlace(available, {}, QSize(900, 700), QPoint(400, 300)).topLeft(), QPoint(0, 30));
    // Wider only: at the left edge, centred from top to bottom.
    const QRect wide = LeastCoveringPlace(available, {}, QSize(900, 300), QPoint(400, 315));
    EXPECT_EQ(wide.left(), 0);
    EXPECT_EQ(wide.center().y(), PlaceCentredOn(QSize(900, 300), QPoint(400, 315)).center().y());
}

TEST(ModelessPlace, CoveredAreaSumsThePartOfEachFrame) {
    const std::vector<QRect> frames = {QRect(0, 0, 100, 100), QRect(50, 50, 100, 100),
                                       QRect(500, 500, 10, 10)};
    EXPECT_EQ(CoveredArea(QRect(0, 0, 100, 100), frames), 100 * 100 + 50 * 50);
    EXPECT_EQ(CoveredArea(QRect(100, 0, 50, 50), frames), 0);  // touching edges cover nothing
    EXPECT_EQ(CoveredArea(QRect(200, 200, 10, 10), frames), 0);
}

}  // namespace
