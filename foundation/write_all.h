#pragma once
// Writes every byte to a file descriptor, going on after a signal's interruption
// and after a short write. False (errno set) when a write fails.

#include <cstddef>

bool WriteAll(int fd, const char* data, std::size_t size);
