// The floor of the start-up comparison (bench/startup-compare): the console's
// first windows rebuilt from stock Qt widgets alone, with nothing of the
// console's own code. It links the Qt libraries the console links (Widgets, Svg,
// Xml) and makes what the console has on the screen when its login window is
// first painted:
// - a hidden main window whose native window exists, the owner of the splash;
// - the splash: a borderless 640x480 picture drawn in code (a gradient, a frame
//   line and two texts in two sizes of the application font, one bold, in its
//   top band), centred on the screen and painted at once;
// - from the event loop, the modal login window owned by the splash: a group box (the Fusion
//   style reads its frame picture, the one PNG the window loads) holding the
//   user name and password labels and fields, a status label, a hidden
//   progress bar and a hidden three-row list, a hidden error label above it
//   and four buttons below, the user name field with the focus, centred.
// With TAVRO_STARTUP_PROBE set it prints "shown <ns>" (the monotonic clock in
// nanoseconds) once the login window's first paint has been handled and ends at
// once, as the console does (shell/ui/startup_probe.h).

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtSvg/QSvgRenderer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>
#include <QtXml/QDomDocument>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

class ReplicaSplash final : public QWidget {
public:
    explicit ReplicaSplash(QWidget* owner) : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint) {
        m_picture = QPixmap(640, 480);
        m_picture.fill(Qt::black);
        QPainter p(&m_picture);
        QLinearGradient gradient(0, 0, 0, m_picture.height());
        gradient.setColorAt(0, QColor(0x1C, 0x2B, 0x3A));
        gradient.setColorAt(1, QColor(0x0B, 0x12, 0x1A));
        p.fillRect(m_picture.rect(), gradient);
        p.setPen(QColor(0x3C, 0xB3, 0x71));
        p.drawRect(m_picture.rect().adjusted(0, 0, -1, -1));
        p.setPen(Qt::white);
        QFont big = p.font();
        big.setPointSize(20);
        big.setBold(true);
        QFont small = p.font();
        small.setPointSize(11);
        small.setBold(false);
        const int bigHeight = QFontMetrics(big).height();
        const int smallHeight = QFontMetrics(small).height();
        const int top = std::max(0, (60 - bigHeight - smallHeight) / 2);
        p.setFont(big);
        p.drawText(QRect(0, top, m_picture.width(), bigHeight), Qt::AlignCenter,
                   QStringLiteral("Tavro Veyra"));
        p.setFont(small);
        p.drawText(QRect(0, top + bigHeight, m_picture.width(), smallHeight), Qt::AlignCenter,
                   QStringLiteral("Dispatch Console"));
        p.end();
        setAttribute(Qt::WA_OpaquePaintEvent);
        setCursor(Qt::ArrowCursor);
        setFixedSize(m_picture.size());
        QRect r(QPoint(0, 0), size());
        r.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
        move(r.topLeft());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawPixmap(0, 0, m_picture);
    }

private:
    QPixmap m_picture;
};

class ReplicaLogin final : public QDialog {
public:
    explicit ReplicaLogin(QWidget* owner) : QDialog(owner) {
        setWindowTitle(QStringLiteral("Welcome to the Tavro Veyra Dispatch Console"));
        setWindowFlag(Qt::WindowContextHelpButtonHint, true);
        setWindowFlag(Qt::Window, true);
        auto* error = new QLabel(this);
        auto* user = new QLineEdit(this);
        auto* password = new QLineEdit(this);
        password->setEchoMode(QLineEdit::Password);
        auto* progress = new QProgressBar(this);
        progress->setTextVisible(false);
        auto* status = new QLabel(QStringLiteral("Login allowed"), this);
        auto* frame = new QGroupBox(this);
        auto* files = new QTreeWidget(this);
        files->setColumnCount(1);
        files->setRootIsDecorated(false);
        files->setHeaderLabels({QStringLiteral("Name")});
        for (const char* name : {"all-resources.dmo", "default.dmo", "pagelist.pag"})
            new QTreeWidgetItem(files, {QString::fromLatin1(name)});
        auto* login = new QPushButton(QStringLiteral("&Login"), this);
        auto* exit = new QPushButton(QStringLiteral("&Exit"), this);
        auto* keyboard = new QPushButton(QStringLiteral("&Keyboard"), this);
        auto* about = new QPushButton(QStringLiteral("&About..."), this);
        login->setDefault(true);
        login->setEnabled(false);

        auto* fields = new QGridLayout;
        auto* userLabel = new QLabel(QStringLiteral("&User name:"), this);
        userLabel->setBuddy(user);
        auto* passwordLabel = new QLabel(QStringLiteral("&Password:"), this);
        passwordLabel->setBuddy(password);
        fields->addWidget(userLabel, 0, 0);
        fields->addWidget(user, 0, 1);
        fields->addWidget(passwordLabel, 1, 0);
        fields->addWidget(password, 1, 1);
        auto* inFrame = new QVBoxLayout(frame);
        inFrame->addLayout(fields);
        inFrame->addWidget(status);
        inFrame->addWidget(progress);
        inFrame->addWidget(files);
        auto* buttons = new QHBoxLayout;
        for (QPushButton* b : {login, exit, keyboard, about})
            buttons->addWidget(b);
        auto* top = new QVBoxLayout(this);
        top->setSizeConstraint(QLayout::SetFixedSize);
        top->addWidget(error);
        top->addWidget(frame);
        QFont titleFont = font();
        titleFont.setBold(true);
        frame->setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(windowTitle()) * 11 / 10 + 120);
        top->addLayout(buttons);
        error->hide();
        progress->hide();
        files->hide();
        user->setFocus();
    }

    int Run() {
        adjustSize();
        QRect r(QPoint(0, 0), size());
        r.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
        move(r.topLeft());
        return exec();
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen && qEnvironmentVariableIsSet("TAVRO_STARTUP_PROBE")) {
            m_seen = true;
            QTimer::singleShot(0, this, [] {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("shown %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
                _exit(0);
            });
        }
        return QDialog::event(event);
    }

private:
    bool m_seen = false;
};

// Never called: it keeps the Svg and Xml libraries among the program's needed
// libraries, as they are the console's, so that the dynamic linker loads them.
[[maybe_unused]] void KeepSvgAndXmlLinked() {
    QSvgRenderer renderer;
    QDomDocument document;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 0)  // never true; the call keeps the libraries' symbols referenced
        KeepSvgAndXmlLinked();
    QMainWindow owner;
    owner.setWindowTitle(QStringLiteral("Replica"));
    owner.winId();
    auto* splash = new ReplicaSplash(&owner);
    splash->show();
    splash->repaint();
    QTimer::singleShot(0, &owner, [splash] {
        ReplicaLogin login(splash);
        login.Run();
        QApplication::quit();
    });
    return QApplication::exec();
}
