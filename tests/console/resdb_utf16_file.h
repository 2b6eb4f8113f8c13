#pragma once
// The configuration file's UTF-16 text file (byte-order mark, CR LF), opened
// on a path and seen through the configuration line interfaces.

#include "console/config_text.h"

#include <QtCore/QString>

namespace resdbtest {

class Utf16Writer : public ConfigTextWriter {
public:
    explicit Utf16Writer(const QString& path);
    void WriteString(const QString& text) override { m_lines.WriteString(text); }

private:
    CStdioFileEx m_file;
    StdioFileLineWriter m_lines{m_file};
};

class Utf16Reader : public ConfigTextReader {
public:
    explicit Utf16Reader(const QString& path);
    bool ReadString(QString& line) override { return m_lines.ReadString(line); }

private:
    CStdioFileEx m_file;
    StdioFileLineReader m_lines{m_file};
};

}  // namespace resdbtest
