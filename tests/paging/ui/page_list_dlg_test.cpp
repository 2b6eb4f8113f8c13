// The paging facility dialog and its editors offscreen, with real clicks and
// keys: the editors' rules, a page button pressed in edit mode, a live update
// that mixes the stack, and Close leaving edit mode.
#include "paging/ui/page_list_dlg.h"
#include "paging/ui/page_list_editors.h"

#include "console/console_state.h"
#include "console/msg_types.h"
#include "console/resource_dbase.h"
#include "foundation/link.h"
#include "paging/paging_globals.h"
#include "paging/paging_tables_link.h"
#include "paging/ui/manual_page_dlg.h"
#include "paging/ui/page_list_box.h"
#include "shell/message_box_style.h"
#include "shell/mnemonic_text.h"
#include "shell/ui/open_dialogs.h"
#include "shell/window_message.h"
#include "tests/shell/ui/modal_driver.h"
#include "tests/shell/ui/shell_ui_fixture.h"
#include "tests/support/console_fakes.h"
#include "tests/support/recording_back_end.h"
#include "tests/support/test_support.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

#include <functional>
#include <map>

using namespace paging;

namespace {

// Hands the dialog and its editors a format table that the fixture fills itself. The table is a
// public member so that SetUp can reach it directly.
struct FakeTables : PagingTablesLink {
    const PagingFormatTable* Formats() const override { return &table; }
    PagingFormatTable table;
};

// Sets up one page list tab, "Fire", with three entries and opens the dialog on it. Tests change
// the model through the dialog's Core() and then tell the dialog to reload. What it saves, sends
// or shows in the status bar is kept in members instead of leaving the test.
class PageListDlgTest : public ShellUiTest {
protected:
    // The order matters: globals and formats first, then the dialog that reads them, then the
    // entries, and at the end the validation and the reload that make them visible.
    void SetUp() override {
        ShellUiTest::SetUp();
        ResetConsoleStateForTests();
        ResetResourceDbaseGlobals();
        g_resourceDbase.CreateDefaultResources();
        tables.table.SetPagingFormat(0, QStringLiteral("DTMF"), 8, 0, 0, 0);
        tables.table.SetPagingFormat(1, QStringLiteral("PVO"), 11, 0, 0, 0);
        // The present count serves as the next index, so the three codes land at 0, 1 and 2.
        for (const char* code : {"000", "001", "058"})
            tables.table.SetCustomCode(tables.table.CustomCodeCount(), QString::fromLatin1(code), 0);
        dialog = new PageListDlg(nullptr);
        // Takes the place of writing the file: it keeps the bytes and reports success. The size of
        // the vector then tells how often the list was saved.
        dialog->Core().SetFileReplacer([this](const QString&, const QByteArray& bytes) {
            written.push_back(bytes);
            return true;
        });
        tab = dialog->Core().List().AppendTab(QStringLiteral("Fire"), 0);
        // A DTMF page, a PAVO page and an invalid one, all to the selected channel.
        Add(0, QStringLiteral("Dtmf"), 0, QStringLiteral("12"));
        Add(1, QStringLiteral("Pavo"), 1, QStringLiteral("77"));
        Add(2, QStringLiteral("Broken"), 0, QString());
        // Validation has to come before the reload, because the name list shows each entry's
        // validity. "Broken" has no code and becomes invalid here.
        dialog->Core().List().RevalidatePageList();
        dialog->PageListReloaded();
        msgbox::ResetAnswerQueue();
    }
    // The dialog goes first, while the tables and globals it uses are still there. The layout flag
    // is a global that a test may have set, so it is put back to 0 for the next one.
    void TearDown() override {
        delete dialog;
        g_bAllowLayoutReconfig = 0;
        msgbox::ResetAnswerQueue();
        ResetResourceDbaseGlobals();
        ResetConsoleStateForTests();
        ShellUiTest::TearDown();
    }
    // Appends straight to the tab's pages, so neither validity nor the shown list follows until
    // both are refreshed. The tab owns the entry; the returned pointer stays good when the vector
    // grows, because the entry itself lives on the heap.
    CPageData* Add(int id, const QString& name, int format, const QString& code) {
        auto entry = std::make_unique<CPageData>();
        entry->m_iPageID = id;
        entry->m_csPageName = name;
        entry->m_byFormat = static_cast<std::uint8_t>(format);
        entry->m_csCode = code;
        tab->m_Pages.push_back(std::move(entry));
        return tab->m_Pages.back().get();
    }
    PageListBox* Names() const { return dialog->control<PageListBox>(PageListDlg::IDC_NAME_LIST); }
    QPushButton* Button(int id) const { return dialog->control<QPushButton>(id); }
    void ClickName(const QString& text) {
        // Clicks each row with this text, so equal names are all clicked, and a name that is not
        // listed clicks nothing.
        for (int row = 0; row < Names()->count(); ++row) {
            if (Names()->item(row)->text() == text)
                QTest::mouseClick(Names()->viewport(), Qt::LeftButton, {},
                                  Names()->visualItemRect(Names()->item(row)).center());
        }
    }
    QString Status() const { return dialog->control<QLineEdit>(PageListDlg::IDC_STATUS)->text(); }
    // The keys the entry editor enables, by key index.
    static std::vector<int> EnabledKeys(QWidget* editor) {
        std::vector<int> keys;
        for (int n = 0; n < kKeyCount; ++n) {
            // The editor uses the same control ids for its keys as the manual paging dialog, so
            // that dialog's tables serve here too.
            auto* key = static_cast<shell::DialogBase*>(editor)->control(CManualPageDlg::kKeyIds[n]);
            if (key->isEnabled())
                keys.push_back(CManualPageDlg::kKeyIndexes[n]);
        }
        // The tables are in control order, not in key order; sorting lets the result be compared
        // with a plain rising list.
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    static void PressKey(QWidget* editor, int keyIndex) {
        for (int n = 0; n < kKeyCount; ++n) {
            if (CManualPageDlg::kKeyIndexes[n] == keyIndex)
                QTest::mouseClick(
                    static_cast<shell::DialogBase*>(editor)->control(CManualPageDlg::kKeyIds[n]),
                    Qt::LeftButton);
        }
    }
    static void ChooseFormat(PageListEditEntryDlg* editor, const QString& name) {
        auto* format = editor->control<QComboBox>(PageListEditEntryDlg::IDC_FORMAT);
        const int at = format->findText(name);
        // Besides naming a missing format, this keeps the loop below from running forever: the
        // arrow keys can never bring the current index to -1.
        ASSERT_GE(at, 0) << name.toStdString();
        format->setFocus();
        // Moves with the arrow keys, one entry at a time, so the editor sees the changes as user
        // input, including the formats passed on the way.
        while (format->currentIndex() != at)
            QTest::keyClick(format, format->currentIndex() < at ? Qt::Key_Down : Qt::Key_Up);
    }

    FakeTables tables;
    // Each link follows its object, so it is taken down before the object is destroyed.
    tavro::ScopedLink<PagingTablesLink> tablesLink{&tables};
    testsupport::RecordingMainFrame statusBar;
    tavro::ScopedLink<console::StatusBarLink> statusLink{&statusBar};
    testsupport::RecordingBackEnd backEnd;
    tavro::ScopedLink<MsgBackEnd> backEndLink{&backEnd};
    PageListDlg* dialog = nullptr;
    CPageTabData* tab = nullptr;
    std::vector<QByteArray> written;
};

TEST_F(PageListDlgTest, NameListSortsGreysAndGuardsTheStack) {
    dialog->ShowCentered();
    QStringList names;
    for (int row = 0; row < Names()->count(); ++row)
        names << Names()->item(row)->text();
    // The entries were added as Dtmf, Pavo, Broken; the list sorts them by name, which makes
    // Broken row 0 and Pavo row 2 below.
    EXPECT_EQ(names, (QStringList{"Broken", "Dtmf", "Pavo"}));
    EXPECT_FALSE(Names()->item(0)->data(PageListBox::ValidRole).toBool());
    EXPECT_EQ(Names()->sizeHintForRow(0), PageListItemDelegate::kRowHeight);

    // An invalid entry is refused without a word.
    ClickName(QStringLiteral("Broken"));
    EXPECT_EQ(dialog->Core().StackCount(), 0);
    EXPECT_FALSE(Names()->item(0)->isSelected());
    EXPECT_TRUE(Status().trimmed().isEmpty());
    // In "Without De-Key" a PAVO page does not join a DTMF page.
    ClickName(QStringLiteral("Dtmf"));
    ClickName(QStringLiteral("Pavo"));
    // Only the DTMF page is on the stack: the PAVO page was turned away with a message, and its
    // row was deselected again to match the stack.
    EXPECT_EQ(dialog->Core().StackCount(), 1);
    EXPECT_EQ(Status(), QStringLiteral("PAVO25 pages can not be mixed with other types of pages."));
    EXPECT_FALSE(Names()->item(2)->isSelected());
    // In "Sequential" it does, and Send stays enabled.
    dialog->Core().List().SetPagingMode(PAGING_MODE_SEQUENTIAL);
    ClickName(QStringLiteral("Pavo"));
    EXPECT_EQ(dialog->Core().StackCount(), 2);
    EXPECT_TRUE(Button(PageListDlg::IDC_SEND)->isEnabled());

    // Back in "Without De-Key", a live update finds the stack mixed: 141, Send disabled.
    dialog->Core().List().SetPagingMode(PAGING_MODE_WITHOUT_DEKEY);
    // Changing the mode does not look at the stack, which still holds both kinds of page. The live
    // update message makes the dialog check it against the new mode.
    shell::SendWindowMessage(dialog, WM_LIVEUPDATE_CHANGED, 0, 0);
    EXPECT_EQ(Status(), QStringLiteral("Invalid stack after database live update"));
    EXPECT_FALSE(Button(PageListDlg::IDC_SEND)->isEnabled());
}

TEST_F(PageListDlgTest, TheNameListKeepsCodeUnitOrderAndTheTabOrderOfEqualNames) {
    // Names longer than twelve characters too, alike in their first twelve.
    for (const char* name : {"b", "B", "a", "B", "Station Alpha Two", "Station Alph", "Station Alpha One"})
        Add(static_cast<int>(tab->m_Pages.size()), QString::fromLatin1(name), 0, QStringLiteral("12"));
    // The seven names were added behind the three from SetUp, so they take positions 3 to 9: "b"
    // is 3, the two "B" are 4 and 6, and "Station Alph" is 8.
    dialog->Core().List().RevalidatePageList();
    dialog->PageListReloaded();
    dialog->ShowCentered();
    ClickName(QStringLiteral("B"));  // both: they go on the stack
    ASSERT_EQ(dialog->Core().StackCount(), 2);
    dialog->PageListReloaded();  // the list refilled: the stacked entries stay selected

    QStringList rows;
    std::vector<int> positions;
    for (int row = 0; row < Names()->count(); ++row) {
        const QListWidgetItem* item = Names()->item(row);
        rows << item->text() + (item->isSelected() ? QStringLiteral("+") : QString());
        // Rows are sorted but the tab's pages are not, so a row has to be translated before it can
        // be used as an index into m_Pages.
        positions.push_back(Names()->PositionOfRow(row));
        EXPECT_EQ(item->toolTip(), item->text());
        EXPECT_EQ(tab->m_Pages[static_cast<std::size_t>(positions.back())]->m_csPageName, item->text());
    }
    // Code unit order puts capitals before small letters, so "a" and "b" come after "Station ...".
    // A name that is the start of another comes first: "Station Alph" before "Station Alpha One".
    EXPECT_EQ(rows, (QStringList{"B+", "B+", "Broken", "Dtmf", "Pavo", "Station Alph", "Station Alpha One",
                                 "Station Alpha Two", "a", "b"}));
    // The equal names "B" keep their order in the tab, 4 before 6. An unstable sort could swap
    // them, and a row would then stand for the wrong entry.
    EXPECT_EQ(positions, (std::vector<int>{4, 6, 2, 0, 1, 8, 9, 7, 5, 3}));

    // Another tab with fewer names, and back: each shows its own names only.
    CPageTabData* other = dialog->Core().List().AppendTab(QStringLiteral("Police"), 1);
    for (const char* name : {"Zed", "Amy"}) {
        auto entry = std::make_unique<CPageData>();
        entry->m_iPageID = static_cast<int>(other->m_Pages.size());
        entry->m_csPageName = QString::fromLatin1(name);
        other->m_Pages.push_back(std::move(entry));
    }
    // The new tab was added to the model behind the dialog's back; the reload makes its tab button
    // appear, so that it can be clicked.
    dialog->PageListReloaded();
    auto* tabs = dialog->control<QTabBar>(PageListDlg::IDC_TABS);
    // Lists the rows as above, with a "+" behind selected ones, so that the return to the first
    // tab can be compared in one step.
    const auto names = [this] {
        QStringList out;
        for (int row = 0; row < Names()->count(); ++row)
            out << Names()->item(row)->text() +
                       (Names()->item(row)->isSelected() ? QStringLiteral("+") : QString());
        return out;
    };
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(names(), (QStringList{"Amy", "Zed"}));
    EXPECT_EQ(Names()->item(0)->toolTip(), "Amy");
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    // The two stacked "B" entries are selected again after the change of tabs, since the stack
    // kept them while other names were shown.
    EXPECT_EQ(names(), rows);
}

// The stack's arrow buttons show the style's pictures once the dialog is shown
// (made hidden at start-up, it looks them up at its first show).
TEST_F(PageListDlgTest, StackButtonsShowTheirPicturesWhenShown) {
    dialog->ShowCentered();
    for (int id : {PageListDlg::IDC_STACK_UP, PageListDlg::IDC_STACK_DOWN, PageListDlg::IDC_STACK_DELETE}) {
        auto* button = dialog->control<QPushButton>(id);
        ASSERT_NE(button, nullptr) << id;
        // The id is printed on failure, since the loop would otherwise not tell which of the three
        // buttons lacks its picture.
        EXPECT_FALSE(button->icon().isNull()) << id;
    }
}

TEST_F(PageListDlgTest, EditModeRefusesPageButtonsAndCloseWritesTheFile) {
    g_bAllowLayoutReconfig = 1;
    // Gives the entry a page button; its number is then found in the entry's m_wPageButton, which
    // the press below uses.
    ASSERT_TRUE(dialog->Core().List().SetPageButtonData(1, 0, *tab->m_Pages[0], 0));
    dialog->ShowCentered();
    dialog->ToggleEditMode();
    ASSERT_TRUE(dialog->IsEditMode());
    dialog->PressPageButton(tab->m_Pages[0]->m_wPageButton);
    // The press is answered with a status bar message alone: nothing is stacked and nothing goes
    // to the back-end.
    EXPECT_EQ(statusBar.calls.back(), "message Unable to send a page while the page list is in edit mode.");
    EXPECT_EQ(dialog->Core().StackCount(), 0);
    EXPECT_TRUE(backEnd.sent.empty());

    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->IsEditMode());
    // Escape closes the dialog, leaves edit mode and saves, all in one. The count of one also
    // shows that neither the setup nor entering edit mode wrote the file.
    EXPECT_EQ(written.size(), 1u);

