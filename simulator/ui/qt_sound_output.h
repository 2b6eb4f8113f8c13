#pragma once
// The simulator's sound device on Qt Multimedia: each buffer plays through its
// own audio sink on the default audio output, pulling from memory, looped or once.
// Qt Multimedia lives in the sound module (audio_sink_module.h), loaded the first
// time a player asks for the device. Nothing waits for the device: when there is
// no output device (or no module) the provider answers "no device" and the
// players stay silent.

#include "simulator/sound_output.h"
#include "simulator/ui/audio_sink_module.h"

#include <QtCore/QByteArray>

#include <memory>

namespace TavroDemoCOPSimulator {

// One sound in memory, played through a fresh sink at every Play.
class QtSoundBuffer final : public SoundBuffer {
public:
    QtSoundBuffer(std::unique_ptr<AudioSinkStream> stream, std::uint32_t bytes);
    ~QtSoundBuffer() override;

    SoundResult Lock(char** data, std::uint32_t* size) override;
    bool Unlock() override { return true; }
    bool Restore() override { return true; }
    SoundResult Play(std::uint32_t offset, bool loop) override;
    void Stop() override;
    void SetVolume(int hundredthsDb) override;

    // The sink's QAudio::State and QAudio::Error as numbers; stopped with no
    // error when nothing plays.
    int State() const;
    int Error() const;

private:
    std::unique_ptr<AudioSinkStream> m_stream;
    QByteArray m_data;
};

class QtSoundOutput final : public SoundOutput {
public:
    explicit QtSoundOutput(std::unique_ptr<AudioSinkDevice> device);
    std::unique_ptr<SoundBuffer> CreateBuffer(const WaveFormat& format, std::uint32_t bytes) override;

    // Opens the default audio output through the sound module; nullptr when
    // there is none, or when the module is not found (said once in the error log).
    static std::unique_ptr<SoundOutput> OpenDefault();

private:
    std::unique_ptr<AudioSinkDevice> m_device;
};

// The default audio output as the players' device source; the program installs
// it with tavro::InstallLink<SoundOutputSource>.
class QtSoundOutputSource final : public SoundOutputSource {
public:
    std::unique_ptr<SoundOutput> Open() override;
};

}  // namespace TavroDemoCOPSimulator
