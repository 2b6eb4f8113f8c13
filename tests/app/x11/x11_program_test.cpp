// The program's windows on a real X server with a window manager (scripts/x11-test),
// with input that goes through the server: what the offscreen platform cannot show.
// The platform's drag loop, the window manager's stacking, the frame's placement
// against the screen and the focus between top-level windows are the real ones.
// Nothing here sleeps: each step waits for the window or the message it expects,
// within a bound.

#include "app/demo_config_builder.h"
#include "console/channel_codes.h"
#include "console/console_state.h"
#include "console/line_records.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "dialogs/channel_features_rows.h"
#include "dialogs/ui/channel_features_dlg.h"
#include "dialogs/ui/custom_keypad_ctrl.h"
#include "dialogs/ui/custom_keypad_dialogs.h"
#include "pageobjects/ui/button_st.h"
#include "pageobjects/ui/channel_object_view.h"
#include "pageobjects/ui/line_object_view.h"
#include "pageobjects/ui/metafile_button.h"
#include "pageobjects/ui/uni_button.h"
#include "paging/paging_globals.h"
#include "paging/ui/manual_page_dlg.h"
#include "paging/ui/patch_database.h"
#include "paging/ui/telecom_group_window.h"
#include "shell/modeless_place.h"
#include "shell/status_bar_panes.h"
#include "shell/ui/console_status_bar.h"
#include "shell/ui/docklet.h"
#include "shell/ui/help_window.h"
#include "shell/ui/login_dialog.h"
#include "shell/ui/logout_dialog.h"
#include "shell/ui/multiple_page_view.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/resource_page.h"
#include "shell/ui/splash_wnd.h"
#include "shell/window_message.h"
#include "simulator/ui/tavro_demo_dialog.h"
#include "tests/app/back_end_session_ends.h"
#include "tests/app/demo_console_fixture.h"
#include "tests/app/docked_column.h"
#include "tests/app/grown_popup.h"
#include "tests/app/shown_objects.h"
#include "tests/app/x11/x_input.h"
#include "tests/shell/modeless_place_search.h"
#include "tests/shell/ui/window_controls.h"
#include "tests/support/test_support.h"

#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QDrag>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QRegion>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTreeWidget>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kBound = 5000;  // ms for anything to arrive

class X11ProgramTest : public democonsole::DemoConsoleTest {
protected:
    void SetUp() override {
        DemoConsoleTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run through scripts/x11-test";
        LogInWithDefault();
        ASSERT_EQ(g_ConfigState, 3);
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame, kBound));
        // The window manager may still move the frame it has just framed: input
        // aimed at a control goes there once the program knows where the frame is.
        ASSERT_TRUE(QTest::qWaitFor([&] { return PlacedWhereTheServerHasIt(frame); }, kBound))
            << "the frame's place on the screen is not the program's";
        StartDragWatch();
    }
    // The first idle telephone line of the pages, its page made the current one;
    // null when none is idle.
    TelephoneObjectView* ShowIdleLine() {
        for (TabPage* page : doc->Pages()) {
            for (int line = 0; line < 64; ++line) {
                auto* view = qobject_cast<TelephoneObjectView*>(page->FindObject(RT_PHONE_LINE, line));
                if (view && view->Line()->m_nLineState == 0) {
                    doc->SetCurrentPage(page);
                    return view;
                }
            }
        }
        return nullptr;
    }
    // The reset's question to save, when it comes, answered No; then the login.
    static void AnswerSaveNoThenLogin(QWidget* dialog) {
        if (auto* question = qobject_cast<LogoutDialog*>(dialog)) {
            testsupport::WhenModal(AnswerSaveNoThenLogin);
            QTest::mouseClick(question->control(LogoutDialog::IDC_SAVE_NO), Qt::LeftButton);
            return;
        }
        ASSERT_NE(qobject_cast<LoginDialog*>(dialog), nullptr);
        AnswerLoginWith(dialog, QStringLiteral("default.dmo"));
    }
    // True when the program's idea of the window's place on the screen is the X server's.
    static bool PlacedWhereTheServerHasIt(const QWidget* window) {
        QProcess xwininfo;
        xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window->winId())});
        if (!xwininfo.waitForFinished(kBound))
            return false;
        QPoint onServer(-1, -1);
        for (const QString& line : QString::fromLatin1(xwininfo.readAllStandardOutput()).split(u'\n')) {
            const QString value = line.section(u':', 1).trimmed();
            if (line.contains(QLatin1String("Absolute upper-left X")))
                onServer.setX(value.toInt());
            else if (line.contains(QLatin1String("Absolute upper-left Y")))
                onServer.setY(value.toInt());
        }
        return onServer == window->mapToGlobal(QPoint(0, 0));
    }

    // A platform drag still running after the bound is ended, so that a drag
    // waiting for a click that never comes fails the test instead of hanging it.
    void StartDragWatch() {
        dragWatch.setInterval(kBound);
        QObject::connect(&dragWatch, &QTimer::timeout, [] {
            for (QWidget* w : QApplication::allWidgets()) {
                if (!w->findChildren<QDrag*>(Qt::FindDirectChildrenOnly).isEmpty()) {
                    ADD_FAILURE() << "a drag was still running " << kBound << " ms later";
                    QDrag::cancel();
                    return;
                }
            }
        });
        dragWatch.start();
    }
    QTimer dragWatch;

    ChannelObjectView* Channel(int channel) {
        for (TabPage* page = doc->GetFirstPage(); page; page = doc->GetNextPage()) {
            if (auto* view = qobject_cast<ChannelObjectView*>(page->FindObject(RT_CHANNEL, channel))) {
                doc->SetCurrentPage(page);
                QCoreApplication::sendPostedEvents();
                EXPECT_TRUE(QTest::qWaitForWindowExposed(frame, kBound));
                return view;
            }
        }
        return nullptr;
    }
    static QPoint TitleOf(ChannelObjectView* view) {
        return view->mapToGlobal(view->LayoutRects()[pageobjects::kRectTitle].toQRect().center());
    }
    static QPoint TransmitOf(ChannelObjectView* view) {
        CUniButton* tx = view->TransmitButton();
        return tx->mapToGlobal(CentreOf(tx));
    }
    bool Sent(const QByteArray& command) {
        return QTest::qWaitFor(
            [&] {
                const std::vector<QByteArray> sent = ChannelCommands();
                return std::find(sent.begin(), sent.end(), command) != sent.end();
            },
            kBound);
    }
    // True when window lies above the frame in the window manager's stacking.
    bool Above(QWidget* window) { return Stacked(window, frame); }
    // True when upper lies above lower in the window manager's stacking.
    static bool Stacked(QWidget* upper, QWidget* lower) {
        const quint64 lowerId = lower->winId();
        const quint64 upperId = upper->winId();
        return QTest::qWaitFor(
            [&] {
                const QList<quint64> order = xinput::Stacking();
                return order.contains(lowerId) && order.indexOf(upperId) > order.indexOf(lowerId);
            },
            kBound);
    }
};

// The value of window's X property named atom as xprop prints it: after its
// '=', or the lines after the name for a property xprop spells out (WM_STATE).
QString XProperty(const QWidget* window, const char* atom) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window->winId()), QString::fromLatin1(atom)});
    if (!xprop.waitForFinished(kBound))
        return {};
    const QString text = QString::fromLatin1(xprop.readAllStandardOutput());
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    return (equals < 0 ? text.mid(text.indexOf(QLatin1Char(':')) + 1) : text.mid(equals + 1)).trimmed();
}

// True when the window manager shows window as a normal (not iconic) window.
bool ShownNormal(const QWidget* window) {
    return XProperty(window, "WM_STATE").contains(QLatin1String("Normal"));
}

// Counts the times the watched window was minimised.
class MinimiseWatch : public QObject {
public:
    int minimised = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange && static_cast<QWidget*>(watched)->isMinimized())
            ++minimised;
        return false;
    }
};

// A dialog asks the window manager for a dialog's caption: a title and a close
// button, no minimise or maximise (the Motif hints every window manager reads).
// One that draws a minimise button all the same minimises the dialog with the
// console behind it; a modal dialog then comes back at once, with the console,
// which is never left hidden or frozen. Tried on the login and logout dialogs,
// two property sheets and the About box, minimised from outside as the window
// manager's button does.
TEST_F(X11ProgramTest, ADialogAsksForNoMinimiseAndAMinimisedModalDialogComesBack) {
    struct Read {
        std::string dialog;
        QString hints;
        QString actions;
        bool minimised = false;
        bool back = false;
        bool consoleBack = false;
    };
    std::vector<Read> read;
    const auto tryDialog = [&](QWidget* dialog) {
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog, kBound));
        Read r{dialog->metaObject()->className(), XProperty(dialog, "_MOTIF_WM_HINTS")};
        r.actions = XProperty(dialog, "_NET_WM_ALLOWED_ACTIONS");
        MinimiseWatch watch;
        dialog->installEventFilter(&watch);
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("windowminimize"), QString::number(dialog->winId())});
        r.minimised = QTest::qWaitFor([&] { return watch.minimised > 0; }, kBound);
        r.back = QTest::qWaitFor(
            [&] { return dialog->isVisible() && !dialog->isMinimized() && ShownNormal(dialog); }, kBound);
        r.consoleBack = !frame->isVisible() || QTest::qWaitFor([&] { return ShownNormal(frame); }, kBound);
        dialog->removeEventFilter(&watch);
        read.push_back(r);
    };
    g_bAllowLayoutReconfig = 1;
    for (int command : {ID_SYSTEM_SETTINGS, ID_CHANNELS_CONFIGURATION, ID_APP_ABOUT}) {
        QAction* item = ShownMenuItem(command);
        ASSERT_NE(item, nullptr) << command;
        testsupport::WhenModal([&](QWidget* dialog) {
            tryDialog(dialog);
            if (dialog)
                static_cast<QDialog*>(dialog)->reject();
        });
        item->trigger();
        RunPosted();
    }
    // The logout question, then the login dialog that follows it; the login logs in again.
    // The login dialog opens once the logout question has ended: a box of the
    // logout's own end comes first.
    std::function<void(QWidget*)> onLogin = [&](QWidget* login) {
        if (login != g_pLoginDialog) {
            // The logout may ask whether to save the settings the sheets left: not
            // saved, then Yes again.
            if (login == g_pLogoutDialog) {
                auto* logout = static_cast<LogoutDialog*>(login);
                for (int button : {LogoutDialog::IDC_SAVE_NO, LogoutDialog::IDC_YES}) {
                    QWidget* control = logout->control(button);
                    if (control && control->isVisible() && control->isEnabled()) {
                        QTest::mouseClick(control, Qt::LeftButton);
                        break;
                    }
                }
            }
            // Asked again a little later: a zero-time retry would starve the events the logout waits for.
            QTimer::singleShot(20, [&] { testsupport::WhenModal(onLogin); });
            return;
        }
        tryDialog(login);
        TypeAndLogin(login);
        auto* list = static_cast<QTreeWidget*>(Control(login, LoginDialog::IDC_FILE_LIST));
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(0) == QStringLiteral("default.dmo"))
                testsupport::DoubleClickItem(list, list->topLevelItem(i));
        }
        EndIfStillOpen(login);
    };
    testsupport::WhenModal([&](QWidget* logout) {
        tryDialog(logout);
        testsupport::WhenModal(onLogin);
        QTest::mouseClick(static_cast<LogoutDialog*>(logout)->control(LogoutDialog::IDC_YES), Qt::LeftButton);
    });
    EXPECT_TRUE(frame->OnCommand(ID_CONSOLE_LOGOUT));
    RunPosted();
    EXPECT_EQ(g_ConfigState, 3);
    ASSERT_EQ(read.size(), 5u);
    constexpr uint kFunctionsFlag = 0x1, kDecorationsFlag = 0x2;
    constexpr uint kCloseFunction = 0x20, kMinimiseFunction = 0x8, kMaximiseFunction = 0x10;
    constexpr uint kMinimiseDecoration = 0x20, kMaximiseDecoration = 0x40;
    for (const Read& r : read) {
        SCOPED_TRACE(r.dialog + ": " + r.hints.toStdString());
        const QStringList fields = r.hints.split(QLatin1Char(','), Qt::SkipEmptyParts);
        ASSERT_GE(fields.size(), 3);
        bool ok = false;
        const uint flags = fields[0].trimmed().toUInt(&ok, 16);
        const uint functions = fields[1].trimmed().toUInt(&ok, 16);
        const uint decorations = fields[2].trimmed().toUInt(&ok, 16);
        EXPECT_TRUE(flags & kFunctionsFlag);
        EXPECT_TRUE(flags & kDecorationsFlag);
        EXPECT_TRUE(functions & kCloseFunction);
        EXPECT_FALSE(functions & (kMinimiseFunction | kMaximiseFunction));
        EXPECT_FALSE(decorations & (kMinimiseDecoration | kMaximiseDecoration));
        // A dialog's size is its own: the window manager offers no maximise.
        EXPECT_FALSE(r.actions.contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE"))) << r.actions.toStdString();
        EXPECT_TRUE(r.minimised);
        EXPECT_TRUE(r.back);
        EXPECT_TRUE(r.consoleBack);
    }
}

