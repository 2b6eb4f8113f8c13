#include "pageobjects/ui/nubra_page_object.h"
#include "console/page_object_dbase.h"
#include "console/resource_dbase.h"
#include "foundation/stdiofileex.h"
#include "pageobjects/pageobjects_globals.h"
#include "pageobjects/ui/metafile_button.h"
#include "shell/page_coordinate_scaler.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"
#include "tests/pageobjects/ui/window_input.h"
#include "tests/support/manual_scheduler.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtGui/QFontInfo>
#include <QtGui/QFontMetrics>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <functional>
#include <memory>

namespace {

constexpr int kAlarmType = 157;

// An alarm-button view: its own section and type code; counts its refreshes.
class AlarmView : public NubraPageObject {
public:
    explicit AlarmView(QWidget* parent = nullptr) : NubraPageObject(parent) {
        SetTypeCode(kAlarmType);
        setFocusPolicy(Qt::StrongFocus);
        resize(48, 40);
    }
    int SectionId() const override { return 250; }
    void UpdateView(int changeCode) override {
        updates.push_back(changeCode);
        NubraPageObject::UpdateView(changeCode);
    }
    std::vector<int> updates;
};

// A view whose main child is a picture button that reports its focus changes.
class ButtonView : public AlarmView {
public:
    explicit ButtonView(QWidget* parent) : AlarmView(parent), button(new MetafileButton(true, this)) {
        button->setControlId(1);
        button->setGeometry(GetInnerClientRect().adjusted(2, 2, -2, -2));
    }
    MetafileButton* button;
};

// A view whose button acts while held, as the views with push buttons do: its
// press and release reports take and end the shared press; each release sent is
// counted.
class HoldingView : public ButtonView {
public:
    explicit HoldingView(QWidget* parent, int* releases) : ButtonView(parent), m_releases(releases) {}

protected:
    bool event(QEvent* event) override {
        if (shell::WindowMessage* message = shell::WindowMessage::from(event)) {
            const int id = static_cast<int>(message->wParam());
            if (message->message() == WM_BUTTONPRESSED) {
                TakePress(id, {}, [releases = m_releases](PageObjectDbase*) { ++*releases; });
                return true;
            }
            if (message->message() == WM_BUTTONRELEASED) {
                EndPress(id);
                return true;
            }
        }
        return ButtonView::event(event);
    }

private:
    int* m_releases;
};

class NubraPageObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetResourceDbaseGlobals();
        g_resourceDbase.CreateDefaultResources();
        g_resourceDbase.FindRecord(kAlarmType, 3)->SetPresent(1);
        g_resourceDbase.FindRecord(kAlarmType, 4)->SetPresent(0);
        g_pPageScaler = &m_scaler;
    }
    void TearDown() override {
        ResetPageScalerGlobal();
        ResetResourceDbaseGlobals();
        pageobjects::ResetPageObjectGlobals();
    }
    PageObjectDbase* alarm(int id) { return g_resourceDbase.FindRecord(kAlarmType, id); }

    testsupport::ManualTimerScheduler m_clock;
    PageCoordinateScaler m_scaler{QSize(1280, 1024), QSize(320, 240)};
    testsupport::TempDir m_dir;
};

// The colour of the frame's outer left pixel halfway down.
QRgb outerLeft(QWidget* w) {
    return w->grab().toImage().pixel(0, w->height() / 2);
}

}  // namespace

TEST_F(NubraPageObjectTest, PlacementLineBindsThePresentRecordAndPlacesTheView) {
    QWidget host;
    ResourcePage page(&host);
    auto* view = new AlarmView(&page);
    StringListLineReader lines({"3 120 46"});
    view->ReadLayout(lines);
    EXPECT_EQ(view->Record(), alarm(3));
    EXPECT_EQ(alarm(3)->GetViewCount(), 0);  // counting is the concrete view's business
    EXPECT_EQ(view->GetLogicalPosition(), QPoint(120, 46));
    QPoint pixels(120, 46);
    m_scaler.MmToPixelsForObject(page.GetZoom(), pixels);
    EXPECT_EQ(view->pos(), pixels);
    EXPECT_EQ(view->updates, std::vector<int>{255});
    EXPECT_EQ(view->GetObjectType(), kAlarmType);
    EXPECT_EQ(view->GetObjectId(), 3);
    EXPECT_EQ(view->GetObjectCategory(), alarm(3)->GetCategory());
}

