#include "shell/ui/startup_probe.h"

#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtCore/QtGlobal>
#include <QtWidgets/QWidget>

#include <unistd.h>
#include <cstdio>
#include <ctime>

namespace shell {

namespace {

// Once the first paint has been handled (and flushed to the screen by the same
// pass), the time goes out and the program ends without its shutdown.
class FirstPaintProbe final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, watched, [] {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("shown %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
                _exit(0);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

}  // namespace

void WatchFirstPaintForStartupProbe(QWidget* window) {
    if (!qEnvironmentVariableIsSet(kStartupProbeEnvVar))
        return;
    window->installEventFilter(new FirstPaintProbe(window));
}

}  // namespace shell
