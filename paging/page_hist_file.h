#pragma once
// The page history's records and its daily file "YYYYMMDD.PHF" (UTF-16, CR LF)
// in the Output folder, written by a thread of its own.
//
// The user interface thread queues copies; the writer takes them over in
// passes. A copy carries everything the writer needs (the channel's name, the
// time format, whether errors may be reported), resolved on the user interface
// thread when it is queued, so the writer reads no record, setting or state
// that the user interface thread changes.

#include "console/paging_link.h"
#include "foundation/stdiofileex.h"

#include <QtCore/QDate>
#include <QtCore/QString>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace paging {

// A page-history record (CPageHistData) as the window shows it and the writer writes it.
struct CPageHistData : console::PageHistRecord {
    QString channelName;        // the channel record's name when shown or queued; empty when none
    bool twelveHour = false;    // the time format when queued
    bool reportErrors = false;  // a session was running when queued: file errors are reported
};

// The name of channel record 0-127; empty when there is none.
QString PageHistChannelName(int channel);
// The copy of a record that goes to the writer, with the channel's name, the
// time format and the session state of now (user interface thread).
CPageHistData PageHistCopyForFile(const console::PageHistRecord& record);

// "hh:mm:ss", or its 12-hour form.
QString PageHistTimeText(const QTime& time, bool twelveHour);
// One line of the file, with its line end.
QString PageHistLine(const CPageHistData& record);
// The 8 header lines of the file of that date.
QString PageHistHeader(const QDate& date);
// The file of that date in folder (which ends with a separator).
QString PageHistFileName(const QString& folder, const QDate& date);

class PageHistFileWriter {
public:
    // A file at least this long keeps its header.
    static constexpr std::int64_t kHeaderKeptLength = 517;
    // Time between passes while nothing asks to stop.
    static constexpr int kPassIntervalMs = 25000;

    explicit PageHistFileWriter(QString folder);
    // Stops the thread after a last pass; records still queued then are dropped.
    ~PageHistFileWriter();
    PageHistFileWriter(const PageHistFileWriter&) = delete;
    PageHistFileWriter& operator=(const PageHistFileWriter&) = delete;

    // Starts the writer thread (at most once).
    void Start();
    // Asks the thread to make its last pass and waits for it to end.
    void Stop();
    bool IsRunning() const { return m_thread.joinable(); }

    // Appends a copy to the queue (any thread).
    void Queue(const CPageHistData& record);
    int QueuedCount() const;
    // Writes every queued record, oldest first, and closes the file (the thread's pass;
    // one pass runs at a time, from any thread).
    void WritePass();

    // The process-wide file-error flags: the open error (213) and the recovery (212)
    // are each reported once until they are reset.
    static void ResetLogFileErrors();

private:
    void Run();
    void WriteRecord(const CPageHistData& record);
    // Opens (or creates) the record's file with a fresh header where it needs one.
    bool OpenFor(const CPageHistData& record, const QString& name);

    const QString m_folder;
    mutable std::mutex m_queueLock;
    std::vector<CPageHistData> m_queue;
    std::mutex m_passLock;
    CStdioFileEx m_file;  // under m_passLock
    QString m_fileName;   // under m_passLock
    std::mutex m_stopLock;
    std::condition_variable m_stopSignal;
    bool m_stop = false;
    std::thread m_thread;
};

}  // namespace paging
