#pragma once
// The Activity Log Window (ActLogWnd): the contents of the main frame's
// activity-log docking window. It shows the activity log (logs/actlog.h) in four
// tabbed lists (All Calls, Emergency, Select, Unselect) and offers ACO, Clear
// Emergency and Instant Tx for the channel of the selected row. The lists and
// buttons follow the model; the window only draws them and turns clicks and
// keys into the model's operations.

#include "logs/actlog.h"
#include "shell/about_info.h"
#include "shell/held_press.h"
#include "shell/logs_links.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QWidget>

#include <array>
#include <optional>

class MetafileButton;
class QLabel;
class QPushButton;
class SEC3DTabWndEx;
class SortHeaderCtrl;

namespace actlogui {

// Control ids of the window.
inline constexpr int IDC_ACTLOG_ALL_CALLS = 1304;
inline constexpr int IDC_ACTLOG_EMERGENCY = 1305;
inline constexpr int IDC_ACTLOG_SELECT = 1306;
inline constexpr int IDC_ACTLOG_UNSELECT = 1307;
inline constexpr int IDC_ACTLOG_TABS = 1308;
inline constexpr int IDC_ACTLOG_INSTANT_TX = 1311;
inline constexpr int IDC_ACTLOG_ACO = 1312;
inline constexpr int IDC_ACTLOG_CLEAR = 1313;
inline constexpr int IDC_ACTLOG_TITLE = 1314;  // the docklet's title bar

// The press state of Instant Tx: 0 idle, 1 the space key holds it, 2 the mouse.
int ActLogPressState();

}  // namespace actlogui

namespace actlogui {
class ActLogRowsModel;
}

// One of the four lists: 14 columns (6-13 zero-wide data), a sort header, rows
// coloured by their kind. It shows its list of the log's rows in place; the
// rows that changed since it last looked are all it redraws.
class ActLogCustomListCtrl final : public QTreeView {
    Q_OBJECT
public:
    ActLogCustomListCtrl(const actlog::ActLogModel& model, int listId, QWidget* parent);

    int ListId() const { return m_listId; }
    SortHeaderCtrl* Header() const { return m_header; }
    int GetItemCount() const;
    QString GetItemText(int row, int column) const;
    // The row's rectangle over every column, in viewport coordinates.
    QRect GetItemBounds(int row) const;
    // The selected row (-1: none); selecting -1 clears the selection.
    int GetSelectedRow() const;
    void SetSelectedRow(int row);

    // Rows [first, first + removed) of its list were replaced by inserted rows (the log tells at once).
    void NoteSplice(int first, int removed, int inserted);
    // Shows what changed since: the rows between the first and the last that did.
    void ApplyRows();
    // The rows brought up to the log, the selected row and the sort arrow.
    void ShowRows(int selected);
    // Widths and order of the columns from the settings. Each shown column is as
    // wide as the settings (or the operator's drag) asked, and grows to fit its
    // widest text at the list's font: Time On and the columns after it always,
    // the columns before Time On as far as Time On stays in sight
    // (logs/actlog_column_fit.h); a text its cell cuts shows elided, and whole
    // in the cell's tool tip.
    void ApplyColumnWidths(const actlog::ActLogModel& model);
    // The widths to store: the settings' widths, or those the operator dragged
    // the columns to, not the wider ones the texts asked for.
    std::array<int, actlog::kShownColumnCount> ShownWidths() const;
    // Rows [first, first + count) show new texts: a column they need wider grows.
    void MeasureRows(int first, int count);
    // The width column's widest text so far needs (its cell's margins included).
    int TextWidth(int column) const { return m_textWidths[static_cast<std::size_t>(column)]; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnSectionResized(int column, int oldWidth, int newWidth);
    void Request(int request);
    // The columns' widths from the widths asked for, the texts' needs and the
    // list's room; a pinned column (the one being dragged) keeps its asked width.
    void ShowColumnWidths(std::optional<int> pinned = std::nullopt);

    const actlog::ActLogModel& m_model;
    int m_listId;
    actlogui::ActLogRowsModel* m_rows = nullptr;
    SortHeaderCtrl* m_header = nullptr;
    bool m_applying = false;
    // Per shown column: the width the settings or the operator's drag gave it,
    // and the width its widest text so far needs at the list's font.
    std::array<int, actlog::kShownColumnCount> m_requested{};
    std::array<int, actlog::kShownColumnCount> m_textWidths{};
    // The widths of texts measured at the list's font, up to this many.
    static constexpr int kMeasuredTexts = 2048;
    QHash<QString, int> m_measured;
    // The current row's number when rows first changed since ShowRows (kNoKeptCurrent: none kept).
    static constexpr int kNoKeptCurrent = -2;
    int m_keptCurrent = kNoKeptCurrent;
};

class ActLogWnd final : public QWidget, public shell::ActLogWindowLink {
    Q_OBJECT
public:
    // The window shows log, which must outlive it.
    explicit ActLogWnd(ActLog& log, QWidget* parent = nullptr);
    ~ActLogWnd() override;