// After Console > Logout... and after the link is lost, the login window stands
// on the splash as the window manager shows them: above it in the stacking, with
// the splash's texts on the screen beside it, as many light pixels there as its
// picture has.
TEST_F(X11ProgramTest, TheLoginWindowStandsOnThePaintedSplashAfterEachEnd) {
    struct SplashOnScreen {
        bool stacked = false;
        int pictureText = 0;
        int screenText = 0;
    };
    const auto look = [](QWidget* login, SplashOnScreen* seen) {
        CSplashWnd* splash = CSplashWnd::Current();
        ASSERT_NE(splash, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(login, kBound));
        seen->stacked = Stacked(login, splash);
        const QRect covered = login->frameGeometry();
        const QRect area = splash->geometry();
        const auto lightOutside = [&](const QImage& image, QPoint origin) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (qGray(image.pixel(x, y)) >= 160 && !covered.contains(origin + QPoint(x, y)))
                        ++count;
                }
            }
            return count;
        };
        const QImage picture = splash->grab().toImage();
        seen->pictureText = lightOutside(picture, area.topLeft());
        (void)QTest::qWaitFor(
            [&] {
                const QImage shown = splash->screen()
                                         ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                                         .toImage();
                seen->screenText = lightOutside(shown, area.topLeft());
                return seen->screenText >= seen->pictureText * 9 / 10;
            },
            kBound);
    };
    const auto logInAgain = [this](QWidget* login) {
        TypeAndLogin(login);
        EndIfStillOpen(login);
    };

    SplashOnScreen afterLogout;
    testsupport::WhenModal([&](QWidget* logout) {
        ASSERT_EQ(logout, g_pLogoutDialog);
        testsupport::WhenModal([&](QWidget* login) {
            look(login, &afterLogout);
            logInAgain(login);
        });
        QTest::mouseClick(static_cast<LogoutDialog*>(logout)->control(LogoutDialog::IDC_YES), Qt::LeftButton);
    });
    EXPECT_TRUE(frame->OnCommand(ID_CONSOLE_LOGOUT));
    RunPosted();
    ASSERT_EQ(g_ConfigState, 3);

    SplashOnScreen afterLinkLost;
    testsupport::WhenModal([&](QWidget* login) {
        look(login, &afterLinkLost);
        logInAgain(login);
    });
    testsupport::BackEndSessionEnds()[1].message().Dispatch();
    RunPosted();
    ASSERT_EQ(g_ConfigState, 3);

    for (const auto& [name, seen] :
         {std::pair{"Console > Logout...", afterLogout}, {"the link lost", afterLinkLost}}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(seen.stacked);
        EXPECT_GT(seen.pictureText, 200);
        EXPECT_GE(seen.screenText, seen.pictureText * 9 / 10);
    }
}

// Docking windows floated and saved come back floating at the next login, above
// the frame as the window manager stacks them, where they were: the login's load
// shows them while the frame is still hidden, and the frame shown after them
// must not stand above them (nothing of them would show, a click on them would go
// to the page beneath).
TEST_F(X11ProgramTest, FloatingDockingWindowsStandAboveTheFrameAfterALogin) {
    g_bAllowLayoutReconfig = 1;
    frame->UnlockLayout();
    const shell::DockWindowKind floated[] = {shell::kDockPageHistory, shell::kDockActLogWindow};
    std::vector<QPoint> places;
    for (shell::DockWindowKind kind : floated) {
        QDockWidget* dock = frame->DockWindow(kind);
        ASSERT_NE(dock, nullptr);
        dock->setFloating(true);
        dock->move(frame->geometry().center() + QPoint(-300 + 350 * static_cast<int>(places.size()), 0));
        dock->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dock, kBound));
        // The place that is saved is the one the window manager has given it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return PlacedWhereTheServerHasIt(dock); }, kBound));
        EXPECT_TRUE(Above(dock)) << kind << " floated while logged in";
        places.push_back(dock->pos());
    }
    ASSERT_TRUE(frame->OnCommand(ID_CONSOLE_SAVE));
    RunPosted();
    doc->SetConfigModified(false);

    testsupport::WhenModal([&](QWidget* logout) {
        ASSERT_EQ(logout, g_pLogoutDialog);
        testsupport::WhenModal(AnswerSaveNoThenLogin);
        QTest::mouseClick(static_cast<LogoutDialog*>(logout)->control(LogoutDialog::IDC_YES), Qt::LeftButton);
    });
    EXPECT_TRUE(frame->OnCommand(ID_CONSOLE_LOGOUT));
    RunPosted();
    ASSERT_EQ(g_ConfigState, 3);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame, kBound));
    for (std::size_t i = 0; i < std::size(floated); ++i) {
        SCOPED_TRACE(floated[i]);
        QDockWidget* dock = frame->DockWindow(floated[i]);
        ASSERT_NE(dock, nullptr);
        EXPECT_TRUE(dock->isFloating());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dock, kBound));
        EXPECT_TRUE(Above(dock)) << "the frame stands above the floating window";
        EXPECT_TRUE(QTest::qWaitFor([&] { return dock->pos() == places[i]; }, kBound))
            << dock->pos().x() << ", " << dock->pos().y();
    }
    // The frame raised and active keeps its floating windows above it.
    frame->raise();
    frame->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(frame, kBound));
    for (shell::DockWindowKind kind : floated) {
        EXPECT_TRUE(Above(frame->DockWindow(kind))) << kind << " with the frame raised";
    }
}

// True when the X server has window mapped and viewable.
bool MappedOnServer(const QWidget* window) {
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window->winId())});
    return xwininfo.waitForFinished(kBound) &&
           QString::fromLatin1(xwininfo.readAllStandardOutput()).contains(QLatin1String("IsViewable"));
}

// The share of widget's pixels on the screen that differ from what it renders
// itself, leaving out what the program's windows stacked above its own cover;
// 1 when its window is not in the window manager's stacking at all.
double ShareUnlikeItsRendering(QWidget* widget) {
    const QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    const QImage painted = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shown = widget->screen()
                             ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QList<quint64> stacking = xinput::Stacking();
    const qsizetype own = stacking.indexOf(widget->window()->winId());
    if (own < 0 || painted.size() != area.size() || shown.size() != area.size())
        return 1.0;
    QRegion covered;
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other != widget->window() && other->isVisible() && stacking.indexOf(other->winId()) > own)
            covered += other->frameGeometry();
    }
    int compared = 0;
    int unlike = 0;
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            if (covered.contains(area.topLeft() + QPoint(x, y)))
                continue;
            ++compared;
            unlike += (painted.pixel(x, y) & 0xFFFFFF) != (shown.pixel(x, y) & 0xFFFFFF) ? 1 : 0;
        }
    }
    return compared ? static_cast<double>(unlike) / compared : 0.0;
}

// Records, for each watched widget, its shows and hides while it is a window of
// its own: "S" and "H". A window shown and hidden again before the window
// manager has framed it may be left unmapped by it for good (openbox now and
// then), while the program takes it for shown.
class WindowShowsAndHides : public QObject {
public:
    void Watch(QWidget* widget) {
        widget->installEventFilter(this);
        record[widget].clear();
    }
    std::map<const QObject*, QString> record;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isWindow() && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
            record[watched] += event->type() == QEvent::Show ? u'S' : u'H';
        return false;
    }
};

