/*
 * Maps WAVE resource ids to their format, length and use, and builds the matching WAVE images in
 * memory on demand. The constant table kSounds drives it: an id is looked up there, its entry
 * gives the sample format, the generated samples are wrapped in a RIFF image, and the result is
 * cached for later requests of the same id. That cache is the one piece of state that changes. The
 * DTMF helpers turn digit codes into ids of this table and into characters.
 */
#include "simulator/sound_table.h"

#include <QtCore/QtEndian>

#include <array>
#include <map>
#include <memory>

namespace TavroDemoCOPSimulator {

namespace {

// The array size must match the list: a shorter list would leave zeroed entries at the end, and
// FindSound would then return one of them for id 0. The ids rise down the table, but no lookup
// depends on that order.
constexpr std::array<SoundTableEntry, 43> kSounds{{
    {kWaveAlert5, 8000, 2, 3600, "alert manager: alert 5, looped"},
    {kWaveAlert0, 8000, 2, 3000, "alert manager: alert 0, looped"},
    {kWaveAlert1, 8000, 2, 3000, "alert manager: alert 1, looped"},
    {kWaveAlert2, 8000, 2, 3000, "alert manager: alert 2, looped"},
    {367, 8000, 2, 1130, "DTMF or key tone: digit 0, looped"},
    {368, 8000, 2, 1000, "DTMF or key tone: digit 1, looped"},
    {369, 8000, 2, 1000, "DTMF or key tone: digit 2, looped"},
    {370, 8000, 2, 1000, "DTMF or key tone: digit 3, looped"},
    {371, 8000, 2, 1000, "DTMF or key tone: digit 4, looped"},
    {372, 8000, 2, 1000, "DTMF or key tone: digit 5, looped"},
    {373, 8000, 2, 1000, "DTMF or key tone: digit 6, looped"},
    {374, 8000, 2, 1000, "DTMF or key tone: digit 7, looped"},
    {375, 8000, 2, 1000, "DTMF or key tone: digit 8, looped"},
    {376, 8000, 2, 1000, "DTMF or key tone: digit 9, looped"},
    {377, 8000, 2, 1168, "DTMF or key tone: #, looped"},
    {378, 8000, 2, 1329, "DTMF or key tone: *, looped"},
    {kWaveNothingSelected, 44100, 1, 5000, "prompt: common transmit with no channel selected, once"},
    {kWavePagingFormats11And31, 8000, 2, 5000, "manual paging: paging formats 11 and 31, once"},
    {kWaveGrantTone, 44100, 1, 301, "channel tone: transmit granted, once"},
    {kWaveReminderBeep, 44100, 1, 507, "prompt: marker-tone reminder beep, once"},
    {kWaveIntercomConnect, 44100, 1, 7816, "intercom: operator connects an idle intercom, once"},
    {kWaveCallReceived, 44100, 1, 21214, "channel receive: simulated call received, looped"},
    {kWaveRinging, 8000, 2, 5502, "telephone line or intercom: ringing, looped"},
    {kWaveVoicePhase, 11025, 1, 63786, "manual paging: voice phase of a manual page, once"},
    {kWaveHoldReminder, 8000, 2, 1638, "prompt: hold reminder every 12 s, once"},
    {kWavePagingFormat1, 8000, 2, 4000, "manual paging: paging format 1, once"},
    {kWavePagingFormat255, 8000, 2, 1867, "manual paging: paging format 255, once"},
    {kWavePagingFormats2To5, 8000, 2, 2200, "manual paging: paging formats 2-5, once"},
    {kWavePagingFormats6To9, 8000, 2, 1527, "manual paging: paging formats 6-9, once"},
    {kWavePagingFormat12, 8000, 2, 3000, "manual paging: paging format 12, once"},
    {kWavePagingFormat0, 8000, 2, 4000, "manual paging: paging format 0, once"},
    {kWavePagingFormat10, 8000, 2, 4000, "manual paging: paging format 10, once"},
    {kWaveNotPlayed, 8000, 2, 3000, "not played"},
    {kWaveDialTone, 8000, 2, 3000, "telephone line: dial tone, looped"},
    {kWaveCallWaiting, 8000, 2, 3000, "telephone line or intercom: call waiting, looped"},
    {kWaveAlarm, 8000, 2, 3000, "alarm: alarm active, looped"},
    {kWaveEmergency, 8000, 2, 3000, "emergency: emergency pending on an enabled channel, looped"},
    {kWaveCallStart, 8000, 2, 1997, "call: start of a simulated call sequence, once"},
    {kWaveAlert6, 8000, 2, 1500, "alert manager: alert 6, looped"},
    {kWaveAlert3, 8000, 2, 4200, "alert manager: alert 3, looped"},
    {kWaveAlert4, 8000, 2, 2333, "alert manager: alert 4, looped"},
    {kWaveAlert7, 44100, 1, 3203, "alert manager: alert 7, looped"},
    {kWaveRefusal, 44100, 1, 407, "prompt, channel tone, patch manager: refusal, once"},
}};

// Indexed by digit code. The last two break the numeric order because code 10 is * (wave 378) and
// code 11 is # (wave 377); kDtmfChars must keep the same order.
constexpr std::array<int, kDtmfCodeCount> kDtmfWaves{367, 368, 369, 370, 371, 372,
                                                     373, 374, 375, 376, 378, 377};
constexpr char kDtmfChars[] = "0123456789*#";

// Writes the low byte first whatever the byte order of the host, as RIFF fields require: 44100
// (0xAC44) becomes 44 AC.
void AppendLe16(QByteArray& out, std::uint16_t v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void AppendLe32(QByteArray& out, std::uint32_t v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

}  // namespace

std::span<const SoundTableEntry> SoundTable() {
    return kSounds;
}

const SoundTableEntry* FindSound(int id) {
    for (const SoundTableEntry& e : kSounds) {
        if (e.id == id)
            return &e;
    }
    return nullptr;
}

WaveFormat SoundFormat(const SoundTableEntry& entry) {
    WaveFormat f;
    f.formatTag = kWaveFormatPcm;
    f.channels = entry.channels;
    f.samplesPerSec = entry.sampleRate;
    f.bitsPerSample = 16;
    // A frame holds one 2-byte sample per channel, so stereo at 8000 Hz gives 4 bytes per frame
    // and, on the next line, 32000 bytes per second.
    f.blockAlign = static_cast<std::uint16_t>(entry.channels * 2);
    f.avgBytesPerSec = entry.sampleRate * f.blockAlign;
    return f;
}

std::uint32_t SoundDataSize(const SoundTableEntry& entry) {
    // Adding 500 rounds to the nearest frame: 301 ms at 44100 Hz is 13274.1 frames, so 13274 are
    // kept, 26548 bytes in mono. The product is 64-bit because at 44100 Hz it would overflow 32
    // bits beyond about 97 seconds.
    const std::uint64_t frames = (std::uint64_t{entry.lengthMs} * entry.sampleRate + 500) / 1000;
    return static_cast<std::uint32_t>(frames * entry.channels * 2);
}

const QByteArray* WaveResource(int id) {
    // Generated once per id; the images never move or change afterwards, so
    // players may point into them.
    static std::map<int, std::unique_ptr<const QByteArray>> images;
    // Unknown ids leave before the map is touched, so the cache holds table sounds only.
    const SoundTableEntry* entry = FindSound(id);
    if (!entry)
        return nullptr;
    auto it = images.find(id);
    if (it == images.end()) {
        // The image is finished before it is inserted, so a failure while generating leaves no
        // empty entry behind.
        auto image =
            std::make_unique<const QByteArray>(BuildWaveImage(SoundFormat(*entry), SynthesizeSound(*entry)));
        it = images.emplace(id, std::move(image)).first;
    }
    return it->second.get();
}

QByteArray BuildWaveImage(const WaveFormat& format, const QByteArray& samples) {
    const auto dataSize = static_cast<std::uint32_t>(samples.size());
    // RIFF chunks start on even offsets, so odd data gets one extra byte. With 3 bytes of samples
    // the RIFF size is 40 and the whole image 48 bytes.
    const std::uint32_t pad = dataSize & 1u;
    QByteArray out;
    out.reserve(44 + samples.size() + pad);
    out.append("RIFF", 4);
    AppendLe32(out, 4 + (8 + 16) + (8 + dataSize + pad));
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    AppendLe32(out, 16);
    AppendLe16(out, format.formatTag);
    AppendLe16(out, format.channels);
    AppendLe32(out, format.samplesPerSec);
    AppendLe32(out, format.avgBytesPerSec);
    AppendLe16(out, format.blockAlign);
    AppendLe16(out, format.bitsPerSample);
    out.append("data", 4);
    // The chunk's own size leaves out the pad byte, although the RIFF size above counts it.
    AppendLe32(out, dataSize);
    out.append(samples);
    if (pad)
        out.append('\0');
    return out;
}

int DtmfWaveId(int code) {
    // The pause code 12 and anything else outside 0-11 gives -1, which is no id in the table.
    return code >= 0 && code < kDtmfCodeCount ? kDtmfWaves[static_cast<std::size_t>(code)] : -1;
}

char DtmfCharacter(int code) {
    return code >= 0 && code < kDtmfCodeCount ? kDtmfChars[code] : '\0';
}

}  // namespace TavroDemoCOPSimulator
