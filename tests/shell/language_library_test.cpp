#include "shell/language_library.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/locale_ids.h"
#include "tests/shell/log_capture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <map>
#include <optional>
#include <set>

using namespace shell;
using testsupport::EnvOverride;
using testsupport::TempDir;

namespace {

const QString kStamp = QStringLiteral("TavroVeyraDemo 9.9.9");

class FakeLocales final : public LocaleSystem {
public:
    bool IsInstalledLocale(quint32 lcid) const override { return !notInstalled.count(lcid); }
    quint32 UserDefaultLocale() const override { return user; }
    quint32 SystemDefaultLocale() const override { return system; }
    std::set<quint32> notInstalled;
    quint32 user = 1031;
    quint32 system = 1040;
};

class RecordingNotices final : public LanguageNotices {
public:
    void ShowMessageBox(int id) override { shown.append(QString::number(id)); }
    void ShowPlatformMessageBox(int id, const QString& caption) override {
        shown.append(QStringLiteral("platform %1 %2").arg(id).arg(caption));
    }
    QStringList shown;
};

class LanguageChoiceTest : public ::testing::Test {
protected:
    QString folder() const { return m_dir.path(); }
    // A library for one language with its stamp and a text for id 994.
    void writeLibrary(quint32 lcid, const QString& stamp, const QByteArray& extra = {}) {
        const QByteArray bytes = "# test library\r\n\r\nSpecialBuild\t" + stamp.toUtf8() +
                                 "\r\n994\tlanguage " + QByteArray::number(lcid) + "\r\n" + extra;
        ASSERT_TRUE(
            testsupport::writeFile(m_dir.file(LanguageLibraryFileName(quint16(lcid), "Prog")), bytes));
    }
    LanguageChoice choose(quint32 locale) {
        LanguageChoiceInput input;
        input.locale = locale;
        input.languageFolder = folder();
        input.programName = QStringLiteral("Prog");
        input.programSpecialBuild = kStamp;
        return ChooseLanguageLibrary(input, locales, notices);
    }

    TempDir m_dir;
    FakeLocales locales;
    RecordingNotices notices;
};

}  // namespace

