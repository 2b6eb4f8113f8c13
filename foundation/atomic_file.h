#pragma once
// Replacing a file in one step: the bytes go to a temporary file in the same
// folder, are flushed to disk, and the temporary is renamed over the target.
// A failure leaves the old file as it was and no temporary behind.

#include <QtCore/QByteArray>
#include <QtCore/QString>

// True only when every byte was written and the file replaced.
bool replaceFileAtomically(const QString& path, const QByteArray& bytes);
