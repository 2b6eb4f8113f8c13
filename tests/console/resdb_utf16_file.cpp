/*
 * Stores text lines as UTF-16 little-endian: the writer encodes and flushes on each call, while
 * the reader decodes the whole file at construction and then hands out line by line.
 */
#include "tests/console/resdb_utf16_file.h"

#include "tests/support/test_support.h"

namespace resdbtest {

Utf16Writer::Utf16Writer(const QString& path) : m_file(path) {
    m_file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void Utf16Writer::WriteString(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            // A CR LF pair counts as one break; a lone CR or LF becomes CR LF too.
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += u"\r\n";
        } else {
            out += text[i];
        }
    }
    if (!out.endsWith(u'\n'))
        out += u"\r\n";
    QByteArray bytes;
    // Only the first write gets the byte-order mark.
    if (m_file.pos() == 0)
        bytes.append("\xFF\xFE", 2);
    for (QChar c : out) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    m_file.write(bytes);
    m_file.flush();
}

Utf16Reader::Utf16Reader(const QString& path) {
    const QByteArray bytes = testsupport::readFile(path);
    // Skips the two bytes of the mark unchecked and drops an odd last byte.
    for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
        m_text += QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                              (static_cast<unsigned char>(bytes[i + 1]) << 8)));
}

bool Utf16Reader::ReadString(QString& line) {
    line.clear();
    if (m_pos >= m_text.size())
        return false;
    qsizetype end = m_text.indexOf(u"\r\n", m_pos);
    if (end < 0)
        end = m_text.size();
    line = m_text.mid(m_pos, end - m_pos);
    // May pass the end of the text, which the next call's size test allows for.
    m_pos = end + 2;
    return true;
}

}  // namespace resdbtest