    // Without layout reconfiguration the button is hidden and edit mode stays shut.
    g_bAllowLayoutReconfig = 0;
    dialog->ShowCentered();
    dialog->UpdateControls();
    EXPECT_FALSE(Button(PageListDlg::IDC_EDIT_MODE)->isVisible());
    // Hiding the button is not the whole guard: the toggle itself also looks at the flag, so a
    // call from elsewhere cannot enter edit mode either.
    dialog->ToggleEditMode();
    EXPECT_FALSE(dialog->IsEditMode());
}

// The keys Alt and a letter give in a shown window: each mnemonic of its shown
// labels, buttons, check boxes and groups, with the texts that have it.
std::map<QChar, QStringList> ShownMnemonics(QWidget* window) {
    // Texts are gathered under their key, so a key with more than one text is a clash, and the
    // texts tell which controls share it.
    std::map<QChar, QStringList> keys;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            text = group->title();
        // Alt+R and Alt+r are the same key, so letters are compared in lower case. A text without
        // a mnemonic gives a null character and is skipped below.
        const QChar key = shell::MnemonicOf(text).toLower();
        // Asks whether the control would show when its window does, which leaves out controls
        // hidden on purpose: their mnemonics cannot clash with what the user sees.
        if (w->isVisibleTo(window) && !key.isNull())
            keys[key] << text;
    }
    return keys;
}

