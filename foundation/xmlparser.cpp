/*
 * Wraps a Qt DOM document in a cursor. SelectNode makes a node current and copies its name, tag,
 * text and attributes into plain strings; moving to a child, sibling or parent, adding elements
 * and walking the tree all pass through it. The path is kept separately as a string of ancestor
 * tags: a step down pushes the current tag before SelectNode overwrites it, and a step up pops
 * one. Load or the first AddElement supplies the root, which GoToRoot and WalkTree start from.
 */
#include "foundation/xmlparser.h"

#include "foundation/atomic_file.h"

#include <QtCore/QFile>
#include <QtXml/QDomNamedNodeMap>

namespace {
// An XML name cannot begin with "#", so no parsed element can be mistaken for these markers;
// IsTextNode relies on that.
const QString kTextName = QStringLiteral("#TEXT#");
const QString kCDataName = QStringLiteral("#CDATA#");

QString tagOf(const QString& name) {
    return QLatin1Char('<') + name + QLatin1Char('>');
}
}  // namespace

XMLParser::XMLParser() = default;

XMLParser::~XMLParser() {
    Release();
}

bool XMLParser::OnNode(const QDomNode&) {
    return true;
}

int XMLParser::GetNodeKind(const QDomNode& node) {
    switch (node.nodeType()) {
        case QDomNode::TextNode:
            return kText;
        case QDomNode::CDATASectionNode:
            return kCData;
        case QDomNode::ProcessingInstructionNode:
            return kProcessingInstruction;
        // Comments and document types come out as kElementOrOther too, so that result alone does
        // not prove an element.
        default:
            return kElementOrOther;
    }
}

void XMLParser::Release() {
    m_current.clear();
    m_root.clear();
    m_document = QDomDocument();
    m_hasDocument = false;
    m_attrNames.clear();
    m_attrValues.clear();
    m_tag.clear();
    m_name.clear();
    m_path.clear();
    m_text.clear();
}

void XMLParser::NewDocument() {
    Release();
    m_hasDocument = true;
}

int XMLParser::Load(const QString& path) {
    NewDocument();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    if (!m_document.setContent(&file) || m_document.documentElement().isNull()) {
        // The document is emptied but m_hasDocument stays true, so after a failed load AddElement
        // can still build a new document from nothing.
        m_document = QDomDocument();
        return 1;
    }
    // Only the root is set; the cursor stays null, and GoToFirstChild fails until something such
    // as GoToRoot places it.
    m_root = m_document.documentElement();
    return 0;
}

int XMLParser::Save(const QString& path) {
    // No document, or one without nodes, leaves the file empty: the caller saved nothing.
    const QByteArray bytes =
        m_hasDocument && m_document.hasChildNodes() ? m_document.toByteArray(-1) : QByteArray();
    // Success is 1 here, whereas Load reports success as 0.
    return replaceFileAtomically(path, bytes) ? 1 : 0;
}

bool XMLParser::AddXmlDeclaration(const QString& data) {
    if (!m_hasDocument)
        return false;
    const QDomProcessingInstruction pi = m_document.createProcessingInstruction(QStringLiteral("xml"), data);
    if (pi.isNull())
        return false;
    if (m_document.hasChildNodes())
        m_document.insertBefore(pi, m_root);  // a null root puts it first
    else
        m_document.appendChild(pi);
    return true;
}

void XMLParser::GoToRoot() {
    m_current = m_root;
    m_path.clear();
    m_foundAttr = -1;
}

bool XMLParser::GoToFirstChild() {
    if (!m_current.isElement() || m_current.firstChild().isNull())
        return false;
    m_foundAttr = -1;
    // The push must come before SelectNode, which replaces m_tag with the child's.
    PushPath(m_tag);
    SelectNode(m_current.firstChild());
    return true;
}

bool XMLParser::GoToNextSibling() {
    if (!m_current.isElement() || m_current.nextSibling().isNull())
        return false;
    // Siblings share their ancestors, so the path stays as it is.
    SelectNode(m_current.nextSibling());
    m_foundAttr = -1;
    return true;
}

bool XMLParser::GoToParent() {
    // Stopping at the root keeps the cursor from climbing to the document node above it.
    if (m_current.isNull() || m_current == m_root || m_current.parentNode().isNull())
        return false;
    m_foundAttr = -1;
    PopPath(1);
    SelectNode(m_current.parentNode());
    return true;
}

void XMLParser::SelectNode(const QDomNode& node) {
    m_current = node;
    switch (node.nodeType()) {
        case QDomNode::ElementNode: {
            m_name = node.nodeName();
            m_tag = tagOf(m_name);
            m_text.clear();
            m_attrNames.clear();
            m_attrValues.clear();
            const QDomNamedNodeMap attributes = node.attributes();
            // Names and values are appended in pairs, so an index found in one list by
            // FindAttribute is valid in the other.
            for (int i = 0; i < attributes.count(); ++i) {
                const QDomNode attribute = attributes.item(i);
                m_attrNames.append(attribute.nodeName());
                m_attrValues.append(attribute.nodeValue());
            }
            break;
        }
        case QDomNode::TextNode:
        case QDomNode::CDATASectionNode:
            m_name = node.nodeType() == QDomNode::TextNode ? kTextName : kCDataName;
            m_tag = tagOf(m_name);
            m_text = node.nodeValue();
            m_attrNames.clear();
            m_attrValues.clear();
            break;
        default:
            break;
    }
}

