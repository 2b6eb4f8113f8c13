// The sound module (tavro_sound_qt.so): the default audio output on Qt
// Multimedia. Each stream plays through its own QAudioSink, pulling from memory.
// It links Qt only; the program loads it on first use (audio_sink_module.h).

#include "simulator/ui/audio_sink_module.h"

#include <QtCore/QIODevice>
#include <QtMultimedia/QAudio>
#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QAudioFormat>
#include <QtMultimedia/QAudioSink>
#include <QtMultimedia/QMediaDevices>

#include <algorithm>
#include <cstring>

namespace TavroDemoCOPSimulator {
namespace {

// Serves a sound from memory to the sink, from an offset, once or endlessly.
class MemoryReader final : public QIODevice {
public:
    // Clamps the start offset to 0..size, so a negative offset plays from the start and one past
    // the end leaves a non-looping reader with nothing to serve.
    MemoryReader(const QByteArray& data, qint64 offset, bool loop)
        : m_data(data), m_pos(std::clamp<qint64>(offset, 0, data.size())), m_loop(loop) {}

    bool isSequential() const override { return true; }
    // A looping reader reports the whole sound wherever it stands, since it can go on at the end.
    // A single pass reports only the bytes left, reaching 0 when done. The base class adds what
    // QIODevice has buffered itself.
    qint64 bytesAvailable() const override {
        return (m_loop ? m_data.size() : m_data.size() - m_pos) + QIODevice::bytesAvailable();
    }

protected:
    // Fills the request in pieces, wrapping as often as needed. With 10 looping bytes, position 8
    // and max 12, it copies 2, wraps to 0, copies 10 and returns 12. Without looping it returns 2,
    // then 0 on the next call. The empty check keeps a looping reader without data from spinning
    // forever.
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

class QtAudioStream final : public AudioSinkStream {
public:
    QtAudioStream(const QAudioDevice& device, const QAudioFormat& format)
        : m_device(device), m_format(format) {}
    // Stops here while both members still exist, so the sink lets go of the reader first.
    ~QtAudioStream() override { Stop(); }

    bool Start(const QByteArray& samples, qint64 offset, bool loop) override {
        // A restart drops the previous sink and reader, so a stream plays one sound at a time.
        Stop();
        m_sink = std::make_unique<QAudioSink>(m_device, m_format);
        // A new sink knows nothing of earlier SetGain calls, so the kept gain is applied before
        // playback begins.
        m_sink->setVolume(m_gain);
        m_reader = std::make_unique<MemoryReader>(samples, offset, loop);
        m_reader->open(QIODevice::ReadOnly);
        // The sink pulls from this raw pointer and does not own it, so m_reader must outlive the
        // playback.
        m_sink->start(m_reader.get());
        return m_sink->error() == QAudio::NoError;
    }
    void Stop() override {
        if (m_sink)
            m_sink->stop();
        // The sink goes before the reader it reads from; the reverse order would leave it with a
        // dangling pointer.
        m_sink.reset();
        m_reader.reset();
    }
    // Works before Start too: the value is kept and handed to the next sink.
    void SetGain(float gain) override {
        m_gain = gain;
        if (m_sink)
            m_sink->setVolume(m_gain);
    }
    // Returns the QAudio::State value as an int; without a sink the stream counts as stopped.
    int State() const override { return m_sink ? int(m_sink->state()) : int(QAudio::StoppedState); }
    int Error() const override { return m_sink ? int(m_sink->error()) : int(QAudio::NoError); }

private:
    QAudioDevice m_device;
    QAudioFormat m_format;
    float m_gain = 1.0f;
    std::unique_ptr<MemoryReader> m_reader;
    std::unique_ptr<QAudioSink> m_sink;
};

class QtAudioDevice final : public AudioSinkDevice {
public:
    explicit QtAudioDevice(QAudioDevice device) : m_device(std::move(device)) {}
    std::unique_ptr<AudioSinkStream> CreateStream(int sampleRate, int channels, int bitsPerSample) override {
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(channels);
        // Only 8 selects unsigned 8-bit samples; other widths are taken as signed 16-bit.
        format.setSampleFormat(bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
        // An unsupported format gives null instead of a stream, so the caller must check the
        // result.
        if (!m_device.isFormatSupported(format))
            return nullptr;
        return std::make_unique<QtAudioStream>(m_device, format);
    }

private:
    QAudioDevice m_device;
};

}  // namespace
}  // namespace TavroDemoCOPSimulator

extern "C" Q_DECL_EXPORT TavroDemoCOPSimulator::AudioSinkDevice* TavroOpenDefaultAudioOutput() {
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return nullptr;
    // Ownership passes to the caller; null above means there is no default output.
    return new TavroDemoCOPSimulator::QtAudioDevice(std::move(device));
}
