/*
 * Collects dated text lines from callers and appends them to one file per date on a background
 * thread. Queue only stores a line; each pass in Run moves the waiting lines to m_private, and
 * WritePass works through that list from the front, removing a line after writing it. Stop and
 * WriteNow steer the thread through the flags and counters under m_wakeLock. Without the thread,
 * WriteNow does the same pass on the calling thread.
 */
#include "logs/daily_file_writer.h"

#include "foundation/stdiofileex.h"

#include <chrono>
#include <utility>

DailyFileWriter::DailyFileWriter(Options options) : m_options(std::move(options)) {}

DailyFileWriter::~DailyFileWriter() {
    Stop();
}

void DailyFileWriter::Start() {
    if (m_thread.joinable())
        return;
    {
        // A restart after Stop finds both flags still true; left so, the new thread would end
        // after two passes.
        std::lock_guard<std::mutex> lock(m_wakeLock);
        m_stop = false;
        m_finished = false;
    }
    m_thread = std::thread([this] { Run(); });
}

void DailyFileWriter::Stop() {
    if (!m_thread.joinable())
        return;
    std::unique_lock<std::mutex> lock(m_wakeLock);
    m_stop = true;
    m_wake.notify_all();
    // Poll the thread's end; a notification ends the wait early.
    while (!m_finished)
        m_wake.wait_for(lock, std::chrono::milliseconds(m_options.exitPollMs));
    lock.unlock();
    m_thread.join();
}

void DailyFileWriter::Queue(Line line) {
    std::lock_guard<std::mutex> lock(m_queueLock);
    m_queue.push_back(std::move(line));
}

void DailyFileWriter::WriteNow() {
    if (!m_thread.joinable()) {
        // Without the thread the caller's thread runs the pass.
        {
            std::lock_guard<std::mutex> lock(m_queueLock);
            for (Line& line : m_queue)
                m_private.push_back(std::move(line));
            m_queue.clear();
        }
        WritePass();
        return;
    }
    std::unique_lock<std::mutex> lock(m_wakeLock);
    // With 4 requests so far the target is 5. A pass already running has read 4 and ends with
    // m_passesDone at 4, so the wait goes on until the next pass.
    const unsigned target = ++m_passRequests;
    m_wake.notify_all();
    m_wake.wait(lock, [&] { return m_passesDone >= target || m_finished; });
}

void DailyFileWriter::ResetErrorShown() {
    std::lock_guard<std::mutex> lock(m_errorLock);
    m_errorShown = false;
}

QString DailyFileWriter::FileName(const QDate& date) const {
    const QString folder = m_options.folder ? m_options.folder() : QString();
    return folder + u'/' +
           QStringLiteral("%1%2%3")
               .arg(date.year(), 4, 10, QLatin1Char('0'))
               .arg(date.month(), 2, 10, QLatin1Char('0'))
               .arg(date.day(), 2, 10, QLatin1Char('0')) +
           m_options.extension;
}

void DailyFileWriter::Run() {
    bool stopSeen = false;
    for (;;) {
        unsigned requestsSeen = 0;
        {
            std::lock_guard<std::mutex> lock(m_wakeLock);
            // Read before the queue is taken: lines queued ahead of a request are then in the pass
            // that answers it. Read afterwards, a request could count as done with its lines still
            // waiting.
            requestsSeen = m_passRequests;
        }
        {
            std::lock_guard<std::mutex> lock(m_queueLock);
            for (Line& line : m_queue)
                m_private.push_back(std::move(line));
            m_queue.clear();
        }
        WritePass();
        std::unique_lock<std::mutex> lock(m_wakeLock);
        // One pass answers all requests made before it began, so the count is copied, not raised
        // by one.
        m_passesDone = requestsSeen;
        m_wake.notify_all();
        if (stopSeen)
            break;
        m_wake.wait_for(lock, std::chrono::milliseconds(m_options.passIntervalMs),
                        [&] { return m_stop || m_passRequests != requestsSeen; });
        // After the stop, one more pass writes everything queued before it.
        if (m_stop)
            stopSeen = true;
    }
    std::lock_guard<std::mutex> lock(m_wakeLock);
    m_finished = true;
    m_wake.notify_all();
}

void DailyFileWriter::WritePass() {
    CStdioFileEx file;
    QString openName;
    while (!m_private.empty()) {
        const Line& line = m_private.front();
        const QString name = FileName(line.date);
        // Neighbouring lines of one date share the open file; a change of date closes it.
        if (name != openName) {
            file.Close();
            openName.clear();
        }
        if (!file.IsOpen()) {
            constexpr unsigned kFlags =
                CStdioFileEx::modeReadWrite | CStdioFileEx::typeText | CStdioFileEx::modeWriteUnicode;
            // An existing file keeps its lines: the header goes only into an empty one.
            if (file.Open(name, kFlags) ||
                file.Open(name, kFlags | CStdioFileEx::modeCreate | CStdioFileEx::modeNoTruncate)) {
                openName = name;
                if (file.GetLength() == 0 && m_options.header) {
                    file.Seek(0);
                    file.WriteString(m_options.header(line.date));
                }
            }
        }
        if (!file.IsOpen()) {
            // When mayReport refuses, m_errorShown stays false, so a later pass can still report
            // the failure.
            if (!m_errorShown.load() && (!m_options.mayReport || m_options.mayReport())) {
                {
                    // The lock is released before the report, so a report function that calls
                    // ResetErrorShown does not block on it.
                    std::lock_guard<std::mutex> lock(m_errorLock);
                    m_errorShown = true;
                }
                if (m_options.report)
                    m_options.report(m_options.openErrorStringId);
            }
            // The line stays at the front, and lines for other dates wait behind it, so the order
            // is kept.
            return;
        }
        file.SeekToEnd();
        file.WriteString(line.text + u'\n');
        m_private.pop_front();
        if (m_errorShown.load()) {
            {
                std::lock_guard<std::mutex> lock(m_errorLock);
                m_errorShown = false;
            }
            if (m_options.report)
                m_options.report(m_options.recoveredStringId);
        }
    }
    file.Close();
}
