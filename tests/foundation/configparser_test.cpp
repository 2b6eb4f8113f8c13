/*
 * Checks the INI parser by reading small files, changing them through its calls and comparing the
 * written bytes exactly. Sections keep their order while options are sorted by name, and written
 * lines end in CR LF. A dirty flag decides whether write() and the destructor touch the file;
 * setting an option raises it, but renaming or deleting a section does not, so those tests force
 * the write. Other tests cover duplicates, files that cannot be read, and writes that fail
 * halfway.
 */
#include "foundation/configparser.h"
#include "foundation/configparserw.h"

#include "tests/foundation/file_access_as_user.h"
#include "tests/foundation/file_size_limit.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// Written above a section that has no comment of its own; a commented section gets its comments
// there instead.
const QByteArray kParserSeparator =
    "# -----------------------------------------------------------------------------";

// Expects text with bare LF only, since a CR already there would be doubled.
QByteArray crlf(const QByteArray& text) {
    QByteArray out = text;
    out.replace("\n", "\r\n");
    return out;
}

// Reads bytes written to a temporary file into a fresh parser.
struct Loaded {
    TempDir dir;
    QString path = dir.file("test.ini");
    ConfigParser parser;
    bool ok = false;
    explicit Loaded(const QByteArray& bytes, bool keepTrailing = false) : parser(keepTrailing) {
        writeFile(path, bytes);
        ok = parser.read(path);
    }
};

}  // namespace

TEST(ConfigParser, RoundTripKeepsCommentsAndSectionOrderSortsOptionsDropsBlankLines) {
    const QByteArray input = crlf(
        "; file header comment\n"
        "orphan = before header\n"
        "\n"
        "# about general\n"
        "[General]\n"
        "zeta=last\n"
        "# about alpha\n"
        "  alpha :  first value  \n"
        "Mid = a=b:c\n"
        "\n"
        "[ Second ]\n"
        "key=value\n"
        "# trailing one\n"
        "; trailing two");
    // The option before any header ends up in the first section together with its comment. Names
    // sort by byte value, so "Mid" comes before "alpha", and comments travel with the option below
    // them. Comments after the last option stay at the end.
    Loaded in(input);
    ASSERT_TRUE(in.ok);
    EXPECT_EQ(in.parser.file_name(), in.path);
    EXPECT_FALSE(in.parser.is_dirty());
    // Reading does not make the parser dirty, so the write has to be forced.
    ASSERT_TRUE(in.parser.write(QString(), true));

    const QByteArray expected = crlf(
        "# about general\n[General]\nMid = a=b:c\n# about alpha\nalpha = first value\n"
        "; file header comment\norphan = before header\nzeta = last\n" +
        kParserSeparator + "\n[Second]\nkey = value\n# trailing one\n; trailing two\n");
    EXPECT_EQ(readFile(in.path), expected);

    // A second pass over the written file changes nothing.
    ConfigParser again;
    ASSERT_TRUE(again.read(in.path));
    ASSERT_TRUE(again.write(QString(), true));
    EXPECT_EQ(readFile(in.path), expected);
}

TEST(ConfigParser, BuiltParserIsWrittenWithSeparatorLinesAndComments) {
    TempDir dir;
    const QString path = dir.file("built.ini");
    ConfigParser p;
    EXPECT_TRUE(p.set_option("B", "y", "2"));  // created without a comment
    EXPECT_TRUE(p.set_uint("B", "x", 4294967295u));
    EXPECT_TRUE(p.add_section("A", QByteArray("  about A  ")));
    // Adding a section that exists is refused, and the comment given to it earlier stays.
    EXPECT_FALSE(p.add_section("A"));
    EXPECT_TRUE(p.set_bool("A", "on", true, true, QByteArray("; kept as is")));
    EXPECT_TRUE(p.set_bool("A", "off", false));
    EXPECT_TRUE(p.set_int("A", "neg", -12));
    EXPECT_TRUE(p.add_section("C", QByteArray(" \t ")));  // an empty comment adds no blank line
    EXPECT_TRUE(p.is_dirty());
    ASSERT_TRUE(p.write(path));
    EXPECT_FALSE(p.is_dirty());
    EXPECT_TRUE(p.file_name().isEmpty());  // writing elsewhere does not name the parser
    // Sections appear in the order they were made, B, A, C, with sorted options in each. Plain
    // comment text is trimmed and given "# ", while text that already starts with a comment sign
    // is kept. C has only a blank comment, so it gets the separator.
    EXPECT_EQ(readFile(path), crlf(kParserSeparator +
                                   "\n[B]\nx = 4294967295\ny = 2\n# about A\n[A]\nneg = -12\n"
                                   "off = False\n; kept as is\non = True\n" +
                                   kParserSeparator + "\n[C]\n"));
}