TEST(StringTable, BuiltInEntriesMayCarryTheirName) {
    const struct {
        const char* line;
        resources::StringNames names;
        bool ok;
    } cases[] = {
        {"606 IDS_AM\tAM\n", resources::StringNames::Allowed, true},
        {"606\tAM\n", resources::StringNames::Allowed, true},
        {"606 IDS_AM\tAM\n", resources::StringNames::Refused, false},
        {"606 9AM\tAM\n", resources::StringNames::Allowed, false},
        {"606 \tAM\n", resources::StringNames::Allowed, false},
        {"606 IDS AM\tAM\n", resources::StringNames::Allowed, false},
        {"IDS_AM\tAM\n", resources::StringNames::Allowed, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        QHash<int, QString> table;
        QString error;
        EXPECT_EQ(resources::ParseStringTable(c.line, &table, &error, c.names), c.ok);
        if (c.ok) {
            EXPECT_EQ(table.value(606), QStringLiteral("AM"));
        }
    }
    // The build names the entry where its text is; the built-in table reads it back.
    static_assert(IDS_AM == 606);
    EXPECT_EQ(resources::LoadString(IDS_AM), QStringLiteral("AM"));
    EXPECT_EQ(resources::LoadString(IDS_TOOLBAR), QStringLiteral("ToolBar"));
}

TEST(StringTable, EscapesAreReadAndOtherTextsKeptAsWritten) {
    const struct {
        const char* line;
        const char* text;
    } cases[] = {
        {"7\tPlain text, with spaces  \n", "Plain text, with spaces  "},
        {"7\tTwo\\nlines\\tand a tab\n", "Two\nlines\tand a tab"},
        {"7\tA \\\\ backslash, a \\r and \\q\n", "A \\ backslash, a \r and q"},
        {"7\tEnds in a backslash\\\n", "Ends in a backslash\\"},
        {"7\t\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        QHash<int, QString> table;
        ASSERT_TRUE(resources::ParseStringTable(c.line, &table, nullptr, resources::StringNames::Refused));
        EXPECT_EQ(table.value(7), QString::fromUtf8(c.text));
    }
}

// Every entry of every table file in the sources is what the built-in table
// gives for its id (a later file's entry wins, as the files are read in name order).
TEST(StringTable, BuiltInTableHoldsEveryEntryOfEveryFile) {
    resources::SetLanguageTable({});
    const QDir folder(testsupport::sourcePath(QStringLiteral("resources/strings")));
    const QStringList files = folder.entryList({"*.txt"}, QDir::Files, QDir::Name);
    ASSERT_GT(files.size(), 10);
    std::map<int, QString> expected;
    for (const QString& name : files) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        QHash<int, QString> table;
        QString error;
        ASSERT_TRUE(
            resources::ParseStringTable(file.readAll(), &table, &error, resources::StringNames::Allowed))
            << name.toStdString() << ": " << error.toStdString();
        for (auto it = table.cbegin(); it != table.cend(); ++it)
            expected[it.key()] = it.value();
    }
    for (const auto& [id, text] : expected) {
        ASSERT_TRUE(resources::HasString(id)) << id;
        EXPECT_EQ(resources::LoadString(id), text) << id;
    }
}

TEST(LanguageLibraryFile, NameIsProgramAndLanguageCode) {
    EXPECT_EQ(LanguageLibraryFileName(1036, "TavroVeyraDemo"), QStringLiteral("TavroVeyraDemo1036.lng"));
    EXPECT_EQ(LanguageLibraryFileName(12, "TavroVeyraDemo"), QStringLiteral("TavroVeyraDemo12.lng"));
}

TEST(LanguageLibraryFile, ReadsStampAndTableAndRefusesDamagedFiles) {
    TempDir dir;
    const struct {
        const char* what;
        QByteArray bytes;
        bool ok;
        QString stamp;
    } cases[] = {
        {"stamp then entries", "SpecialBuild\tR1\n994\tdeja\\nvu\n", true, "R1"},
        {"comments first, CR LF", "# c\r\n\r\nSpecialBuild\tR 2\r\n507\tx\r\n", true, "R 2"},
        {"stamp only", "SpecialBuild\t\n", true, ""},
        {"no stamp line", "994\tx\n", false, ""},
        {"entry before stamp", "994\tx\nSpecialBuild\tR1\n", false, ""},
        {"bad entry", "SpecialBuild\tR1\nnot an entry\n", false, "R1"},
        {"named entry (only the built-in tables name theirs)", "SpecialBuild\tR1\n994 IDS_X\tx\n", false,
         "R1"},
        {"empty file", "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.file("lib.lng");
        ASSERT_TRUE(testsupport::writeFile(path, c.bytes));
        LanguageLibrary library;
        QString error;
        EXPECT_EQ(ReadLanguageLibrary(path, &library, &error), c.ok) << error.toStdString();
        EXPECT_EQ(ReadSpecialBuild(path), c.stamp);
        if (c.ok) {
            EXPECT_TRUE(error.isEmpty());
        }
    }
    LanguageLibrary library;
    ASSERT_TRUE(testsupport::writeFile(dir.file("lib.lng"), "SpecialBuild\tR1\n994\tdeja\\nvu\n"));
    ASSERT_TRUE(ReadLanguageLibrary(dir.file("lib.lng"), &library));
    EXPECT_EQ(library.strings.value(994), QStringLiteral("deja\nvu"));
    EXPECT_FALSE(ReadLanguageLibrary(dir.file("missing.lng"), &library));
    EXPECT_EQ(ReadSpecialBuild(dir.file("missing.lng")), QString());
}

TEST_F(LanguageChoiceTest, DefaultLocaleNeedsNoLibraryAndShowsNothing) {
    writeLibrary(1033, "other release");
    const LanguageChoice choice = choose(1033);
    EXPECT_FALSE(choice.loaded);
    EXPECT_EQ(choice.activeLanguage, 1033);
    EXPECT_TRUE(notices.shown.isEmpty());
}

TEST_F(LanguageChoiceTest, MatchingLibraryOfTheLocaleLoadsSilently) {
    writeLibrary(1036, kStamp);
    writeLibrary(12, kStamp);
    const LanguageChoice choice = choose(1036);
    ASSERT_TRUE(choice.loaded);
    EXPECT_EQ(choice.activeLanguage, 1036);
    EXPECT_EQ(choice.file, m_dir.file("Prog1036.lng"));
    EXPECT_EQ(choice.strings.value(994), QStringLiteral("language 1036"));
    EXPECT_TRUE(notices.shown.isEmpty());
}

TEST_F(LanguageChoiceTest, FirstCandidateMissingOrOfAnotherReleaseLoadsNothing) {
    const struct {
        const char* what;
        std::optional<QString> stamp;  // nullopt: no file
    } cases[] = {
        {"missing library", std::nullopt},
        {"library of another release", QStringLiteral("TavroVeyraDemo 9.9.8")},
        {"library without stamp text", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(m_dir.file("Prog1036.lng"));
        notices.shown.clear();
        if (c.stamp)
            writeLibrary(1036, *c.stamp);
        writeLibrary(12, kStamp);  // a good fallback is not tried after box 507
        const LanguageChoice choice = choose(1036);
        EXPECT_FALSE(choice.loaded);
        EXPECT_EQ(choice.activeLanguage, 1033);
        EXPECT_EQ(notices.shown, QStringList{"507"});
    }
}

TEST_F(LanguageChoiceTest, LocaleTheSystemDoesNotHaveShows511) {
    writeLibrary(1036, kStamp);
    locales.notInstalled = {1036};
    const LanguageChoice choice = choose(1036);
    EXPECT_FALSE(choice.loaded);
    EXPECT_EQ(notices.shown, QStringList{"511"});
}

// The first candidate carries the right stamp but its table is damaged, so the
// fallbacks are tried; a fallback of another release is never loaded.
TEST_F(LanguageChoiceTest, FallbackOrderSkipsDamagedAndRefusedLibraries) {
    const struct {
        const char* what;
        std::map<quint32, QString> libraries;  // besides the damaged 1036
        int active;                            // 0: nothing loaded
        QStringList shown;
    } cases[] = {
        {"primary language", {{12, kStamp}, {1031, kStamp}}, 12, {}},
        {"primary refused, user default", {{12, "old"}, {1031, kStamp}, {1040, kStamp}}, 1031, {"508"}},
        {"system default", {{1031, "old"}, {1040, kStamp}}, 1040, {"509"}},
        {"every fallback refused",
         {{12, "old"}, {1031, "old"}, {1040, "old"}},
         0,
         {"platform 510 Infomation"}},
        {"no fallback at all", {}, 0, {"platform 510 Infomation"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& name : QDir(folder()).entryList(QDir::Files))
            QFile::remove(m_dir.file(name));
        notices.shown.clear();
        writeLibrary(1036, kStamp, "broken line\n");
        for (const auto& [lcid, stamp] : c.libraries)
            writeLibrary(lcid, stamp);
        LanguageChoice choice;
        const QString log = CaptureSysErrLog([&] { choice = choose(1036); });
        EXPECT_EQ(choice.loaded, c.active != 0);
        EXPECT_EQ(choice.activeLanguage, c.active != 0 ? c.active : 1033);
        if (c.active != 0) {
            EXPECT_EQ(choice.strings.value(994), QStringLiteral("language %1").arg(c.active));
        }
        EXPECT_EQ(notices.shown, c.shown);
        // Every refused release is logged.
        int refused = 0;
        for (const auto& [lcid, stamp] : c.libraries)
            refused += (stamp != kStamp && (c.active == 0 || int(lcid) != c.active)) ? 1 : 0;
        EXPECT_EQ(log.count(QStringLiteral("not loaded")), refused) << log.toStdString();
    }
}

TEST(LocaleIds, NamesMapBothWays) {
    const struct {
        const char* name;
        quint32 lcid;
    } cases[] = {
        {"fr_FR.UTF-8", 1036},
        {"fr-CA", 3084},
        {"fr_LU", 1036},
        {"de_DE@euro", 1031},
        {"en_US", 1033},
        {"EN_gb", 2057},
        {"C", 0},
        {"POSIX", 0},
        {"", 0},
        {"xx_YY", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LocaleIdOfName(QString::fromLatin1(c.name)), c.lcid);
    }
    EXPECT_EQ(LocaleNameOf(1036), QStringLiteral("fr_FR"));
    EXPECT_EQ(LocaleNameOf(12), QString());
    EXPECT_EQ(PrimaryLanguageOf(3084), 12u);
}

TEST(LocaleIds, HostAnswersFromEnvironmentAndSystemFile) {
    TempDir dir;
    ASSERT_TRUE(testsupport::writeFile(dir.file("locale"), "# system\nLANG=\"de_AT.UTF-8\"\n"));
    HostLocaleSystem host(dir.file("locale"));
    EXPECT_EQ(host.SystemDefaultLocale(), 3079u);
    EXPECT_EQ(HostLocaleSystem(dir.file("missing")).SystemDefaultLocale(), 1033u);
    {
        EnvOverride all("LC_ALL", QByteArray("it_IT.UTF-8"));
        EXPECT_EQ(host.UserDefaultLocale(), 1040u);
    }
    {
        EnvOverride all("LC_ALL", std::nullopt);
        EnvOverride messages("LC_MESSAGES", std::nullopt);
        EnvOverride lang("LANG", QByteArray("C.UTF-8"));
        EXPECT_EQ(host.UserDefaultLocale(), 1033u);
    }
    EXPECT_TRUE(host.IsInstalledLocale(1036));
    EXPECT_FALSE(host.IsInstalledLocale(12));
    EXPECT_FALSE(host.IsInstalledLocale(0x7777));
}

TEST(ShippedLanguage, FrenchLibraryCarriesTheProgramsReleaseAndItsTexts) {
    const QString path =
        testsupport::buildDir() + "/app/Language/" + LanguageLibraryFileName(1036, "TavroVeyraDemo");
    LanguageLibrary library;
    QString error;
    ASSERT_TRUE(ReadLanguageLibrary(path, &library, &error)) << error.toStdString();
    EXPECT_EQ(library.specialBuild, ProgramSpecialBuild());
    EXPECT_FALSE(ProgramSpecialBuild().isEmpty());
    for (int id : {507, 508, 509, 510, 511, 665, 994})
        EXPECT_FALSE(library.strings.value(id).isEmpty()) << id;
    EXPECT_TRUE(library.strings.value(994).startsWith(QStringLiteral("Le programme Tavro Veyra")));
}
