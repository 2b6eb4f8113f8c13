#include "foundation/stdiofileex.h"

#include <QtCore/QFile>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <string>

namespace {

constexpr char16_t kCR = u'\r';
constexpr char16_t kLF = u'\n';

bool isLineEnd(char16_t c) {
    return c == kCR || c == kLF;
}

}  // namespace

CStdioFileEx::~CStdioFileEx() {
    Close();
}

bool CStdioFileEx::Close() {
    m_hasPutBack = false;
    if (!m_file)
        return true;
    // fclose writes what the buffer still holds: a full disk shows here.
    const bool flushed = std::fclose(m_file) == 0;
    m_file = nullptr;
    return flushed;
}

bool CStdioFileEx::DetectUnicodeBom(const QString& path) {
    std::FILE* probe = std::fopen(QFile::encodeName(path).constData(), "rbe");
    if (probe) {
        unsigned char bytes[2];
        if (std::fread(bytes, 1, 2, probe) == 2) {
            const unsigned value = unsigned(bytes[0]) | (unsigned(bytes[1]) << 8);
            if (value == 0xFEFF) {
                m_unicodeRead = true;
            } else if (value == 0xFFFE) {
                m_unicodeRead = true;
                m_byteSwap = true;
            }
        }
        std::fclose(probe);
    }
    return m_unicodeRead;
}

void CStdioFileEx::AdjustOpenFlags(const QString& path, unsigned* flags) {
    m_unicodeRead = m_unicodeWrite = m_byteSwap = false;
    const bool text = (*flags & typeText) || !(*flags & typeBinary);
    if (text && !(*flags & modeCreate) && !(*flags & modeWrite) && DetectUnicodeBom(path))
        *flags = (*flags & ~unsigned(typeText)) | typeBinary;
    if (*flags & modeWriteUnicode) {
        m_unicodeWrite = true;
        *flags = (*flags & ~unsigned(typeText)) | typeBinary;
    }
}

bool CStdioFileEx::Open(const QString& path, unsigned flags, QString* error) {
    Close();
    AdjustOpenFlags(path, &flags);
    // The framework's default file type is text.
    m_text = !(flags & typeBinary);

    int access = O_RDONLY;
    const char* mode = "rb";
    if (flags & modeReadWrite) {
        access = O_RDWR;
        mode = "r+b";
    } else if (flags & modeWrite) {
        access = O_WRONLY;
        mode = "wb";
    }
    if (flags & modeCreate) {
        access |= O_CREAT;
        if (!(flags & modeNoTruncate))
            access |= O_TRUNC;
    }
    // A file it creates is its owner's only, as the console's folders are.
    const int fd = ::open(QFile::encodeName(path).constData(), access | O_CLOEXEC, 0600);
    if (fd >= 0) {
        m_file = ::fdopen(fd, mode);
        if (!m_file)
            ::close(fd);
    }
    if (!m_file) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    m_atStart = true;
    return true;
}

void CStdioFileEx::PutBackWide(char16_t ch, int bytes) {
    m_hasPutBack = true;
    m_putBack = ch;
    m_putBackBytes = bytes;
}

void CStdioFileEx::DropPutBack() {
    if (!m_hasPutBack)
        return;
    m_hasPutBack = false;
    std::fseek(m_file, -long(m_putBackBytes), SEEK_CUR);
}

std::int64_t CStdioFileEx::GetPosition() const {
    if (!m_file)
        return -1;
    return std::int64_t(std::ftell(m_file)) - (m_hasPutBack ? m_putBackBytes : 0);
}

bool CStdioFileEx::Seek(std::int64_t position) {
    m_hasPutBack = false;
    if (!m_file || std::fseek(m_file, long(position), SEEK_SET) != 0)
        return false;
    m_atStart = position == 0;
    return true;
}

std::int64_t CStdioFileEx::SeekToEnd() {
    m_hasPutBack = false;
    m_atStart = false;
    if (!m_file || std::fseek(m_file, 0, SEEK_END) != 0)
        return -1;
    return GetPosition();
}

bool CStdioFileEx::SetLength(std::int64_t length) {
    if (!m_file || std::fflush(m_file) != 0)
        return false;
    return ::ftruncate(::fileno(m_file), off_t(length)) == 0;
}

std::int64_t CStdioFileEx::GetLength() const {
    if (!m_file)
        return -1;
    const long here = std::ftell(m_file);
    std::fseek(m_file, 0, SEEK_END);
    const long end = std::ftell(m_file);
    std::fseek(m_file, here, SEEK_SET);
    return end;
}

bool CStdioFileEx::WriteString(const QString& text) {
    if (!m_file)
        return false;
    DropPutBack();
    m_atStart = false;
    if (m_unicodeWrite)
        return WriteWideString(text);
    QByteArray bytes;
    bytes.reserve(text.size() + 8);
    for (QChar c : text) {
        if (c.unicode() > 255)
            return false;
        if (m_text && c == QLatin1Char('\n'))
            bytes.append('\r');
        bytes.append(char(c.unicode()));
    }
    return std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), m_file) == std::size_t(bytes.size());
}

