// The activity log's daily-file writer on an arbitrary existing file (odd
// length, no byte-order mark, broken UTF-16) with arbitrary entries: it never
// fails, and the bytes that were there stay the file's start.
//
// Input: byte 0 the number of entries (0-7); then per entry a length byte and
// that many bytes of channel name (UTF-16, odd bytes dropped), a byte of
// caller-ID value, and two bytes of seconds; the rest is the existing file.

#include "logs/actlog_file.h"
#include "logs/daily_file_writer.h"
#include "tests/fuzz/fuzz_files.h"

#include <QtCore/QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const QDate kDay(2026, 3, 7);

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    int Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    QString Utf16(std::size_t bytes) {
        QString text;
        for (std::size_t i = 0; i + 1 < bytes && m_at + 1 < m_size; i += 2, m_at += 2)
            text += QChar(char16_t(m_data[m_at] | m_data[m_at + 1] << 8));
        return text;
    }
    QByteArray Rest() const {
        return m_at < m_size
                   ? QByteArray(reinterpret_cast<const char*>(m_data + m_at), qsizetype(m_size - m_at))
                   : QByteArray();
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader input(data, size);
    const int count = input.Byte() & 7;
    std::vector<ActLogCallInfo> entries;
    for (int i = 0; i < count; ++i) {
        ActLogCallInfo entry;
        entry.m_csChannelName = input.Utf16(std::size_t(input.Byte() & 63));
        entry.m_csCallerId = QString::number(input.Byte());
        const int seconds = input.Byte() << 8 | input.Byte();
        entry.m_timeOn = QDateTime(kDay, QTime(0, 0)).addSecs(seconds);
        if (seconds & 1)
            entry.m_timeOff = entry.m_timeOn.addSecs(3);
        entries.push_back(entry);
    }
    const QByteArray old = input.Rest();
    fuzzfiles::Write("20260307.ALG", reinterpret_cast<const std::uint8_t*>(old.constData()),
                     std::size_t(old.size()));

    DailyFileWriter::Options options;
    options.folder = [] { return fuzzfiles::Folder().path(); };
    options.extension = QStringLiteral(".ALG");
    options.header = FormatAlgHeader;
    DailyFileWriter writer(options);
    for (const ActLogCallInfo& entry : entries)
        writer.Queue({kDay, FormatAlgLine(entry)});
    writer.WriteNow();

    QFile file(fuzzfiles::Path("20260307.ALG"));
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    const QByteArray now = file.readAll();
    if (!now.startsWith(old))
        std::abort();
    if (!entries.empty() && now.size() <= old.size())
        std::abort();  // every entry adds a line
    return 0;
}
