/*
 * Selects the string table for the configured locale and reads it from disk. ChooseLanguageLibrary
 * checks the stamp of the locale's own file, then that the locale is installed, and only then
 * tries candidates in turn through loadCandidate, which reads the whole file and compares the
 * stamp again. The first success fills the returned choice; otherwise its defaults stand for the
 * program's own texts. The stamp query and the full read share splitStamp, so they apply the same
 * rule.
 */
#include "shell/language_library.h"

#include "foundation/syserrx.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

#include <QtCore/QFile>

#ifndef TAVRO_SPECIAL_BUILD
#error "TAVRO_SPECIAL_BUILD must name the program's release"
#endif

namespace shell {
namespace {

// Splits the stamp line off the front of a library's bytes.
bool splitStamp(const QByteArray& bytes, QString* stamp, QByteArray* entries) {
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', pos);
        if (end < 0)
            end = bytes.size();
        QByteArray line = bytes.mid(pos, end - pos);
        if (line.endsWith('\r'))
            line.chop(1);
        // If the last line has no newline, next lies one past the end; the loop test and the
        // entries check below both allow for that.
        const qsizetype next = end + 1;
        if (line.isEmpty() || line.startsWith('#')) {
            pos = next;
            continue;
        }
        const QByteArray key = QByteArray(kSpecialBuildKey) + '\t';
        // The first line that counts must be the stamp, so a string entry ahead of it rejects the
        // whole file.
        if (!line.startsWith(key))
            return false;
        *stamp = QString::fromUtf8(line.mid(key.size()));
        *entries = next < bytes.size() ? bytes.mid(next) : QByteArray();
        return true;
    }
    return false;
}

QString folderFile(const QString& folder, const QString& name) {
    return folder + u'/' + name;
}

// Loads one candidate: the file reads and carries the program's stamp.
bool loadCandidate(const LanguageChoiceInput& input, quint32 languageId, LanguageChoice* choice) {
    // Only the low 16 bits of the id go into the file name; activeLanguage below takes the
    // unnarrowed value.
    const QString path =
        folderFile(input.languageFolder, LanguageLibraryFileName(quint16(languageId), input.programName));
    LanguageLibrary library;
    QString error;
    if (!ReadLanguageLibrary(path, &library, &error)) {
        // A candidate that does not exist is passed over silently; one that exists but fails to
        // read is logged.
        if (QFile::exists(path))
            syserr::Log(__FILE__, __LINE__,
                        QStringLiteral("Language library %1 cannot be read: %2").arg(path, error));
        return false;
    }
    if (library.specialBuild != input.programSpecialBuild) {
        syserr::Log(__FILE__, __LINE__,
                    QStringLiteral("Language library %1 is of release \"%2\", not \"%3\"; not loaded")
                        .arg(path, library.specialBuild, input.programSpecialBuild));
        return false;
    }
    // The choice is written only after both checks, so a failed candidate leaves it untouched for
    // the next.
    choice->loaded = true;
    choice->activeLanguage = int(languageId);
    choice->file = path;
    choice->strings = std::move(library.strings);
    return true;
}

}  // namespace

QString ProgramSpecialBuild() {
    return QStringLiteral(TAVRO_SPECIAL_BUILD);
}

QString LanguageLibraryFileName(quint16 languageId, const QString& programName) {
    return LanguageFileName(languageId, programName, QLatin1String(kLanguageFileSuffix));
}

QString LanguageFileName(quint16 languageId, const QString& baseName, const QString& kind) {
    QString stem = baseName;
    // The ending is matched without regard to case but written back as given: "Guide.CHM" with
    // 1036 and ".chm" becomes "Guide1036.chm".
    if (stem.endsWith(kind, Qt::CaseInsensitive))
        stem.chop(kind.size());
    return stem + QString::number(languageId) + kind;
}

bool ReadLanguageLibrary(const QString& path, LanguageLibrary* library, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QString stamp;
    QByteArray entries;
    if (!splitStamp(file.readAll(), &stamp, &entries)) {
        if (error)
            *error = QStringLiteral("no \"%1\" line").arg(QLatin1String(kSpecialBuildKey));
        return false;
    }
    // Entries are parsed into a local table, so the caller's library is unchanged when parsing
    // fails.
    QHash<int, QString> strings;
    if (!resources::ParseStringTable(entries, &strings, error))
        return false;
    library->specialBuild = stamp;
    library->strings = std::move(strings);
    return true;
}

QString ReadSpecialBuild(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString stamp;
    QByteArray entries;
    return splitStamp(file.readAll(), &stamp, &entries) ? stamp : QString();
}

LanguageChoice ChooseLanguageLibrary(const LanguageChoiceInput& input, const LocaleSystem& locales,
                                     LanguageNotices& notices) {
    LanguageChoice choice;
    if (input.locale == kLocaleEnglishUs)
        return choice;

    const QString first =
        folderFile(input.languageFolder, LanguageLibraryFileName(quint16(input.locale), input.programName));
    // This gate comes before the candidates: an unreadable or unstamped file yields an empty stamp
    // and is treated as a mismatch. The fallbacks therefore come into play when this stamp matches
    // but the full read fails, for example on a malformed entry.
    if (ReadSpecialBuild(first) != input.programSpecialBuild) {
        notices.ShowMessageBox(IDS_LANG_NOT_COMPATIBLE);
        return choice;
    }
    if (!locales.IsInstalledLocale(input.locale)) {
        notices.ShowMessageBox(IDS_LANG_NOT_SUPPORTED);
        return choice;
    }
    if (loadCandidate(input, input.locale, &choice))
        return choice;
    if (loadCandidate(input, PrimaryLanguageOf(input.locale), &choice))
        return choice;
    // The two candidates above load without a notice; from here on the operator is told that a
    // default locale's language is in use.
    if (loadCandidate(input, locales.UserDefaultLocale(), &choice)) {
        notices.ShowMessageBox(IDS_LANG_USER_DEFAULT);
        return choice;
    }
    if (loadCandidate(input, locales.SystemDefaultLocale(), &choice)) {
        notices.ShowMessageBox(IDS_LANG_SYSTEM_DEFAULT);
        return choice;
    }
    notices.ShowPlatformMessageBox(IDS_LANG_NOT_FOUND, QString::fromLatin1(kLanguageFallbackCaption));
    return choice;
}

}  // namespace shell