TEST(ConfigParser, SeparatorIsTheFirstEqualsOrColon) {
    struct Case {
        const char* line;
        const char* name;
        const char* value;
    } cases[] = {
        {"a:b", "a", "b"},       {"a = b:c", "a", "b:c"},
        {"a : b=c", "a", "b=c"}, {"  spaced name  =   v", "spaced name", "v"},
        {"empty=", "empty", ""},
    };
    for (const Case& c : cases) {
        Loaded in("[S]\n" + QByteArray(c.line) + "\n");
        // A value that a successful get() cannot leave behind, so "empty=" proves that an empty
        // value really was stored.
        QByteArray value = "unchanged";
        EXPECT_TRUE(in.parser.get("S", c.name, &value)) << c.line;
        EXPECT_EQ(value, QByteArray(c.value)) << c.line;
    }
}

TEST(ConfigParser, IgnoredLinesAndWhereTheirCommentsGo) {
    Loaded in(
        "[S]\n"
        "# kept for the next option\n"
        "[broken header\n"
        "a = 1\n"
        "# lost with the line\n"
        "no separator here\n"
        "b = 2\n");
    ASSERT_TRUE(in.ok);
    EXPECT_FALSE(in.parser.has_section("broken header"));
    // The broken header is skipped without using up the comment above it, which waits for the next
    // option. A line without a separator does take its comments with it, so b has none.
    EXPECT_EQ(in.parser.sections().at("S").options.at("a").comments,
              QList<QByteArray>{"# kept for the next option"});
    EXPECT_TRUE(in.parser.sections().at("S").options.at("b").comments.isEmpty());
    EXPECT_FALSE(in.parser.has_option("S", "no separator here"));
}

TEST(ConfigParser, TrailingBlanksAreCutUnlessKept) {
    const QByteArray input = "[S]\r\nkey =   value  \r\n";
    // The same bytes are read twice, with trailing blanks cut and with them kept.
    Loaded cut(input), kept(input, true);
    QByteArray v;
    ASSERT_TRUE(cut.parser.get("S", "key", &v));
    EXPECT_EQ(v, QByteArray("value"));
    ASSERT_TRUE(kept.parser.get("S", "key", &v));
    EXPECT_EQ(v, QByteArray("value  "));  // CR LF is still the line end, not a blank of the value
    ASSERT_TRUE(kept.parser.write(QString(), true));
    EXPECT_EQ(readFile(kept.path), crlf(kParserSeparator + "\n[S]\nkey = value  \n"));
}

TEST(ConfigParser, OptionsWithoutAnyHeaderAreDropped) {
    Loaded in("a = 1\nb = 2\n");
    // With no section to hold them the options are lost, yet the read still counts as a success.
    EXPECT_TRUE(in.ok);
    EXPECT_TRUE(in.parser.section_names().isEmpty());
}

TEST(ConfigParser, DuplicatesFailTheReadButFirstOccurrenceAndRestAreKept) {
    Loaded in("[S]\na = first\na = second\n[T]\nx = 1\n[S]\nb = 3\n[U]\ny = 2\n");
    // A duplicate makes read() return false but does not stop it: the second [S] is skipped with
    // its option b, and [U] after it is still read. A false result therefore does not mean an
    // empty parser.
    EXPECT_FALSE(in.ok);
    QByteArray v;
    EXPECT_TRUE(in.parser.get("S", "a", &v));
    EXPECT_EQ(v, QByteArray("first"));
    EXPECT_FALSE(in.parser.has_option("S", "b"));
    EXPECT_TRUE(in.parser.has_option("U", "y"));
    EXPECT_EQ(in.parser.section_names(), (QList<QByteArray>{"S", "T", "U"}));
}

