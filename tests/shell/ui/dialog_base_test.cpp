/*
 * Checks shell::DialogBase through a small sample dialog: looking controls up by id, placing them
 * in dialog units, sending help on F1, and the pointer a modal run publishes. DoModal blocks until
 * the dialog closes, so each modal test first hands WhenModal the steps to perform on the open
 * dialog and checks the outcome afterwards. The global g_pSampleDlg is shared between the run,
 * which sets and clears it, and the tests, which read it during and after.
 */
#include "shell/ui/dialog_base.h"

#include "modal_driver.h"
#include "shell/window_message.h"
#include "shell_ui_fixture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <utility>
#include <vector>

namespace {

QWidget* g_pSampleDlg = nullptr;

class SampleDlg : public shell::DialogBase {
public:
    static constexpr int IDC_NAME = 1001;
    static constexpr int IDC_OK = 1;
    static constexpr int IDC_NOTE = 1002;

    SampleDlg(QWidget* parent, int topic) : DialogBase(parent, topic) {
        SetTemplateSize(200, 80);
        // The numbers are dialog units, not pixels; the first test converts the same ones with
        // units() to get the expected geometry.
        AddControl(IDC_NAME, new QLineEdit(this), 10, 10, 120, 12);
        auto* ok = AddControl(IDC_OK, new QPushButton(QStringLiteral("OK"), this), 140, 60, 50, 14);
        AddControl(IDC_NOTE, new QLabel(this));  // left to a layout
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
    int DoModal() { return RunModal(g_pSampleDlg); }
    const shell::DialogUnits& units() const { return Units(); }
};

// Records the window messages posted to the main window.
struct MainWindowRecorder : QObject {
    MainWindowRecorder() { shell::SetMainWindowTarget(this); }
    // Unregisters before the recorder is gone, so no later message is sent to a destroyed object.
    ~MainWindowRecorder() override { shell::SetMainWindowTarget(nullptr); }
    bool event(QEvent* e) override {
        if (auto* m = shell::WindowMessage::from(e)) {
            seen.push_back({m->message(), m->wParam()});
            return true;
        }
        return QObject::event(e);
    }
    std::vector<std::pair<unsigned, qintptr>> seen;
};

class DialogBaseTest : public ShellUiTest {};

TEST_F(DialogBaseTest, ControlsAreFoundByIdAtTheirPlaceInDialogUnits) {
    SampleDlg dlg(nullptr, 0);
    const shell::DialogUnits& du = dlg.units();
    EXPECT_EQ(dlg.size(), QSize(du.x(200), du.y(80)));
    EXPECT_EQ(dlg.minimumSize(), dlg.maximumSize());  // the template's size is fixed
    ASSERT_NE(dlg.control<QLineEdit>(SampleDlg::IDC_NAME), nullptr);
    EXPECT_EQ(dlg.control(SampleDlg::IDC_NAME)->geometry(), du.rect(10, 10, 120, 12));
    EXPECT_EQ(dlg.control(SampleDlg::IDC_OK)->geometry(), du.rect(140, 60, 50, 14));
    EXPECT_NE(dlg.control<QLabel>(SampleDlg::IDC_NOTE), nullptr);
    EXPECT_EQ(dlg.control<QPushButton>(SampleDlg::IDC_NAME), nullptr);  // not a button
    EXPECT_EQ(dlg.control(4711), nullptr);
    // A control deleted by other code is no longer found.
    delete dlg.control(SampleDlg::IDC_NOTE);
    EXPECT_EQ(dlg.control(SampleDlg::IDC_NOTE), nullptr);
}

TEST_F(DialogBaseTest, F1PostsTheHelpTopicOnlyWhenTheDialogHasOne) {
    // Topic 33 must arrive as one WM_HELPTOPIC with wParam 33; topic 0 means no help, so nothing
    // may arrive and the title bar has no help button.
    for (int topic : {33, 0}) {
        SCOPED_TRACE(topic);
        MainWindowRecorder main;
        SampleDlg dlg(nullptr, topic);
        EXPECT_EQ(dlg.helpTopic(), topic);
        EXPECT_EQ(dlg.windowFlags().testFlag(Qt::WindowContextHelpButtonHint), topic != 0);
        testsupport::WhenModal([](QWidget* dialog) {
            testsupport::PressKey(dialog, Qt::Key_F1);
            // Escape ends the run; without it DoModal would not return.
            testsupport::PressKey(dialog, Qt::Key_Escape);
        });
        EXPECT_EQ(dlg.DoModal(), QDialog::Rejected);
        // The help message is posted, not sent, so any still queued is delivered before the list
        // is compared.
        QCoreApplication::sendPostedEvents(&main);
        using Seen = std::vector<std::pair<unsigned, qintptr>>;
        const Seen expected = topic ? Seen{{WM_HELPTOPIC, topic}} : Seen{};
        EXPECT_EQ(main.seen, expected);
    }
}

TEST_F(DialogBaseTest, TheModalRunPublishesItsPointerAndClearsIt) {
    SampleDlg dlg(nullptr, 0);
    QWidget* whileOpen = nullptr;
    testsupport::WhenModal([&](QWidget* dialog) {
        // Has to be read inside the run, because the pointer is null again once DoModal returns.
        whileOpen = g_pSampleDlg;
        EXPECT_EQ(dialog, &dlg);
        QTest::mouseClick(static_cast<SampleDlg*>(dialog)->control(SampleDlg::IDC_OK), Qt::LeftButton);
    });
    EXPECT_EQ(dlg.DoModal(), QDialog::Accepted);
    EXPECT_EQ(whileOpen, &dlg);
    EXPECT_EQ(g_pSampleDlg, nullptr);
}

TEST_F(DialogBaseTest, ADialogDeletedWhileItRunsClearsItsPointer) {
    QPointer<SampleDlg> dlg = new SampleDlg(nullptr, 0);
    testsupport::WhenModal([&](QWidget* dialog) {
        EXPECT_EQ(g_pSampleDlg, dialog);
        dialog->deleteLater();  // as a logout deletes an open dialog's parent
        static_cast<QDialog*>(dialog)->reject();
    });
    dlg->DoModal();
    // No event loop is running at this point, so the deletion requested by deleteLater is carried
    // out explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dlg.isNull());
    EXPECT_EQ(g_pSampleDlg, nullptr);

    // Deleted during the run itself: the pointer does not dangle.
    dlg = new SampleDlg(nullptr, 0);
    // Here the dialog is gone before DoModal returns, so its result is ignored and only the
    // QPointer and the global are checked.
    testsupport::WhenModal([](QWidget* dialog) { delete dialog; });
    dlg->DoModal();
    EXPECT_TRUE(dlg.isNull());
    EXPECT_EQ(g_pSampleDlg, nullptr);
}

}  // namespace
