// A test aid loaded into the real program (TavroVeyraDemo) as a Qt generic
// plugin: QT_QPA_GENERIC_PLUGINS=tavroprogramdriver, with QT_PLUGIN_PATH naming
// the folder that holds its "generic" folder. It reads commands, one a line,
// from the program's standard input and works the program's windows as an
// operator does (QTest clicks and keys), reporting on standard output in lines
// that start with "driver|":
//
//   login|NAME|PASSWORD  types them at the login window and presses Login; when
//                        the window offers its configurations, picks the first.
//                        "driver|logged-in" once the console is up.
//   menu|TITLE|ITEM      clicks the main window's menu item. "driver|done".
//   press|CLASS|TEXT     clicks the button TEXT in the shown window of class CLASS.
//                        "driver|done" once the click has returned.
//   exit                 Console > Logout..., Yes (without saving), then Exit at the
//                        login. "driver|exiting|NS" just before the Exit click,
//                        NS being the monotonic clock in nanoseconds.
//
// Meanwhile each message box shown is reported ("driver|box|TEXT") and
// answered with its OK. A command that cannot be done is reported
// "driver|failed|WHY" and the program is left as it is.

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QSocketNotifier>
#include <QtCore/QTimer>
#include <QtGui/QGenericPlugin>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QTreeWidget>

#include <unistd.h>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

namespace {

constexpr int kPollMs = 20;
constexpr int kCommandLimitMs = 60000;
constexpr char kAnsweredProperty[] = "tavroDriverAnswered";

QString Plain(QString text) {
    text.remove(QLatin1Char('&'));
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    return tab < 0 ? text : text.left(tab);
}

void Report(const QString& line) {
    std::printf("driver|%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QWidget* ShownWindow(const char* className) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->inherits(className))
            return w;
    }
    return nullptr;
}

// The shown and enabled button of window whose text without its mnemonic is
// text (or, when raw, whose text is text as it is).
QAbstractButton* ButtonIn(QWidget* window, const QString& text, bool raw = false) {
    if (!window)
        return nullptr;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (b->isVisible() && b->isEnabled() && (raw ? b->text() : Plain(b->text())) == text)
            return b;
    }
    return nullptr;
}

void ClickSoon(QAbstractButton* button) {
    QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
}