TEST(ConfigParser, OptionsOutOfOrderAreSortedAndTheFirstOfEqualNamesWins) {
    Loaded in("[S]\nz = 1\na = 2\nz = 3\nm = 4\na = 5\n[T]\nb = 1\na = 2\n");
    // The repeated z and a cause the failure. The options themselves are usable: the first z, 1,
    // and the first a, 2, stay.
    EXPECT_FALSE(in.ok);
    QByteArray v;
    ASSERT_TRUE(in.parser.get("S", "z", &v));
    EXPECT_EQ(v, QByteArray("1"));
    ASSERT_TRUE(in.parser.get("S", "a", &v));
    EXPECT_EQ(v, QByteArray("2"));
    ASSERT_TRUE(in.parser.write(QString(), true));
    // The sections stay in file order while the options in each are sorted, also in T, where b
    // came first.
    EXPECT_EQ(readFile(in.path), crlf(kParserSeparator + "\n[S]\na = 2\nm = 4\nz = 1\n" + kParserSeparator +
                                      "\n[T]\na = 2\nb = 1\n"));
}

TEST(ConfigParser, OnlyTheCrRightBeforeAnLfBelongsToTheLineEnd) {
    Loaded kept("[S]\r\na = x\r\r\nb = y\r", true);
    QByteArray v;
    ASSERT_TRUE(kept.parser.get("S", "a", &v));
    // Of the two CRs before the LF only the second belongs to the line end; the first stays in the
    // value.
    EXPECT_EQ(v, QByteArray("x\r"));
    ASSERT_TRUE(kept.parser.get("S", "b", &v));
    EXPECT_EQ(v, QByteArray("y\r"));  // no LF after it: part of the value
}

TEST(ConfigParser, BooleanReads) {
    // The start of the text decides, whatever its case: "true" or "on" gives true, "false" or
    // "off" gives false. Anything else is read as a leading number, so "42abc" is true, and "yes",
    // which has no digits, is false.
    struct Case {
        const char* value;
        bool expected;
    } cases[] = {
        {"True", true},       {"tRUE", true}, {"truest", true},  {"On", true},
        {"only", true},       {"OFF", false}, {"offset", false}, {"False", false},
        {"FALSEHOOD", false}, {"1", true},    {"42abc", true},   {"0", false},
        {"000", false},       {"yes", false}, {"t", false},      {"", false},
    };
    for (const Case& c : cases) {
        ConfigParser p;
        p.set_option("S", "k", c.value);
        // Starts as the opposite of the expected answer, so a read that stores nothing fails the
        // test.
        bool value = !c.expected;
        EXPECT_TRUE(p.get_bool("S", "k", &value)) << c.value;
        EXPECT_EQ(value, c.expected) << c.value;
        p.delete_section("S");
    }
    ConfigParser p;
    bool untouched = true;
    EXPECT_FALSE(p.get_bool("S", "missing", &untouched));
    // A missing option leaves the caller's variable as it was, so a default can be put there
    // before the call.
    EXPECT_TRUE(untouched);
}

TEST(ConfigParser, UnsignedReadsLikeStreamExtraction) {
    struct Case {
        const char* value;
        std::uint32_t expected;  // 7 means "kept the previous value"
    } cases[] = {
        {"1033", 1033},    {"  12abc", 12}, {"+5", 5}, {"-1", 4294967295u}, {"4294967295", 4294967295u},
        {"4294967296", 7}, {"abc", 7},      {"", 7},   {"0x10", 0},
    };
    for (const Case& c : cases) {
        ConfigParser p;
        p.set_option("S", "k", c.value);
        std::uint32_t value = 7;
        // True only says that the option exists. With "abc" or the overflowing 4294967296 the call
        // still succeeds while the variable keeps its 7, so the result does not tell whether a
        // number was read.
        EXPECT_TRUE(p.get_uint("S", "k", &value)) << c.value;
        EXPECT_EQ(value, c.expected) << c.value;
        p.delete_section("S");
    }
}