// A site's docking windows saved floating come back as a dispatcher must see
// them after every login, load and forced logout: each stands where it was
// saved, shown and mapped by the X server (mapped once: never shown and hidden
// again on the way), with the View menu's tick, and the server's pixels where
// it stands are those it paints itself (not black and white, nor what stood
// there before, nor another window's copy). A double click on one's title docks
// it only while the layout may change, and docked it is painted too.
TEST_F(X11ProgramTest, FloatingDockingWindowsArePaintedAfterEveryLoginLoadAndForcedLogout) {
    ASSERT_TRUE(democonsole::SaveBothDemoAccounts(dir.file("accounts.ini")));
    struct Floated {
        shell::DockWindowKind kind;
        QRect place;  // an empty size keeps the window's own
    };
    // Apart from each other and from the frame's left column, on the 1280 x 1024 screen.
    const Floated floated[] = {{shell::kDockToolbar, {0, 930, 0, 0}},
                               {shell::kDockMiscWindow, {900, 40, 370, 475}},
                               {shell::kDockActLogWindow, {360, 680, 380, 230}},
                               {shell::kDockPageHistory, {650, 520, 338, 126}}};
    const auto expectPainted = [&](QDockWidget* dock) {
        EXPECT_TRUE(dock->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return MappedOnServer(dock->window()); }, kBound)) << "not mapped";
        double unlike = 1.0;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (unlike = ShareUnlikeItsRendering(dock)) < 0.01; }, kBound))
            << unlike * 100 << " % of its pixels on the screen are not its own";
    };
    WindowShowsAndHides shows;
    g_bAllowLayoutReconfig = 1;
    frame->UnlockLayout();
    for (const Floated& f : floated) {
        QDockWidget* dock = frame->DockWindow(f.kind);
        ASSERT_NE(dock, nullptr);
        shows.Watch(dock);
        // As the operator floats it: the bar menu's "Allow Docking", the float button.
        if (auto* docklet = qobject_cast<CslCmn::Docklet*>(dock))
            docklet->OnCommand(CslCmn::Docklet::ID_ALLOW_DOCKING);
        else
            dock->setFloating(true);
        if (!f.place.isEmpty())
            dock->resize(f.place.size());
        dock->move(f.place.topLeft());
        dock->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dock, kBound)) << f.kind;
        ASSERT_TRUE(QTest::qWaitFor([&] { return PlacedWhereTheServerHasIt(dock); }, kBound));
        SCOPED_TRACE("floated while logged in");
        EXPECT_EQ(shows.record[dock], QStringLiteral("S"));
        expectPainted(dock);
    }
    ASSERT_TRUE(frame->OnCommand(ID_CONSOLE_SAVE));
    RunPosted();
    ASSERT_FALSE(doc->IsConfigModified());
    std::vector<QRect> saved;
    for (const Floated& f : floated)
        saved.push_back(frame->DockWindow(f.kind)->geometry());

    const auto watchShows = [&] {
        for (const Floated& f : floated)
            shows.Watch(frame->DockWindow(f.kind));
    };
    const auto expectFloatingAndPainted = [&](const char* after) {
        SCOPED_TRACE(after);
        RunPosted();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame, kBound));
        for (std::size_t i = 0; i < std::size(floated); ++i) {
            SCOPED_TRACE(floated[i].kind);
            QDockWidget* dock = frame->DockWindow(floated[i].kind);
            ASSERT_TRUE(dock->isFloating());
            EXPECT_FALSE(shows.record[dock].contains(QLatin1String("SH")))
                << shows.record[dock].toStdString();
            EXPECT_TRUE(QTest::qWaitFor([&] { return dock->geometry() == saved[i]; }, kBound))
                << dock->x() << "," << dock->y() << " " << dock->width() << "x" << dock->height();
            const shell::DockWindowInfo& row = shell::DockWindowTable()[floated[i].kind];
            QAction* item = ShownMenuItem(row.viewCommand);
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(item->isChecked());
            expectPainted(dock);
        }
        watchShows();
    };
    const auto loginAs = [](const char* user, const char* password) {
        return [user, password](QWidget* login) {
            ProgramSessionTest::TypeAndLogin(login, user, password);
            auto* list = static_cast<QTreeWidget*>(Control(login, LoginDialog::IDC_FILE_LIST));
            for (int i = 0; login->isVisible() && i < list->topLevelItemCount(); ++i) {
                if (list->topLevelItem(i)->text(0) == QLatin1String("default.dmo"))
                    testsupport::DoubleClickItem(list, list->topLevelItem(i));
            }
            EndIfStillOpen(login);
        };
    };
    const auto restartAndLogIn = [&](const char* user, const char* password) {
        LogOutAndExit();
        Restart();
        watchShows();
        testsupport::WhenModal(loginAs(user, password));
        shell::PostWindowMessage(frame, WM_STARTLOGIN);
        RunPosted();
        ASSERT_EQ(g_ConfigState, 3);
    };

    restartAndLogIn(democonsole::kUser, democonsole::kPassword);
    expectFloatingAndPainted("a restart's first login");

    LoadThroughTheMenu(QStringLiteral("default.dmo"));
    expectFloatingAndPainted("Console > Load Configuration...");

    testsupport::WhenModal(loginAs(democonsole::kUser, democonsole::kPassword));
    testsupport::BackEndSessionEnds()[1].message().Dispatch();
    RunPosted();
    ASSERT_EQ(g_ConfigState, 3);
    expectFloatingAndPainted("the link lost and a login");

    g_bAllowLayoutReconfig = 1;
    frame->UnlockLayout();
    testsupport::WhenModal([&](QWidget* logout) {
        ASSERT_EQ(logout, g_pLogoutDialog);
        testsupport::WhenModal(loginAs(democonsole::kUser, democonsole::kPassword));
        QTest::mouseClick(static_cast<LogoutDialog*>(logout)->control(LogoutDialog::IDC_YES), Qt::LeftButton);
    });
    EXPECT_TRUE(frame->OnCommand(ID_CONSOLE_LOGOUT));
    RunPosted();
    ASSERT_EQ(g_ConfigState, 3);
    ASSERT_EQ(g_bAllowLayoutReconfig, 0);
    expectFloatingAndPainted("a session with the layout unlocked, then a locked login");

    // A double click on the title of a window the layout keeps: nothing moves.
    const auto doubleClickTitle = [](QDockWidget* dock) {
        return xinput::Xdotool(xinput::MoveArguments(dock->mapToGlobal(QPoint(dock->width() / 3, 6))) +
                               QStringList{QStringLiteral("click"), QStringLiteral("--repeat"),
                                           QStringLiteral("2"), QStringLiteral("1")});
    };
    ASSERT_TRUE(doubleClickTitle(frame->DockWindow(shell::kDockPageHistory)));
    expectFloatingAndPainted("a double click on a window of a locked layout");

    restartAndLogIn(democonsole::kSuperUser, democonsole::kSuperPassword);
    expectFloatingAndPainted("a restart's first login as the super user");

    // Allowed, a double click docks a floating window where it was docked: the
    // Miscellaneous Window and the Activity Log, then, saved so and after a login,
    // the Page History below them in their column (not a column of its own
    // beside theirs, which would narrow them).
    const auto dockByDoubleClick = [&](shell::DockWindowKind kind) {
        QDockWidget* dock = frame->DockWindow(kind);
        // On the screen where the program has it, else the click goes to the frame beneath.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dock, kBound)) << kind;
        ASSERT_TRUE(QTest::qWaitFor([&] { return PlacedWhereTheServerHasIt(dock); }, kBound)) << kind;
        ASSERT_TRUE(doubleClickTitle(dock));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dock->isFloating(); }, kBound)) << kind;
        EXPECT_EQ(frame->dockWidgetArea(dock), Qt::LeftDockWidgetArea) << kind;
    };
    AllowLayout();
    dockByDoubleClick(shell::kDockMiscWindow);
    dockByDoubleClick(shell::kDockActLogWindow);
    RunPosted();
    ASSERT_TRUE(frame->OnCommand(ID_CONSOLE_SAVE));
    RunPosted();
    ASSERT_FALSE(doc->IsConfigModified());
    testsupport::WhenModal([&](QWidget* logout) {
        ASSERT_EQ(logout, g_pLogoutDialog);
        testsupport::WhenModal(loginAs(democonsole::kSuperUser, democonsole::kSuperPassword));
        QTest::mouseClick(static_cast<LogoutDialog*>(logout)->control(LogoutDialog::IDC_YES), Qt::LeftButton);
    });
    EXPECT_TRUE(frame->OnCommand(ID_CONSOLE_LOGOUT));
    RunPosted();
    ASSERT_EQ(g_ConfigState, 3);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame, kBound));
    AllowLayout();
    const int columnWidth = frame->DockWindow(shell::kDockMiscWindow)->width();
    dockByDoubleClick(shell::kDockPageHistory);
    RunPosted();
    EXPECT_EQ(frame->DockWindow(shell::kDockPageHistory)->x(),
              frame->DockWindow(shell::kDockMiscWindow)->x());
    EXPECT_EQ(frame->DockWindow(shell::kDockMiscWindow)->width(), columnWidth);
    for (const shell::DockWindowInfo& row : shell::DockWindowTable()) {
        SCOPED_TRACE(row.kind);
        expectPainted(frame->DockWindow(row.kind));
    }
}

// The super user, who allows layout editing through the Edit menu.
class SuperUserX11ProgramTest : public X11ProgramTest {
protected:
    bool LogsInAsSupervisor() const override { return true; }
};

// Two windows of the left column floated by a double click on their titles and
// saved floating (the Activity Log Window and the Page History, the foot of the
// column by the screen's lower edge; then the Miscellaneous Window and the Page
// History, around the Activity Log): after the next login a double click docks
// each again in its place in the column, the later one first.
TEST_F(SuperUserX11ProgramTest, WindowsFloatedFromTheFootOfAColumnDockAgainInTheOrderTheyStood) {
    const auto column = [this] { return testsupport::DockedColumn(frame); };
    const auto doubleClickTitle = [](QDockWidget* dock) {
        const QPoint at = dock->mapToGlobal(QPoint(dock->width() / 3, 6));
        if (!xinput::MoveTo(at) || !QTest::qWaitFor([&] { return QCursor::pos() == at; }, kBound))
            return false;
        return xinput::Xdotool(
            {QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")});
    };
    // The window manager frames the frame and the frame then fits itself into the
    // screen: the titles are aimed at where they end up.
    const auto framedAndFitted = [this] {
        return QTest::qWaitFor(
            [&] {
                return !frame->windowHandle()->frameMargins().isNull() &&
                       frame->screen()->availableGeometry().contains(frame->frameGeometry()) &&
                       PlacedWhereTheServerHasIt(frame);
            },
            kBound);
    };
    ASSERT_TRUE(framedAndFitted());
    AllowLayout();
    const std::vector<shell::DockWindowKind> leftColumn{shell::kDockMiscWindow, shell::kDockActLogWindow,
                                                        shell::kDockPageHistory};
    ASSERT_EQ(column(), leftColumn);
    // Two of the column's windows floated each round, docked again the other way round.
    const std::array<shell::DockWindowKind, 2> rounds[] = {
        {shell::kDockActLogWindow, shell::kDockPageHistory},
        {shell::kDockMiscWindow, shell::kDockPageHistory}};
    for (const auto& floated : rounds) {
        SCOPED_TRACE(testing::Message() << "windows " << floated[0] << " and " << floated[1] << " floated");
        for (std::size_t i = 0; i < floated.size(); ++i) {
            QDockWidget* dock = frame->DockWindow(floated[i]);
            ASSERT_TRUE(doubleClickTitle(dock));
            ASSERT_TRUE(QTest::qWaitFor([&] { return dock->isFloating(); }, kBound)) << floated[i];
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dock, kBound)) << floated[i];
            dock->move(700, 200 + 400 * static_cast<int>(i));
            ASSERT_TRUE(QTest::qWaitFor([&] { return PlacedWhereTheServerHasIt(dock); }, kBound));
            RunPosted();
        }
        ASSERT_TRUE(frame->OnCommand(ID_CONSOLE_SAVE));
        RunPosted();
        ASSERT_FALSE(doc->IsConfigModified());

        LogOutAndExit();
        Restart();
        LogInWithDefault();
        ASSERT_EQ(g_ConfigState, 3);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame, kBound));
        ASSERT_TRUE(framedAndFitted());
        RunPosted();
        AllowLayout();
        for (auto kind = floated.rbegin(); kind != floated.rend(); ++kind) {
            SCOPED_TRACE(*kind);
            QDockWidget* dock = frame->DockWindow(*kind);
            ASSERT_TRUE(dock->isFloating());
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dock, kBound));
            ASSERT_TRUE(QTest::qWaitFor([&] { return PlacedWhereTheServerHasIt(dock); }, kBound));
            ASSERT_TRUE(doubleClickTitle(dock));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !dock->isFloating(); }, kBound));
            RunPosted();
            std::vector<shell::DockWindowKind> expected;
            for (shell::DockWindowKind was : leftColumn) {
                if (!frame->DockWindow(was)->isFloating())
                    expected.push_back(was);
            }
            EXPECT_EQ(column(), expected);
        }
    }
}

