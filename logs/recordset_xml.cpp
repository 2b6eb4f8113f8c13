/*
 * Turns the bytes of an XML record set into a Document and back. Reading goes once through the
 * input: the schema fills the field list and, beside it, the attribute name of each field, and the
 * rows are then matched against those names, which is why the schema has to come first. The first
 * failure is kept and ends the loops that read elements. Writing produces the namespaces and the
 * schema as text, then appends the rows directly as UTF-8 bytes, leaving out values that are
 * absent.
 */
#include "logs/recordset_xml.h"

#include "logs/xml_tokens.h"

namespace recordset {
namespace {

// The four namespaces of the format.
const QString kSchemaNs = QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882");
const QString kDataTypesNs = QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882");
const QString kRowsetNs = QStringLiteral("urn:schemas-microsoft-com:rowset");
const QString kRowNs = QStringLiteral("#RowsetSchema");

// Compares the namespace itself and not the prefix, so a file may bind other prefixes than s, rs
// and z.
bool Is(const XmlTokens& xml, const QString& ns, const char* name) {
    return xml.namespaceUri() == ns && xml.name() == QLatin1String(name);
}

// The value of the attribute (namespace, name) of the current element, or null.
const QString* AttributeValue(const XmlTokens& xml, const QString& ns, const char* name) {
    for (const XmlTokens::Attribute& attribute : xml.attributes()) {
        if (attribute.namespaceUri == ns && attribute.name == QLatin1String(name))
            return &attribute.value;
    }
    return nullptr;
}

// Reads one document and is then spent: the parser has moved on and the names gathered from the
// schema stay. The Document belongs to the caller.
class Reader {
public:
    Reader(const QByteArray& bytes, Document* document) : m_xml(bytes), m_document(document) {}

    bool Run(QString* error) {
        if (!m_xml.ReadNextStartElement() || !m_xml.namespaceUri().isEmpty() || m_xml.name() != u"xml") {
            Fail(QStringLiteral("the document element is not xml"));
        } else {
            bool schema = false;
            while (m_failure.isEmpty() && m_xml.ReadNextStartElement()) {
                // A second schema, or data met before the schema, falls through to the failure
                // below; elements of other names are skipped.
                if (Is(m_xml, kSchemaNs, "Schema") && !schema) {
                    schema = true;
                    ReadSchema();
                } else if (Is(m_xml, kRowsetNs, "data") && schema) {
                    ReadData();
                } else if (Is(m_xml, kRowsetNs, "data") || Is(m_xml, kSchemaNs, "Schema")) {
                    Fail(QStringLiteral("the schema must come once, before the data"));
                } else {
                    m_xml.SkipCurrentElement();
                }
            }
            // Data is not required: a document with a schema alone reads as fields and no rows.
            if (m_failure.isEmpty() && !m_xml.hasError() && !schema)
                Fail(QStringLiteral("no schema"));
            // Nothing but comments and white space may follow the document element.
            if (m_failure.isEmpty() && !m_xml.hasError())
                m_xml.ReadToEnd();
        }
        // A parser error replaces the reason kept so far, since broken input also ends the loops
        // and can leave a misleading one, such as a wrong document element.
        if (m_xml.hasError()) {
            m_failure = m_xml.errorString();
        }
        if (!m_failure.isEmpty() && error)
            *error = QStringLiteral("line %1: %2").arg(m_xml.lineNumber()).arg(m_failure);
        return m_failure.isEmpty();
    }

private:
    void Fail(const QString& why) {
        // Only the first reason is kept, so a failure met on the way out cannot hide its cause.
        if (m_failure.isEmpty())
            m_failure = why;
    }

    void ReadSchema() {
        while (m_failure.isEmpty() && m_xml.ReadNextStartElement()) {
            if (Is(m_xml, kSchemaNs, "ElementType")) {
                while (m_failure.isEmpty() && m_xml.ReadNextStartElement()) {
                    if (Is(m_xml, kSchemaNs, "AttributeType"))
                        ReadAttributeType();
                    else
                        m_xml.SkipCurrentElement();
                }
            } else {
                m_xml.SkipCurrentElement();
            }
        }
    }

