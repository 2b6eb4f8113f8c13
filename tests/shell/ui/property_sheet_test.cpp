// The property sheet base: which pages apply on OK and Apply and in which
// order, Cancel, a page refusing to be left, the title, and help.

#include "shell/ui/property_sheet.h"

#include "modal_driver.h"
#include "shell/window_message.h"
#include "shell_ui_fixture.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

#include <vector>

namespace {

// RunModal gets this pointer from DoModal; it has to be null again once the sheet has ended.
QWidget* g_pSampleSheet = nullptr;
// Shared log of the page callbacks, as "A:init" or "B:ok", in the order in which they run. It
// lives outside the sheet, so it can be read after the modal call, and is cleared before each
// test.
std::vector<QString> g_calls;

// Logs the callbacks it gets from the sheet, and lets a test choose through leavable whether the
// page may be left.
class SamplePage : public shell::PropertyPage {
public:
    explicit SamplePage(const QString& caption) : PropertyPage(500, caption) {
        SetTemplateSize(100, 60);
        // A drop-down list, as the channel and preference pages have: it takes
        // typed text for its search, Ctrl+Tab's tab among it.
        choice = AddControl(1000, new QComboBox(this), 5, 5, 60, 12);
        choice->addItems({QStringLiteral("one"), QStringLiteral("two")});
        // A page may end with a control that takes no focus, as a value's label.
        AddControl(1001, new QLabel(QStringLiteral("value"), this), 5, 20, 60, 10);
    }
    void OnInitDialog() override { g_calls.push_back(caption() + ":init"); }
    bool OnSetActive() override {
        g_calls.push_back(caption() + ":set");
        return true;
    }
    // Logged before the answer is given, so refused attempts show up in g_calls too. The
    // visibility is noted at this moment to prove that the page is still on show while it is
    // asked.
    bool OnKillActive() override {
        g_calls.push_back(caption() + ":kill");
        shownWhenAsked = isVisible();
        return leavable;
    }
    void OnOK() override { g_calls.push_back(caption() + ":ok"); }
    void OnCancel() override { g_calls.push_back(caption() + ":cancel"); }
    bool leavable = true;
    QComboBox* choice = nullptr;
    bool shownWhenAsked = false;
};

// Holds pages A, B and C at indexes 0 to 2. The sheet puts the caption of the page on show in
// place of %s, as in "Sample - A page".
class SampleSheet : public shell::PropertySheet {
public:
    SampleSheet(int topic, Buttons buttons)
        : PropertySheet(nullptr, topic, QStringLiteral("Sample - %s page"), buttons) {
        for (const char* name : {"A", "B", "C"}) {
            pages.push_back(new SamplePage(QString::fromLatin1(name)));
            AddPage(pages.back());
        }
    }
    int DoModal() { return RunModal(g_pSampleSheet); }
    QTabWidget* tabs() const { return findChild<QTabWidget*>(); }
    std::vector<SamplePage*> pages;
};

// Takes the place of the main window for as long as it lives and keeps the wParam of each window
// message it gets, whatever the message is. Declare it before the sheet, so that it is destroyed
// after it.
struct PropertySheetMainWindowRecorder : QObject {
    PropertySheetMainWindowRecorder() { shell::SetMainWindowTarget(this); }
    ~PropertySheetMainWindowRecorder() override { shell::SetMainWindowTarget(nullptr); }
    bool event(QEvent* e) override {
        if (auto* m = shell::WindowMessage::from(e)) {
            topics.push_back(static_cast<int>(m->wParam()));
            return true;
        }
        return QObject::event(e);
    }
    std::vector<int> topics;
};

class PropertySheetTest : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        g_calls.clear();
    }
    using Calls = std::vector<QString>;
    static Calls calls(std::initializer_list<const char*> list) {
        Calls out;
        for (const char* c : list)
            out.push_back(QString::fromLatin1(c));
        return out;
    }
};