// Each docking window is taken by its caption strip, as a person takes it: the
// Miscellaneous Window and the Activity Log Window by their title, the Toolbar
// by its gripper, the Page History by its title bar. While the layout is locked
// a drag from there moves nothing; while it may change, the same drag off the
// dock area floats the window where it was let go.
TEST_F(X11ProgramTest, EveryDockedWindowIsDraggedByItsCaptionOnlyWhileTheLayoutMayChange) {
    const shell::DockWindowKind kinds[] = {shell::kDockMiscWindow, shell::kDockActLogWindow,
                                           shell::kDockToolbar, shell::kDockPageHistory};
    // A point of the strip the window is taken by, clear of its buttons.
    const auto grip = [](QDockWidget* dock) {
        const QWidget* strip = dock->titleBarWidget();
        const int y = strip ? strip->height() / 2 : 8;
        return dock->mapToGlobal(QPoint(dock->width() / 3, y));
    };
    const QPoint onPages = frame->centralWidget()->mapToGlobal(frame->centralWidget()->rect().center());
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "layout allowed" : "layout locked");
        g_bAllowLayoutReconfig = allowed ? 1 : 0;
        if (allowed)
            frame->UnlockLayout();
        else
            frame->LockLayout();
        for (shell::DockWindowKind kind : kinds) {
            SCOPED_TRACE(kind);
            QDockWidget* dock = frame->DockWindow(kind);
            ASSERT_NE(dock, nullptr);
            ASSERT_TRUE(dock->isVisible());
            ASSERT_FALSE(dock->isFloating());
            const Qt::DockWidgetArea area = frame->dockWidgetArea(dock);
            const QRect before = dock->geometry();
            if (auto* docklet = qobject_cast<CslCmn::Docklet*>(dock)) {
                const CslCmn::DockletTitleBar::Look look = docklet->TitleBar()->GetLook();
                EXPECT_EQ(look, kind == shell::kDockToolbar ? CslCmn::DockletTitleBar::Look::Gripper
                                                            : CslCmn::DockletTitleBar::Look::Title);
            }
            QProcess* drag = xinput::StartDrag(grip(dock), onPages, frame);
            ASSERT_TRUE(QTest::qWaitFor([&] { return drag->state() == QProcess::NotRunning; }, kBound));
            RunPosted();
            if (!allowed) {
                EXPECT_FALSE(dock->isFloating());
                EXPECT_EQ(frame->dockWidgetArea(dock), area);
                // Its place (the frame the window manager fits may change its length).
                EXPECT_EQ(dock->pos(), before.topLeft());
                EXPECT_EQ(dock->width(), before.width());
                continue;
            }
            EXPECT_TRUE(QTest::qWaitFor([&] { return dock->isFloating(); }, kBound));
            EXPECT_TRUE(QTest::qWaitFor([&] { return MappedOnServer(dock); }, kBound));
            EXPECT_TRUE(QTest::qWaitFor([&] { return dock->frameGeometry().contains(onPages); }, kBound));
            // Docked again where it stood, for the next one.
            dock->setFloating(false);
            RunPosted();
            ASSERT_EQ(frame->dockWidgetArea(dock), area);
        }
    }
}

// The rectangle the X server gives window on the screen.
QRect OnServer(const QWidget* window) {
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window->winId())});
    if (!xwininfo.waitForFinished(kBound))
        return {};
    QRect rect;
    for (const QString& line : QString::fromLatin1(xwininfo.readAllStandardOutput()).split(u'\n')) {
        const int value = line.section(u':', 1).trimmed().toInt();
        if (line.contains(QLatin1String("Absolute upper-left X")))
            rect.moveLeft(value);
        else if (line.contains(QLatin1String("Absolute upper-left Y")))
            rect.moveTop(value);
        else if (line.contains(QLatin1String("Width:")))
            rect.setWidth(value);
        else if (line.contains(QLatin1String("Height:")))
            rect.setHeight(value);
    }
    return rect;
}

// The Toolbar floated by the operator in each way it can be (a double click on
// its gripper, its gripper dragged over the pages, its right-click menu's
// "Allow Docking"), restored floating at a login (also from a workspace file
// that saved it as wide as the frame), and with an object taken off it and
// dropped on it again: on the screen it is one row as long as its objects, not
// the frame's width it had docked, so moved to the screen's right edge all of
// it is still in sight, painted. Docked again it is as high as it was.
TEST_F(X11ProgramTest, AFloatingToolbarIsAsLongAsItsObjects) {
    // The window manager frames the frame and the frame then fits itself into
    // the screen, title bar and all: the gripper is aimed at where it ends up.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !frame->windowHandle()->frameMargins().isNull() &&
                   frame->screen()->availableGeometry().contains(frame->frameGeometry()) &&
                   PlacedWhereTheServerHasIt(frame);
        },
        kBound));
    g_bAllowLayoutReconfig = 1;
    frame->UnlockLayout();
    auto* toolbar = qobject_cast<CslCmn::Docklet*>(frame->DockWindow(shell::kDockToolbar));
    auto* page = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(1));
    ASSERT_NE(toolbar, nullptr);
    ASSERT_NE(page, nullptr);
    ASSERT_GE(page->Objects().size(), 3);
    const QRect screen = toolbar->screen()->geometry();
    const QSize docked = toolbar->size();
    ASSERT_GT(docked.width(), screen.width() - 10) << "docked, the Toolbar is as wide as the frame";
    // Its objects on the screen, first to last.
    const auto objects = [page] {
        QRect shown;
        for (const PageObject* object : page->Objects())
            shown |= QRect(object->mapToGlobal(QPoint(0, 0)), object->size());
        return shown;
    };
    const auto gripper = [toolbar] {
        return toolbar->mapToGlobal(QPoint(toolbar->width() / 3, toolbar->TitleBar()->height() / 2));
    };
    const auto waitFloating = [&](bool floating) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return toolbar->isFloating() == floating; }, kBound));
        RunPosted();
        if (floating) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return MappedOnServer(toolbar); }, kBound)) << "not mapped";
            EXPECT_TRUE(QTest::qWaitFor([&] { return PlacedWhereTheServerHasIt(toolbar); }, kBound));
        }
    };
    // As long as its objects: its window ends a few pixels after the last one.
    const auto expectAsLongAsItsObjects = [&](const char* when) {
        SCOPED_TRACE(when);
        QRect shown;
        const QRect row = objects();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                shown = OnServer(toolbar);
                return shown.right() >= row.right() && shown.right() - row.right() <= 3 &&
                       row.left() - shown.left() <= 3;
            },
            kBound))
            << "the window " << shown.x() << ".." << shown.right() << " for objects " << row.x() << ".."
            << row.right();
        EXPECT_LT(shown.height(), 2 * docked.height());
        // Taken by its caption to the screen's right edge: all of it in sight, painted.
        const QPoint caption = toolbar->mapToGlobal(QPoint(toolbar->width() / 3, 5));
        QProcess* drag =
            xinput::StartDrag(caption, caption + QPoint(screen.right() - shown.right(), 0), frame);
        ASSERT_TRUE(QTest::qWaitFor([&] { return drag->state() == QProcess::NotRunning; }, kBound));
        RunPosted();
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen.contains(OnServer(toolbar)); }, kBound));
        // The next input goes where the program knows the window to be.
        EXPECT_TRUE(QTest::qWaitFor([&] { return PlacedWhereTheServerHasIt(toolbar); }, kBound));
        EXPECT_TRUE(screen.contains(objects()));
        double unlike = 1.0;
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return (unlike = ShareUnlikeItsRendering(toolbar)) < 0.01; }, kBound))
            << unlike * 100 << " % of its pixels on the screen are not its own";
    };
    const auto dockByDoubleClick = [&] {
        const QPoint caption = toolbar->mapToGlobal(QPoint(toolbar->width() / 3, 5));
        ASSERT_TRUE(xinput::Xdotool(xinput::MoveArguments(caption) +
                                    QStringList{QStringLiteral("click"), QStringLiteral("--repeat"),
                                                QStringLiteral("2"), QStringLiteral("1")}));
        waitFloating(false);
        EXPECT_EQ(frame->dockWidgetArea(toolbar), Qt::TopDockWidgetArea);
        EXPECT_TRUE(QTest::qWaitFor([&] { return toolbar->height() == docked.height(); }, kBound))
            << toolbar->height() << " high docked again, " << docked.height() << " before";
    };

    // A double click on its gripper.
    ASSERT_TRUE(xinput::Xdotool(xinput::MoveArguments(gripper()) +
                                QStringList{QStringLiteral("click"), QStringLiteral("--repeat"),
                                            QStringLiteral("2"), QStringLiteral("1")}));
    waitFloating(true);
    expectAsLongAsItsObjects("floated by a double click on its gripper");
    dockByDoubleClick();

    // Its gripper dragged over the pages.
    const QPoint onPages = frame->centralWidget()->mapToGlobal(frame->centralWidget()->rect().center());
    QProcess* drag = xinput::StartDrag(gripper(), onPages, frame);
    ASSERT_TRUE(QTest::qWaitFor([&] { return drag->state() == QProcess::NotRunning; }, kBound));
    waitFloating(true);
    expectAsLongAsItsObjects("floated by its gripper dragged over the pages");
    dockByDoubleClick();

    // Its right-click menu's "Allow Docking", the first item (the menu waits for
    // the keys in its own loop, so they come after it has opened).
    const QPoint at = gripper();
    QProcess menu;
    menu.start(QStringLiteral("xdotool"),
               xinput::MoveArguments(at) + QStringList{QStringLiteral("click"), QStringLiteral("3"),
                                                       QStringLiteral("sleep"), QStringLiteral("0.5"),
                                                       QStringLiteral("key"), QStringLiteral("Down"),
                                                       QStringLiteral("sleep"), QStringLiteral("0.1"),
                                                       QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu.state() == QProcess::NotRunning; }, kBound));
    waitFloating(true);
    expectAsLongAsItsObjects("floated by its menu's Allow Docking");

    // Its last object taken off it to the pages: the bar is shorter by that
    // object; dropped on it again, as long as before.
    const int length = OnServer(toolbar).width();
    PageObject* last = page->Objects().back();
    const int lastWidth = last->width();
    // A place on the pages the floating bar does not cover.
    const QWidget* pages = frame->centralWidget();
    QPoint spot = pages->mapToGlobal(QPoint(pages->width() / 2, pages->height() / 4));
    if (OnServer(toolbar).contains(spot))
        spot = pages->mapToGlobal(QPoint(pages->width() / 2, pages->height() * 3 / 4));
    drag = xinput::StartDrag(last->mapToGlobal(QPoint(last->width() / 2, 4)), spot, frame);
    ASSERT_TRUE(QTest::qWaitFor([&] { return drag->state() == QProcess::NotRunning; }, kBound));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->Objects().contains(last); }, kBound));
    RunPosted();
    EXPECT_TRUE(QTest::qWaitFor([&] { return OnServer(toolbar).width() == length - lastWidth; }, kBound))
        << OnServer(toolbar).width() << " long, " << length << " with the object of " << lastWidth;
    expectAsLongAsItsObjects("an object taken off it");
    const PageObject* first = page->Objects().front();
    drag = xinput::StartDrag(last->mapToGlobal(QPoint(last->width() / 2, 4)),
                             first->mapToGlobal(QPoint(first->width() / 4, 4)), frame);
    ASSERT_TRUE(QTest::qWaitFor([&] { return drag->state() == QProcess::NotRunning; }, kBound));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->Objects().contains(last); }, kBound));
    RunPosted();
    EXPECT_TRUE(QTest::qWaitFor([&] { return OnServer(toolbar).width() == length; }, kBound))
        << OnServer(toolbar).width() << " long, " << length << " before";
    expectAsLongAsItsObjects("the object dropped on it again");

    // Saved floating, restored floating at a login, also from a file that gave
    // it the frame's width (as a workspace file written before did).
    ASSERT_TRUE(frame->OnCommand(ID_CONSOLE_SAVE));
    RunPosted();
    ASSERT_FALSE(doc->IsConfigModified());
    const QString workspace = dir.file("TavroVeyraDemoWorkspace.INI");
    for (const bool asWideAsTheFrame : {false, true}) {
        SCOPED_TRACE(asWideAsTheFrame ? "saved as wide as the frame" : "saved as it stood");
        if (asWideAsTheFrame) {
            QByteArray layout = testsupport::readFile(workspace);
            const qsizetype bar = layout.indexOf("[default.dmo.V2-Bar0]");
            const qsizetype key = layout.indexOf("MRUFloatCX = ", bar);
            ASSERT_TRUE(bar >= 0 && key > bar);
            const qsizetype end = layout.indexOf('\r', key);
            layout.replace(key, end - key, "MRUFloatCX = " + QByteArray::number(docked.width()));
            ASSERT_TRUE(testsupport::writeFile(workspace, layout));
        }
        testsupport::WhenModal([](QWidget* logout) {
            ASSERT_EQ(logout, g_pLogoutDialog);
            testsupport::WhenModal(AnswerSaveNoThenLogin);
            QTest::mouseClick(static_cast<LogoutDialog*>(logout)->control(LogoutDialog::IDC_YES),
                              Qt::LeftButton);
        });
        EXPECT_TRUE(frame->OnCommand(ID_CONSOLE_LOGOUT));
        RunPosted();
        ASSERT_EQ(g_ConfigState, 3);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame, kBound));
        waitFloating(true);
        g_bAllowLayoutReconfig = 1;
        frame->UnlockLayout();
        expectAsLongAsItsObjects("restored floating at a login");
    }
}

