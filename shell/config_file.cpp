#include "shell/config_file.h"

#include "console/channel_object_dbase.h"
#include "console/config_setting_table.h"
#include "console/console_state.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/summary_list_dbase.h"
#include "foundation/c_scan.h"
#include "foundation/syserrx.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/config_sections.h"

#include <QtCore/QDir>
#include <QtCore/QStringEncoder>

namespace shell {
namespace {

constexpr int kHeadWordMax = 80;

bool IsCSpace(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

QString RightTrimmed(const QString& line) {
    qsizetype end = line.size();
    while (end > 0 && IsCSpace(line[end - 1]))
        --end;
    return line.left(end);
}

// Lines up to and including the next section head with id 2775 or 2776, or the end.
void SkipChannelSection(TextLineReader& file) {
    QString line;
    while (file.ReadString(line)) {
        const std::optional<int> id = SectionHeadId(RightTrimmed(line));
        if (id == kChannelAliasEnd || id == kChannelAliasEndOld)
            return;
    }
}

void ReadChannelSection(TextLineReader& file, int id) {
    QString line;
    if (!file.ReadString(line))
        return;
    const std::optional<int> number = cscan::ScanInt(line);
    auto* channel =
        number ? dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, *number)) : nullptr;
    if (channel)
        channel->ReadConfig(file, id);
    else
        SkipChannelSection(file);
}

void ReadSummaryListSection(TextLineReader& file, int id) {
    if (auto* summary =
            dynamic_cast<SummaryListObjectDbase*>(g_resourceDbase.FindRecord(RT_SUMMARY_LIST, 0))) {
        summary->ReadConfig(file, id);
        return;
    }
    QString line;
    file.ReadString(line);
}

// The header's three value lines: "%s %i" (not used), "%s %i %i %i %i", the state.
ConfigFileHeader ReadHeaderValues(TextLineReader& file) {
    ConfigFileHeader header;
    header.found = true;
    QString line;
    file.ReadString(line);
    if (file.ReadString(line)) {
        qsizetype pos = 0;
        int edges[4] = {0, 0, 0, 0};
        if (cscan::ScanWord(line, &pos, kHeadWordMax)) {
            for (int& edge : edges) {
                const std::optional<int> v = cscan::ScanInt(line, &pos);
                if (!v)
                    break;
                edge = *v;
            }
        }
        header.normalRect = QRect(QPoint(edges[0], edges[1]), QPoint(edges[2] - 1, edges[3] - 1));
    }
    if (file.ReadString(line))
        header.state = line;
    return header;
}

// The header check's preparation of a template: trailing "%", "i", blanks,
// "s" and line feeds off, line feeds out, three characters off at the first digit.
QString PrepareTemplate(QString text) {
    while (!text.isEmpty() && QStringLiteral("%i s\n").contains(text.back()))
        text.chop(1);
    text.remove(QLatin1Char('\n'));
    return text;
}

QString DropVersionDigits(QString text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] >= u'0' && text[i] <= u'9') {
            text.remove(i, 3);
            break;
        }
    }
    return text;
}

QString HeaderText(bool maximized, const QRect& r) {
    QString text = resources::LoadString(IDS_CONFIG_FILE_HEADER);
    for (int v : {r.left(), r.top(), r.right() + 1, r.bottom() + 1})
        text.replace(text.indexOf(QLatin1String("%i")), 2, QString::number(v));
    return text.replace(QLatin1String("%s"),
                        maximized ? QStringLiteral("MAXIMIZED\n") : QStringLiteral("NORMAL\n"));
}

}  // namespace

std::optional<int> SectionHeadId(const QString& line) {
    if (!line.startsWith(QLatin1Char('[')))
        return std::nullopt;
    qsizetype pos = 1;
    if (!cscan::ScanWord(line, &pos, kHeadWordMax))
        return std::nullopt;
    if (QStringView(line).mid(pos, 3) != QLatin1String(" - "))
        return std::nullopt;
    pos += 3;
    return cscan::ScanInt(line, &pos);
}

