#include "shell/locale_ids.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

namespace shell {
namespace {

struct LocaleEntry {
    quint32 lcid;
    const char* name;
};

// Languages and regions the console may be configured for. A language's
// first entry is its main region.
constexpr LocaleEntry kLocales[] = {
    {1033, "en_US"}, {2057, "en_GB"}, {3081, "en_AU"}, {4105, "en_CA"}, {5129, "en_NZ"}, {6153, "en_IE"},
    {1036, "fr_FR"}, {3084, "fr_CA"}, {2060, "fr_BE"}, {4108, "fr_CH"}, {1031, "de_DE"}, {3079, "de_AT"},
    {2055, "de_CH"}, {1040, "it_IT"}, {2064, "it_CH"}, {3082, "es_ES"}, {2058, "es_MX"}, {1043, "nl_NL"},
    {2067, "nl_BE"}, {2070, "pt_PT"}, {1046, "pt_BR"}, {1053, "sv_SE"}, {1044, "nb_NO"}, {1030, "da_DK"},
    {1035, "fi_FI"}, {1045, "pl_PL"}, {1029, "cs_CZ"}, {1038, "hu_HU"}, {1049, "ru_RU"}, {1058, "uk_UA"},
    {1055, "tr_TR"}, {1032, "el_GR"}, {1037, "he_IL"}, {1025, "ar_SA"}, {1041, "ja_JP"}, {1042, "ko_KR"},
    {2052, "zh_CN"}, {1028, "zh_TW"}, {1054, "th_TH"}, {1066, "vi_VN"},
};

QString languageOf(const QString& name) {
    return name.section(u'_', 0, 0);
}

// "fr_FR" from "fr_FR.UTF-8@euro" or "fr-FR".
QString normalised(QString name) {
    name = name.trimmed();
    name.remove(u'"');
    const qsizetype cut = name.indexOf(QRegularExpression(QStringLiteral("[.@]")));
    if (cut >= 0)
        name.truncate(cut);
    name.replace(u'-', u'_');
    return name;
}

// LANG=... of a shell-style locale file; empty when there is none.
QString langOfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1String("LANG=")))
            return line.mid(5);
    }
    return QString();
}

}  // namespace

QString LocaleNameOf(quint32 lcid) {
    for (const LocaleEntry& e : kLocales) {
        if (e.lcid == lcid)
            return QString::fromLatin1(e.name);
    }
    return QString();
}

quint32 LocaleIdOfName(const QString& rawName) {
    const QString name = normalised(rawName);
    if (name.isEmpty())
        return 0;
    for (const LocaleEntry& e : kLocales) {
        if (name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0)
            return e.lcid;
    }
    const QString language = languageOf(name);
    for (const LocaleEntry& e : kLocales) {
        if (language.compare(languageOf(QString::fromLatin1(e.name)), Qt::CaseInsensitive) == 0)
            return e.lcid;
    }
    return 0;
}

HostLocaleSystem::HostLocaleSystem(QString systemLocaleFile)
    : m_systemLocaleFile(std::move(systemLocaleFile)) {}

bool HostLocaleSystem::IsInstalledLocale(quint32 lcid) const {
    return !LocaleNameOf(lcid).isEmpty();
}

quint32 HostLocaleSystem::UserDefaultLocale() const {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (value.isEmpty())
            continue;
        const quint32 lcid = LocaleIdOfName(value);
        return lcid != 0 ? lcid : kLocaleEnglishUs;
    }
    return kLocaleEnglishUs;
}

quint32 HostLocaleSystem::SystemDefaultLocale() const {
    QString lang;
    if (!m_systemLocaleFile.isEmpty()) {
        lang = langOfFile(m_systemLocaleFile);
    } else {
        lang = langOfFile(QStringLiteral("/etc/default/locale"));
        if (lang.isEmpty())
            lang = langOfFile(QStringLiteral("/etc/locale.conf"));
    }
    const quint32 lcid = LocaleIdOfName(lang);
    return lcid != 0 ? lcid : kLocaleEnglishUs;
}

}  // namespace shell