// A patch window, a modeless window the frame owns, stays above the frame while
// Edit > User Preferences... runs, as it does before and after.
TEST_F(X11ProgramTest, APatchWindowStaysAboveTheFrameWhileUserPreferencesRuns) {
    g_bAllowLayoutReconfig = 1;
    ASSERT_TRUE(frame->OnCommand(ID_PATCH_WINDOW_FIRST + 1));
    RunPosted();
    CPatchDlg* patch = program.Patches().FindPatch(1);
    QWidget* window = patch ? patch->Window() : nullptr;
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, kBound));
    EXPECT_TRUE(Above(window)) << "before the sheet";
    QAction* item = ShownMenuItem(ID_USER_PREFERENCES);
    ASSERT_NE(item, nullptr);
    bool inside = false;
    testsupport::WhenModal([&](QWidget* sheet) {
        ASSERT_NE(sheet, nullptr);
        const auto end = qScopeGuard([sheet] { static_cast<QDialog*>(sheet)->reject(); });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet, kBound));
        EXPECT_TRUE(Stacked(sheet, window)) << "the sheet above the patch window";
        EXPECT_TRUE(Above(window)) << "while the sheet runs";
        inside = true;
    });
    item->trigger();
    RunPosted();
    EXPECT_TRUE(inside);
    EXPECT_TRUE(Above(window)) << "after the sheet";
    window->close();
    RunPosted();
}

// A tap on a channel's title selects it and leaves the next press to the
// transmit button, which keys the channel; a tap then a tab click shows that page.
TEST_F(X11ProgramTest, ATapLeavesTheNextClickToTheButtonAndTheTab) {
    ChannelObjectView* view = Channel(25);
    ASSERT_NE(view, nullptr);
    spy.sent.clear();
    ASSERT_TRUE(xinput::Tap(TitleOf(view)));
    EXPECT_TRUE(Sent(Bytes({CHAN_CMD_SELECT, 25})));
    clock->advance(1000);  // past the buttons' hold-off

    ASSERT_TRUE(xinput::Press(TransmitOf(view)));
    EXPECT_TRUE(Sent(Bytes({CHAN_CMD_TRANSMIT, 25, 1})));
    ASSERT_TRUE(xinput::Release());
    EXPECT_TRUE(Sent(Bytes({CHAN_CMD_TRANSMIT, 25, 0})));

    QTabBar* tabs = doc->GetTabView()->TabBar();
    const int current = tabs->currentIndex();
    const int other = current == 0 ? 1 : 0;
    ASSERT_TRUE(xinput::Tap(TitleOf(view)));
    clock->advance(1000);
    ASSERT_TRUE(xinput::Tap(tabs->mapToGlobal(tabs->tabRect(other).center())));
    EXPECT_TRUE(QTest::qWaitFor([&] { return tabs->currentIndex() == other; }, kBound));
}

// With layout editing allowed, a real drag of a channel control still moves it.
TEST_F(X11ProgramTest, ADragWithLayoutAllowedMovesTheControl) {
    g_bAllowLayoutReconfig = 1;  // the drag is under test here, not who may allow it
    ChannelObjectView* view = Channel(25);
    ASSERT_NE(view, nullptr);
    const QPoint before = view->pos();
    const QPoint from = TitleOf(view);
    QProcess* drag = xinput::StartDrag(from, from + QPoint(0, 80), frame);
    EXPECT_TRUE(QTest::qWaitFor([&] { return drag->state() == QProcess::NotRunning; }, kBound));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            ChannelObjectView* moved = Channel(25);
            return moved && moved->pos() != before;
        },
        kBound));
    // The drag is over: the message text no longer asks for the drop (it tells the move).
    EXPECT_EQ(frame->StatusBar()->PaneText(shell::kStatusMessagePane),
              QStringLiteral("The object has been moved successfully"));
}

// While a control is dragged over another one, the feedback rectangle shows
// across that other control: it is drawn above the page's objects, not under them.
TEST_F(X11ProgramTest, TheDropFeedbackShowsAcrossTheObjectsItCrosses) {
    g_bAllowLayoutReconfig = 1;
    ChannelObjectView* view = Channel(25);
    ASSERT_NE(view, nullptr);
    auto* page = qobject_cast<ResourcePage*>(view->parentWidget());
    ASSERT_NE(page, nullptr);
    PageObject* other = nullptr;
    for (PageObject* object : page->Objects())
        if (object != view && object->isVisible() && !object->geometry().intersects(view->geometry()))
            other = object;
    ASSERT_NE(other, nullptr);
    // Sampled while the drag runs: the darkest run along the rectangle's top edge
    // where it crosses the other control (the dotted line is dark, the control is not).
    int dotted = 0;
    QTimer probe;
    probe.setInterval(20);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const COlePageDropTarget& target = page->DropTarget();
        const QRect crossed = target.FeedbackRect() & other->geometry();
        if (!target.IsRectShown() || crossed.width() < 20 || crossed.height() < 2)
            return;
        const QImage row = page->grab(QRect(crossed.left(), crossed.top(), crossed.width(), 1)).toImage();
        int dark = 0;
        for (int x = 0; x < row.width(); ++x)
            dark += qGray(row.pixel(x, 0)) < 64 ? 1 : 0;
        dotted = std::max(dotted, dark);
    });
    probe.start();
    QProcess* drag = xinput::StartDrag(TitleOf(view), page->mapToGlobal(other->geometry().center()), frame);
    ASSERT_TRUE(QTest::qWaitFor([&] { return drag->state() == QProcess::NotRunning; }, kBound));
    EXPECT_GT(dotted, 5);
}

// The pages of the docking windows take drops too: a channel dragged from its tab
// onto the Miscellaneous Window moves there, and a function button dragged along
// the Toolbar moves to its new place on the bar.
TEST_F(X11ProgramTest, DropsOnTheDockingWindowsPagesMoveTheObjects) {
    g_bAllowLayoutReconfig = 1;
    auto* misc = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(0));
    auto* toolbar = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(1));
    ASSERT_NE(misc, nullptr);
    ASSERT_NE(toolbar, nullptr);
    auto dragged = [&](QPoint from, QPoint to) {
        QProcess* drag = xinput::StartDrag(from, to, frame);
        return QTest::qWaitFor([&] { return drag->state() == QProcess::NotRunning; }, kBound);
    };

    ChannelObjectView* view = Channel(25);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(misc->FindObject(RT_CHANNEL, 25), nullptr);
    const QPoint miscSpot = misc->mapToGlobal(misc->visibleRegion().boundingRect().center());
    ASSERT_TRUE(dragged(TitleOf(view), miscSpot));
    EXPECT_TRUE(QTest::qWaitFor([&] { return misc->FindObject(RT_CHANNEL, 25) != nullptr; }, kBound));

    // The last button of the bar, taken by its caption strip, goes to the bar's start.
    ASSERT_GE(toolbar->Objects().size(), 3);
    PageObject* last = toolbar->Objects().back();
    const int before = last->x();
    const QPoint caption = last->mapToGlobal(QPoint(last->width() / 2, 4));
    const PageObject* first = toolbar->Objects().front();
    ASSERT_TRUE(dragged(caption, first->mapToGlobal(QPoint(first->width() / 4, 4))));
    EXPECT_TRUE(QTest::qWaitFor([&] { return last->x() < before; }, kBound)) << before << " -> " << last->x();
}

// Under the window manager's frame, fitted into the 1280 x 1024 screen, every
// control of every page of "default.dmo" and of its docking windows shows whole.
TEST_F(X11ProgramTest, EveryControlOfTheDefaultConsoleShowsWholeInTheFittedFrame) {
    const QRect available = frame->screen()->availableGeometry();
    ASSERT_EQ(frame->screen()->size(), QSize(1280, 1024));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return frame->frameGeometry().top() >= available.top() &&
                   frame->frameGeometry().bottom() <= available.bottom();
        },
        kBound));
    for (TabPage* page = doc->GetFirstPage(); page; page = doc->GetNextPage()) {
        ShowPage(page);
        EXPECT_EQ(testsupport::CutObjects(page, frame), QStringList()) << page->GetName().toStdString();
    }
    for (int which : {0, 1}) {
        auto* dockPage = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(which));
        ASSERT_NE(dockPage, nullptr);
        EXPECT_EQ(testsupport::CutObjects(dockPage, frame), QStringList()) << which;
    }
}

// The stored placement puts the frame's client area at the screen's corner: the
// title bar stays on the screen.
TEST_F(X11ProgramTest, TheFramesTitleBarIsOnTheScreen) {
    const QRect available = frame->screen()->availableGeometry();
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->frameGeometry().top() >= available.top(); }, kBound))
        << frame->frameGeometry().top() << " above " << available.top();
    EXPECT_GE(frame->frameGeometry().left(), available.left());
    EXPECT_LE(frame->frameGeometry().bottom(), available.bottom());
    // A save keeps the file's placement while the frame stays where it was fitted.
    EXPECT_EQ(frame->PlacementToStore(), app::kDemoWindowRect);
}

