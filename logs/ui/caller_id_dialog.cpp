#include "logs/ui/caller_id_dialog.h"

#include "logs/logs_globals.h"
#include "logs/ui/caller_id_cell_editors.h"
#include "logs/ui/caller_id_pictures.h"
#include "logs/ui/edit_caller_id_dlg.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/message_box_style.h"
#include "shell/shell_globals.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/main_window.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/modeless_placement.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/session_windows.h"
#include "shell/window_message.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QCloseEvent>
#include <QtGui/QFocusEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableWidget>

#include <algorithm>
#include <cstdint>
#include <set>

namespace {

// Column widths in twips, and the smallest row height.
constexpr int kColumnTwips[CallerIDDialog::kGridColumnCount] = {350, 2850, 1650, 2700, 3050, 0};
constexpr int kRowTwips = 310;
constexpr int kTwipsPerInch = 1440;
// Rows shown at once; a move below them scrolls.
constexpr int kVisibleRows = 17;
// Background of the check's note rows: a problem, or a good result.
const QColor kProblemColour(210, 4, 0);
const QColor kGoodColour(60, 115, 0);

constexpr int kDataRole = Qt::UserRole;
constexpr int kMarkerRole = Qt::UserRole + 1;

// Keeps the wait cursor while it lives.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Sets a flag while it lives.
class BusyScope {
public:
    explicit BusyScope(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~BusyScope() { m_flag = m_old; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& m_flag;
    bool m_old;
};

// The item of a cell, made when the cell has none yet.
QTableWidgetItem* ItemAt(QTableWidget* grid, int row, int column) {
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem();
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid->setItem(row, column, item);
    }
    return item;
}

}  // namespace

CallerIDDialog::CallerIDDialog(QWidget* parent) : DialogBase(parent, kHelpTopic) {
    setObjectName(QStringLiteral("callerIdDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("Caller ID"));
    m_icons[0] = CallerIdMarkerIcon(CallerIdMarkerPicture::NewEntry);
    m_icons[1] = CallerIdMarkerIcon(CallerIdMarkerPicture::Current);
    m_icons[2] = CallerIdMarkerIcon(CallerIdMarkerPicture::Editing);
    BuildControls();
    SetUpGrid();
    UpdateButtons();
    ShowRecordCount();
}

CallerIDDialog::~CallerIDDialog() {
    if (g_pCallerIDDialog == this)
        g_pCallerIDDialog = nullptr;
}

void CallerIDDialog::BuildControls() {
    SetTemplateSize(428, 250);
    m_pGrid = AddControl(IDC_GRID, new QTableWidget(this), 7, 7, 414, 200);
    m_pGrid->setObjectName(QStringLiteral("callerIdGrid"));
    m_pStatus = AddControl(IDC_STATUS, new QLabel(this), 7, 211, 200, 10);
    m_pProgress = AddControl(IDC_PROGRESS, new QProgressBar(this), 7, 211, 200, 10);
    m_pProgress->setTextVisible(false);
    m_pProgress->hide();
    struct Button {
        int id;
        const char* text;
        int x;
        int width;
    };
    const Button buttons[] = {
        {IDC_NEW, "&New", 7, 56},
        {IDC_DELETE, "&Delete", 66, 56},
        {IDC_LIST_ALL, "&List All", 125, 56},
        {IDC_SEARCH, "&Search...", 184, 56},
        {IDC_CLEAR_LIST, "&Clear List", 243, 56},
        {IDC_CHECK_DATABASE, "Check Data&base", 302, 64},
        {IDC_DONE, "Done", 371, 50},
    };
    for (const Button& b : buttons) {
        auto* button =
            AddControl(b.id, new QPushButton(QString::fromLatin1(b.text), this), b.x, 228, b.width, 14);
        button->setAutoDefault(false);
    }
    connect(control<QPushButton>(IDC_NEW), &QPushButton::clicked, this, &CallerIDDialog::OnNew);
    connect(control<QPushButton>(IDC_DELETE), &QPushButton::clicked, this, &CallerIDDialog::OnDelete);
    connect(control<QPushButton>(IDC_LIST_ALL), &QPushButton::clicked, this, &CallerIDDialog::OnListAll);
    connect(control<QPushButton>(IDC_SEARCH), &QPushButton::clicked, this, &CallerIDDialog::OnSearch);
    connect(control<QPushButton>(IDC_CLEAR_LIST), &QPushButton::clicked, this, &CallerIDDialog::OnClearList);
    connect(control<QPushButton>(IDC_CHECK_DATABASE), &QPushButton::clicked, this,
            &CallerIDDialog::OnCheckDatabase);
    connect(control<QPushButton>(IDC_DONE), &QPushButton::clicked, this, &QWidget::close);
}

void CallerIDDialog::SetUpGrid() {
    QTableWidget* grid = m_pGrid;
    // One grid whose font follows the UI language.
    const CallerIdGridFont face = CallerIdGridFontFor(g_activeLanguageId);
    grid->setFont(CallerIdInstalledFont(face.face, face.points, g_activeLanguageId));
    grid->setColumnCount(kGridColumnCount);
    grid->setHorizontalHeaderLabels({QString(), resources::LoadString(IDS_ALIAS_FIELD),
                                     resources::LoadString(IDS_TYPE_FIELD),
                                     resources::LoadString(IDS_ID_FIELD),
                                     resources::LoadString(IDS_CHANNEL_FIELD), QStringLiteral("RecID")});
    const int dpiX = grid->logicalDpiX();
    const int dpiY = grid->logicalDpiY();
    QHeaderView* header = grid->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    for (int column = 0; column < kGridColumnCount; ++column)
        grid->setColumnWidth(column, kColumnTwips[column] * dpiX / kTwipsPerInch);
    grid->setColumnHidden(kRecIdColumn, true);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(
        std::max(kRowTwips * dpiY / kTwipsPerInch, grid->fontMetrics().height() + 4));
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setTabKeyNavigation(false);
    grid->setWordWrap(false);
    grid->setIconSize(QSize(16, 16));
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);

    // The empty grid: only the new-entry row, current cell (row 1, Alias).
    BusyScope busy(m_bBusy);
    grid->setRowCount(1);
    SetRowData(0, kNewRowData);
    SetRowMarker(0, Marker::NewEntry);
    SetGridCell(0, kAliasColumn);
    m_nCurRow = 0;
    m_nCurCol = kAliasColumn;
    m_row.Begin(ReadRowRecord(0), false);

    connect(grid, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_bBusy)
            CommitEdit(false, false);
    });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (!m_bBusy)
            StartEdit();
    });
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!m_bBusy)
            OnGridScroll();
    });
}

