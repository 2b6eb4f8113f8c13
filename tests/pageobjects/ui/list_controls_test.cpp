/*
 * Drives a list control, its sort header and a text sorter with Qt mouse, key and help events,
 * then compares texts, colours, posted messages and pixels with expected values. ListTest places
 * the list in a shown parent window that records the messages reaching it. SortTest builds on that
 * with a header, a hidden key column and a click handler that sorts first and moves the arrow
 * afterwards. The last test needs neither fixture and sorts a bare ListCtrl. Several checks depend
 * on the column widths set in ListTest::SetUp, so changing those moves the expected coordinates.
 */
#include "pageobjects/dialog_control_rules.h"
#include "pageobjects/ui/ex_list_ctrl.h"
#include "pageobjects/ui/sort_header_ctrl.h"
#include "pageobjects/ui/sort_list_by_text.h"
#include "shell/ui/color_ref.h"
#include "tests/pageobjects/qt_geometry_print.h"
#include "tests/pageobjects/ui/message_recorder.h"
#include "tests/pageobjects/ui/pixel_probe.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtGui/QHelpEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QToolTip>

using ListControlsEntry = MessageRecorder::Entry;
using ListControlsEntries = std::vector<ListControlsEntry>;

namespace {

constexpr unsigned kNotify = WM_SPEEDDIAL_LIST_NOTIFY;

// The list is created with m_parent as its parent and is not deleted here, since a Qt parent
// deletes its children. Control id 1208 comes back as the second value of each expected message
// entry.
class ListTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_parent.resize(420, 260);
        m_list = new ExCListCtrl(&m_parent);
        m_list->setControlId(1208);
        m_list->setGeometry(10, 10, 300, 200);
        m_list->SetToolTipsEnabled(true);
        m_list->SetNotifyMessage(kNotify);
        // Widths of 80, 90 and 200 start the columns at x = 0, 80 and 170. Tests use these numbers
        // directly, and the total of 370 exceeds the list's width of 300.
        m_list->InsertColumn(0, QStringLiteral("Name"), 80);
        m_list->InsertColumn(1, QStringLiteral("Number"), 90);
        m_list->InsertColumn(2, QStringLiteral("Note"), 200);  // reaches beyond the viewport
        m_parent.show();
        m_parent.activateWindow();
        // The key and focus tests need an active window, so a window that never becomes active
        // fails here.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_parent));
    }

    void addRow(const QString& name, const QString& number, const QString& note = {}, quintptr data = 0) {
        // InsertItem returns the row where the item landed, which in a sorted list can differ from
        // the index asked for. The other columns must be filled through that result.
        const int row = m_list->InsertItem(m_list->GetItemCount(), name, data);
        m_list->SetItemText(row, 1, number);
        m_list->SetItemText(row, 2, note);
    }
    // The middle of the cell in row and column, in viewport coordinates.
    QPoint cellCentre(int row, int column) const {
        const QRect bounds = m_list->GetItemBounds(row);
        int left = bounds.left();
        // Adding the widths of the lower-numbered columns gives the left edge only while the
        // columns stand in index order.
        for (int c = 0; c < column; ++c)
            left += m_list->GetColumnWidth(c);
        // The point is ten pixels in from the cell's left edge and half way down the row: column 1
        // gives x = 90 when the row starts at 0.
        return QPoint(left + 10, bounds.center().y());
    }
    // Sends the help event straight to the viewport, so its handler has run before the visible tip
    // is read. Gives a null string when no tip is showing.
    QString tipAt(const QPoint& point) {
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, point, m_list->viewport()->mapToGlobal(point));
        QApplication::sendEvent(m_list->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    MessageRecorder m_parent;
    ExCListCtrl* m_list = nullptr;
};

}  // namespace