    // The data type sits on a s:datatype child, or on the AttributeType itself.
    void ReadDataType(Field* field) {
        // Runs for the AttributeType and then for each datatype child, so a value given on the
        // child replaces the one on the parent, and an absent one changes nothing.
        if (const QString* type = AttributeValue(m_xml, kDataTypesNs, "type"))
            field->type = *type;
        if (const QString* length = AttributeValue(m_xml, kDataTypesNs, "maxLength")) {
            bool ok = false;
            field->definedSize = length->toInt(&ok);
            if (!ok || field->definedSize < 0)
                Fail(QStringLiteral("bad maxLength of field %1").arg(field->name));
        }
        if (const QString* fixed = AttributeValue(m_xml, kRowsetNs, "fixedlength"))
            field->fixedLength = *fixed == u"true";
    }

    void ReadAttributeType() {
        Field field;
        // Rows use the name attribute, callers use rs:name when there is one: name='c1'
        // rs:name='Call Time' makes a field Call Time whose values stand in the attribute c1.
        const QString* nameValue = AttributeValue(m_xml, QString(), "name");
        const QString attributeName = nameValue ? *nameValue : QString();
        const QString* rsName = AttributeValue(m_xml, kRowsetNs, "name");
        field.name = rsName ? *rsName : attributeName;
        if (attributeName.isEmpty() || field.name.isEmpty()) {
            Fail(QStringLiteral("a field without a name"));
            return;
        }
        // Both names must be unique without regard to case, since FieldOf and FieldIndex stop at
        // the first match and a second field would never be found.
        for (std::size_t i = 0; i < m_document->fields.size(); ++i) {
            if (m_attributeNames[i].compare(attributeName, Qt::CaseInsensitive) == 0 ||
                m_document->fields[i].name.compare(field.name, Qt::CaseInsensitive) == 0) {
                Fail(QStringLiteral("field %1 declared twice").arg(field.name));
                return;
            }
        }
        ReadDataType(&field);
        while (m_failure.isEmpty() && m_xml.ReadNextStartElement()) {
            if (Is(m_xml, kSchemaNs, "datatype"))
                ReadDataType(&field);
            m_xml.SkipCurrentElement();
        }
        // Both lists grow together, so one index serves fields and attribute names.
        m_document->fields.push_back(field);
        m_attributeNames.push_back(attributeName);
    }

    // The field an attribute of a row stands for, or -1. Rows mostly name their
    // attributes alike, so the last answers are tried first.
    int FieldOf(const XmlTokens::Attribute& attribute, std::size_t position) {
        if (!attribute.namespaceUri.isEmpty())
            return -1;
        // An undeclared name is remembered too, with -1, and is not searched again while it keeps
        // its position.
        if (position < m_lastNames.size() && m_lastNames[position].first == attribute.name)
            return m_lastNames[position].second;
        int field = -1;
        for (std::size_t i = 0; i < m_attributeNames.size() && field < 0; ++i) {
            if (m_attributeNames[i].compare(attribute.name, Qt::CaseInsensitive) == 0)
                field = static_cast<int>(i);
        }
        // With fields a, b, c, a row lacking b brings c at position 1: the remembered b does not
        // match, the search finds 2, and the slot now holds c.
        if (position >= m_lastNames.size())
            m_lastNames.resize(position + 1);
        m_lastNames[position] = {attribute.name.toString(), field};
        return field;
    }

    // One z:row: its values by field; undeclared attributes are left out.
    Row ReadRow() {
        // Starts with every value absent, so a column the row does not name stays without a value,
        // which differs from an empty text.
        Row row(m_document->fields.size());
        const std::vector<XmlTokens::Attribute>& attributes = m_xml.attributes();
        for (std::size_t a = 0; a < attributes.size(); ++a) {
            const int field = FieldOf(attributes[a], a);
            if (field >= 0)
                row[static_cast<std::size_t>(field)] = attributes[a].value;
        }
        // Comes after the loop because attributes refers to the element the parser stands on.
        m_xml.SkipCurrentElement();
        return row;
    }

