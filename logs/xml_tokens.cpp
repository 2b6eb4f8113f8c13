/*
 * Reads an XML document from a byte array and reports the starts and ends of its elements, passing
 * over text, comments, processing instructions and CDATA. The constructor decodes all the input;
 * NextToken then looks for the next "<" and leaves the tag to ParseStartTag or ParseEndTag. These
 * keep a stack of open elements and a list of namespace bindings, which shrinks again as elements
 * close. The first failure is kept in m_error, and from then on NextToken returns None, which
 * without an error means the end of the document.
 */
#include "logs/xml_tokens.h"

#include <QtCore/QStringDecoder>

namespace recordset {
namespace {

// The prefix xml has this namespace without a declaration, so Resolve answers it before looking at
// the bindings.
const QString kXmlNamespace = QStringLiteral("http://www.w3.org/XML/1998/namespace");

bool IsSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// A colon does not end a name: ParseName returns prefix and local part together, and Resolve
// splits them.
bool EndsName(QChar c) {
    return IsSpace(c) || c == u'/' || c == u'>' || c == u'=' || c == u'<' || c == u'\'' || c == u'"' ||
           c == u'&' || c == u'?';
}

// Characters an XML document may hold (one UTF-16 unit; surrogates come in
// valid pairs from the decoder).
bool IsXmlChar(char32_t c) {
    // A surrogate is refused here, so the reference &#xD800; fails; for surrogates in the text
    // itself ParseValue makes its own exception.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// A value that needs no replacing: no references, no white space to normalise,
// nothing outside the plain characters.
bool IsPlainValue(QStringView value) {
    for (QChar c : value) {
        const char16_t u = c.unicode();
        // Tabs and line ends lie below 0x20, so they too send the value through the full loop in
        // ParseValue.
        if (u < 0x20 || u == u'&' || u == u'<' || u >= 0xFFFE)
            return false;
    }
    return true;
}

}  // namespace

XmlTokens::XmlTokens(const QByteArray& bytes) {
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    QByteArrayView input(bytes);
    if (input.startsWith("\xFF\xFE"))
        encoding = QStringConverter::Utf16LE;
    else if (input.startsWith("\xFE\xFF"))
        encoding = QStringConverter::Utf16BE;
    // Stateless also makes a sequence cut off at the end of the input an error.
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    m_text = decoder.decode(input);
    if (decoder.hasError()) {
        Fail(QStringLiteral("the file is neither UTF-8 nor UTF-16"));
        return;
    }
    // A byte order mark left in the text is stepped over, or NextToken would take it for text
    // outside the document element.
    if (m_text.startsWith(QChar(0xFEFF)))
        m_at = 1;
}

int XmlTokens::lineNumber() const {
    // Counts the line feeds before m_at, scanning from the start of the text on each call: after
    // two of them the result is 3.
    return static_cast<int>(QStringView(m_text).left(m_at).count(u'\n')) + 1;
}

void XmlTokens::Fail(const QString& why) {
    // Only the first reason is kept. Recording it stops nothing by itself, so the caller must also
    // return its failure value.
    if (m_error.isEmpty())
        m_error = why;
}

void XmlTokens::SkipSpace() {
    while (m_at < m_text.size() && IsSpace(m_text.at(m_at)))
        ++m_at;
}

bool XmlTokens::SkipPast(QStringView terminator) {
    // On success m_at stands just after the terminator; on failure it does not move.
    const qsizetype at = m_text.indexOf(terminator, m_at);
    if (at < 0) {
        Fail(QStringLiteral("%1 is missing").arg(terminator));
        return false;
    }
    m_at = at + terminator.size();
    return true;
}

// The result is a view into m_text and may be empty, which callers have to test. The stack of open
// elements holds such views, so m_text must not change while tokens are read.
QStringView XmlTokens::ParseName() {
    const qsizetype start = m_at;
    while (m_at < m_text.size() && !EndsName(m_text.at(m_at)))
        ++m_at;
    return QStringView(m_text).mid(start, m_at - start);
}

// Expects m_at just after the opening quote and leaves it after the closing one. The closing quote
// is looked for in the raw text, so &quot; inside the value does not end it.
bool XmlTokens::ParseValue(QChar quote, QString* value) {
    const qsizetype end = m_text.indexOf(quote, m_at);
    if (end < 0) {
        Fail(QStringLiteral("an attribute value does not end"));
        return false;
    }
    const QStringView raw = QStringView(m_text).mid(m_at, end - m_at);
    m_at = end + 1;
    if (IsPlainValue(raw)) {
        *value = raw.toString();
        return true;
    }
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c == u'<') {
            Fail(QStringLiteral("\"<\" in an attribute value"));
            return false;
        }
        if (c == u'\r') {
            // A line end (CR LF or CR) and a tab or line feed stand for one blank.
            if (i + 1 < raw.size() && raw.at(i + 1) == u'\n')
                ++i;
            out += u' ';
        } else if (c == u'\n' || c == u'\t') {
            out += u' ';
        } else if (c == u'&') {
            const qsizetype semicolon = raw.indexOf(u';', i);
            // The ";" may stand at most 12 places after the "&". The longest usual form,
            // &#x10FFFF;, has it at 9.
            if (semicolon < 0 || semicolon - i > 12) {
                Fail(QStringLiteral("a reference without its \";\""));
                return false;
            }
            const QStringView reference = raw.mid(i + 1, semicolon - i - 1);
            i = semicolon;
            if (reference == u"lt") {
                out += u'<';
            } else if (reference == u"gt") {
                out += u'>';
            } else if (reference == u"amp") {
                out += u'&';
            } else if (reference == u"apos") {
                out += u'\'';
            } else if (reference == u"quot") {
                out += u'"';
            } else if (reference.startsWith(u'#')) {
                const bool hex = reference.size() > 1 && reference.at(1) == u'x';
                const QStringView digits = reference.mid(hex ? 2 : 1);
                // toUInt would accept a sign, which a character reference may not have, so signs
                // are refused first.
                bool ok = !digits.isEmpty() && !digits.startsWith(u'+') && !digits.startsWith(u'-');
                const char32_t code = ok ? digits.toUInt(&ok, hex ? 16 : 10) : 0;
                if (!ok || !IsXmlChar(code)) {
                    Fail(QStringLiteral("a character reference to no XML character"));
                    return false;
                }
                // The character is added as it is: &#10; keeps its line feed, while a literal one
                // becomes a blank. A code above 0xFFFF becomes two UTF-16 units.
                const char32_t units[] = {code};
                out += QString::fromUcs4(units, 1);
            } else {
                Fail(QStringLiteral("an unknown entity &%1;").arg(reference));
                return false;
            }
        } else if (!IsXmlChar(c.unicode()) && !c.isSurrogate()) {
            Fail(QStringLiteral("a character XML does not allow"));
            return false;
        } else {
            out += c;
        }
    }
    *value = std::move(out);
    return true;
}

