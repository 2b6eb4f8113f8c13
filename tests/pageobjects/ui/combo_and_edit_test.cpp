/*
 * Types, clicks and moves the focus on real widgets in an active window, then reads back what the
 * combo box and the edit field hold. Each test gets its own window with a second button, which
 * gives the focus somewhere to go, and a counter fed by the edit's beep callback. The combo tests
 * follow an item's number: where it is inserted, how it is found and how it selects. The edit
 * tests follow characters coming in by key or clipboard, and the trimming when the focus leaves.
 */
#include "pageobjects/ui/ex_combo_box.h"
#include "pageobjects/ui/ex_edit.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QtGui/QClipboard>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

namespace {

QList<quint32> DataOf(const ExCComboBox& combo) {
    QList<quint32> out;
    for (int i = 0; i < combo.GetCount(); ++i)
        out << combo.GetItemData(i);
    return out;
}

class ControlsTest : public ::testing::Test {
protected:
    // Key clicks and focus changes need an active window, so a window that never activates fails
    // here and the test body does not run.
    void SetUp() override {
        m_window.resize(300, 120);
        m_other = new QPushButton(QStringLiteral("Other"), &m_window);
        m_other->setGeometry(200, 10, 80, 30);
        m_window.show();
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }
    ExCEdit* addEdit() {
        auto* edit = new ExCEdit(&m_window);
        edit->setGeometry(10, 10, 150, 24);
        edit->SetBeep([this] { ++m_beeps; });
        // A child added to a window that is already shown stays hidden until its own show(), and a
        // hidden widget cannot take the focus.
        edit->show();
        edit->setFocus();
        return edit;
    }

    QWidget m_window;
    QPushButton* m_other = nullptr;
    int m_beeps = 0;
};

}  // namespace

TEST_F(ControlsTest, OrderedComboInsertsByItemData) {
    struct Case {
        quint32 value;
        int index;
    };
    // Against 10, 20, 30 the value 25 goes between 20 and 30, at index 2. Equal values differ by
    // place: a second 10 goes in front of the first item, at 0, while a second 30 goes behind the
    // last, at 3.
    for (const Case& c : {Case{25, 2}, Case{15, 1}, Case{10, 0}, Case{30, 3}, Case{5, 0}, Case{40, 3}}) {
        ExCComboBox combo(&m_window);
        for (quint32 v : {10u, 20u, 30u})
            combo.AddItem(QString::number(v), v);
        SCOPED_TRACE(c.value);
        EXPECT_EQ(combo.AddItem(QStringLiteral("new"), c.value), c.index);
        EXPECT_EQ(combo.itemText(c.index), QStringLiteral("new"));
        EXPECT_EQ(combo.GetItemData(c.index), c.value);
        const QList<quint32> data = DataOf(combo);
        EXPECT_TRUE(std::is_sorted(data.begin(), data.end()));
    }
    ExCComboBox empty(&m_window);
    EXPECT_EQ(empty.AddItem(QStringLiteral("first"), 77), 0);

    // With ordering off, items stay in the order they came (never sorted by text either).
    ExCComboBox unordered(&m_window);
    unordered.SetOrderedByData(false);
    for (quint32 v : {30u, 10u, 20u})
        unordered.AddItem(QStringLiteral("z%1").arg(v), v);
    unordered.AddItem(QStringLiteral("a"), 5);
    EXPECT_EQ(DataOf(unordered), (QList<quint32>{30, 10, 20, 5}));
    unordered.SetOrderedByData(true);  // later items only; nothing is reordered
    EXPECT_EQ(unordered.AddItem(QStringLiteral("b"), 1), 0);
    EXPECT_EQ(DataOf(unordered), (QList<quint32>{1, 30, 10, 20, 5}));
}

TEST_F(ControlsTest, ComboSelectsByIndexOrItemData) {
    auto* combo = new ExCComboBox(&m_window);
    combo->setGeometry(10, 50, 150, 24);
    combo->show();
    for (quint32 v : {10u, 20u, 30u})
        combo->AddItem(QStringLiteral("Talkgroup %1").arg(v), v);
    // With true the first argument is item data, yet the result is an index: 20 sits at index 1.
    EXPECT_EQ(combo->SetCurSel(20, true), 1);
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_EQ(combo->GetCurSel(true), 20);

    EXPECT_EQ(combo->SetCurSel(7, true), -1);  // no such item data: the selection is cleared
    EXPECT_EQ(combo->GetCurSel(), -1);
    EXPECT_EQ(combo->GetCurSel(true), -1);
    EXPECT_EQ(combo->SetCurSel(3), -1);  // index out of range
    EXPECT_EQ(combo->SetCurSel(2), 2);

    // The operator picks with the keyboard; the owner reads the item data.
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(combo->GetCurSel(true), 20);

    // The error value ends a search by item data.
    combo->SetOrderedByData(false);
    // Ordering is off so that 40 stays behind the error value; sorted in, it would come before it
    // and be found.
    combo->AddItem(QStringLiteral("error"), 0xFFFFFFFFu);
    combo->AddItem(QStringLiteral("behind"), 40);
    EXPECT_EQ(combo->FindItemData(40), -1);
    EXPECT_EQ(combo->SetCurSel(40, true), -1);
    EXPECT_EQ(combo->FindItemData(30), 2);

    ASSERT_TRUE(resources::HasString(514));
    const int added = combo->AddStringResource(514, 50);
    EXPECT_EQ(added, combo->GetCount() - 1);
    EXPECT_EQ(combo->itemText(combo->GetCount() - 1), resources::LoadString(IDS_TALKGROUP_N));
    EXPECT_EQ(combo->AddStringResource(999999, 60), -1);
}

