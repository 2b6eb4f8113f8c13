#pragma once
// Environment-variable readers and the temporary-folder lookup.
//
// A null argument is reported to the error log as
// "sys_verify_return(envvar) failure" (or dirname_buffer) and gives false.

#include <cstddef>

// True when the variable is defined, also with an empty value.
bool env_var_exists(const char* envvar);

// Reads the variable into buffer (size in characters, terminator included).
// False when it is not set or its value does not fit.
bool env_var_get(const char* envvar, char* buffer, std::size_t size);
bool env_var_wget(const wchar_t* envvar, wchar_t* buffer, std::size_t size);

// The value of the first variable that is set among "DIR_TMP", "TMPDIR", "TMP"
// and "TEMP", in this order. False when none is set, or when the first one
// that is set does not fit the buffer (the lookup does not go on to the next).
bool env_get_temp_dir(char* dirname_buffer, std::size_t size);

// Reads at most 30 characters of the variable as a signed decimal (leading
// blanks and a sign allowed, stops at the first non-digit, no digits: 0).
// True when the variable was read; a value of 31 characters or more reads as 0.
bool env_var_get_int(const char* envvar, int* value);
