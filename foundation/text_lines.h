#pragma once
// Line-by-line text access for the sections of the configuration file.
//
// Section readers and writers work on these two small interfaces, so they do
// not depend on the file class: the configuration file hands them its
// CStdioFileEx through the adapters below, tests may use the in-memory ones.
//
// WriteString follows the UTF-16 text file's rule: "\n" in the text ends a
// line (the file writes CR LF). ReadString returns one line without its line
// end, false at the end of the file.

#include "foundation/stdiofileex.h"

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

// Reads lines from an open CStdioFileEx.
class StdioFileLineReader : public TextLineReader {
public:
    explicit StdioFileLineReader(CStdioFileEx& file) : m_file(file) {}
    bool ReadString(QString& line) override { return m_file.ReadString(line); }

private:
    CStdioFileEx& m_file;
};

// Writes lines to an open CStdioFileEx; Failed() tells whether any write failed.
// Lines still buffered reach the disk at the file's Close, whose result the
// caller must check as well.
class StdioFileLineWriter : public TextLineWriter {
public:
    explicit StdioFileLineWriter(CStdioFileEx& file) : m_file(file) {}
    void WriteString(const QString& text) override {
        if (!m_file.WriteString(text))
            m_failed = true;
    }
    bool Failed() const { return m_failed; }

private:
    CStdioFileEx& m_file;
    bool m_failed = false;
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