// Binding, unbinding and destroying leave the count alone; the view keeps the
// type and index it was placed for.
TEST_F(NubraPageObjectTest, TheBaseNeverChangesTheViewCount) {
    alarm(3)->m_nViewCount = 2;
    {
        QWidget host;
        ResourcePage page(&host);
        auto* view = new AlarmView(&page);
        view->BindRecord(alarm(3));
        page.AddObject(view);
        EXPECT_EQ(alarm(3)->GetViewCount(), 2);
        view->SetLogicalPosition(QPoint(12, 30));
        StringLineWriter out;
        view->WriteLayout(out);
        EXPECT_EQ(out.Text(), QString("[DB_ALARM_0 - 250]\n3 12 30\n"));
    }
    EXPECT_EQ(alarm(3)->GetViewCount(), 2);
    AlarmView view;
    view.BindRecord(alarm(3));
    view.BindRecord(nullptr);
    EXPECT_EQ(alarm(3)->GetViewCount(), 2);
    EXPECT_EQ(view.GetRecord(), nullptr);
    EXPECT_EQ(view.GetObjectType(), kAlarmType);
    EXPECT_EQ(view.GetObjectId(), 3);
}

TEST_F(NubraPageObjectTest, InnerClientRectShrinksOnlyWhereThereIsRoom) {
    NubraPageObject view;
    view.resize(20, 6);
    EXPECT_EQ(view.GetInnerClientRect(), QRect(3, 0, 14, 6));
    view.resize(6, 7);
    EXPECT_EQ(view.GetInnerClientRect(), QRect(0, 3, 6, 1));
}

TEST_F(NubraPageObjectTest, LinesNamingNoPresentRecordLeaveTheViewUnboundAndHarmless) {
    for (const char* line : {"3 120", "4 120 46", "999 1 2", ""}) {
        AlarmView view;
        view.SetLogicalPosition(QPoint(5, 6));
        StringListLineReader lines({QString::fromLatin1(line)});
        view.ReadLayout(lines);
        EXPECT_EQ(view.Record(), nullptr) << line;
        EXPECT_EQ(view.GetLogicalPosition(), QPoint(5, 6)) << line;
        EXPECT_TRUE(view.updates.empty()) << line;

        // Everything an unbound view is asked stays harmless.
        EXPECT_EQ(view.GetObjectType(), 255);
        EXPECT_EQ(view.GetObjectId(), 0);
        EXPECT_EQ(view.GetObjectCategory(), 8);
        QString name = "kept";
        EXPECT_FALSE(view.GetObjectName(name));
        EXPECT_EQ(name, "kept");
        view.UpdateView(255);
        view.SetPageName(nullptr);
        view.UpdateTagText();
        view.grab();
    }
    EXPECT_EQ(alarm(4)->GetViewCount(), 0);
}

// Written to a real configuration file (UTF-16 with CR LF) and read back into a new view.
TEST_F(NubraPageObjectTest, PlacementRoundTripsThroughAConfigurationFile) {
    const QString path = m_dir.file("console.cfg");
    {
        AlarmView view;
        view.BindRecord(alarm(3));
        view.SetLogicalPosition(QPoint(120, 46));
        CStdioFileEx file;
        ASSERT_TRUE(file.Open(
            path, CStdioFileEx::modeCreate | CStdioFileEx::modeWrite | CStdioFileEx::modeWriteUnicode));
        StdioFileLineWriter writer(file);
        view.WriteLayout(writer);
        EXPECT_FALSE(writer.Failed());
    }
    EXPECT_EQ(testsupport::readFile(path), testsupport::utf16File("[DB_ALARM_0 - 250]\r\n3 120 46\r\n"));

    CStdioFileEx file;
    ASSERT_TRUE(file.Open(path, CStdioFileEx::modeRead | CStdioFileEx::typeText));
    StdioFileLineReader reader(file);
    QString header;
    ASSERT_TRUE(reader.ReadString(header));
    EXPECT_EQ(header, "[DB_ALARM_0 - 250]");
    AlarmView copy;
    copy.ReadLayout(reader);
    EXPECT_EQ(copy.Record(), alarm(3));
    EXPECT_EQ(copy.GetLogicalPosition(), QPoint(120, 46));
}