// --- grid access -------------------------------------------------------------

int CallerIDDialog::NewEntryRow() const {
    return m_pGrid->rowCount() - 1;
}

int CallerIDDialog::RowData(int row) const {
    const QTableWidgetItem* item = m_pGrid->item(row, kMarkerColumn);
    return item ? item->data(kDataRole).toInt() : kNewRowData;
}

void CallerIDDialog::SetRowData(int row, int value) {
    ItemAt(m_pGrid, row, kMarkerColumn)->setData(kDataRole, value);
}

bool CallerIDDialog::IsNoteRow(int row) const {
    return row >= 0 && row < m_pGrid->rowCount() && RowData(row) == kNoteRowData;
}

QString CallerIDDialog::CellText(int row, int column) const {
    const QTableWidgetItem* item = m_pGrid->item(row, column);
    return item ? item->text() : QString();
}

void CallerIDDialog::SetCell(int row, int column, const QString& text) {
    ItemAt(m_pGrid, row, column)->setText(text);
}

CallerIDDialog::Marker CallerIDDialog::RowMarker(int row) const {
    const QTableWidgetItem* item = m_pGrid->item(row, kMarkerColumn);
    return item ? static_cast<Marker>(item->data(kMarkerRole).toInt()) : Marker::None;
}

void CallerIDDialog::SetRowMarker(int row, Marker marker) {
    if (row < 0 || row >= m_pGrid->rowCount())
        return;
    QTableWidgetItem* item = ItemAt(m_pGrid, row, kMarkerColumn);
    item->setData(kMarkerRole, static_cast<int>(marker));
    item->setIcon(marker == Marker::None ? QIcon() : m_icons[static_cast<int>(marker) - 1]);
}

void CallerIDDialog::ClearRowMarker(int row) {
    SetRowMarker(row, Marker::None);
}

void CallerIDDialog::SelectedRows(int* first, int* last) const {
    const QList<QTableWidgetSelectionRange> ranges = m_pGrid->selectedRanges();
    if (ranges.isEmpty()) {
        *first = *last = m_pGrid->currentRow();
        return;
    }
    *first = ranges.front().topRow();
    *last = ranges.front().bottomRow();
    for (const QTableWidgetSelectionRange& range : ranges) {
        *first = std::min(*first, range.topRow());
        *last = std::max(*last, range.bottomRow());
    }
}

bool CallerIDDialog::SingleCellSelected() const {
    const QList<QTableWidgetSelectionRange> ranges = m_pGrid->selectedRanges();
    if (ranges.isEmpty())
        return true;
    return ranges.size() == 1 && ranges.front().rowCount() == 1 && ranges.front().columnCount() == 1;
}

void CallerIDDialog::SetGridCell(int row, int column) {
    BusyScope busy(m_bBusy);
    m_pGrid->setCurrentCell(row, column);
}

QRect CallerIDDialog::CellRect(int row, int column) const {
    return m_pGrid->visualRect(m_pGrid->model()->index(row, column));
}

// --- rows --------------------------------------------------------------------

