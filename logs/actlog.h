#pragma once
// The activity log as the program holds it: the model (logs/actlog_model.h) and,
// with file logging on, the daily-file writer that its closed entries go to. It
// is what the back-end's call and caller-ID messages, the document's load and
// logout and the resources dialog reach (console::ActLogEventsLink); the window
// (logs/ui/actlog_wnd.h) shows it.

#include "console/actlog_link.h"
#include "logs/actlog_model.h"
#include "logs/daily_file_writer.h"

#include <functional>
#include <memory>

class ActLog final : public console::ActLogEventsLink, private actlog::ActLogHost {
public:
    // fileLogging: the settings' SaveActLogToFile; the writer starts at once.
    // writerOptions: the writer's folder and reports (tests); the activity log's own by default.
    explicit ActLog(bool fileLogging, std::unique_ptr<DailyFileWriter> writer = {});
    ~ActLog() override;  // stops the writer after it wrote everything queued

    actlog::ActLogModel& Model() { return m_model; }
    const actlog::ActLogModel& Model() const { return m_model; }
    DailyFileWriter* Writer() const { return m_writer.get(); }
    // Told after every change of the rows or the shown entry (the window).
    void SetChangedHandler(std::function<void()> handler) { m_changed = std::move(handler); }
    // Told of every splice of a list's rows as it happens (the window's lists).
    using RowsHandler = std::function<void(int list, int first, int removed, int inserted)>;
    void SetRowsHandler(RowsHandler handler) { m_rowsSpliced = std::move(handler); }
    // Told of rows that show new texts (the window's lists measure them).
    using TextsHandler = std::function<void(int list, int first, int count)>;
    void SetTextsHandler(TextsHandler handler) { m_rowTextsChanged = std::move(handler); }
    // The host the model uses for timers and the status bar; tests replace it.
    void SetTimerHost(actlog::ActLogHost* host) { m_timerHost = host; }

    // console::ActLogEventsLink
    bool OnCallDetect(int channel, int event, const QDateTime& received) override;
    bool OnCallerIdDetect(const ActLogCallerIdEvent& event, const QDateTime& received) override;
    void ShowTimesIn12Hours() override { m_model.ShowTimesIn12Hours(); }
    void ShowTimesIn24Hours() override { m_model.ShowTimesIn24Hours(); }
    void RestoreChannelEmergencies(int channel) override { m_model.RestoreChannelEmergencies(channel); }
    void RemoveChannelEntries(int channel) override { m_model.RemoveChannelEntries(channel); }
    void ApplySettings(int sortMode) override;
    void SaveColumnWidths() override {
        if (m_saveWidths)
            m_saveWidths();
    }
    void ClearAll() override { m_model.ClearAll(); }
    void ResetLogFileErrorShown() override;
    void ClearStoredEmergencies() override { m_model.ClearStoredEmergencies(); }

    // Told by ApplySettings (the window rebuilds its tabs and columns).
    void SetSettingsHandler(std::function<void(int)> handler) { m_settingsApplied = std::move(handler); }
    // Asked by SaveColumnWidths (the window stores the widths it shows).
    void SetColumnWidthsHandler(std::function<void()> handler) { m_saveWidths = std::move(handler); }

private:
    // actlog::ActLogHost
    void StartTimer(unsigned base, int channel, unsigned elapseMs) override;
    void StopTimer(unsigned base, int channel) override;
    void QueueLine(const ActLogCallInfo& entry) override;
    void SetStatusText(const QString& text) override;
    void Trace(const QString& step, const QString& channelName, const QString& detail) override;
    void LogAction(const QString& action, const QString& resource) override;
    void Changed() override;
    void RowsSpliced(int list, int first, int removed, int inserted) override;
    void RowTextsChanged(int list, int first, int count) override;

    std::unique_ptr<DailyFileWriter> m_writer;
    actlog::ActLogModel m_model;
    actlog::ActLogHost m_realHost;
    actlog::ActLogHost* m_timerHost = &m_realHost;
    std::function<void()> m_changed;
    RowsHandler m_rowsSpliced;
    TextsHandler m_rowTextsChanged;
    std::function<void(int)> m_settingsApplied;
    std::function<void()> m_saveWidths;
};
