#include "logs/actlog.h"

#include "logs/actlog_file.h"

ActLog::ActLog(bool fileLogging, std::unique_ptr<DailyFileWriter> writer)
    : m_writer(fileLogging ? (writer ? std::move(writer) : MakeActLogFileWriter()) : nullptr),
      m_model(this, fileLogging) {
    if (m_writer)
        m_writer->Start();
}

ActLog::~ActLog() {
    if (m_writer)
        m_writer->Stop();
}

bool ActLog::OnCallDetect(int channel, int event, const QDateTime& received) {
    return m_model.OnCallDetect(channel, event, received);
}

bool ActLog::OnCallerIdDetect(const ActLogCallerIdEvent& event, const QDateTime& received) {
    return m_model.OnCallerIdDetect(event, received);
}

void ActLog::ApplySettings(int sortMode) {
    m_model.ApplySettings(sortMode);
    if (m_settingsApplied)
        m_settingsApplied(sortMode);
}

void ActLog::ResetLogFileErrorShown() {
    if (m_writer)
        m_writer->ResetErrorShown();
}

void ActLog::StartTimer(unsigned base, int channel, unsigned elapseMs) {
    m_timerHost->StartTimer(base, channel, elapseMs);
}

void ActLog::StopTimer(unsigned base, int channel) {
    m_timerHost->StopTimer(base, channel);
}

void ActLog::QueueLine(const ActLogCallInfo& entry) {
    if (m_writer)
        m_writer->Queue({entry.m_timeOn.date(), FormatAlgLine(entry)});
    m_timerHost->QueueLine(entry);
}

void ActLog::SetStatusText(const QString& text) {
    m_timerHost->SetStatusText(text);
}

void ActLog::Trace(const QString& step, const QString& channelName, const QString& detail) {
    m_timerHost->Trace(step, channelName, detail);
}

void ActLog::LogAction(const QString& action, const QString& resource) {
    m_timerHost->LogAction(action, resource);
}

void ActLog::Changed() {
    m_timerHost->Changed();
    if (m_changed)
        m_changed();
}

void ActLog::RowsSpliced(int list, int first, int removed, int inserted) {
    if (m_rowsSpliced)
        m_rowsSpliced(list, first, removed, inserted);
}

void ActLog::RowTextsChanged(int list, int first, int count) {
    if (m_rowTextsChanged)
        m_rowTextsChanged(list, first, count);
}