TEST_F(PageListDlgTest, EveryEditorGivesEachAltKeyToOneControl) {
    CPageData group;
    // Each editor is made inside its function, so it exists only while it is being run. The group
    // lives outside because its editor is handed the object.
    const std::vector<std::pair<const char*, std::function<int()>>> editors = {
        {"tab", [] { return PageListEditTabDlg(nullptr, true).DoModal(); }},
        {"entry", [this] { return PageListEditEntryDlg(nullptr, true, dialog->Core().List()).DoModal(); }},
        {"group",
         [&] { return PageListEditGroupDlg(nullptr, true, group, dialog->Core().List()).DoModal(); }},
    };
    for (const auto& [name, run] : editors) {
        SCOPED_TRACE(name);
        // Must be set up before the editor runs, because DoModal does not return until the dialog
        // closes. The callback works on the shown dialog and then rejects it, which ends the run.
        testsupport::WhenModal([](QWidget* shown) {
            for (const auto& [key, texts] : ShownMnemonics(shown))
                EXPECT_EQ(texts.size(), 1) << "Alt+" << QString(key).toStdString() << ": "
                                           << texts.join(QStringLiteral(", ")).toStdString();
            static_cast<QDialog*>(shown)->reject();
        });
        EXPECT_EQ(run(), QDialog::Rejected);
    }
    // The format's key reaches its list.
    PageListEditEntryDlg editor(nullptr, true, dialog->Core().List());
    QWidget* focused = nullptr;
    testsupport::WhenModal([&](QWidget* shown) {
        // Without an active window the application has no focus widget, and the key press below
        // would have no target.
        shown->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(shown));
        // The key goes to whatever has the focus, as from a real keyboard, and the focus is read
        // again afterwards to see where the mnemonic led.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
        focused = QApplication::focusWidget();
        static_cast<QDialog*>(shown)->reject();
    });
    editor.DoModal();
    EXPECT_EQ(focused, editor.control(PageListEditEntryDlg::IDC_FORMAT));
}

