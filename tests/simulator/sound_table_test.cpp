/*
 * Checks the built-in sounds as data, without playing them. Each wave image is looked up by its
 * resource id, parsed by the player's own parser and compared with a table of expected formats and
 * lengths. One image is also compared byte by byte at its header. The DTMF waves are analysed by
 * frequency, so a wave stored under the wrong digit is found even if its format and length are
 * right.
 */
#include "simulator/sound_table.h"
#include "simulator/direct_sound.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QtEndian>

#include <cmath>
#include <numbers>
#include <vector>

using namespace TavroDemoCOPSimulator;

namespace {

// One expected sound. The length is in seconds, rounded to milliseconds, and is turned back into
// whole frames by the test.
struct Expected {
    int id;
    std::uint32_t rate;
    std::uint16_t channels;
    double seconds;
};

// Every WAVE resource of the program with its format and length.
const std::vector<Expected> kExpected = {
    {3, 8000, 2, 3.600},    {364, 8000, 2, 3.000},   {365, 8000, 2, 3.000},  {366, 8000, 2, 3.000},
    {367, 8000, 2, 1.130},  {368, 8000, 2, 1.000},   {369, 8000, 2, 1.000},  {370, 8000, 2, 1.000},
    {371, 8000, 2, 1.000},  {372, 8000, 2, 1.000},   {373, 8000, 2, 1.000},  {374, 8000, 2, 1.000},
    {375, 8000, 2, 1.000},  {376, 8000, 2, 1.000},   {377, 8000, 2, 1.168},  {378, 8000, 2, 1.329},
    {379, 44100, 1, 5.000}, {380, 8000, 2, 5.000},   {381, 44100, 1, 0.301}, {382, 44100, 1, 0.507},
    {383, 44100, 1, 7.816}, {384, 44100, 1, 21.214}, {385, 8000, 2, 5.502},  {386, 11025, 1, 63.786},
    {389, 8000, 2, 1.638},  {391, 8000, 2, 4.000},   {392, 8000, 2, 1.867},  {393, 8000, 2, 2.200},
    {394, 8000, 2, 1.527},  {395, 8000, 2, 3.000},   {396, 8000, 2, 4.000},  {397, 8000, 2, 4.000},
    {398, 8000, 2, 3.000},  {399, 8000, 2, 3.000},   {400, 8000, 2, 3.000},  {401, 8000, 2, 3.000},
    {402, 8000, 2, 3.000},  {403, 8000, 2, 1.997},   {405, 8000, 2, 1.500},  {406, 8000, 2, 4.200},
    {407, 8000, 2, 2.333},  {409, 44100, 1, 3.203},  {994, 44100, 1, 0.407},
};

// Takes the first channel as values from -1 to 1. Stepping by blockAlign skips the other channel
// of a stereo wave.
std::vector<double> FirstChannel(const ParsedWave& wave) {
    std::vector<double> out;
    const int step = wave.format.blockAlign;
    // A sample takes two bytes, so i + 1 must still lie inside the data.
    for (std::uint32_t i = 0; i + 1 < wave.dataSize; i += step)
        out.push_back(qFromLittleEndian<std::int16_t>(wave.samples + i) / 32768.0);
    return out;
}

// Relative power of one frequency in a signal (Goertzel).
double Power(const std::vector<double>& x, double rate, double f) {
    // The recurrence runs once over the signal for a single frequency, which is cheaper than a
    // full transform when few frequencies matter.
    const double w = 2.0 * std::numbers::pi * f / rate;
    const double coeff = 2.0 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (double v : x) {
        const double s0 = v + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // Dividing by the squared sample count makes the result independent of the length, so waves of
    // different duration can be compared.
    return (s1 * s1 + s2 * s2 - coeff * s1 * s2) / (x.size() * x.size());
}

}  // namespace

TEST(SoundTable, EveryResourceHasItsFormatAndLength) {
    // Equal sizes together with the lookup of each id below mean that the table holds no sound
    // unknown to this test.
    ASSERT_EQ(SoundTable().size(), kExpected.size());
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.id);
        const QByteArray* image = WaveResource(e.id);
        ASSERT_NE(image, nullptr);
        ParsedWave wave;
        ASSERT_TRUE(CDirectSound::ParseWave(*image, &wave));
        EXPECT_EQ(wave.format.formatTag, kWaveFormatPcm);
        EXPECT_EQ(wave.format.bitsPerSample, 16);
        EXPECT_EQ(wave.format.samplesPerSec, e.rate);
        EXPECT_EQ(wave.format.channels, e.channels);
        EXPECT_EQ(wave.format.blockAlign, 2 * e.channels);
        EXPECT_EQ(wave.format.avgBytesPerSec, e.rate * 2 * e.channels);
        // For sound 381, 0.301 s * 44100 = 13274.1, which rounds to 13274 frames and so to 26548
        // bytes in mono.
        const auto frames = static_cast<std::uint32_t>(std::lround(e.seconds * e.rate));
        EXPECT_EQ(wave.dataSize, frames * 2u * e.channels);
        EXPECT_TRUE(IsPlayablePcm(wave.format, wave.dataSize));

