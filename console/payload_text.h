#pragma once
// Texts carried in back-end payloads: each byte is one character; a name is
// right-trimmed of white space (and of the zero bytes that pad a field).

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace console {

// Bytes from..from+count-1 of data (as many as exist), right-trimmed.
inline QString TrimmedPayloadText(const QByteArray& data, int from, int count) {
    QString text;
    for (int i = from; i < from + count && i < data.size(); ++i)
        text.append(QChar(static_cast<unsigned char>(data.at(i))));
    while (!text.isEmpty() && (text.back().isSpace() || text.back() == QChar(0)))
        text.chop(1);
    return text;
}

}  // namespace console
