#include "tests/support/recording_sound_output.h"

#include "simulator/direct_sound.h"
#include "simulator/sound_table.h"

#include <QtCore/QHash>

#include <algorithm>

namespace TavroDemoCOPSimulator {

namespace {

class RecordingSoundBuffer final : public SoundBuffer {
public:
    RecordingSoundBuffer(std::shared_ptr<SoundRecord> record, std::size_t index)
        : m_record(std::move(record)), m_index(index) {}

    ~RecordingSoundBuffer() override {
        RecordedBuffer& b = buffer();
        if (!b.locked)
            b.data.fill('\0');
        // Only a fingerprint of the samples stays; the sound table is not
        // consulted here, as a buffer may go after the table at program exit.
        b.releasedHash = qHash(QByteArrayView(b.data));
        b.releasedSize = static_cast<std::uint32_t>(b.data.size());
        b.released = true;
        b.playing = false;
        b.data = QByteArray();
        m_record->Log(QStringLiteral("release %1").arg(m_index));
        m_record->Trim();
    }

    SoundResult Lock(char** data, std::uint32_t* size) override {
        if (m_record->lostLocks > 0) {
            --m_record->lostLocks;
            return SoundResult::BufferLost;
        }
        RecordedBuffer& b = buffer();
        b.locked = true;
        *data = b.data.data();
        *size = static_cast<std::uint32_t>(b.data.size());
        return SoundResult::Ok;
    }
    bool Unlock() override { return true; }
    bool Restore() override {
        m_record->Log(QStringLiteral("restore %1").arg(m_index));
        return true;
    }

    SoundResult Play(std::uint32_t offset, bool loop) override {
        if (m_record->lostPlays > 0) {
            --m_record->lostPlays;
            return SoundResult::BufferLost;
        }
        RecordedBuffer& b = buffer();
        b.playing = true;
        b.looping = loop;
        b.playOffset = offset;
        ++b.playCount;
        m_record->Log(QStringLiteral("play %1 %2").arg(m_index).arg(loop ? "loop" : "once"));
        return SoundResult::Ok;
    }
    void Stop() override {
        buffer().playing = false;
        m_record->Log(QStringLiteral("stop %1").arg(m_index));
    }
    void SetVolume(int hundredthsDb) override { buffer().volume = hundredthsDb; }

private:
    RecordedBuffer& buffer() { return m_record->Buffer(m_index); }

    std::shared_ptr<SoundRecord> m_record;
    std::size_t m_index;
};

}  // namespace

int RecordedBuffer::SoundId() const {
    // A released buffer's samples are gone: its fingerprint stands for them.
    const std::uint32_t size = released ? releasedSize : static_cast<std::uint32_t>(data.size());
    // Samples the player never had read as silence.
    const QByteArray held = released || locked ? data : QByteArray(data.size(), '\0');
    for (const SoundTableEntry& entry : SoundTable()) {
        if (SoundFormat(entry) != format || SoundDataSize(entry) != size)
            continue;
        ParsedWave wave;
        if (!CDirectSound::ParseWave(*WaveResource(entry.id), &wave))
            continue;
        const QByteArrayView samples(wave.samples, wave.dataSize);
        if (released ? qHash(samples) == releasedHash : samples == held)
            return entry.id;
    }
    return -1;
}

void SoundRecord::Log(const QString& entry) {
    if (log.size() >= kMaxLogEntries)
        log.remove(0, kMaxLogEntries / 2);
    log << entry;
}

void SoundRecord::Trim(std::size_t keep) {
    while (buffers.size() > keep && buffers.front().released) {
        buffers.pop_front();
        ++dropped;
    }
}

void SoundRecord::ForgetReleased() {
    dropped +=
        static_cast<std::size_t>(std::erase_if(buffers, [](const RecordedBuffer& b) { return b.released; }));
    log.clear();
}

RecordedBuffer& SoundRecord::Buffer(std::size_t n) {
    if (n >= dropped && n - dropped < buffers.size() && buffers[n - dropped].index == n)
        return buffers[n - dropped];
    // Entries stay in creation order when released ones are dropped from the middle.
    return *std::lower_bound(buffers.begin(), buffers.end(), n,
                             [](const RecordedBuffer& b, std::size_t i) { return b.index < i; });
}

int SoundRecord::LiveBuffers() const {
    int n = 0;
    for (const RecordedBuffer& b : buffers)
        n += b.released ? 0 : 1;
    return n;
}

std::vector<const RecordedBuffer*> SoundRecord::PlayingBuffers() const {
    std::vector<const RecordedBuffer*> out;
    for (const RecordedBuffer& b : buffers) {
        if (b.playing && !b.released)
            out.push_back(&b);
    }
    return out;
}

RecordingSoundOutput::RecordingSoundOutput(std::shared_ptr<SoundRecord> record)
    : m_record(std::move(record)) {
    ++m_record->devicesOpened;
}

RecordingSoundOutput::~RecordingSoundOutput() {
    ++m_record->devicesClosed;
}

std::unique_ptr<SoundBuffer> RecordingSoundOutput::CreateBuffer(const WaveFormat& format,
                                                                std::uint32_t bytes) {
    if (m_record->refuseBuffers || !IsPlayablePcm(format, bytes))
        return nullptr;
    RecordedBuffer b;
    const std::size_t index = m_record->dropped + m_record->buffers.size();
    b.index = index;
    b.format = format;
    b.data = QByteArray(static_cast<qsizetype>(bytes), Qt::Uninitialized);
    m_record->buffers.push_back(std::move(b));
    m_record->Log(QStringLiteral("create %1").arg(index));
    m_record->Trim();
    return std::make_unique<RecordingSoundBuffer>(m_record, index);
}

std::unique_ptr<SoundOutput> RecordingSoundSource::Open() {
    if (m_record->noDevice)
        return nullptr;
    return std::make_unique<RecordingSoundOutput>(m_record);
}

ScopedRecordingSound::ScopedRecordingSound()
    : m_record(std::make_shared<SoundRecord>()), m_source(m_record), m_installed(&m_source) {}

ScopedRecordingSound::~ScopedRecordingSound() = default;

}  // namespace TavroDemoCOPSimulator
