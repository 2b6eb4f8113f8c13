#pragma once
// Windows locale identifiers (LCIDs) as the settings file stores them, mapped
// to the locales of this system.
//
// A locale identifier is "installed" when it names a language and region that
// we know (the table in locale_ids.cpp); Qt carries the data of every one.
// The user's default locale follows LC_ALL / LC_MESSAGES / LANG; the system's
// default locale is the LANG of the system-wide locale file.

#include <QtCore/QString>
#include <QtCore/QtGlobal>

namespace shell {

inline constexpr quint32 kLocaleEnglishUs = 1033;

// The primary-language part of a locale identifier.
constexpr quint32 PrimaryLanguageOf(quint32 lcid) {
    return lcid & 0x3FF;
}

// "fr_FR" for 1036; empty when the identifier is not in the table.
QString LocaleNameOf(quint32 lcid);
// The identifier of a POSIX or BCP 47 locale name ("fr_FR.UTF-8", "fr-FR",
// "fr"); a name whose region we do not know gives its language's first
// identifier in the table; 0 when the language is unknown too.
quint32 LocaleIdOfName(const QString& name);

// The locale facts that the choice of a language library needs. Tests install
// their own answers.
class LocaleSystem {
public:
    virtual ~LocaleSystem() = default;
    virtual bool IsInstalledLocale(quint32 lcid) const = 0;
    virtual quint32 UserDefaultLocale() const = 0;
    virtual quint32 SystemDefaultLocale() const = 0;
};

// The real answers of this machine. The system-wide file is read from
// systemLocaleFile (default "/etc/default/locale", then "/etc/locale.conf").
class HostLocaleSystem : public LocaleSystem {
public:
    explicit HostLocaleSystem(QString systemLocaleFile = QString());
    bool IsInstalledLocale(quint32 lcid) const override;
    quint32 UserDefaultLocale() const override;
    quint32 SystemDefaultLocale() const override;

private:
    QString m_systemLocaleFile;
};

}  // namespace shell
