/*
 * Exercises CDirectSound against a recording sound output, so each load, play and stop can be
 * checked without real sound hardware. ScopedRecordingSound is created before the players in each
 * test that makes any, and its SoundRecord then lists the buffers made for them, including
 * released ones. Tests drive a player and read the result from two sides: the player's own answers
 * and the recorded buffer's fields. Fields such as noDevice, refuseBuffers, lostLocks and
 * lostPlays make the output fail on demand. The last test needs no player and checks the volume
 * conversion alone.
 */
#include "simulator/direct_sound.h"
#include "simulator/sound_table.h"
#include "tests/support/recording_sound_output.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <optional>

using namespace TavroDemoCOPSimulator;

TEST(DirectSound, LoadingTheSameSoundTwiceKeepsOneBuffer) {
    ScopedRecordingSound sound;
    CDirectSound player;
    ASSERT_TRUE(player.LoadResource(381));
    ASSERT_TRUE(player.LoadResource(381));
    EXPECT_TRUE(player.IsReady());
    EXPECT_EQ(sound.record().LiveBuffers(), 1);
    // The record keeps the first load's buffer after its release, so two entries stand beside one
    // live buffer. The assertion has to stop the test here, because the next lines index both
    // entries.
    ASSERT_EQ(sound.record().buffers.size(), 2u);
    EXPECT_TRUE(sound.record().buffers[0].released);
    EXPECT_EQ(sound.record().buffers[1].SoundId(), 381);
}

// A long run of sounds must not keep every buffer's samples: the recording
// output holds the live buffer's samples, and of the released ones only a
// bounded history with their sound ids.
TEST(DirectSound, ManySoundsKeepTheRecordBounded) {
    ScopedRecordingSound sound;
    CDirectSound player;
    // Each load makes one buffer, so 500 loads beyond the history limit force exactly 500 entries
    // to be dropped.
    const std::size_t loads = SoundRecord::kMaxHistory + 500;
    for (std::size_t i = 0; i < loads; ++i)
        ASSERT_TRUE(player.LoadResource(i % 2 ? 381 : 382));
    const SoundRecord& record = sound.record();
    EXPECT_EQ(record.LiveBuffers(), 1);
    EXPECT_EQ(record.buffers.size(), SoundRecord::kMaxHistory);
    EXPECT_EQ(record.dropped + record.buffers.size(), loads);
    EXPECT_TRUE(record.buffers.front().data.isEmpty());
    // Entries leave from the front, so the first one kept belongs to the load whose i equals
    // dropped. With 500 dropped that i is even, which the loop loaded as 382.
    EXPECT_EQ(record.buffers.front().SoundId(), record.dropped % 2 ? 381 : 382);
    EXPECT_EQ(record.buffers.back().SoundId(), (loads - 1) % 2 ? 381 : 382);
    EXPECT_LE(record.log.size(), SoundRecord::kMaxLogEntries);
}

// Behind a buffer held from the start, released ones pile up where Trim cannot
// reach them; ForgetReleased drops them there too, and the held buffers still
// record what their players do.
TEST(DirectSound, ForgettingReleasedBuffersKeepsTheHeldOnesRecording) {
    ScopedRecordingSound sound;
    CDirectSound held;
    CDirectSound changing;
    ASSERT_TRUE(held.LoadResource(381));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(changing.LoadResource(i % 2 ? 381 : 382));
    SoundRecord& record = sound.record();
    record.Trim(0);
    // One buffer belongs to held and five to changing. Four of the six are released, yet trimming
    // to zero removes none, since the live buffer stands first.
    EXPECT_EQ(record.buffers.size(), 6u);
    record.ForgetReleased();
    ASSERT_EQ(record.buffers.size(), 2u);
    EXPECT_EQ(record.dropped, 4u);
    EXPECT_TRUE(record.log.isEmpty());
    held.Play(0, true);
    changing.Play(0, false);
    EXPECT_TRUE(record.buffers[0].looping);
    EXPECT_EQ(record.buffers[0].SoundId(), 381);
    EXPECT_EQ(record.buffers[1].playCount, 1);
    // The loop ends with i = 4, an even number, so the buffer that changing still holds is sound
    // 382.
    EXPECT_EQ(record.buffers[1].SoundId(), 382);
    // A buffer made after the drop gets the next number and is found by it.
    ASSERT_TRUE(changing.LoadResource(381));
    changing.Play(0, false);
    ASSERT_EQ(record.buffers.size(), 3u);
    // The index counts buffers ever made, not places in the list. Numbers 0 to 5 were used before
    // the drop, so the new buffer is number 6 although it stands at position 2.
    EXPECT_EQ(record.buffers[2].index, 6u);
    EXPECT_EQ(record.buffers[2].playCount, 1);
    EXPECT_TRUE(record.buffers[1].released);
}

TEST(DirectSound, PlaysAtTheRememberedVolumeFromAClippedOffset) {
    ScopedRecordingSound sound;
    CDirectSound player;
    // The volume is set while no buffer exists, so the player has to keep it and apply it to the
    // buffer that comes later.
    player.SetVolume(-700);
    ASSERT_TRUE(player.LoadResource(994));
    // An offset of 1073741824 lies far beyond the samples, and the recorded play offset is the
    // sound's data size instead.
    player.Play(1u << 30, false);
    EXPECT_TRUE(player.IsPlaying());
    // The reference stays usable to the end of the test because no further load changes the buffer
    // list. Later calls to Play and Stop show up in this same entry.
    const RecordedBuffer& b = sound.record().buffers.back();
    EXPECT_TRUE(b.playing);
    EXPECT_FALSE(b.looping);
    EXPECT_EQ(b.volume, -700);
    EXPECT_EQ(b.playOffset, SoundDataSize(*FindSound(994)));

    // Playing again without a Stop in between switches the same buffer to looping and restarts it
    // from offset 0.
    player.Play(0, true);
    EXPECT_TRUE(b.looping);
    EXPECT_EQ(b.playOffset, 0u);
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(b.playing);
}

