#pragma once
// The simulator's sounds: every WAVE resource id with its format and length, and
// the WAVE images themselves, generated in code on first use and kept for the
// life of the process (like resources locked in the program image).

#include "simulator/sound_output.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <span>

namespace TavroDemoCOPSimulator {

// The WAVE resources by what they sound (the DTMF digits by DtmfWaveId).
enum WaveId : int {
    kWaveAlert5 = 3,
    kWaveAlert0 = 364,
    kWaveAlert1 = 365,
    kWaveAlert2 = 366,
    kWaveNothingSelected = 379,
    kWavePagingFormats11And31 = 380,
    kWaveGrantTone = 381,
    kWaveReminderBeep = 382,
    kWaveIntercomConnect = 383,
    kWaveCallReceived = 384,
    kWaveRinging = 385,
    kWaveVoicePhase = 386,
    kWaveHoldReminder = 389,
    kWavePagingFormat1 = 391,
    kWavePagingFormat255 = 392,
    kWavePagingFormats2To5 = 393,
    kWavePagingFormats6To9 = 394,
    kWavePagingFormat12 = 395,
    kWavePagingFormat0 = 396,
    kWavePagingFormat10 = 397,
    kWaveNotPlayed = 398,
    kWaveDialTone = 399,
    kWaveCallWaiting = 400,
    kWaveAlarm = 401,
    kWaveEmergency = 402,
    kWaveCallStart = 403,
    kWaveAlert6 = 405,
    kWaveAlert3 = 406,
    kWaveAlert4 = 407,
    kWaveAlert7 = 409,
    kWaveRefusal = 994,
};

struct SoundTableEntry {
    int id;
    std::uint32_t sampleRate;
    std::uint16_t channels;  // 16-bit PCM, 1 or 2 channels
    std::uint32_t lengthMs;
    const char* use;  // what plays it, for people reading the table
};

std::span<const SoundTableEntry> SoundTable();
// The entry of a resource id; nullptr for an id that is not a sound.
const SoundTableEntry* FindSound(int id);

// The sample format of an entry: PCM, 16 bits.
WaveFormat SoundFormat(const SoundTableEntry& entry);
// Bytes of sample data of an entry: whole frames for its length.
std::uint32_t SoundDataSize(const SoundTableEntry& entry);

// The WAVE image of a resource id; nullptr when there is none. The image lives
// until the process ends. User-interface thread only.
const QByteArray* WaveResource(int id);

// A RIFF/WAVE image: "fmt " chunk of 16 bytes, then the "data" chunk.
QByteArray BuildWaveImage(const WaveFormat& format, const QByteArray& samples);

// The sample data of a sound, generated from its recipe (no recording anywhere).
QByteArray SynthesizeSound(const SoundTableEntry& entry);

// DTMF digit codes: 0-9 the digits, 10 "*", 11 "#"; 12 pause; 13-15 nothing.
inline constexpr int kDtmfCodeCount = 12;
inline constexpr int kDtmfPauseCode = 12;
// The WAVE id of a digit code 0-11, or -1.
int DtmfWaveId(int code);
// The character of a digit code 0-11, or a null QChar.
char DtmfCharacter(int code);

}  // namespace TavroDemoCOPSimulator
