#pragma once
// One sound player of the simulator: loads a WAVE resource into a buffer of the
// shared sound device and plays it once or looped.
//
// All players share one device, opened by the first load that needs it and
// closed when the last player is destroyed. A player that has no device, whose
// image is damaged or whose buffer was refused is simply silent: loads return
// false and Play and Stop do nothing, so nothing the simulator does depends on
// sound. Nothing here waits: a device that is not ready counts as no device.

#include "simulator/sound_output.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <memory>

namespace TavroDemoCOPSimulator {

// The result of reading a WAVE image: its format chunk and its sample data.
struct ParsedWave {
    WaveFormat format;
    const char* samples = nullptr;  // inside the image
    std::uint32_t dataSize = 0;
};

class CDirectSound {
public:
    CDirectSound();
    virtual ~CDirectSound();
    CDirectSound(const CDirectSound&) = delete;
    CDirectSound& operator=(const CDirectSound&) = delete;

    // Loads the WAVE resource id (see sound_table.h); false when there is no such
    // resource (the player is then left as it was) or Create fails.
    bool LoadResource(int id);
    // Loads a WAVE image: opens the device if needed, parses the image, replaces
    // the buffer and fills it. The player keeps a reference to the image.
    bool Create(const QByteArray& image);

    // Reads a RIFF/WAVE image. Every chunk is checked against the real length of
    // the image as well as the RIFF size; false for a damaged image.
    static bool ParseWave(const QByteArray& image, ParsedWave* wave);

    // Plays from a byte offset (clipped to the data), once or looped, at the
    // remembered volume. Does nothing while the player is not ready.
    void Play(std::uint32_t offset, bool loop);
    void Stop();
    // What callers do to sound a resource: stop, load it and play it from the
    // start, once or looped. A sound that cannot be loaded is not played.
    void PlayResource(int id, bool loop);
    // Attenuation in hundredths of a decibel, remembered and applied at every Play.
    void SetVolume(int hundredthsDb);
    // Device, buffer and sample data are all present.
    bool IsReady() const;

    bool IsPlaying() const { return m_playing != 0; }
    int Volume() const { return m_volume; }

    // Process-wide state shared by all players.
    static int PlayerCount();
    static bool HasDevice();

private:
    bool CreateBuffer();
    bool FillBuffer();

    QByteArray m_image;  // keeps the samples alive
    const char* m_samples = nullptr;
    std::uint32_t m_dataSize = 0;
    WaveFormat m_format;
    std::unique_ptr<SoundBuffer> m_buffer;
    int m_volume = 0;
    int m_playing = 0;
};

}  // namespace TavroDemoCOPSimulator