TEST_F(ListTest, CellHitTestAtColumnBordersAndTheViewportEdge) {
    addRow(QStringLiteral("Ada"), QStringLiteral("5551234"), QStringLiteral("night shift"));
    addRow(QStringLiteral("Bo"), QStringLiteral("5559876"));
    const QRect row1 = m_list->GetItemBounds(1);
    QRect cell;
    int column = -1;

    // The line between columns 1 and 2 belongs to column 1.
    EXPECT_EQ(m_list->HitTestCell(QPoint(80 + 90, row1.center().y()), &cell, &column), 1);
    EXPECT_EQ(column, 1);
    // The reported cell spans x = 80 to 169, so the border point x = 170 counts as column 1
    // although it lies just outside this rectangle. Column 2 is hit from x = 171.
    EXPECT_EQ(cell, QRect(80, row1.top(), 90, row1.height()));
    EXPECT_EQ(m_list->HitTestCell(QPoint(80 + 90 + 1, row1.center().y()), &cell, &column), 1);
    EXPECT_EQ(column, 2);
    // The last column reaches beyond the viewport: its cell ends at the viewport's edge.
    EXPECT_EQ(cell.right(), m_list->viewport()->width() - 1);

    // x = 5 lies in column 0, so the hit gives the id built from row 1 and column 0. A point on no
    // row gives -1 instead of an id.
    EXPECT_EQ(m_list->ToolHitTest(QPoint(5, row1.center().y())), pageobjects::CellToolId(1, 0));
    EXPECT_EQ(m_list->ToolHitTest(QPoint(5, row1.bottom() + 40)), -1);  // below the last row
}

TEST_F(ListTest, ToolTipShowsTheCellTextCutTo79Characters) {
    // Two different halves show which end is cut: the first 79 characters are 50 x and 29 y.
    const QString hundred = QString(50, u'x') + QString(50, u'y');
    addRow(QStringLiteral("Ada"), hundred);
    addRow(QStringLiteral("Bo"), QStringLiteral("5559876"));
    addRow(QStringLiteral("Cy"), QStringLiteral("x"), QStringLiteral("cell 3, 2"));
    EXPECT_EQ(tipAt(cellCentre(0, 1)), hundred.left(79));
    EXPECT_EQ(tipAt(cellCentre(1, 0)), QStringLiteral("Bo"));  // another cell, another tip
    EXPECT_EQ(m_list->ToolTipText(3075), QString());           // row 3 does not exist: empty
    EXPECT_EQ(m_list->ToolTipText(pageobjects::CellToolId(2, 2)), QStringLiteral("cell 3, 2"));
    // Comparing with QString() also accepts an empty string that is not null, so isNull is the
    // stricter check.
    EXPECT_TRUE(m_list->ToolTipText(0).isNull());

    m_list->SetToolTipsEnabled(false);
    // Rules out just this cell's text, because a tip from an earlier call may still be on show.
    EXPECT_NE(tipAt(cellCentre(2, 0)), QStringLiteral("Cy"));
}

TEST_F(ListTest, ClicksAndKeysArePostedToTheParentAfterTheSelectionMoved) {
    for (const char* name : {"Ada", "Bo", "Cy"})
        addRow(QString::fromLatin1(name), QStringLiteral("1"));
    // Empties the recorder, so that later comparisons see nothing left over from the set-up.
    m_parent.take();
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, cellCentre(1, 0));
    // The selection has already moved while the message is still waiting, so a parent that handles
    // the message reads the new row. The check with takeArrived must come before take, which
    // collects the posted message.
    EXPECT_EQ(m_list->GetSelectedRow(), 1);
    EXPECT_TRUE(m_parent.takeArrived().empty());  // posted, not sent
    EXPECT_EQ(m_parent.take(), (ListControlsEntries{{kNotify, 1208}}));

    QTest::keyClick(m_list, Qt::Key_Down);
    EXPECT_EQ(m_list->GetSelectedRow(), 2);
    EXPECT_EQ(m_parent.take(), (ListControlsEntries{{kNotify, 1208}}));

    m_list->SetNotifyMessage(0);  // none set: nothing posted
    QTest::keyClick(m_list, Qt::Key_Up);
    EXPECT_TRUE(m_parent.take().empty());
}

