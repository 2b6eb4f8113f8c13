#pragma once
// The modeless "Caller ID" window: lists, searches, edits, adds, deletes and
// checks the entries of the caller-ID database (g_pCallerIDDB) in one grid.
//
// The grid's last row is always the empty new-entry row; the first column
// shows a marker (new-entry row, current row, row being edited) and the hidden
// last column each entry's RecordId. Every row carries an item data value: the
// entry's channel (0 and above, or -1 for every channel), -2 for the new-entry
// row (or a new row without a channel yet), -3 for the first row while the grid
// is cleared, -4 for a note row of the database check.
//
// The grid takes the focus once a listing has filled it; whenever it gets the
// focus without a click, the cell with the focus is the current one, so that
// Delete and the other keys act on the row that looks chosen.
//
// A cell is edited in a small control placed over it (double click, Enter,
// Tab, or a character typed on the cell, which the control starts with). The
// edits of a row are written to the database only when the current row moves
// elsewhere or a button ends the row: an incomplete new row is then dropped
// and an incomplete existing row restored.
//
// A call to a caller-ID server waits while the program's events are answered,
// so the session may end inside it: every handler that reaches the database
// holds the window busy (shell::SessionWindowBusy), and the session's end then
// deletes the window only once that handler has returned.

#include "logs/caller_id_db.h"
#include "logs/caller_id_editing.h"
#include "shell/frame_dialogs_link.h"
#include "shell/ui/dialog_base.h"

#include <QtGui/QIcon>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

class CallerIDDialog : public shell::DialogBase, public CallerIdCheckSink {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 80;
    static constexpr int IDC_DONE = 1;
    static constexpr int IDC_NEW = 1269;
    static constexpr int IDC_DELETE = 1271;
    static constexpr int IDC_LIST_ALL = 1272;
    static constexpr int IDC_SEARCH = 1273;
    static constexpr int IDC_CLEAR_LIST = 1274;
    static constexpr int IDC_CHECK_DATABASE = 1275;
    static constexpr int IDC_STATUS = 1465;
    static constexpr int IDC_PROGRESS = 1467;
    static constexpr int IDC_GRID = 1464;

    // Grid columns.
    enum Column {
        kMarkerColumn,
        kAliasColumn,
        kTypeColumn,
        kIdColumn,
        kChannelColumn,
        kRecIdColumn,
        kGridColumnCount
    };
    // Row item data that are not channels.
    static constexpr int kNewRowData = -2;
    static constexpr int kClearingRowData = -3;
    static constexpr int kNoteRowData = -4;
    // The row markers (icons 359, 360 and 361).
    enum class Marker { None, NewEntry, Current, Editing };
    // Selections larger than this are not deleted outside local mode.
    static constexpr int kMaxServerDeletions = 200;

    class CallerIDComboBox;
    class CallerIDEditControl;

    explicit CallerIDDialog(QWidget* parent);
    ~CallerIDDialog() override;

    QTableWidget* Grid() const { return m_pGrid; }
    // The marker and item data a grid row shows (rows counted from 0, the first entry).
    Marker RowMarker(int row) const;
    int RowData(int row) const;
    QString CellText(int row, int column) const;
    // The open cell editors, if any.
    CallerIDComboBox* FloatingCombo() const { return m_pCombo; }
    CallerIDEditControl* FloatingEdit() const { return m_pEdit; }
    QProgressBar* ProgressBar() const { return m_pProgress; }
    QString StatusText() const;

    // CallerIdCheckSink: the database check lists what it finds here.
    void AddNoteRow(const QString& aliasText, const QString& typeText, bool problem) override;
    void AddRecordRow(const CallerIDRecord& record) override;
    void StepProgress() override;

    void OnNew();
    void OnDelete();
    void OnListAll();
    void OnSearch();
    void OnClearList();
    void OnCheckDatabase();

    void reject() override;

protected:
    // The back-end's notices of added, removed or changed channels
    // (WM_LIVEUPDATE_*): the channel texts of the grid, the open channel cell
    // editor and the open search dialog's channel list follow the channels.
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void SetUpGrid();
    int NewEntryRow() const;
    bool IsNoteRow(int row) const;
    void SetRowData(int row, int value);
    void SetCell(int row, int column, const QString& text);
    void SetRowMarker(int row, Marker marker);
    void ClearRowMarker(int row);
    // The selected rows (the current row without a selection).
    void SelectedRows(int* first, int* last) const;
    bool SingleCellSelected() const;
    void SetGridCell(int row, int column);

    void CommitEdit(bool force, bool closeEditor);
    void StoreEditorValues();
    void CloseEditors();
    void FinishRow(bool force);
    void DiscardPendingRow(int row);
    void StartEdit();
    void MoveToNextCell();
    void ToggleEdit();
    void MoveByArrowKey(int key);
    void OnGridScroll();
    // The grid takes the focus (after a listing fills it, so that the keys act on the rows).
    void FocusGrid();
    // The grid got the focus without a click: its focused cell becomes the current cell.
    void OnGridFocusIn();
    bool OnGridKey(QKeyEvent* key);
    // A character typed on a cell: the cell's editor starts with it (nothing on a
    // note row or the marker column). False for a key that types no character.
    bool StartEditByTyping(QKeyEvent* key);
    bool OnEditorKey(QKeyEvent* key);

    void RefreshChannels();
    void FillGrid(const CallerIDRecordList& records);
    void ClearGrid();
    CallerIDRecord ReadRowRecord(int row) const;
    void WriteRow(int row, const CallerIDRecord& record);
    QString GetChannelText(int channel) const { return CallerIdChannelText(channel); }
    void UpdateButtons();
    void DisableAfterFailure();
    void ShowRecordCount();
    void ShowStatus(const QString& text);
    void ShowProgress(int maximum);
    int ShowMessage(int stringId, unsigned style, QWidget* parent, const QString& text = QString());
    QRect CellRect(int row, int column) const;

    QTableWidget* m_pGrid = nullptr;
    QLabel* m_pStatus = nullptr;
    QProgressBar* m_pProgress = nullptr;
    CallerIDComboBox* m_pCombo = nullptr;
    int m_nComboColumn = 0;
    CallerIDEditControl* m_pEdit = nullptr;
    int m_nEditColumn = 0;
    CallerIdRowEdit m_row;
    int m_nCurRow = 0;  // the row the dialog treats as current (-1: none)
    int m_nCurCol = 1;
    bool m_bEditingMarker = false;
    bool m_bNewRow = false;
    bool m_bBusy = false;  // the grid is changed by the dialog: its signals are not the operator's
    QIcon m_icons[3];
};

// Moves the window back inside the work area of its screen and brings it to the top.
void FitWindowToWorkArea(QWidget* window);

// Tools > Caller ID...: opens the window over frame, or brings the open one
// (g_pCallerIDDialog) back into the work area.
void OpenCallerIDDialog(QWidget* frame);

// The opener of Tools > Caller ID... that the program installs.
class CallerIdOpener final : public shell::FrameDialogOpener<shell::FrameDialog::CallerId> {
public:
    int Open(QWidget* frame) override {
        OpenCallerIDDialog(frame);
        return 0;
    }
};