// The demo dialog and the help window stay above the frame when the frame is clicked.
TEST_F(X11ProgramTest, TheDemoDialogAndTheHelpWindowStayAboveTheFrame) {
    QAction* demo = ShownMenuItem(shell::CMainFrame::kDemoCommand);
    ASSERT_NE(demo, nullptr);
    demo->trigger();
    QWidget* dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<TavroDemoDialog*>(w) && w->isVisible())
                    dialog = w;
            return dialog != nullptr;
        },
        kBound));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog, kBound));
    QAction* help = ShownMenuItem(ID_HELP_TOPICS);
    ASSERT_NE(help, nullptr);
    help->trigger();
    QWidget* helpWindow = frame->GetHelpWindow();
    ASSERT_NE(helpWindow, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(helpWindow, kBound));

    // A click on the frame's status bar raises the frame, not above its own windows.
    QWidget* status = frame->StatusBar();
    ASSERT_TRUE(xinput::Tap(status->mapToGlobal(QPoint(status->width() / 2, status->height() / 2))));
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->isActiveWindow(); }, kBound));
    EXPECT_TRUE(Above(dialog));
    EXPECT_TRUE(Above(helpWindow));
    DestroyDemoDialog();
}

// With Manual Page open, the demo dialog opens where its frame, title bar
// and all, hides about as little of Manual Page's frame as the screen allows:
// at a corner of it, and of those the one that hides the least of its
// controls (every corner hides one on this screen): its first format tabs,
// Custom and Vantu II, stay in sight.
TEST_F(X11ProgramTest, TheDemoDialogOpensWhereItsFrameHidesTheLeastOfManualPage) {
    // A frame the window manager has drawn (the title bar above the window).
    const auto framed = [](const QWidget* window) {
        return QTest::qWaitFor([&] { return window->frameGeometry().top() < window->geometry().top(); },
                               kBound);
    };
    QAction* manualPageItem = ShownMenuItem(ID_MANUAL_PAGE);
    ASSERT_NE(manualPageItem, nullptr);
    manualPageItem->trigger();
    QWidget* manualPage = g_pManualPageDlg;
    ASSERT_NE(manualPage, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(manualPage, kBound));
    ASSERT_TRUE(framed(manualPage));
    QAction* demo = ShownMenuItem(shell::CMainFrame::kDemoCommand);
    ASSERT_NE(demo, nullptr);
    demo->trigger();
    QWidget* dialog = g_demoDialog;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog, kBound));
    ASSERT_TRUE(framed(dialog));

    const QRect available = dialog->screen()->availableGeometry();
    const std::vector<QRect> open = {manualPage->frameGeometry()};
    const std::vector<QRect> controls = testsupport::ShownControlRects(manualPage);
    const QRect place = dialog->frameGeometry();
    EXPECT_TRUE(available.contains(place)) << place.x() << ", " << place.y();
    const testsupport::BestModelessPlace best =
        testsupport::SearchEveryModelessPlace(available, open, place.size(), available.center(), controls);
    EXPECT_TRUE(shell::CoversAboutTheLeast(shell::CoveredArea(place, open), best.least))
        << place.x() << ", " << place.y() << " covers " << shell::CoveredArea(place, open) << ", the least "
        << best.least;
    EXPECT_LE(shell::CoveredArea(place, controls), best.controls)
        << testsupport::CoveredControlNames(place, manualPage).join(QStringLiteral(", ")).toStdString();
    const QStringList hidden = testsupport::CoveredControlNames(place, manualPage);
    EXPECT_FALSE(hidden.contains(QStringLiteral("tab Custom")))
        << hidden.join(QStringLiteral(", ")).toStdString();
    EXPECT_FALSE(hidden.contains(QStringLiteral("tab Vantu II")))
        << hidden.join(QStringLiteral(", ")).toStdString();
    QTest::mouseClick(static_cast<CManualPageDlg*>(manualPage)->control(CManualPageDlg::IDC_CLOSE),
                      Qt::LeftButton);
    DestroyDemoDialog();
}

// F1 in a modal dialog shows the help above the dialog, and the help takes input
// (a click activates it) while the dialog runs; once the dialog ends, the help
// stays above the frame as it does when asked from the frame.
TEST_F(X11ProgramTest, HelpAskedInAModalDialogStandsAboveItAndTakesInput) {
    g_bAllowLayoutReconfig = 1;
    QAction* resources = ShownMenuItem(ID_RESOURCES);
    ASSERT_NE(resources, nullptr);
    bool inside = false;
    QTimer::singleShot(0, frame, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        const auto end = qScopeGuard([dialog] { static_cast<QDialog*>(dialog)->reject(); });
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog, kBound));
        ASSERT_TRUE(xinput::Key(QStringLiteral("F1")));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return frame->GetHelpWindow() && frame->GetHelpWindow()->isVisible(); }, kBound));
        QWidget* help = frame->GetHelpWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(help, kBound));
        EXPECT_TRUE(Stacked(help, dialog));
        ASSERT_TRUE(xinput::Tap(help->mapToGlobal(QPoint(help->width() / 2, help->height() - 20))));
        EXPECT_TRUE(QTest::qWaitFor([&] { return help->isActiveWindow(); }, kBound));
        inside = true;
    });
    resources->trigger();
    ASSERT_TRUE(inside);
    QWidget* help = frame->GetHelpWindow();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isVisible());
    QWidget* status = frame->StatusBar();
    ASSERT_TRUE(xinput::Tap(status->mapToGlobal(QPoint(status->width() / 2, status->height() / 2))));
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->isActiveWindow(); }, kBound));
    EXPECT_TRUE(Above(help));
}

// Escape closes the channel's features popup, whether a click or Shift+F10 opened it.
TEST_F(X11ProgramTest, EscapeClosesTheFeaturesPopup) {
    ChannelObjectView* view = Channel(25);
    ASSERT_NE(view, nullptr);
    auto opened = [&] {
        return QTest::qWaitFor(
            [&] {
                clock->advance(10);  // the opening animation
                QWidget* popup = view->FeaturesPopup();
                return popup && popup->isVisible() && popup->isActiveWindow();
            },
            kBound);
    };
    auto closed = [&] {
        return QTest::qWaitFor(
            [&] {
                QWidget* popup = view->FeaturesPopup();
                return !popup || !popup->isVisible();
            },
            kBound);
    };

    ASSERT_TRUE(xinput::Tap(view->mapToGlobal(view->LayoutRects()[CHAN_POS_ROW2_1].toQRect().center())));
    ASSERT_TRUE(opened());
    ASSERT_TRUE(xinput::Key(QStringLiteral("Escape")));
    EXPECT_TRUE(closed());

    clock->advance(1000);
    ASSERT_TRUE(xinput::Tap(TitleOf(view)));
    clock->advance(1000);
    ASSERT_TRUE(xinput::Key(QStringLiteral("shift+F10")));
    ASSERT_TRUE(opened());
    ASSERT_TRUE(xinput::Key(QStringLiteral("Escape")));
    EXPECT_TRUE(closed());
}

// A drag on the features popup's background moves it, and it stays open: the
// window manager's own move would take the activation away and close it.
TEST_F(X11ProgramTest, ADragOnTheFeaturesPopupsBackgroundMovesItAndItStaysOpen) {
    ChannelObjectView* view = Channel(25);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(xinput::Tap(view->mapToGlobal(view->LayoutRects()[CHAN_POS_ROW2_1].toQRect().center())));
    QPointer<QWidget> popup;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            clock->advance(10);  // the opening animation
            auto* features = qobject_cast<ChannelFeaturesDlg*>(view->FeaturesPopup());
            popup = features;
            return features && features->IsOpened() && features->isActiveWindow();
        },
        kBound));
    QPoint background(-1, -1);
    for (int y = 2; y < popup->height() - 2 && background.x() < 0; y += 2)
        for (int x = 2; x < popup->width() - 2 && background.x() < 0; x += 2)
            if (!popup->childAt(x, y))
                background = QPoint(x, y);
    ASSERT_GE(background.x(), 0);
    const QPoint before = popup->pos();
    const QPoint delta(-80, 60);
    const QPoint from = popup->mapToGlobal(background);
    QProcess* drag = xinput::StartDrag(from, from + delta, popup);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !popup || drag->state() == QProcess::NotRunning; }, kBound));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !popup || popup->pos() == before + delta; }, kBound));
    QTest::qWait(300);
    ASSERT_FALSE(popup.isNull()) << "the popup closed";
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->pos(), before + delta);
    ASSERT_TRUE(xinput::Key(QStringLiteral("Escape")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->FeaturesPopup(); }, kBound));
}

// Records, each time a channel's features popup or keypad is shown, whether
// another one was still on the screen then.
class ChannelPopupOverlapWatch : public QObject {
public:
    ChannelPopupOverlapWatch() { qApp->installEventFilter(this); }
    bool overlapped = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && IsChannelPopup(watched)) {
            for (QWidget* window : QApplication::topLevelWidgets())
                overlapped =
                    overlapped || (window != watched && IsChannelPopup(window) && window->isVisible());
        }
        return false;
    }

private:
    static bool IsChannelPopup(QObject* object) {
        return qobject_cast<ChannelFeaturesDlg*>(object) || qobject_cast<CustomKeypadDialogBase*>(object);
    }
};

// The features popup's "Switch to Keypad View" opens the keypad at once, and the
// keypad's switch button brings the features popup back: one click, one window.
// The closing window is off the screen before the next one opens, so the window
// manager's hand-back of the activation from it does not close the new one.
TEST_F(X11ProgramTest, TheSwitchButtonsTradeTheFeaturesPopupForTheKeypadAndBack) {
    constexpr int kConsolette = 47;  // a mobile radio: it has a keypad
    ChannelObjectView* view = Channel(kConsolette);
    ASSERT_NE(view, nullptr);
    ChannelPopupOverlapWatch watch;
    // A window of this kind shown, active and grown to its size; while waiting the
    // fake clock runs the opening animation.
    auto opened = [&](auto window) {
        return QTest::qWaitFor(
            [&] {
                clock->advance(10);
                QWidget* w = window();
                return w && w->isVisible() && w->isActiveWindow() && w->width() > 20;
            },
            kBound);
    };
    auto popup = [&] { return qobject_cast<ChannelFeaturesDlg*>(view->FeaturesPopup()); };
    auto keypad = [&] { return qobject_cast<CustomKeypadDialogBase*>(view->KeypadPopup()); };
    // A tap on the switch button: the other window opens and stays (nothing closes
    // it in the next half second), and the one switched from is gone.
    auto switchTo = [&](CButtonST* button, auto next, auto previous) {
        clock->advance(1000);  // past the buttons' hold-off
        if (!button || !xinput::Tap(button->mapToGlobal(button->rect().center())) || !opened(next))
            return false;
        QWidget* w = next();
        QTest::qWait(500);
        return next() == w && w->isVisible() && previous() == nullptr && !watch.overlapped;
    };

    ASSERT_TRUE(xinput::Tap(view->mapToGlobal(view->LayoutRects()[CHAN_POS_ROW2_1].toQRect().center())));
    ASSERT_TRUE(opened(popup));
    ASSERT_TRUE(switchTo(popup()->RowButton(dialogs::kRowSwitchToKeypad), keypad, popup));
    ASSERT_TRUE(switchTo(keypad()->TitleButton(CustomKeypadDialogBase::IDC_SWITCH), popup, keypad));
    ASSERT_TRUE(xinput::Key(QStringLiteral("Escape")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !popup(); }, kBound));
}

