#pragma once
// The sound device behind the simulator's players.
//
// A SoundOutput is the one process-wide device (the stand-in for the DirectSound
// device object); each player holds at most one SoundBuffer of it, filled once
// with a whole sound and played once or looped. The device comes from the
// installed source (a link, foundation/link.h): the Qt Multimedia output in the
// program, a recording output in tests, nothing (no device) until one is installed.

#include <QtCore/QtGlobal>

#include <cstdint>
#include <memory>

namespace TavroDemoCOPSimulator {

// The format chunk of a WAVE image (WAVEFORMATEX); fields missing from a short
// chunk stay 0.
struct WaveFormat {
    std::uint16_t formatTag = 0;  // 1 = uncompressed PCM
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSec = 0;
    std::uint32_t avgBytesPerSec = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t extraSize = 0;

    friend bool operator==(const WaveFormat&, const WaveFormat&) = default;
};

inline constexpr std::uint16_t kWaveFormatPcm = 1;

// Answers of buffer operations; BufferLost asks the caller to restore and retry.
enum class SoundResult { Ok, BufferLost, Failed };

class SoundBuffer {
public:
    virtual ~SoundBuffer() = default;
    // Gives write access to the whole buffer until Unlock.
    virtual SoundResult Lock(char** data, std::uint32_t* size) = 0;
    virtual bool Unlock() = 0;
    // Regains a lost buffer; its contents must be written again.
    virtual bool Restore() = 0;
    // Starts playing at a byte offset, once or looped; returns at once.
    virtual SoundResult Play(std::uint32_t offset, bool loop) = 0;
    virtual void Stop() = 0;
    // Attenuation in hundredths of a decibel: 0 full level, -10000 silent.
    virtual void SetVolume(int hundredthsDb) = 0;
};

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // A buffer of the given format and size, or nullptr when the device refuses it.
    virtual std::unique_ptr<SoundBuffer> CreateBuffer(const WaveFormat& format, std::uint32_t bytes) = 0;
};

// Where a player gets the device, the next time it needs one.
class SoundOutputSource {
public:
    virtual ~SoundOutputSource() = default;
    // Opens the device; nullptr when there is none or it is not ready.
    virtual std::unique_ptr<SoundOutput> Open() { return nullptr; }
};

// Opens the device through the installed source.
std::unique_ptr<SoundOutput> OpenSoundOutput();

// Linear gain (0..1) of an attenuation in hundredths of a decibel.
double AttenuationToGain(int hundredthsDb);

}  // namespace TavroDemoCOPSimulator

namespace TavroDemoCOPSimulator {
// True for what the outputs can play: PCM with 8 or 16 bits, 1 or 2 channels, a
// consistent block size, and a whole number of frames greater than zero.
bool IsPlayablePcm(const WaveFormat& format, std::uint32_t bytes);
}  // namespace TavroDemoCOPSimulator
