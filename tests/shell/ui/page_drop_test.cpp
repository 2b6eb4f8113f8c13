/*
 * Sends drag events straight to a page widget and checks where a dragged object would land, what
 * the feedback rectangle shows and when a drag is refused. The fixture puts the object on a source
 * page; a test wraps it in mime data and passes it to the target page, where a full drag goes
 * through Enter, Over and Drop in that order. The page's drop target holds the rectangle and the
 * snapped position between the calls, and an accepted drop reaches the recording document, which
 * moves the object.
 */
#include "page_test_support.h"

#include "foundation/text_lines.h"
#include "shell/page_drag_data.h"
#include "shell/page_object_drag.h"

#include <QtGui/QDragEnterEvent>
#include <QtWidgets/QApplication>

namespace {

// Two pages side by side in one window; the object stands on the left one.
class PageDropTest : public PageUiTest {
protected:
    // The base goes first: it creates the scaler from which the object takes its size when
    // constructed.
    void SetUp() override {
        PageUiTest::SetUp();
        window.resize(800, 400);
        source = new ResourcePage(&window, "source");
        target = new ResourcePage(&window, "target");
        source->setGeometry(0, 0, 400, 400);
        target->setGeometry(400, 0, 400, 400);
        source->SetDocument(&doc);
        target->SetDocument(&doc);
        source->show();
        target->show();
        object = new PlainPageObject(source);
        source->AddObject(object);
        object->SetLogicalPosition(QPoint(0, 0));
        window.show();
    }
    // The pages go while the scaler still exists. Deleting them here also takes them out of the
    // window's children, so the window does not delete them again, and the object goes with the
    // page that is its parent at the time.
    void TearDown() override {
        delete source;
        delete target;
        PageUiTest::TearDown();
    }