CallerIDRecord CallerIDDialog::ReadRowRecord(int row) const {
    CallerIDRecord record;
    if (row < 0 || row >= m_pGrid->rowCount()) {
        record.Channel = kCallerIdNoChannelCriterion;
        return record;
    }
    record.Alias = CellText(row, kAliasColumn).trimmed();
    record.Type = CallerIDTypeNameFromDisplay(CellText(row, kTypeColumn).trimmed());
    record.ID = CellText(row, kIdColumn).trimmed();
    const int value = RowData(row);
    if (row == NewEntryRow())
        record.Channel = kCallerIdNoChannelCriterion;
    else if (value == kClearingRowData || value == kNoteRowData)
        record.Channel = ChannelNumberFromText(CellText(row, kChannelColumn).trimmed());
    else
        record.Channel = value;
    record.RecordId = CellText(row, kRecIdColumn).toLongLong();
    return record;
}

void CallerIDDialog::WriteRow(int row, const CallerIDRecord& record) {
    SetCell(row, kAliasColumn, record.Alias.trimmed());
    SetCell(row, kTypeColumn, CallerIDTypeDisplayNameFromName(record.Type.trimmed()));
    SetCell(row, kIdColumn, record.ID.trimmed());
    SetCell(row, kChannelColumn, GetChannelText(record.Channel));
    SetCell(row, kRecIdColumn, QString::number(record.RecordId));
    SetRowData(row, record.Channel);
}

void CallerIDDialog::FillGrid(const CallerIDRecordList& records) {
    ClearGrid();
    BusyScope busy(m_bBusy);
    m_pGrid->setUpdatesEnabled(false);
    ClearRowMarker(0);
    m_pGrid->setRowCount(static_cast<int>(records.size()) + 1);
    for (int i = 0; i < records.size(); ++i)
        WriteRow(i, records[i]);
    SetRowData(NewEntryRow(), kNewRowData);
    SetRowMarker(NewEntryRow(), Marker::NewEntry);
    m_row.Begin(ReadRowRecord(m_nCurRow), false);
    m_pGrid->setUpdatesEnabled(true);
    ShowRecordCount();
    UpdateButtons();
}

void CallerIDDialog::ClearGrid() {
    CommitEdit(true, false);
    BusyScope busy(m_bBusy);
    m_pGrid->setUpdatesEnabled(false);
    SetRowData(0, kClearingRowData);
    for (int column = kAliasColumn; column < kGridColumnCount; ++column)
        ItemAt(m_pGrid, 0, column)->setBackground(QBrush());
    m_pGrid->clearSelection();
    m_pGrid->setCurrentCell(0, kAliasColumn);
    m_pGrid->setRowCount(1);
    m_pGrid->clearSpans();
    for (int column = kAliasColumn; column < kGridColumnCount; ++column)
        SetCell(0, column, QString());
    SetRowData(0, kNewRowData);
    SetRowMarker(0, Marker::NewEntry);
    m_nCurRow = 0;
    m_nCurCol = kAliasColumn;
    m_row.Begin(ReadRowRecord(0), false);
    m_bEditingMarker = false;
    m_bNewRow = false;
    m_pGrid->setUpdatesEnabled(true);
    ShowRecordCount();
    UpdateButtons();
}

void CallerIDDialog::AddNoteRow(const QString& aliasText, const QString& typeText, bool problem) {
    BusyScope busy(m_bBusy);
    const int row = NewEntryRow();
    m_pGrid->setRowCount(row + 2);
    ClearRowMarker(row);
    SetCell(row, kAliasColumn, aliasText);
    SetCell(row, kTypeColumn, typeText);
    // A heading without a second text reads across the row.
    if (typeText.isEmpty())
        m_pGrid->setSpan(row, kAliasColumn, 1, kChannelColumn - kAliasColumn + 1);
    for (int column = kAliasColumn; column < kGridColumnCount; ++column) {
        QTableWidgetItem* item = ItemAt(m_pGrid, row, column);
        item->setBackground(problem ? kProblemColour : kGoodColour);
        item->setForeground(Qt::white);
    }
    SetRowData(row, kNoteRowData);
    SetRowData(row + 1, kNewRowData);
    SetRowMarker(row + 1, Marker::NewEntry);
}

void CallerIDDialog::AddRecordRow(const CallerIDRecord& record) {
    BusyScope busy(m_bBusy);
    const int row = NewEntryRow();
    m_pGrid->setRowCount(row + 2);
    ClearRowMarker(row);
    WriteRow(row, record);
    SetRowData(row + 1, kNewRowData);
    SetRowMarker(row + 1, Marker::NewEntry);
}

void CallerIDDialog::StepProgress() {
    // The bar stops at its end rather than starting over.
    m_pProgress->setValue(std::min(m_pProgress->value() + 1, m_pProgress->maximum()));
}