    void ReadRows() {
        while (m_failure.isEmpty() && m_xml.ReadNextStartElement()) {
            if (Is(m_xml, kRowNs, "row"))
                m_document->rows.push_back(ReadRow());
            else
                Fail(
                    QStringLiteral("unexpected element %1 among rows").arg(m_xml.qualifiedName().toString()));
        }
    }

    // rs:original rows, each followed by the row of its changed columns.
    void ReadUpdate() {
        // An original waits here until what follows is known: a row of changes is laid over it,
        // while another original or the end of the element stores it unchanged.
        Row original;
        bool pending = false;
        auto flush = [&] {
            if (pending)
                m_document->rows.push_back(std::move(original));
            original.clear();
            pending = false;
        };
        while (m_failure.isEmpty() && m_xml.ReadNextStartElement()) {
            if (Is(m_xml, kRowsetNs, "original")) {
                // Stores a waiting original and resets pending, which then tells whether this
                // element has brought its one row.
                flush();
                while (m_failure.isEmpty() && m_xml.ReadNextStartElement()) {
                    if (Is(m_xml, kRowNs, "row") && !pending) {
                        original = ReadRow();
                        pending = true;
                    } else {
                        Fail(QStringLiteral("an original holds one row"));
                    }
                }
                if (!pending)
                    Fail(QStringLiteral("an original without its row"));
            } else if (Is(m_xml, kRowNs, "row") && pending) {
                const Row changes = ReadRow();
                // Original 7, A, x with a change row that holds only B for the second field gives
                // 7, B, x.
                for (std::size_t i = 0; i < changes.size(); ++i) {
                    if (changes[i])
                        original[i] = changes[i];
                }
                flush();
            } else {
                Fail(QStringLiteral("changed columns without their original"));
            }
        }
        flush();
    }

    // Rows are stored in the order of the file, whether they stand alone, in an insert or in an
    // update.
    void ReadData() {
        while (m_failure.isEmpty() && m_xml.ReadNextStartElement()) {
            if (Is(m_xml, kRowNs, "row"))
                m_document->rows.push_back(ReadRow());
            else if (Is(m_xml, kRowsetNs, "insert"))
                ReadRows();
            else if (Is(m_xml, kRowsetNs, "update"))
                ReadUpdate();
            else if (Is(m_xml, kRowsetNs, "delete"))
                m_xml.SkipCurrentElement();
            else
                Fail(QStringLiteral("unexpected element %1 in the data")
                         .arg(m_xml.qualifiedName().toString()));
        }
    }

    XmlTokens m_xml;
    Document* m_document;
    std::vector<QString> m_attributeNames;             // by field index, as the rows name them
    std::vector<std::pair<QString, int>> m_lastNames;  // by attribute position: name, field
    QString m_failure;
};

// Appends text, escaped for an attribute in single quotes, as UTF-8.
void AppendEscaped(QByteArray& out, const QString& text) {
    // Working on bytes is sound, because the bytes of a multi-byte UTF-8 character are all 0x80 or
    // above and cannot be taken for markup.
    const QByteArray utf8 = text.toUtf8();
    for (char c : utf8) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\'':
                out += "&apos;";
                break;
            case '"':
                out += "&quot;";
                break;
            // An XML parser turns a raw tab or line break in an attribute into a blank; as
            // character references they come back unchanged.
            case '\t':
                out += "&#x9;";
                break;
            case '\n':
                out += "&#xA;";
                break;
            case '\r':
                out += "&#xD;";
                break;
            default:
                out += c;
                break;
        }
    }
}

QString Escaped(const QString& text) {
    QByteArray out;
    AppendEscaped(out, text);
    return QString::fromUtf8(out);
}

