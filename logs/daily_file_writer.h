#pragma once
// A writer thread for daily text files (the activity log's YYYYMMDD.ALG, the
// page history's files): the user-interface thread queues lines, the thread
// appends them every 30 seconds, and once more after it is told to stop, to the
// file of each line's date in a folder, as UTF-16 text (CStdioFileEx). A new or
// empty file first gets a header made for the date of its first line; an
// existing file only gets lines appended.
//
// The queue lock and the error lock are never held together. A file that cannot
// be opened keeps the remaining lines for the next pass and is reported once
// (while the report predicate allows it); the next successful write reports the
// recovery. Reports are handed to the report function on the writer thread.

#include <QtCore/QDate>
#include <QtCore/QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class DailyFileWriter {
public:
    struct Line {
        QDate date;    // the file the line goes to
        QString text;  // without its line end
    };
    struct Options {
        std::function<QString()> folder;              // asked on every pass
        QString extension;                            // ".ALG"
        std::function<QString(const QDate&)> header;  // for a new or empty file
        std::function<bool()> mayReport;              // an open failure is reported only while true
        std::function<void(int stringId)> report;     // called on the writer thread
        int openErrorStringId = 0;
        int recoveredStringId = 0;
        int passIntervalMs = 30000;
        int exitPollMs = 750;
    };

    explicit DailyFileWriter(Options options);
    ~DailyFileWriter();  // stops the thread when it runs
    DailyFileWriter(const DailyFileWriter&) = delete;
    DailyFileWriter& operator=(const DailyFileWriter&) = delete;

    // Starts the thread (once).
    void Start();
    // Signals the stop and waits, polling every exitPollMs, until the thread has
    // written everything queued before the stop and ended.
    void Stop();
    bool IsRunning() const { return m_thread.joinable(); }

    // Appends under the queue lock (user-interface thread).
    void Queue(Line line);
    // Runs one pass now and waits for it (tests, and the bench).
    void WriteNow();
    // The next failure is reported again.
    void ResetErrorShown();
    bool ErrorShown() const { return m_errorShown.load(); }

    // The file of a date: folder, a slash, YYYYMMDD and the extension.
    QString FileName(const QDate& date) const;

private:
    void Run();
    // One pass over the private list; the lines it could not write stay there.
    void WritePass();

    Options m_options;
    std::thread m_thread;

    std::mutex m_queueLock;
    std::deque<Line> m_queue;  // oldest first

    std::mutex m_errorLock;
    std::atomic<bool> m_errorShown{false};

    // The stop event and the pass requests.
    std::mutex m_wakeLock;
    std::condition_variable m_wake;
    bool m_stop = false;
    unsigned m_passRequests = 0;
    unsigned m_passesDone = 0;
    bool m_finished = false;

    std::deque<Line> m_private;  // the writer thread's own
};