// --- editing -----------------------------------------------------------------

void CallerIDDialog::StoreEditorValues() {
    if (m_pCombo)
        m_pCombo->StoreValue();
    if (m_pEdit)
        m_pEdit->StoreValue();
}

void CallerIDDialog::CloseEditors() {
    for (QWidget* editor : {static_cast<QWidget*>(m_pEdit), static_cast<QWidget*>(m_pCombo)}) {
        if (editor) {
            editor->hide();
            editor->deleteLater();
        }
    }
    m_pEdit = nullptr;
    m_pCombo = nullptr;
}

void CallerIDDialog::CommitEdit(bool force, bool closeEditor) {
    const int gridRow = m_pGrid->currentRow();
    const int gridCol = m_pGrid->currentColumn();
    if (gridRow == m_nCurRow && gridCol == m_nCurCol && !closeEditor &&
        !(force && m_nCurRow >= 0 && m_nCurCol != kMarkerColumn))
        return;
    BusyScope busy(m_bBusy);
    StoreEditorValues();
    const int row = m_nCurRow;
    if (m_pEdit && m_nEditColumn == kAliasColumn) {
        if (m_row.SetAlias(m_pEdit->Record().Alias))
            SetCell(row, kAliasColumn, m_row.Working().Alias);
    } else if (m_pEdit && m_nEditColumn == kIdColumn) {
        if (m_row.SetId(m_pEdit->Record().ID))
            SetCell(row, kIdColumn, m_row.Working().ID);
    }
    if (m_pCombo && m_nComboColumn == kTypeColumn) {
        const QString type = m_pCombo->Record().Type;
        if (type != m_row.Working().Type)
            SetCell(row, kTypeColumn, CallerIDTypeDisplayNameFromName(type));
        m_row.SetType(type);
        SetCell(row, kIdColumn, m_row.Working().ID);
    } else if (m_pCombo && m_nComboColumn == kChannelColumn) {
        if (m_row.SetChannel(m_pCombo->Record().Channel)) {
            SetCell(row, kChannelColumn, GetChannelText(m_row.Working().Channel));
            SetRowData(row, m_row.Working().Channel);
        }
    }
    const bool editorWasOpen = m_pEdit || m_pCombo;
    CloseEditors();
    if (editorWasOpen && m_pGrid->isVisible())
        shell::MoveFocus(m_pGrid);

    if (m_pGrid->currentRow() == m_nCurRow && !force) {
        if (!m_bEditingMarker)
            SetRowMarker(m_nCurRow, Marker::Current);
        m_nCurCol = m_pGrid->currentColumn();
        UpdateButtons();
        return;
    }
    FinishRow(force);
}

void CallerIDDialog::FinishRow(bool force) {
    // Writing the row may wait for the server, and the session may end meanwhile.
    const shell::SessionWindowBusy inUse(this);
    const shell::SessionTicket session;
    int row = m_nCurRow;
    if (row >= 0 && row < m_pGrid->rowCount()) {
        m_row.SetPendingNew(m_bNewRow && row == m_pGrid->rowCount() - 2);
        switch (m_row.Finish()) {
            case CallerIdRowEdit::RowEnd::Keep:
                break;
            case CallerIdRowEdit::RowEnd::Add: {
                CallerIDRecord record = m_row.Working();
                const bool added = g_pCallerIDDB && g_pCallerIDDB->AddEntry(record);
                if (session.Ended())
                    return;
                if (added) {
                    SetCell(row, kAliasColumn, record.Alias);
                    SetCell(row, kRecIdColumn, QString::number(record.RecordId));
                    ShowRecordCount();
                } else {
                    ShowMessage(IDS_ADD_ITEM_FAILED, MBX_OK | MBX_ICONWARNING, shell::MainWindow());
                    DiscardPendingRow(row);
                    row = -1;
                }
                break;
            }
            case CallerIdRowEdit::RowEnd::Modify: {
                const bool modified =
                    g_pCallerIDDB && g_pCallerIDDB->ModifyEntry(m_row.Saved(), m_row.Working());
                if (session.Ended())
                    return;
                if (modified) {
                    SetCell(row, kAliasColumn, m_row.Working().Alias);
                } else {
                    ShowMessage(IDS_MODIFY_ITEM_FAILED, MBX_OK | MBX_ICONWARNING, shell::MainWindow());
                    WriteRow(row, m_row.Saved());
                }
                break;
            }
            case CallerIdRowEdit::RowEnd::Restore:
                WriteRow(row, m_row.Saved());
                break;
            case CallerIdRowEdit::RowEnd::Discard:
                DiscardPendingRow(row);
                row = -1;
                break;
        }
    }
    if (row >= 0 && row < m_pGrid->rowCount()) {
        ClearRowMarker(row);
        if (row == NewEntryRow())
            SetRowMarker(row, Marker::NewEntry);
    }
    m_bNewRow = false;
    m_nCurRow = m_pGrid->currentRow();
    m_nCurCol = m_pGrid->currentColumn();
    m_row.Begin(ReadRowRecord(m_nCurRow), false);
    m_bEditingMarker = false;
    if (!force)
        SetRowMarker(m_nCurRow, Marker::Current);
    UpdateButtons();
}

