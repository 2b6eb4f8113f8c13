#pragma once
// Constant strings of the application shell.

// The win.ini mapping key under the machine-wide registry that the drag-delay
// fix reads.
inline constexpr char g_csIniFileMappingKey[] =
    "Software\\Microsoft\\Windows NT\\CurrentVersion\\IniFileMapping\\win.ini\\Windows";
