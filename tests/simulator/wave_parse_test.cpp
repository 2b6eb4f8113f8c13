/*
 * Builds small WAVE images in memory and checks what ParseWave accepts, rejects and hands back for
 * each. The byte helpers nest: little-endian numbers make up chunks, and chunks go into a RIFF
 * wrapper whose declared sizes can be made to disagree with the bytes present. A table pairs each
 * image with its expected result, and one test walks that table. A second test follows a format
 * without a sample size on to the playability check.
 */
#include "simulator/direct_sound.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QtEndian>

#include <optional>
#include <string>
#include <vector>

using namespace TavroDemoCOPSimulator;

namespace {

QByteArray Le32(std::uint32_t v) {
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

QByteArray Le16(std::uint16_t v) {
    char b[2];
    qToLittleEndian(v, b);
    return QByteArray(b, 2);
}

// A chunk: id, size (the real length unless given) and data, padded when asked.
QByteArray Chunk(const char* id, const QByteArray& data, std::optional<std::uint32_t> size = {},
                 bool pad = true) {
    // A given size changes only the size field; the data and the padding below still follow the
    // real length, which is how a chunk comes to claim more than it holds.
    QByteArray out = QByteArray(id, 4) + Le32(size.value_or(static_cast<std::uint32_t>(data.size()))) + data;
    if (pad && (data.size() & 1))
        out.append('\0');
    return out;
}

QByteArray Fmt(std::uint16_t channels, int length = 16) {
    // Always 16-bit PCM at 8000 Hz: two channels give 32000 bytes per second and a block of 4. The
    // sample size is the last two bytes, so a length of 14 drops just that, and 12 drops the block
    // size too.
    QByteArray f =
        Le16(1) + Le16(channels) + Le32(8000) + Le32(8000 * 2 * channels) + Le16(2 * channels) + Le16(16);
    return f.left(length);
}

// RIFF header with the real size unless given, then the chunks.
QByteArray Riff(const QByteArray& chunks, std::optional<std::uint32_t> size = {}) {
    // The 4 counts the "WAVE" tag, which the RIFF size covers along with the chunks but not the 8
    // bytes before it.
    return "RIFF" + Le32(size.value_or(static_cast<std::uint32_t>(4 + chunks.size()))) + "WAVE" + chunks;
}

// Every accepted case must carry exactly these bytes, since the test compares the parsed samples
// with them. They all differ, so a shifted start shows.
const QByteArray kSamples("\x01\x02\x03\x04\x05\x06\x07\x08", 8);

struct ParseCase {
    std::string name;
    QByteArray image;
    bool ok;
    // This and the fields below stay at zero in rejected cases, where they are not compared.
    std::uint16_t channels = 0;  // of the format used
    int dataOffset = 0;          // of the samples in the image
    std::uint32_t dataSize = 0;
};

std::vector<ParseCase> Cases() {
    const QByteArray fmt2 = Chunk("fmt ", Fmt(2));
    const QByteArray data = Chunk("data", kSamples);
    const QByteArray list3 = Chunk("LIST", QByteArray("abc"));  // odd size, one pad byte
    std::vector<ParseCase> c;
    // Offsets are written as sums: 12 for the RIFF header, 24 for the fmt chunk (8 + 16) and 8 for
    // the data header, so the samples start at 44.
    c.push_back({"plain", Riff(fmt2 + data), true, 2, 12 + 24 + 8, 8});
    c.push_back({"short fmt chunk", Riff(Chunk("fmt ", Fmt(2, 12)) + data), false});
    c.push_back({"fmt chunk of 14 bytes has no sample size", Riff(Chunk("fmt ", Fmt(1, 14)) + data), true, 1,
                 12 + 22 + 8, 8});
    c.push_back({"data before fmt", Riff(data + fmt2), true, 2, 12 + 8, 8});
    c.push_back({"empty data before fmt and none after", Riff(Chunk("data", {}) + fmt2), false});
    // The empty data chunk takes 8 bytes and is passed over, so the samples start at 12 + 8 + 24 +
    // 8 = 52.
    c.push_back({"empty data before fmt, data after", Riff(Chunk("data", {}) + fmt2 + data), true, 2,
                 12 + 8 + 24 + 8, 8});
    c.push_back({"odd chunk padded to even", Riff(list3 + fmt2 + data), true, 2, 12 + 12 + 24 + 8, 8});
    // The second format is mono, so an expected count of 2 shows that the first one was kept.
    c.push_back(
        {"second fmt is skipped", Riff(fmt2 + Chunk("fmt ", Fmt(1)) + data), true, 2, 12 + 24 + 24 + 8, 8});
    c.push_back({"short second fmt is skipped", Riff(fmt2 + Chunk("fmt ", Fmt(1, 4)) + data), true, 2,
                 12 + 24 + 12 + 8, 8});
    c.push_back({"no data chunk", Riff(fmt2 + list3), false});
    c.push_back({"no fmt chunk", Riff(data), false});
    c.push_back({"data size beyond the image", Riff(fmt2 + Chunk("data", kSamples, 4096)), false});
    // The samples would start at 44, and 44 + 0xFFFFFFFF wraps to 43 in 32 bits, which would pass
    // a plain end check.
    c.push_back({"data size overflows", Riff(fmt2 + Chunk("data", kSamples, 0xFFFFFFFFu)), false});
    c.push_back(
        {"RIFF size beyond the image, chunks whole", Riff(fmt2 + data, 1 << 20), true, 2, 12 + 24 + 8, 8});
    c.push_back(
        {"RIFF size beyond the image, data cut short", Riff(fmt2 + data).left(12 + 24 + 8 + 4), false});
    c.push_back({"RIFF size beyond the image, header cut short",
                 Riff(list3 + fmt2 + data, 1000).left(12 + 12 + 24 + 4), false});
    c.push_back({"fmt chunk cut short by the image", Riff(Chunk("fmt ", Fmt(2))).left(12 + 8 + 10), false});
    c.push_back(
        {"unknown chunk size beyond the image", Riff(Chunk("LIST", "x", 0x7FFFFFF0u) + fmt2 + data), false});
    // A RIFF size of 28 ends at byte 36, exactly where the data chunk starts, so that chunk is
    // outside.
    c.push_back({"data after the RIFF size", Riff(fmt2 + data, 4 + 24), false});
    // Here the end is byte 38, two bytes into the data header; a chunk that starts before the end
    // still counts.
    c.push_back(
        {"RIFF size ends inside a chunk header", Riff(fmt2 + data, 4 + 24 + 2), true, 2, 12 + 24 + 8, 8});
    c.push_back({"not RIFF", "RIFX" + Riff(fmt2 + data).mid(4), false});
    c.push_back({"not WAVE", Riff(fmt2 + data).replace(8, 4, "AVI "), false});
    // The length is explicit because the literal holds zero bytes; 11 is one short of the 12-byte
    // header.
    c.push_back({"shorter than a header", QByteArray("RIFF\x04\0\0\0WAV", 11), false});
    c.push_back({"empty", QByteArray(), false});
    return c;
}

}  // namespace

TEST(ParseWave, ReadsOnlyWithinTheImageWhateverItsSizesClaim) {
    for (const ParseCase& tc : Cases()) {
        SCOPED_TRACE(tc.name);
        // An exact-size copy, so that a read past the end is caught by the sanitizers.
        std::vector<char> exact(tc.image.begin(), tc.image.end());
        // fromRawData does not copy, so exact must outlive image and wave.samples.
        const QByteArray image = QByteArray::fromRawData(exact.data(), static_cast<qsizetype>(exact.size()));

        ParsedWave wave;
        // A value no case expects, so a failed parse has to clear it to pass the check for 0.
        wave.dataSize = 77;
        const bool ok = CDirectSound::ParseWave(image, &wave);
        ASSERT_EQ(ok, tc.ok);
        if (!ok) {
            EXPECT_EQ(wave.samples, nullptr);
            EXPECT_EQ(wave.dataSize, 0u);
            continue;
        }
        EXPECT_EQ(wave.format.channels, tc.channels);
        EXPECT_EQ(wave.format.samplesPerSec, 8000u);
        // Holds only if samples points into the image itself rather than to a copy.
        EXPECT_EQ(wave.samples - image.constData(), tc.dataOffset);
        EXPECT_EQ(wave.dataSize, tc.dataSize);
        EXPECT_EQ(QByteArray(wave.samples, wave.dataSize), kSamples);
    }
}

// The block size, in bytes 12 and 13 of the format, survives the cut to 14, while the sample size
// reads as zero. Parsing therefore succeeds, and it is IsPlayablePcm that must refuse the format.
TEST(ParseWave, FormatChunkOfFourteenBytesLeavesTheSampleSizeZeroAndCannotBePlayed) {
    const QByteArray image = Riff(Chunk("fmt ", Fmt(1, 14)) + Chunk("data", kSamples));
    ParsedWave wave;
    ASSERT_TRUE(CDirectSound::ParseWave(image, &wave));
    EXPECT_EQ(wave.format.blockAlign, 2);
    EXPECT_EQ(wave.format.bitsPerSample, 0);
    EXPECT_FALSE(IsPlayablePcm(wave.format, wave.dataSize));
}
