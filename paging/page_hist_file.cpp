#include "paging/page_hist_file.h"
#include "paging/channel_pageable.h"

#include "console/console_state.h"
#include "console/message_box_service.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "logs/actlog_texts.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

#include <chrono>

namespace paging {

namespace {

constexpr int kRuleLength = 123;
constexpr int kTitleIndent = 48;
constexpr int kTypeWidth = 15;
constexpr int kFormatWidth = 8;
constexpr int kCodeWidth = 16;
constexpr int kChannelWidth = 16;
constexpr int kFrequencyWidth = 9;
constexpr int kNoValue = console::PageHistRecord::kNoValue;
constexpr int kSessionRunning = 3;

const QString kSeparator = QStringLiteral(" \t");

// The process-wide file-error flags and their lock.
std::mutex g_errorLock;
bool g_openErrorShown = false;
bool g_recoveryShown = false;

QString Column(const QString& text, int width) {
    return text.left(width).leftJustified(width, u' ') + kSeparator;
}

QString Rule(QChar c) {
    return QString(kRuleLength, c) + u'\n';
}

QString WithoutTrailingBlanks(QString text) {
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

QString StatusColumn(int status) {
    switch (status) {
        case 1:
            return resources::LoadString(IDS_PAGE_PASS) + QStringLiteral("   \t");
        case 3:
            return resources::LoadString(IDS_PAGE_TIMEOUT) + QStringLiteral("  \t");
        default:
            return resources::LoadString(IDS_PAGE_FAIL) + QStringLiteral("   \t");
    }
}

}  // namespace

QString PageHistChannelName(int channel) {
    if (channel < 0 || channel >= paging::kChannelCount)
        return {};
    const PageObjectDbase* record = g_resourceDbase.GetRecord(RT_CHANNEL, channel);
    return record ? record->GetName() : QString();
}

CPageHistData PageHistCopyForFile(const console::PageHistRecord& record) {
    CPageHistData copy;
    static_cast<console::PageHistRecord&>(copy) = record;
    copy.channelName = PageHistChannelName(record.channel);
    copy.twelveHour = g_TimeFormat12Hour == 1;
    copy.reportErrors = g_ConfigState == kSessionRunning;
    return copy;
}

QString PageHistTimeText(const QTime& time, bool twelveHour) {
    QString text = QString::asprintf("%.2d:%.2d:%.2d", time.hour(), time.minute(), time.second());
    if (twelveHour)
        ConvertTimeTo12Hour(text);
    return text;
}

QString PageHistLine(const CPageHistData& record) {
    const QString noCode = resources::LoadString(IDS_NO_CODE);
    const QString selected = resources::LoadString(IDS_SELECTED);
    QString line = Column(record.typeText, kTypeWidth) + Column(record.formatText, kFormatWidth) +
                   Column(WithoutTrailingBlanks(record.codeText), kCodeWidth);
    if (record.voiceAnnotation)
        line += Column(noCode, kChannelWidth);
    else if (record.channel == kNoValue)
        line += selected + QString(9, u' ') + u'\t';
    else
        line += Column(record.channelName, kChannelWidth);
    if (record.voiceAnnotation)
        line += Column(noCode, kFrequencyWidth);
    else if (record.frequency == kNoValue)
        line += selected + kSeparator;
    else
        line += Column(QString::number(record.frequency), kFrequencyWidth);
    line += StatusColumn(record.status);
    line += PageHistTimeText(record.time.time(), record.twelveHour) + u'\n';
    return line;
}

QString PageHistHeader(const QDate& date) {
    const QString created = QString::asprintf(qPrintable(resources::LoadString(IDS_PAGE_HIST_CREATED_ON)),
                                              date.year(), date.month(), date.day());
    return Rule(u'*') + QString(kTitleIndent, u' ') + resources::LoadString(IDS_PROGRAM_NAME) + u'\n' +
           QStringLiteral("\t\t\t\t\t  ") + resources::LoadString(IDS_PAGE_HISTORY_LOG_FILE) +
           QStringLiteral("\n  \t\t\t\t\t") + created + u'\n' + Rule(u'*') + Rule(u'_') +
           resources::LoadString(IDS_PAGE_HIST_COLUMNS) + Rule(QChar(0x00AF));
}

QString PageHistFileName(const QString& folder, const QDate& date) {
    return folder + QString::asprintf("%.4d%.2d%.2d", date.year(), date.month(), date.day()) +
           QStringLiteral(".PHF");
}

PageHistFileWriter::PageHistFileWriter(QString folder) : m_folder(std::move(folder)) {}

PageHistFileWriter::~PageHistFileWriter() {
    Stop();
}

void PageHistFileWriter::Start() {
    if (m_thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_stopLock);
        m_stop = false;
    }
    m_thread = std::thread([this] { Run(); });
}

void PageHistFileWriter::Stop() {
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_stopLock);
        m_stop = true;
    }
    m_stopSignal.notify_all();
    m_thread.join();
}