TEST_F(NubraPageObjectTest, TagTextsNameTheObjectAndItsPlace) {
    QWidget host;
    ResourcePage misc(&host, QStringLiteral("Miscellaneous Window"));
    ResourcePage tab(&host, QStringLiteral("Dispatch"));
    auto* view = new AlarmView(&misc);
    auto* child = new QPushButton(view);
    view->SetTag(0, QStringLiteral("Alarm 3"));
    view->SetPageName(&misc);
    EXPECT_EQ(view->windowTitle(), "Alarm 3, , , , , ,Misc;");
    EXPECT_EQ(view->accessibleName(), view->windowTitle());
    view->SetChildTagText(child, pageobjects::kChildTransmitButton);
    EXPECT_EQ(child->windowTitle(), "Alarm 3,TX_BTN,Misc;");

    view->SetPageName(&tab);
    EXPECT_EQ(view->windowTitle(), "Alarm 3, , , , , ,MTab;");
    view->SetChildTagText(nullptr, 1);  // no child: nothing
}

TEST_F(NubraPageObjectTest, FocusFrameFollowsTheViewAndItsButton) {
    QWidget window;
    window.resize(300, 200);
    ResourcePage page(&window);
    page.resize(300, 200);
    auto* view = new ButtonView(&page);
    auto* other = new ButtonView(&page);
    other->move(100, 0);
    page.AddObject(view);
    page.AddObject(other);
    page.SetFocusObject(nullptr);
    window.show();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    const QPalette& pal = view->palette();
    ASSERT_NE(pal.color(QPalette::Shadow).rgb(), pal.color(QPalette::Midlight).rgb());

    EXPECT_EQ(outerLeft(view), pal.color(QPalette::Midlight).rgb());  // raised while unfocused
    view->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(outerLeft(view), pal.color(QPalette::Shadow).rgb());
    EXPECT_EQ(page.GetFocusObject(), view);

    // To its own button: still focused as a whole.
    view->button->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(view->HasFocusInside());
    EXPECT_EQ(outerLeft(view), pal.color(QPalette::Shadow).rgb());

    // To the button of another page object: the frame goes back to raised.
    other->button->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(view->HasFocusInside());
    EXPECT_EQ(outerLeft(view), pal.color(QPalette::Midlight).rgb());
    EXPECT_EQ(outerLeft(other), pal.color(QPalette::Shadow).rgb());
    EXPECT_EQ(page.GetFocusObject(), other);  // the child's set-focus report
}

TEST_F(NubraPageObjectTest, NoFrameOnSixPixelsAFrameOnSeven) {
    AlarmView view;
    view.resize(6, 6);
    EXPECT_EQ(view.GetInnerClientRect(), QRect(0, 0, 6, 6));
    const QImage small = view.grab().toImage();
    EXPECT_EQ(small.pixel(0, 0), view.GetBackColor().rgb());
    view.resize(7, 7);
    EXPECT_EQ(view.GetInnerClientRect(), QRect(3, 3, 1, 1));
    const QImage framed = view.grab().toImage();
    EXPECT_EQ(framed.pixel(0, 3), view.palette().color(QPalette::Midlight).rgb());
    EXPECT_EQ(framed.pixel(3, 3), view.GetBackColor().rgb());
}

