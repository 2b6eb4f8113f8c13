#pragma once
// Machine-wide registry and folder helpers of the folder lookup.
//
// The registry is our registry store (platform/registry_store.h); paths use "/".

#include <QtCore/QString>

namespace winutils {

// Result codes of ReadHklmValue, with the numbers of the system's error codes.
inline constexpr unsigned kErrorSuccess = 0;
inline constexpr unsigned kErrorFileNotFound = 2;        // no such key or value
inline constexpr unsigned kErrorInvalidData = 13;        // the value is a number, not a string
inline constexpr unsigned kErrorMoreData = 234;          // the value does not fit the buffer
inline constexpr unsigned kErrorRegistryCorrupt = 1006;  // the store file is damaged (logged)
inline constexpr unsigned kErrorAccessDenied = 5;        // the store file could not be read

// Longest path the folder lookup handles, in characters.
inline constexpr unsigned kMaxPath = 260;

// Reads the string value valueName (nullptr: the default value) of subKey under the
// machine-wide registry. *sizeBytes is the buffer size in bytes of UTF-16 text with
// its terminator; on return it holds the size the value needs. Returns 0 when read;
// a value that does not fit gives kErrorMoreData and leaves *data untouched.
unsigned ReadHklmValue(const QString& subKey, const QString* valueName, QString* data, unsigned* sizeBytes);

// The default value of subKey when it can be read and is not empty; otherwise the
// machine-wide data folder (the XDG data home, created when missing); when that
// lookup fails too, ".".
void ReadHklmDefaultPath(QString* path, const QString& subKey);

// Appends part to *path with exactly one "/" between them; with create set, creates
// the resulting folder with CreateDirectoryTree (its result is ignored).
void AppendPath(QString* path, const QString& part, bool create);

// Creates the folder and any missing parents. Folders created here are private to
// their owner (0700): they hold the settings, logins and configurations. True when
// created or when the path exists already; false for an empty path or any other error.
bool CreateDirectoryTree(const QString& path);

}  // namespace winutils
