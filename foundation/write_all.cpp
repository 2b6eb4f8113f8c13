/*
 * Loops on write(), moving the pointer on by the bytes accepted, so a short write resumes where it
 * stopped.
 */
#include "foundation/write_all.h"

#include <unistd.h>
#include <cerrno>

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}
