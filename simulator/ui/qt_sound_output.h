#pragma once
// The simulator's sound device on Qt Multimedia: each buffer plays through its
// own QAudioSink on the default audio output, pulling from memory, looped or once.
// Nothing waits for the device: when there is no output device the provider
// answers "no device" and the players stay silent.

#include "simulator/sound_output.h"

#include <QtCore/QByteArray>
#include <QtMultimedia/QAudio>
#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QAudioFormat>

#include <memory>

class QAudioSink;

namespace TavroDemoCOPSimulator {

class MemoryReader;

// One sound in memory, played through a fresh QAudioSink at every Play.
class QtSoundBuffer final : public SoundBuffer {
public:
    QtSoundBuffer(const QAudioDevice& device, const QAudioFormat& format, std::uint32_t bytes);
    ~QtSoundBuffer() override;

    SoundResult Lock(char** data, std::uint32_t* size) override;
    bool Unlock() override { return true; }
    bool Restore() override { return true; }
    SoundResult Play(std::uint32_t offset, bool loop) override;
    void Stop() override;
    void SetVolume(int hundredthsDb) override;

    // The sink's state and error; stopped with no error when nothing plays.
    QAudio::State State() const;
    QAudio::Error Error() const;

private:
    QAudioDevice m_device;
    QAudioFormat m_format;
    QByteArray m_data;
    float m_gain = 1.0f;
    std::unique_ptr<MemoryReader> m_reader;
    std::unique_ptr<QAudioSink> m_sink;
};

class QtSoundOutput final : public SoundOutput {
public:
    explicit QtSoundOutput(QAudioDevice device);
    std::unique_ptr<SoundBuffer> CreateBuffer(const WaveFormat& format, std::uint32_t bytes) override;
    const QAudioDevice& device() const { return m_device; }

    // Opens the default audio output; nullptr when there is none.
    static std::unique_ptr<SoundOutput> OpenDefault();

private:
    QAudioDevice m_device;
};

// The default audio output as the players' device source; the program installs
// it with tavro::InstallLink<SoundOutputSource>.
class QtSoundOutputSource final : public SoundOutputSource {
public:
    std::unique_ptr<SoundOutput> Open() override;
};

}  // namespace TavroDemoCOPSimulator
