#pragma once
// The line-level view of the configuration file that record sections read and
// write. The UTF-16 text file of the configuration document implements it.

#include <QtCore/QString>

class ConfigTextWriter {
public:
    virtual ~ConfigTextWriter() = default;
    // Writes the text; a text that does not end with a line end gets one.
    virtual void WriteString(const QString& text) = 0;
};

class ConfigTextReader {
public:
    virtual ~ConfigTextReader() = default;
    // Reads the next line without its line end; false at the end of the file.
    virtual bool ReadString(QString& line) = 0;
};
