// The check list box with real clicks and keys: what its parent hears, what it
// selects, and which marks it leaves alone.

#include "dialogs/ui/manual_check_list_box.h"

#include "shell/window_message.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QHelpEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolTip>

#include <utility>
#include <vector>

namespace {

// Each recorded pair starts with this id, taken from wParam, so a click reported under another
// control's id fails the comparisons.
constexpr int kListId = 1424;

// The parent: records every WM_CHECKLISTCLICK as (control id, index).
class ClickRecorder : public QWidget {
public:
    // Grows with each click until Clicks() takes the whole list and leaves it empty.
    std::vector<std::pair<qintptr, qintptr>> clicks;

protected:
    // Takes every window message, also one it does not record, and lets all other events through
    // to QWidget, so that showing and closing still work. It never sets a mark in reply, which is
    // why the marks in the manual style stay 0.
    bool event(QEvent* event) override {
        if (auto* message = shell::WindowMessage::from(event)) {
            if (message->message() == WM_CHECKLISTCLICK)
                clicks.emplace_back(message->wParam(), message->lParam());
            return true;
        }
        return QWidget::event(event);
    }
};

class CheckListBoxTest : public testing::Test {
protected:
    // Must run first in each test, since m_list is null until then. It fills the list with items 0
    // to 3, shows the parent and makes its window active. The ASSERT inside leaves only this
    // function, not the test that called it.
    void Build(bool toolTips, int style, bool multiple = false) {
        // The parent widget owns the list and deletes it, so the fixture holds a plain pointer and
        // never frees it.
        m_list = new ManualCCheckListBox(toolTips, &m_parent);
        m_list->setControlId(kListId);
        m_list->SetCheckStyle(style);
        if (multiple)
            m_list->setSelectionMode(QAbstractItemView::MultiSelection);
        m_list->setGeometry(10, 10, 160, 200);
        for (const char* text : {"Display size", "Frequency", "Site select", "Private line"})
            m_list->AddString(QString::fromLatin1(text));
        // Item 2, "Site select", is the disabled item that the tests below click, select and press
        // Space on.
        m_list->Enable(2, false);
        m_parent.resize(200, 240);
        m_parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_parent));
        // A widget has the keyboard focus only while its window is active; without this the
        // hasFocus() check would fail.
        QApplication::setActiveWindow(&m_parent);
    }
    void TearDown() override { QApplication::setActiveWindow(nullptr); }

    QPoint BoxCentre(int index) const { return m_list->CheckBoxRect(index).center(); }
    // Half way across the item's row, far enough from the left edge to miss the check box and hit
    // the text.
    QPoint TextPoint(int index) const {
        const QRect r = m_list->visualItemRect(m_list->item(index));
        return {r.left() + r.width() / 2, r.center().y()};
    }
    void Click(const QPoint& at) { QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, at); }
    // What the system delivers for a double click: press, release, double click, release.
    void DoubleClick(const QPoint& at) {
        QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(m_list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(m_list->viewport(), Qt::LeftButton, {}, at);
    }
    void Space() { QTest::keyClick(m_list, Qt::Key_Space); }
    std::vector<std::pair<qintptr, qintptr>> Clicks() {
        // Handles pending events first, so that a message posted to the parent has arrived before
        // the record is read.
        QCoreApplication::processEvents();
        // Empties the record as it returns it, so each check sees only the clicks made since the
        // previous call.
        return std::exchange(m_parent.clicks, {});
    }
    using Clicked = std::vector<std::pair<qintptr, qintptr>>;

    ClickRecorder m_parent;
    ManualCCheckListBox* m_list = nullptr;
};

TEST_F(CheckListBoxTest, ManualStyleReportsEachClickAndLeavesTheMarkToTheParent) {
    Build(false, CCheckListBox::BS_CHECKBOX);
    Click(BoxCentre(1));
    EXPECT_EQ(Clicks(), (Clicked{{kListId, 1}}));
    EXPECT_EQ(m_list->GetCheck(1), 0);
    EXPECT_TRUE(m_list->GetSel(1));
    EXPECT_TRUE(m_list->hasFocus());

    // Both presses of a double click count: index 3 arrives twice, and neither changes the mark.
    DoubleClick(BoxCentre(3));
    EXPECT_EQ(Clicks(), (Clicked{{kListId, 3}, {kListId, 3}}));
    EXPECT_EQ(m_list->GetCheck(3), 0);

    // The text of an item only selects it.
    Click(TextPoint(0));
    EXPECT_TRUE(Clicks().empty());
    EXPECT_TRUE(m_list->GetSel(0));
    EXPECT_EQ(m_list->GetCheck(0), 0);
}

TEST_F(CheckListBoxTest, DisabledItemTakesNoClickNorSelection) {
    Build(false, CCheckListBox::BS_CHECKBOX);
    // Selects item 0 first, so the test can show that clicks on the disabled item leave an
    // existing selection in place.
    Click(TextPoint(0));
    for (const QPoint& at : {BoxCentre(2), TextPoint(2)}) {
        Click(at);
        DoubleClick(at);
    }
    EXPECT_TRUE(Clicks().empty());
    EXPECT_FALSE(m_list->GetSel(2));
    EXPECT_TRUE(m_list->GetSel(0));
    EXPECT_EQ(m_list->GetCheck(2), 0);
}

