#include "simulator/sound_server_warnings.h"

#include "foundation/syserrx.h"

#include <atomic>

namespace TavroDemoCOPSimulator {

namespace {

std::atomic<QtMessageHandler> g_passOn{nullptr};
std::atomic<bool> g_logged{false};

void Route(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (IsSoundServerWarning(type, context, message)) {
        // Sound warnings may come from the sound library's own thread.
        if (!g_logged.exchange(true))
            TAVRO_LOG(QStringLiteral("No sound output, the console plays no tones: %1").arg(message));
        return;
    }
    if (const QtMessageHandler next = g_passOn.load())
        next(type, context, message);
}

}  // namespace

bool IsSoundServerWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    Q_UNUSED(context);
    // Qt's own texts (its PulseAudio back-end, and the sound sink without a device).
    return type == QtWarningMsg && (message.startsWith(QLatin1String("PulseAudioService:")) ||
                                    message == QLatin1String("No audio device detected"));
}

QtMessageHandler RouteSoundServerWarnings() {
    const QtMessageHandler previous = qInstallMessageHandler(Route);
    g_passOn.store(previous);
    return previous;
}

}  // namespace TavroDemoCOPSimulator