ConfigReadResult ReadConfiguration(TextLineReader& file, ConfigPageSink& pages) {
    ConfigReadResult result;
    bool hasPage = false;
    QString raw;
    while (file.ReadString(raw)) {
        const QString line = RightTrimmed(raw);
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        const std::optional<int> id = SectionHeadId(line);
        if (!id) {
            if (line == QLatin1String("[TAVRO VEYRA CONSOLE]") ||
                line == QLatin1String("[ZERAFIN TOUCH CONSOLE]"))
                result.header = ReadHeaderValues(file);
            else if (line == QLatin1String("[END PAGE]") || line == QLatin1String("[END DOCKABLE PAGE]")) {
                if (hasPage)
                    pages.EndPage();
                hasPage = false;
            }
            continue;
        }
        if (console::ReadConfigSetting(file, *id))
            continue;
        const ConfigSectionInfo* section = FindConfigSection(*id);
        if (!section)
            continue;
        switch (section->kind) {
            case ConfigSectionKind::TabPage:
                hasPage = pages.BeginTabPage(file);
                break;
            case ConfigSectionKind::DockPage:
                hasPage = pages.BeginDockPage(*id == pageheader::kToolbarSectionId
                                                  ? pageheader::DockPageKind::Toolbar
                                                  : pageheader::DockPageKind::MiscellaneousWindow,
                                              file);
                break;
            case ConfigSectionKind::FireAmpObject:
                if (!g_FireAmpButtonsEnabled) {
                    QString skipped;
                    file.ReadString(skipped);
                    break;
                }
                [[fallthrough]];
            case ConfigSectionKind::PageObject:
                if (hasPage && !pages.ObjectSection(*id, file))
                    result.unknownObjectIds.insert(*id);
                break;
            case ConfigSectionKind::ChannelRecord:
                ReadChannelSection(file, *id);
                break;
            case ConfigSectionKind::SummaryList:
                ReadSummaryListSection(file, *id);
                break;
        }
    }
    for (int unknown : result.unknownObjectIds)
        syserr::Log(
            __FILE__, __LINE__,
            QStringLiteral("Configuration file: no page object class for section %1; ignored").arg(unknown));
    return result;
}

int ConfigCutOffLine(const QStringList& lines) {
    // The writer puts the pages before the settings, which end the file.
    bool inPage = false;
    bool settings = false;
    for (const QString& raw : lines) {
        const QString line = RightTrimmed(raw);
        if (!line.startsWith(QLatin1Char('[')))
            continue;
        if (line == QLatin1String("[END PAGE]") || line == QLatin1String("[END DOCKABLE PAGE]")) {
            inPage = false;
            continue;
        }
        const std::optional<int> id = SectionHeadId(line);
        if (!id)
            continue;
        if (console::FindConfigSetting(*id)) {
            settings = true;
            continue;
        }
        if (const ConfigSectionInfo* section = FindConfigSection(*id);
            section &&
            (section->kind == ConfigSectionKind::TabPage || section->kind == ConfigSectionKind::DockPage))
            inPage = true;
    }
    return inPage || !settings ? static_cast<int>(lines.size()) : 0;
}

bool CheckHeader(TextLineReader& file) {
    QString lines[5];
    for (QString& line : lines) {
        if (!file.ReadString(line))
            line.clear();
    }
    QString candidate = lines[0] + lines[2] + lines[3] + lines[4];
    while (!candidate.isEmpty() && ((candidate.back() >= u'0' && candidate.back() <= u'9') ||
                                    candidate.back() == u' ' || candidate.back() == u'-'))
        candidate.chop(1);
    candidate = DropVersionDigits(candidate);
    for (int stringId : {IDS_CONFIG_FILE_HEADER, IDS_CONFIG_FILE_HEADER_ZERAFIN}) {
        if (candidate == DropVersionDigits(PrepareTemplate(resources::LoadString(stringId))))
            return true;
    }
    return false;
}

QString ConfigurationText(ConfigWriteSource& source) {
    StringLineWriter out;
    out.WriteString(HeaderText(source.IsMaximized(), source.NormalRect()));
    for (int n = 0; n < 128; ++n) {
        if (auto* channel =
                dynamic_cast<const ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, n)))
            channel->WriteConfig(out);
    }
    out.WriteString(QStringLiteral("\n"));
    if (auto* summary =
            dynamic_cast<const SummaryListObjectDbase*>(g_resourceDbase.FindRecord(RT_SUMMARY_LIST, 0))) {
        summary->WriteConfig(out);
        out.WriteString(QStringLiteral("\n"));
    }
    source.WriteTabPages(out);
    source.WriteDockPages(out);
    console::WriteConfigSettings(out);
    out.WriteString(QStringLiteral("\n"));
    return out.Text();
}

QByteArray ConfigurationFileBytes(const QString& text) {
    QString crlf = text;
    crlf.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder.encode(crlf);
}

bool WriteConfigurationFile(const QString& path, ConfigWriteSource& source, QString* error) {
    const FilesReplaced written =
        ReplaceFilesTogether({{path, ConfigurationFileBytes(ConfigurationText(source))}});
    if (!written.Replaced() && error)
        *error = FileNotWrittenText(path, written);
    return written.Replaced();
}

QString FileNotWrittenText(const QString& path, const FilesReplaced& result) {
    QString what;
    switch (result.step) {
        case FilesReplaced::Step::Done:
            return {};
        case FilesReplaced::Step::Refused:
            what = QStringLiteral("the file is read-only for this user");
            break;
        case FilesReplaced::Step::Temporary:
            what = QStringLiteral("its new content could not be written beside it");
            break;
        case FilesReplaced::Step::Rename:
            what = QStringLiteral("its new content could not take its place");
            break;
    }
    return QDir::toNativeSeparators(path) + QStringLiteral(": ") + what + QStringLiteral(" (") +
           result.reason + QStringLiteral(")");
}

}  // namespace shell
