/*
 * Reads environment variables into the caller's buffer or an int, and finds the temporary folder.
 * The functions that take a name report a null one through syserr_print before they look it up
 * with getenv. env_get_temp_dir only picks the name and leaves the size check and the copy to
 * env_var_get, while env_var_get_int hands its text to parseSignedInt.
 */
#include "foundation/environ.h"

#include "foundation/strx.h"
#include "foundation/syserrx.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {
constexpr const char* kEnvironModule = "environ";

// A signed decimal with leading blanks and a sign; saturates at the int range.
int parseSignedInt(const char* text) {
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\v' || *text == '\f')
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = (*text++ == '-');
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        // The magnitude is capped at INT_MAX + 1 because that is the magnitude of INT_MIN. Capping
        // after each digit keeps value * 10 from overflowing however many digits follow:
        // "-2147483648" reaches the cap and gives INT_MIN, "2147483648" gives INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        return value > INT_MAX ? INT_MIN : -int(value);
    return value > INT_MAX ? INT_MAX : int(value);
}
}  // namespace

bool env_var_exists(const char* envvar) {
    if (!envvar) {
        syserr_print(kEnvironModule, __LINE__, kSysErrSeverity, "sys_verify_return(envvar) failure");
        return false;
    }
    return std::getenv(envvar) != nullptr;
}

bool env_var_get(const char* envvar, char* buffer, std::size_t size) {
    if (!envvar) {
        syserr_print(kEnvironModule, __LINE__, kSysErrSeverity, "sys_verify_return(envvar) failure");
        return false;
    }
    const char* value = std::getenv(envvar);
    // The terminator needs room too: a value of 8 characters is refused with size 8 and fits with
    // size 9. A refusal leaves the buffer untouched.
    if (!value || !buffer || std::strlen(value) >= size)
        return false;
    strx::strlcpy(buffer, value, size);
    return true;
}

bool env_var_wget(const wchar_t* envvar, wchar_t* buffer, std::size_t size) {
    if (!envvar) {
        syserr_print(kEnvironModule, __LINE__, kSysErrSeverity, "sys_verify_return(envvar) failure");
        return false;
    }
    // Names are plain ASCII; a character that is not cannot name a variable.
    char name[256];
    std::size_t i = 0;
    for (; envvar[i]; ++i) {
        // The last element is kept for the terminator, so a name may have up to 255 characters.
        if (i + 1 >= sizeof name || envvar[i] < 1 || envvar[i] > 127)
            return false;
        name[i] = char(envvar[i]);
    }
    name[i] = 0;
    const char* value = std::getenv(name);
    if (!value || !buffer)
        return false;
    const std::size_t n = std::strlen(value);
    if (n >= size)
        return false;
    // The value's bytes widen one to one (the "C" locale of the program).
    for (std::size_t k = 0; k < n; ++k)
        buffer[k] = wchar_t(static_cast<unsigned char>(value[k]));
    buffer[n] = 0;
    return true;
}

bool env_get_temp_dir(char* dirname_buffer, std::size_t size) {
    if (!dirname_buffer) {
        syserr_print(kEnvironModule, __LINE__, kSysErrSeverity, "sys_verify_return(dirname_buffer) failure");
        return false;
    }
    for (const char* name : {"DIR_TMP", "TMPDIR", "TMP", "TEMP"}) {
        // A variable set to an empty value also ends the search; with a size of at least 1 the
        // result is then true and the text empty.
        if (std::getenv(name))
            return env_var_get(name, dirname_buffer, size);
    }
    return false;
}

bool env_var_get_int(const char* envvar, int* value) {
    if (!envvar || !value) {
        syserr_print(kEnvironModule, __LINE__, kSysErrSeverity, "sys_verify_return(envvar) failure");
        return false;
    }
    const char* text = std::getenv(envvar);
    if (!text)
        return false;
    // The value is read through a 31-character buffer: a longer one does not
    // fit and reads as 0.
    constexpr std::size_t kMaxChars = 30;
    *value = (std::strlen(text) <= kMaxChars) ? parseSignedInt(text) : 0;
    return true;
}
