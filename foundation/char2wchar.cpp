#include "foundation/char2wchar.h"

#include "foundation/syserrx.h"
#include "platform/cp1252.h"

#include <cstring>
#include <exception>

namespace {
constexpr const char* kChar2WcharModule = "char2wchar";
constexpr std::size_t kNarrowWorkBuffer = 1024;
}  // namespace

bool wchar_to_mbchar(const wchar_t* text, std::string* out) {
    if (!text || !out)
        return false;
    try {
        std::string converted;
        for (const wchar_t* p = text; *p; ++p) {
            if (static_cast<unsigned long>(*p) > 255)
                return false;
            converted.push_back(char(static_cast<unsigned char>(*p)));
        }
        *out = std::move(converted);
        return true;
    } catch (...) {
        syserr_print(kChar2WcharModule, __LINE__, kSysErrSeverity,
                     "Unspecified exception in wchar_to_mbchar()");
        return false;
    }
}

bool wchar_to_mbchar(const QString& text, QByteArray* out) {
    if (!out)
        return false;
    QByteArray converted;
    converted.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() > 255)
            return false;
        converted.append(char(c.unicode()));
    }
    *out = converted;
    return true;
}

bool wchar_to_mbchar_buf(const wchar_t* text, char* buffer, std::size_t size) {
    try {
        std::string converted;
        if (!wchar_to_mbchar(text, &converted))
            return false;
        if (!buffer || size == 0 || converted.size() > size - 1) {
            syserr_print(kChar2WcharModule, __LINE__, kSysErrSeverity, "Failed to copy string");
            if (buffer && size > 0)
                buffer[0] = 0;
            return false;
        }
        std::memcpy(buffer, converted.c_str(), converted.size() + 1);
        return true;
    } catch (...) {
        syserr_print(kChar2WcharModule, __LINE__, kSysErrSeverity, "unexpected exception");
        return false;
    }
}

bool wide_to_narrow(char* destination, std::size_t size, const char16_t* text, qsizetype count) {
    if (!destination || size == 0)
        return false;
    destination[0] = 0;
    if (!text)
        return false;
    const QByteArray converted = platform::Cp1252FromUtf16(text, count);
    // The converted text must fit the work buffer and the destination, each with
    // its terminator; an embedded NUL ends it as it would a C string.
    const std::size_t length = std::strlen(converted.constData());
    if (length >= kNarrowWorkBuffer || length >= size)
        return false;
    std::memcpy(destination, converted.constData(), length + 1);
    return true;
}

bool wide_to_narrow(char* destination, std::size_t size, const QString& text) {
    return wide_to_narrow(destination, size, reinterpret_cast<const char16_t*>(text.utf16()), text.size());
}