TEST_F(PropertySheetTest, OkDeactivatesThenAppliesTheShownPagesInPageOrder) {
    SampleSheet sheet(0, SampleSheet::Buttons::OkCancel);
    QString firstTitle;
    testsupport::WhenModal([&](QWidget* dialog) {
        firstTitle = dialog->windowTitle();
        auto* s = static_cast<SampleSheet*>(dialog);
        // Changing the tab runs A:kill, then C:init and C:set: a page is initialised only when it
        // is first shown.
        s->tabs()->setCurrentIndex(2);  // C, leaving A, which is on show while asked
        EXPECT_TRUE(s->pages[0]->shownWhenAsked);
        EXPECT_EQ(s->windowTitle(), QStringLiteral("Sample - C page"));
        EXPECT_EQ(s->control(shell::kSheetApplyNow), nullptr);
        // OK asks the page on show first (C:kill) and only then applies, A before C, so a refusal
        // would come before anything is applied.
        QTest::mouseClick(s->control(shell::kSheetOk), Qt::LeftButton);
    });
    EXPECT_EQ(sheet.DoModal(), QDialog::Accepted);
    EXPECT_EQ(firstTitle, QStringLiteral("Sample - A page"));
    // B was never shown: it takes no part.
    EXPECT_EQ(g_calls, calls({"A:init", "A:set", "A:kill", "C:init", "C:set", "C:kill", "A:ok", "C:ok"}));
    EXPECT_EQ(g_pSampleSheet, nullptr);
}

TEST_F(PropertySheetTest, CancelEscapeAndDoneCancelTheShownPagesOnly) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        g_calls.clear();
        SampleSheet sheet(0, SampleSheet::Buttons::OkCancel);
        testsupport::WhenModal([way](QWidget* dialog) {
            auto* s = static_cast<SampleSheet*>(dialog);
            s->tabs()->setCurrentIndex(1);
            if (way == 0)
                QTest::mouseClick(s->control(shell::kSheetCancel), Qt::LeftButton);
            else if (way == 1)
                testsupport::PressKey(s, Qt::Key_Escape);
            else
                s->done(2);  // as the end of a session ends it
        });
        // done(2) may end with a code other than Rejected, so only Accepted is ruled out.
        EXPECT_NE(sheet.DoModal(), QDialog::Accepted);
        // B is left without being asked: there is no B:kill, unlike on OK, and C, never shown,
        // gets no cancel.
        EXPECT_EQ(g_calls, calls({"A:init", "A:set", "A:kill", "B:init", "B:set", "A:cancel", "B:cancel"}));
    }
}

TEST_F(PropertySheetTest, APageThatRefusesToBeLeftStaysShownAndKeepsTheSheetOpen) {
    SampleSheet sheet(0, SampleSheet::Buttons::OkCancel);
    testsupport::WhenModal([](QWidget* dialog) {
        auto* s = static_cast<SampleSheet*>(dialog);
        s->pages[0]->leavable = false;
        // A click on B's tab: A is still the page on show while it is asked (it may
        // tell the operator why it cannot be left), and B never shows.
        QTabBar* bar = s->tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        EXPECT_TRUE(s->pages[0]->shownWhenAsked);
        EXPECT_FALSE(s->pages[1]->isVisible());
        EXPECT_EQ(s->tabs()->currentIndex(), 0);
        EXPECT_EQ(s->GetActiveIndex(), 0);
        // The same refusal has to hold when the page is changed by code and not by a click.
        s->tabs()->setCurrentIndex(1);
        EXPECT_TRUE(s->pages[0]->shownWhenAsked);
        EXPECT_EQ(s->tabs()->currentIndex(), 0);
        // OK asks A too; the refusal keeps the sheet open and nothing is applied, until leavable
        // is set and the second press goes through.
        s->PressButton(shell::kSheetOk);
        EXPECT_TRUE(s->isVisible());
        s->pages[0]->leavable = true;
        s->PressButton(shell::kSheetOk);
    });
    EXPECT_EQ(sheet.DoModal(), QDialog::Accepted);
    // Four kills: the click, the change by code, the refused OK and the accepted one. A refused
    // change brings no second A:set and no B:init.
    EXPECT_EQ(g_calls, calls({"A:init", "A:set", "A:kill", "A:kill", "A:kill", "A:kill", "A:ok"}));
}

TEST_F(PropertySheetTest, ApplyAppliesTheModifiedSheetAndStaysOpen) {
    SampleSheet sheet(0, SampleSheet::Buttons::OkCancelApply);
    std::vector<bool> closing;
    testsupport::WhenModal([&](QWidget* dialog) {
        auto* s = static_cast<SampleSheet*>(dialog);
        auto* apply = s->control<QPushButton>(shell::kSheetApplyNow);
        ASSERT_NE(apply, nullptr);
        EXPECT_FALSE(apply->isEnabled());
        s->pages[0]->SetModified();
        EXPECT_TRUE(apply->isEnabled());
        QTest::mouseClick(apply, Qt::LeftButton);
        EXPECT_TRUE(s->isVisible());
        EXPECT_FALSE(apply->isEnabled());  // applying clears the mark
        // Cancel after an Apply still calls OnCancel, so a page can get it after its OnOK.
        QTest::mouseClick(s->control(shell::kSheetCancel), Qt::LeftButton);
    });
    EXPECT_EQ(sheet.DoModal(), QDialog::Rejected);
    // Apply does not leave the shown page.
    EXPECT_EQ(g_calls, calls({"A:init", "A:set", "A:ok", "A:cancel"}));
}

