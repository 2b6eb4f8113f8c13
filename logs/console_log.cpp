/*
 * Records operator actions in numbered daily text files, opening and closing the file around each
 * line. Log refreshes m_time, calls Open when the day of the month has changed, then has
 * OpenForAppend open the current file or roll it over before the line is written. Open ends by
 * logging a line itself, so it and Log call each other; m_bOpening breaks that circle.
 * BuildFileName works from m_time and m_nSequence, so both are set before it runs.
 */
#include "logs/console_log.h"

#include "console/message_box_service.h"
#include "foundation/console_folders.h"
#include "foundation/foundation_globals.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/message_box_style.h"

#include <utility>

namespace {

// Every open writes UTF-16. The probe opens existing files only; Open and the
// header create a missing file and keep an existing one; a line never creates one.
constexpr unsigned kProbeMode =
    CStdioFileEx::modeWriteUnicode | CStdioFileEx::typeText | CStdioFileEx::modeWrite;
constexpr unsigned kCreateMode = kProbeMode | CStdioFileEx::modeCreate | CStdioFileEx::modeNoTruncate;
constexpr unsigned kAppendMode = kProbeMode | CStdioFileEx::modeNoTruncate;

constexpr unsigned kAccessProblemStyle = MBX_OK | MBX_ICONWARNING;

QString TwoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString TimeOfDay(const QTime& time) {
    return TwoDigits(time.hour()) + u':' + TwoDigits(time.minute()) + u':' + TwoDigits(time.second());
}

// The string's "%.2d" fields, filled in order.
QString FillTwoDigitFields(QString format, std::initializer_list<int> values) {
    static const QString field = QStringLiteral("%.2d");
    qsizetype from = 0;
    // The search resumes behind the digits just inserted: 9, 5 and 30 turn "%.2d:%.2d:%.2d" into
    // "09:05:30". Values without a field are dropped, and a field without a value stays in the
    // text.
    for (int value : values) {
        const qsizetype at = format.indexOf(field, from);
        if (at < 0)
            break;
        const QString digits = TwoDigits(value);
        format.replace(at, field.size(), digits);
        from = at + digits.size();
    }
    return format;
}

}  // namespace

CCsleLog::CCsleLog()
    : m_clock([] { return QDateTime::currentDateTime(); }), m_file(std::make_unique<CStdioFileEx>()) {}

CCsleLog::~CCsleLog() = default;

void CCsleLog::SetClock(Clock clock) {
    // Calling an empty std::function throws, so an empty clock brings back the system clock.
    m_clock = clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); });
}

void CCsleLog::SetFile(std::unique_ptr<CStdioFileEx> file) {
    m_file = file ? std::move(file) : std::make_unique<CStdioFileEx>();
}

void CCsleLog::Reset() {
    m_file->Close();
    m_time = QDateTime();
    // No date has day 0, so a line logged after an Open that failed tries Open again.
    m_nDayOfLastOpen = 0;
    m_nSequence = 0;
    m_csFileName.clear();
    m_bLogging = 0;
    m_bErrorReportArmed = 1;
    m_bOpening = false;
}

QString CCsleLog::BuildFileName() const {
    const QDate date = m_time.date();
    // Sequence 4 on 7 March 2025 gives "25030704.log".
    return GetConsoleFolder(kFolderConsoleLog) + u'/' + TwoDigits(date.year() % 100) +
           TwoDigits(date.month()) + TwoDigits(date.day()) + TwoDigits(m_nSequence) + QStringLiteral(".log");
}

