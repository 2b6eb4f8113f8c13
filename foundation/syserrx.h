#pragma once
// The system error log: the program's one diagnostic sink.
//
// Every record carries source file, line, severity and message. Whether a
// record goes to standard output and/or to "syserrlog.txt" in the temporary
// folder is decided at each record by the environment variable SYSERRLOG.

#include <QtCore/QString>

#include <cstdarg>
#include <cstdint>

// The one severity the program uses.
inline constexpr unsigned kSysErrSeverity = 4;

// Narrow and wide entries. The format is printf-style.
void syserr_print(const char* sourceFile, unsigned line, unsigned severity, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void syserr_wprint(const wchar_t* sourceFile, unsigned line, unsigned severity, const wchar_t* format, ...);

namespace syserr {
// Logs a ready-made text (no formatting directives are interpreted).
void Log(const char* sourceFile, unsigned line, const QString& message);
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

// Logs a plain text with this file and line.
#define TAVRO_LOG(text) ::syserr::Log(__FILE__, __LINE__, (text))