TEST_F(PropertySheetTest, CtrlTabAndCtrlShiftTabShowTheNextAndThePreviousPageFromAnyControl) {
    SampleSheet sheet(0, SampleSheet::Buttons::OkCancel);
    std::vector<int> shown;
    testsupport::WhenModal([&](QWidget* dialog) {
        auto* s = static_cast<SampleSheet*>(dialog);
        s->activateWindow();
        // Key clicks depend on the focus, and a widget has it only in an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(s));
        // From each page's drop-down list: forward twice, wrapping round, then back.
        const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
            SamplePage* page = s->pages[static_cast<std::size_t>(s->GetActiveIndex())];
            // Start from the list, since that is the control that would swallow the tab.
            page->choice->setFocus();
            QTest::keyClick(page->choice, key, modifiers);
            shown.push_back(s->tabs()->currentIndex());
        };
        press(Qt::Key_Tab, Qt::ControlModifier);
        press(Qt::Key_Tab, Qt::ControlModifier);
        press(Qt::Key_Tab, Qt::ControlModifier);
        // With Shift held, the Tab key arrives as Key_Backtab.
        press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(s->windowTitle(), QStringLiteral("Sample - C page"));
        // A page that refuses to be left keeps the sheet on it.
        s->pages[2]->leavable = false;
        press(Qt::Key_Tab, Qt::ControlModifier);
        s->pages[2]->leavable = true;
        QTest::mouseClick(s->control(shell::kSheetCancel), Qt::LeftButton);
    });
    sheet.DoModal();
    // From A: B, C, round to A, back round to C, and then C again because it refuses to be left.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 2, 2}));
}

TEST_F(PropertySheetTest, TabGoesFromTheTabsThroughTheShownPageToTheButtonsAndShiftTabBack) {
    SampleSheet sheet(0, SampleSheet::Buttons::OkCancelApply);
    std::vector<QWidget*> forward;
    std::vector<QWidget*> back;
    std::vector<QWidget*> expected;
    testsupport::WhenModal([&](QWidget* dialog) {
        auto* s = static_cast<SampleSheet*>(dialog);
        s->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(s));
        s->pages[0]->SetModified();  // Apply takes the focus only while enabled
        s->tabs()->setCurrentIndex(2);
        QTabBar* bar = s->tabs()->tabBar();
        // The label is left out because it takes no focus, and so are the controls of the pages
        // not on show.
        expected = {s->pages[2]->choice, s->control(shell::kSheetOk), s->control(shell::kSheetCancel),
                    s->control(shell::kSheetApplyNow), bar};
        bar->setFocus();
        // Five presses from the tab bar pass four controls and end on the bar again, so both loops
        // start from the same place.
        for (std::size_t i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            forward.push_back(QApplication::focusWidget());
        }
        for (std::size_t i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            back.push_back(QApplication::focusWidget());
        }
        QTest::mouseClick(s->control(shell::kSheetCancel), Qt::LeftButton);
    });
    sheet.DoModal();
    EXPECT_EQ(forward, expected);
    // Back from the tabs: Apply, Cancel, OK, the page's list, the tabs.
    std::vector<QWidget*> reversed(expected.rbegin() + 1, expected.rend());
    // The reversed copy skips the bar, which is last in expected, and the bar is added at the end,
    // because going back also finishes there.
    reversed.push_back(expected.back());
    EXPECT_EQ(back, reversed);
}

TEST_F(PropertySheetTest, F1PostsTheSheetsHelpTopic) {
    PropertySheetMainWindowRecorder main;
    SampleSheet sheet(21, SampleSheet::Buttons::OkCancel);
    EXPECT_TRUE(sheet.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    testsupport::WhenModal([](QWidget* dialog) {
        testsupport::PressKey(dialog, Qt::Key_F1);
        testsupport::PressKey(dialog, Qt::Key_Escape);
    });
    sheet.DoModal();
    // The help request is posted, not sent, so it reaches the recorder only when the queue is
    // delivered here. Exactly one topic is expected, the 21 given to the constructor.
    QCoreApplication::sendPostedEvents(&main);
    EXPECT_EQ(main.topics, std::vector<int>{21});
}

}  // namespace