    // True only when the page both accepts the drag and answers with a move. Points are in the
    // target's coordinates, and sendEvent returns after the handling, so the effects can be
    // checked at once.
    bool Enter(const QMimeData* mime, QPoint at) {
        QDragEnterEvent e(at, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
        return e.isAccepted() && e.dropAction() == Qt::MoveAction;
    }
    bool Over(const QMimeData* mime, QPoint at) {
        QDragMoveEvent e(at, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
        return e.isAccepted();
    }
    bool Drop(const QMimeData* mime, QPoint at) {
        QDropEvent e(at, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
        return e.isAccepted();
    }

    MovingDoc doc;
    QWidget window;
    ResourcePage* source = nullptr;
    ResourcePage* target = nullptr;
    PlainPageObject* object = nullptr;
};

TEST_F(PageDropTest, ObjectDraggedToAnotherPageLandsAtTheSnappedPosition) {
    shell::PageObjectMimeData mime({object, source, nullptr});
    COlePageDropTarget& drop = target->DropTarget();

    // Entering away from the object's rectangle: its corner 9 pixels up and
    // left of the mouse; the position snapped to the 2 mm grid.
    ASSERT_TRUE(Enter(&mime, QPoint(100, 100)));
    EXPECT_TRUE(drop.IsRectShown());
    EXPECT_EQ(drop.FeedbackRect(), QRect(91, 91, 48, 43));
    // 91 pixels are 22.75 mm across (4 pixels per mm) and 21.3 mm down (1024 / 240 pixels per mm),
    // which gives 22 and 20 on the grid. The rectangle itself is not yet snapped.
    EXPECT_EQ(drop.DropPosition(), QPoint(22, 20));
    EXPECT_EQ(drop.DrawCount(), 1);

    // Over another point: the corner keeps the grab offset (9, 9) and snaps.
    ASSERT_TRUE(Over(&mime, QPoint(140, 120)));
    // 140 - 9 = 131 pixels is 32.75 mm, snapped to 32; 120 - 9 = 111 pixels is 26.02 mm, snapped
    // to 26. The rectangle now follows the snapped position: 32 * 4 = 128 and 26 * 1024 / 240 =
    // 110.9, shown as 111.
    EXPECT_EQ(drop.DropPosition(), QPoint(32, 26));
    EXPECT_EQ(drop.FeedbackRect(), QRect(128, 111, 48, 43));
    EXPECT_EQ(drop.DrawCount(), 2);
    // The same point again: accepted without drawing.
    ASSERT_TRUE(Over(&mime, QPoint(140, 120)));
    EXPECT_EQ(drop.DrawCount(), 2);

    ASSERT_TRUE(Drop(&mime, QPoint(140, 120)));
    ASSERT_EQ(doc.drops.size(), 1u);
    EXPECT_EQ(doc.drops[0].object, object);
    EXPECT_EQ(doc.drops[0].target, target);
    EXPECT_EQ(doc.drops[0].source, source);
    EXPECT_EQ(doc.drops[0].at, QPoint(32, 26));
    EXPECT_FALSE(drop.IsRectShown());
    // The object stands where the rectangle showed it.
    EXPECT_EQ(object->parentWidget(), target);
    EXPECT_TRUE(target->HasObject(object));
    EXPECT_FALSE(source->HasObject(object));
    EXPECT_EQ(object->pos(), QPoint(128, 111));
    EXPECT_EQ(object->GetLogicalPosition(), QPoint(32, 26));
}

TEST_F(PageDropTest, DragsNotFromThisProcessOrOfDeadObjectsAreRefused) {
    const QByteArray valid =
        shell::PageObjectMimeData({object, source, nullptr}).data(shell::PageObjectsMimeType());

    // Data with another process's stamp.
    QByteArray otherProcess = valid;
    // One flipped bit leaves the rest of the data as a real drag has it, so the refusal comes from
    // this byte alone.
    otherProcess[3] = static_cast<char>(otherProcess[3] ^ 0x20);
    QMimeData foreign;
    foreign.setData(shell::PageObjectsMimeType(), otherProcess);
    EXPECT_FALSE(Enter(&foreign, QPoint(50, 50)));
    EXPECT_FALSE(Over(&foreign, QPoint(60, 60)));
    EXPECT_FALSE(Drop(&foreign, QPoint(60, 60)));

    // Addresses, the way the format carried them once.
    QMimeData addresses;
    const quintptr raw[3] = {quintptr(object), quintptr(source), quintptr(&doc)};
    addresses.setData(shell::PageObjectsMimeType(),
                      QByteArray(reinterpret_cast<const char*>(raw), sizeof raw));
    EXPECT_FALSE(Enter(&addresses, QPoint(50, 50)));

    // Other formats.
    QMimeData text;
    text.setText("VelkPageObjects");
    EXPECT_FALSE(Enter(&text, QPoint(50, 50)));

    // The object was destroyed after its drag started.
    auto* doomed = new PlainPageObject(source);
    source->AddObject(doomed);
    shell::PageObjectMimeData late({doomed, source, nullptr});
    // The data outlives its object, so the page must find out that the object is gone rather than
    // follow a pointer to it.
    delete doomed;
    EXPECT_FALSE(Enter(&late, QPoint(50, 50)));

    // The object is not on the page the data names.
    shell::PageObjectMimeData wrongPage({object, target, nullptr});
    EXPECT_FALSE(Enter(&wrongPage, QPoint(50, 50)));

    EXPECT_EQ(target->DropTarget().DrawCount(), 0);
    EXPECT_TRUE(doc.drops.empty());
}

TEST_F(PageDropTest, PageThatTakesNoDropsAnswersNoneAndDrawsNothing) {
    target->SetFlags(0);
    shell::PageObjectMimeData mime({object, source, nullptr});
    EXPECT_FALSE(Enter(&mime, QPoint(100, 100)));
    EXPECT_FALSE(Over(&mime, QPoint(120, 100)));
    EXPECT_FALSE(Drop(&mime, QPoint(120, 100)));
    EXPECT_EQ(target->DropTarget().DrawCount(), 0);
    EXPECT_FALSE(target->DropTarget().IsRectShown());
    EXPECT_TRUE(doc.drops.empty());
}

TEST_F(PageDropTest, LeavingErasesAndADropWithoutRectangleIsRefused) {
    shell::PageObjectMimeData mime({object, source, nullptr});
    ASSERT_TRUE(Enter(&mime, QPoint(100, 100)));
    QDragLeaveEvent leave;
    QApplication::sendEvent(target, &leave);
    EXPECT_FALSE(target->DropTarget().IsRectShown());
    // A drop needs the rectangle of an earlier accepted enter; leaving has taken it away, so the
    // same data at the same point is now refused.
    EXPECT_FALSE(Drop(&mime, QPoint(100, 100)));
    EXPECT_TRUE(doc.drops.empty());
    // A point outside the page is refused.
    ASSERT_TRUE(Enter(&mime, QPoint(100, 100)));
    EXPECT_FALSE(Over(&mime, QPoint(500, 100)));
}

TEST_F(PageDropTest, ObjectFromAHalfZoomPageShowsTwiceItsSize) {
    source->SetZoom(50);
    object->RecalcLayout();
    ASSERT_EQ(object->size(), QSize(24, 21));
    shell::PageObjectMimeData mime({object, source, nullptr});
    ASSERT_TRUE(Enter(&mime, QPoint(100, 100)));
    // Twice the 21-pixel height would be 42; the expected 43 is the default height at the target's
    // zoom, not a doubling of pixels.
    EXPECT_EQ(target->DropTarget().FeedbackRect().size(), QSize(48, 43));
}

TEST_F(PageDropTest, ZoomAndGridOfZeroFromAFileStillConvertAndSnap) {
    scaler->SetGridSize(0);  // clamped to 1 mm
    StringListLineReader file(QStringList{"target", "ZOOM 0"});
    target->ReadHeader(file);  // clamped to 30 percent
    shell::PageObjectMimeData mime({object, source, nullptr});
    ASSERT_TRUE(Enter(&mime, QPoint(100, 100)));
    ASSERT_TRUE(Over(&mime, QPoint(150, 130)));
    // At zoom 30 a millimetre is 1.2 pixels across and 1.28 down: 141 / 1.2 = 117.5 and 121 / 1.28
    // = 94.5, rounded to 118 and 95.
    ASSERT_TRUE(Drop(&mime, QPoint(150, 130)));
    ASSERT_EQ(doc.drops.size(), 1u);
    // (141, 121) pixels at zoom 30 on this screen, on the 1 mm grid.
    EXPECT_EQ(doc.drops[0].at, QPoint(118, 95));
}

TEST_F(PageDropTest, EnteringInsideTheObjectsRectangleKeepsItsCorner) {
    // A drag within the same page starts over the object itself.
    source->DropTarget();
    shell::PageObjectMimeData mime({object, source, nullptr});
    // Built by hand because Enter sends to the target page, and this drag stays on the source.
    QDragEnterEvent e(QPoint(10, 10), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(source, &e);
    ASSERT_TRUE(e.isAccepted());
    EXPECT_EQ(source->DropTarget().FeedbackRect(), QRect(1, 1, 48, 43));
    EXPECT_EQ(source->DropTarget().DropPosition(), QPoint(0, 0));
}

}  // namespace
