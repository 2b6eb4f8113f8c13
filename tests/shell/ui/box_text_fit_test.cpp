// Every text of the string tables, shown in the console's message box, in the
// platform's box and (its own texts) in the logout dialog, at the application's
// font and at the larger ones of 100 and 120 dots per inch: each label shows its
// text whole, inside its box and above the buttons.
#include "foundation/foundation_globals.h"
#include "modal_driver.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/message_box_style.h"
#include "shell/ui/about_dlg.h"
#include "shell/ui/caption_width.h"
#include "shell/ui/logout_dialog.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/platform_message_box.h"
#include "shell_ui_fixture.h"
#include "tests/support/shell_fakes.h"
#include "tests/support/test_support.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <map>

namespace {

// The texts of resources/strings/*.txt, by id, with their placeholders filled
// as the program fills them: a number, and a long configuration file's path.
// All of them but the daily activity-log file's header, lines of a file that no
// box shows: every box text is among them.
std::map<int, QString> StringTableTexts() {
    std::map<int, QString> texts;
    const QDir folder(testsupport::sourcePath(QStringLiteral("resources/strings")));
    for (const QString& name : folder.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        QHash<int, QString> table;
        QString error;
        EXPECT_TRUE(
            resources::ParseStringTable(file.readAll(), &table, &error, resources::StringNames::Allowed))
            << error.toStdString();
        for (auto it = table.cbegin(); it != table.cend(); ++it) {
            if (it.key() == IDS_ACTLOG_HEADER_TOP || it.key() == IDS_ACTLOG_HEADER_BOTTOM)
                continue;
            QString text = it.value();
            text.replace(QLatin1String("%s"),
                         QStringLiteral("/home/dispatcher/.local/share/TavroVeyraDemo/Configurations/"
                                        "north-district-night-shift.dmo"));
            for (const char* number : {"%d", "%i", "%u", "%ld", "%lu"})
                text.replace(QLatin1String(number), QStringLiteral("65535"));
            texts[it.key()] = text;
        }
    }
    return texts;
}

// What is wrong with label's place for its text (empty: it fits): whole, inside
// its window, above the buttons shown below it.
QString Misfit(const QLabel* label) {
    const QRect place = label->geometry();
    QStringList wrong;
    if (label->wordWrap()) {
        if (label->minimumSizeHint().width() > place.width())
            wrong << QStringLiteral("a word is wider than the text");
        if (label->heightForWidth(place.width()) > place.height())
            wrong << QStringLiteral("the wrapped lines are taller than the text");
    } else if (label->sizeHint().width() > place.width() || label->sizeHint().height() > place.height()) {
        wrong << QStringLiteral("cut: needs %1 x %2, has %3 x %4")
                     .arg(label->sizeHint().width())
                     .arg(label->sizeHint().height())
                     .arg(place.width())
                     .arg(place.height());
    }
    const QWidget* parent = label->parentWidget();
    if (!parent->rect().contains(place))
        wrong << QStringLiteral("outside its window");
    for (const QPushButton* button : parent->findChildren<QPushButton*>()) {
        if (!button->isHidden() && QRect(button->mapTo(parent, QPoint()), button->size()).intersects(place))
            wrong << QStringLiteral("under the button ") + button->text();
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen();
        screen && label->window()->width() > screen->availableGeometry().width())
        wrong << QStringLiteral("wider than the screen");
    return wrong.join(QStringLiteral("; "));
}

// The application's font, and the same at 100 and 120 dots per inch (the
// offscreen screen has 96).
class BoxTextFitTest : public ShellUiTest, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        m_font = QApplication::font();
        QFont font = m_font;
        font.setPointSizeF(m_font.pointSizeF() * GetParam());
        QApplication::setFont(font);
    }
    void TearDown() override {
        QApplication::setFont(m_font);
        g_csConfigFileName.clear();
        ShellUiTest::TearDown();
    }
    QFont m_font;
};

TEST_P(BoxTextFitTest, EveryTextFitsTheConsolesMessageBox) {
    QStringList misfits;
    for (const auto& [id, text] : StringTableTexts()) {
        // As most callers show it: "Error!!" above the text.
        MessageBoxDlg* box = CreateMessageBox(resources::LoadString(IDS_ERROR_CAPTION) + u'\n' + text,
                                              QString(), MBX_YESNOCANCEL | MBX_ICONSTOP);
        testsupport::WhenModal([&, id = id](QWidget* dialog) {
            const QString wrong = Misfit(static_cast<QLabel*>(box->control(MessageBoxDlg::IDC_TEXT)));
            if (!wrong.isEmpty())
                misfits << QString::number(id) + QStringLiteral(": ") + wrong;
            testsupport::PressKey(dialog, Qt::Key_Escape);
        });
        box->DoModal();
        DestroyMessageBox(box);
    }
    EXPECT_EQ(misfits, QStringList());
}

TEST_P(BoxTextFitTest, TheTextsOfThePlatformsBoxFitIt) {
    QStringList misfits;
    for (const int id : {IDS_SELECT_SHORTCUT_FIRST, IDS_SHORTCUT_RESERVED, IDS_LIVE_UPDATE_CLOSE_DIALOG}) {
        testsupport::WhenModal([&misfits, id](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            ASSERT_NE(box, nullptr);
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            const QString wrong = Misfit(label);
            if (!wrong.isEmpty())
                misfits << QString::number(id) + QStringLiteral(": ") + wrong;
            testsupport::PressKey(dialog, Qt::Key_Escape);
        });
        shell::RunPlatformMessageBox(nullptr, resources::LoadString(id), QString(),
                                     shell::PlatformBoxIcon::Warning);
    }
    EXPECT_EQ(misfits, QStringList());
}

