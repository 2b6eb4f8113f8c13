// The system error log sink.

#include "foundation/syserrx.h"

#include "foundation/char2wchar.h"
#include "foundation/environ.h"
#include "foundation/strx.h"
#include "foundation/write_all.h"

#include <QtCore/QByteArray>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <mutex>
#include <string>

namespace {

// The log lock and the record count; both live for the whole process.
std::mutex g_logLock;
// Guarded by g_logLock.
std::uint32_t g_recordCount = 0;

constexpr std::size_t kWideFileLineMax = 1023;
constexpr const char* kFallbackLogPath = "/tmp/syserrlog.txt";

int logMask() {
    int mask = 0;
    // Without a usable value the mask is 0: the record goes nowhere, but it is still stamped,
    // formatted and counted.
    if (!env_var_get_int("SYSERRLOG", &mask))
        return 0;
    return mask;
}

void countRecord() {
    // Stops at the maximum instead of wrapping, so a very long run never looks like a fresh count.
    if (g_recordCount != 0xFFFFFFFFu)
        ++g_recordCount;
}

void stamp(std::int64_t* time, std::uint32_t* pid, std::uint32_t* tid) {
    *time = std::int64_t(std::time(nullptr));
    *pid = std::uint32_t(::getpid());
    *tid = std::uint32_t(::gettid());
}

// "%Y/%m/%d\t%H:%M:%S UTC", or the empty text when the time cannot be broken down.
std::string utcText(std::int64_t seconds) {
    const std::time_t t = std::time_t(seconds);
    std::tm parts{};
    if (!::gmtime_r(&t, &parts))
        return {};
    char text[64];
    // A result of 0 leaves the buffer contents unspecified, so they must not be returned.
    if (std::strftime(text, sizeof text, "%Y/%m/%d\t%H:%M:%S UTC", &parts) == 0)
        return {};
    return text;
}

// The full path of the executable, empty when it cannot be read.
std::string exePath() {
    char path[PATH_MAX + 1];
    // readlink does not terminate the text, so the string below is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", path, PATH_MAX);
    if (n <= 0)
        return {};
    return std::string(path, std::size_t(n));
}

template <typename... Args>
std::string format(const char* fmt, Args... args) {
    // The first pass only measures, the second writes. For "PID:%u" with 42, n is 6, the buffer
    // holds 7 with the terminator, and the final resize drops that terminator again.
    const int n = std::snprintf(nullptr, 0, fmt, args...);
    if (n <= 0)
        return {};
    std::string out(std::size_t(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), fmt, args...);
    out.resize(std::size_t(n));
    return out;
}

// Bytes as wide characters of the same value, so they convert back unchanged.
std::wstring widenBytes(const std::string& bytes) {
    std::wstring out;
    out.reserve(bytes.size());
    // Going through unsigned char keeps byte 0xE9 at 233; a signed char would be sign-extended to
    // a value outside 0 to 255.
    for (char c : bytes)
        out.push_back(wchar_t(static_cast<unsigned char>(c)));
    return out;
}

void writeStdout(const QByteArray& text) {
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout);
    // Flushed for each record, so the text does not linger in the stdio buffer if the process ends
    // abruptly.
    std::fflush(stdout);
}

}  // namespace

void syserr_append_file(const char* line, bool complement) {
    if (!line)
        return;
    char folder[128];
    std::string path;
    if (env_get_temp_dir(folder, sizeof folder))
        path = std::string(folder) + "/syserrlog.txt";
    else
        path = kFallbackLogPath;
    if (path.size() > 255)
        return;

    // Text mode: a byte that is (or, complemented, becomes) a line feed is
    // written as CR LF.
    std::string out;
    const std::size_t length = std::strlen(line);
    out.reserve(length + 8);
    for (std::size_t i = 0; i < length; ++i) {
        // The line feed test below looks at the byte as written. Complemented, an input byte 0xF5
        // becomes 0x0A and gets a CR in front, while the line's own line feed becomes 0xF5 and
        // gets none.
        const char byte = complement ? char(~static_cast<unsigned char>(line[i])) : line[i];
        if (byte == '\n')
            out.push_back('\r');
        out.push_back(byte);
    }

    // Append-only, never through a symbolic link (the fallback lies in a shared
    // folder), one write per line so lines of different processes stay whole.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    // The line is dropped silently. The packet functions call this with g_logLock held, so
    // reporting the failure through the log would lock the same mutex again.
    if (fd < 0)
        return;
    WriteAll(fd, out.data(), out.size());
    ::close(fd);
}

