// Saves that cannot write all of a configuration: its pages' file or the
// workspace file that holds its docking layout, either where the new content is
// written beside the file (a full disc: a file size limit, since CI runs as root)
// or where that content takes the file's place (a folder stands there, or a
// sticky folder keeps another user's workspace file), and a workspace file that
// is there but cannot be read (written anew it would hold this layout alone,
// losing the layouts of every other configuration). Every way the operator
// saves (Console > Save Configuration, Save Configuration As..., the save
// offered at the logout and at a forced logout's reset) shows the box of a
// failed save with the file's name as its caption, keeps the configuration
// marked modified, leaves both files on disc as they were, with nothing beside
// them, and tells the error log which file and why. The save runs with the file
// system's permission checks as any user meets them (a root test would pass
// them all).

#include "console/console_state.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/message_box_style.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/logout_dialog.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/open_dialogs.h"
#include "shell/window_message.h"
#include "tests/app/back_end_session_ends.h"
#include "tests/app/demo_console_fixture.h"
#include "tests/app/file_dialog_input.h"
#include "tests/foundation/file_access_as_user.h"
#include "tests/foundation/file_size_limit.h"
#include "tests/shell/ui/modal_driver.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QPushButton>

#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace {

using democonsole::DemoConsoleTest;

enum class SavedFile { Pages, Workspace };
enum class FailingStep { NewContent, TakingItsPlace, ReadingIt };

struct FailedWrite {
    const char* name;
    SavedFile file;
    FailingStep step;
};

constexpr FailedWrite kFailedWrites[] = {
    {"the pages' file, its new content", SavedFile::Pages, FailingStep::NewContent},
    {"the pages' file, taking its place", SavedFile::Pages, FailingStep::TakingItsPlace},
    {"the workspace file, its new content", SavedFile::Workspace, FailingStep::NewContent},
    {"the workspace file, taking its place", SavedFile::Workspace, FailingStep::TakingItsPlace},
    {"the workspace file, reading it", SavedFile::Workspace, FailingStep::ReadingIt},
};

// A file as the disc holds it: missing, a folder, or its bytes.
struct OnDisc {
    bool exists = false;
    bool folder = false;
    QByteArray bytes;
    bool operator==(const OnDisc&) const = default;
};

OnDisc OnDiscOf(const QString& path) {
    const QFileInfo info(path);
    return {info.exists(), info.isDir(), info.isFile() ? testsupport::readFile(path) : QByteArray()};
}