TEST_F(ListTest, RowColoursStayAtTheirPositionWhenRowsAreInsertedSortedAndResorted) {
    // With a sorted order the text decides the row, not the index passed: alpha asks for 5 and
    // gets 0, Zulu asks for 0 and gets 2. Zulu landing after mike also shows that case is ignored.
    m_list->SetInsertOrder(ListCtrl::InsertOrder::SortAscending);
    // A ColorRef keeps red in its lowest byte, the reverse of the usual RRGGBB notation.
    const ColorRef red = 0x0000FF, green = 0x00FF00;
    EXPECT_EQ(m_list->InsertItem(0, QStringLiteral("mike")), 0);
    ASSERT_TRUE(m_list->SetItemBackColor(0, red));
    EXPECT_EQ(m_list->InsertItem(5, QStringLiteral("alpha")), 0);  // sorted in front
    EXPECT_EQ(m_list->InsertItem(0, QStringLiteral("Zulu")), 2);

    ColorRef colour = 0;
    ASSERT_TRUE(m_list->GetItemBackColor(1, &colour));
    EXPECT_EQ(colour, red);  // mike's colour moved down with mike
    EXPECT_EQ(m_list->GetItemText(1, 0), QStringLiteral("mike"));
    EXPECT_FALSE(m_list->SetItemBackColor(3, green));  // the row count is outside
    EXPECT_FALSE(m_list->GetItemBackColor(-1, &colour));
    EXPECT_EQ(colour, red);  // untouched

    const QImage before = Snapshot(m_list->viewport());
    // x = 150 falls in column 1, which has no text in these rows, so the pixel shows the row's
    // background and proves that the colour reaches past the first column.
    EXPECT_EQ(QColor(before.pixel(150, m_list->GetItemBounds(1).center().y())), shell::ToQColor(red));

    // A re-sort moves the texts, not the colours.
    {
        SortListByText sorter(m_list, 0);
        sorter.Sort(false);
    }
    EXPECT_EQ(m_list->GetItemText(1, 0), QStringLiteral("mike"));  // Zulu, mike, alpha
    EXPECT_EQ(m_list->GetItemText(0, 0), QStringLiteral("Zulu"));
    ASSERT_TRUE(m_list->GetItemBackColor(1, &colour));
    EXPECT_EQ(colour, red);

    m_list->SetItemTextColor(1, green);
    // Row 1 still has its red background here. The reset has to bring it back to the palette's
    // Base colour.
    m_list->SetItemDefaultColors(1);
    EXPECT_EQ(m_list->GetItemColors(1)->background,
              shell::FromQColor(m_list->palette().color(QPalette::Base)));

    // Colours exist for exactly the rows present: after one of three rows is deleted, row 1 still
    // has them and row 2 has none.
    EXPECT_TRUE(m_list->DeleteItem(0));
    EXPECT_EQ(m_list->GetItemCount(), 2);
    EXPECT_TRUE(m_list->GetItemColors(1).has_value());
    EXPECT_FALSE(m_list->GetItemColors(2).has_value());
    m_list->DeleteAllItems();
    EXPECT_FALSE(m_list->GetItemColors(0).has_value());
}

