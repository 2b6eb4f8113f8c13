/*
 * Runs a file dialog as an operator would, in save and open mode, and checks its result, the path
 * it gives back, the names it shows and the boxes it raises. A test first fills a temporary
 * folder, then builds the dialog on it. Where a box is due, its answer is queued or its reader set
 * before the dialog runs, because the modal call does not return until the dialog ends. Typing and
 * clicking happen in a callback inside that call, and the asked boxes are examined afterwards.
 */
#include "shell/ui/open_file_dialog.h"

#include "modal_driver.h"
#include "resources/string_table.h"
#include "shell/message_box_style.h"
#include "shell/ui/open_dialogs.h"
#include "shell_ui_fixture.h"
#include "tests/support/test_support.h"

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

using shell::OpenFileDialog;
using testsupport::TempDir;

namespace {

class OpenFileDialogTest : public ShellUiTest {
protected:
    void Touch(const QString& name) {
        QFile file(m_dir.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    static QLineEdit* Edit(QWidget* dialog) {
        return static_cast<OpenFileDialog*>(dialog)->control<QLineEdit>(OpenFileDialog::IDC_FILE_NAME);
    }
    static QPushButton* Ok(QWidget* dialog) {
        return static_cast<OpenFileDialog*>(dialog)->control<QPushButton>(IDOK);
    }
    // Replaces the edit's text by real key events, so the typed characters pass through whatever
    // key handling the edit has. Deleting the selection first removes a proposed name.
    static void Type(QWidget* dialog, const QString& text) {
        QLineEdit* edit = Edit(dialog);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Runs the dialog, types text and clicks OK (and Cancel when it stays open).
    int TypeAndOk(OpenFileDialog& dialog, const QString& text) {
        // Has to be set up before DoModal, which blocks: the callback runs while the dialog is
        // modal and is the only place to type and click.
        testsupport::WhenModal([&](QWidget* d) {
            Type(d, text);
            QTest::mouseClick(Ok(d), Qt::LeftButton);
            // An OK that is refused leaves the dialog open, and DoModal would then go on waiting.
            // Rejecting it turns a refusal into IDCANCEL, which the tests check for.
            if (d->isVisible())
                static_cast<QDialog*>(d)->reject();
        });
        return dialog.DoModal();
    }

    TempDir m_dir;
};

// The constructor already fills the edit, so no dialog has to be shown: "Day" becomes "day.dmo",
// while "a.dmo.old" has the extension inside it and gets no second one.
TEST_F(OpenFileDialogTest, ProposedNameGetsTheExtensionInLowerCase) {
    OpenFileDialog dialog(m_dir.path(), "DMO", 0, "Day", false, nullptr);
    EXPECT_EQ(Edit(&dialog)->text(), "day.dmo");
    OpenFileDialog old(m_dir.path(), "DMO", 0, "a.dmo.old", false, nullptr);
    EXPECT_EQ(Edit(&old)->text(), "a.dmo.old");
}

TEST_F(OpenFileDialogTest, SaveModeTypedNames) {
    Touch("night.dmo");
    Touch("Mixed.DMO");
    // Answer 0 also means that no box may appear. In the first row the trailing space is dropped,
    // the replace question is answered with Yes and the path has the case found on disk. The last
    // three rows hold a folder part, which raises one box and leaves the dialog open until it is
    // cancelled.
    const struct {
        const char* typed;
        int answer;        // queued for a box (0: none expected)
        int result;        // the dialog's result
        const char* path;  // the full path on IDOK (relative to the folder)
    } cases[] = {
        {"Night.dmo ", IDYES, IDOK, "night.dmo"}, {"Night.dmo", IDNO, IDCANCEL, nullptr},
        {"fresh", 0, IDOK, "fresh.dmo"},          {"mixed.dmo", IDYES, IDOK, "Mixed.DMO"},
        {"../x", IDOK, IDCANCEL, nullptr},        {"/tmp/x", IDOK, IDCANCEL, nullptr},
        {"sub/x", IDOK, IDCANCEL, nullptr},
    };
    for (const auto& c : cases) {
        // Each row counts its boxes from zero, so the boxes and answers of the row before must be
        // gone.
        msgbox::ResetAnswerQueue();
        if (c.answer)
            msgbox::QueueAnswer(c.answer);
        OpenFileDialog dialog(m_dir.path(), "DMO", 0, QString(), false, nullptr);
        EXPECT_EQ(TypeAndOk(dialog, c.typed), c.result) << c.typed;
        EXPECT_EQ(msgbox::AskedBoxes().size(), c.answer ? 1 : 0) << c.typed;
        if (c.path) {
            EXPECT_EQ(dialog.GetFullPath(), m_dir.file(c.path)) << c.typed;
        }
    }
    msgbox::ResetAnswerQueue();
    msgbox::QueueAnswer(IDYES);
    OpenFileDialog dialog(m_dir.path(), "DMO", 0, QString(), false, nullptr);
    TypeAndOk(dialog, "Night.dmo ");
    EXPECT_EQ(msgbox::AskedBoxes()[0].style, 0x2404u);
    EXPECT_TRUE(
        msgbox::AskedBoxes()[0].text.startsWith(m_dir.file("night.dmo") + "\nThis file already exists."));
}

// The boxes read "&" as a mnemonic mark; a file name with one shows in them as
// it is on disk.
TEST_F(OpenFileDialogTest, TheBoxesShowAFileNameWithAnAmpersandAsItIs) {
    Touch("a&b.dmo");
    QStringList shown;
    OpenFileDialog save(m_dir.path(), "DMO", 0, QString(), false, nullptr);
    // Set again before each dialog, since one call reads one box; the texts gather in shown in the
    // order in which the boxes come up.
    testsupport::ReadNextBoxText(&shown);
    EXPECT_EQ(TypeAndOk(save, "a&b"), IDCANCEL);  // No to the replace question
    OpenFileDialog open(m_dir.path(), "DMO", 0, QString(), true, nullptr);
    testsupport::ReadNextBoxText(&shown);
    EXPECT_EQ(TypeAndOk(open, "c&d"), IDCANCEL);
    OpenFileDialog missing(m_dir.file("x&y"), "DMO", 0, QString(), true, nullptr);
    testsupport::ReadNextBoxText(&shown);
    EXPECT_EQ(missing.DoModal(), IDCANCEL);
    EXPECT_EQ(
        shown,
        QStringList({m_dir.file("a&b.dmo") + "\nThis file already exists.\n\nReplace existing file?",
                     "\"" + m_dir.file("c&d.dmo") +
                         "\"\nFile not found.\nPlease verify that the path and the file name are correct.",
                     "Directory \"" + m_dir.file("x&y") + "\" does not exist"}));
}

TEST_F(OpenFileDialogTest, OpenModeOpensListedFilesOnly) {
    Touch("Mixed.DMO");
    msgbox::QueueAnswer(IDOK);
    OpenFileDialog missing(m_dir.path(), "DMO", 0, QString(), true, nullptr);
    EXPECT_EQ(TypeAndOk(missing, "other"), IDCANCEL);
    ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
    EXPECT_TRUE(msgbox::AskedBoxes()[0].text.endsWith(
        "File not found.\nPlease verify that the path and the file name are correct."));

    OpenFileDialog mixed(m_dir.path(), "DMO", 0, QString(), true, nullptr);
    // Typed without an extension and in another case, the name still finds Mixed.DMO, and the path
    // keeps the spelling on disk.
    EXPECT_EQ(TypeAndOk(mixed, "mixed"), IDOK);
    EXPECT_EQ(mixed.GetFullPath(), m_dir.file("Mixed.DMO"));
}

TEST_F(OpenFileDialogTest, TheListIsSortedByNameAndAColumnClickReversesIt) {
    // Created out of order and in mixed case; notes.txt has another extension and must not be
    // listed.
    for (const char* name : {"night.dmo", "Alpha.DMO", "zulu.dmo", "mid.dmo", "notes.txt"})
        Touch(name);
    OpenFileDialog dialog(m_dir.path(), "DMO", 0, QString(), true, nullptr);
    auto* list = dialog.control<QTreeWidget>(OpenFileDialog::IDC_FILE_LIST);
    const auto names = [list] {
        QStringList shown;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            shown << list->topLevelItem(i)->text(0);
        return shown;
    };
    EXPECT_EQ(names(), (QStringList{"alpha.dmo", "mid.dmo", "night.dmo", "zulu.dmo"}));
    dialog.show();
    QTest::mouseClick(dialog.control(OpenFileDialog::IDC_VIEW_REPORT), Qt::LeftButton);  // shows the header
    QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {},
                      QPoint(list->header()->sectionViewportPosition(0) + 5, list->header()->height() / 2));
    EXPECT_EQ(names(), (QStringList{"zulu.dmo", "night.dmo", "mid.dmo", "alpha.dmo"}));
}

TEST_F(OpenFileDialogTest, ReadOnlyFileIsRefusedInSaveMode) {
    Touch("locked.dmo");
    // Without write permission the existing file cannot be replaced, so one box is raised and the
    // dialog stays open, which TypeAndOk turns into IDCANCEL.
    QFile(m_dir.file("locked.dmo")).setPermissions(QFileDevice::ReadOwner);
    msgbox::QueueAnswer(IDOK);
    OpenFileDialog dialog(m_dir.path(), "DMO", 0, QString(), false, nullptr);
    EXPECT_EQ(TypeAndOk(dialog, "locked"), IDCANCEL);
    ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
    EXPECT_EQ(msgbox::AskedBoxes()[0].text, resources::LoadString(929));
}

TEST_F(OpenFileDialogTest, BracketsAreSwallowedAndAnEmptyNameDisablesOk) {
    Touch("one.dmo");
    OpenFileDialog dialog(m_dir.path(), "DMO", 0, QString(), true, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClicks(Edit(&dialog), "a[b]c");
    EXPECT_EQ(Edit(&dialog)->text(), "abc");
    EXPECT_TRUE(Ok(&dialog)->isEnabled());
    Edit(&dialog)->selectAll();
    QTest::keyClick(Edit(&dialog), Qt::Key_Backspace);
    EXPECT_FALSE(Ok(&dialog)->isEnabled());

    // A click on an item puts its name in the edit.
    auto* list = dialog.control<QTreeWidget>(OpenFileDialog::IDC_FILE_LIST);
    const QRect itemRect = list->visualItemRect(list->topLevelItem(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, itemRect.center());
    // Delivers what the click may have posted to the dialog, so that the edit is up to date when
    // it is read.
    QCoreApplication::sendPostedEvents(&dialog);
    EXPECT_EQ(Edit(&dialog)->text(), "one.dmo");
    EXPECT_TRUE(Ok(&dialog)->isEnabled());
}

// No callback is set here: DoModal has to return by itself once the box is answered.
TEST_F(OpenFileDialogTest, MissingFolderEndsCancelled) {
    msgbox::QueueAnswer(IDOK);
    OpenFileDialog dialog(m_dir.file("none"), "DMO", 0, QString(), true, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
    EXPECT_EQ(msgbox::AskedBoxes()[0].text, "Directory \"" + m_dir.file("none") + "\" does not exist");
}

}  // namespace
