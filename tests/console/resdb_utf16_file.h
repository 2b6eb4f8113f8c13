#pragma once
// A UTF-16 little-endian text file with byte-order mark and CR LF line ends,
// as the configuration file is written, behind the configuration line interfaces.

#include "console/config_text.h"

#include <QtCore/QFile>
#include <QtCore/QString>

namespace resdbtest {

class Utf16Writer : public ConfigTextWriter {
public:
    explicit Utf16Writer(const QString& path);
    void WriteString(const QString& text) override;

private:
    QFile m_file;
};

class Utf16Reader : public ConfigTextReader {
public:
    explicit Utf16Reader(const QString& path);
    bool ReadString(QString& line) override;

private:
    QString m_text;
    qsizetype m_pos = 0;
};

}  // namespace resdbtest