TEST(DirectSound, PlayerWithoutASoundIsSilentAndKeepsItsPlayingFieldClear) {
    ScopedRecordingSound sound;
    // Two different failures are tried in turn. Here there is no device at all; further down a
    // device may open but refuses to make the buffer. Either way Play must leave IsPlaying false.
    sound.record().noDevice = true;
    CDirectSound player;
    EXPECT_FALSE(player.LoadResource(381));
    player.Play(0, true);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.IsReady());
    EXPECT_FALSE(CDirectSound::HasDevice());
    player.Stop();

    sound.record().noDevice = false;
    sound.record().refuseBuffers = true;
    EXPECT_FALSE(player.LoadResource(381));
    player.Play(0, false);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(sound.record().buffers.empty());
}

TEST(DirectSound, FailedLoadsLeaveOrSilenceThePreviousSound) {
    ScopedRecordingSound sound;
    CDirectSound player;
    ASSERT_TRUE(player.LoadResource(385));
    player.Play(0, true);

    // An id that is no sound leaves the player as it was.
    EXPECT_FALSE(player.LoadResource(404));
    EXPECT_TRUE(player.IsReady());
    EXPECT_EQ(sound.record().buffers[0].SoundId(), 385);

    // A damaged image leaves it without samples: it cannot play, but its
    // looping buffer can still be stopped.
    EXPECT_FALSE(player.Create(QByteArray("RIFF\xff\xff\xff\x7fWAVEdata", 16)));
    EXPECT_FALSE(player.IsReady());
    player.Stop();
    EXPECT_FALSE(sound.record().buffers[0].playing);
    player.Play(0, true);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(sound.record().buffers[0].playing);
}

TEST(DirectSound, OneDeviceSharedByAllPlayersUntilTheLastIsGone) {
    ScopedRecordingSound sound;
    // Counts are compared with this starting value, so players that exist elsewhere do not upset
    // the test.
    const int before = CDirectSound::PlayerCount();
    {
        CDirectSound a;
        // The optional lets b be destroyed while a still lives, which shows that the device
        // outlasts one of its two players.
        std::optional<CDirectSound> b(std::in_place);
        EXPECT_EQ(CDirectSound::PlayerCount(), before + 2);
        EXPECT_FALSE(CDirectSound::HasDevice());  // opened by the first load only
        ASSERT_TRUE(a.LoadResource(399));
        ASSERT_TRUE(b->LoadResource(400));
        EXPECT_EQ(sound.record().devicesOpened, 1);
        b.reset();
        EXPECT_TRUE(CDirectSound::HasDevice());
        EXPECT_EQ(sound.record().LiveBuffers(), 1);
    }
    EXPECT_EQ(CDirectSound::PlayerCount(), before);
    EXPECT_EQ(sound.record().devicesClosed, 1);
    EXPECT_FALSE(CDirectSound::HasDevice());

    CDirectSound c;
    ASSERT_TRUE(c.LoadResource(399));
    EXPECT_EQ(sound.record().devicesOpened, 2);
}

TEST(DirectSound, LostBufferIsRestoredOnceAtLockAndAtPlay) {
    ScopedRecordingSound sound;
    SoundRecord& rec = sound.record();
    CDirectSound player;

    // One lock reports a lost buffer: the load restores it, locks again and succeeds. With two
    // losses, as set below, the second attempt fails as well and so does the load.
    rec.lostLocks = 1;
    ASSERT_TRUE(player.LoadResource(382));
    EXPECT_TRUE(rec.log.contains("restore 0"));
    EXPECT_EQ(rec.buffers[0].SoundId(), 382);

    rec.lostLocks = 2;
    EXPECT_FALSE(player.LoadResource(382));

    ASSERT_TRUE(player.LoadResource(382));
    rec.lostPlays = 1;
    player.Play(0, false);
    EXPECT_TRUE(rec.buffers.back().playing);
    // The attempt that met the lost buffer is not counted; the one after the restore is.
    EXPECT_EQ(rec.buffers.back().playCount, 1);

    // A second loss leaves the sound silent.
    player.Stop();
    rec.lostPlays = 2;
    player.Play(0, false);
    EXPECT_FALSE(rec.buffers.back().playing);
}

TEST(DirectSound, AttenuationToGain) {
    EXPECT_DOUBLE_EQ(AttenuationToGain(0), 1.0);
    EXPECT_DOUBLE_EQ(AttenuationToGain(-10000), 0.0);
    // Attenuation is in hundredths of a decibel, so -2000 is -20 dB and the gain is 10^(-20/20) =
    // 0.1. The lowest value, -10000, gives exactly 0 rather than the 0.00001 this formula would
    // yield.
    EXPECT_NEAR(AttenuationToGain(-2000), 0.1, 1e-12);
    EXPECT_NEAR(AttenuationToGain(-1000), 0.316227766, 1e-9);
}
