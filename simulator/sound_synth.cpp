// Recipes of the simulator's sounds: telephone and radio console tones, the DTMF
// frequency pairs and short noise-based imitations of received audio, all made
// from sine waves and a seeded noise source so that every build sounds the same.

#include "simulator/sound_table.h"

#include <QtCore/QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace TavroDemoCOPSimulator {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kRampMs = 5.0;  // fade in and out of every tone, against clicks

// A mono signal being composed, in floating point (-1..1).
class Signal {
public:
    Signal(std::uint32_t rate, std::size_t frames) : m_rate(rate), m_s(frames, 0.0f) {}

    std::size_t frames() const { return m_s.size(); }
    double lengthMs() const { return 1000.0 * static_cast<double>(m_s.size()) / m_rate; }
    const std::vector<float>& samples() const { return m_s; }

    // One or two sine tones added together, each at amplitude amp.
    void tone(double startMs, double durMs, double f1, double f2, double amp) {
        fill(startMs, durMs, [&](double t, std::size_t) {
            double v = std::sin(kTwoPi * f1 * t);
            if (f2 > 0)
                v += std::sin(kTwoPi * f2 * t);
            return amp * v;
        });
    }

    // A tone whose frequency glides linearly from f0 to f1.
    void sweep(double startMs, double durMs, double f0, double f1, double amp) {
        const double dur = durMs / 1000.0;
        fill(startMs, durMs, [&](double t, std::size_t) {
            const double phase = kTwoPi * (f0 * t + (f1 - f0) * t * t / (2.0 * dur));
            return amp * std::sin(phase);
        });
    }

    // A tone whose frequency swings between lo and hi, rate times a second.
    void warble(double startMs, double durMs, double lo, double hi, double rate, double amp) {
        double phase = 0.0;
        fill(startMs, durMs, [&](double t, std::size_t) {
            const double f = lo + (hi - lo) * 0.5 * (1.0 + std::sin(kTwoPi * rate * t));
            phase += kTwoPi * f / m_rate;
            return amp * std::sin(phase);
        });
    }

    // Frequency-shift keyed data burst, as heard at the start of a signalled call.
    void fsk(double startMs, double durMs, double baud, double mark, double space, std::uint32_t seed,
             double amp) {
        std::uint32_t state = seed;
        int bit = 0;
        long lastSymbol = -1;
        double phase = 0.0;
        fill(startMs, durMs, [&](double t, std::size_t) {
            const long symbol = static_cast<long>(t * baud);
            if (symbol != lastSymbol) {
                lastSymbol = symbol;
                bit = static_cast<int>(next(state) >> 31);
            }
            phase += kTwoPi * (bit ? mark : space) / m_rate;
            return amp * std::sin(phase);
        });
    }

    // Low-passed noise shaped by a syllable envelope: an imitation of speech over a
    // radio or public-address channel, unintelligible by design.
    void babble(double startMs, double durMs, std::uint32_t seed, double amp) {
        std::uint32_t state = seed;
        double lp1 = 0.0, lp2 = 0.0;
        const double a = std::exp(-kTwoPi * 900.0 / m_rate);
        const double syllableHz = 3.5 + (seed % 7) * 0.25;
        fill(startMs, durMs, [&](double t, std::size_t) {
            const double white = static_cast<double>(next(state)) / 2147483648.0 - 1.0;
            lp1 = a * lp1 + (1.0 - a) * white;
            lp2 = a * lp2 + (1.0 - a) * lp1;
            const double env = std::max(0.0, std::sin(kTwoPi * syllableHz * t)) *
                               (0.6 + 0.4 * std::sin(kTwoPi * 0.7 * t + seed));
            const double voiced = 0.3 * std::sin(kTwoPi * (140.0 + 20.0 * std::sin(kTwoPi * 0.5 * t)) * t);
            return amp * env * (6.0 * lp2 + voiced);
        });
    }

    // Plain white noise, the squelch tail at the end of a radio transmission.
    void noise(double startMs, double durMs, std::uint32_t seed, double amp) {
        std::uint32_t state = seed;
        fill(startMs, durMs, [&](double, std::size_t) {
            return amp * (static_cast<double>(next(state)) / 2147483648.0 - 1.0);
        });
    }

private:
    static std::uint32_t next(std::uint32_t& state) {
        state = state * 1664525u + 1013904223u;
        return state;
    }