// Splits a name such as "a:b" into the namespace bound to "a" and the local name "b". Both results
// are views, the namespace usually into a binding.
bool XmlTokens::Resolve(QStringView qualified, bool isAttribute, QStringView* namespaceUri,
                        QStringView* local) {
    const qsizetype colon = qualified.indexOf(u':');
    QStringView prefix;
    if (colon < 0) {
        *local = qualified;
        // The default namespace does not apply to attributes, so one without a prefix is in no
        // namespace.
        if (isAttribute) {
            *namespaceUri = QStringView();
            return true;
        }
    } else {
        prefix = qualified.left(colon);
        *local = qualified.mid(colon + 1);
        if (prefix.isEmpty() || local->isEmpty() || local->contains(u':')) {
            Fail(QStringLiteral("a bad name %1").arg(qualified));
            return false;
        }
        if (prefix == u"xml") {
            *namespaceUri = kXmlNamespace;
            return true;
        }
    }
    // Searched from the newest binding back, so an inner declaration hides an outer one. The empty
    // prefix finds the default namespace, and xmlns="" hides an outer default with an empty one.
    for (auto binding = m_bindings.rbegin(); binding != m_bindings.rend(); ++binding) {
        if (binding->prefix == prefix) {
            *namespaceUri = binding->uri;
            return true;
        }
    }
    if (!prefix.isEmpty()) {
        Fail(QStringLiteral("the namespace prefix %1 is not declared").arg(prefix));
        return false;
    }
    *namespaceUri = QStringView();  // no default namespace
    return true;
}