bool CStdioFileEx::WriteWideString(const QString& text) {
    std::u16string out;
    out.reserve(std::size_t(text.size()) + 4);
    if (std::ftell(m_file) == 0)
        out.push_back(u'\xFEFF');
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == kCR) {
            out.append(u"\r\n");
            if (i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == kLF) {
            out.append(u"\r\n");
        } else {
            out.push_back(c);
        }
    }
    if (n == 0 || !isLineEnd(text.at(n - 1).unicode()))
        out.append(u"\r\n");
    QByteArray bytes;
    bytes.reserve(qsizetype(out.size() * 2));
    for (char16_t c : out) {
        bytes.append(char(c & 0xFF));
        bytes.append(char(c >> 8));
    }
    return std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), m_file) == std::size_t(bytes.size());
}

bool CStdioFileEx::ReadWideChar(char16_t* ch) {
    m_atStart = false;
    if (m_hasPutBack) {
        m_hasPutBack = false;
        *ch = m_putBack;
        m_lastWideBytes = m_putBackBytes;
        return true;
    }
    // Byte by byte from the stream's buffer: a read call per character costs
    // many times more than the character.
    const int low = getc_unlocked(m_file);
    if (low == EOF)
        return false;
    const int high = getc_unlocked(m_file);
    m_lastWideBytes = high == EOF ? 1 : 2;
    // A single last byte stands in the low byte of the unit read, which a swap
    // then moves up.
    const char16_t value = char16_t(low | ((high == EOF ? 0 : high) << 8));
    *ch = m_byteSwap ? char16_t((value >> 8) | (value << 8)) : value;
    return true;
}

char16_t CStdioFileEx::SkipByteOrderMark() {
    if (!m_file || !m_atStart)
        return 0;
    char16_t ch = 0;
    return ReadWideChar(&ch) ? ch : 0;
}

bool CStdioFileEx::ReadString(QString& text) {
    if (!m_file)
        return false;
    return m_unicodeRead ? ReadWideLine(text) : ReadTextLine(text);
}

char16_t* CStdioFileEx::ReadString(char16_t* buffer, unsigned size) {
    if (!m_file)
        return nullptr;
    return m_unicodeRead ? ReadWideLine(buffer, size) : ReadTextLine(buffer, size);
}

bool CStdioFileEx::ReadWideLine(QString& text) {
    bool readAny = SkipByteOrderMark() != 0;
    // The line is gathered in a plain buffer and handed over once.
    std::u16string line;
    char16_t c = 0;
    bool ended = false;
    while (ReadWideChar(&c)) {
        readAny = true;
        if (isLineEnd(c)) {
            char16_t next = 0;
            if (ReadWideChar(&next) && !(isLineEnd(next) && next != c))
                PutBackWide(next, m_lastWideBytes);
            ended = true;
            break;
        }
        line.push_back(c);
    }
    text = QString(reinterpret_cast<const QChar*>(line.data()), qsizetype(line.size()));
    return ended || readAny;
}

char16_t* CStdioFileEx::ReadWideLine(char16_t* buffer, unsigned size) {
    if (!buffer || size < 2)
        return buffer;
    bool readAny = SkipByteOrderMark() != 0;
    unsigned stored = 0;
    char16_t c = 0;
    for (;;) {
        if (!ReadWideChar(&c))
            break;
        readAny = true;
        if (isLineEnd(c)) {
            char16_t next = 0;
            if (ReadWideChar(&next) && !(isLineEnd(next) && next != c))
                PutBackWide(next, m_lastWideBytes);
            break;
        }
        if (stored == size - 1) {
            // Full before the line ended: the next read starts with this character.
            PutBackWide(c, m_lastWideBytes);
            break;
        }
        buffer[stored++] = c;
    }
    buffer[stored] = 0;
    return readAny ? buffer : nullptr;
}

int CStdioFileEx::ReadTextChar() {
    const int c = std::fgetc(m_file);
    if (c == '\r' && m_text) {
        const int next = std::fgetc(m_file);
        if (next == '\n')
            return '\n';
        if (next != EOF)
            std::ungetc(next, m_file);
    }
    return c;
}

bool CStdioFileEx::ReadTextLine(QString& text) {
    text.clear();
    bool readAny = false;
    int c;
    while ((c = ReadTextChar()) != EOF) {
        readAny = true;
        if (c == '\n')
            break;
        text.append(QChar(char16_t(static_cast<unsigned char>(c))));
    }
    return readAny;
}

char16_t* CStdioFileEx::ReadTextLine(char16_t* buffer, unsigned size) {
    if (!buffer || size == 0)
        return nullptr;
    unsigned stored = 0;
    int c;
    while (stored + 1 < size && (c = ReadTextChar()) != EOF) {
        buffer[stored++] = char16_t(static_cast<unsigned char>(c));
        if (c == '\n')
            break;
    }
    buffer[stored] = 0;
    return stored > 0 ? buffer : nullptr;
}