bool XMLParser::IsTextNode() const {
    return m_name == kTextName;
}

bool XMLParser::FindAttribute(const QString& name) {
    m_foundAttr = -1;
    for (int i = 0; i < m_attrNames.size(); ++i) {
        // Case is ignored and the first match wins, so "ID" finds "id".
        if (m_attrNames[i].compare(name, Qt::CaseInsensitive) == 0) {
            m_foundAttr = i;
            break;
        }
    }
    return m_foundAttr >= 0;
}

QString XMLParser::GetAttributeValue() const {
    // SelectNode may have replaced the lists with shorter ones since the search, hence the upper
    // bound.
    if (m_foundAttr < 0 || m_foundAttr >= m_attrValues.size())
        return QString();
    return m_attrValues[m_foundAttr];
}

void XMLParser::PushPath(const QString& tag) {
    m_path += tag;
}

void XMLParser::PopPath(int levels) {
    for (int i = 0; i < levels; ++i) {
        // Each tag holds one "<", at its start, so cutting there drops one level: "<a><b>" becomes
        // "<a>". Popping an empty path does nothing.
        const qsizetype last = m_path.lastIndexOf(QLatin1Char('<'));
        if (last < 0)
            m_path.clear();
        else
            m_path.truncate(last);
    }
}

bool XMLParser::PathEndsWith(const QString& text) const {
    const qsizetype at = m_path.indexOf(text);
    return at >= 0 && at + text.size() == m_path.size();
}

// The new element becomes current, so successive calls nest: adding "a" and then "b" puts b inside
// a, with path "<a>" and tag "<b>". To add a sibling, call GoToParent first. Without a current
// node the element goes under the root, or becomes the root when there is none.
bool XMLParser::AddElement(const QString& name) {
    if (!m_hasDocument)
        return false;
    QDomElement element;
    if (!m_current.isNull()) {
        if (!m_current.isElement())
            return false;
        element = m_document.createElement(name);
        PushPath(m_tag);
        m_current.appendChild(element);
    } else if (!m_root.isNull()) {
        element = m_document.createElement(name);
        PushPath(tagOf(m_root.tagName()));
        m_root.appendChild(element);
    } else {
        element = m_document.createElement(name);
        m_tag.clear();
        m_document.appendChild(element);
        m_root = element;
    }
    SelectNode(element);
    return true;
}

bool XMLParser::SetAttribute(const QString& name, const QString& value) {
    if (!m_hasDocument)
        return false;
    if (!m_current.isNull()) {
        if (!m_current.isElement())
            return false;
        m_current.toElement().setAttribute(name, value);
        // Selecting the same node again refreshes the copied attribute lists, which would
        // otherwise lack the new value.
        SelectNode(m_current);
        return true;
    }
    if (m_root.isNull())
        return false;
    m_root.setAttribute(name, value);
    SelectNode(m_root);
    return true;
}

bool XMLParser::SetText(const QString& text) {
    if (!m_hasDocument)
        return false;
    if (m_current.isNull())
        m_current = m_root;
    if (m_current.isNull())
        return false;
    if (m_current.nodeType() == QDomNode::CDATASectionNode) {
        m_current.setNodeValue(text);
        return true;
    }
    bool found = false;
    for (QDomNode child = m_current.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.nodeType() == QDomNode::TextNode) {
            child.setNodeValue(text);
            found = true;
        }
    }
    // A text node is created only when the element has none, so setting the text twice replaces it
    // instead of appending.
    if (!found && m_current.isElement())
        m_current.appendChild(m_document.createTextNode(text));
    return true;
}

bool XMLParser::WalkTree() {
    GoToRoot();
    // Reset here so that a StopWalk during an earlier walk does not end this one at once.
    m_continue = true;
    return WalkNode(m_current);
}

bool XMLParser::WalkNode(const QDomNode& node) {
    if (node.isNull())
        return false;
    SelectNode(node);
    // A false from OnNode only makes the final result false; the walk goes on. StopWalk is what
    // ends it, skipping the remaining children and siblings.
    bool result = OnNode(node);
    // The callback may have moved the cursor: the walk goes into whatever is
    // current now, and on with the siblings of the node it was given.
    if (m_current.isElement()) {
        // The node is held in a local because each recursive call moves m_current. The tag is
        // pushed around the loop, so in <a><b/></a> OnNode sees path "<a>" and tag "<b>" for b.
        const QDomNode parent = m_current;
        PushPath(m_tag);
        for (QDomNode child = parent.firstChild(); !child.isNull() && m_continue;
             child = child.nextSibling()) {
            if (!WalkNode(child))
                result = false;
        }
        PopPath(1);
    }
    // A stopped walk reports false even when every callback returned true.
    return result && m_continue;
}
