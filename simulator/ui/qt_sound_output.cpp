#include "simulator/ui/qt_sound_output.h"

#include "foundation/syserrx.h"

#include <QtCore/QIODevice>
#include <QtMultimedia/QAudioFormat>
#include <QtMultimedia/QAudioSink>
#include <QtMultimedia/QMediaDevices>

#include <algorithm>
#include <cstring>

namespace TavroDemoCOPSimulator {

// Serves a sound from memory to the sink, from an offset, once or endlessly.
class MemoryReader final : public QIODevice {
public:
    MemoryReader(const QByteArray& data, qint64 offset, bool loop)
        : m_data(data), m_pos(std::clamp<qint64>(offset, 0, data.size())), m_loop(loop) {}

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        return (m_loop ? m_data.size() : m_data.size() - m_pos) + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* out, qint64 max) override {
        qint64 done = 0;
        while (done < max && !m_data.isEmpty()) {
            if (m_pos >= m_data.size()) {
                if (!m_loop)
                    break;
                m_pos = 0;
            }
            const qint64 n = std::min(max - done, m_data.size() - m_pos);
            std::memcpy(out + done, m_data.constData() + m_pos, static_cast<std::size_t>(n));
            done += n;
            m_pos += n;
        }
        return done;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_pos;
    bool m_loop;
};

QtSoundBuffer::QtSoundBuffer(const QAudioDevice& device, const QAudioFormat& format, std::uint32_t bytes)
    : m_device(device), m_format(format), m_data(static_cast<qsizetype>(bytes), '\0') {}

QtSoundBuffer::~QtSoundBuffer() {
    Stop();
}

SoundResult QtSoundBuffer::Lock(char** data, std::uint32_t* size) {
    Stop();  // the reader must not see the samples change under it
    *data = m_data.data();
    *size = static_cast<std::uint32_t>(m_data.size());
    return SoundResult::Ok;
}

SoundResult QtSoundBuffer::Play(std::uint32_t offset, bool loop) {
    Stop();
    m_sink = std::make_unique<QAudioSink>(m_device, m_format);
    m_sink->setVolume(m_gain);
    m_reader = std::make_unique<MemoryReader>(m_data, offset, loop);
    m_reader->open(QIODevice::ReadOnly);
    m_sink->start(m_reader.get());
    if (m_sink->error() != QAudio::NoError) {
        TAVRO_LOG(QStringLiteral("The sound output refused to play (error %1).").arg(int(m_sink->error())));
        Stop();
        return SoundResult::Failed;
    }
    return SoundResult::Ok;
}

void QtSoundBuffer::Stop() {
    if (m_sink)
        m_sink->stop();
    m_sink.reset();
    m_reader.reset();
}

void QtSoundBuffer::SetVolume(int hundredthsDb) {
    m_gain = static_cast<float>(AttenuationToGain(hundredthsDb));
    if (m_sink)
        m_sink->setVolume(m_gain);
}

QAudio::State QtSoundBuffer::State() const {
    return m_sink ? m_sink->state() : QAudio::StoppedState;
}

QAudio::Error QtSoundBuffer::Error() const {
    return m_sink ? m_sink->error() : QAudio::NoError;
}

QtSoundOutput::QtSoundOutput(QAudioDevice device) : m_device(std::move(device)) {}

std::unique_ptr<SoundBuffer> QtSoundOutput::CreateBuffer(const WaveFormat& format, std::uint32_t bytes) {
    if (m_device.isNull() || !IsPlayablePcm(format, bytes))
        return nullptr;
    QAudioFormat qt;
    qt.setSampleRate(static_cast<int>(format.samplesPerSec));
    qt.setChannelCount(format.channels);
    qt.setSampleFormat(format.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    if (!m_device.isFormatSupported(qt))
        return nullptr;
    return std::make_unique<QtSoundBuffer>(m_device, qt, bytes);
}

std::unique_ptr<SoundOutput> QtSoundOutput::OpenDefault() {
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return nullptr;
    return std::make_unique<QtSoundOutput>(std::move(device));
}

std::unique_ptr<SoundOutput> QtSoundOutputSource::Open() {
    return QtSoundOutput::OpenDefault();
}

}  // namespace TavroDemoCOPSimulator