void CallerIDDialog::DiscardPendingRow(int row) {
    // The pending row goes; the new-entry row below it takes its place.
    BusyScope busy(m_bBusy);
    const int column = m_pGrid->currentColumn();
    int current = m_pGrid->currentRow();
    m_pGrid->removeRow(row);
    if (current > row)
        --current;
    m_pGrid->setCurrentCell(std::min(current, NewEntryRow()), column);
    SetRowData(NewEntryRow(), kNewRowData);
    SetRowMarker(NewEntryRow(), Marker::NewEntry);
}

void CallerIDDialog::StartEdit() {
    CommitEdit(false, false);
    const int row = m_pGrid->currentRow();
    const int column = m_pGrid->currentColumn();
    // Note rows are never edited.
    if (row < 0 || column < 0 || IsNoteRow(row))
        return;
    BusyScope busy(m_bBusy);
    CallerIDRecord record = ReadRowRecord(row);
    if (SingleCellSelected()) {
        SetRowMarker(row, Marker::Editing);
        m_bEditingMarker = true;
    }
    if (row == NewEntryRow()) {
        // Editing the new-entry row makes it a new row; a new new-entry row follows.
        record.Channel = kCallerIdNoChannelCriterion;
        m_pGrid->setRowCount(row + 2);
        SetRowData(row, kNewRowData);
        SetRowData(row + 1, kNewRowData);
        SetRowMarker(row + 1, Marker::NewEntry);
        m_pGrid->setCurrentCell(row, column);
        m_bNewRow = true;
    }
    QWidget* editor = nullptr;
    if ((column == kAliasColumn || column == kIdColumn) && !m_pEdit) {
        const int kind =
            column == kAliasColumn ? CallerIDEditControl::kAliasEdit : CallerIDEditControl::kIdEdit;
        m_pEdit = new CallerIDEditControl(kind, record, m_pGrid->viewport());
        m_pEdit->Create();
        m_pEdit->installEventFilter(this);
        m_nEditColumn = column;
        editor = m_pEdit;
    } else if ((column == kTypeColumn || column == kChannelColumn) && !m_pCombo) {
        const int kind = column == kTypeColumn ? CallerIDComboBox::kTypeList : CallerIDComboBox::kChannelList;
        m_pCombo = new CallerIDComboBox(kind, record, m_pGrid->viewport());
        m_pCombo->Create();
        m_pCombo->installEventFilter(this);
        m_nComboColumn = column;
        editor = m_pCombo;
    }
    if (editor) {
        QRect place = CellRect(row, column);
        place.setHeight(std::max(place.height(), editor->sizeHint().height()));
        editor->setGeometry(place);
        editor->show();
        shell::MoveFocus(editor);
    }
}

void CallerIDDialog::MoveToNextCell() {
    if (m_nCurRow < 0 || m_nCurCol == kMarkerColumn)
        return;
    int row = m_nCurRow;
    int column = m_nCurCol;
    if (column < kChannelColumn) {
        ++column;
    } else if (row < NewEntryRow()) {
        ++row;
        column = kAliasColumn;
    }
    const bool editorOpen = m_pCombo || m_pEdit;
    StoreEditorValues();
    SetGridCell(row, column);
    CommitEdit(false, false);
    if (m_pGrid->currentRow() - m_pGrid->rowAt(0) >= kVisibleRows)
        m_pGrid->scrollTo(m_pGrid->model()->index(m_pGrid->currentRow(), 0));
    if (editorOpen)
        StartEdit();
}

void CallerIDDialog::ToggleEdit() {
    if (!m_pCombo && !m_pEdit) {
        StartEdit();
        return;
    }
    StoreEditorValues();
    CommitEdit(false, true);
    shell::MoveFocus(m_pGrid);
    SetGridCell(m_nCurRow, m_nCurCol);
}

void CallerIDDialog::MoveByArrowKey(int key) {
    const int row = m_pGrid->currentRow();
    const int column = m_pGrid->currentColumn();
    if (row < 0 || column < 0)
        return;
    int toRow = row;
    int toColumn = column;
    if (key == Qt::Key_Left && column >= 2)
        --toColumn;
    else if (key == Qt::Key_Right && column <= 3)
        ++toColumn;
    else if (key == Qt::Key_Up && row >= 1)
        --toRow;
    else if (key == Qt::Key_Down && row < NewEntryRow())
        ++toRow;
    else
        return;
    SetGridCell(toRow, toColumn);
    CommitEdit(false, false);
}