// The back-end ends the session (the link lost) while the platform's drag of a
// channel control runs, the button still held: the session's end cancels the
// drag, which returns at once, and the next login comes while the operator still
// holds the button. A drag left running would take the login into its loop.
TEST_F(X11ProgramTest, TheSessionsEndCancelsAPlatformDragStillHeld) {
    g_bAllowLayoutReconfig = 1;
    ChannelObjectView* view = Channel(25);
    ASSERT_NE(view, nullptr);
    auto dragging = [&] { return !frame->findChildren<QDrag*>(Qt::FindDirectChildrenOnly).isEmpty(); };
    // Inside the drag's loop once it runs: the link goes down.
    bool ended = false;
    QTimer linkLoss;
    linkLoss.setInterval(20);
    QObject::connect(&linkLoss, &QTimer::timeout, [&] {
        if (ended || !dragging())
            return;
        ended = true;
        // The login the end asks for, as the operator answers it. The reset's
        // question to save is not this test's: a change the window manager made
        // to the frame meanwhile (layout editing is allowed) is not saved.
        testsupport::WhenModal(AnswerSaveNoThenLogin);
        doc->SetConfigModified(false);
        testsupport::BackEndSessionEnds()[1].message().Dispatch();
    });
    linkLoss.start();
    const QPoint from = TitleOf(view);
    ASSERT_TRUE(xinput::Press(from));
    const auto release = qScopeGuard([] { xinput::Release(); });
    for (int step = 1; step <= 4; ++step)
        ASSERT_TRUE(xinput::MoveTo(from + QPoint(0, 20 * step)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended && !dragging() && g_ConfigState == 3; }, kBound));
    EXPECT_TRUE(ended);
    EXPECT_FALSE(dragging());
    EXPECT_EQ(g_ConfigState, 3);
}

// Counts the presses of Space (auto-repeats included) that the server sends to a window.
class SpacePresses : public QObject {
public:
    explicit SpacePresses(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }
    ~SpacePresses() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && watched == m_window->windowHandle() &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space)
            ++count;
        return false;
    }

private:
    QWidget* m_window;
};

// Space held on a focused transmit, the X server repeating it, while the link
// is lost: the transmit stays keyed while the key is held, the session's end
// lets it go once, and the repeats that go on into the login window that opens
// type nothing into its user name; let go there, the name typed next logs in.
TEST_F(X11ProgramTest, SpaceHeldAcrossALostLinkTypesNothingIntoTheLoginWindow) {
    ChannelObjectView* view = Channel(25);
    ASSERT_NE(view, nullptr);
    CUniButton* tx = view->TransmitButton();
    clock->advance(1000);  // past the buttons' hold-off
    tx->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tx->hasFocus(); }, kBound));
    spy.sent.clear();
    const auto letGo = qScopeGuard([] {
        xinput::Xdotool({QStringLiteral("keyup"), QStringLiteral("space")});
    });
    SpacePresses inFrame(frame);
    ASSERT_TRUE(xinput::Xdotool({QStringLiteral("keydown"), QStringLiteral("space")}));
    ASSERT_TRUE(Sent(Bytes({CHAN_CMD_TRANSMIT, 25, 1})));
    // Held on, the key repeats: the transmit stays keyed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return inFrame.count >= 4; }, kBound));
    const QByteArray off = Bytes({CHAN_CMD_TRANSMIT, 25, 0});
    const auto offs = [&] {
        return std::count(spy.sent.begin(), spy.sent.end(), testsupport::SentMsg{PCCOP_CHANNEL_COMMAND, off});
    };
    EXPECT_EQ(offs(), 0);
    QString typed = QStringLiteral("(no login window)");
    testsupport::WhenModal([&](QWidget* dialog) {
        auto* login = qobject_cast<LoginDialog*>(dialog);
        ASSERT_NE(login, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(login, kBound));
        // More repeats than the user name holds characters, then the key let go.
        SpacePresses atLogin(login);
        EXPECT_TRUE(QTest::qWaitFor([&] { return atLogin.count > LoginDialog::kMaxUserName; }, kBound));
        ASSERT_TRUE(xinput::Xdotool({QStringLiteral("keyup"), QStringLiteral("space")}));
        typed = login->control<QLineEdit>(LoginDialog::IDC_USER_NAME)->text();
        AnswerLoginWith(dialog, QStringLiteral("default.dmo"));
    });
    Msg(CABPC_LINK_WITH_COP_DOWN).Dispatch();
    RunPosted();
    EXPECT_EQ(typed, QString());
    EXPECT_EQ(offs(), 1);  // by the session's end
    EXPECT_EQ(g_ConfigState, 3);
}

// Every core of the machine kept busy while it lives, by a shell loop per core
// (TAVRO_BUSY_CORES names another number: bench/key-release-delays runs idle with 0).
class BusyMachine {
public:
    BusyMachine() {
        bool given = false;
        const int cores = qEnvironmentVariableIntValue("TAVRO_BUSY_CORES", &given);
        for (int core = 0; core < (given ? cores : QThread::idealThreadCount()); ++core) {
            auto* loop = new QProcess;
            loop->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
            m_loops.push_back(loop);
        }
    }
    ~BusyMachine() {
        for (QProcess* loop : m_loops) {
            loop->kill();
            loop->waitForFinished(kBound);
            delete loop;
        }
    }
    BusyMachine(const BusyMachine&) = delete;
    BusyMachine& operator=(const BusyMachine&) = delete;

private:
    std::vector<QProcess*> m_loops;
};

// Counts the presses of a key (auto-repeats included) that reach a window.
class KeyPresses : public QObject {
public:
    KeyPresses(QWidget* window, Qt::Key key) : m_window(window), m_key(key) {
        qApp->installEventFilter(this);
    }
    ~KeyPresses() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && watched == m_window->windowHandle() &&
            static_cast<QKeyEvent*>(event)->key() == m_key)
            ++count;
        return false;
    }

private:
    QWidget* m_window;
    Qt::Key m_key;
};

// A key held 3 s with the X server's own auto-repeat while every core of the
// machine is busy, on a channel's transmit, a patch window's transmit and a
// digit of a line's keypad: the back-end gets the press once at the key-down,
// nothing while the key repeats, and the release once at the key-up.
TEST_F(X11ProgramTest, AKeyHeldOnABusyMachineIsOnePressAndOneReleaseAtTheKeyUp) {
    using Sent = testsupport::SentMsg;
    const auto count = [this](const Sent& message) {
        return std::count(spy.sent.begin(), spy.sent.end(), message);
    };
    struct Held {
        QPointer<QWidget> focus;
        const char* xKey;
        Qt::Key key;
        Sent pressed;
        Sent released;
    };
    const auto channelTransmit = [this]() -> Held {
        ChannelObjectView* view = Channel(25);
        if (!view)
            return {};
        return {view->TransmitButton(),
                "space",
                Qt::Key_Space,
                {PCCOP_CHANNEL_COMMAND, Bytes({CHAN_CMD_TRANSMIT, 25, 1})},
                {PCCOP_CHANNEL_COMMAND, Bytes({CHAN_CMD_TRANSMIT, 25, 0})}};
    };
    const auto patchTransmit = [this]() -> Held {
        EXPECT_TRUE(frame->OnCommand(ID_PATCH_WINDOW_FIRST + 1));
        RunPosted();
        CPatchDlg* patch = program.Patches().FindPatch(1);
        paging::TelecomGroupWindow* window = patch ? patch->Window() : nullptr;
        if (!window)
            return {};
        return {window->TransmitButton(),
                "space",
                Qt::Key_Space,
                {PCCOP_PATCH, Bytes({0, 1, 1})},
                {PCCOP_PATCH, Bytes({0, 1, 0})}};
    };
    const auto lineDigit = [this]() -> Held {
        TelephoneObjectView* view = ShowIdleLine();
        if (!view)
            return {};
        clock->advance(1000);
        EXPECT_TRUE(xinput::Tap(view->Button()->mapToGlobal(view->Button()->rect().center())));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                clock->advance(10);
                return view->KeypadPopup() != nullptr;
            },
            kBound));
        auto* keypad = testsupport::GrownPopup<CustomKeypadDialogLine>(view->KeypadPopup(), *clock);
        if (!keypad)
            return {};
        const int line = view->Line()->m_nId;
        return {keypad->Keypad()->Key(2, 1),
                "6",
                Qt::Key_6,
                {PCCOP_TELEPHONE, Bytes({0, 1, line, 0, 6, 1})},
                {PCCOP_TELEPHONE, Bytes({0, 1, line, 0, 6, 0})}};
    };
    const struct {
        const char* name;
        std::function<Held()> open;
    } rows[] = {
        {"channel transmit", channelTransmit},
        {"patch transmit", patchTransmit},
        {"line keypad digit", lineDigit},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Held held = row.open();
        ASSERT_FALSE(held.focus.isNull());
        QWidget* window = held.focus->window();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, kBound));
        clock->advance(1000);  // past the buttons' hold-off
        held.focus->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return held.focus->hasFocus(); }, kBound));
        spy.sent.clear();
        const QString xKey = QString::fromLatin1(held.xKey);
        const auto letGo = qScopeGuard([&] { xinput::Xdotool({QStringLiteral("keyup"), xKey}); });
        KeyPresses presses(window, held.key);
        {
            BusyMachine busy;
            ASSERT_TRUE(xinput::Xdotool({QStringLiteral("keydown"), xKey}));
            EXPECT_TRUE(QTest::qWaitFor([&] { return count(held.pressed) > 0; }, kBound));
            QTest::qWait(3000);
            EXPECT_GT(presses.count, 10) << "the server repeats the key";
            EXPECT_EQ(count(held.pressed), 1);
            EXPECT_EQ(count(held.released), 0) << "let go before the key was";
            ASSERT_TRUE(xinput::Xdotool({QStringLiteral("keyup"), xKey}));
            EXPECT_TRUE(QTest::qWaitFor([&] { return count(held.released) > 0; }, kBound));
        }
        QTest::qWait(100);
        EXPECT_EQ(count(held.pressed), 1);
        EXPECT_EQ(count(held.released), 1);
        if (window != frame)
            window->close();
        RunPosted();
    }
}

// The times of the keyboard's and the mouse's releases that reach a window, as
// the X server stamped them (ms), ahead of every filter of the program's own.
class ReleaseTimes : public QObject {
public:
    explicit ReleaseTimes(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }
    ~ReleaseTimes() override { qApp->removeEventFilter(this); }
    std::vector<quint64> keys;  // key releases
    std::vector<quint64> mouse;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window->windowHandle())
            return false;
        if (event->type() == QEvent::KeyRelease)
            keys.push_back(static_cast<QKeyEvent*>(event)->timestamp());
        else if (event->type() == QEvent::MouseButtonRelease)
            mouse.push_back(static_cast<QMouseEvent*>(event)->timestamp());
        return false;
    }

private:
    QWidget* m_window;
};

// Runs the event loop as the program's main loop runs it, until done() answers
// true or bound ms have passed. QTest's waits sleep 10 ms between their turns:
// an event read meanwhile waits for them, which a delay measured would show.
bool RunEventLoopUntil(const std::function<bool()>& done, int bound) {
    if (done())
        return true;
    QEventLoop loop;
    QTimer check;
    check.setInterval(1);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    check.start();
    limit.start(bound);
    loop.exec();
    return done();
}

