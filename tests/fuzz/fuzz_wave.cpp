// The WAVE parser on arbitrary images: what it finds lies inside the image, and
// a player loads it into a (recording) sound buffer without reading past it.

#include "simulator/direct_sound.h"
#include "tests/support/recording_sound_output.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ::TavroDemoCOPSimulator::ScopedRecordingSound sound;
    // A copy of its own, so the sanitizer sees any read past the image.
    const QByteArray image(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ::TavroDemoCOPSimulator::ParsedWave wave;
    if (::TavroDemoCOPSimulator::CDirectSound::ParseWave(image, &wave)) {
        const char* begin = image.constData();
        if (wave.samples < begin || wave.samples + wave.dataSize > begin + image.size())
            std::abort();
    }
    ::TavroDemoCOPSimulator::CDirectSound player;
    if (player.Create(image))
        player.Play(0, false);
    return 0;
}