QString DataType(const Field& field) {
    const QString fixed = field.fixedLength ? QStringLiteral(" rs:fixedlength='true'") : QString();
    // The two integer types have set lengths and precisions, whatever definedSize says; other
    // types get a maxLength only when one was declared.
    if (field.type == QLatin1String("i8"))
        return QStringLiteral("dt:type='i8' dt:maxLength='8' rs:precision='19'%1").arg(fixed);
    if (field.type == QLatin1String("int"))
        return QStringLiteral("dt:type='int' dt:maxLength='4' rs:precision='10'%1").arg(fixed);
    QString text = QStringLiteral("dt:type='%1'").arg(field.type);
    if (field.definedSize >= 0)
        text += QStringLiteral(" dt:maxLength='%1'").arg(field.definedSize);
    return text + fixed;
}

}  // namespace

int FieldIndex(const Document& document, const QString& name) {
    for (std::size_t i = 0; i < document.fields.size(); ++i) {
        if (document.fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

bool Read(const QByteArray& bytes, Document* document, QString* error) {
    // Read into a local document, so the caller's stays untouched when the bytes are bad.
    Document read;
    if (!Reader(bytes, &read).Run(error))
        return false;
    *document = std::move(read);
    return true;
}

bool IsStorableText(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        if (c < 0x20 || c == 0xFFFE || c == 0xFFFF)
            return false;
        // A character beyond U+FFFF takes two units, for instance D83D DE00: a high half needs its
        // low half next, and both are stepped over together. A half alone has no UTF-8 form.
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

QByteArray Write(const Document& document) {
    QString out;
    out += QLatin1String(
        "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882'\n"
        "\txmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'\n"
        "\txmlns:rs='urn:schemas-microsoft-com:rowset'\n"
        "\txmlns:z='#RowsetSchema'>\n"
        "<s:Schema id='RowsetSchema'>\n"
        "\t<s:ElementType name='row' content='eltOnly' rs:updatable='true'>\n");
    for (std::size_t i = 0; i < document.fields.size(); ++i) {
        const Field& field = document.fields[i];
        out += QStringLiteral("\t\t<s:AttributeType name='%1' rs:number='%2' rs:write='true'>\n")
                   .arg(Escaped(field.name))
                   .arg(i + 1);
        out += QStringLiteral("\t\t\t<s:datatype %1 rs:maybenull='false'/>\n").arg(DataType(field));
        out += QLatin1String("\t\t</s:AttributeType>\n");
    }
    out += QLatin1String(
        "\t\t<s:extends type='rs:rowbase'/>\n"
        "\t</s:ElementType>\n"
        "</s:Schema>\n");
    if (document.rows.empty()) {
        out += QLatin1String("<rs:data>\n</rs:data>\n</xml>\n");
        return out.toUtf8();
    }
    QByteArray bytes = out.toUtf8();
    bytes += "<rs:data>\n\t<rs:insert>\n";
    std::vector<QByteArray> names;
    for (const Field& field : document.fields)
        names.push_back(' ' + Escaped(field.name).toUtf8() + "='");
    for (const Row& row : document.rows) {
        bytes += "\t\t<z:row";
        // A row shorter than the field list lacks its last values; values beyond the list are not
        // written.
        for (std::size_t i = 0; i < document.fields.size() && i < row.size(); ++i) {
            if (!row[i])
                continue;
            const Field& field = document.fields[i];
            bytes += names[i];
            AppendEscaped(bytes, *row[i]);
            // The length counts UTF-16 units before escaping: AB in a field of 5 gets three
            // blanks, and & counts as one. A longer text is not cut.
            if (field.fixedLength && field.definedSize > row[i]->size())
                bytes.append(field.definedSize - row[i]->size(), ' ');
            bytes += '\'';
        }
        bytes += "/>\n";
    }
    bytes += "\t</rs:insert>\n</rs:data>\n</xml>\n";
    return bytes;
}

}  // namespace recordset