TEST_F(CheckListBoxTest, SpaceInSingleSelectionListClicksTheCaretItem) {
    Build(false, CCheckListBox::BS_CHECKBOX);
    Click(TextPoint(1));
    Space();
    Space();
    EXPECT_EQ(Clicks(), (Clicked{{kListId, 1}, {kListId, 1}}));
    EXPECT_EQ(m_list->GetCheck(1), 0);
    // Code can make the disabled item current although a click cannot; Space then reports nothing.
    m_list->setCurrentRow(2);
    Space();
    EXPECT_TRUE(Clicks().empty());
}

TEST_F(CheckListBoxTest, SpaceInMultipleSelectionListSelectsFirstAndClicksOnTheSecondPress) {
    Build(false, CCheckListBox::BS_CHECKBOX, true);
    m_list->setFocus();
    // NoUpdate moves the caret to item 3 without selecting it, which gives the unselected start
    // that the first Space needs.
    m_list->setCurrentRow(3, QItemSelectionModel::NoUpdate);
    ASSERT_FALSE(m_list->GetSel(3));
    Space();
    EXPECT_TRUE(Clicks().empty());
    EXPECT_TRUE(m_list->GetSel(3));
    // The item is selected now, so this press both reports a click and takes the selection away
    // again.
    Space();
    EXPECT_EQ(Clicks(), (Clicked{{kListId, 3}}));
    EXPECT_FALSE(m_list->GetSel(3));

    // A disabled caret item is only deselected.
    m_list->SetSel(2, true);
    m_list->setCurrentRow(2, QItemSelectionModel::NoUpdate);
    Space();
    EXPECT_TRUE(Clicks().empty());
    EXPECT_FALSE(m_list->GetSel(2));
}

TEST_F(CheckListBoxTest, AutomaticStyleTogglesAndReportsEveryChangeOfAMark) {
    Build(false, CCheckListBox::BS_AUTOCHECKBOX);
    Click(BoxCentre(1));
    EXPECT_EQ(m_list->GetCheck(1), 1);
    EXPECT_EQ(Clicks(), (Clicked{{kListId, 1}}));
    // Space changes the mark too, and the parent hears of it.
    Space();
    EXPECT_EQ(m_list->GetCheck(1), 0);
    EXPECT_EQ(Clicks(), (Clicked{{kListId, 1}}));
    // Two toggles, 0 to 1 and back to 0: the mark ends where it began, but the parent hears of
    // both.
    DoubleClick(BoxCentre(3));
    EXPECT_EQ(m_list->GetCheck(3), 0);
    EXPECT_EQ(Clicks(), (Clicked{{kListId, 3}, {kListId, 3}}));
    // Neither a click on a text nor anything on a disabled item changes a mark.
    Click(TextPoint(0));
    Click(BoxCentre(2));
    m_list->setCurrentRow(2);
    Space();
    EXPECT_EQ(m_list->GetCheck(0), 0);
    EXPECT_EQ(m_list->GetCheck(2), 0);
    EXPECT_TRUE(Clicks().empty());
}

TEST_F(CheckListBoxTest, ItemsKeepTheirDataAndMarks) {
    Build(false, CCheckListBox::BS_CHECKBOX);
    // An unknown style is refused and the style set before stays in force.
    EXPECT_FALSE(m_list->SetCheckStyle(7));
    EXPECT_EQ(m_list->GetCheckStyle(), CCheckListBox::BS_CHECKBOX);
    // Data and mark are kept apart: setting the mark afterwards must not alter this value, nor the
    // value show up as a mark.
    m_list->SetItemData(1, 0x200000u);
    m_list->SetCheck(1, 1);
    EXPECT_EQ(m_list->GetItemData(1), 0x200000u);
    EXPECT_EQ(m_list->GetCheck(1), 1);
    // Index 9 is past the four items; reading it gives zero instead of failing.
    EXPECT_EQ(m_list->GetItemData(9), 0u);
    EXPECT_EQ(m_list->GetCheck(9), 0);
    EXPECT_EQ(m_list->CheckFromPoint(QPoint(5, 5000), nullptr), -1);
}

class CheckListToolTipTest : public CheckListBoxTest, public testing::WithParamInterface<bool> {};

TEST_P(CheckListToolTipTest, LongTextShowsAsToolTipOnlyWhenEnabled) {
    const bool enabled = GetParam();
    Build(enabled, CCheckListBox::BS_CHECKBOX);
    const QString longText = QString(100, QLatin1Char('x'));
    m_list->item(0)->setText(longText);
    m_list->item(1)->setText(QString());
    // Returns the tool tip text shown for an item, or an empty string if none appears. The
    // previous tip has to be gone first, or it would be taken for the answer.
    auto hover = [this](int index) {
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
        const QPoint at = TextPoint(index);
        // Sends the help event directly, so the test need not rest the pointer and wait for the
        // system's hover delay.
        QHelpEvent help(QEvent::ToolTip, at, m_list->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(m_list->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(hover(0), enabled ? longText.left(ManualCCheckListBox::kToolTipLength) : QString());
    EXPECT_EQ(hover(1), QString());
    EXPECT_EQ(m_list->OnToolHitTest(QPoint(5, 5000)), -1);
    QToolTip::hideText();
}

// Runs the test twice, with tool tips off and then on.
INSTANTIATE_TEST_SUITE_P(ToolTips, CheckListToolTipTest, testing::Bool());

}  // namespace
