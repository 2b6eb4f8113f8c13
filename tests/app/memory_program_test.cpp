// The console's resident memory with the largest shipped configuration: after
// the login, and after every page has been shown through the tab bar. The
// figures are printed (and recorded as test properties); the bound checked is
// the growth from showing the pages: the drawn faces of channel controls and
// buttons are kept only while their page is shown.

#include "shell/ui/multiple_page_view.h"
#include "tests/app/demo_console_fixture.h"
#include "tests/support/program_login.h"

#include <QtCore/QFile>
#include <QtWidgets/QTabBar>

#include <cstdio>

namespace democonsole {
namespace {

// AddressSanitizer keeps freed memory aside for a while, so under it the growth
// says nothing of the program's own.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// VmRSS of this process in kilobytes, 0 when unknown.
long ResidentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

class ResidentMemoryTest : public DemoConsoleTest {
protected:
    void LogInWith(const QString& name) {
        testsupport::WhenModal([name](QWidget* dialog) {
            TypeAndLogin(dialog);
            auto* list = static_cast<QTreeWidget*>(Control(dialog, LoginDialog::IDC_FILE_LIST));
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = list->topLevelItem(i);
                if (item->text(0) != name)
                    continue;
                testsupport::DoubleClickItem(list, item);
            }
            EndIfStillOpen(dialog);
        });
        shell::PostWindowMessage(frame, WM_STARTLOGIN);
        RunPosted();
    }
    // Lets the frame paint what it shows now.
    void Settle() {
        RunPosted();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        QTest::qWait(10);
    }
};

TEST_F(ResidentMemoryTest, AllResourcesAfterLoginAndAfterEveryPageShown) {
    LogInWith(QStringLiteral("all-resources.dmo"));
    ASSERT_EQ(g_csConfigFileName, QStringLiteral("all-resources.dmo"));
    Settle();
    const long afterLogin = ResidentKilobytes();

    QTabBar* tabs = doc->GetTabView()->TabBar();
    ASSERT_GT(tabs->count(), 1);
    for (int i = 0; i < tabs->count(); ++i) {
        // A click on the tab where the bar shows it, else the bar is moved to it.
        const QRect tab = tabs->tabRect(i);
        if (tabs->rect().contains(tab))
            windowinput::Click(tabs, tab.center());
        else
            tabs->setCurrentIndex(i);
        Settle();
        ASSERT_EQ(tabs->currentIndex(), i);
        ASSERT_EQ(doc->GetCurrentPage(), doc->Pages().at(i));
    }
    const long afterPages = ResidentKilobytes();

    std::printf("resident memory with all-resources.dmo: after login %.1f MB, after all %d pages %.1f MB\n",
                afterLogin / 1024.0, tabs->count(), afterPages / 1024.0);
    RecordProperty("rss_after_login_kb", static_cast<int>(afterLogin));
    RecordProperty("rss_after_every_page_kb", static_cast<int>(afterPages));
    ASSERT_GT(afterLogin, 0);
    if (kAddressSanitizer)
        GTEST_SKIP() << "resident memory is not the program's own under AddressSanitizer";
    // Showing the pages in turn keeps the drawn faces of the shown page only (the
    // faces of every page once shown took some 25 MB more).
    EXPECT_LT(afterPages - afterLogin, 12 * 1024);
}

}  // namespace
}  // namespace democonsole
