// The yardstick of the start-up comparison (bench/startup-compare): a bare
// QMainWindow program that links Qt Widgets only. Started with "--label" the
// window holds one label: what any window with text pays for Qt's font set-up. With TAVRO_STARTUP_PROBE set
// it prints "shown <ns>" (the monotonic clock in nanoseconds) once its window's
// first paint has been handled and ends at once, as the console does for its
// login window (shell/ui/startup_probe.h).

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>

#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

class Window final : public QMainWindow {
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
        return QMainWindow::event(event);
    }

private:
    bool m_seen = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Window window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    if (argc > 1 && std::strcmp(argv[1], "--label") == 0)
        window.setCentralWidget(new QLabel(QStringLiteral("Bare window"), &window));
    window.resize(1024, 768);
    window.show();
    return QApplication::exec();
}
