// Preliminary sink: writes "PID:.. TID:.. file@line: message" to standard output
// when SYSERRLOG has bit 1 set. The full record format comes with the log module.
#include "foundation/syserrx.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <mutex>
#include <unistd.h>

namespace {
std::mutex g_logLock;

int logMask() {
    const char* v = std::getenv("SYSERRLOG");
    return v ? std::atoi(v) : 0;
}

void writeRecord(const QString& file, unsigned line, const QString& message) {
    std::lock_guard<std::mutex> lock(g_logLock);
    if (logMask() & 1)
        std::printf("PID:%u TID:%u %s@%u: %s\n", unsigned(getpid()), unsigned(gettid()),
                    file.toLocal8Bit().constData(), line, message.toLocal8Bit().constData());
}
}  // namespace

void syserr_print(const char* sourceFile, unsigned line, unsigned, const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    writeRecord(QString::fromLocal8Bit(sourceFile ? sourceFile : ""), line, QString::fromLocal8Bit(buffer));
}

void syserr_wprint(const wchar_t* sourceFile, unsigned line, unsigned, const wchar_t* format, ...) {
    wchar_t buffer[256];
    va_list args;
    va_start(args, format);
    std::vswprintf(buffer, 256, format, args);
    va_end(args);
    writeRecord(QString::fromWCharArray(sourceFile ? sourceFile : L""), line,
                QString::fromWCharArray(buffer));
}

namespace syserr {
void Log(const char* sourceFile, unsigned line, const QString& message) {
    writeRecord(QString::fromLocal8Bit(sourceFile ? sourceFile : ""), line, message);
}
}  // namespace syserr