    ActLog& Log() { return m_log; }
    actlog::ActLogModel& Model() { return m_log.Model(); }

    // shell::ActLogWindowLink
    void OnTrailingIdTimeout(int channel) override;
    void OnLeadingIdTimeout(int channel) override;
    void UpdateChannelPicture(int channel) override;
    void FocusInstantTxButton() override;
    void OnActLogRequest(int listId, int request) override;

    // Refreshes the shown entry when it shows channel (channel status messages).
    void RefreshIfChannelShown(int channel);
    // Rebuilds tabs and columns after the model applied its settings.
    void OnSettingsApplied(int sortMode);
    // Stores the current list's shown widths into the settings.
    void SaveColumnWidths();
    // Brings the lists and buttons up to the model now (they follow it on the next event otherwise).
    void SyncNow();

    ActLogCustomListCtrl* List(int listId) const { return m_lists[static_cast<std::size_t>(listId)]; }
    ActLogCustomListCtrl* GetCurrentList() const;
    SEC3DTabWndEx* TabWindow() const { return m_tabs; }
    MetafileButton* InstantTxButton() const { return m_instantTx; }
    QPushButton* AcoButton() const { return m_aco; }
    QPushButton* ClearButton() const { return m_clear; }
    QLabel* ChannelText() const { return m_channelText; }
    QWidget* StatePicture() const { return m_statePicture; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Hidden while Instant Tx is held (the docking window hidden, the frame closed): released.
    void hideEvent(QHideEvent* event) override;

private:
    // The press state idle and Instant Tx's button up, with no release of its press.
    void ForgetInstantTxPress();
    void ScheduleSync();
    void UpdateButtons();
    void UpdateChannelStatePicture();
    void OnTabSelected(int tab);
    void ReleaseInstantTx();
    bool IsDocked() const;

    ActLog& m_log;
    SEC3DTabWndEx* m_tabs = nullptr;
    std::array<ActLogCustomListCtrl*, actlog::kListCount> m_lists{};
    MetafileButton* m_instantTx = nullptr;
    QPushButton* m_aco = nullptr;
    QPushButton* m_clear = nullptr;
    QLabel* m_channelText = nullptr;
    QWidget* m_statePicture = nullptr;
    bool m_ready = false;
    bool m_syncPending = false;
    // Instant Tx from its press to its release; let go when the window is hidden or
    // destroyed, or the session ends.
    shell::HeldPress m_press;
};

// The About box's trace switch, on the activity log's flag.
class ActLogTraceService final : public shell::ActLogTraceSwitch {
public:
    bool IsActLogTraceOn() const override { return actlog::IsActLogTraceOn() != 0; }
    void SetActLogTrace(bool on) override { actlog::SetActLogTrace(on ? 1 : 0); }
};