void CallerIDDialog::OnGridScroll() {
    if (!m_pCombo && !m_pEdit)
        return;
    StoreEditorValues();
    CommitEdit(false, true);
    shell::MoveFocus(m_pGrid);
}

bool CallerIDDialog::OnGridKey(QKeyEvent* key) {
    // Tab and Enter work in the grid as in the cell editors.
    if (OnEditorKey(key))
        return true;
    const bool editorOpen = m_pCombo || m_pEdit;
    switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (!editorOpen)
                MoveByArrowKey(key->key());
            return true;
        case Qt::Key_Delete: {
            int first = 0;
            int last = 0;
            SelectedRows(&first, &last);
            if (!(first == last && IsNoteRow(first)))
                OnDelete();
            return true;
        }
        case Qt::Key_A:
            if (key->modifiers() & Qt::ControlModifier) {
                // Every entry row, Alias to Channel.
                ClearRowMarker(m_pGrid->currentRow());
                m_pGrid->clearSelection();
                if (NewEntryRow() > 0)
                    m_pGrid->setRangeSelected(
                        QTableWidgetSelectionRange(0, kAliasColumn, NewEntryRow() - 1, kChannelColumn), true);
                return true;
            }
            return false;
        default:
            return !editorOpen && StartEditByTyping(key);
    }
}

bool CallerIDDialog::StartEditByTyping(QKeyEvent* key) {
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key->text();
    if (text.isEmpty() || !text.front().isPrint())
        return false;
    // The marker column and a note row edit nothing: the character goes nowhere.
    const int row = m_pGrid->currentRow();
    const int column = m_pGrid->currentColumn();
    if (row < 0 || column < kAliasColumn || column > kChannelColumn || IsNoteRow(row))
        return true;
    StartEdit();
    QWidget* editor = m_pEdit ? static_cast<QWidget*>(m_pEdit) : m_pCombo;
    if (editor) {
        // The editor takes the character as typed on it: an edit in place of
        // its selected text, a list picks the first item that begins with it.
        QKeyEvent typed(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                        key->nativeVirtualKey(), key->nativeModifiers(), text, key->isAutoRepeat(),
                        key->count());
        QCoreApplication::sendEvent(editor, &typed);
    }
    return true;
}

bool CallerIDDialog::OnEditorKey(QKeyEvent* key) {
    switch (key->key()) {
        case Qt::Key_Tab:
            MoveToNextCell();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            ToggleEdit();
            return true;
        default:
            return false;
    }
}

bool CallerIDDialog::event(QEvent* event) {
    if (shell::WindowMessage* message = shell::WindowMessage::from(event)) {
        const unsigned id = message->message();
        if (id == WM_LIVEUPDATE_ADDED || id == WM_LIVEUPDATE_REMOVED || id == WM_LIVEUPDATE_CHANGED) {
            RefreshChannels();
            message->setResult(1);
            return true;
        }
    }
    return DialogBase::event(event);
}

void CallerIDDialog::RefreshChannels() {
    {
        BusyScope busy(m_bBusy);
        // Entry rows carry their channel (-1 every channel); note rows and new rows have none.
        for (int row = 0; row < NewEntryRow(); ++row) {
            const int channel = RowData(row);
            if (channel >= kCallerIdEveryChannel)
                SetCell(row, kChannelColumn, GetChannelText(channel));
        }
    }
    if (m_pCombo)
        m_pCombo->RefreshChannels();
    // The search runs modally over this window; the notices still come here.
    if (auto* search = qobject_cast<EditCallerIDDlg*>(g_pEditCallerIDDlg); search && search->parent() == this)
        search->RefreshChannels();
}

void CallerIDDialog::FocusGrid() {
    if (!m_pGrid->isEnabled())
        return;
    shell::MoveFocus(m_pGrid);
    // Also while the window is not the active one (no focus event then).
    OnGridFocusIn();
}

void CallerIDDialog::OnGridFocusIn() {
    if (m_bBusy || m_pEdit || m_pCombo)
        return;
    // The cell with the focus is the one the keys act on: an Alias to Channel
    // cell, selected when nothing else is, and its row the current row.
    int row = m_pGrid->currentRow();
    int column = m_pGrid->currentColumn();
    if (row < 0 || column < kAliasColumn || column > kChannelColumn) {
        row = std::max(row, 0);
        column = kAliasColumn;
        SetGridCell(row, column);
    }
    if (m_pGrid->selectedRanges().isEmpty()) {
        BusyScope busy(m_bBusy);
        m_pGrid->setRangeSelected(QTableWidgetSelectionRange(row, column, row, column), true);
    }
    CommitEdit(false, false);
    if (row != NewEntryRow() && !m_bEditingMarker)
        SetRowMarker(row, Marker::Current);
    UpdateButtons();
}