TEST_F(ListTest, RowsInsertedTogetherLandWhereOneByOneInsertsPutThem) {
    // Gives each row as name/number, where the number is the item's position in its batch. Rows
    // inserted beforehand have no number and read "b/", which tells them apart from equal names in
    // the batch.
    const auto texts = [this] {
        QStringList out;
        for (int row = 0; row < m_list->GetItemCount(); ++row)
            out << m_list->GetItemText(row, 0) + u'/' + m_list->GetItemText(row, 1);
        return out;
    };
    const struct {
        const char* why;
        ListCtrl::InsertOrder order;
        QStringList before;  // inserted one by one first
        QStringList batch;
        QStringList rows;
        // landed[i] is the final row of batch[i] once the whole batch is in, not its row at the
        // moment of insertion. In the first case b, A, a, C, B become A, a, b, B, C, so b lands on
        // 2 and A on 0.
        std::vector<int> landed;
    } cases[] = {
        {"an empty sorted list: equal names keep their order",
         ListCtrl::InsertOrder::SortAscending,
         {},
         {"b", "A", "a", "C", "B"},
         {"A/1", "a/2", "b/0", "B/4", "C/3"},
         {2, 0, 1, 4, 3}},
        {"into rows already there, after the equal ones",
         ListCtrl::InsertOrder::SortAscending,
         {"b", "d"},
         {"e", "B", "a", "D"},
         {"a/2", "b/", "B/1", "d/", "D/3", "e/0"},
         {5, 2, 0, 4}},
        {"a descending list",
         ListCtrl::InsertOrder::SortDescending,
         {"m"},
         {"a", "z", "M"},
         {"z/1", "m/", "M/2", "a/0"},
         {3, 0, 2}},
        {"a list in the order given",
         ListCtrl::InsertOrder::AtIndex,
         {"m"},
         {"z", "a"},
         {"m/", "z/0", "a/1"},
         {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // All cases share one list, so it is emptied before the order changes and no row sorted by
        // the previous rule remains.
        m_list->DeleteAllItems();
        m_list->SetInsertOrder(c.order);
        for (const QString& name : c.before)
            m_list->InsertItem(m_list->GetItemCount(), name);
        // The first row there carries a colour, which stays with it.
        if (!c.before.isEmpty()) {
            ASSERT_TRUE(m_list->SetItemBackColor(0, 0x0000FF));
        }
        std::vector<ListCtrl::NewRow> batch;
        // Item data of 100 + i marks each batch entry, so the check below can follow it to its
        // landed row even where names differ only in case.
        for (int i = 0; i < c.batch.size(); ++i)
            batch.push_back({{c.batch[i], QString::number(i)}, static_cast<quintptr>(100 + i)});
        EXPECT_EQ(m_list->InsertItems(batch), c.landed);
        EXPECT_EQ(texts(), c.rows);
        for (std::size_t i = 0; i < c.landed.size(); ++i)
            EXPECT_EQ(m_list->GetItemData(c.landed[i]), 100 + i);
        ASSERT_EQ(m_list->GetItemColors(m_list->GetItemCount() - 1).has_value(), true);
        EXPECT_FALSE(m_list->GetItemColors(m_list->GetItemCount()).has_value());
        if (!c.before.isEmpty()) {
            // Finds the coloured row by its empty number. In the second case "b/" has moved from
            // row 0 to row 1 because a was inserted in front, and the colour must be found there.
            const int first = static_cast<int>(texts().indexOf(c.before.front() + u'/'));
            ColorRef colour = 0;
            ASSERT_TRUE(m_list->GetItemBackColor(first, &colour));
            EXPECT_EQ(colour, 0x0000FFu);
        }
    }
}

TEST_F(ListTest, SelectedAndFocusedRowsUseTheirOwnColours) {
    addRow(QStringLiteral("Ada"), QStringLiteral("1"));
    addRow(QStringLiteral("Bo"), QStringLiteral("2"));
    m_list->setFocus();
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, cellCentre(1, 0));
    const auto colours = m_list->GetItemColors(1);
    ASSERT_TRUE(colours.has_value());
    const QImage image = Snapshot(m_list->viewport());
    const QRect row = m_list->GetItemBounds(1);
    EXPECT_EQ(QColor(image.pixel(150, row.center().y())), shell::ToQColor(colours->selectedBackground));
    // The row's top left pixel belongs to the frame, while the pixel further in shows the fill.
    EXPECT_EQ(QColor(image.pixel(0, row.top())), shell::ToQColor(colours->selectedFrame));
    // Row 0 is not selected. It can be compared with row 1's normal background because neither row
    // was given a colour of its own.
    EXPECT_EQ(QColor(image.pixel(150, m_list->GetItemBounds(0).center().y())),
              shell::ToQColor(colours->background));
}

// --- sort header and text sorting ------------------------------------------------------

namespace {

// Adds a sort header and four rows whose order differs by name, by number and by hidden key, so
// the resulting order tells which column was used.
class SortTest : public ListTest {
protected:
    void SetUp() override {
        ListTest::SetUp();
        m_header = new SortHeaderCtrl;
        m_header->Attach(m_list);
        EXPECT_EQ(m_list->GetColumnWidth(1), 90);  // the columns keep their widths
        // Width 0 and a hidden section keep this column out of sight, yet its texts can still be
        // set and sorted by.
        m_list->InsertColumn(3, QStringLiteral("hidden key"), 0);
        m_list->header()->hideSection(3);
        int n = 0;
        for (const char* name : {"beta", "Alpha", "alpha", "Gamma"}) {
            addRow(QString::fromLatin1(name), QString::number(4 - n), {}, 1000 + n);
            // The keys are k9, k1, k2 and k3 for beta, Alpha, alpha and Gamma. Row n is the row
            // just added, because this list appends.
            m_list->SetItemText(n, 3, QString::fromLatin1("k%1").arg(n == 0 ? 9 : n));
            ++n;
        }
        // The owner: a click on a heading sorts by that column, turning the direction on a second click.
        QObject::connect(m_header, &QHeaderView::sectionClicked, m_list, [this](int column) {
            // SortedColumn must be read before SetSortArrow changes it below. The same heading
            // turns the direction round, and another heading starts ascending whatever the last
            // direction was.
            m_ascending = column == m_header->SortedColumn() ? !m_ascending : true;
            // A sorter compares the texts it found when it was constructed, so each click needs a
            // new one.
            SortListByText sorter(m_list, column == 1 ? 3 : column);  // "Number" sorts by the hidden key
            sorter.Sort(m_ascending);
            // The arrow goes to the clicked heading, not to the key column. Otherwise a second
            // click on "Number" would not be recognised as a repeat.
            m_header->SetSortArrow(column, m_ascending);
        });
    }
    void clickHeading(int column) {
        // Ten pixels in keeps clear of the section border, where a QHeaderView can take a press as
        // the start of a resize.
        const int x = m_header->sectionViewportPosition(column) + 10;
        QTest::mouseClick(m_header->viewport(), Qt::LeftButton, {}, QPoint(x, m_header->height() / 2));
    }
    QStringList names() const {
        QStringList out;
        for (int r = 0; r < m_list->GetItemCount(); ++r)
            out << m_list->GetItemText(r, 0);
        return out;
    }
    // Every row still carries the item data it was given with its name.
    void expectDataFollowsRows() const {
        // The case-sensitive lookup keeps the two similar names apart: Alpha must carry 1001 and
        // alpha 1002.
        const QStringList original{"beta", "Alpha", "alpha", "Gamma"};
        for (int r = 0; r < m_list->GetItemCount(); ++r)
            EXPECT_EQ(m_list->GetItemData(r), 1000u + quintptr(original.indexOf(m_list->GetItemText(r, 0))));
    }

    SortHeaderCtrl* m_header = nullptr;
    bool m_ascending = true;
};

}  // namespace

TEST_F(SortTest, ClickingHeadingsSortsCaseInsensitivelyAndMovesTheOneArrow) {
    using Arrow = SortHeaderCtrl::Arrow;
    clickHeading(0);
    QStringList got = names();
    ASSERT_EQ(got.size(), 4);
    // Alpha and alpha are equal when case is ignored, so the comparison in lower case accepts them
    // in either order.
    EXPECT_EQ(got.mid(0, 2).join(u',').toLower(), QStringLiteral("alpha,alpha"));
    EXPECT_EQ(got.mid(2), (QStringList{"beta", "Gamma"}));
    EXPECT_EQ(m_header->ArrowOf(0), Arrow::Up);
    expectDataFollowsRows();

    clickHeading(0);  // the same heading again: descending, the arrow turns round
    got = names();
    EXPECT_EQ(got.mid(0, 2), (QStringList{"Gamma", "beta"}));
    EXPECT_EQ(got.mid(2).join(u',').toLower(), QStringLiteral("alpha,alpha"));
    EXPECT_EQ(m_header->ArrowOf(0), Arrow::Down);
    expectDataFollowsRows();

    // "Number" sorts by the hidden column; the arrow moves to "Number".
    clickHeading(1);
    // Sorting by the visible numbers would give Gamma, alpha, Alpha, beta, so this order can come
    // only from the keys. It is ascending although the previous sort was descending, because the
    // heading is a new one.
    EXPECT_EQ(names(), (QStringList{"Alpha", "alpha", "Gamma", "beta"}));  // keys k1, k2, k3, k9
    EXPECT_EQ(m_header->ArrowOf(1), Arrow::Up);
    EXPECT_EQ(m_header->ArrowOf(0), Arrow::None);
    EXPECT_EQ(m_header->ArrowOf(3), Arrow::None);
    EXPECT_EQ(m_header->SortedColumn(), 1);
    expectDataFollowsRows();
}

TEST_F(SortTest, ArrowIsDrawnOnlyOnTheSortedColumn) {
    // The second call must take the arrow away from column 2, as the check of ArrowOf(2) below
    // confirms.
    m_header->SetSortArrow(2, true);
    m_header->SetSortArrow(0, true);
    const QImage image = Snapshot(m_header);
    const QColor ink = m_header->palette().color(QPalette::ButtonText);
    // The arrow's strip above the headings' texts, over the whole of a heading.
    const QRect arrow = m_header->ArrowRect();
    ASSERT_FALSE(arrow.isEmpty());
    auto arrowPixels = [&](int column) {
        return CountColour(image, ink,
                           QRect(m_header->sectionViewportPosition(column), 0, m_header->sectionSize(column),
                                 arrow.bottom() + 1));
    };
    EXPECT_GT(arrowPixels(0), 0);
    // Equal counts mean that all ink in the strip over heading 0 lies inside ArrowRect. The strip
    // ends at the arrow's last pixel row because heading texts may use the same colour.
    EXPECT_EQ(arrowPixels(0), CountColour(image, ink, arrow));
    EXPECT_EQ(arrowPixels(1), 0);
    EXPECT_EQ(m_header->ArrowOf(2), SortHeaderCtrl::Arrow::None);
    // No arrow: no place for one.
    m_header->SetSortArrow(-1, true);
    EXPECT_TRUE(m_header->ArrowRect().isEmpty());
}

TEST(SortListByTextAlone, EmptyListAndSortingByConstructionTimeTexts) {
    ListCtrl list;
    list.InsertColumn(0, QStringLiteral("Name"), 80);
    {
        SortListByText sorter(&list, 0);
        // Sorting with no rows must be harmless and leave the count at 0.
        sorter.Sort(true);
    }
    EXPECT_EQ(list.GetItemCount(), 0);

    list.InsertItem(0, QStringLiteral("b"), 2);
    list.InsertItem(1, QStringLiteral("a"), 1);
    {
        SortListByText sorter(&list, 0);
        list.SetItemText(0, 0, QStringLiteral("z"));  // changed after construction: the old text decides
        sorter.Sort(true);
    }
    // The rows start as b with data 2 and a with data 1. After the sort, data 1 comes first and
    // data 2 follows with its present text z, so the stored b serves for comparing and is not
    // written back.
    EXPECT_EQ(list.GetItemData(0), 1u);
    EXPECT_EQ(list.GetItemText(1, 0), QStringLiteral("z"));
    EXPECT_EQ(list.GetItemData(1), 2u);
}
