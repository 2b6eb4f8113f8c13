/*
 * Turns a WAVE image in memory into a filled device buffer and plays it. Create opens the device
 * if needed, stores the image, has ParseWave find the format and samples, then makes and fills a
 * new buffer on which Play and Stop act. The device and the player count are shared by all
 * CDirectSound objects, while each object owns one buffer at a time. m_samples points into
 * m_image, so the two must be replaced together.
 */
#include "simulator/direct_sound.h"

#include "foundation/syserrx.h"
#include "simulator/sound_table.h"

#include <QtCore/QtEndian>

#include <algorithm>
#include <cstring>

namespace TavroDemoCOPSimulator {

namespace {
std::unique_ptr<SoundOutput> g_device;
int g_playerCount = 0;
bool g_reportedNoDevice = false;

std::uint32_t Le32(const char* p) {
    return qFromLittleEndian<std::uint32_t>(p);
}
std::uint16_t Le16(const char* p) {
    return qFromLittleEndian<std::uint16_t>(p);
}

constexpr std::uint32_t kMinFormatBytes = 14;  // up to and including the block size
constexpr std::uint32_t kFullFormatBytes = 18;
}  // namespace

CDirectSound::CDirectSound() {
    ++g_playerCount;
}

CDirectSound::~CDirectSound() {
    // The buffer goes first: as a member it would otherwise be destroyed after this body, when the
    // device may already be closed.
    m_buffer.reset();
    if (--g_playerCount == 0)
        g_device.reset();
}

int CDirectSound::PlayerCount() {
    return g_playerCount;
}

bool CDirectSound::HasDevice() {
    return g_device != nullptr;
}

bool CDirectSound::LoadResource(int id) {
    const QByteArray* image = WaveResource(id);
    if (!image)
        return false;
    return Create(*image);
}

bool CDirectSound::Create(const QByteArray& image) {
    if (!g_device) {
        g_device = OpenSoundOutput();
        if (!g_device) {
            if (!g_reportedNoDevice) {
                // Logged once, not at every load; the flag is cleared when a device opens, so a
                // later failure to open one is reported again.
                g_reportedNoDevice = true;
                TAVRO_LOG(
                    QStringLiteral("No sound output device is available; the simulator plays no sound."));
            }
            return false;
        }
        g_reportedNoDevice = false;
    }

    // Stored before parsing because m_samples must point into the array the player itself holds.
    // If parsing fails, m_samples becomes null and IsReady gives false, but the old buffer stays
    // within reach of Stop.
    m_image = image;
    ParsedWave wave;
    const bool parsed = ParseWave(m_image, &wave);
    m_format = wave.format;
    m_samples = wave.samples;
    m_dataSize = wave.dataSize;
    if (!parsed)
        return false;

    m_buffer.reset();
    if (!CreateBuffer())
        return false;
    return FillBuffer();
}

bool CDirectSound::ParseWave(const QByteArray& image, ParsedWave* wave) {
    *wave = ParsedWave{};
    const char* base = image.constData();
    const auto imageSize = static_cast<std::uint64_t>(image.size());
    if (imageSize < 12 || std::memcmp(base, "RIFF", 4) != 0 || std::memcmp(base + 8, "WAVE", 4) != 0)
        return false;

    // The walk ends at the RIFF size or at the end of the image, whichever comes first.
    const std::uint64_t end = std::min<std::uint64_t>(8ull + Le32(base + 4), imageSize);
    WaveFormat fmt;
    bool haveFormat = false;
    const char* samples = nullptr;
    std::uint32_t dataSize = 0;

    // Positions are 64-bit, so adding a 32-bit chunk size cannot overflow. Format and data may
    // come in either order: whichever completes the pair returns, and other chunks are skipped.
    for (std::uint64_t pos = 12; pos < end;) {
        if (pos + 8 > imageSize)
            return false;  // a chunk header cut off by the end of the image
        const char* id = base + pos;
        const std::uint32_t size = Le32(base + pos + 4);
        const std::uint64_t dataPos = pos + 8;
        const bool fits = dataPos + size <= imageSize;

        if (std::memcmp(id, "fmt ", 4) == 0 && !haveFormat) {
            if (size < kMinFormatBytes || !fits)
                return false;
            const char* f = base + dataPos;
            fmt.formatTag = Le16(f);
            fmt.channels = Le16(f + 2);
            fmt.samplesPerSec = Le32(f + 4);
            fmt.avgBytesPerSec = Le32(f + 8);
            fmt.blockAlign = Le16(f + 12);
            // A format chunk of 14 bytes leaves bitsPerSample and extraSize at their WaveFormat
            // defaults.
            if (size >= 16)
                fmt.bitsPerSample = Le16(f + 14);
            if (size >= kFullFormatBytes)
                fmt.extraSize = Le16(f + 16);
            haveFormat = true;
            if (samples && dataSize != 0) {
                wave->format = fmt;
                wave->samples = samples;
                wave->dataSize = dataSize;
                return true;
            }
        } else if (std::memcmp(id, "data", 4) == 0) {
            if (!fits)
                return false;  // sample data beyond the end of the image
            samples = base + dataPos;
            dataSize = size;
            if (haveFormat) {
                wave->format = fmt;
                wave->samples = samples;
                wave->dataSize = dataSize;
                return true;
            }
        }
        // Chunks start at even offsets, so an odd size is followed by a pad byte: 5 bytes of data
        // at offset 20 put the next header at 26.
        pos = dataPos + size + (size & 1u);
    }
    return false;
}

bool CDirectSound::CreateBuffer() {
    m_buffer = g_device ? g_device->CreateBuffer(m_format, m_dataSize) : nullptr;
    return m_buffer != nullptr;
}

bool CDirectSound::FillBuffer() {
    if (!m_buffer)
        return false;
    char* data = nullptr;
    std::uint32_t size = 0;
    SoundResult locked = m_buffer->Lock(&data, &size);
    if (locked == SoundResult::BufferLost) {
        m_buffer->Restore();
        locked = m_buffer->Lock(&data, &size);
    }
    if (locked != SoundResult::Ok)
        return false;
    // The smaller size wins, so neither the locked area nor the samples are overrun.
    std::memcpy(data, m_samples, std::min(size, m_dataSize));
    return m_buffer->Unlock();
}

void CDirectSound::Play(std::uint32_t offset, bool loop) {
    // A load makes a new buffer, so the remembered volume has to be set on it again.
    SetVolume(m_volume);
    if (!IsReady())
        return;
    const std::uint32_t position = std::min(offset, m_dataSize);
    if (m_buffer->Play(position, loop) == SoundResult::BufferLost) {
        // A lost buffer needs its samples back before the second attempt.
        FillBuffer();
        m_buffer->Play(position, loop);
    }
    // Stays 1 until Stop, even after a sound played once has run out.
    m_playing = 1;
}

void CDirectSound::Stop() {
    // A buffer left over from a failed load is stopped too, so that a looped
    // sound can always be silenced.
    if (m_buffer)
        m_buffer->Stop();
    m_playing = 0;
}

void CDirectSound::PlayResource(int id, bool loop) {
    // Stopping first means that a failed load leaves silence, not the previous sound.
    Stop();
    if (LoadResource(id))
        Play(0, loop);
}

void CDirectSound::SetVolume(int hundredthsDb) {
    m_volume = hundredthsDb;
    if (m_buffer)
        m_buffer->SetVolume(hundredthsDb);
}

bool CDirectSound::IsReady() const {
    return g_device && m_buffer && m_samples && m_dataSize != 0;
}

}  // namespace TavroDemoCOPSimulator