bool CallerIDDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pGrid && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason &&
            reason != Qt::ActiveWindowFocusReason)
            OnGridFocusIn();
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_pGrid)
            return OnGridKey(key);
        if ((m_pEdit && watched == m_pEdit) || (m_pCombo && watched == m_pCombo))
            return OnEditorKey(key);
    }
    return DialogBase::eventFilter(watched, event);
}

// --- buttons -----------------------------------------------------------------

void CallerIDDialog::UpdateButtons() {
    auto enable = [this](int id, bool on) {
        QPushButton* button = control<QPushButton>(id);
        if (!on && button->hasFocus())
            shell::MoveFocus(control<QPushButton>(IDC_DONE));
        button->setEnabled(on);
    };
    int first = 0;
    int last = 0;
    SelectedRows(&first, &last);
    const int gridRow = m_pGrid->currentRow();
    const bool deletable = m_nCurRow >= 0 && m_nCurCol != kMarkerColumn && m_nCurRow != NewEntryRow() &&
                           !(IsNoteRow(gridRow) && first == last);
    if (m_pGrid->isEnabled()) {
        enable(IDC_DELETE, deletable);
        enable(IDC_CLEAR_LIST, m_pGrid->rowCount() > 1);
    }
}

void CallerIDDialog::DisableAfterFailure() {
    for (int id : {IDC_SEARCH, IDC_LIST_ALL, IDC_CHECK_DATABASE, IDC_NEW, IDC_CLEAR_LIST, IDC_DELETE}) {
        QPushButton* button = control<QPushButton>(id);
        if (button->hasFocus())
            shell::MoveFocus(control<QPushButton>(IDC_DONE));
        button->setEnabled(false);
    }
    m_pGrid->setEnabled(false);
}

void CallerIDDialog::ShowRecordCount() {
    // The rows of records: the notes of a database check are none.
    int records = 0;
    for (int row = 0; row < NewEntryRow(); ++row) {
        if (!IsNoteRow(row))
            ++records;
    }
    ShowStatus(QString(resources::LoadString(IDS_RECORDS_COUNT))
                   .replace(QLatin1String("%d"), QString::number(records)));
}

void CallerIDDialog::ShowStatus(const QString& text) {
    m_pProgress->hide();
    m_pStatus->setText(text);
    m_pStatus->show();
}

void CallerIDDialog::ShowProgress(int maximum) {
    m_pStatus->hide();
    m_pProgress->setRange(0, maximum);
    m_pProgress->setValue(0);
    m_pProgress->show();
}

QString CallerIDDialog::StatusText() const {
    return m_pStatus->isVisibleTo(this) ? m_pStatus->text() : QString();
}

int CallerIDDialog::ShowMessage(int stringId, unsigned style, QWidget* parent, const QString& text) {
    MessageBoxDlg* box = text.isEmpty() ? CreateMessageBoxFromId(stringId, QString(), style, 0, parent)
                                        : CreateMessageBox(text, QString(), style, 0, parent);
    const int result = box->DoModal();
    DestroyMessageBox(box);
    return result;
}

void CallerIDDialog::OnNew() {
    CommitEdit(true, false);
    BusyScope busy(m_bBusy);
    const int row = NewEntryRow();
    m_pGrid->clearSelection();
    m_pGrid->setCurrentCell(row, kAliasColumn);
    m_pGrid->setRangeSelected(QTableWidgetSelectionRange(row, kAliasColumn, row, kChannelColumn), true);
    m_pGrid->scrollToBottom();
    shell::MoveFocus(m_pGrid);
}