TEST_F(PageListDlgTest, EntryEditorKeysCodesAndPageButtons) {
    // The custom codes "000", "001" and "058" lead the keys.
    {
        PageListEditEntryDlg editor(nullptr, true, dialog->Core().List());
        testsupport::WhenModal([](QWidget* shown) {
            auto* e = static_cast<PageListEditEntryDlg*>(shown);
            ChooseFormat(e, QStringLiteral("Custom"));
            // All three codes begin with 0, so that is the one key open at first. After "0" the
            // second characters 0 and 5 remain, after "00" the third characters 0 and 1, and "001"
            // is complete, so no key is left.
            EXPECT_EQ(EnabledKeys(e), std::vector<int>{0});
            PressKey(e, 0);
            EXPECT_EQ(EnabledKeys(e), (std::vector<int>{0, 5}));
            PressKey(e, 0);
            EXPECT_EQ(EnabledKeys(e), (std::vector<int>{0, 1}));
            PressKey(e, 1);
            EXPECT_TRUE(EnabledKeys(e).empty());
            // A format change empties the code.
            ChooseFormat(e, QStringLiteral("DTMF"));
            EXPECT_TRUE(e->control<QLineEdit>(PageListEditEntryDlg::IDC_CODE)->text().isEmpty());
            // An empty code cannot be accepted, so OK stays off until a new one is entered.
            EXPECT_FALSE(e->control(PageListEditEntryDlg::IDC_OK)->isEnabled());
            e->reject();
        });
        EXPECT_EQ(editor.DoModal(), QDialog::Rejected);
    }
    // Editing an invalid entry opens it with an empty code.
    {
        PageListEditEntryDlg editor(nullptr, false, dialog->Core().List());
        // The editor works on its own copy, so the broken code put in here does not touch the
        // tab's entry. The validity flag is set by hand because no validation runs on the copy.
        editor.m_PageData = *tab->m_Pages[0];
        editor.m_PageData.m_csCode = QStringLiteral("1\"2");
        editor.m_PageData.m_bValid = false;
        testsupport::WhenModal([](QWidget* shown) {
            auto* e = static_cast<PageListEditEntryDlg*>(shown);
            EXPECT_TRUE(e->control<QLineEdit>(PageListEditEntryDlg::IDC_CODE)->text().isEmpty());
            EXPECT_EQ(e->control<QComboBox>(PageListEditEntryDlg::IDC_FORMAT)->currentText(),
                      QStringLiteral("DTMF"));
            e->reject();
        });
        editor.DoModal();
    }
    // With every slot used, the boxes stay off unless the entry has its button already.
    for (int slot = 0; slot < kPageButtonSlotCount; ++slot) {
        CPageData* filler = Add(100 + slot, QStringLiteral("F%1").arg(slot), 0, QStringLiteral("1"));
        // Each call takes one more slot and must succeed; after kPageButtonSlotCount of them none
        // is free.
        ASSERT_TRUE(dialog->Core().List().SetPageButtonData(1, 0, *filler, 0));
    }
    for (bool hasButton : {false, true}) {
        PageListEditEntryDlg editor(nullptr, false, dialog->Core().List());
        // The fillers follow the three entries from SetUp, so index 3 is "F0", which has a button,
        // while index 0 is "Dtmf", which has none.
        editor.m_PageData = *tab->m_Pages[hasButton ? 3 : 0];
        // Tells the editor that the entry holds a button. With the slots used up, this is what
        // keeps the box enabled, so that the button can still be given up.
        editor.m_bPageButton = hasButton;
        testsupport::WhenModal([hasButton](QWidget* shown) {
            auto* e = static_cast<PageListEditEntryDlg*>(shown);
            EXPECT_EQ(e->control(PageListEditEntryDlg::IDC_ASSIGN_BUTTON)->isEnabled(), hasButton);
            EXPECT_EQ(e->control<QCheckBox>(PageListEditEntryDlg::IDC_ASSIGN_BUTTON)->isChecked(), hasButton);
            e->reject();
        });
        editor.DoModal();
    }
}

