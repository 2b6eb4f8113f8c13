#pragma once
// Buffered text file that writes UTF-16 little-endian with a byte-order mark
// and CR LF line ends, and reads UTF-16 files (either byte order) when they
// start with a byte-order mark. A file without one is handled in 8-bit text
// mode: bytes are characters 0-255, CR LF reads as LF, LF is written as CR LF.

#include <QtCore/QString>

#include <cstdint>
#include <cstdio>

class CStdioFileEx {
public:
    // Open flags.
    enum : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
        modeWriteUnicode = 0x20000,
    };

    CStdioFileEx() = default;
    virtual ~CStdioFileEx();
    CStdioFileEx(const CStdioFileEx&) = delete;
    CStdioFileEx& operator=(const CStdioFileEx&) = delete;

    // Opens path with the flags above; on failure *error (when given) says why.
    virtual bool Open(const QString& path, unsigned flags, QString* error = nullptr);
    // Writes out what is buffered and closes; false when that write or the
    // close failed (a full disk, an I/O error). Closing no file is true.
    bool Close();
    bool IsOpen() const { return m_file != nullptr; }

    // Writes one text; in UTF-16 mode every line break becomes CR LF and a text
    // that does not end in one gets CR LF. In 8-bit text mode a character above
    // 255 fails the write (nothing is written).
    virtual bool WriteString(const QString& text);
    // Reads one line without its line end; false at the end of the file.
    virtual bool ReadString(QString& text);
    // Reads at most size-1 characters of a line into buffer (always terminated).
    // UTF-16 mode: without the line end. 8-bit mode: with its line feed, as the
    // framework's text read does. Null at the end of the file.
    virtual char16_t* ReadString(char16_t* buffer, unsigned size);

    std::int64_t GetPosition() const;
    bool Seek(std::int64_t position);
    std::int64_t SeekToEnd();
    std::int64_t GetLength() const;
    // Cuts or extends the file to length bytes; the position stays.
    bool SetLength(std::int64_t length);

    bool IsUnicodeReading() const { return m_unicodeRead; }
    bool IsUnicodeWriting() const { return m_unicodeWrite; }
    bool IsByteSwapped() const { return m_byteSwap; }

    // Adjusts text mode to binary where the file is UTF-16 (see the source).
    void AdjustOpenFlags(const QString& path, unsigned* flags);
    bool DetectUnicodeBom(const QString& path);
    char16_t SkipByteOrderMark();
    bool ReadWideChar(char16_t* ch);

private:
    bool WriteWideString(const QString& text);
    bool ReadWideLine(QString& text);
    char16_t* ReadWideLine(char16_t* buffer, unsigned size);
    bool ReadTextLine(QString& text);
    char16_t* ReadTextLine(char16_t* buffer, unsigned size);
    int ReadTextChar();

    // The character read after a line end that belongs to the next line: kept
    // here rather than sought back, which would refill the stream's buffer.
    void PutBackWide(char16_t ch, int bytes);
    // Moves the stream to the logical position when a character is held back.
    void DropPutBack();

    std::FILE* m_file = nullptr;
    bool m_hasPutBack = false;
    char16_t m_putBack = 0;
    int m_putBackBytes = 0;
    int m_lastWideBytes = 0;  // bytes of the last character ReadWideChar read
    bool m_atStart = false;   // nothing read since opening or seeking to 0
    bool m_text = false;
    bool m_unicodeRead = false;
    bool m_unicodeWrite = false;
    bool m_byteSwap = false;
};