void CCsleLog::Open(bool findNewest) {
    // Must come before the LogIn at the end, since Log returns at once while logging is off. It
    // stays on even when no file can be opened below.
    m_bLogging = 1;
    m_time = m_clock();
    const bool outerOpening = std::exchange(m_bOpening, true);
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{m_bOpening, outerOpening};

    if (findNewest) {
        // With 00, 01 and 02 on disk, 99 to 03 fail to open and the loop stops at 02. If none
        // opens it runs out at 0, the number the create below then uses.
        for (m_nSequence = kLastSequence; m_nSequence > 0; --m_nSequence) {
            m_csFileName = BuildFileName();
            if (m_file->Open(m_csFileName, kProbeMode)) {
                m_file->Close();
                break;
            }
        }
    }
    m_csFileName = BuildFileName();
    if (!m_file->Open(m_csFileName, kCreateMode))
        return;  // the day stays unchanged, so the next line tries again
    const std::int64_t length = m_file->GetLength();
    m_file->Close();

    // A length of 100000 stays in its file; 100001 in number 02 moves on to 03. In a call from
    // RollOverIfFull the number is still the old one here, and this test advances it.
    if (length > kRollOverLength && m_nSequence != kLastSequence) {
        ++m_nSequence;
        m_csFileName = BuildFileName();
        WriteHeader();
    } else if (length == 0) {
        WriteHeader();
    }
    m_nDayOfLastOpen = m_time.date().day();
    LogIn();
}

void CCsleLog::WriteHeader() {
    if (!m_file->Open(m_csFileName, kCreateMode))
        return;
    const QTime time = m_time.time();
    bool written = m_file->WriteString(m_csFileName);
    written &= m_file->WriteString(FillTwoDigitFields(resources::LoadString(IDS_FILE_CREATED_AT),
                                                      {time.hour(), time.minute(), time.second()}));
    written &= m_file->WriteString(QStringLiteral("\n\r\n"));
    written &= m_file->WriteString(resources::LoadString(IDS_COLUMN_TITLES));
    written &= m_file->WriteString(resources::LoadString(IDS_RULE));
    written &= m_file->WriteString(resources::LoadString(IDS_RULE));
    // Close stands first so that it runs even after a failed write.
    if (!m_file->Close() || !written)
        ReportAccessProblem();
}

void CCsleLog::LogIn() {
    Log(resources::LoadString(IDS_LOG_IN) + g_csUserName, g_csConfigFileName);
}

void CCsleLog::LogOut() {
    Log(resources::LoadString(IDS_LOG_OUT) + g_csUserName, g_csConfigFileName);
}

void CCsleLog::Log(QString action, QString resource) {
    if (!m_bLogging)
        return;
    m_time = m_clock();
    if (!m_bOpening && m_time.date().day() != m_nDayOfLastOpen)
        Open(true);
    // Taken before OpenForAppend, which can run Open and through it a nested Log that sets m_time
    // anew.
    const QString time = TimeOfDay(m_time.time());
    if (!OpenForAppend(!m_bOpening))
        return;
    m_file->SeekToEnd();
    const bool written = m_file->WriteString(time + QStringLiteral("\t\t") + action.leftJustified(15) +
                                             QStringLiteral("\t\t\t") + resource.leftJustified(10) + u'\n');
    // The line is on disk only once the close has written the buffer out.
    if (!m_file->Close() || !written) {
        ReportAccessProblem();
        return;
    }
    m_bErrorReportArmed = 1;
}

bool CCsleLog::OpenForAppend(bool retryThroughOpen) {
    // This mode does not create, so a file deleted since the last line fails here and is left to
    // Open.
    if (m_file->Open(m_csFileName, kAppendMode))
        return RollOverIfFull();
    // While Open runs (its "Log In: " line) a failed append is final: running
    // Open again from here would recurse for as long as the file stays closed.
    if (retryThroughOpen) {
        Open(true);
        if (m_file->Open(m_csFileName, kAppendMode))
            return RollOverIfFull();
    }
    ReportAccessProblem();
    return false;
}

bool CCsleLog::RollOverIfFull() {
    // While Open runs the file has just been chosen and stays.
    if (m_bOpening || m_nSequence == kLastSequence || m_file->GetLength() <= kRollOverLength)
        return true;
    // Open works on the same file object, so the file is closed first. Open(false) keeps the
    // number and finds the file over the limit again, which moves it to the next.
    m_file->Close();
    Open(false);
    return m_file->Open(m_csFileName, kAppendMode);  // a failure drops the line without a message
}

void CCsleLog::ReportAccessProblem() {
    if (!m_bErrorReportArmed)
        return;
    m_bErrorReportArmed = 0;
    console::ShowStyledMessageBox(resources::LoadString(IDS_ACCESS_PROBLEM), kAccessProblemStyle);
}
