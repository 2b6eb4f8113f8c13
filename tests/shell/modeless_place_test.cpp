#include "shell/modeless_place.h"

#include "tests/shell/modeless_place_search.h"

#include <gtest/gtest.h>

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
