#include "logs/actlog_file.h"

#include "console/console_state.h"
#include "console/message_box_service.h"
#include "foundation/console_folders.h"
#include "logs/actlog_texts.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>

namespace {

// Pads text with blanks to length; a longer text stays whole.
void PadTo(QString& text, qsizetype length) {
    if (text.size() < length)
        text += QString(length - text.size(), u' ');
}

QString TimeText(const QDateTime& time) {
    const QTime t = time.time();
    QString text = QStringLiteral("%1:%2:%3")
                       .arg(t.hour(), 2, 10, QLatin1Char('0'))
                       .arg(t.minute(), 2, 10, QLatin1Char('0'))
                       .arg(t.second(), 2, 10, QLatin1Char('0'));
    if (g_TimeFormat12Hour == 1)
        ConvertTimeTo12Hour(text);
    return text;
}

}  // namespace

QString FormatAlgHeader(const QDate& date) {
    return resources::LoadString(IDS_ACTLOG_HEADER_TOP) + resources::LoadString(IDS_APP_TITLE) +
           resources::LoadString(IDS_ACTLOG_HEADER_DATE) +
           QStringLiteral("%1/%2/%3")
               .arg(date.year(), 4, 10, QLatin1Char('0'))
               .arg(date.month(), 2, 10, QLatin1Char('0'))
               .arg(date.day(), 2, 10, QLatin1Char('0')) +
           resources::LoadString(IDS_ACTLOG_HEADER_BOTTOM);
}

QString FormatAlgLine(const ActLogCallInfo& entry) {
    QString line = entry.m_csChannelName;
    line.reserve(128);
    PadTo(line, 17);
    line += u'\t';
    line += entry.m_csCallerId;
    PadTo(line, 36);
    line += u'\t';
    line += entry.m_csType;
    PadTo(line, 56);
    line += u'\t';
    line += TimeText(entry.m_timeOn);
    PadTo(line, 70);
    line += u'\t';
    if (entry.HasTimeOff())
        line += TimeText(entry.m_timeOff);
    PadTo(line, 84);
    line += u'\t';
    line += entry.m_csQualifier;
    return line;
}

DailyFileWriter::Options ActLogFileWriterOptions() {
    DailyFileWriter::Options options;
    const QString folder = GetConsoleFolder(kFolderActivityLog);
    options.folder = [folder] { return folder; };
    options.extension = resources::LoadString(IDS_ACTLOG_FILE_EXT);
    options.header = FormatAlgHeader;
    options.mayReport = [] { return g_ConfigState == 3; };
    options.report = [](int stringId) {
        // The box is posted from the user-interface thread.
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [stringId] { console::PostMessageBoxFromId(stringId); }, Qt::QueuedConnection);
    };
    options.openErrorStringId = IDS_ACTLOG_FILE_ERROR;
    options.recoveredStringId = IDS_ACTLOG_FILE_RECOVERED;
    return options;
}

std::unique_ptr<DailyFileWriter> MakeActLogFileWriter() {
    return std::make_unique<DailyFileWriter>(ActLogFileWriterOptions());
}