TEST(ConfigParser, SetOptionRules) {
    ConfigParser p;
    // With creation turned off the call must leave no trace: no empty section and no dirty flag.
    EXPECT_FALSE(p.set_option("S", "k", "v", false));
    EXPECT_FALSE(p.has_section("S"));
    EXPECT_FALSE(p.is_dirty());

    ASSERT_TRUE(p.set_option("S", "k", "v", true, QByteArray("note")));
    EXPECT_EQ(p.sections().at("S").options.at("k").comments, QList<QByteArray>{"# note"});
    ASSERT_TRUE(p.set_option("S", "k", "w"));  // no comment: the old one goes
    EXPECT_TRUE(p.sections().at("S").options.at("k").comments.isEmpty());
    QByteArray v;
    EXPECT_TRUE(p.get("S", "k", &v));
    EXPECT_EQ(v, QByteArray("w"));
    // Neither failed lookup may touch the output, which still holds "w" from the successful one.
    EXPECT_FALSE(p.get("S", "other", &v));
    EXPECT_FALSE(p.get("T", "k", &v));
    EXPECT_EQ(v, QByteArray("w"));
    p.delete_section("S");
}

TEST(ConfigParser, WriteOnlyWhenDirtyOrForcedAndNeverWithoutPath) {
    Loaded in("[S]\n\nk=v\n");
    ASSERT_TRUE(in.ok);
    // Nothing was changed since the read, so the write is declined and the file keeps its blank
    // line and its LF endings, which a real write would have altered.
    EXPECT_FALSE(in.parser.write());
    EXPECT_EQ(readFile(in.path), QByteArray("[S]\n\nk=v\n"));

    ConfigParser unnamed;
    unnamed.set_option("S", "k", "v");
    // Even a forced write needs a path, and this parser never got one from a read.
    EXPECT_FALSE(unnamed.write(QString(), true));
    unnamed.delete_section("S");
}

TEST(ConfigParser, DestructorWritesOnlyWhenDirty) {
    TempDir dir;
    const QString path = dir.file("d.ini");
    const QByteArray original = "[A]\nx=1\n[B]\ny=2\n";
    writeFile(path, original);
    {
        ConfigParser p;
        ASSERT_TRUE(p.read(path));
        // Deleting does not raise the dirty flag, so at the end of this block the destructor
        // writes nothing and [B] survives in the file.
        EXPECT_TRUE(p.delete_section("B"));
        EXPECT_FALSE(p.is_dirty());
    }
    EXPECT_EQ(readFile(path), original);
    {
        ConfigParser p;
        ASSERT_TRUE(p.read(path));
        // Setting an option does raise the flag, and the destructor writes the whole parser back
        // to the path it was read from.
        p.set_option("A", "z", "3");
    }
    EXPECT_EQ(readFile(path),
              crlf(kParserSeparator + "\n[A]\nx = 1\nz = 3\n" + kParserSeparator + "\n[B]\ny = 2\n"));
}

TEST(ConfigParser, RenameAndDeleteSections) {
    Loaded in("[one]\na=1\n# c\n[two]\nb=2\n[three]\nc=3\n");
    ConfigParser& p = in.parser;
    EXPECT_FALSE(p.rename_section("none", "x"));
    EXPECT_EQ(p.last_error(), QByteArray("Attempting to rename un-existing section name"));
    // The flag and the text describe the last call; a later success clears the flag, as the rename
    // below shows.
    EXPECT_TRUE(p.error_flag());
    EXPECT_FALSE(p.rename_section("one", "three"));
    EXPECT_EQ(p.last_error(), QByteArray("Attempting to rename section to already existing name"));

    EXPECT_TRUE(p.rename_section("two", "zwei"));
    EXPECT_FALSE(p.error_flag());
    EXPECT_FALSE(p.is_dirty());
    // The renamed section keeps its place between the other two, and its comment as well.
    EXPECT_EQ(p.section_names(), (QList<QByteArray>{"one", "zwei", "three"}));
    EXPECT_FALSE(p.has_section("two"));
    EXPECT_EQ(p.sections().at("zwei").comments, QList<QByteArray>{"# c"});

    EXPECT_FALSE(p.delete_section("two"));
    EXPECT_EQ(p.last_error(), QByteArray("Attempting to delete un-existing section name"));
    EXPECT_TRUE(p.error_flag());
    EXPECT_TRUE(p.delete_section("one"));
    EXPECT_FALSE(p.error_flag());

    // Forced, because neither the rename nor the delete made the parser dirty.
    ASSERT_TRUE(p.write(QString(), true));
    EXPECT_EQ(readFile(in.path), crlf("# c\n[zwei]\nb = 2\n" + kParserSeparator + "\n[three]\nc = 3\n"));
}

