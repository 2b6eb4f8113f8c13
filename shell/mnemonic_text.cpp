/*
 * Doubles, drops or looks up "&" marks; stripping an escaped text gives the first text back.
 */
#include "shell/mnemonic_text.h"

namespace shell {

QString EscapeMnemonics(const QString& text) {
    QString escaped = text;
    return escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
}

QString StripMnemonics(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The character after a mark is copied unread, so "&&x" gives "&x" and not "x".
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

QChar MnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return text[i + 1];
        ++i;  // "&&" is a plain "&"
    }
    return QChar();
}

}  // namespace shell