TEST_F(ControlsTest, EditLetsThroughOnlyAllowedTypedCharacters) {
    ExCEdit* edit = addEdit();
    edit->SetAllowedRange(u'0', u'9');
    QTest::keyClicks(edit, QStringLiteral("4a5"));
    EXPECT_EQ(edit->text(), QStringLiteral("45"));
    EXPECT_EQ(m_beeps, 1);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("4"));
    QTest::keyClick(edit, Qt::Key_Left);  // cursor keys type nothing: no beep
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(m_beeps, 1);

    // 5 lies in the allowed range too; being forbidden wins. The -1 ends the list.
    edit->SetForbiddenChars(u'5', {-1});
    QTest::keyClicks(edit, QStringLiteral("56"));
    EXPECT_EQ(edit->text(), QStringLiteral("6"));
    EXPECT_EQ(m_beeps, 2);

    // Ctrl+C, V and X are typed control characters: refused with a beep.
    QApplication::clipboard()->setText(QStringLiteral("789"));
    // With the 6 selected, a paste that got through would leave 789 and a cut would leave nothing.
    // The three refusals take the count from 2 to 5.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("6"));
    EXPECT_EQ(m_beeps, 5);
}

TEST_F(ControlsTest, EditWithoutAllowedSetTakesPastedTextAsItIs) {
    ExCEdit* edit = addEdit();
    edit->SetForbiddenChars(34, {38, 300, 60, -1});  // '"' and '&'; the list ends at 300
    // The < has code 60, which stands behind the 300 in the list, so it is typed without a beep.
    QTest::keyClicks(edit, QStringLiteral("a\"b&c<"));
    EXPECT_EQ(edit->text(), QStringLiteral("abc<"));
    EXPECT_EQ(m_beeps, 2);

    // Pasted text is not filtered: whoever writes it into a file must quote it.
    QApplication::clipboard()->setText(QStringLiteral("\"&"));
    // No allowed range is set here, so Ctrl+V does paste, at the cursor behind the typed text.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("abc<\"&"));
    EXPECT_EQ(m_beeps, 2);
}

TEST_F(ControlsTest, EditTrimsWhenItLosesTheFocusAndTellsWhetherItHoldsAValue) {
    ExCEdit* edit = addEdit();
    QTest::keyClicks(edit, QStringLiteral("  "));
    EXPECT_FALSE(edit->IsValid());
    // Attached after the typing, so the one change counted is the trim.
    QSignalSpy changes(edit, &QLineEdit::textChanged);
    QSignalSpy finished(edit, &QLineEdit::editingFinished);
    QString seenAtFinish = QStringLiteral("unset");
    QObject::connect(edit, &QLineEdit::editingFinished, [&] { seenAtFinish = edit->text(); });
    QTest::mouseClick(m_other, Qt::LeftButton);  // the focus moves away
    ASSERT_FALSE(edit->hasFocus());
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(seenAtFinish, QString());  // the owner already sees the trimmed text
    EXPECT_FALSE(edit->IsValid());
    // An empty edit counts as holding a value while it is disabled.
    edit->setEnabled(false);
    EXPECT_TRUE(edit->IsValid());
    edit->setEnabled(true);

    // An unchanged text is not written again: no change notice.
    edit->setText(QStringLiteral("Unit 7"));
    edit->setFocus();
    // setText above has already sent its own notice, so the count starts after it.
    changes.clear();
    m_other->setFocus();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(edit->IsValid());

    // False stores the default text and leaves the shown text alone; without it the text is shown
    // as given, spaces included, since trimming happens when the focus leaves.
    edit->SetTextAndDefault(QStringLiteral("ref"), false);
    EXPECT_EQ(edit->text(), QStringLiteral("Unit 7"));
    EXPECT_EQ(edit->GetDefaultText(), QStringLiteral("ref"));
    edit->SetTextAndDefault(QStringLiteral(" shown "));
    EXPECT_EQ(edit->text(), QStringLiteral(" shown "));
}

TEST_F(ControlsTest, EditIgnoresTheRightButton) {
    ExCEdit* edit = addEdit();
    edit->setText(QStringLiteral("abc"));
    edit->setCursorPosition(0);
    // A left click at x 140, past the short text, would move the cursor to the end; the right one
    // neither moves it nor opens a menu.
    QTest::mouseClick(edit, Qt::RightButton, {}, QPoint(140, 12));
    EXPECT_EQ(edit->cursorPosition(), 0);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}
