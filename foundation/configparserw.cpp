#include "foundation/configparserw.h"

#include "foundation/configparser_base_impl.h"

#include <QtCore/QFile>
#include <QtCore/QtEndian>

namespace ini {

OpenResult WideCodec::open(const QString& path, QByteArray* bytes, QString* failure) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        if (file.exists())
            *failure = file.errorString();
        return OpenResult::CannotOpen;
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        *failure = file.errorString();  // what was read is still parsed
    return OpenResult::Opened;
}

bool WideCodec::decode(const QByteArray& bytes, QString* text) {
    if (bytes.size() < 2)
        return false;  // not even one 16-bit unit
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    if (b[0] == 0xFF && b[1] == 0xFE) {
        // UTF-16 little-endian behind the byte-order mark; an odd last byte is no unit.
        const qsizetype units = (bytes.size() - 2) / 2;
        text->resize(units);
        qFromLittleEndian<char16_t>(b + 2, units, text->data());
    } else {
        // No mark: 8-bit text, each byte one character.
        *text = QString::fromLatin1(bytes);
    }
    return true;
}

QByteArray WideCodec::encode(const QList<QString>& lines) {
    qsizetype units = 1;
    for (const QString& line : lines)
        units += line.size() + 2;
    QByteArray out(units * 2, Qt::Uninitialized);
    auto* p = reinterpret_cast<unsigned char*>(out.data());
    auto put = [&p](char16_t unit) {
        *p++ = static_cast<unsigned char>(unit & 0xFF);
        *p++ = static_cast<unsigned char>(unit >> 8);
    };
    put(0xFEFF);
    for (const QString& line : lines) {
        for (const QChar c : line)
            put(c.unicode());
        put('\r');
        put('\n');
    }
    return out;
}

template class BasicConfigParser<WideCodec>;

}  // namespace ini