// What a save may leave beside a file: "<name>.XXXXXX".
QStringList LeftBeside(const QString& path) {
    const QFileInfo info(path);
    const QRegularExpression temporary(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(info.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    return info.absoluteDir()
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
        .filter(temporary);
}

// What a row put in a save's way, lifted when it goes.
class Obstacle {
public:
    explicit Obstacle(std::function<void()> lift) : m_lift(std::move(lift)) {}
    ~Obstacle() {
        if (m_lift)
            m_lift();
    }
    Obstacle(Obstacle&& other) noexcept : m_lift(std::exchange(other.m_lift, {})) {}
    Obstacle(const Obstacle&) = delete;
    Obstacle& operator=(const Obstacle&) = delete;
    Obstacle& operator=(Obstacle&&) = delete;

private:
    std::function<void()> m_lift;
};

class ConfigSaveProgramTest : public DemoConsoleTest {
protected:
    bool LogsInAsSupervisor() const override { return true; }

    void SetUp() override {
        DemoConsoleTest::SetUp();
        if (HasFatalFailure())
            return;
        LogIn();
        if (HasFatalFailure())
            return;
        // The workspace file holds the layout of the file from a first save.
        ChangeLayout();
        QAction* save = ShownMenuItem(ID_CONSOLE_SAVE);
        ASSERT_NE(save, nullptr);
        save->trigger();
        RunPosted();
        ASSERT_FALSE(doc->IsConfigModified());
        ASSERT_TRUE(QFileInfo(Workspace()).isFile());
    }

    void LogIn() {
        LogInWithDefault();
        ASSERT_EQ(g_ConfigState, 3);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        AllowLayout();
    }

    QString Pages() const { return configFolder + QStringLiteral("/default.dmo"); }
    QString Chosen() const { return configFolder + QStringLiteral("/night.dmo"); }  // Save As's name
    QString Workspace() const { return dir.file(QStringLiteral("TavroVeyraDemoWorkspace.INI")); }
    QString ErrorLog() const { return errorLogFolder.file(QStringLiteral("syserrlog.txt")); }

    // What the operator changes: the Miscellaneous Window wider, a new content
    // for the workspace file. The pages' file on disc holds a note the save does
    // not write back, so that a pages' file replaced with the same pages shows.
    void ChangeLayout() {
        QDockWidget* misc = frame->DockWindow(shell::kDockMiscWindow);
        frame->resizeDocks({misc}, {misc->width() + 6}, Qt::Horizontal);
        shell::SendWindowMessage(frame, WM_DOCKLETCHANGED);
        RunPosted();
        ASSERT_TRUE(doc->IsConfigModified());
        QFile pages(Pages());
        ASSERT_TRUE(pages.open(QIODevice::Append));
        const QString note = QStringLiteral("; the file as it stood before the save\r\n");
        pages.write(reinterpret_cast<const char*>(note.utf16()), note.size() * 2);
    }

    // Puts the row's failure in the way of a save of the pages to pagesPath.
    Obstacle PutInTheWay(const FailedWrite& row, const QString& pagesPath) {
        const QString target = row.file == SavedFile::Pages ? pagesPath : Workspace();
        if (row.step == FailingStep::ReadingIt) {
            // Its owner may write it, not read it.
            EXPECT_TRUE(QFile::setPermissions(target, QFileDevice::WriteOwner));
            return Obstacle(
                [target] { QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner); });
        }
        if (row.step == FailingStep::TakingItsPlace && row.file == SavedFile::Workspace && ::geteuid() == 0) {
            // The save reads the workspace file (a folder in its place it cannot
            // read): another user's file, readable and writable for all, in a
            // sticky folder of that user, where only its owner may replace it.
            // (Only root makes a file another user's; without it a folder stands
            // there, which the save refuses at the reading.)
            const QString folder = QFileInfo(target).absolutePath();
            const passwd* nobody = ::getpwnam("nobody");
            const QByteArray folderName = QFile::encodeName(folder);
            const QByteArray fileName = QFile::encodeName(target);
            const QFileDevice::Permissions folderMode = QFile::permissions(folder);
            const QFileDevice::Permissions fileMode = QFile::permissions(target);
            EXPECT_NE(nobody, nullptr);
            if (nobody) {
                EXPECT_EQ(::chown(folderName.constData(), nobody->pw_uid, nobody->pw_gid), 0);
                EXPECT_EQ(::chown(fileName.constData(), nobody->pw_uid, nobody->pw_gid), 0);
            }
            EXPECT_EQ(::chmod(folderName.constData(), 01777), 0);
            EXPECT_EQ(::chmod(fileName.constData(), 0666), 0);
            return Obstacle([folderName, fileName, folder, target, folderMode, fileMode] {
                (void)::chown(folderName.constData(), ::geteuid(), ::getegid());
                (void)::chown(fileName.constData(), ::geteuid(), ::getegid());
                QFile::setPermissions(folder, folderMode);
                QFile::setPermissions(target, fileMode);
            });
        }
        if (row.step == FailingStep::TakingItsPlace) {
            // A folder of that name stands where the file is.
            const QString aside = configFolder + QStringLiteral("/aside-") + QFileInfo(target).fileName();
            const bool moved = QFileInfo::exists(target) && QFile::rename(target, aside);
            EXPECT_TRUE(QDir().mkdir(target));
            return Obstacle([target, aside, moved] {
                QDir().rmdir(target);
                if (moved)
                    QFile::rename(aside, target);
            });
        }
        // The disc fills up: beyond the limit no byte is written.
        const qint64 pagesSize = QFileInfo(Pages()).size();
        if (row.file == SavedFile::Pages)
            return Obstacle([limit = std::make_shared<testsupport::FileSizeLimit>(pagesSize / 4)] {});
        // The workspace file, larger than the pages' file with the layouts of
        // many other files, is what goes beyond the limit.
        const QByteArray original = testsupport::readFile(Workspace());
        const qint64 limit = pagesSize + 48 * 1024;
        QByteArray larger = original;
        for (int n = 0; larger.size() < limit + 64 * 1024; ++n) {
            for (const char* bar : {"Bar0", "Bar1", "Bar2", "Bar3"}) {
                larger +=
                    "# "
                    "-----------------------------------------------------------------------------\r\n[site" +
                    QByteArray::number(n) + ".dmo.V2-" + bar +
                    "]\r\nBarID = 59428\r\nDocking = 1\r\nFloating = 0\r\nMRUDockBottomPos = 95\r\n"
                    "MRUDockID = 59419\r\nMRUDockRightPos = 1280\r\nMRUHorzDockCX = 1280\r\n"
                    "MRUHorzDockCY = 76\r\nStyle = 12036\r\nVisible = 1\r\n";
            }
        }
        EXPECT_TRUE(testsupport::writeFile(Workspace(), larger));
        auto full = std::make_shared<testsupport::FileSizeLimit>(limit);
        return Obstacle([this, original, full]() mutable {
            full.reset();
            testsupport::writeFile(Workspace(), original);
        });
    }

    // One failing save: the row's failure is put in the way, save runs the
    // save (and returns once it has failed), and everything is checked before
    // the failure is lifted again.
    void FailAt(const FailedWrite& row, const QString& pagesPath, const std::function<void()>& save) {
        SCOPED_TRACE(row.name);
        Obstacle obstacle = PutInTheWay(row, pagesPath);
        const QStringList files{Pages(), Chosen(), Workspace()};
        std::map<QString, OnDisc> before;
        for (const QString& file : files)
            before[file] = OnDiscOf(file);
        msgbox::ResetAnswerQueue();
        for (int i = 0; i < 4; ++i)
            msgbox::QueueAnswer(IDOK);
        QFile::remove(ErrorLog());
        {
            testsupport::FileAccessAsUser asUser;
            save();
        }
        const QString failed = row.file == SavedFile::Pages ? pagesPath : Workspace();
        const QString log = QString::fromLatin1(testsupport::readFile(ErrorLog()));
        EXPECT_TRUE(log.contains(QDir::toNativeSeparators(failed))) << log.toStdString();
        if (row.step == FailingStep::ReadingIt) {
            EXPECT_TRUE(log.contains(QStringLiteral("cannot be read"))) << log.toStdString();
            EXPECT_TRUE(log.contains(QStringLiteral("Permission denied"))) << log.toStdString();
        }
        int refused = 0;
        for (const msgbox::AskedBox& box : msgbox::AskedBoxes()) {
            if (box.text != resources::LoadString(IDS_ERROR_CAPTION) + QLatin1Char('\n') +
                                resources::LoadString(IDS_CONFIG_ACCESS_REFUSED))
                continue;
            ++refused;
            EXPECT_EQ(box.caption, QFileInfo(failed).fileName());
            EXPECT_EQ(box.style, static_cast<quint32>(MBX_ICONSTOP));
        }
        EXPECT_EQ(refused, 1) << "the box of a failed save";
        EXPECT_TRUE(doc->IsConfigModified());
        EXPECT_EQ(doc->Path(), Pages());
        EXPECT_EQ(g_csConfigFileName, QStringLiteral("default.dmo"));
        for (const QString& file : files) {
            SCOPED_TRACE(file.toStdString());
            const OnDisc after = OnDiscOf(file);
            EXPECT_EQ(after.exists, before[file].exists);
            EXPECT_EQ(after.folder, before[file].folder);
            EXPECT_TRUE(after.bytes == before[file].bytes) << "the file was replaced";
            EXPECT_EQ(LeftBeside(file), QStringList());
        }
        msgbox::ResetAnswerQueue();
        for (int i = 0; i < 16; ++i)
            msgbox::QueueAnswer(IDOK);
    }

    // The logout dialog's save question answered Yes, Save As to "night.dmo"
    // failing; the question stays open and the configuration modified.
    void SaveFromTheLogoutDialog(LogoutDialog* logout, const FailedWrite& row) {
        FailAt(row, Chosen(), [logout] {
            // Save As runs inside the press, its file dialog answered as it opens.
            testsupport::WhenOpenModal(g_pOpenFileDialog, [](QWidget* save) {
                testsupport::TypeInFileDialog(save, QStringLiteral("night"));
            });
            QTest::mouseClick(logout->control(LogoutDialog::IDC_SAVE_YES), Qt::LeftButton);
        });
        EXPECT_FALSE(logout->answered()) << "the save question stays";
        EXPECT_TRUE(logout->control(LogoutDialog::IDC_SAVE_YES)->isEnabled());
    }

    // The error log goes to a file of its own.
    testsupport::TempDir errorLogFolder;
    testsupport::EnvOverride errorLogToFile{"SYSERRLOG", "2"};
    testsupport::EnvOverride errorLogTemp{"TMPDIR", errorLogFolder.path().toLocal8Bit()};
};

TEST_F(ConfigSaveProgramTest, SaveConfiguration) {
    for (const FailedWrite& row : kFailedWrites) {
        ChangeLayout();
        QAction* save = ShownMenuItem(ID_CONSOLE_SAVE);
        ASSERT_NE(save, nullptr);
        ASSERT_TRUE(save->isEnabled());
        FailAt(row, Pages(), [this, save] {
            save->trigger();
            RunPosted();
        });
    }
    // Nothing in the way: both files are written, and the mark goes.
    const QByteArray pages = testsupport::readFile(Pages());
    const QByteArray layout = testsupport::readFile(Workspace());
    ShownMenuItem(ID_CONSOLE_SAVE)->trigger();
    RunPosted();
    EXPECT_FALSE(doc->IsConfigModified());
    EXPECT_NE(testsupport::readFile(Pages()), pages);
    EXPECT_NE(testsupport::readFile(Workspace()), layout);
}

TEST_F(ConfigSaveProgramTest, SaveConfigurationAs) {
    for (const FailedWrite& row : kFailedWrites) {
        ChangeLayout();
        QAction* saveAs = ShownMenuItem(ID_CONSOLE_SAVE_AS);
        ASSERT_NE(saveAs, nullptr);
        FailAt(row, Chosen(), [this, saveAs] {
            testsupport::WhenModal(
                [](QWidget* dialog) { testsupport::TypeInFileDialog(dialog, QStringLiteral("night")); });
            saveAs->trigger();
            RunPosted();
        });
    }
    const QByteArray layout = testsupport::readFile(Workspace());
    testsupport::WhenModal(
        [](QWidget* dialog) { testsupport::TypeInFileDialog(dialog, QStringLiteral("night")); });
    ShownMenuItem(ID_CONSOLE_SAVE_AS)->trigger();
    RunPosted();
    EXPECT_FALSE(doc->IsConfigModified());
    EXPECT_EQ(g_csConfigFileName, QStringLiteral("night.dmo"));
    EXPECT_TRUE(QFileInfo(Chosen()).isFile());
    EXPECT_TRUE(testsupport::readFile(Workspace()).contains("[night.dmo.V2-Bar1]"));
    EXPECT_TRUE(testsupport::readFile(Workspace()).contains("[default.dmo.V2-Bar1]"));
    EXPECT_NE(testsupport::readFile(Workspace()), layout);
}

// Console > Logout... with the layout changed: Yes to the save question, the
// save fails, the question stays; No keeps the console logged in.
TEST_F(ConfigSaveProgramTest, TheSaveOfferedAtTheLogout) {
    for (const FailedWrite& row : kFailedWrites) {
        ChangeLayout();
        bool asked = false;
        testsupport::WhenModal([this, &row, &asked](QWidget* dialog) {
            auto* logout = qobject_cast<LogoutDialog*>(dialog);
            ASSERT_NE(logout, nullptr);
            ASSERT_EQ(logout->mode(), LogoutDialog::kLogoutMode);
            asked = true;
            SaveFromTheLogoutDialog(logout, row);
            QTest::mouseClick(logout->control(LogoutDialog::IDC_NO), Qt::LeftButton);
        });
        QAction* logout = ShownMenuItem(ID_CONSOLE_LOGOUT);
        ASSERT_NE(logout, nullptr);
        logout->trigger();
        RunPosted();
        EXPECT_TRUE(asked);
        EXPECT_EQ(g_ConfigState, 3);
        EXPECT_TRUE(doc->IsConfigModified());
    }
}

// The link lost with the layout changed: the reset box's save fails and its
// question stays; No lets the logout go on, and both files are still as they were.
TEST_F(ConfigSaveProgramTest, TheSaveOfferedAtTheReset) {
    for (const FailedWrite& row : kFailedWrites) {
        ChangeLayout();
        const OnDisc pages = OnDiscOf(Pages());
        const OnDisc layout = OnDiscOf(Workspace());
        bool asked = false;
        testsupport::WhenModal([this, &row, &asked](QWidget* dialog) {
            auto* reset = qobject_cast<LogoutDialog*>(dialog);
            ASSERT_NE(reset, nullptr);
            ASSERT_EQ(reset->mode(), LogoutDialog::kResetMode);
            asked = true;
            SaveFromTheLogoutDialog(reset, row);
            QTest::mouseClick(reset->control(LogoutDialog::IDC_SAVE_NO), Qt::LeftButton);
        });
        testsupport::StartLoginHeldBack nextLogin;
        frame->installEventFilter(&nextLogin);
        testsupport::BackEndSessionEnds()[1].message().Dispatch();  // the link lost
        RunPosted();
        frame->removeEventFilter(&nextLogin);
        EXPECT_TRUE(asked);
        EXPECT_TRUE(nextLogin.asked);
        EXPECT_EQ(g_ConfigState, 0);
        EXPECT_TRUE(OnDiscOf(Pages()) == pages);
        EXPECT_TRUE(OnDiscOf(Workspace()) == layout);
        LogIn();
    }
}

}  // namespace
