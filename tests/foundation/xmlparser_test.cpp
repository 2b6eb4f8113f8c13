#include "foundation/xmlparser.h"

#include "tests/foundation/file_size_limit.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// Records what the mirror showed at each callback; can stop the walk at a name.
class RecordingParser : public XMLParser {
public:
    QStringList visits;  // "name|path|text"
    QString stopAt;
    bool OnNode(const QDomNode&) override {
        visits.append(Name() + "|" + Path() + "|" + Text());
        if (Name() == stopAt)
            StopWalk();
        return true;
    }
};

const QByteArray kSample = "<A><B>t</B><C x=\"1\"/></A>";

}  // namespace

TEST(XMLParser, WalkVisitsDepthFirstWithAncestorPath) {
    TempDir dir;
    writeFile(dir.file("a.xml"), kSample);
    RecordingParser p;
    ASSERT_EQ(p.Load(dir.file("a.xml")), 0);
    EXPECT_TRUE(p.WalkTree());
    EXPECT_EQ(p.visits, (QStringList{"A||", "B|<A>|", "#TEXT#|<A><B>|t", "C|<A>|"}));
    EXPECT_EQ(p.Name(), QStringLiteral("C"));  // the last node visited stays current
    EXPECT_TRUE(p.Path().isEmpty());
}

TEST(XMLParser, StopWalkEndsTheWalkAfterTheCallback) {
    TempDir dir;
    writeFile(dir.file("a.xml"), kSample);
    RecordingParser p;
    ASSERT_EQ(p.Load(dir.file("a.xml")), 0);
    p.stopAt = QStringLiteral("B");
    EXPECT_FALSE(p.WalkTree());
    EXPECT_EQ(p.visits, (QStringList{"A||", "B|<A>|"}));
}

TEST(XMLParser, CallbackFailureFailsTheWalkButVisitsTheRest) {
    class Failing : public RecordingParser {
    public:
        bool OnNode(const QDomNode& node) override {
            RecordingParser::OnNode(node);
            return !IsTextNode();
        }
    } p;
    TempDir dir;
    writeFile(dir.file("a.xml"), kSample);
    ASSERT_EQ(p.Load(dir.file("a.xml")), 0);
    EXPECT_FALSE(p.WalkTree());
    EXPECT_EQ(p.visits.size(), 4);
}

TEST(XMLParser, LoadOfMissingOrMalformedFileFails) {
    TempDir dir;
    writeFile(dir.file("bad.xml"), "<A><B></A>");
    XMLParser p;
    for (const QString& name : {QStringLiteral("missing.xml"), QStringLiteral("bad.xml")}) {
        EXPECT_NE(p.Load(dir.file(name)), 0) << name.toStdString();
        EXPECT_TRUE(p.Root().isNull());
        EXPECT_FALSE(p.WalkTree());
    }
}

TEST(XMLParser, NavigationKeepsPathAndMirror) {
    TempDir dir;
    writeFile(dir.file("a.xml"), "<A><B Name=\"one\" other=\"2\">t</B><C/></A>");
    XMLParser p;
    ASSERT_EQ(p.Load(dir.file("a.xml")), 0);
    EXPECT_TRUE(p.CurrentNode().isNull());
    EXPECT_FALSE(p.GoToFirstChild());  // nothing current yet
    p.SelectNode(p.Root());
    ASSERT_TRUE(p.GoToFirstChild());
    EXPECT_EQ(p.Tag(), QStringLiteral("<B>"));
    EXPECT_EQ(p.Path(), QStringLiteral("<A>"));

    EXPECT_EQ(p.GetAttributeValue(), QString());  // nothing found yet
    EXPECT_TRUE(p.FindAttribute(QStringLiteral("NAME")));
    EXPECT_EQ(p.GetAttributeValue(), QStringLiteral("one"));
    EXPECT_FALSE(p.FindAttribute(QStringLiteral("none")));
    EXPECT_EQ(p.GetAttributeValue(), QString());

    ASSERT_TRUE(p.GoToFirstChild());
    EXPECT_TRUE(p.IsTextNode());
    EXPECT_EQ(p.Text(), QStringLiteral("t"));
    EXPECT_EQ(p.Path(), QStringLiteral("<A><B>"));
    EXPECT_FALSE(p.GoToNextSibling());  // a text node cannot move on
    EXPECT_FALSE(p.GoToFirstChild());
    ASSERT_TRUE(p.GoToParent());
    EXPECT_EQ(p.Name(), QStringLiteral("B"));
    EXPECT_EQ(p.Path(), QStringLiteral("<A>"));
    ASSERT_TRUE(p.GoToNextSibling());
    EXPECT_EQ(p.Name(), QStringLiteral("C"));
    EXPECT_TRUE(p.AttributeNames().isEmpty());
    ASSERT_TRUE(p.GoToParent());
    EXPECT_EQ(p.Name(), QStringLiteral("A"));
    EXPECT_TRUE(p.Path().isEmpty());
    EXPECT_FALSE(p.GoToParent());  // the root has no way up
}

