// Start-up cost: from the application object to the login request arriving at
// the main window from the message loop, and the same road for a bare
// QMainWindow that posts itself a window message after it is shown. The
// difference is what the console's own start-up steps cost.

#include "foundation/console_folders.h"
#include "foundation/link.h"
#include "shell/ui/app_links.h"
#include "shell/ui/console_app.h"
#include "shell/window_message.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>

namespace {

// A main window that notes when the login request reaches it.
class Frame final : public QMainWindow {
public:
    bool event(QEvent* event) override {
        if (shell::WindowMessage* message = shell::WindowMessage::from(event)) {
            if (message->message() == WM_STARTLOGIN)
                loginRequested = true;
            return true;
        }
        return QMainWindow::event(event);
    }
    bool loginRequested = false;
};

Frame* g_frame = nullptr;

void runUntilLoginRequested() {
    while (!g_frame->loginRequested)
        QCoreApplication::processEvents();
}

// Start-up's main window: the plain frame above.
class Startup final : public shell::AppStartupLinks {
public:
    QMainWindow* CreateMainFrame() override {
        g_frame = new Frame;
        g_frame->resize(1024, 768);
        return g_frame;
    }
};

void BM_ConsoleStartUpToLoginRequest(benchmark::State& state) {
    Startup startup;
    tavro::ScopedLink<shell::AppStartupLinks> installed(&startup);
    for (auto _ : state) {
        CConsoleApp app;
        if (!app.InitInstance()) {
            state.SkipWithError("start-up failed");
            break;
        }
        runUntilLoginRequested();
        state.PauseTiming();
        app.ExitInstance();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ConsoleStartUpToLoginRequest)->Unit(benchmark::kMicrosecond);

void BM_BareMainWindowToPostedMessage(benchmark::State& state) {
    for (auto _ : state) {
        auto* frame = new Frame;
        g_frame = frame;
        frame->resize(1024, 768);
        frame->show();
        shell::PostWindowMessage(frame, WM_STARTLOGIN);
        runUntilLoginRequested();
        state.PauseTiming();
        delete frame;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareMainWindowToPostedMessage)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Everything the start-up writes stays in a private folder.
    QTemporaryDir home(QDir::tempPath() + "/tavro-bench-XXXXXX");
    qputenv("XDG_RUNTIME_DIR", QDir(home.path()).filePath("run").toLocal8Bit());
    QDir(home.path()).mkpath("run");
    QFile::setPermissions(QDir(home.path()).filePath("run"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath("data").toLocal8Bit());
    qputenv("TAVRO_REGISTRY", QDir(home.path()).filePath("registry").toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