    template <typename F>
    void fill(double startMs, double durMs, F&& f) {
        const auto first = static_cast<std::size_t>(startMs * m_rate / 1000.0);
        const auto count = static_cast<std::size_t>(durMs * m_rate / 1000.0);
        const auto ramp = static_cast<std::size_t>(kRampMs * m_rate / 1000.0);
        for (std::size_t i = 0; i < count && first + i < m_s.size(); ++i) {
            double gain = 1.0;
            if (i < ramp)
                gain = static_cast<double>(i) / ramp;
            else if (count - i < ramp)
                gain = static_cast<double>(count - i) / ramp;
            const double t = static_cast<double>(i) / m_rate;
            m_s[first + i] += static_cast<float>(gain * f(t, i));
        }
    }

    double m_rate;
    std::vector<float> m_s;
};

// DTMF row and column frequencies of the codes 0-11 ("0"-"9", "*", "#").
struct DtmfPair {
    double row, column;
};
constexpr DtmfPair kDtmfPairs[kDtmfCodeCount] = {
    {941, 1336}, {697, 1209}, {697, 1336}, {697, 1477}, {770, 1209}, {770, 1336},
    {770, 1477}, {852, 1209}, {852, 1336}, {852, 1477}, {941, 1209}, {941, 1477},
};