// Works in two passes: the first collects the attributes as written and adds the tag's namespace
// declarations, the second resolves names. A declaration may follow the names that use it, so
// nothing can be resolved earlier.
bool XmlTokens::ParseStartTag() {
    ++m_at;  // "<"
    const QStringView qualified = ParseName();
    if (qualified.isEmpty()) {
        Fail(QStringLiteral("an element without a name"));
        return false;
    }
    struct Raw {
        QStringView name;
        QString value;
    };
    std::vector<Raw> raw;
    // Remembered on the stack so that the end of the element can drop just the bindings added by
    // this tag.
    const std::size_t bindingsBefore = m_bindings.size();
    bool empty = false;
    while (true) {
        const qsizetype before = m_at;
        SkipSpace();
        if (m_at >= m_text.size()) {
            Fail(QStringLiteral("the document ends inside a tag"));
            return false;
        }
        const QChar c = m_text.at(m_at);
        if (c == u'>') {
            ++m_at;
            break;
        }
        if (c == u'/') {
            if (m_at + 1 >= m_text.size() || m_text.at(m_at + 1) != u'>') {
                Fail(QStringLiteral("\"/\" without \">\" in a tag"));
                return false;
            }
            m_at += 2;
            empty = true;
            break;
        }
        // No white space was skipped, as in b="1"c="2". The tests for ">" and "/>" come first
        // because these may follow directly.
        if (m_at == before) {
            Fail(QStringLiteral("attributes must stand apart"));
            return false;
        }
        const QStringView name = ParseName();
        SkipSpace();
        if (name.isEmpty() || m_at >= m_text.size() || m_text.at(m_at) != u'=') {
            Fail(QStringLiteral("an attribute without its value"));
            return false;
        }
        ++m_at;
        SkipSpace();
        if (m_at >= m_text.size() || (m_text.at(m_at) != u'\'' && m_text.at(m_at) != u'"')) {
            Fail(QStringLiteral("an attribute value without quotes"));
            return false;
        }
        const QChar quote = m_text.at(m_at++);
        QString value;
        if (!ParseValue(quote, &value))
            return false;
        // Compares names as written, which also catches a repeated xmlns declaration; the second
        // pass leaves those out.
        for (const Raw& other : raw) {
            if (other.name == name) {
                Fail(QStringLiteral("the attribute %1 twice").arg(name));
                return false;
            }
        }
        if (name == u"xmlns") {
            m_bindings.push_back({QStringView(), value});
        } else if (name.startsWith(u"xmlns:")) {
            // A length of 6 is "xmlns:" with no prefix after it. Only the default namespace may be
            // set to an empty value.
            if (name.size() == 6 || value.isEmpty()) {
                Fail(QStringLiteral("a bad namespace declaration"));
                return false;
            }
            m_bindings.push_back({name.mid(6), value});
        }
        raw.push_back({name, std::move(value)});
    }

    m_open.push_back({qualified, bindingsBefore});
    m_qualifiedName = qualified;
    if (!Resolve(qualified, false, &m_namespaceUri, &m_localName))
        return false;
    m_attributes.clear();
    for (Raw& attribute : raw) {
        if (attribute.name == u"xmlns" || attribute.name.startsWith(u"xmlns:"))
            continue;
        Attribute resolved;
        if (!Resolve(attribute.name, true, &resolved.namespaceUri, &resolved.name))
            return false;
        // Differently written names can still be the same attribute: a:x and b:x clash when both
        // prefixes have one namespace.
        for (const Attribute& other : m_attributes) {
            if (other.name == resolved.name && other.namespaceUri == resolved.namespaceUri) {
                Fail(QStringLiteral("the attribute %1 twice").arg(attribute.name));
                return false;
            }
        }
        resolved.value = std::move(attribute.value);
        m_attributes.push_back(std::move(resolved));
    }
    m_rootSeen = true;
    // For <a/> this call reports the start, and the next call to NextToken reports the end without
    // reading any text.
    m_pendingEnd = empty;
    return true;
}

bool XmlTokens::ParseEndTag() {
    m_at += 2;  // "</"
    const QStringView qualified = ParseName();
    SkipSpace();
    if (m_at >= m_text.size() || m_text.at(m_at) != u'>') {
        Fail(QStringLiteral("an end tag without \">\""));
        return false;
    }
    ++m_at;
    // The names are compared as written, prefix included.
    if (m_open.empty() || m_open.back().qualifiedName != qualified) {
        Fail(QStringLiteral("the end tag %1 does not match").arg(qualified));
        return false;
    }
    // The declarations of the closed element lose their effect: with 2 bindings before its start
    // tag and 1 added by it, 3 shrink back to 2.
    m_bindings.resize(m_open.back().bindings);
    m_open.pop_back();
    return true;
}