void CallerIDDialog::OnDelete() {
    if (m_nCurRow == NewEntryRow() && m_nCurCol == kMarkerColumn)
        return;
    const shell::SessionWindowBusy inUse(this);
    // The question and each deletion on the server wait; a session ended in a wait deletes no more.
    const shell::SessionTicket session;
    CommitEdit(true, false);
    int first = 0;
    int last = 0;
    SelectedRows(&first, &last);
    if (first < 0)
        return;
    const int count = last - first + 1;
    if (g_pCallerIDDB && !g_pCallerIDDB->IsLocalMode() && count > kMaxServerDeletions) {
        ShowMessage(0, MBX_OK | MBX_ICONWARNING, nullptr,
                    resources::LoadString(IDS_TOO_MANY_ALIASES)
                        .replace(QLatin1String("%d"), QString::number(kMaxServerDeletions)));
        return;
    }
    if (ShowMessage(IDS_CONFIRM_DELETE_ITEMS, MBX_YESNO | MBX_ICONQUESTION, this) != IDYES || session.Ended())
        return;
    bool failed = false;
    {
        const WaitCursor wait;
        BusyScope busy(m_bBusy);
        ShowProgress(std::max(count - 1, 1));
        m_pGrid->setUpdatesEnabled(false);
        // The database check lists a record under each heading it fails: a row of a
        // record this run has deleted already goes with it, and is no failure.
        std::set<std::int64_t> deleted;
        int row = first;
        for (int i = 0; i < count; ++i) {
            if (row == NewEntryRow() || IsNoteRow(row)) {
                ++row;
                StepProgress();
                continue;
            }
            const CallerIDRecord record = ReadRowRecord(row);
            if (deleted.count(record.RecordId) != 0) {
                m_pGrid->removeRow(row);
            } else if (g_pCallerIDDB && g_pCallerIDDB->DeleteEntry(record)) {
                if (session.Ended())
                    return;
                deleted.insert(record.RecordId);
                m_pGrid->removeRow(row);
            } else if (session.Ended()) {
                return;
            } else {
                failed = true;
                ++row;
            }
            StepProgress();
        }
        m_pGrid->setUpdatesEnabled(true);
        m_pGrid->clearSelection();
        const int current = std::min(first, NewEntryRow());
        m_pGrid->setCurrentCell(current, kAliasColumn);
        m_nCurRow = current;
        m_nCurCol = kAliasColumn;
        m_row.Begin(ReadRowRecord(current), false);
        SetRowMarker(NewEntryRow(), Marker::NewEntry);
        if (current != NewEntryRow())
            SetRowMarker(current, Marker::Current);
    }
    if (failed)
        ShowMessage(IDS_DELETE_ITEMS_FAILED, MBX_OK | MBX_ICONWARNING, shell::MainWindow());
    ShowRecordCount();
    UpdateButtons();
}

void CallerIDDialog::OnListAll() {
    const shell::SessionWindowBusy inUse(this);
    const WaitCursor wait;
    CommitEdit(true, false);
    const shell::SessionTicket session;
    CallerIDRecordList records;
    const bool listed = g_pCallerIDDB && g_pCallerIDDB->Query(nullptr, records);
    if (session.Ended())
        return;
    if (listed) {
        FillGrid(records);
        FocusGrid();
    } else {
        DisableAfterFailure();
    }
}

void CallerIDDialog::OnSearch() {
    const shell::SessionWindowBusy inUse(this);
    CommitEdit(true, false);
    const QPointer<CallerIDDialog> alive(this);
    EditCallerIDDlg search(this);
    const int result = search.DoModal();
    // A logout may have ended the search and taken this window away meanwhile.
    if (!alive || result != IDOK)
        return;
    const WaitCursor wait;
    const shell::SessionTicket session;
    CallerIDRecordList records;
    const CallerIDRecord criteria = search.criteria();
    const bool found = g_pCallerIDDB && g_pCallerIDDB->Query(&criteria, records);
    if (session.Ended())
        return;
    if (found) {
        FillGrid(records);
        FocusGrid();
    } else {
        DisableAfterFailure();
    }
}

void CallerIDDialog::OnClearList() {
    ClearGrid();
}

void CallerIDDialog::OnCheckDatabase() {
    const shell::SessionWindowBusy inUse(this);
    ClearGrid();
    constexpr int kProgressEnd = 100;
    ShowProgress(kProgressEnd);
    bool ok = false;
    const shell::SessionTicket session;
    {
        const WaitCursor wait;
        m_pGrid->setUpdatesEnabled(false);
        ok = g_pCallerIDDB && g_pCallerIDDB->CheckDatabase(*this);
        m_pGrid->setUpdatesEnabled(true);
    }
    if (session.Ended())
        return;
    if (!ok) {
        DisableAfterFailure();
        return;
    }
    if (NewEntryRow() == 0)
        AddNoteRow(resources::LoadString(IDS_DATABASE_OK), QString(), false);
    ShowStatus(resources::LoadString(IDS_DATABASE_VERIFIED));
    UpdateButtons();
    FocusGrid();
}

// --- closing -----------------------------------------------------------------

void CallerIDDialog::reject() {
    close();
}

void CallerIDDialog::closeEvent(QCloseEvent* event) {
    CommitEdit(true, false);
    event->accept();
}

void FitWindowToWorkArea(QWidget* window) {
    if (!window)
        return;
    QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        QRect place = window->frameGeometry();
        QPoint to = place.topLeft();
        if (place.left() < area.left())
            to.setX(area.left());
        else if (place.right() > area.right())
            to.setX(area.right() - place.width() + 1);
        if (place.top() < area.top())
            to.setY(area.top());
        else if (place.bottom() > area.bottom())
            to.setY(area.bottom() - place.height() + 1);
        if (to != place.topLeft())
            window->move(to);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void OpenCallerIDDialog(QWidget* frame) {
    if (g_pCallerIDDialog) {
        FitWindowToWorkArea(g_pCallerIDDialog);
        return;
    }
    auto* dialog = new CallerIDDialog(frame);
    g_pCallerIDDialog = dialog;
    // Centred on the frame the first time, clear of the other open windows.
    shell::ShowModeless(dialog);
}
