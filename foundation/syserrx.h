#pragma once
// The system error log: the program's one diagnostic sink.
//
// Every record carries source file, line, severity and message. Whether a
// record goes to standard output and/or to "syserrlog.txt" in the temporary
// folder is decided at each record by the environment variable SYSERRLOG, a bit
// mask: 1 standard output, 2 the file, 4 (with 2) the file line complemented
// byte by byte. The file is written the way a Windows text-mode stream writes
// it (a line feed becomes CR LF), opened append-only and never through a
// symbolic link.

#include <QtCore/QString>

#include <cstdarg>
#include <cstdint>

// The one severity the program uses.
inline constexpr unsigned kSysErrSeverity = 4;

// One log record (narrow); the wide twin holds wide text fields.
struct SysErrRecord {
    char message[256];     // cut to 255 characters, always terminated
    char sourceFile[128];  // the last 127 characters of the caller's name
    std::int64_t time;     // seconds since 1970-01-01 00:00 UTC
    std::uint32_t line;
    std::uint32_t processId;
    std::uint32_t threadId;
    std::uint32_t severity;  // masked with 7
    std::uint32_t code;      // 0 from the print entries
};

struct SysErrWRecord {
    wchar_t message[256];
    wchar_t sourceFile[128];
    std::int64_t time;
    std::uint32_t line;
    std::uint32_t processId;
    std::uint32_t threadId;
    std::uint32_t severity;
    std::uint32_t code;
};

// Narrow and wide entries. The format is printf-style.
void syserr_print(const char* sourceFile, unsigned line, unsigned severity, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void syserr_wprint(const wchar_t* sourceFile, unsigned line, unsigned severity, const wchar_t* format, ...);

// Stamp, format, output and count one record (the entries above end here).
void tx_packet(SysErrRecord* record, const char* format, va_list args) __attribute__((format(printf, 2, 0)));
void tx_wpacket(SysErrWRecord* record, const wchar_t* format, va_list args);

// Appends one line to the log file, complemented byte by byte when asked.
void syserr_append_file(const char* line, bool complement);

namespace syserr {
// Logs a ready-made text through the wide entry with severity 4 (no formatting
// directives are interpreted).
void Log(const char* sourceFile, unsigned line, const QString& message);

// The number of records logged so far (saturates at 0xFFFFFFFF); the next
// record's sequence number in the file.
std::uint32_t RecordCount();
// Tests: start the count again at 0.
void ResetRecordCount();
}  // namespace syserr

// Failed-verification convention: logs "Assertion failure: <expression>" with
// file and line when the expression is false, then carries on with its value.
#define TAVRO_VERIFY(expr)                                                                  \
    ([&]() -> bool {                                                                        \
        const bool tavro_verify_ok = static_cast<bool>(expr);                               \
        if (!tavro_verify_ok)                                                               \
            ::syserr::Log(__FILE__, __LINE__, QStringLiteral("Assertion failure: " #expr)); \
        return tavro_verify_ok;                                                             \
    }())

// An unconditional failure point: a record with an empty message.
#define TAVRO_FAIL() ::syserr::Log(__FILE__, __LINE__, QString())

// Logs a plain text with this file and line.
#define TAVRO_LOG(text) ::syserr::Log(__FILE__, __LINE__, (text))
