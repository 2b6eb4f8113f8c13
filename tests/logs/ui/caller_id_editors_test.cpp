// The cell editors of the caller-ID window on their own: the ID edit's filter
// for typed and pasted text, the alias limit, the lists' items and selections,
// and the fonts by language.
#include "console/page_object_dbase.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "logs/caller_id_editing.h"
#include "logs/ui/caller_id_cell_editors.h"
#include "shell/shell_globals.h"

#include <gtest/gtest.h>

#include <QtGui/QFontInfo>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

namespace {

using Edit = CallerIDDialog::CallerIDEditControl;
using Combo = CallerIDDialog::CallerIDComboBox;

// The editors are built directly from a record and a plain parent widget, without the window or a
// database. Only the channel list needs shared state, which is the resource database filled in
// SetUp.
class CallerIdEditorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetResourceDbaseGlobals();
        g_resourceDbase.Clear();
        g_resourceDbase.CreateRecord(2, QStringLiteral("North"), RT_CHANNEL, RC_CHANNEL);
        g_resourceDbase.CreateRecord(6, QStringLiteral("South"), RT_CHANNEL, RC_CHANNEL);
        // Both channels are marked present and enabled so that they count as usable entries for
        // the channel list.
        for (int id : {2, 6}) {
            PageObjectDbase* record = g_resourceDbase.FindRecord(RT_CHANNEL, id);
            record->SetPresent(1);
            record->SetEnabled(1);
        }
        // A child widget becomes visible only when its parent is, so the parent is shown before
        // any editor is.
        parent.show();
    }
    void TearDown() override {
        // The font test changes this global, and a leftover language would carry over into later
        // tests.
        g_activeLanguageId = kDefaultLanguageId;
        ResetResourceDbaseGlobals();
    }
    static CallerIDRecord Record(const char* type, int channel = 2) {
        CallerIDRecord record;
        record.Alias = QStringLiteral("Unit");
        record.Type = QString::fromLatin1(type);
        // The ID is left empty so that the ID edits start blank and their text comes from the
        // test's input alone.
        record.ID = QString();
        record.Channel = channel;
        return record;
    }
    QStringList Items(const Combo& combo) const {
        QStringList items;
        for (int i = 0; i < combo.count(); ++i)
            items << combo.itemText(i);
        return items;
    }
    // The editors are locals of the test bodies, so they are destroyed before this member. A
    // parent that went first would try to delete its children itself, though they live on the
    // stack.
    QWidget parent;
};

TEST_F(CallerIdEditorsTest, IdEditKeepsOnlyTheTypesCharactersTypedOrPasted) {
    Edit portable(Edit::kIdEdit, Record("Portable"), &parent);
    portable.Create();
    portable.show();
    QTest::keyClicks(&portable, QStringLiteral("1a"));
    EXPECT_EQ(portable.text(), QStringLiteral("1"));
    portable.clear();
    // insert raises no key events, so a filter that looked only at key presses would let the
    // letter through here.
    portable.insert(QStringLiteral("1a2"));  // as a paste puts it in
    EXPECT_EQ(portable.text(), QStringLiteral("12"));
    // The field already holds 12, so only 3 and 4 still fit, and 5 and 6 are dropped.
    QTest::keyClicks(&portable, QStringLiteral("3456"));
    EXPECT_EQ(portable.text(), QStringLiteral("1234"));  // four at most
    // Editing changes the widget's text, and StoreValue carries it into the record, so it must run
    // before Record is read.
    portable.StoreValue();
    EXPECT_EQ(portable.Record().ID, QStringLiteral("1234"));

    // With an empty type no character is valid, not even a digit.
    Edit unknown(Edit::kIdEdit, Record(""), &parent);
    unknown.Create();
    QTest::keyClicks(&unknown, QStringLiteral("12ab*"));
    EXPECT_EQ(unknown.text(), QString());

    Edit ufmi(Edit::kIdEdit, Record("Trevi UFMI"), &parent);
    ufmi.Create();
    // Digits and asterisks pass and only the # is dropped, which leaves 1*2*3.
    QTest::keyClicks(&ufmi, QStringLiteral("1*2#*3"));
    EXPECT_EQ(ufmi.text(), QStringLiteral("1*2*3"));

    Edit alias(Edit::kAliasEdit, Record("Mobile"), &parent);
    alias.Create();
    EXPECT_EQ(alias.text(), QStringLiteral("Unit"));
    alias.clear();
    // The text has 17 characters, one more than the alias limit, so the last one is lost.
    QTest::keyClicks(&alias, QStringLiteral("Seventeen chars!!"));
    EXPECT_EQ(alias.text().size(), 16);
}

TEST_F(CallerIdEditorsTest, ListsAreInItemDataOrderAndAMissingChannelShowsLabelNotFound) {
    Combo types(Combo::kTypeList, Record("Portable"), &parent);
    types.Create();
    EXPECT_EQ(Items(types).first(), QStringLiteral("Mobile"));
    EXPECT_EQ(Items(types).last(), QStringLiteral("Trevi Status"));
    EXPECT_EQ(types.currentText(), QStringLiteral("Portable"));

    Combo channels(Combo::kChannelList, Record("Mobile", 6), &parent);
    channels.Create();
    // The channels come in number order, 2 before 6, with All after them.
    EXPECT_EQ(Items(channels), (QStringList{"North", "South", "All"}));
    EXPECT_EQ(channels.currentText(), QStringLiteral("South"));

    // -1 stands for every channel and must survive the round trip through the list unchanged.
    Combo every(Combo::kChannelList, Record("Mobile", -1), &parent);
    every.Create();
    EXPECT_EQ(every.currentText(), QStringLiteral("All"));
    every.StoreValue();
    EXPECT_EQ(every.Record().Channel, -1);

    // Channel 9 is not registered, so the list gains a fourth item to have something to select.
    Combo gone(Combo::kChannelList, Record("Mobile", 9), &parent);
    gone.Create();
    EXPECT_EQ(Items(gone), (QStringList{"North", "South", "All", "Label not found"}));
    EXPECT_EQ(gone.currentText(), QStringLiteral("Label not found"));

    // Unlike the unknown channel 9, -2 leaves the list with no selection, which Qt reports as
    // index -1.
    Combo none(Combo::kChannelList, Record("Mobile", -2), &parent);
    none.Create();
    EXPECT_EQ(none.currentIndex(), -1);
}

TEST_F(CallerIdEditorsTest, EditorsUseTheLanguagesFaceOrTheInstalledFallback) {
    for (int language : {1033, 1037, 1041, 1025}) {
        // The language is set before Create, so that the editor picks its font for this language.
        g_activeLanguageId = language;
        Edit edit(Edit::kAliasEdit, Record("Mobile"), &parent);
        edit.Create();
        const QString wanted = GetCallerIDEditFontName(language);
        const QString family = edit.font().family();
        // The wanted face may not be installed on the machine running the tests, so the fallback
        // is accepted too. The language is printed to tell the rounds of the loop apart.
        EXPECT_TRUE(family == wanted || family == QStringLiteral("DejaVu Sans")) << language;
        EXPECT_DOUBLE_EQ(edit.font().pointSizeF(), 9.0);
    }
}

}  // namespace