void tx_packet(SysErrRecord* record, const char* format, va_list args) {
    // Held from the stamp to the count, so within the process the lines appear in the order of
    // their sequence numbers and no two records share one below saturation.
    std::lock_guard<std::mutex> lock(g_logLock);
    stamp(&record->time, &record->processId, &record->threadId);
    {
        va_list copy;
        // Formatting consumes the copy; args itself stays untouched for the caller, who ends it
        // with va_end.
        va_copy(copy, args);
        if (format)
            std::vsnprintf(record->message, sizeof record->message, format, copy);
        else
            record->message[0] = 0;
        va_end(copy);
        record->message[sizeof record->message - 1] = 0;
    }

    const int mask = logMask();
    if (mask & 1) {
        // The leading :: is needed because the parameter named format hides the helper template.
        writeStdout(QByteArray::fromStdString(::format("PID:%u TID:%u %s@%u: %s\n", record->processId,
                                                       record->threadId, record->sourceFile, record->line,
                                                       record->message)));
    }
    if (mask & 2) {
        // Tab-separated fields. The UTC text contains a tab itself, so date and time fill two
        // columns. The count is printed before countRecord raises it: the first record carries
        // 00000000.
        const std::string line =
            ::format("%08x\t%s\tPID:%u\tTID:%u\t%s\t%s\t%u\t0x%x\t%lu\t%s\n", g_recordCount,
                     utcText(record->time).c_str(), record->processId, record->threadId, exePath().c_str(),
                     record->sourceFile, record->line, record->severity,
                     static_cast<unsigned long>(record->code), record->message);
        syserr_append_file(line.c_str(), (mask & 4) != 0);
    }
    // Reached whatever the mask says, so the count covers records that were written nowhere.
    countRecord();
}

void tx_wpacket(SysErrWRecord* record, const wchar_t* format, va_list args) {
    std::lock_guard<std::mutex> lock(g_logLock);
    stamp(&record->time, &record->processId, &record->threadId);
    {
        va_list copy;
        va_copy(copy, args);
        // On overflow the text is cut; the last element is forced to the terminator.
        std::vswprintf(record->message, 256, format ? format : L"", copy);
        va_end(copy);
        record->message[255] = 0;
    }

    const int mask = logMask();
    if (mask & 1) {
        // Standard output gets UTF-8, so a character above 255 shows up here even though it keeps
        // the record out of the file.
        const QString text =
            QString::fromLatin1(::format("PID:%u TID:%u ", record->processId, record->threadId)) +
            QString::fromWCharArray(record->sourceFile) + QLatin1Char('@') + QString::number(record->line) +
            QLatin1String(": ") + QString::fromWCharArray(record->message) + QLatin1Char('\n');
        writeStdout(text.toUtf8());
    }
    if (mask & 2) {
        // The narrow pieces are widened byte by byte and the wide name and message are joined as
        // they are, so the line is built without any locale conversion.
        std::wstring line = widenBytes(::format("%08x\t", g_recordCount)) +
                            widenBytes(utcText(record->time)) +
                            widenBytes(::format("\tPID:%u\tTID:%u\t", record->processId, record->threadId)) +
                            widenBytes(exePath()) + L"\t" + record->sourceFile +
                            widenBytes(::format("\t%u\t0x%x\t%lu\t", record->line, record->severity,
                                                static_cast<unsigned long>(record->code))) +
                            record->message + L"\n";
        // At most 1023 characters; a cut line still ends its line.
        if (line.size() > kWideFileLineMax) {
            // The line feed replaces the last character kept: a line of 1100 characters becomes
            // 1022 characters of the record plus the line feed.
            line.resize(kWideFileLineMax);
            line.back() = L'\n';
        }
        try {
            std::string narrow;
            // A line holding a character above 255 is not written to the file.
            if (wchar_to_mbchar(line.c_str(), &narrow))
                syserr_append_file(narrow.c_str(), (mask & 4) != 0);
        } catch (...) {
            // An exception from narrowing or writing ends here, and a fixed line stands in for the
            // record. It is written plain even when bit 4 asks for complemented lines.
            syserr_append_file("Failed expansion in syserrx::tx_wpacket()\n", false);
        }
    }
    countRecord();
}

void syserr_print(const char* sourceFile, unsigned line, unsigned severity, const char* format, ...) {
    SysErrRecord record{};
    // Taking the tail first keeps the end of a long path, where the file name is. 127 characters
    // and the terminator fill the field exactly, so the copy cuts nothing further.
    strx::strlcpy(record.sourceFile, strx::text_tail(sourceFile ? sourceFile : "", 127),
                  sizeof record.sourceFile);
    record.line = line;
    // Keeps the low three bits: 4 stays 4, 12 also becomes 4.
    record.severity = severity & 7;
    record.code = 0;
    va_list args;
    va_start(args, format);
    tx_packet(&record, format, args);
    va_end(args);
}

void syserr_wprint(const wchar_t* sourceFile, unsigned line, unsigned severity, const wchar_t* format, ...) {
    SysErrWRecord record{};
    // The size counts elements, not bytes; sizeof would be too large here by the width of wchar_t.
    strx::wcslcpy(record.sourceFile, strx::text_tail(sourceFile ? sourceFile : L"", 127), 128);
    record.line = line;
    record.severity = severity & 7;
    record.code = 0;
    va_list args;
    va_start(args, format);
    tx_wpacket(&record, format, args);
    va_end(args);
}

namespace syserr {

void Log(const char* sourceFile, unsigned line, const QString& message) {
    const std::wstring file = widenBytes(sourceFile ? sourceFile : "");
    const std::wstring text = message.toStdWString();
    // Both strings are locals that outlive the call. The record takes its own cut copies, so no
    // pointer to them is kept.
    syserr_wprint(file.c_str(), line, kSysErrSeverity, L"%ls", text.c_str());
}

std::uint32_t RecordCount() {
    // The lock is not recursive, so this must not be called by code that already holds it.
    std::lock_guard<std::mutex> lock(g_logLock);
    return g_recordCount;
}

void ResetRecordCount() {
    std::lock_guard<std::mutex> lock(g_logLock);
    g_recordCount = 0;
}

}  // namespace syserr
