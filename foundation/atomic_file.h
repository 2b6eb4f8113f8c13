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