        // Not silent, and the same image on every request.
        double peak = 0;
        for (double v : FirstChannel(wave))
            peak = std::max(peak, std::abs(v));
        // A peak of 0.05 of full scale is enough to tell a real sound from an empty buffer.
        EXPECT_GT(peak, 0.05);
        // The pointers are compared, not the bytes: a second request must return the same stored
        // image.
        EXPECT_EQ(WaveResource(e.id), image);
    }
    EXPECT_EQ(WaveResource(404), nullptr);
    EXPECT_EQ(WaveResource(0), nullptr);
}

TEST(SoundTable, WaveImageHeaderBytes) {
    const QByteArray image = *WaveResource(381);  // 44100 Hz mono, 13274 frames
    const QByteArray expected = QByteArray::fromHex(
        "52494646"    // "RIFF"
        "d8670000"    // 4 + 24 + 8 + 26548
        "57415645"    // "WAVE"
        "666d7420"    // "fmt "
        "10000000"    // 16
        "0100"        // PCM
        "0100"        // one channel
        "44ac0000"    // 44100
        "88580100"    // 88200 bytes a second
        "0200"        // block
        "1000"        // 16 bits
        "64617461"    // "data"
        "b4670000");  // 26548
    // The header takes 44 bytes, and the samples follow directly after it.
    EXPECT_EQ(image.left(44), expected);
    EXPECT_EQ(image.size(), 44 + 26548);
}

TEST(SoundTable, DtmfWavesCarryTheirDigitsFrequencyPair) {
    const double rows[] = {697, 770, 852, 941};
    const double cols[] = {1209, 1336, 1477};
    // Keypad position of the codes 0-11: "0"-"9", "*", "#".
    const int row[] = {3, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3};
    const int col[] = {1, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 2};
    // The last two ids are not in ascending order: code 10, "*", uses 378 and code 11, "#", uses
    // 377.
    const int waves[] = {367, 368, 369, 370, 371, 372, 373, 374, 375, 376, 378, 377};
    for (int code = 0; code < kDtmfCodeCount; ++code) {
        SCOPED_TRACE(code);
        ASSERT_EQ(DtmfWaveId(code), waves[code]);
        EXPECT_EQ(DtmfCharacter(code), "0123456789*#"[code]);
        ParsedWave wave;
        ASSERT_TRUE(CDirectSound::ParseWave(*WaveResource(waves[code]), &wave));
        const std::vector<double> x = FirstChannel(wave);
        // Code 5 has row 1 and column 1, so its pair is 770 and 1336 Hz. Every other row or column
        // frequency must have less than a hundredth of the power of the right one, which is 20 dB
        // below it.
        const double rowPower = Power(x, 8000, rows[row[code]]);
        const double colPower = Power(x, 8000, cols[col[code]]);
        for (double f : rows) {
            if (f != rows[row[code]]) {
                EXPECT_LT(Power(x, 8000, f), rowPower / 100) << f;
            }
        }
        for (double f : cols) {
            if (f != cols[col[code]]) {
                EXPECT_LT(Power(x, 8000, f), colPower / 100) << f;
            }
        }
    }
    // Codes outside 0 to 11 have no wave and no character.
    EXPECT_EQ(DtmfWaveId(12), -1);
    EXPECT_EQ(DtmfWaveId(-1), -1);
    EXPECT_EQ(DtmfCharacter(12), '\0');
}