TEST_F(PageListDlgTest, EntryEditorAnswersALiveUpdate) {
    // Runs the same update twice, once for each answer: Yes ends the editor as accepted, No as
    // rejected.
    for (const auto& [answer, result] :
         {std::pair{IDYES, QDialog::Accepted}, std::pair{IDNO, QDialog::Rejected}}) {
        PageListEditEntryDlg editor(nullptr, false, dialog->Core().List());
        editor.m_PageData = *tab->m_Pages[0];
        // The answer has to be waiting before the editor runs, because the question comes up
        // inside DoModal, while this function is blocked.
        msgbox::QueueAnswer(answer);
        testsupport::WhenModal([](QWidget* shown) {
            EXPECT_EQ(pDlg_PageListEditEntryDlg_G, shown);
            // The callback does not close the editor itself; the answer to the question does, and
            // DoModal returns the matching result.
            shell::SendWindowMessage(shown, WM_LIVEUPDATE_CHANGED, 0, 0);
        });
        EXPECT_EQ(editor.DoModal(), result);
        // The global pointer names the editor only while it is open and must be null afterwards,
        // or a later update would be sent to a dialog that is gone.
        EXPECT_EQ(pDlg_PageListEditEntryDlg_G, nullptr);
    }
}

TEST_F(PageListDlgTest, GroupEditorOffersIndividualsOnceAndRefusesMixing) {
    // A group has no code of its own; what it pages comes from its members, here the one entry
    // "Dtmf".
    CPageData* group = Add(3, QStringLiteral("Team"), 255, QString());
    group->m_bIndividual = false;
    group->m_GroupMembers = {{0, 0}};
    PageListEditGroupDlg editor(nullptr, false, *group, dialog->Core().List());
    testsupport::WhenModal([](QWidget* shown) {
        auto* e = static_cast<PageListEditGroupDlg*>(shown);
        auto* available = e->control<QListWidget>(PageListEditGroupDlg::IDC_AVAILABLE);
        // Neither the member "Dtmf" nor the group itself is offered.
        ASSERT_EQ(available->count(), 2);
        EXPECT_EQ(available->item(0)->text(), QStringLiteral("Broken"));
        EXPECT_EQ(available->item(1)->text(), QStringLiteral("Pavo"));
        // Adding the PAVO page would mix the classes: the error box, nothing added.
        msgbox::QueueAnswer(IDOK);
        QTest::mouseClick(available->viewport(), Qt::LeftButton, {},
                          available->visualItemRect(available->item(1)).center());
        // The click above selects the row; the add button then acts on the selection.
        QTest::mouseClick(e->control(PageListEditGroupDlg::IDC_ADD), Qt::LeftButton);
        ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
        EXPECT_EQ(msgbox::AskedBoxes().front().text,
                  QStringLiteral("Error!!\nPAVO25 pages can not be mixed with other types of pages."));
        // After the refusal both lists are as before: one member, and "Pavo" still on offer.
        EXPECT_EQ(e->control<QListWidget>(PageListEditGroupDlg::IDC_MEMBERS)->count(), 1);
        EXPECT_EQ(available->count(), 2);
        e->reject();
    });
    EXPECT_EQ(editor.DoModal(), QDialog::Rejected);
    // Rejecting the editor leaves the group in the page list with the member it had.
    EXPECT_EQ(group->m_GroupMembers.size(), 1u);
}

}  // namespace
