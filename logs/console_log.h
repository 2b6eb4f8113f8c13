#pragma once
// The console log: a plain-text record of operator actions, one line per action
// with the time of day, the action and the resource it concerns. Files are daily
// and numbered, "yyMMddNN.log" in the console-log folder, UTF-16 with a
// byte-order mark, opened for every line and closed again. A file that grows
// past 100000 bytes is continued in the next number (99 keeps growing).
//
// Logging stays off until the first Open (after a login, when the settings'
// CsleLog is on) and then stays on for the life of the process. User-interface
// thread only. The program's one log is theConsoleLog (logs/logs_globals.h).

#include "foundation/stdiofileex.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>

class CCsleLog {
public:
    // The local time; the default reads the system clock.
    using Clock = std::function<QDateTime()>;

    static constexpr std::int64_t kRollOverLength = 100000;  // bytes; longer files roll over
    static constexpr int kLastSequence = 99;                 // never rolled over

    // String ids of the message, the header and the login and logout actions.

    CCsleLog();
    virtual ~CCsleLog();
    CCsleLog(const CCsleLog&) = delete;
    CCsleLog& operator=(const CCsleLog&) = delete;

    // Non-zero once logging is on. Callers test it before they build a log text.
    int IsLogging() const { return m_bLogging; }
    // Appends "time\t\taction\t\t\tresource" (action padded to 15 characters,
    // resource to 10, nothing cut). Opens the day's newest file on a new day,
    // rolls over a full file, and on a file it cannot open drops the line and
    // shows message 216 once until a line is written again.
    void Log(QString action, QString resource);
    // Switches logging on and selects the current file: with findNewest the
    // highest number of today (99 down to 01) whose file can be opened for
    // writing, else 00; a full file moves to the next number. A new file gets the
    // header; every open continues with a "Log In: " line.
    void Open(bool findNewest);
    // "Log In: " / "Log Out: " with the logged-in user name, the configuration
    // file name as resource.
    void LogIn();
    void LogOut();
    // Writes the header into the current file.
    void WriteHeader();

    const QString& FileName() const { return m_csFileName; }
    int SequenceNumber() const { return m_nSequence; }

    // Seams for tests: the clock, and the file object every open goes through.
    void SetClock(Clock clock);
    void SetFile(std::unique_ptr<CStdioFileEx> file);
    // Back to the state of construction (logging off, no file), seams kept.
    void Reset();

private:
    QString BuildFileName() const;
    // Opens the current file for appending; a full file first rolls over (outside Open).
    // False when no file is open for the line.
    bool OpenForAppend(bool retryThroughOpen);
    bool RollOverIfFull();
    void ReportAccessProblem();

    Clock m_clock;
    QDateTime m_time;          // refreshed by every Open and Log
    int m_nDayOfLastOpen = 0;  // day of month of the last successful Open; 0 before
    int m_nSequence = 0;       // NN of the current file
    QString m_csFileName;      // full path of the current file
    std::unique_ptr<CStdioFileEx> m_file;
    int m_bLogging = 0;
    int m_bErrorReportArmed = 1;  // cleared by message 216, set by the next line written
    // Set while Open runs: a line logged meanwhile (its "Log In: " line) never
    // calls Open again, so a file that cannot be appended to cannot recurse.
    bool m_bOpening = false;
};