class ProgramDriver final : public QObject {
public:
    ProgramDriver() {
        m_input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
        connect(m_input, &QSocketNotifier::activated, this, [this] { ReadInput(); });
        connect(&m_boxes, &QTimer::timeout, this, [this] { AnswerBoxes(); });
        m_boxes.start(kPollMs);
    }

private:
    void ReadInput() {
        char chunk[512];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) {
            m_input->setEnabled(false);
            return;
        }
        m_pending.append(chunk, n);
        qsizetype end;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QStringList fields = QString::fromUtf8(m_pending.left(end)).split(QLatin1Char('|'));
            m_pending.remove(0, end + 1);
            // Run from the event loop: a command may wait in windows of its own.
            QTimer::singleShot(0, this, [this, fields] { Run(fields); });
        }
    }

    void Run(const QStringList& f) {
        const QString& command = f.value(0);
        if (command == QLatin1String("login") && f.size() == 3)
            LogIn(f[1], f[2]);
        else if (command == QLatin1String("menu") && f.size() == 3)
            Menu(f[1], f[2]);
        else if (command == QLatin1String("press") && f.size() == 3)
            Press(f[1].toLatin1(), f[2]);
        else if (command == QLatin1String("exit"))
            Exit();
        else
            Report(QStringLiteral("failed|unknown command ") + f.join(QLatin1Char('|')));
    }

    // Calls step every poll until it answers true, or reports a failure at the limit.
    void Until(const QString& what, std::function<bool()> step) {
        auto* timer = new QTimer(this);
        auto started = std::make_shared<QElapsedTimer>();
        started->start();
        connect(timer, &QTimer::timeout, this, [timer, started, what, step = std::move(step)] {
            // Stopped first: a window the step opens may run the loop before the timer goes.
            if (step()) {
                timer->stop();
                timer->deleteLater();
            } else if (started->elapsed() > kCommandLimitMs) {
                timer->stop();
                Report(QStringLiteral("failed|") + what);
                timer->deleteLater();
            }
        });
        timer->start(kPollMs);
    }

    void LogIn(const QString& name, const QString& password) {
        auto typed = std::make_shared<bool>(false);
        auto picked = std::make_shared<bool>(false);
        Until(QStringLiteral("login"), [=] {
            QWidget* login = ShownWindow("LoginDialog");
            if (!*typed) {
                if (!login)
                    return false;
                QLineEdit* user = nullptr;
                QLineEdit* secret = nullptr;
                for (QLineEdit* edit : login->findChildren<QLineEdit*>())
                    (edit->echoMode() == QLineEdit::Password ? secret : user) = edit;
                if (!user || !secret)
                    return false;
                *typed = true;
                QTest::keyClicks(user, name);
                QTest::keyClicks(secret, password);
                if (QAbstractButton* button = ButtonIn(login, QStringLiteral("Login")))
                    ClickSoon(button);
                return false;
            }
            if (login) {
                auto* list = login->findChild<QTreeWidget*>();
                if (!*picked && list && list->isVisible() && list->topLevelItemCount() > 0) {
                    *picked = true;
                    const QPoint at = list->visualItemRect(list->topLevelItem(0)).center();
                    QTimer::singleShot(0, list, [list, at] {
                        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
                    });
                }
                return false;
            }
            if (!ShownWindow("QMainWindow") || ShownWindow("LoadingConfig"))
                return false;
            Report(QStringLiteral("logged-in"));
            return true;
        });
    }

    static QAction* MenuItem(const QString& title, const QString& item) {
        auto* frame = qobject_cast<QMainWindow*>(ShownWindow("QMainWindow"));
        if (!frame || !frame->menuBar())
            return nullptr;
        for (QAction* top : frame->menuBar()->actions()) {
            if (!top->menu() || Plain(top->text()) != title)
                continue;
            // The menu updates its items as it opens.
            emit top->menu()->aboutToShow();
            for (QAction* action : top->menu()->actions()) {
                if (Plain(action->text()) == item)
                    return action;
            }
        }
        return nullptr;
    }

    void Menu(const QString& title, const QString& item) {
        QAction* action = MenuItem(title, item);
        if (!action || !action->isEnabled()) {
            Report(QStringLiteral("failed|menu item %1 > %2 %3")
                       .arg(title, item, action ? QStringLiteral("disabled") : QStringLiteral("missing")));
            return;
        }
        action->trigger();
        Report(QStringLiteral("done"));
    }

    void Press(const QByteArray& className, const QString& text) {
        QAbstractButton* button = ButtonIn(ShownWindow(className.constData()), text);
        if (!button) {
            Report(QStringLiteral("failed|no button %1 in a shown %2").arg(text, QLatin1String(className)));
            return;
        }
        QTest::mouseClick(button, Qt::LeftButton);
        Report(QStringLiteral("done"));
    }

    void Exit() {
        Until(QStringLiteral("exit"), [] {
            if (QWidget* logout = ShownWindow("LogoutDialog")) {
                // The save question's No when the configuration changed, then the logout's Yes.
                QAbstractButton* button = ButtonIn(logout, QStringLiteral("N&o"), true);
                if (!button)
                    button = ButtonIn(logout, QStringLiteral("&Yes"), true);
                if (button)
                    ClickSoon(button);
                return false;
            }
            QWidget* login = ShownWindow("LoginDialog");
            QAbstractButton* exit = ButtonIn(login, QStringLiteral("Exit"));
            if (!exit)
                return false;
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            Report(QStringLiteral("exiting|%1")
                       .arg(static_cast<qint64>(now.tv_sec) * 1000000000LL + now.tv_nsec));
            ClickSoon(exit);
            return true;
        });
        QTimer::singleShot(0, this, [] {
            if (QAction* logout = MenuItem(QStringLiteral("Console"), QStringLiteral("Logout...")))
                logout->trigger();
            else
                Report(QStringLiteral("failed|menu item Console > Logout... missing"));
        });
    }

    void AnswerBoxes() {
        QWidget* box = ShownWindow("MessageBoxDlg");
        if (!box || box->property(kAnsweredProperty).toBool())
            return;
        QStringList texts;
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (!label->text().isEmpty())
                texts << label->text();
        }
        QAbstractButton* ok = ButtonIn(box, QStringLiteral("OK"));
        if (!ok)
            return;
        box->setProperty(kAnsweredProperty, true);
        Report(QStringLiteral("box|") +
               texts.join(QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        ClickSoon(ok);
    }

    QSocketNotifier* m_input = nullptr;
    QByteArray m_pending;
    QTimer m_boxes;
};

}  // namespace

class ProgramDriverPlugin final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "program_driver.json")
public:
    QObject* create(const QString& key, const QString&) override {
        if (key.compare(QLatin1String("tavroprogramdriver"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return new ProgramDriver;
    }
};

#include "program_driver.moc"