XmlTokens::Token XmlTokens::NextToken() {
    if (hasError())
        return Token::None;
    // The empty element stayed on the stack until now, so its bindings were valid while the caller
    // handled its start.
    if (m_pendingEnd) {
        m_pendingEnd = false;
        m_bindings.resize(m_open.back().bindings);
        m_open.pop_back();
        return Token::End;
    }
    while (true) {
        const qsizetype lt = m_text.indexOf(u'<', m_at);
        const QStringView text = QStringView(m_text).mid(m_at, (lt < 0 ? m_text.size() : lt) - m_at);
        // Outside the document element only white space may stand between the markup.
        if (m_open.empty()) {
            for (QChar c : text) {
                if (!IsSpace(c)) {
                    Fail(QStringLiteral("text outside the document element"));
                    return Token::None;
                }
            }
        }
        if (lt < 0) {
            // Moving to the end makes further calls come out here again with the same answer.
            m_at = m_text.size();
            if (!m_open.empty())
                Fail(QStringLiteral("the document ends inside an element"));
            else if (!m_rootSeen)
                Fail(QStringLiteral("no document element"));
            return Token::None;
        }
        m_at = lt;
        const QStringView rest = QStringView(m_text).mid(m_at);
        // The order matters: comments and CDATA also begin with "<!", so they must be tested
        // before the branch that refuses it.
        if (rest.startsWith(u"<!--")) {
            // Stepping over the opening first keeps "<!-->" from counting as a complete comment.
            m_at += 4;
            if (!SkipPast(u"-->"))
                return Token::None;
        } else if (rest.startsWith(u"<?")) {
            m_at += 2;
            const QStringView target = ParseName();
            const qsizetype start = m_at;
            if (!SkipPast(u"?>"))
                return Token::None;
            if (target == u"xml") {
                // Only the encodings read here may be declared.
                const QStringView declaration = QStringView(m_text).mid(start, m_at - start);
                const qsizetype at = declaration.indexOf(u"encoding");
                if (at >= 0) {
                    // Skips the 8 letters of "encoding", leaving for instance ="utf-8"?>; the next
                    // line cuts that to utf-8"?>, which is why only the beginning is compared.
                    const QStringView after = declaration.mid(at + 8).trimmed();
                    const QStringView name = after.mid(1).trimmed().mid(1);  // past "=" and the quote
                    if (!name.startsWith(u"utf-8", Qt::CaseInsensitive) &&
                        !name.startsWith(u"utf-16", Qt::CaseInsensitive)) {
                        Fail(QStringLiteral("an encoding other than UTF-8 and UTF-16"));
                        return Token::None;
                    }
                }
            }
        } else if (rest.startsWith(u"<![CDATA[")) {
            if (m_open.empty()) {
                Fail(QStringLiteral("character data outside the document element"));
                return Token::None;
            }
            m_at += 9;
            if (!SkipPast(u"]]>"))
                return Token::None;
        } else if (rest.startsWith(u"<!")) {
            Fail(QStringLiteral("document type declarations are not read"));
            return Token::None;
        } else if (rest.startsWith(u"</")) {
            return ParseEndTag() ? Token::End : Token::None;
        } else {
            if (m_open.empty() && m_rootSeen) {
                Fail(QStringLiteral("content after the document element"));
                return Token::None;
            }
            return ParseStartTag() ? Token::Start : Token::None;
        }
    }
}

// False means an end tag, the end of the document or an error. The end tag is then used up, so a
// loop over child elements stops at its parent's end, provided each child has been read to its own
// end.
bool XmlTokens::ReadNextStartElement() {
    return NextToken() == Token::Start;
}

// To be called right after a start token; it reads up to and including the matching end. For
// <a><b/></a> after the start of a, depth goes 2, 1, 0. On an error it returns early, and the
// caller finds out through hasError.
void XmlTokens::SkipCurrentElement() {
    int depth = 1;
    while (depth > 0) {
        const Token token = NextToken();
        if (token == Token::Start)
            ++depth;
        else if (token == Token::End)
            --depth;
        else
            return;
    }
}

// Meant for the time after the document element has ended: true if nothing but white space,
// comments and processing instructions follows. Another start or end token gives false and is used
// up.
bool XmlTokens::ReadToEnd() {
    return NextToken() == Token::None && !hasError();
}

}  // namespace recordset
