/*
 * Packs a dragged object's two identifiers into 32 bytes behind a stamp of this process, and gives
 * them back only when size and stamp match. Encode and Decode rely on the same field order, so a
 * layout change has to touch both.
 */
#include "shell/page_drag_data.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRandomGenerator>
#include <QtCore/QtEndian>

namespace pagedrag {

namespace {

constexpr qsizetype kSize = 32;

quint64 ProcessKey() {
    // Drawn on the first call and then kept, so later calls match earlier data.
    static const quint64 key = QRandomGenerator::system()->generate64();
    return key;
}

void Put(QByteArray& out, quint64 value) {
    char bytes[8];
    qToLittleEndian(value, bytes);
    out.append(bytes, 8);
}

quint64 Get(const QByteArray& in, qsizetype offset) {
    quint64 value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | static_cast<uchar>(in.at(offset + i));
    return value;
}

}  // namespace

QByteArray Encode(const PageObjectDragData& data) {
    QByteArray out;
    out.reserve(kSize);
    Put(out, ProcessKey());
    Put(out, quint64(QCoreApplication::applicationPid()));
    Put(out, data.objectId);
    Put(out, data.sourcePageId);
    return out;
}

std::optional<PageObjectDragData> Decode(const QByteArray& bytes) {
    // Has to come first: Get reads fixed offsets, up to byte 31.
    if (bytes.size() != kSize)
        return std::nullopt;
    if (Get(bytes, 0) != ProcessKey() || Get(bytes, 8) != quint64(QCoreApplication::applicationPid()))
        return std::nullopt;
    return PageObjectDragData{Get(bytes, 16), Get(bytes, 24)};
}

}  // namespace pagedrag
