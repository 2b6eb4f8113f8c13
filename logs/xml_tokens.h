#pragma once
// A small XML reader for the record-set files: elements and their attributes
// with namespaces, the five predefined entities and character references in
// attribute values; comments, processing instructions, character data and CDATA
// sections are passed over. Document type declarations are refused. Input is
// UTF-8 (an optional byte-order mark) or UTF-16 with a byte-order mark.
//
// It reads about ten times faster than QXmlStreamReader, which matters for a
// file of a hundred thousand rows read at every start. Its calls follow
// QXmlStreamReader's: ReadNextStartElement moves to the next child element of
// the current one and answers false at the current one's end.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringView>

#include <vector>

namespace recordset {

class XmlTokens {
public:
    struct Attribute {
        QStringView namespaceUri;  // empty for an attribute without a prefix
        QStringView name;          // local name
        QString value;             // entities replaced, white space normalised
    };

    explicit XmlTokens(const QByteArray& bytes);

    // The next child element of the current element (the document element at
    // first): true when one starts; false at the current element's end, at the
    // end of the document, or on an error.
    bool ReadNextStartElement();
    // Reads to the end of the element that has just started.
    void SkipCurrentElement();
    // After the document element: true when only comments, processing
    // instructions and white space follow.
    bool ReadToEnd();

    QStringView namespaceUri() const { return m_namespaceUri; }
    QStringView name() const { return m_localName; }
    QStringView qualifiedName() const { return m_qualifiedName; }
    const std::vector<Attribute>& attributes() const { return m_attributes; }

    bool hasError() const { return !m_error.isEmpty(); }
    const QString& errorString() const { return m_error; }
    int lineNumber() const;

private:
    enum class Token { Start, End, None };

    Token NextToken();
    bool ParseStartTag();
    bool ParseEndTag();
    bool SkipPast(QStringView terminator);
    void SkipSpace();
    QStringView ParseName();
    bool ParseValue(QChar quote, QString* value);
    bool Resolve(QStringView qualified, bool isAttribute, QStringView* namespaceUri, QStringView* local);
    void Fail(const QString& why);

    QString m_text;
    qsizetype m_at = 0;
    QString m_error;

    struct Binding {
        QStringView prefix;
        QString uri;
    };
    std::vector<Binding> m_bindings;
    struct Open {
        QStringView qualifiedName;
        std::size_t bindings;  // m_bindings size before the element's declarations
    };
    std::vector<Open> m_open;
    bool m_pendingEnd = false;  // the element just started was empty ("<x/>")
    bool m_rootSeen = false;

    QStringView m_namespaceUri;
    QStringView m_localName;
    QStringView m_qualifiedName;
    std::vector<Attribute> m_attributes;
};

}  // namespace recordset