// The steady clock in ms, the X server's clock (Linux's monotonic one).
double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// With every core of the machine busy: each digit 0-9 held 3 s in turn on a
// line's keypad, the X server repeating it, sends its DTMF press once at the
// key-down and its release once at the key-up, the repeats reaching the program
// as presses alone (the server asked for detectable auto-repeat); then Space
// tapped twenty times on a channel's transmit and the mouse clicked on it twenty
// times each key it once and let it go once, in that order, the release going
// out as the key-up or the button-up is read. How soon after the server's
// release each went out bench/key-release-delays prints (the delays go to the
// file TAVRO_KEY_DELAYS names); the test asserts only order and count.
TEST_F(X11ProgramTest, DigitsHeldAndTapsOnABusyMachineActOnceEachAndTheirReleasesGoOutAtOnce) {
    ASSERT_TRUE(program.Keys().ServerReportsPresses()) << "the server gives the key reports";
    using Sent = testsupport::SentMsg;
    const auto count = [this](const Sent& message) {
        return std::count(spy.sent.begin(), spy.sent.end(), message);
    };
    // An idle line's keypad, opened by a tap on the line's key.
    TelephoneObjectView* view = ShowIdleLine();
    ASSERT_NE(view, nullptr);
    const int line = view->Line()->m_nId;
    std::vector<QString> delays;
    BusyMachine busy;
    {
        clock->advance(1000);
        ASSERT_TRUE(xinput::Tap(view->Button()->mapToGlobal(view->Button()->rect().center())));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                clock->advance(10);
                return view->KeypadPopup() != nullptr;
            },
            kBound));
        auto* keypad = testsupport::GrownPopup<CustomKeypadDialogLine>(view->KeypadPopup(), *clock);
        ASSERT_NE(keypad, nullptr);
        QWidget* window = keypad->window();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, kBound));
        keypad->Keypad()->Key(2, 1)->setFocus(Qt::TabFocusReason);
        for (int digit = 0; digit <= 9; ++digit) {
            SCOPED_TRACE(digit);
            const QString xKey = QString::number(digit);
            const Sent pressed{PCCOP_TELEPHONE, Bytes({0, 1, line, 0, digit, 1})};
            const Sent released{PCCOP_TELEPHONE, Bytes({0, 1, line, 0, digit, 0})};
            clock->advance(1000);
            spy.sent.clear();
            const auto letGo = qScopeGuard([&] { xinput::Xdotool({QStringLiteral("keyup"), xKey}); });
            KeyPresses presses(window, static_cast<Qt::Key>(Qt::Key_0 + digit));
            ReleaseTimes releases(window);
            ASSERT_TRUE(xinput::Xdotool({QStringLiteral("keydown"), xKey}));
            EXPECT_TRUE(QTest::qWaitFor([&] { return count(pressed) > 0; }, kBound));
            QTest::qWait(3000);
            EXPECT_GT(presses.count, 10) << "the server repeats the key";
            EXPECT_TRUE(releases.keys.empty()) << "a repeat came with a release";
            EXPECT_EQ(count(pressed), 1);
            EXPECT_EQ(count(released), 0) << "let go before the key was";
            ASSERT_TRUE(xinput::Xdotool({QStringLiteral("keyup"), xKey}));
            EXPECT_TRUE(QTest::qWaitFor([&] { return count(released) > 0; }, kBound));
            QTest::qWait(50);
            EXPECT_EQ(count(pressed), 1);
            EXPECT_EQ(count(released), 1);
            EXPECT_EQ(spy.sent, (std::vector<Sent>{pressed, released}));
        }
        window->close();
        RunPosted();
    }

    // Space tapped and the mouse clicked on a channel's transmit, by turns.
    ChannelObjectView* channel = Channel(25);
    ASSERT_NE(channel, nullptr);
    CUniButton* tx = channel->TransmitButton();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame, kBound));
    const QByteArray on = Bytes({CHAN_CMD_TRANSMIT, 25, 1});
    const QByteArray off = Bytes({CHAN_CMD_TRANSMIT, 25, 0});
    double offAt = 0;
    spy.answer = [&](const Msg& message) {
        if (message.Type() == PCCOP_CHANNEL_COMMAND && message.Payload() == off)
            offAt = NowMs();
    };
    const auto stopTiming = qScopeGuard([this] { spy.answer = nullptr; });
    for (int tap = 0; tap < 40; ++tap) {
        const bool byKey = tap % 2 == 0;
        SCOPED_TRACE(std::to_string(tap / 2) + (byKey ? ", Space" : ", the mouse"));
        clock->advance(1000);  // past the button's hold-off
        if (byKey) {
            tx->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(QTest::qWaitFor([&] { return tx->hasFocus(); }, kBound));
        }
        spy.sent.clear();
        offAt = 0;
        ReleaseTimes releases(frame);
        // xdotool runs beside the program, which reads each event as it comes: the
        // key or the button goes down, and once the channel is keyed, up again.
        const auto xdotool = [](const QStringList& arguments) {
            QProcess process;
            QApplication::processEvents();
            process.start(QStringLiteral("xdotool"), arguments);
            return RunEventLoopUntil([&] { return process.state() == QProcess::NotRunning; }, kBound) &&
                   process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        };
        const auto sent = [&](const QByteArray& command) {
            return std::find(spy.sent.begin(), spy.sent.end(), Sent{PCCOP_CHANNEL_COMMAND, command}) !=
                   spy.sent.end();
        };
        const QStringList down = byKey ? QStringList{QStringLiteral("keydown"), QStringLiteral("space")}
                                       : xinput::MoveArguments(TransmitOf(channel)) +
                                             QStringList{QStringLiteral("mousedown"), QStringLiteral("1")};
        const QStringList up = byKey ? QStringList{QStringLiteral("keyup"), QStringLiteral("space")}
                                     : QStringList{QStringLiteral("mouseup"), QStringLiteral("1")};
        ASSERT_TRUE(xdotool(down));
        EXPECT_TRUE(RunEventLoopUntil([&] { return sent(on); }, kBound));
        ASSERT_TRUE(xdotool(up));
        EXPECT_TRUE(RunEventLoopUntil([&] { return offAt > 0; }, kBound));
        RunEventLoopUntil([] { return false; }, 20);
        const std::vector<Sent> once{{PCCOP_CHANNEL_COMMAND, on}, {PCCOP_CHANNEL_COMMAND, off}};
        EXPECT_EQ(spy.sent, once);
        const std::vector<quint64>& times = byKey ? releases.keys : releases.mouse;
        ASSERT_FALSE(times.empty());
        delays.push_back(QStringLiteral("%1 %2")
                             .arg(QLatin1String(byKey ? "key" : "mouse"))
                             .arg(offAt - static_cast<double>(times.front()), 0, 'f', 3));
    }
    if (const QString path = qEnvironmentVariable("TAVRO_KEY_DELAYS"); !path.isEmpty()) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append | QIODevice::Text));
        for (const QString& delay : delays)
            file.write((delay + QLatin1Char('\n')).toLatin1());
    }
}

// Another program's window (xmessage) on the screen while it lives, for the
// keyboard to go to.
class OtherProgram {
public:
    OtherProgram() {
        m_process.start(QStringLiteral("xmessage"), {QStringLiteral("-title"), QString::fromLatin1(kTitle),
                                                     QStringLiteral("another program")});
        QProcess search;
        search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                                 QStringLiteral("--name"), QString::fromLatin1(kTitle)});
        if (search.waitForFinished(kBound))
            m_window = QString::fromLatin1(search.readAllStandardOutput()).split(u'\n').value(0).trimmed();
    }
    ~OtherProgram() {
        m_process.kill();
        m_process.waitForFinished(kBound);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    bool Shown() const { return !m_window.isEmpty(); }
    // The window manager gives it the keyboard.
    bool Activate() const {
        return xinput::Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), m_window});
    }

private:
    static constexpr char kTitle[] = "TavroOtherProgram";
    QProcess m_process;
    QString m_window;
};

// Keys another program sends to a window of the console (xdotool's --window
// while another program has the keyboard: SendEvent, no key of the keyboard
// pressed, no time) are typed as keys are: the server reports no press for
// them, yet none is a repeat.
TEST_F(X11ProgramTest, KeysAnotherProgramSendsAreTyped) {
    ASSERT_TRUE(program.Keys().ServerReportsPresses());
    QLineEdit field;
    field.show();
    field.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field, kBound));
    OtherProgram other;
    ASSERT_TRUE(other.Shown());
    ASSERT_TRUE(other.Activate());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == nullptr; }, kBound));
    ASSERT_TRUE(
        xinput::Xdotool({QStringLiteral("key"), QStringLiteral("--window"), QString::number(field.winId()),
                         QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("b")}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return field.text() == QStringLiteral("abb"); }, kBound))
        << field.text().toStdString();
}

// Space pressed on a channel's transmit, then another program takes the
// keyboard and gets the key's release; the console taking the keyboard back,
// Space pressed there again keys the transmit again, and its key-up lets it go.
TEST_F(X11ProgramTest, AKeyWhoseReleaseAnotherProgramGotIsTakenAtItsNextPress) {
    ASSERT_TRUE(program.Keys().ServerReportsPresses());
    ChannelObjectView* view = Channel(25);
    ASSERT_NE(view, nullptr);
    CUniButton* tx = view->TransmitButton();
    const auto focusTransmit = [&] {
        clock->advance(1000);  // past the button's hold-off
        tx->setFocus(Qt::TabFocusReason);
        return QTest::qWaitFor([&] { return tx->hasFocus(); }, kBound);
    };
    ASSERT_TRUE(focusTransmit());
    const QByteArray on = Bytes({CHAN_CMD_TRANSMIT, 25, 1});
    const QByteArray off = Bytes({CHAN_CMD_TRANSMIT, 25, 0});
    const auto count = [&](const QByteArray& command) {
        return std::count(spy.sent.begin(), spy.sent.end(),
                          testsupport::SentMsg{PCCOP_CHANNEL_COMMAND, command});
    };
    const auto letGo = qScopeGuard([] {
        xinput::Xdotool({QStringLiteral("keyup"), QStringLiteral("space")});
    });
    OtherProgram other;
    ASSERT_TRUE(other.Shown());
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame, kBound));
    ASSERT_TRUE(focusTransmit());
    spy.sent.clear();
    ASSERT_TRUE(xinput::Xdotool({QStringLiteral("keydown"), QStringLiteral("space")}));
    ASSERT_TRUE(Sent(on));
    ASSERT_TRUE(other.Activate());
    // The console's transmit is let go as the frame loses the keyboard.
    EXPECT_TRUE(QTest::qWaitFor([&] { return count(off) == 1; }, kBound));
    ASSERT_TRUE(xinput::Xdotool({QStringLiteral("keyup"), QStringLiteral("space")}));
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame, kBound));
    ASSERT_TRUE(focusTransmit());
    ASSERT_TRUE(xinput::Xdotool({QStringLiteral("keydown"), QStringLiteral("space")}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return count(on) == 2; }, kBound)) << "the new press was not taken";
    ASSERT_TRUE(xinput::Xdotool({QStringLiteral("keyup"), QStringLiteral("space")}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return count(off) == 2; }, kBound));
    QTest::qWait(50);
    EXPECT_EQ(count(on), 2);
    EXPECT_EQ(count(off), 2);
}

}  // namespace
