#include "logs/recordset_xml.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char kRecordsetXmlHead[] =
    "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' "
    "xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'"
    " xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'>";

// A document with the fields A (i8) and B (string of 4), then the data.
QByteArray Doc(const char* data, const char* schemaB = "<s:datatype dt:type='string' dt:maxLength='4'/>") {
    return QByteArray(kRecordsetXmlHead) +
           "<s:Schema id='RowsetSchema'><s:ElementType name='row' content='eltOnly'>"
           "<s:AttributeType name='A' rs:number='1'><s:datatype dt:type='i8' "
           "dt:maxLength='8'/></s:AttributeType>"
           "<s:AttributeType name='B' rs:number='2'>" +
           schemaB + "</s:AttributeType><s:extends type='rs:rowbase'/></s:ElementType></s:Schema>" + data +
           "</xml>";
}

// "a|b" per row; "-" for a missing value.
std::vector<std::string> Rows(const recordset::Document& document) {
    std::vector<std::string> rows;
    for (const recordset::Row& row : document.rows) {
        QStringList values;
        for (const auto& value : row)
            values << value.value_or("-");
        rows.push_back(values.join(u'|').toStdString());
    }
    return rows;
}

}  // namespace

TEST(RecordSetXml, ReaderTakesPlainInsertedAndUpdatedRowsAndLeavesOutDeletedOnes) {
    struct Case {
        const char* what;
        const char* data;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"no data", "", {}},
        {"empty data", "<rs:data/>", {}},
        {"plain rows", "<rs:data><z:row A='1' B='x'/><z:row A='2'/></rs:data>", {"1|x", "2|-"}},
        {"inserted rows",
         "<rs:data><z:row A='1' B='x'/><rs:insert><z:row A='2' B='y'/></rs:insert></rs:data>",
         {"1|x", "2|y"}},
        {"updated row: original overlaid by the changed columns",
         "<rs:data><rs:update><rs:original><z:row A='3' B='old'/></rs:original><z:row B='new'/></rs:update>"
         "</rs:data>",
         {"3|new"}},
        {"two updates in one element",
         "<rs:data><rs:update><rs:original><z:row A='3' B='a'/></rs:original><z:row B='b'/>"
         "<rs:original><z:row A='4' B='c'/></rs:original><z:row A='5'/></rs:update></rs:data>",
         {"3|b", "5|c"}},
        {"deleted rows left out",
         "<rs:data><rs:delete><z:row A='9' B='gone'/></rs:delete><z:row A='1'/></rs:data>",
         {"1|-"}},
        {"names without regard to case, undeclared attributes left out",
         "<rs:data><z:row a='1' b='x' C='extra'/></rs:data>",
         {"1|x"}},
        {"entities decoded",
         "<rs:data><z:row A='1' B='&lt;&amp;&apos;&quot;&#x9;&#65;'/></rs:data>",
         {"1|<&'\"\tA"}},
        {"other prefixes for the same namespaces",
         "<d:data xmlns:d='urn:schemas-microsoft-com:rowset' xmlns:r='#RowsetSchema'><r:row A='7'/></d:data>",
         {"7|-"}},
        {"double quotes, white space around =, line ends and tabs as blanks",
         "<rs:data><z:row A = \"1\" B=\"a\r\nb\tc\nd\"/></rs:data>",
         {"1|a b c d"}},
        {"comments, instructions, text and CDATA passed over",
         "<!-- note --><rs:data>text<?pi x?><![CDATA[<z:row A='9'/>]]><z:row A='1'></z:row></rs:data>",
         {"1|-"}},
        {"character references beyond the BMP",
         "<rs:data><z:row A='1' B='&#x1F600;&#233;'/></rs:data>",
         {"1|\U0001F600\u00e9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recordset::Document document;
        QString error;
        ASSERT_TRUE(recordset::Read(Doc(c.data), &document, &error)) << error.toStdString();
        EXPECT_EQ(Rows(document), c.rows);
    }
}

TEST(RecordSetXml, ReaderTakesDeclarationsByteOrderMarksAndUtf16) {
    const QByteArray document = Doc("<rs:data><z:row A='1' B='\u00e9'/></rs:data>");
    // UTF-16 little endian with its byte-order mark.
    const QString text = "<?xml version='1.0' encoding='UTF-16'?>" + QString::fromUtf8(document);
    const QByteArray utf16 =
        QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    for (const QByteArray& bytes : {"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + document,
                                    "\xEF\xBB\xBF" + document, document + "\n<!-- end -->\n", utf16}) {
        recordset::Document read;
        QString error;
        ASSERT_TRUE(recordset::Read(bytes, &read, &error)) << error.toStdString();
        EXPECT_EQ(Rows(read), std::vector<std::string>{"1|\u00e9"});
    }
}

TEST(RecordSetXml, ReaderReportsEachFieldsDeclaredLength) {
    recordset::Document document;
    ASSERT_TRUE(
        recordset::Read(Doc("", "<s:datatype dt:type='string' dt:maxLength='10' rs:fixedlength='true'/>"),
                        &document, nullptr));
    ASSERT_EQ(document.fields.size(), 2u);
    EXPECT_EQ(document.fields[0].type, "i8");
    EXPECT_EQ(document.fields[0].definedSize, 8);
    EXPECT_EQ(document.fields[1].type, "string");
    EXPECT_EQ(document.fields[1].definedSize, 10);
    EXPECT_TRUE(document.fields[1].fixedLength);
    EXPECT_EQ(recordset::FieldIndex(document, "b"), 1);
    EXPECT_EQ(recordset::FieldIndex(document, "C"), -1);
    // The type may stand on the field itself; rs:name gives a name the rows cannot carry.
    ASSERT_TRUE(recordset::Read(Doc("<rs:data><z:row A='1' c1='v'/></rs:data>",
                                    "</s:AttributeType><s:AttributeType name='c1' rs:name='Record Id' "
                                    "dt:type='int'>"),
                                &document, nullptr));
    ASSERT_EQ(document.fields.size(), 3u);
    EXPECT_EQ(document.fields[2].name, "Record Id");
    EXPECT_EQ(document.fields[2].type, "int");
    EXPECT_EQ(Rows(document), std::vector<std::string>{"1|-|v"});
}

TEST(RecordSetXml, ReaderRefusesWhatIsNotSuchADocument) {
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"not XML", "hello"},
        {"another root", "<root/>"},
        {"no schema", QByteArray(kRecordsetXmlHead) + "<rs:data/></xml>"},
        {"cut off", Doc("<rs:data><z:row A='1'/>").chopped(6)},
        {"text after the end", Doc("") + "<xml/>"},
        {"undeclared prefix", Doc("<rs:data><q:row A='1'/></rs:data>")},
        {"unknown element among the rows", Doc("<rs:data><rs:insert><z:other/></rs:insert></rs:data>")},
        {"changes without an original", Doc("<rs:data><rs:update><z:row A='1'/></rs:update></rs:data>")},
        {"a field twice",
         Doc("", "<s:datatype dt:type='string'/></s:AttributeType><s:AttributeType name='b'>")},
        {"bad length", Doc("", "<s:datatype dt:type='string' dt:maxLength='x'/>")},
        {"a document type declaration", "<!DOCTYPE xml [<!ENTITY e 'x'>]>" + Doc("")},
        {"another encoding", "<?xml version='1.0' encoding='windows-1252'?>" + Doc("")},
        {"bytes that are not UTF-8", Doc("<rs:data><z:row A='1' B='\xC3\x28'/></rs:data>")},
        {"an unknown entity", Doc("<rs:data><z:row A='1' B='&nbsp;'/></rs:data>")},
        {"a reference to no character", Doc("<rs:data><z:row A='1' B='&#0;'/></rs:data>")},
        {"a reference to a surrogate", Doc("<rs:data><z:row A='1' B='&#xD800;'/></rs:data>")},
        {"a reference without its end", Doc("<rs:data><z:row A='1' B='&amp'/></rs:data>")},
        {"< in a value", Doc("<rs:data><z:row A='1' B='a<b'/></rs:data>")},
        {"a control character", Doc("<rs:data><z:row A='1' B='\x01'/></rs:data>")},
        {"an attribute twice", Doc("<rs:data><z:row A='1' A='2'/></rs:data>")},
        {"attributes run together", Doc("<rs:data><z:row A='1'B='2'/></rs:data>")},
        {"a value without quotes", Doc("<rs:data><z:row A=1/></rs:data>")},
        {"an end tag that does not match", Doc("<rs:data><z:row A='1'></z:rows></rs:data>")},
        {"text before the document element", "x" + Doc("")},
        {"data before the schema",
         QByteArray(kRecordsetXmlHead) +
             "<rs:data/><s:Schema><s:ElementType><s:AttributeType name='A'/></s:ElementType>"
             "</s:Schema></xml>"},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        recordset::Document document;
        document.fields.push_back({"kept", "i8", -1, false});
        QString error;
        EXPECT_FALSE(recordset::Read(bytes, &document, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(document.fields.size(), 1u);  // untouched
    }
}

TEST(RecordSetXml, WrittenDocumentReadsBackWithItsTextsPadded) {
    recordset::Document document;
    document.fields = {
        {"RecordId", "i8", -1, true}, {"Alias", "string", 6, true}, {"Note", "string", 4, false}};
    document.rows = {{"1", "a'b&c", "<x>"}, {"2", "tab\there", std::nullopt}, {"3", "", "\r\n"}};
    const QByteArray bytes = recordset::Write(document);
    recordset::Document read;
    QString error;
    ASSERT_TRUE(recordset::Read(bytes, &read, &error)) << error.toStdString();
    EXPECT_EQ(Rows(read), (std::vector<std::string>{"1|a'b&c |<x>", "2|tab\there|-", "3|      |\r\n"}));
    ASSERT_EQ(read.fields.size(), 3u);
    EXPECT_EQ(read.fields[1].definedSize, 6);
    EXPECT_TRUE(read.fields[1].fixedLength);
    EXPECT_EQ(read.fields[0].definedSize, 8);
}

TEST(RecordSetXml, StorableTextsAreThoseXmlCanHold) {
    EXPECT_TRUE(recordset::IsStorableText("plain \t\r\n \u00e9 \u20ac"));
    EXPECT_TRUE(recordset::IsStorableText(QString::fromUcs4(U"\U0001F600")));
    EXPECT_FALSE(recordset::IsStorableText(QString(QChar(0x07))));
    EXPECT_FALSE(recordset::IsStorableText(QString(QChar(0))));
    EXPECT_FALSE(recordset::IsStorableText(QString(QChar(0xFFFE))));
    EXPECT_FALSE(recordset::IsStorableText(QString(QChar(0xD800))));
    EXPECT_FALSE(recordset::IsStorableText(QString(QChar(0xDC00)) + "x"));
}
