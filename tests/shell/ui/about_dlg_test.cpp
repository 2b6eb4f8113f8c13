#include "shell/ui/about_dlg.h"

#include "foundation/link.h"
#include "modal_driver.h"
#include "shell/about_info.h"
#include "shell/ui/open_dialogs.h"
#include "shell/window_message.h"
#include "shell_ui_fixture.h"
#include "tests/support/test_support.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

namespace {

class AboutDlgTest : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        m_oldDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
    }
    void TearDown() override {
        QDir::setCurrent(m_oldDir);
        ShellUiTest::TearDown();
    }
    static void clickPattern(CAboutDlg& dlg) {
        for (bool left : CAboutDlg::kTracePattern)
            QTest::mouseDClick(&dlg, left ? Qt::LeftButton : Qt::RightButton);
    }
    static bool traceOn() { return tavro::Link<shell::ActLogTraceSwitch>().IsActLogTraceOn(); }
    testsupport::TempDir dir;
    QString m_oldDir;
};

QString text(const CAboutDlg& dlg, int id) {
    return dlg.control(id)->text();
}

TEST_F(AboutDlgTest, ShowsTheReportedValues) {
    {
        CAboutDlg dlg;
        EXPECT_EQ(text(dlg, CAboutDlg::IDC_CONSOLE_NUMBER), QString("-1"));
        EXPECT_EQ(text(dlg, CAboutDlg::IDC_MASTER_SLAVE), QString("Slave console"));
        EXPECT_EQ(text(dlg, CAboutDlg::IDC_CAB_HARDWARE), QString("UNKNOWN         "));
        EXPECT_EQ(text(dlg, CAboutDlg::IDC_CONSOLE_ID_LABEL), QString("Console ID:"));
        EXPECT_EQ(text(dlg, CAboutDlg::IDC_MASTER_SLAVE_LABEL), QString("Master\\Slave :"));
    }
    struct Source : shell::AboutInfoSource {
        shell::AboutInfo Current() const override {
            shell::AboutInfo info;
            info.userName = "BRISKHOLLOWS";
            info.consoleNodeId = 12;
            info.isMasterConsole = 1;
            info.databaseRevision = "R17";
            info.copSoftwareVersion = "COP 4.2";
            info.configFileName = "default.dmo";
            info.cabHardwareNumber = 0x2A5;
            info.cabSoftwareVersion = "CAB 1.9";
            return info;
        }
    } source;
    tavro::ScopedLink<shell::AboutInfoSource> installed(&source);
    CAboutDlg dlg;
    EXPECT_EQ(text(dlg, CAboutDlg::IDC_USER_NAME), QString("BRISKHOLLOWS"));
    EXPECT_EQ(text(dlg, CAboutDlg::IDC_CONSOLE_NUMBER), QString("12"));
    EXPECT_EQ(text(dlg, CAboutDlg::IDC_MASTER_SLAVE), QString("Master console"));
    EXPECT_EQ(text(dlg, CAboutDlg::IDC_DATABASE_REVISION), QString("R17"));
    EXPECT_EQ(text(dlg, CAboutDlg::IDC_COP_VERSION), QString("COP 4.2"));
    EXPECT_EQ(text(dlg, CAboutDlg::IDC_CONFIG_FILE), QString("default.dmo"));
    EXPECT_EQ(text(dlg, CAboutDlg::IDC_CAB_HARDWARE), QString("4071932-02 SRA5 "));
    EXPECT_EQ(text(dlg, CAboutDlg::IDC_CAB_SOFTWARE), QString("CAB 1.9"));
}

TEST_F(AboutDlgTest, DoubleClickPatternFlipsTheTraceWhenTheFileAllows) {
    CAboutDlg dlg;
    QTest::mouseDClick(&dlg, CAboutDlg::kTracePattern[0] ? Qt::LeftButton : Qt::RightButton);
    ASSERT_EQ(dlg.doubleClickCount(), 1);
    for (int i = 1; i < 7; ++i)
        QTest::mouseDClick(&dlg, CAboutDlg::kTracePattern[i] ? Qt::LeftButton : Qt::RightButton);
    EXPECT_FALSE(traceOn());  // no file

    ASSERT_TRUE(testsupport::writeFile(dir.file("log_state.txt"), "actlog=yes\r\nmore\r\n"));
    clickPattern(dlg);
    EXPECT_TRUE(traceOn());
    clickPattern(dlg);
    EXPECT_FALSE(traceOn());

    // A wrong double-click in the middle restarts the pattern; it is not a new first step.
    for (int i = 0; i < 3; ++i)
        QTest::mouseDClick(&dlg, CAboutDlg::kTracePattern[i] ? Qt::LeftButton : Qt::RightButton);
    QTest::mouseDClick(&dlg, CAboutDlg::kTracePattern[3] ? Qt::RightButton : Qt::LeftButton);
    EXPECT_EQ(dlg.doubleClickCount(), 0);
    for (int i = 4; i < 7; ++i)
        QTest::mouseDClick(&dlg, CAboutDlg::kTracePattern[i] ? Qt::LeftButton : Qt::RightButton);
    EXPECT_FALSE(traceOn());

    // A UTF-16 file with a byte-order mark reads the same.
    QByteArray utf16("\xFF\xFE", 2);
    for (char c : QByteArray("actlog=yes\r\n"))
        utf16.append(c).append('\0');
    ASSERT_TRUE(testsupport::writeFile(dir.file("log_state.txt"), utf16));
    CAboutDlg fresh;
    clickPattern(fresh);
    EXPECT_TRUE(traceOn());
    tavro::Link<shell::ActLogTraceSwitch>().SetActLogTrace(false);

    // The activation text followed by a blank does nothing.
    ASSERT_TRUE(testsupport::writeFile(dir.file("log_state.txt"), "actlog=yes \n"));
    clickPattern(fresh);
    EXPECT_FALSE(traceOn());
}

TEST_F(AboutDlgTest, RunAboutBoxPublishesTheBoxAndF1PostsTheHelpTopic) {
    QObject main;
    struct Recorder : QObject {
        std::vector<std::pair<unsigned, qintptr>> seen;
        bool event(QEvent* e) override {
            if (auto* m = shell::WindowMessage::from(e)) {
                seen.push_back({m->message(), m->wParam()});
                return true;
            }
            return QObject::event(e);
        }
    } recorder;
    shell::SetMainWindowTarget(&recorder);
    QWidget* seenDialog = nullptr;
    testsupport::WhenModal([&](QWidget* dialog) {
        seenDialog = g_pAboutDlg;
        EXPECT_EQ(seenDialog, dialog);
        testsupport::PressKey(dialog, Qt::Key_F1);
        static_cast<QDialog*>(dialog)->done(1);
    });
    RunAboutBox(nullptr);
    EXPECT_NE(seenDialog, nullptr);
    EXPECT_EQ(g_pAboutDlg, nullptr);
    QCoreApplication::sendPostedEvents(&recorder);
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0], std::make_pair(WM_HELPTOPIC, qintptr(77)));
    shell::SetMainWindowTarget(nullptr);
}

}  // namespace
