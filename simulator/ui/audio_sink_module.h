#pragma once
// The seam between the program and the sound library. Qt Multimedia (with the
// sound server's client and the network library it needs) is some twenty shared
// libraries: the program does not link it, and loads the small module that does
// (tavro_sound_qt.so, beside the program) the first time a player needs the
// sound device. The module exports one C function that opens the default audio
// output; the classes between them are interfaces with Qt Core types only.

#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

#include <memory>

namespace TavroDemoCOPSimulator {

// One sound's playing on the device: a fresh sink at every Start, reading the
// samples from memory from an offset, once or endlessly.
class AudioSinkStream {
public:
    virtual ~AudioSinkStream() = default;
    // Starts playing; false when the device refused (the stream is then stopped).
    virtual bool Start(const QByteArray& samples, qint64 offset, bool loop) = 0;
    virtual void Stop() = 0;
    // Linear gain 0 .. 1.
    virtual void SetGain(float gain) = 0;
    // The sink's QAudio::State and QAudio::Error as numbers; stopped with no
    // error when nothing plays.
    virtual int State() const = 0;
    virtual int Error() const = 0;
};

// The default audio output.
class AudioSinkDevice {
public:
    virtual ~AudioSinkDevice() = default;
    // A stream for PCM of the format (8-bit unsigned or 16-bit signed samples),
    // or nullptr when the device cannot play it.
    virtual std::unique_ptr<AudioSinkStream> CreateStream(int sampleRate, int channels,
                                                          int bitsPerSample) = 0;
};

// The module's one export: the default audio output, or nullptr when there is none.
using OpenAudioSinkDeviceFn = AudioSinkDevice* (*)();
inline constexpr char kOpenAudioSinkDeviceSymbol[] = "TavroOpenDefaultAudioOutput";
// The module's file name, looked for in the program's folder.
inline constexpr char kSoundModuleFileName[] = "tavro_sound_qt.so";

}  // namespace TavroDemoCOPSimulator