TEST(XMLParser, PathHelpers) {
    XMLParser p;
    p.PushPath(QStringLiteral("<R>"));
    p.PushPath(QStringLiteral("<R>"));
    EXPECT_FALSE(p.PathEndsWith(QStringLiteral("<R>")));  // the first occurrence decides
    EXPECT_TRUE(p.PathEndsWith(QStringLiteral("<R><R>")));
    p.PushPath(QStringLiteral("<S>"));
    EXPECT_TRUE(p.PathEndsWith(QStringLiteral("<S>")));
    p.PopPath(2);
    EXPECT_EQ(p.Path(), QStringLiteral("<R>"));
    p.PushPath(QStringLiteral("x"));
    p.PopPath(1);
    EXPECT_TRUE(p.Path().isEmpty());
    p.PushPath(QStringLiteral("no bracket"));
    p.PopPath(1);
    EXPECT_TRUE(p.Path().isEmpty());
}

TEST(XMLParser, NothingWorksWithoutADocument) {
    XMLParser p;
    EXPECT_FALSE(p.AddElement(QStringLiteral("A")));
    EXPECT_FALSE(p.AddXmlDeclaration(QStringLiteral("version=\"1.0\"")));
    EXPECT_FALSE(p.SetAttribute(QStringLiteral("a"), QStringLiteral("b")));
    EXPECT_FALSE(p.SetText(QStringLiteral("t")));
    EXPECT_FALSE(p.WalkTree());
}

TEST(XMLParser, BuildsElementByElementAndSavesTheBytes) {
    XMLParser p;
    p.NewDocument();
    ASSERT_TRUE(p.AddElement(QStringLiteral("LIST")));
    EXPECT_EQ(p.Root().tagName(), QStringLiteral("LIST"));
    EXPECT_TRUE(p.Path().isEmpty());
    ASSERT_TRUE(p.AddElement(QStringLiteral("TAB")));
    EXPECT_EQ(p.Path(), QStringLiteral("<LIST>"));
    ASSERT_TRUE(p.SetText(QStringLiteral("first")));
    ASSERT_TRUE(p.AddElement(QStringLiteral("ENTRY")));
    EXPECT_EQ(p.Path(), QStringLiteral("<LIST><TAB>"));
    ASSERT_TRUE(p.SetAttribute(QStringLiteral("name"), QStringLiteral("a&b")));
    EXPECT_EQ(p.AttributeValues(), QStringList{QStringLiteral("a&b")});  // the mirror follows
    ASSERT_TRUE(p.SetText(QStringLiteral("x")));
    ASSERT_TRUE(p.SetText(QStringLiteral("y")));  // replaces, does not add a second text
    ASSERT_TRUE(p.GoToParent());
    ASSERT_TRUE(p.GoToParent());
    ASSERT_TRUE(p.AddXmlDeclaration(QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));

    // Text children cannot take elements.
    ASSERT_TRUE(p.GoToFirstChild());
    ASSERT_TRUE(p.GoToFirstChild());
    ASSERT_TRUE(p.IsTextNode());
    EXPECT_FALSE(p.AddElement(QStringLiteral("NO")));

    TempDir dir;
    const QString path = dir.file("out.xml");
    ASSERT_NE(p.Save(path), 0);
    EXPECT_EQ(readFile(path), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                         "<LIST><TAB>first<ENTRY name=\"a&amp;b\">y</ENTRY></TAB></LIST>"));

    RecordingParser back;
    ASSERT_EQ(back.Load(path), 0);
    EXPECT_TRUE(back.WalkTree());
    EXPECT_EQ(back.visits, (QStringList{"LIST||", "TAB|<LIST>|", "#TEXT#|<LIST><TAB>|first",
                                        "ENTRY|<LIST><TAB>|", "#TEXT#|<LIST><TAB><ENTRY>|y"}));
}

TEST(XMLParser, SetAttributeWithoutCurrentNodeGoesToTheRoot) {
    TempDir dir;
    writeFile(dir.file("a.xml"), kSample);
    XMLParser p;
    ASSERT_EQ(p.Load(dir.file("a.xml")), 0);
    ASSERT_TRUE(p.SetAttribute(QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(p.Name(), QStringLiteral("A"));
    EXPECT_TRUE(p.FindAttribute(QStringLiteral("K")));
    EXPECT_EQ(p.GetAttributeValue(), QStringLiteral("v"));
}

TEST(XMLParser, SavingNoDocumentOrAnEmptyOneLeavesAnEmptyFile) {
    TempDir dir;
    XMLParser none;
    EXPECT_NE(none.Save(dir.file("none.xml")), 0);
    EXPECT_TRUE(QFile::exists(dir.file("none.xml")));
    EXPECT_EQ(readFile(dir.file("none.xml")), QByteArray());

    const QString path = dir.file("old.xml");
    writeFile(path, kSample);
    XMLParser empty;
    empty.NewDocument();
    EXPECT_NE(empty.Save(path), 0);
    EXPECT_EQ(readFile(path), QByteArray());
    EXPECT_EQ(empty.Save(dir.file("missing-folder/x.xml")), 0);
}

TEST(XMLParser, SaveNeverReportsAFailedFileAsWritten) {
    TempDir dir;
    const QString path = dir.file("keep.xml");
    writeFile(path, kSample);

    XMLParser big;
    big.NewDocument();
    big.AddElement(QStringLiteral("A"));
    big.SetText(QString(4096, QLatin1Char('x')));
    {
        testsupport::FileSizeLimit limit(1024);
        EXPECT_EQ(big.Save(path), 0);
    }
    EXPECT_EQ(readFile(path), kSample);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.xml"});
    EXPECT_EQ(big.Save(dir.file("missing-folder/x.xml")), 0);
}