void PageHistFileWriter::Run() {
    bool stopSeen = false;
    for (;;) {
        WritePass();
        if (stopSeen)
            return;
        std::unique_lock<std::mutex> lock(m_stopLock);
        // A stop makes one more pass, so the queue is flushed.
        stopSeen = m_stopSignal.wait_for(lock, std::chrono::milliseconds(kPassIntervalMs),
                                         [this] { return m_stop; });
    }
}

void PageHistFileWriter::Queue(const CPageHistData& record) {
    std::lock_guard<std::mutex> lock(m_queueLock);
    m_queue.push_back(record);
}

int PageHistFileWriter::QueuedCount() const {
    std::lock_guard<std::mutex> lock(m_queueLock);
    return static_cast<int>(m_queue.size());
}

void PageHistFileWriter::WritePass() {
    std::lock_guard<std::mutex> pass(m_passLock);
    std::vector<CPageHistData> work;
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        work.swap(m_queue);
    }
    for (const CPageHistData& record : work)
        WriteRecord(record);
    // Between passes no file is held open.
    m_file.Close();
    m_fileName.clear();
}

bool PageHistFileWriter::OpenFor(const CPageHistData& record, const QString& name) {
    const QString header = PageHistHeader(record.time.date());
    if (m_file.IsOpen()) {
        // A short file starts again with its header.
        m_file.SetLength(2);
        m_file.Seek(0);
        m_file.WriteString(header);
        return true;
    }
    constexpr unsigned kText = CStdioFileEx::modeWriteUnicode | CStdioFileEx::typeText;
    if (m_file.Open(name, kText | CStdioFileEx::modeReadWrite)) {
        if (m_file.GetLength() < kHeaderKeptLength) {
            m_file.SetLength(2);
            m_file.Seek(0);
            m_file.WriteString(header);
        }
    } else if (m_file.Open(name, kText | CStdioFileEx::modeWrite | CStdioFileEx::modeCreate)) {
        m_file.WriteString(header);
    } else {
        std::lock_guard<std::mutex> lock(g_errorLock);
        if (!g_openErrorShown && record.reportErrors) {
            console::PostMessageBoxFromId(IDS_PAGE_HISTORY_FILE_ERROR);
            g_openErrorShown = true;
        }
        return false;
    }
    m_fileName = name;
    return true;
}

void PageHistFileWriter::WriteRecord(const CPageHistData& record) {
    const QString line = PageHistLine(record);
    const QString name = PageHistFileName(m_folder, record.time.date());
    if (m_file.IsOpen() && name != m_fileName) {
        m_file.Close();
        m_fileName.clear();
    }
    const bool opened = !m_file.IsOpen();
    if (!m_file.IsOpen() || m_file.GetLength() <= kHeaderKeptLength) {
        if (!OpenFor(record, name))
            return;  // the record is lost; the next one tries again
    }
    m_file.SeekToEnd();
    m_file.WriteString(line);
    if (opened) {
        std::lock_guard<std::mutex> lock(g_errorLock);
        if (g_openErrorShown && !g_recoveryShown) {
            console::PostMessageBoxFromId(IDS_PAGE_HISTORY_FILE_RECOVERED);
            g_recoveryShown = true;
        }
    }
}

void PageHistFileWriter::ResetLogFileErrors() {
    std::lock_guard<std::mutex> lock(g_errorLock);
    g_openErrorShown = false;
    g_recoveryShown = false;
}

}  // namespace paging