TEST_F(NubraPageObjectTest, FittingFontBoldForEmptyTextNarrowNormalForLongText) {
    AlarmView view;
    QFont* font = view.CreateFittingFont(QRect(0, 0, 200, 20), QString());
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->weight(), QFont::Bold);
    EXPECT_EQ(font->pixelSize(), 20);
    EXPECT_EQ(view.ObjectFont(), font);

    font = view.CreateFittingFont(QRect(0, 0, 30, 20), QStringLiteral("A very long channel name indeed"));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->weight(), QFont::Normal);
    PageObject::LogicalFontSize size;
    ASSERT_TRUE(PageObject::GetLogFont(*font, &size));
    EXPECT_LE(size.width, 6);
    // The rectangle's height is the character cell's.
    EXPECT_LE(size.height, 20);
    EXPECT_LE(QFontMetrics(*font).height(), 20);

    // A short text that fits stays bold and unshrunk.
    font = view.CreateFittingFont(QRect(0, 0, 400, 20), QStringLiteral("Ch"));
    EXPECT_EQ(font->weight(), QFont::Bold);
}

// The fitted text stays inside its rectangle, narrowed rather than shrunk where
// narrowing is enough: the line and I/O views' label sizes, a bold width that
// equals the font's natural one at the start, and texts nothing narrow enough fits.
TEST_F(NubraPageObjectTest, FittingFontKeepsTheTextInsideItsRectangle) {
    AlarmView view;
    const struct {
        QRect rect;
        const char* text;
    } cases[] = {
        {QRect(0, 0, 90, 22), "Intercom 12"},     {QRect(0, 0, 90, 22), "Telephone 64"},
        {QRect(0, 0, 58, 14), "Gen IO 38"},       {QRect(0, 0, 58, 14), "All Mute"},
        {QRect(3, 3, 120, 24), "Police Central"}, {QRect(0, 0, 30, 20), "A very long channel name indeed"},
        {QRect(0, 0, 10, 8), "Warehouse North"},  {QRect(0, 0, 400, 20), "Ch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        QFont* font = view.CreateFittingFont(c.rect, text);
        ASSERT_NE(font, nullptr);
        const QFontMetrics metrics(*font);
        EXPECT_LE(metrics.horizontalAdvance(text), c.rect.width());
        EXPECT_LE(metrics.height(), c.rect.height());
    }
    // Narrowed, not made smaller: the cell keeps most of the rectangle's height.
    QFont* intercom = view.CreateFittingFont(QRect(0, 0, 90, 22), QStringLiteral("Intercom 12"));
    EXPECT_GE(QFontMetrics(*intercom).height(), 18);
    EXPECT_LT(intercom->stretch(), 100);
}

TEST_F(NubraPageObjectTest, MoveFocusToNextSkipsDisabledAndHiddenSiblings) {
    QWidget window;
    auto* first = new QPushButton("1", &window);
    auto* disabled = new QPushButton("2", &window);
    auto* hidden = new QPushButton("3", &window);
    auto* next = new QPushButton("4", &window);
    disabled->setEnabled(false);
    window.show();
    hidden->hide();
    QApplication::setActiveWindow(&window);
    first->setFocus();
    ASSERT_TRUE(first->hasFocus());

    NubraPageObject::MoveFocusToNext(first);
    EXPECT_TRUE(next->hasFocus());
    // Wraps around to the first sibling after the last.
    NubraPageObject::MoveFocusToNext(next);
    EXPECT_TRUE(first->hasFocus());
    // Another window holds the focus: nothing moves.
    NubraPageObject::MoveFocusToNext(next);
    EXPECT_TRUE(first->hasFocus());
}

TEST_F(NubraPageObjectTest, ConstructionResetsThePressState) {
    g_pageObjectPressState = 2;
    AlarmView view;
    EXPECT_EQ(g_pageObjectPressState, 0);
}

// A view that goes away while its button is held ends the press as its release
// would, once: the press state returns to 0, and neither the button's later
// release nor a press reported after the view went is taken.
TEST_F(NubraPageObjectTest, AViewThatGoesAwayWhileHeldEndsThePressOnce) {
    const struct {
        const char* name;
        std::function<void(QWidget* page, HoldingView* view)> away;
        bool destroyed;
    } cases[] = {
        {"destroyed", [](QWidget*, HoldingView* view) { delete view; }, true},
        {"its page hidden", [](QWidget* page, HoldingView*) { page->hide(); }, false},
        {"disabled", [](QWidget*, HoldingView* view) { view->setEnabled(false); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(200, 120);
        auto* page = new QWidget(&window);
        page->setGeometry(0, 0, 200, 120);
        int releases = 0;
        QPointer<HoldingView> view = new HoldingView(page, &releases);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        MetafileButton* button = view->button;
        const QPoint at = windowinput::InWindow(button, button->rect().center());
        windowinput::Press(button, button->rect().center());
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(view->HeldButton(), 1);
        ASSERT_EQ(g_pageObjectPressState, 2);

        c.away(page, view);
        EXPECT_EQ(releases, 1);
        EXPECT_EQ(g_pageObjectPressState, 0);
        EXPECT_EQ(view.isNull(), c.destroyed);
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, at);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(releases, 1);
        if (view.isNull())
            continue;
        EXPECT_EQ(view->HeldButton(), 0);
        EXPECT_FALSE(button->isDown());
        // Away, a press reported late is not taken.
        shell::SendWindowMessage(view, WM_BUTTONPRESSED, 1, 0);
        EXPECT_EQ(view->HeldButton(), 0);
        EXPECT_EQ(g_pageObjectPressState, 0);
        // Back, the view takes presses again.
        page->show();
        view->setEnabled(true);
        windowinput::Press(button, button->rect().center());
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(view->HeldButton(), 1);
        windowinput::Release(button, button->rect().center());
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(releases, 2);
        EXPECT_EQ(g_pageObjectPressState, 0);
    }
}

// A view's press that ends (released, or the view destroyed) returns the press
// state to 0 only while that view is the one that set it: a press another view
// took since a third view's construction reset the state is left standing.
TEST_F(NubraPageObjectTest, AnEndingPressLeavesAnotherViewsPressStanding) {
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "destroyed" : "released");
        QWidget window;
        int releases = 0;
        QPointer<HoldingView> first = new HoldingView(&window, &releases);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        windowinput::Press(first->button, first->button->rect().center());
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(g_pageObjectPressState, 2);
        // A view made meanwhile resets the press state, as every view's construction does.
        int otherReleases = 0;
        auto* second = new HoldingView(&window, &otherReleases);
        second->move(60, 0);
        second->show();
        ASSERT_EQ(g_pageObjectPressState, 0);
        shell::SendWindowMessage(second, WM_BUTTONPRESSED, 1, 0);
        ASSERT_EQ(g_pageObjectPressState, 2);

        if (destroyed)
            delete first;
        else
            windowinput::Release(first->button, first->button->rect().center());
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(releases, 1);
        EXPECT_EQ(g_pageObjectPressState, 2);  // the second view's press
        shell::SendWindowMessage(second, WM_BUTTONRELEASED, 1, 0);
        EXPECT_EQ(otherReleases, 1);
        EXPECT_EQ(g_pageObjectPressState, 0);
        windowinput::ReleaseHeldButton(&window);
    }
}

TEST_F(NubraPageObjectTest, MoveFocusToNextClimbsTwoLevelsWhenAlone) {
    QWidget window;
    auto* page = new QWidget(&window);
    auto* view = new QWidget(page);
    auto* only = new QPushButton("only", view);  // no focusable sibling
    auto* elsewhere = new QPushButton("elsewhere", &window);
    window.show();
    QApplication::setActiveWindow(&window);
    only->setFocus();
    ASSERT_TRUE(only->hasFocus());

    NubraPageObject::MoveFocusToNext(only);
    EXPECT_TRUE(elsewhere->hasFocus());

    // Nothing to give the focus to: the main window takes it.
    elsewhere->hide();
    only->setFocus();
    window.setFocusPolicy(Qt::StrongFocus);
    shell::SetMainWindowTarget(&window);
    NubraPageObject::MoveFocusToNext(only);
    EXPECT_TRUE(window.hasFocus());
    shell::SetMainWindowTarget(nullptr);
}
