#include "simulator/ui/qt_sound_output.h"
#include "foundation/link.h"
#include "simulator/direct_sound.h"
#include "simulator/sound_table.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtMultimedia/QAudio>
#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QMediaDevices>

#include <cstdlib>
#include <cstring>

using namespace TavroDemoCOPSimulator;

namespace {

// Installs the Qt output for the test's lifetime.
struct QtSound {
    QtSoundOutputSource source;
    tavro::ScopedLink<SoundOutputSource> installed{&source};
};

}  // namespace

// Qt Multimedia connects to the sound server once per process, so the check runs
// in a fresh child process whose sound server does not exist.
TEST(QtSoundOutputDeathTest, WithoutASoundServerLoadsFailQuietlyAndNothingCrashes) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            qputenv("PULSE_SERVER", "unix:/nonexistent/tavro-no-sound/native");
            QtSound qt;
            bool ok = QtSoundOutput::OpenDefault() == nullptr;
            {
                CDirectSound player;
                ok = ok && !player.LoadResource(385);
                player.SetVolume(-1000);
                player.Play(0, true);
                ok = ok && !player.IsPlaying() && !player.IsReady() && !CDirectSound::HasDevice();
                player.Stop();
            }
            std::fprintf(stderr, ok ? "silent as expected\n" : "unexpected sound state\n");
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "silent as expected");
}

TEST(QtSoundOutput, PlaysOnThePulseAudioNullSink) {
    if (!qEnvironmentVariableIsSet("PULSE_SERVER"))
        GTEST_SKIP() << "PULSE_SERVER is not set (scripts/pulse-null-sink starts a null sink)";
    QtSound qt;
    if (QMediaDevices::defaultAudioOutput().isNull())
        GTEST_SKIP() << "no output device on " << qgetenv("PULSE_SERVER").constData();

    // Through a player, as the simulator uses it.
    {
        CDirectSound player;
        ASSERT_TRUE(player.LoadResource(385));
        EXPECT_TRUE(player.IsReady());
        player.SetVolume(-1000);
        player.Play(0, true);
        EXPECT_TRUE(player.IsPlaying());
        ASSERT_TRUE(player.LoadResource(994));  // replaces the looping buffer while it plays
        player.Play(0, false);
        player.Stop();
    }
    EXPECT_FALSE(CDirectSound::HasDevice());

    // Straight on the output: the sink opens and plays without an error.
    std::unique_ptr<SoundOutput> output = QtSoundOutput::OpenDefault();
    ASSERT_NE(output, nullptr);
    const SoundTableEntry& entry = *FindSound(381);
    std::unique_ptr<SoundBuffer> buffer = output->CreateBuffer(SoundFormat(entry), SoundDataSize(entry));
    ASSERT_NE(buffer, nullptr);
    char* data = nullptr;
    std::uint32_t size = 0;
    ASSERT_EQ(buffer->Lock(&data, &size), SoundResult::Ok);
    ASSERT_EQ(size, SoundDataSize(entry));
    std::memset(data, 0, size);
    EXPECT_TRUE(buffer->Unlock());

    auto* qtBuffer = static_cast<QtSoundBuffer*>(buffer.get());
    ASSERT_EQ(buffer->Play(0, true), SoundResult::Ok);
    QCoreApplication::processEvents();
    EXPECT_EQ(qtBuffer->Error(), int(QAudio::NoError));
    EXPECT_NE(qtBuffer->State(), int(QAudio::StoppedState));
    buffer->SetVolume(-10000);
    buffer->Stop();
    EXPECT_EQ(qtBuffer->State(), int(QAudio::StoppedState));

    // A format the outputs cannot play is refused.
    WaveFormat odd = SoundFormat(entry);
    odd.bitsPerSample = 12;
    EXPECT_EQ(output->CreateBuffer(odd, 1024), nullptr);
}
