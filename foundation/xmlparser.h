#pragma once
// XMLParser: a cursor over one XML document (Qt's DOM).
//
// It keeps one current node and mirrors its name, text and attributes in plain
// strings, keeps the path of element tags ("<name>") from the root down to the
// current node, walks the tree depth first calling OnNode for every node, and
// builds a document element by element. A reader derives and overrides OnNode.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtXml/QDomDocument>
#include <QtXml/QDomNode>

class XMLParser {
public:
    // Node kinds as GetNodeKind reports them.
    enum NodeKind { kElementOrOther = 1, kText = 3, kCData = 4, kProcessingInstruction = 7 };

    XMLParser();
    virtual ~XMLParser();
    XMLParser(const XMLParser&) = delete;
    XMLParser& operator=(const XMLParser&) = delete;

    // The walk's per-node callback; the base does nothing and returns true.
    virtual bool OnNode(const QDomNode& node);

    static int GetNodeKind(const QDomNode& node);

    // Drops the document and starts an empty one; clears the mirror, path,
    // root and current node.
    void NewDocument();
    // 0 when the file was loaded and its document element became the root,
    // non-zero when it is missing or not well-formed (no root then).
    int Load(const QString& path);
    // Non-zero when the document was written to path. The file is replaced
    // atomically; without a document, or with an empty one, it is created (or
    // replaced) empty. A failed write gives 0 and leaves any old file as it was.
    int Save(const QString& path);
    // Inserts <?xml data?> before the root (or appends it to an empty document).
    bool AddXmlDeclaration(const QString& data);

    void GoToRoot();
    bool GoToFirstChild();
    bool GoToNextSibling();
    bool GoToParent();
    void SelectNode(const QDomNode& node);
    bool IsTextNode() const;

    bool FindAttribute(const QString& name);
    QString GetAttributeValue() const;

    void PushPath(const QString& tag);
    void PopPath(int levels);
    bool PathEndsWith(const QString& text) const;

    bool AddElement(const QString& name);
    bool SetAttribute(const QString& name, const QString& value);
    bool SetText(const QString& text);

    bool WalkTree();
    void StopWalk() { m_continue = false; }

    // The mirror of the current node.
    bool HasDocument() const { return m_hasDocument; }
    const QDomDocument& Document() const { return m_document; }
    const QDomElement& Root() const { return m_root; }
    const QDomNode& CurrentNode() const { return m_current; }
    const QString& Tag() const { return m_tag; }
    const QString& Name() const { return m_name; }
    const QString& Path() const { return m_path; }
    const QString& Text() const { return m_text; }
    const QStringList& AttributeNames() const { return m_attrNames; }
    const QStringList& AttributeValues() const { return m_attrValues; }
    int FoundAttribute() const { return m_foundAttr; }

protected:
    bool WalkNode(const QDomNode& node);
    void Release();

    bool m_hasDocument = false;
    QDomDocument m_document;
    QDomElement m_root;
    QDomNode m_current;
    QString m_tag;
    QString m_name;
    QString m_path;
    QString m_text;
    QStringList m_attrNames;
    QStringList m_attrValues;
    int m_foundAttr = -1;
    bool m_continue = false;
};
