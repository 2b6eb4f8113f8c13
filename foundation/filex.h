#pragma once
// File existence tests. A null path is reported to the error log as
// "sys_verify_return(file_pathname) failure" and gives false.

bool file_exists(const char* file_pathname);
bool file_wexists(const wchar_t* file_pathname);
// True when the path exists and the process may write to it.
bool file_wexists_writable(const wchar_t* file_pathname);
