/*
 * Opens the sound device through the installed link and holds the level and format rules for
 * playing on it.
 */
#include "simulator/sound_output.h"

#include "foundation/link.h"

#include <cmath>

namespace TavroDemoCOPSimulator {

std::unique_ptr<SoundOutput> OpenSoundOutput() {
    return tavro::Link<SoundOutputSource>().Open();
}

double AttenuationToGain(int hundredthsDb) {
    if (hundredthsDb <= -10000)
        return 0.0;
    if (hundredthsDb >= 0)
        return 1.0;
    // Amplitude falls tenfold per 20 dB, so -2000 gives 0.1.
    return std::pow(10.0, hundredthsDb / 2000.0);
}

}  // namespace TavroDemoCOPSimulator

namespace TavroDemoCOPSimulator {
bool IsPlayablePcm(const WaveFormat& f, std::uint32_t bytes) {
    if (f.formatTag != kWaveFormatPcm || (f.bitsPerSample != 8 && f.bitsPerSample != 16))
        return false;
    if (f.channels < 1 || f.channels > 2 || f.samplesPerSec < 1000 || f.samplesPerSec > 192000)
        return false;
    // 16-bit stereo needs 4 here. The match also rules out a zero block size, which the remainder
    // below would divide by.
    if (f.blockAlign != f.channels * (f.bitsPerSample / 8))
        return false;
    return bytes > 0 && bytes % f.blockAlign == 0;
}
}  // namespace TavroDemoCOPSimulator