// The reset question and every save text, with a short and a long file name.
TEST_P(BoxTextFitTest, TheLogoutDialogsTextsFitIt) {
    testsupport::RecordingDocument doc;
    const struct {
        int mode;
        bool modified;
        const char* file;
    } cases[] = {
        {LogoutDialog::kResetMode, true, "default.dmo"},
        {LogoutDialog::kResetMode, true, "north-district-night-shift-with-the-fire-stations.dmo"},
        {LogoutDialog::kLogoutMode, true, "default.dmo"},
        {LogoutDialog::kLogoutMode, false, "default.dmo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.mode == LogoutDialog::kResetMode ? " reset" : " logout"));
        doc.modified = c.modified;
        g_csConfigFileName = QString::fromLatin1(c.file);
        LogoutDialog dialog(nullptr, c.mode);
        testsupport::WhenModal([&dialog](QWidget*) {
            for (const int id : {LogoutDialog::IDC_QUESTION_TEXT, LogoutDialog::IDC_SAVE_TEXT}) {
                if (dialog.control(id)->isVisible()) {
                    EXPECT_EQ(Misfit(dialog.control<QLabel>(id)), QString()) << id;
                }
            }
            // The save answer's texts too, in logout mode where the dialog stays.
            if (dialog.mode() == LogoutDialog::kLogoutMode && !dialog.answered()) {
                dialog.OnLogoutWithoutSave();
                EXPECT_EQ(Misfit(dialog.control<QLabel>(LogoutDialog::IDC_SAVE_TEXT)), QString());
            }
            if (dialog.isVisible())
                dialog.reject();
        });
        dialog.DoModal();
    }
}

// What is wrong with window's width for its caption (empty: it is as wide as
// the caption needs, or as the work area when that is less, and no wider than
// the screen).
QString CaptionMisfit(const QWidget* window) {
    const int need = std::min(shell::CaptionWidth(window->windowTitle()), shell::WorkAreaWidth(window));
    QStringList wrong;
    if (window->width() < need)
        wrong << QStringLiteral("%1 wide, its caption needs %2").arg(window->width()).arg(need);
    if (window->width() > QGuiApplication::primaryScreen()->availableGeometry().width())
        wrong << QStringLiteral("wider than the screen");
    return wrong.isEmpty() ? QString()
                           : window->windowTitle().left(40) + QStringLiteral(": ") + wrong.join(u';');
}

// The console's boxes with the captions the program gives them, the
// platform's box, the logout question and the reset box (with a language's
// longer caption too) and the About box: each is as wide as its caption needs,
// and one whose caption is wider than the screen as wide as the work area.
TEST_P(BoxTextFitTest, EveryBoxAndSmallDialogIsAsWideAsItsCaptionNeeds) {
    const QString endless(400, u'W');
    QStringList misfits;
    const auto inspect = [&misfits](QWidget* dialog) {
        const QString wrong = CaptionMisfit(dialog);
        if (!wrong.isEmpty())
            misfits << wrong;
        testsupport::PressKey(dialog, Qt::Key_Escape);
    };
    for (const QString& caption : {QString(), resources::LoadString(IDS_LIVE_UPDATE_CAPTION),
                                   resources::LoadString(IDS_TAB_RENAME_ERROR),
                                   resources::LoadString(IDS_TAB_DELETE_WARNING), endless}) {
        MessageBoxDlg* box = CreateMessageBox(QStringLiteral("Error!!\nWrong user account level."), caption,
                                              MBX_OK | MBX_ICONSTOP);
        testsupport::WhenModal(inspect);
        box->DoModal();
        DestroyMessageBox(box);
        testsupport::WhenModal(inspect);
        shell::RunPlatformMessageBox(nullptr, QStringLiteral("Hi"), caption, shell::PlatformBoxIcon::Warning);
    }

    testsupport::RecordingDocument doc;
    for (const bool longerTitle : {false, true}) {
        if (longerTitle) {
            resources::SetLanguageTable(
                {{IDS_RESET_TITLE, QStringLiteral("Tavro Veyra Dispatch Console - Reset by the System")}});
        }
        for (const int mode : {LogoutDialog::kLogoutMode, LogoutDialog::kResetMode}) {
            for (const bool modified : {false, true}) {
                doc.modified = modified;
                LogoutDialog dialog(nullptr, mode);
                testsupport::WhenModal([&](QWidget*) {
                    const QString wrong = CaptionMisfit(&dialog);
                    if (!wrong.isEmpty())
                        misfits << wrong;
                    if (dialog.isVisible())
                        dialog.reject();
                });
                dialog.DoModal();
            }
        }
    }
    resources::SetLanguageTable({});

    CAboutDlg about(nullptr);
    testsupport::WhenModal(inspect);
    about.DoModal();
    EXPECT_EQ(misfits, QStringList());
}

INSTANTIATE_TEST_SUITE_P(Fonts, BoxTextFitTest, ::testing::Values(1.0, 100.0 / 96.0, 120.0 / 96.0));

}  // namespace
