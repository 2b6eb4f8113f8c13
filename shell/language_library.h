#pragma once
// Language libraries: a string table per language in the Language folder that
// replaces the program's own texts, and the choice of the library at start-up.
//
// A library is the UTF-8 text file "<program name><language id>.lng" (for
// example "TavroVeyraDemo1036.lng"). Its first line that is neither empty nor
// a comment ('#') is the release stamp, "SpecialBuild<TAB><text>"; the lines
// after it are string-table entries (see resources/string_table.h). A library
// is used only when its stamp equals the program's own stamp exactly.

#include "shell/locale_ids.h"

#include <QtCore/QHash>
#include <QtCore/QString>

namespace shell {

inline constexpr char kLanguageFileSuffix[] = ".lng";
inline constexpr char kSpecialBuildKey[] = "SpecialBuild";
// Caption of the platform's box when no library at all could be loaded.
inline constexpr char kLanguageFallbackCaption[] = "Infomation";

// Message ids of the choice.

// The program's release stamp, compiled in.
QString ProgramSpecialBuild();

// The file name (no folder) of the library for a language.
QString LanguageLibraryFileName(quint16 languageId, const QString& programName);
// The translated name of a file of kind (its ending, ".chm" for the help):
// baseName without that ending, the language id, then the ending
// ("TV_Veyra_Dispatch_Console1036.chm").
QString LanguageFileName(quint16 languageId, const QString& baseName, const QString& kind);
inline constexpr char kHelpFileSuffix[] = ".chm";

struct LanguageLibrary {
    QString specialBuild;
    QHash<int, QString> strings;
};

// Reads a whole library. False, with *error set, when the file is missing,
// unreadable, lacks its stamp line or holds a malformed entry.
bool ReadLanguageLibrary(const QString& path, LanguageLibrary* library, QString* error = nullptr);
// The stamp of a library file; empty when the file or its stamp is missing.
QString ReadSpecialBuild(const QString& path);

// How the choice tells the operator what happened.
class LanguageNotices {
public:
    virtual ~LanguageNotices() = default;
    // The console's own box with the OK button, no parent.
    virtual void ShowMessageBox(int stringId) = 0;
    // The platform's information box with the OK button, no parent.
    virtual void ShowPlatformMessageBox(int stringId, const QString& caption) = 0;
};

struct LanguageChoiceInput {
    quint32 locale = kLocaleEnglishUs;  // the configured "Language Locale"
    QString languageFolder;             // without a trailing separator
    QString programName;                // base of the library file names
    QString programSpecialBuild;        // the running program's stamp
};

struct LanguageChoice {
    bool loaded = false;
    int activeLanguage = kLocaleEnglishUs;  // the language of the texts in use
    QString file;                           // the library loaded
    QHash<int, QString> strings;            // its table
};

// Chooses the library for the configured locale: the locale itself, then its
// primary language, then the user's and the system's default locales. A
// candidate whose stamp differs from the program's is never loaded. Every
// outcome that leaves the program's own texts is told through notices.
LanguageChoice ChooseLanguageLibrary(const LanguageChoiceInput& input, const LocaleSystem& locales,
                                     LanguageNotices& notices);

}  // namespace shell
