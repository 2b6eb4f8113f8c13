#pragma once
// Line-by-line text access for the page headers and dock page blocks of the
// configuration file. The configuration file is a UTF-16 text file; its
// reader and writer hand the page code these two small interfaces, so the
// page code does not depend on the file class.
//
// WriteString follows the UTF-16 text file's rule: "\n" in the text ends a
// line (the file writes CR LF). ReadString returns one line without its line
// end, false at the end of the file.

#include <QtCore/QString>
#include <QtCore/QStringList>

class TextLineReader {
public:
    virtual ~TextLineReader() = default;
    virtual bool ReadString(QString& line) = 0;
};

class TextLineWriter {
public:
    virtual ~TextLineWriter() = default;
    virtual void WriteString(const QString& text) = 0;
};

// Reads from a list of lines held in memory.
class StringListLineReader : public TextLineReader {
public:
    explicit StringListLineReader(QStringList lines) : m_lines(std::move(lines)) {}
    bool ReadString(QString& line) override {
        if (m_next >= m_lines.size())
            return false;
        line = m_lines[m_next++];
        return true;
    }
    qsizetype LinesRead() const { return m_next; }

private:
    QStringList m_lines;
    qsizetype m_next = 0;
};

// Collects everything written into one string.
class StringLineWriter : public TextLineWriter {
public:
    void WriteString(const QString& text) override { m_text += text; }
    const QString& Text() const { return m_text; }

private:
    QString m_text;
};
