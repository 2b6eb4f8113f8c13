#include "shell/page_focus.h"

#include <gtest/gtest.h>

namespace {

using pagefocus::ChooseFocusTarget;

// Objects of 40 x 40 pixels at the given top-left corners.
QList<QRect> Boxes(std::initializer_list<QPoint> corners) {
    QList<QRect> rects;
    for (QPoint c : corners)
        rects.append(QRect(c, QSize(40, 40)));
    return rects;
}

TEST(MoveFocus, CentreTruncatesHalvesOfWindowsEdges) {
    EXPECT_EQ(pagefocus::WindowCentre(QRect(0, 0, 41, 41)), QPoint(20, 20));
    EXPECT_EQ(pagefocus::WindowCentre(QRect(-11, -11, 10, 10)), QPoint(-6, -6));
}

TEST(MoveFocus, ChoosesTheNearestCentreStrictlyInTheArrowsDirection) {
    //  A(0,0)   B(100,0)
    //  C(0,100) D(100,100)   focus on A, B, C or D
    const QList<QRect> grid = Boxes({{0, 0}, {100, 0}, {0, 100}, {100, 100}});
    const struct {
        qsizetype focused;
        int key;
        std::optional<qsizetype> expected;
    } cases[] = {
        {0, Qt::Key_Right, 1},         {0, Qt::Key_Down, 2},  {0, Qt::Key_Left, std::nullopt},
        {0, Qt::Key_Up, std::nullopt}, {3, Qt::Key_Left, 2},  {3, Qt::Key_Up, 1},
        {1, Qt::Key_Down, 3},          {2, Qt::Key_Right, 3}, {0, Qt::Key_Tab, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseFocusTarget(grid, grid[c.focused], c.key), c.expected)
            << "focus " << c.focused << " key " << c.key;
}

TEST(MoveFocus, ObjectStraightAboveWinsOverANearerLevelOne) {
    // Focus at (100,100); an object level with it 30 px to the left is
    // nearer but not above; the one 200 px straight above is reached by Up.
    const QList<QRect> rects = Boxes({{100, 100}, {70, 100}, {100, -100}});
    EXPECT_EQ(ChooseFocusTarget(rects, rects[0], Qt::Key_Up), 2);
    EXPECT_EQ(ChooseFocusTarget(rects, rects[0], Qt::Key_Left), 1);
}

TEST(MoveFocus, EqualDistancesGoToTheEarlierObject) {
    // Two objects to the right, one 50 px lower and one 50 px higher: equally far.
    const QRect focus(QPoint(0, 0), QSize(40, 40));
    const QList<QRect> lowerFirst = Boxes({{100, 50}, {100, -50}}) + QList<QRect>{focus};
    const QList<QRect> higherFirst = Boxes({{100, -50}, {100, 50}}) + QList<QRect>{focus};
    EXPECT_EQ(ChooseFocusTarget(lowerFirst, focus, Qt::Key_Right), 0);
    EXPECT_EQ(ChooseFocusTarget(higherFirst, focus, Qt::Key_Right), 0);
}

TEST(MoveFocus, NothingOnAPageWithFewerThanTwoObjects) {
    const QList<QRect> one = Boxes({{100, 0}});
    EXPECT_EQ(ChooseFocusTarget(one, QRect(0, 0, 40, 40), Qt::Key_Right), std::nullopt);
    EXPECT_EQ(ChooseFocusTarget({}, QRect(0, 0, 40, 40), Qt::Key_Right), std::nullopt);
}

TEST(MoveFocus, TheFocusedObjectItselfIsNeverACandidate) {
    // Same centre: neither strictly left nor right.
    const QList<QRect> rects = Boxes({{0, 0}, {0, 0}});
    EXPECT_EQ(ChooseFocusTarget(rects, rects[0], Qt::Key_Left), std::nullopt);
    EXPECT_EQ(ChooseFocusTarget(rects, rects[0], Qt::Key_Down), std::nullopt);
}

}  // namespace