TEST(ConfigParser, ReadOfMissingFileFailsAndNamesNothing) {
    TempDir dir;
    ConfigParser p;
    // A path that does not exist is not remembered, so a later write() without a path cannot
    // create that file by accident.
    EXPECT_FALSE(p.read(dir.file("missing.ini")));
    EXPECT_TRUE(p.file_name().isEmpty());
    // An existing path that cannot be opened as a file still names the parser.
    EXPECT_FALSE(p.read(dir.path()));
    EXPECT_EQ(p.file_name(), dir.path());
}

// A caller that writes the file back learns when it did not read all of it:
// a file that is there but may not be read, or a folder in its place. A
// missing file and a file read whole give no reason.
TEST(ConfigParser, ReadFailureSaysWhyAFileThatIsThereWasNotRead) {
    TempDir dir;
    const QString path = dir.file("layouts.ini");
    writeFile(path, "[S]\nk=v\n");
    ConfigParser p;
    EXPECT_TRUE(p.read(path));
    EXPECT_EQ(p.read_failure(), QString());
    EXPECT_FALSE(p.read(dir.file("missing.ini")));
    // The read fails but gives no reason, which lets a caller tell an absent file, which it may
    // create, from one it must not overwrite.
    EXPECT_EQ(p.read_failure(), QString());
    EXPECT_FALSE(p.read(dir.path()));
    // Only the presence of a reason is checked here, not its wording.
    EXPECT_NE(p.read_failure(), QString());
    // The owner may write but not read, so the file is there and yet cannot be loaded.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    {
        // Root can read a file whatever its mode bits say, so the refusals are only expected while
        // this object is alive.
        testsupport::FileAccessAsUser asUser;
        ConfigParser unreadable;
        EXPECT_FALSE(unreadable.read(path));
        EXPECT_EQ(unreadable.read_failure(), QStringLiteral("Permission denied"));
        EXPECT_FALSE(unreadable.has_section("S"));
        ConfigParserW wide;
        EXPECT_FALSE(wide.read(path));
        EXPECT_EQ(wide.read_failure(), QStringLiteral("Permission denied"));
        // A new read clears the reason left by the one before; otherwise the missing file would
        // seem to be refused too.
        EXPECT_FALSE(wide.read(dir.file("missing.ini")));
        EXPECT_EQ(wide.read_failure(), QString());
    }
    // Gives back normal access once the guarded block has ended.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(ConfigParser, FailedWriteKeepsOldFileWholeAndParserDirty) {
    TempDir dir;
    const QString path = dir.file("keep.ini");
    const QByteArray original = "[S]\nk=old\n";
    writeFile(path, original);
    ConfigParser p;
    ASSERT_TRUE(p.read(path));
    // A value of 4096 bytes makes the output larger than the 1024 bytes allowed below, so the
    // write fails on its way.
    p.set_option("S", "big", QByteArray(4096, 'x'));
    {
        // Holds only inside this block, so the last write in the test can succeed.
        testsupport::FileSizeLimit limit(1024);
        EXPECT_FALSE(p.write());
    }
    EXPECT_TRUE(p.is_dirty());
    // The old content is still complete, so a failed write never leaves a file cut short.
    EXPECT_EQ(readFile(path), original);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.ini"});  // no temporary left
    p.delete_section("S");
    EXPECT_TRUE(p.write());  // still dirty, so the destructor has nothing left to do
}

namespace {

// Names and values read from a file refer to the parser's copy of the text;
// what get() hands out stays whole after the parser is gone, and a value set
// later replaces the read one.
TEST(ConfigParser, ValuesFromGetOutliveTheParser) {
    // Declared outside the block, so both values are checked after the parser and its text are
    // gone.
    QByteArray kept;
    QByteArray replaced;
    {
        Loaded loaded(crlf("[S]\nname = first value\nother = 2\n"));
        ASSERT_TRUE(loaded.ok);
        ASSERT_TRUE(loaded.parser.get("S", "name", &kept));
        // Replaces a value that came from the file, so get() has to return the new one and not the
        // text that was read.
        loaded.parser.set_option("S", "other", "3");
        ASSERT_TRUE(loaded.parser.get("S", "other", &replaced));
    }
    EXPECT_EQ(kept, "first value");
    // A value that merely pointed into the file's text would have no zero byte after it, and the
    // comparison would run on into the next line.
    EXPECT_STREQ(kept.constData(), "first value");  // a string of its own, terminated
    EXPECT_EQ(replaced, "3");
}

}  // namespace
