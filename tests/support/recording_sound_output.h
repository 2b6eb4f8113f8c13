#pragma once
// A sound output that plays nothing and records what the players ask of it.
//
// Lets the simulator run with no sound device and lets tests see which sound a
// player holds, whether it plays, loops and at what volume. It can be told to
// fail: no device, buffers refused, buffers lost at lock or play time.

#include "foundation/link.h"
#include "simulator/sound_output.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <deque>
#include <memory>

namespace TavroDemoCOPSimulator {

struct RecordedBuffer {
    std::size_t index = 0;  // creation number
    WaveFormat format;
    QByteArray data;  // what the player wrote into it; dropped at release
    // Whether the player has had the samples to write. Until then they read
    // as silence: they are not cleared at creation, as the player's first
    // lock overwrites them all and some sounds are megabytes long.
    bool locked = false;
    bool released = false;
    std::size_t releasedHash = 0;  // qHash of the samples at release
    std::uint32_t releasedSize = 0;
    bool playing = false;
    bool looping = false;
    std::uint32_t playOffset = 0;
    int volume = 0;
    int playCount = 0;

    // The WAVE resource id whose samples the buffer holds, or -1.
    int SoundId() const;
};

// A record stays small over any number of buffers: a released buffer keeps
// its flags and sound id but not its samples, released buffers beyond the
// newest kMaxHistory leave the front of the list, and the log keeps only its
// newest entries.
struct SoundRecord {
    static constexpr std::size_t kMaxHistory = 2000;
    static constexpr qsizetype kMaxLogEntries = 20000;

    // The buffers by creation order: every one still held, and the released
    // ones unless they were dropped. Buffer n is the entry whose index is n:
    // buffers[n - dropped] while only Trim has dropped entries.
    std::deque<RecordedBuffer> buffers;
    std::size_t dropped = 0;
    int devicesOpened = 0;
    int devicesClosed = 0;
    // Event log: "create <n>", "play <n> once|loop", "stop <n>", "release <n>".
    QStringList log;
    void Log(const QString& entry);
    // Drops released buffers from the front while there are more than keep.
    void Trim(std::size_t keep = kMaxHistory);
    // Drops every released buffer and the log, wherever they are: what a long
    // run keeps is then only what is held now.
    void ForgetReleased();
    // The entry of buffer n (which must not have been dropped).
    RecordedBuffer& Buffer(std::size_t n);

    // Failure switches.
    bool noDevice = false;       // the provider answers "no device"
    bool refuseBuffers = false;  // CreateBuffer answers nullptr
    int lostLocks = 0;           // the next n locks answer BufferLost
    int lostPlays = 0;           // the next n plays answer BufferLost

    int LiveBuffers() const;
    // The buffers playing now (not released), in creation order.
    std::vector<const RecordedBuffer*> PlayingBuffers() const;
};

class RecordingSoundOutput final : public SoundOutput {
public:
    explicit RecordingSoundOutput(std::shared_ptr<SoundRecord> record);
    ~RecordingSoundOutput() override;
    std::unique_ptr<SoundBuffer> CreateBuffer(const WaveFormat& format, std::uint32_t bytes) override;

private:
    std::shared_ptr<SoundRecord> m_record;
};

// A source that opens recording outputs over one record.
class RecordingSoundSource final : public SoundOutputSource {
public:
    explicit RecordingSoundSource(std::shared_ptr<SoundRecord> record) : m_record(std::move(record)) {}
    std::unique_ptr<SoundOutput> Open() override;

private:
    std::shared_ptr<SoundRecord> m_record;
};

// Installs a recording source for its lifetime and restores the previous one.
class ScopedRecordingSound {
public:
    ScopedRecordingSound();
    ~ScopedRecordingSound();
    ScopedRecordingSound(const ScopedRecordingSound&) = delete;
    ScopedRecordingSound& operator=(const ScopedRecordingSound&) = delete;

    SoundRecord& record() { return *m_record; }
    const SoundRecord& record() const { return *m_record; }

private:
    std::shared_ptr<SoundRecord> m_record;
    RecordingSoundSource m_source;
    tavro::ScopedLink<SoundOutputSource> m_installed;
};

}  // namespace TavroDemoCOPSimulator
