// The resize handles of a view: shown only while enabled, dragged with the
// real mouse they resize the view live and never below its minimum, a press
// marks the configuration modified, and the end of a drag reports the size.

#include "pageobjects/ui/view_resize_grip.h"
#include "tests/pageobjects/ui/window_input.h"
#include "tests/support/shell_fakes.h"

#include <gtest/gtest.h>

#include <QtWidgets/QApplication>

using pageobjects::ViewResizeGrip;

namespace {

class ResizeGripTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(400, 300);
        view = new QWidget(&window);
        view->setGeometry(20, 20, 100, 80);
        grip = new ViewResizeGrip(view);
        grip->SetMinimumSize([] { return QSize(60, 50); });
        grip->SetOnResized([this](QSize size) { reported.push_back(size); });
        window.show();
        QApplication::processEvents();
    }
    void TearDown() override { windowinput::ReleaseHeldButton(&window); }

    // Drags a handle from its centre by delta with the real mouse.
    void Drag(ViewResizeGrip::Handle handle, QPoint delta) {
        QWidget* w = grip->HandleWidget(handle);
        const QPoint from = w->rect().center();
        windowinput::Press(w, from);
        // Moves are given in the handle's coordinates at the press: the handle moves with the view.
        const QPoint inWindow = windowinput::InWindow(w, from);
        QTest::mouseMove(window.windowHandle(), inWindow + delta / 2);
        QTest::mouseMove(window.windowHandle(), inWindow + delta);
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, inWindow + delta);
        QApplication::processEvents();
    }

    testsupport::RecordingDocument document;
    QWidget window;
    QWidget* view = nullptr;
    ViewResizeGrip* grip = nullptr;
    std::vector<QSize> reported;
};

TEST_F(ResizeGripTest, HandlesShowOnlyWhileEnabledAndFollowTheEdges) {
    for (int n = 0; n < ViewResizeGrip::kHandleCount; ++n)
        EXPECT_FALSE(grip->HandleWidget(static_cast<ViewResizeGrip::Handle>(n))->isVisible());
    EXPECT_TRUE(grip->SetEnabled(true));
    EXPECT_FALSE(grip->SetEnabled(true));  // no change
    QWidget* corner = grip->HandleWidget(ViewResizeGrip::kCorner);
    EXPECT_TRUE(corner->isVisible());
    EXPECT_EQ(corner->geometry().bottomRight(), QPoint(99, 79));
    EXPECT_EQ(grip->HandleWidget(ViewResizeGrip::kRightEdge)->geometry().right(), 99);
    // A child added later stays under the handles.
    auto* child = new QWidget(view);
    child->setGeometry(view->rect());
    child->show();
    EXPECT_EQ(view->childAt(QPoint(98, 40)), grip->HandleWidget(ViewResizeGrip::kRightEdge));
    view->resize(150, 90);
    EXPECT_EQ(corner->geometry().bottomRight(), QPoint(149, 89));
    EXPECT_TRUE(grip->SetEnabled(false));
    EXPECT_FALSE(corner->isVisible());
    EXPECT_EQ(document.marks, 0);
}

TEST_F(ResizeGripTest, DraggingResizesWithinTheMinimumAndReportsTheSize) {
    grip->SetEnabled(true);
    struct Case {
        ViewResizeGrip::Handle handle;
        QPoint delta;
        QSize expected;
    };
    const Case cases[] = {
        {ViewResizeGrip::kCorner, {40, 30}, {140, 110}},
        {ViewResizeGrip::kRightEdge, {-20, 25}, {120, 110}},   // width only
        {ViewResizeGrip::kBottomEdge, {33, -10}, {120, 100}},  // height only
        {ViewResizeGrip::kCorner, {-200, -200}, {60, 50}},     // held at the minimum
    };
    for (const Case& c : cases) {
        Drag(c.handle, c.delta);
        EXPECT_EQ(view->size(), c.expected) << c.handle;
        EXPECT_EQ(view->pos(), QPoint(20, 20));
        ASSERT_FALSE(reported.empty());
        EXPECT_EQ(reported.back(), c.expected);
    }
    EXPECT_EQ(reported.size(), 4u);
    EXPECT_EQ(document.marks, 4);  // every press on the border

    // A press and release without a move marks the layout but reports no size.
    Drag(ViewResizeGrip::kCorner, {0, 0});
    EXPECT_EQ(reported.size(), 4u);
    EXPECT_EQ(document.marks, 5);
}

}  // namespace