void Compose(int id, Signal& s) {
    switch (id) {
        case 364:  // alert 0: high-low two tone
            for (int i = 0; i < 12; ++i)
                s.tone(i * 250.0, 250, (i % 2) ? 800 : 1000, 0, 0.35);
            break;
        case 365:  // alert 1: rising sweeps
            s.sweep(0, 1450, 600, 1400, 0.35);
            s.sweep(1500, 1450, 600, 1400, 0.35);
            break;
        case 366:  // alert 2: pulsed tone
            for (int i = 0; i < 6; ++i)
                s.tone(i * 250.0, 150, 1200, 0, 0.35);
            break;
        case 3:  // alert 5: three-step rising sequence
            for (int r = 0; r < 2; ++r)
                for (int i = 0; i < 3; ++i)
                    s.tone(r * 1800.0 + i * 330.0, 300, 900 + 300 * i, 0, 0.35);
            break;
        case 405:  // alert 6: double beep
            s.tone(0, 200, 1500, 0, 0.35);
            s.tone(300, 200, 1500, 0, 0.35);
            break;
        case 406:  // alert 3: slow warble
            s.warble(0, 4200, 500, 1000, 1.0, 0.35);
            break;
        case 407:  // alert 4: chord
            s.tone(0, 1000, 440, 660, 0.2);
            break;
        case 409:  // alert 7: falling sweeps
            s.sweep(0, 1550, 1600, 600, 0.35);
            s.sweep(1600, 1550, 1600, 600, 0.35);
            break;
        case 379:  // nothing selected: three low beeps
            for (int i = 0; i < 3; ++i)
                s.tone(i * 400.0, 200, 480, 0, 0.35);
            break;
        case 380:  // paging formats 11 and 31: five-tone sequence then a long tone
            for (int i = 0; i < 5; ++i)
                s.tone(i * 100.0, 100, 1060 + 140 * i, 0, 0.3);
            s.tone(700, 2000, 1750, 0, 0.3);
            break;
        case 381:  // transmit granted: short rising double beep
            s.tone(0, 100, 1000, 0, 0.35);
            s.tone(150, 100, 1300, 0, 0.35);
            break;
        case 382:  // marker-tone reminder
            s.tone(0, 150, 1400, 0, 0.35);
            break;
        case 383:  // intercom connect: chime, then a quiet open line
            s.tone(0, 400, 880, 0, 0.3);
            s.tone(450, 600, 660, 0, 0.3);
            s.noise(1200, 6500, 383, 0.01);
            break;
        case 384: {  // received radio traffic with squelch tails
            double t = 0;
            std::uint32_t seed = 384;
            for (double talk : {3200.0, 2400.0, 4100.0, 2800.0}) {
                s.noise(t, 60, seed, 0.08);
                s.babble(t + 60, talk, seed++, 0.3);
                s.noise(t + 60 + talk, 180, seed++, 0.12);
                t += talk + 2400;
            }
            break;
        }
        case 385:  // ringing: ring two seconds, then silence
            s.tone(0, 2000, 440, 480, 0.2);
            break;
        case 386: {  // voice phase of a manual page
            double t = 500;
            std::uint32_t seed = 386;
            while (t < 60000) {
                const double talk = 2500 + (seed % 5) * 600;
                s.babble(t, talk, seed++, 0.3);
                t += talk + 900;
            }
            break;
        }
        case 389:  // hold reminder: two beeps
            s.tone(0, 200, 800, 0, 0.35);
            s.tone(400, 200, 800, 0, 0.35);
            break;
        case 391:  // paging format 1: two-tone sequential
            s.tone(0, 1000, 1153.4, 0, 0.3);
            s.tone(1000, 3000, 1185.2, 0, 0.3);
            break;
        case 392:  // paging format 255: five tones and a tail
            for (int i = 0; i < 5; ++i)
                s.tone(i * 70.0, 70, 1981 - 120 * i, 0, 0.3);
            s.tone(400, 1400, 2200, 0, 0.3);
            break;
        case 393:  // paging formats 2-5: tone A and tone B
            s.tone(0, 1000, 1000, 0, 0.3);
            s.tone(1000, 1200, 1200, 0, 0.3);
            break;
        case 394:  // paging formats 6-9: DTMF-style sequence
            for (int i = 0; i < 6; ++i)
                s.tone(i * 250.0, 180, kDtmfPairs[i + 1].row, kDtmfPairs[i + 1].column, 0.2);
            break;
        case 395:  // paging format 12: single long tone
            s.tone(0, 3000, 1500, 0, 0.3);
            break;
        case 396:  // paging format 0: quick call
            s.tone(0, 1000, 349, 0, 0.3);
            s.tone(1000, 3000, 368.5, 0, 0.3);
            break;
        case 397:  // paging format 10: alternating pair
            for (int i = 0; i < 8; ++i)
                s.tone(i * 500.0, 500, (i % 2) ? 1600 : 1300, 0, 0.3);
            break;
        case 398:  // test tone
            s.tone(0, 3000, 1000, 0, 0.3);
            break;
        case 399:  // dial tone
            s.tone(0, 3000, 350, 440, 0.2);
            break;
        case 400:  // call waiting
            s.tone(0, 300, 440, 0, 0.3);
            break;
        case 401:  // alarm: hi-lo
            for (int i = 0; i < 6; ++i)
                s.tone(i * 500.0, 500, (i % 2) ? 800 : 1000, 0, 0.35);
            break;
        case 402:  // emergency: fast warble
            s.warble(0, 3000, 700, 1700, 4.0, 0.35);
            break;
        case 403:  // call start: signalling bursts
            s.fsk(0, 300, 1200, 1200, 1800, 403, 0.3);
            s.fsk(900, 300, 1200, 1200, 1800, 404, 0.3);
            break;
        case 994:  // refusal: low buzz
            s.tone(0, 350, 400, 1200, 0.25);
            break;
        default:
            if (id >= 367 && id <= 378) {
                // The digit of a DTMF WAVE id, sounding for the whole length.
                for (int code = 0; code < kDtmfCodeCount; ++code) {
                    if (DtmfWaveId(code) == id)
                        s.tone(0, s.lengthMs(), kDtmfPairs[code].row, kDtmfPairs[code].column, 0.25);
                }
            }
            break;
    }
}

}  // namespace

QByteArray SynthesizeSound(const SoundTableEntry& entry) {
    const std::uint32_t bytes = SoundDataSize(entry);
    const std::size_t frames = bytes / (entry.channels * 2u);
    Signal signal(entry.sampleRate, frames);
    Compose(entry.id, signal);

    QByteArray out(static_cast<qsizetype>(bytes), Qt::Uninitialized);
    char* p = out.data();
    for (float v : signal.samples()) {
        const auto sample =
            static_cast<std::int16_t>(std::lround(std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767.0));
        for (int c = 0; c < entry.channels; ++c, p += 2)
            qToLittleEndian(sample, p);
    }
    return out;
}

}  // namespace TavroDemoCOPSimulator
