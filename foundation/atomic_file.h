#pragma once
// Replacing a file in one step: the bytes go to a temporary file in the same
// folder, are flushed to disk, and the temporary is renamed over the target.
// A failure leaves the old file as it was and no temporary behind.

#include <QtCore/QByteArray>
#include <QtCore/QFileDevice>
#include <QtCore/QString>

#include <optional>

// True only when every byte was written and the file replaced. With permissions
// given, the file gets exactly them, set before its content is written (for
// files that hold secrets); otherwise an existing file keeps its permissions
// and a new one is readable and writable by its owner only.
bool replaceFileAtomically(const QString& path, const QByteArray& bytes,
                           std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// A file that could not be read whole, or whose content would be lost when it is
// written again, copied beside itself before anything replaces it:
// "<path>.damaged", or "<path>.damaged-2", -3, ... when that name holds other
// bytes. The same bytes are kept only once: a copy that already holds them is
// the answer. The copy is private to its owner (0600). Empty when the file
// cannot be read or no copy can be written.
QString KeepDamagedFileAside(const QString& path);

// Before a file whose content could not be used is written anew: true when
// nothing of it can be lost (it is missing or empty) or its bytes were kept
// aside with KeepDamagedFileAside (*copy then names the copy); false when it
// exists but could not be read or copied, and must not be replaced.
bool KeepBeforeReplacing(const QString& path, QString* copy);
