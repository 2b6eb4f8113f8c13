/*
 * Checks that the installed Qt message handler writes the first sound server warning to the error
 * log, drops the later ones and hands other messages to the handler before it.
 */
#include "simulator/sound_server_warnings.h"
#include "tests/shell/log_capture.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

using namespace TavroDemoCOPSimulator;

namespace {

QStringList g_passedOn;

void KeepMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    g_passedOn << message;
}

}  // namespace

TEST(SoundServerWarnings, TheFirstGoesToTheErrorLogTheRestAreDroppedAndOthersPassOn) {
    const QtMessageHandler original = qInstallMessageHandler(KeepMessage);
    // The return value is the handler that was replaced, to which unrelated messages still go.
    EXPECT_EQ(RouteSoundServerWarnings(), &KeepMessage);
    const QString log = CaptureSysErrLog([] {
        qWarning("PulseAudioService: pa_context_connect() failed");
        qWarning("No audio device detected");
        qWarning("PulseAudioService: pa_context_connect() failed");
        qWarning("The configuration file is damaged");
        qInfo("PulseAudioService: connected");
    });
    // The original handler is put back before the checks, so a failing check cannot leave the
    // test's handler installed.
    qInstallMessageHandler(original);
    EXPECT_EQ(log.count(QStringLiteral("No sound output")), 1) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("pa_context_connect() failed")));
    EXPECT_EQ(g_passedOn, QStringList({QStringLiteral("The configuration file is damaged"),
                                       QStringLiteral("PulseAudioService: connected")}));
}
