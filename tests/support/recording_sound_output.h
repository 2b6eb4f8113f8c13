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
    WaveFormat format;
    QByteArray data;  // what the player wrote into it
    bool released = false;
    bool playing = false;
    bool looping = false;
    std::uint32_t playOffset = 0;
    int volume = 0;
    int playCount = 0;

    // The WAVE resource id whose samples the buffer holds, or -1.
    int SoundId() const;
};

struct SoundRecord {
    std::deque<RecordedBuffer> buffers;  // every buffer ever created, by creation order
    int devicesOpened = 0;
    int devicesClosed = 0;
    // Event log: "create <n>", "play <n> once|loop", "stop <n>", "release <n>".
    QStringList log;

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
