/*
 * Shows the activity log as lists on tabs, with two emergency buttons, the Instant Tx button and
 * the shown channel's name and state picture. The window sets handlers on the log: row splices and
 * new texts reach the lists at once, while the other fields follow in one queued SyncNow. User
 * input goes the other way: a list posts a request to its window, whose OnActLogRequest changes
 * the model and syncs. An event filter on the application and a press state shared across the file
 * keep other input out while Instant Tx is pressed.
 */
#include "logs/ui/actlog_wnd.h"

#include "console/channel_object_dbase.h"
#include "console/config_setting_table.h"
#include "console/console_state.h"
#include "foundation/link.h"
#include "logs/actlog_column_fit.h"
#include "pageobjects/page_object_pictures.h"
#include "pageobjects/pageobjects_globals.h"
#include "pageobjects/ui/list_ctrl.h"
#include "pageobjects/ui/metafile_button.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "pageobjects/ui/sort_header_ctrl.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/console_doc_link.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/tab_wnd_ex.h"
#include "shell/window_message.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QHash>
#include <QtCore/QItemSelectionModel>
#include <QtCore/QSignalBlocker>
#include <QtGui/QFontMetricsF>
#include <QtGui/QHelpEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QToolTip>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace actlog;
using namespace actlogui;

namespace {

// 0 is idle, 1 a press by Space on the Instant Tx button, 2 a press reported while the state was
// idle, as by the mouse. It is shared by all windows of this kind and read from outside through
// ActLogPressState.
int g_pressState = 0;
// The room a cell leaves on each side of its text.
constexpr int kCellTextMargin = 3;

// This table and the next are indexed by list number, the third by column number; an entry moved
// here changes which list gets which id.
constexpr int kListIds[kListCount] = {IDC_ACTLOG_ALL_CALLS, IDC_ACTLOG_EMERGENCY, IDC_ACTLOG_SELECT,
                                      IDC_ACTLOG_UNSELECT};
constexpr int kTabTitles[kListCount] = {IDS_ACTLOG_TAB_ALL_CALLS, IDS_ACTLOG_TAB_EMERGENCY,
                                        IDS_ACTLOG_TAB_SELECT, IDS_ACTLOG_TAB_UNSELECT};
constexpr int kColumnTitles[kShownColumnCount] = {IDS_ACTLOG_COL_CHANNEL,  IDS_ACTLOG_COL_CALLER_ID,
                                                  IDS_ACTLOG_COL_TYPE,     IDS_ACTLOG_COL_TIME_ON,
                                                  IDS_ACTLOG_COL_TIME_OFF, IDS_ACTLOG_COL_QUALIFIER};

QColor Colour(std::uint32_t rgb) {
    return QColor(int(rgb >> 16) & 0xFF, int(rgb >> 8) & 0xFF, int(rgb) & 0xFF);
}

// The picture of the store listed as name + ".emf"; the empty picture for an unknown name.
const pageobjects::Picture& PictureNamed(const QString& name) {
    // Built at the first call and kept, so later look-ups cost one hash search. Dropping four
    // characters removes the .emf ending.
    static QHash<QString, PageObjectPictureId> ids;
    if (ids.isEmpty()) {
        for (int id = 0; id < kPageObjectPictureCount; ++id) {
            const QString file = pageobjects::PictureFileName(static_cast<PageObjectPictureId>(id));
            ids.insert(file.left(file.size() - 4), static_cast<PageObjectPictureId>(id));
        }
    }
    static const pageobjects::Picture empty;
    const auto it = ids.constFind(name);
    return it == ids.cend() ? empty : PageObjectImageStore::Instance()->Get(*it);
}

// Rows drawn in the colours of their kind; the selection keeps them, on blue. A
// text its cell cuts shows elided, and whole in the cell's tool tip.
class ActLogRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The kind stands as text in a hidden column of the same row; an empty cell gives -1, a
        // row without a kind.
        const QString kindText = index.sibling(index.row(), kColKind).data().toString();
        const int kind = kindText.isEmpty() ? -1 : kindText.toInt();
        const RowColours colours = RowColoursOf(kind, option.state & QStyle::State_Selected);
        // The cell is drawn here completely, without the base class, whose selection colours would
        // cover those of the kind.
        painter->fillRect(option.rect, Colour(colours.background));
        painter->setPen(Colour(colours.text));
        painter->drawText(TextRoom(option), Qt::AlignVCenter | Qt::AlignLeft,
                          ShownText(option, index.data().toString()));
    }
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString text = index.data().toString();
        // Elided again with the same room as in paint, so the tool tip shows exactly for the texts
        // that appear cut.
        if (ShownText(option, text) != text)
            QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
        else
            QToolTip::hideText();
        return true;
    }

private:
    static QRect TextRoom(const QStyleOptionViewItem& option) {
        // Three pixels go on each side, so a cell 60 wide leaves 54 for text. MeasureRows adds the
        // same margins to the widths it asks for.
        return option.rect.adjusted(kCellTextMargin, 0, -kCellTextMargin, 0);
    }
    static QString ShownText(const QStyleOptionViewItem& option, const QString& text) {
        return option.fontMetrics.elidedText(text, Qt::ElideRight, TextRoom(option).width());
    }
};

// The picture field: the shown channel's transmit-state picture, sunken.
class StatePictureField final : public QLabel {
public:
    explicit StatePictureField(QWidget* parent) : QLabel(parent) {
        setFrameShape(QFrame::Panel);
        setFrameShadow(QFrame::Sunken);
    }
    void SetPicture(const pageobjects::Picture& picture) {
        m_picture = picture;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        QPainter painter(this);
        m_picture.draw(painter, QRectF(contentsRect()));
    }

private:
    pageobjects::Picture m_picture;
};

}  // namespace

int actlogui::ActLogPressState() {
    return g_pressState;
}

// ---------------------------------------------------------------- the lists

namespace actlogui {

// The rows of one list as its view shows them: the log's own rows, read in
// place. The view knows m_count of them; the splices the log tells since are
// gathered into the rows they left unchanged at the top and at the bottom, and
// Apply tells the view of the rows between, once: rows that came or went, then
// the rows changed in place (a few one by one, more as a new layout, which the
// view follows in time linear in the rows, not in the rows it is told of).
class ActLogRowsModel final : public QAbstractTableModel {
public:
    ActLogRowsModel(const ActLogModel& model, int list, QObject* parent)
        : QAbstractTableModel(parent), m_model(model), m_list(list) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        // Gives the count the view was told of, not the log's. The log may have changed already,
        // and a view must hear of new or lost rows through the begin call before the count moves.
        return parent.isValid() ? 0 : m_count;
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : kColumnCount;
    }
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override {
        if (parent.isValid() || row < 0 || row >= m_count || column < 0 || column >= kColumnCount)
            return QModelIndex();
        return createIndex(row, column);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return QVariant();
        return Text(index.row(), index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
            section >= kColumnCount)
            return QVariant();
        return section < kShownColumnCount ? resources::LoadString(kColumnTitles[section]) : QString();
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren
                               : Qt::NoItemFlags;
    }

    // A cell of the log's rows; empty past their end (until the view hears of it).
    QString Text(int row, int column) const {
        // Checks against the log's present rows, as the view may still ask for a row the log has
        // dropped since the last Apply.
        const std::deque<Row>& rows = m_model.Rows(m_list);
        if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0 || column >= kColumnCount)
            return QString();
        return rows[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)];
    }

    void NoteSplice(int first, int removed, int inserted) {
        // Called after the log has changed, so the earlier count is worked back from the present
        // one. With 100 rows, one put in at the top gives after 101, before 100, top 0 and bottom
        // 100; dropping the last row then gives before 101 and bottom 0.
        const int after = static_cast<int>(m_model.Rows(m_list).size());
        const int before = after - inserted + removed;
        if (!m_dirty) {
            m_dirty = true;
            // The largest values stand for nothing touched yet, so the first splice sets both
            // through min.
            m_top = std::numeric_limits<int>::max();
            m_bottom = std::numeric_limits<int>::max();
        }
        m_top = std::min(m_top, first);
        m_bottom = std::min(m_bottom, before - first - removed);
    }

    void Apply() {
        if (!m_dirty)
            return;
        m_dirty = false;
        const int oldCount = m_count;
        const int newCount = static_cast<int>(m_model.Rows(m_list).size());
        // The clamps keep the untouched top and bottom from overlapping in the shorter of the two
        // states, which would make was or now negative.
        const int top = std::clamp(m_top, 0, std::min(oldCount, newCount));
        const int bottom = std::clamp(m_bottom, 0, std::min(oldCount, newCount) - top);
        const int was = oldCount - top - bottom;
        const int now = newCount - top - bottom;
        // The rows that came or went are those at the top of the changed ones.
        if (now > was) {
            // Three rows replaced by five from row 10 on: was 3, now 5, so rows 10 and 11 are
            // inserted and 12 to 14 reported as changed. m_count has to move between the begin and
            // end calls.
            beginInsertRows(QModelIndex(), top, top + now - was - 1);
            m_count = newCount;
            endInsertRows();
        } else if (now < was) {
            beginRemoveRows(QModelIndex(), top, top + was - now - 1);
            m_count = newCount;
            endRemoveRows();
        }
        const int changedFrom = top + std::max(0, now - was);
        const int changed = std::min(was, now);
        if (changed <= 0)
            return;
        // The new layout is used only with an equal count, as when a log drops its last row for a
        // new one at the top.
        if (now != was || changed <= kChangedOneByOne) {
            emit dataChanged(index(changedFrom, 0), index(changedFrom + changed - 1, kColumnCount - 1));
        } else {
            // The rows stay where they are: their texts moved.
            emit layoutAboutToBeChanged();
            emit layoutChanged();
        }
    }

private:
    // The view finds each changed row one by one; past this many a new layout is cheaper.
    static constexpr int kChangedOneByOne = 32;

    // Held by reference, so the log's model must outlive the list.
    const ActLogModel& m_model;
    int m_list;
    int m_count = 0;
    // Rows the log changed since Apply; at first all of them.
    bool m_dirty = true;
    int m_top = 0;     // unchanged at the top
    int m_bottom = 0;  // unchanged at the bottom
};

}  // namespace actlogui

ActLogCustomListCtrl::ActLogCustomListCtrl(const ActLogModel& model, int listId, QWidget* parent)
    : QTreeView(parent), m_model(model), m_listId(listId) {
    setObjectName(QStringLiteral("actLogList%1").arg(kListIds[listId]));
    m_rows = new ActLogRowsModel(model, listId, this);
    // setModel makes the view's selection model, so this comes before the connection to
    // selectionChanged below.
    setModel(m_rows);
    SetUpReportView(this);
    for (int c = 0; c < kColumnCount; ++c)
        header()->resizeSection(c, 0);
    m_header = new SortHeaderCtrl(this);
    m_header->Attach(this);
    // The user cannot drag columns to another place; their order comes from the settings word in
    // ApplyColumnWidths. A minimum of 0 lets hidden columns shrink to nothing.
    m_header->setSectionsMovable(false);
    m_header->setMinimumSectionSize(0);
    setItemDelegate(new ActLogRowDelegate(this));
    connect(m_header, &QHeaderView::sectionClicked, this, [this](int column) {
        if (column >= 0 && column < kShownColumnCount)
            Request(3 + column);
    });
    connect(m_header, &QHeaderView::sectionResized, this, &ActLogCustomListCtrl::OnSectionResized);
    // Selections made by the program while m_applying is set are not reported back as the user's.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_applying)
            Request(0);
    });
    // The rows model starts out dirty, so this brings in the rows the log already holds.
    ApplyRows();
}

int ActLogCustomListCtrl::GetItemCount() const {
    return m_rows->rowCount();
}

QString ActLogCustomListCtrl::GetItemText(int row, int column) const {
    return row < GetItemCount() ? m_rows->Text(row, column) : QString();
}

QRect ActLogCustomListCtrl::GetItemBounds(int row) const {
    if (row < 0 || row >= GetItemCount())
        return {};
    int width = 0;
    for (int c = 0; c < kColumnCount; ++c)
        width += header()->sectionSize(c);
    const QRect visual = visualRect(m_rows->index(row, 0));
    return QRect(-header()->offset(), visual.top(), width, visual.height());
}

int ActLogCustomListCtrl::GetSelectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void ActLogCustomListCtrl::SetSelectedRow(int row) {
    if (row < 0 || row >= GetItemCount()) {
        clearSelection();
        return;
    }
    setCurrentIndex(m_rows->index(row, 0));
}

void ActLogCustomListCtrl::Request(int request) {
    // The tab control stands between list and window, so the parents are climbed. Requests are 0
    // for a new selection, 1 for Tab, 2 for changed widths, 3 to 8 for a click on column 0 to 5.
    // They are posted, so the model changes after the list has finished its own event.
    QWidget* window = parentWidget();
    while (window && !qobject_cast<ActLogWnd*>(window))
        window = window->parentWidget();
    if (window)
        shell::PostWindowMessage(window, WM_ACTLOGREQUEST, m_listId, request);
}

void ActLogCustomListCtrl::NoteSplice(int first, int removed, int inserted) {
    m_rows->NoteSplice(first, removed, inserted);
    // An emptied list (a logout, a cleared log) asks nothing of its columns any more.
    if (m_model.Rows(m_listId).empty() && m_textWidths != decltype(m_textWidths){}) {
        m_textWidths = {};
        ShowColumnWidths();
    }
}

// Widens the columns to the given rows' texts; m_textWidths only grows here and goes back to zero
// when the list empties or the font changes.
void ActLogCustomListCtrl::MeasureRows(int first, int count) {
    const std::deque<Row>& rows = m_model.Rows(m_listId);
    const int end = std::min(first + count, static_cast<int>(rows.size()));
    // The text's advance in fractions of a pixel, rounded up: the cell elides a
    // text whose exact advance exceeds its room, and the rounded whole-pixel
    // advance may lie below it.
    const QFontMetricsF metrics(font());
    bool changed = false;
    for (int row = std::max(0, first); row < end; ++row) {
        const auto& cells = rows[static_cast<std::size_t>(row)].cells;
        for (int c = 0; c < kShownColumnCount; ++c) {
            const QString& text = cells[static_cast<std::size_t>(c)];
            if (text.isEmpty())
                continue;
            // The same channel names, types and caller IDs come again and again.
            auto known = m_measured.constFind(text);
            if (known == m_measured.cend()) {
                if (m_measured.size() >= kMeasuredTexts)
                    m_measured.clear();
                // An advance of 41.2 pixels becomes 42, and with the margins 48.
                const int advance = static_cast<int>(std::ceil(metrics.horizontalAdvance(text)));
                known = m_measured.insert(text, advance + 2 * kCellTextMargin);
            }
            const int need = *known;
            int& widest = m_textWidths[static_cast<std::size_t>(c)];
            if (need > widest) {
                widest = need;
                changed = true;
            }
        }
    }
    if (changed)
        ShowColumnWidths();
}

void ActLogCustomListCtrl::changeEvent(QEvent* event) {
    QTreeView::changeEvent(event);
    // Another font: every text is measured again.
    if (event->type() == QEvent::FontChange && m_header) {
        // Widths go to zero first, because measuring can only widen them, and the cache holds
        // widths of the old font.
        m_textWidths = {};
        m_measured.clear();
        MeasureRows(0, static_cast<int>(m_model.Rows(m_listId).size()));
        // Needed for an empty list too, where MeasureRows finds nothing to widen and would leave
        // the old widths standing.
        ShowColumnWidths();
    }
}

void ActLogCustomListCtrl::ApplyRows() {
    // Remembered at the first call since ShowRows, before Qt moves the current index along with
    // its row: from row 5, a row put in above takes it to 6, and ShowRows sets it back to 5.
    if (m_keptCurrent == kNoKeptCurrent)
        m_keptCurrent = currentIndex().row();
    m_applying = true;
    m_rows->Apply();
    m_applying = false;
}

void ActLogCustomListCtrl::ShowRows(int selected) {
    ApplyRows();
    m_applying = true;
    // The current row keeps its number, as the rows change under it.
    const int current = m_keptCurrent;
    m_keptCurrent = kNoKeptCurrent;
    // NoUpdate moves only the current index and leaves the selection alone. If the rows have
    // become too few for the kept number, the current index stays where Qt put it.
    if (current >= 0 && current < GetItemCount() && currentIndex().row() != current)
        selectionModel()->setCurrentIndex(m_rows->index(current, 0), QItemSelectionModel::NoUpdate);
    // With -1 the selection is cleared and the restored current row stays, so the arrow keys go on
    // from there.
    SetSelectedRow(selected);
    if (selected >= 0)
        selectionModel()->setCurrentIndex(m_rows->index(selected, 0), QItemSelectionModel::NoUpdate);
    m_applying = false;
}

void ActLogCustomListCtrl::ApplyColumnWidths(const ActLogModel& model) {
    m_applying = true;
    const unsigned word = model.SettingsWord();
    for (int c = 0; c < kColumnCount; ++c) {
        const bool visible = IsColumnVisible(word, c);
        m_header->setSectionResizeMode(c, visible ? QHeaderView::Interactive : QHeaderView::Fixed);
        if (c < kShownColumnCount)
            m_requested[static_cast<std::size_t>(c)] = model.SettingWidth(c);
        else
            m_header->resizeSection(c, 0);
    }
    ShowColumnWidths();
    m_applying = true;
    const std::vector<int> order = ColumnOrder(word);
    // Fills the places from the left: each move takes a column from further right, so those
    // already placed stay. For the order 2, 0, 1 the first move puts 2 in front, and 0 and 1 are
    // then in place.
    for (int visual = 0; visual < static_cast<int>(order.size()); ++visual)
        m_header->moveSection(m_header->visualIndex(order[static_cast<std::size_t>(visual)]), visual);
    m_header->SetSortArrow(model.SortColumn(), model.SortOrder() == 1);
    m_applying = false;
}

void ActLogCustomListCtrl::ShowColumnWidths(std::optional<int> pinned) {
    const bool applying = m_applying;
    m_applying = true;
    // Works from the asked-for widths each time and does not change them, so a column squeezed in
    // a narrow window can widen again later.
    const ShownColumnWidths widths =
        FitShownColumns(m_model.SettingsWord(), m_requested, m_textWidths, viewport()->width(), pinned);
    for (int c = 0; c < kShownColumnCount; ++c) {
        const int width = widths[static_cast<std::size_t>(c)];
        if (m_header->sectionSize(c) != width)
            m_header->resizeSection(c, width);
    }
    m_applying = applying;
}

void ActLogCustomListCtrl::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    // Another room beside the scroll bar: the columns before Time On fit it again.
    if (m_header)
        ShowColumnWidths();
}

std::array<int, kShownColumnCount> ActLogCustomListCtrl::ShownWidths() const {
    std::array<int, kShownColumnCount> widths{};
    const unsigned word = m_model.SettingsWord();
    // Returns the asked-for widths rather than those on screen, so a narrow window does not alter
    // the stored settings; hidden columns count 0.
    for (int c = 0; c < kShownColumnCount; ++c)
        widths[static_cast<std::size_t>(c)] =
            IsColumnVisible(word, c) ? m_requested[static_cast<std::size_t>(c)] : 0;
    return widths;
}

void ActLogCustomListCtrl::OnSectionResized(int column, int oldWidth, int newWidth) {
    // Resizes made by the code itself come through the same signal; only the user's go on.
    if (m_applying)
        return;
    const unsigned word = m_model.SettingsWord();
    // A visible column keeps at least 25 pixels, and never cuts more of its texts
    // than it shows: made narrower, it keeps the width its texts need (or the one
    // it had, when that was less). The others keep their width.
    const int textWidth = column < kShownColumnCount ? m_textWidths[static_cast<std::size_t>(column)] : 0;
    // With texts 80 wide, a step from 84 to 79 is refused and the column returns to 84, while one
    // from 60 to 70 may pass, since it cuts less.
    if (!m_model.CanResizeColumn(column, newWidth) || (newWidth < oldWidth && newWidth < textWidth)) {
        m_applying = true;
        m_header->resizeSection(column,
                                IsColumnVisible(word, column) ? std::max(oldWidth, kMinColumnWidth) : 0);
        m_applying = false;
        return;
    }
    if (column < kShownColumnCount) {
        m_requested[static_cast<std::size_t>(column)] = newWidth;
        // The other columns make room for it, so that Time On stays in sight.
        ShowColumnWidths(column);
    }
    if (g_bAllowLayoutReconfig) {
        Request(2);
        tavro::Link<shell::ConsoleDocLink>().SetConfigModified(true);
    }
}

void ActLogCustomListCtrl::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Tab:
            Request(1);
            event->accept();
            return;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_End:
        case Qt::Key_Home:
        case Qt::Key_Up:
        case Qt::Key_Down:
            // The base class moves the selection first. The request is made even if the row stays
            // the same, as with Up on the first row, where no selection signal comes.
            QTreeView::keyPressEvent(event);
            Request(0);
            return;
        default:
            QTreeView::keyPressEvent(event);
    }
}

void ActLogCustomListCtrl::mousePressEvent(QMouseEvent* event) {
    QTreeView::mousePressEvent(event);
    // Also reports a click on the row already selected, which changes no selection.
    Request(0);
}

// ---------------------------------------------------------------- the window

ActLogWnd::ActLogWnd(ActLog& log, QWidget* parent) : QWidget(parent), m_log(log) {
    setObjectName(QStringLiteral("actLogWnd"));
    setFocusPolicy(Qt::NoFocus);
    m_tabs = new SEC3DTabWndEx(this);
    m_tabs->setObjectName(QStringLiteral("actLogTabs"));
    for (int list = 0; list < kListCount; ++list) {
        // All lists exist from the start, hidden; OnSettingsApplied puts those the settings ask
        // for on tabs.
        m_lists[static_cast<std::size_t>(list)] = new ActLogCustomListCtrl(log.Model(), list, m_tabs);
        m_lists[static_cast<std::size_t>(list)]->hide();
    }
    m_aco = new QPushButton(resources::LoadString(IDS_ACTLOG_ACO), this);
    m_aco->setObjectName(QStringLiteral("actLogAco"));
    m_clear = new QPushButton(resources::LoadString(IDS_ACTLOG_CLR), this);
    m_clear->setObjectName(QStringLiteral("actLogClear"));
    m_instantTx = new MetafileButton(false, this);
    m_instantTx->setControlId(IDC_ACTLOG_INSTANT_TX);
    m_instantTx->setObjectName(QStringLiteral("actLogInstantTx"));
    m_instantTx->setFocusPolicy(Qt::StrongFocus);
    m_statePicture = new StatePictureField(this);
    m_statePicture->setObjectName(QStringLiteral("actLogState"));
    m_statePicture->hide();
    m_channelText = new QLabel(this);
    m_channelText->setObjectName(QStringLiteral("actLogChannel"));
    setTabOrder(m_instantTx, m_aco);
    setTabOrder(m_aco, m_clear);
    connect(m_aco, &QPushButton::clicked, this, [this] { Model().SendEmergencyCommand(false); });
    connect(m_clear, &QPushButton::clicked, this, [this] { Model().SendEmergencyCommand(true); });
    connect(m_tabs, &QTabWidget::currentChanged, this, &ActLogWnd::OnTabSelected);

    setMinimumSize(150, 150);
    // The shown list follows every change at once; the rest of the window on the next event.
    m_log.SetRowsHandler([this](int list, int first, int removed, int inserted) {
        if (list >= 0 && list < kListCount)
            List(list)->NoteSplice(first, removed, inserted);
    });
    m_log.SetTextsHandler([this](int list, int first, int count) {
        if (list >= 0 && list < kListCount)
            List(list)->MeasureRows(first, count);
    });
    // Lists other than the current one only gather their splices here, and catch up in ShowRows
    // once they are selected.
    m_log.SetChangedHandler([this] {
        if (ActLogCustomListCtrl* list = GetCurrentList())
            list->ApplyRows();
        ScheduleSync();
    });
    m_log.SetSettingsHandler([this](int mode) { OnSettingsApplied(mode); });
    m_log.SetColumnWidthsHandler([this] { SaveColumnWidths(); });
    qApp->installEventFilter(this);
    // Comes after the handlers, so that the settings handler can fill the tabs.
    m_log.ApplySettings(3);
    // Let go without the button: the press state is idle and the button forgets it.
    m_press.SetOnLetGo([this] { ForgetInstantTxPress(); });
}

ActLogWnd::~ActLogWnd() {
    // Ends a press first, while the model, the handlers and the button it calls are all still
    // there.
    m_press.LetGo();
    qApp->removeEventFilter(this);
    // The handlers capture this window, so the log must not keep them past its end.
    m_log.SetChangedHandler({});
    m_log.SetRowsHandler({});
    m_log.SetTextsHandler({});
    m_log.SetSettingsHandler({});
    m_log.SetColumnWidthsHandler({});
    // The state is global: left at 1 or 2, it would make the next window swallow its keys.
    if (g_pressState != 0)
        g_pressState = 0;
}

ActLogCustomListCtrl* ActLogWnd::GetCurrentList() const {
    const int list = m_log.Model().CurrentList();
    return list >= 0 ? List(list) : nullptr;
}

bool ActLogWnd::IsDocked() const {
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (const auto* dock = qobject_cast<const QDockWidget*>(w))
            return !dock->isFloating();
    }
    return true;
}

void ActLogWnd::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new size is part of the layout the configuration keeps.
    tavro::Link<shell::ConsoleDocLink>().SetConfigModified(true);
    const QRect r = rect();
    // The strip of 45 above the tabs is a 35 pixel button with 5 above and below; buttons start
    // every 40. Docked and 200 high, the tabs get 150.
    const int m = IsDocked() ? 5 : 0;
    m_tabs->setGeometry(r.left(), r.top() + 45, r.width(), std::max(0, r.height() - m - 45));
    m_aco->setGeometry(r.left() + 5, r.top() + 5, 35, 35);
    m_clear->setGeometry(r.left() + 45, r.top() + 5, 35, 35);
    m_instantTx->setGeometry(r.left() + 85, r.top() + 5, 35, 35);
    m_statePicture->setGeometry(r.left() + 125, r.top() + 5, 35, 35);
    m_channelText->setGeometry(r.left() + 165, r.top() + 4, 230, 16);
}

void ActLogWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
}

void ActLogWnd::OnSettingsApplied(int) {
    m_ready = false;
    // Taking tabs off and on would otherwise report tab changes, which store widths and select
    // tabs in the model.
    const QSignalBlocker blocker(m_tabs);
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    for (ActLogCustomListCtrl* list : m_lists)
        list->hide();
    const ActLogModel& model = m_log.Model();
    for (int list : model.Tabs())
        m_tabs->addTab(List(list), resources::LoadString(kTabTitles[list]));
    m_tabs->setVisible(!model.Tabs().empty());
    if (!model.Tabs().empty())
        m_tabs->setCurrentIndex(0);
    for (ActLogCustomListCtrl* list : m_lists)
        list->ApplyColumnWidths(model);
    m_ready = true;
    SyncNow();
}

void ActLogWnd::SaveColumnWidths() {
    // One set of widths serves every list, so those of the current list are handed to the others.
    if (ActLogCustomListCtrl* list = GetCurrentList()) {
        Model().StoreColumnWidths(list->ShownWidths());
        for (ActLogCustomListCtrl* each : m_lists)
            each->ApplyColumnWidths(Model());
    }
}

void ActLogWnd::OnTabSelected(int tab) {
    if (!m_ready)
        return;
    // Before SelectTab, because the current list comes from the model: afterwards the widths would
    // be taken from the new list and not from the one being left.
    SaveColumnWidths();
    Model().SelectTab(tab);
    SyncNow();
}

void ActLogWnd::ScheduleSync() {
    // Many changes within one event lead to a single queued sync.
    if (m_syncPending)
        return;
    m_syncPending = true;
    // With this as context, Qt drops the queued call if the window is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { SyncNow(); }, Qt::QueuedConnection);
}

void ActLogWnd::SyncNow() {
    // Cleared first, so that a change made while syncing queues another sync.
    m_syncPending = false;
    const ActLogModel& model = m_log.Model();
    if (ActLogCustomListCtrl* list = GetCurrentList()) {
        list->ShowRows(model.SelectedRow());
        list->Header()->SetSortArrow(model.SortColumn(), model.SortOrder() == 1);
    }
    m_channelText->setText(model.ShownEntry().name);
    UpdateButtons();
    UpdateChannelStatePicture();
}

void ActLogWnd::UpdateButtons() {
    const ActLogModel& model = m_log.Model();
    m_instantTx->SetPicture(PictureNamed(model.InstantTxPicture(model.IsInstantTxHeld())));
    m_aco->setEnabled(model.AcoEnabled());
    m_clear->setEnabled(model.ClearEnabled());
    // The tool tips follow the configuration's tool-tips setting.
    const bool tips = g_ShowTooltips != 0;
    m_instantTx->setToolTip(tips ? resources::LoadString(IDS_ACTLOG_TIP_INSTANT_TX) : QString());
    m_aco->setToolTip(tips ? resources::LoadString(IDS_ACTLOG_TIP_ACO) : QString());
    m_clear->setToolTip(tips ? resources::LoadString(IDS_ACTLOG_TIP_CLEAR) : QString());
    QWidget* focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus) && !focus->isEnabled())
        shell::MoveFocus(m_instantTx);
}

void ActLogWnd::UpdateChannelStatePicture() {
    const std::optional<QString> picture = m_log.Model().StatePicture();
    // No value means leave the field as it is, an empty name hides it, any other is looked up and
    // drawn.
    if (!picture)
        return;
    if (picture->isEmpty()) {
        m_statePicture->hide();
        return;
    }
    static_cast<StatePictureField*>(m_statePicture)->SetPicture(PictureNamed(*picture));
    m_statePicture->show();
}

void ActLogWnd::OnTrailingIdTimeout(int channel) {
    Model().OnTrailingIdTimeout(channel);
}

void ActLogWnd::OnLeadingIdTimeout(int channel) {
    Model().OnLeadingIdTimeout(channel);
}

void ActLogWnd::UpdateChannelPicture(int channel) {
    if (Model().ShownEntry().channel == channel) {
        UpdateButtons();
        UpdateChannelStatePicture();
    }
}

void ActLogWnd::RefreshIfChannelShown(int channel) {
    Model().RefreshIfChannelShown(channel);
}

void ActLogWnd::FocusInstantTxButton() {
    shell::MoveFocus(m_instantTx);
}

void ActLogWnd::OnActLogRequest(int listId, int request) {
    if (request == 0) {
        // The row is read from the list when the request arrives, so several posted requests end
        // at the latest selection.
        if (ActLogCustomListCtrl* list = GetCurrentList())
            Model().SelectRow(list->GetSelectedRow());
        else
            Model().RefreshShownEntry();
    } else if (request == 1) {
        FocusInstantTxButton();
    } else if (request == 2) {
        // Takes the widths from the list that asked, which need not be the current one by now.
        if (listId >= 0 && listId < kListCount) {
            Model().StoreColumnWidths(List(listId)->ShownWidths());
            for (ActLogCustomListCtrl* each : m_lists)
                each->ApplyColumnWidths(Model());
        }
    } else if (request >= 3 && request <= 8) {
        Model().OnColumnClick(request - 3);
    }
    SyncNow();
}

void ActLogWnd::ReleaseInstantTx() {
    Model().ReleaseInstantTx();
    SyncNow();
}

void ActLogWnd::ForgetInstantTxPress() {
    g_pressState = 0;
    m_instantTx->ForgetPress();
}

void ActLogWnd::hideEvent(QHideEvent* event) {
    // The release may never arrive once the window is hidden, so the press ends here first.
    m_press.LetGo();
    QWidget::hideEvent(event);
}

bool ActLogWnd::event(QEvent* event) {
    shell::WindowMessage* message = shell::WindowMessage::from(event);
    if (!message)
        return QWidget::event(event);
    const int control = static_cast<int>(message->wParam());
    switch (message->message()) {
        case WM_BUTTONPRESSED:
            if (!isVisible()) {
                // Reported after the window went (the report is posted): forgotten.
                ForgetInstantTxPress();
                return true;
            }
            // Space has set 1 before the button reports its press, and that stays; a report from
            // idle makes it 2.
            if (g_pressState == 0)
                g_pressState = 2;
            if (control == IDC_ACTLOG_INSTANT_TX) {
                message->setResult(Model().PressInstantTx() ? 0 : 1);
                // The callback is handed over only when the model really holds, so a refused press
                // has nothing to release.
                if (Model().IsInstantTxHeld())
                    m_press.Take(control, [this] { ReleaseInstantTx(); });
                SyncNow();
            }
            return true;
        case WM_BUTTONRELEASED:
            m_press.End(control);
            g_pressState = 0;
            return true;
        case WM_CHILDKILLFOCUS:
            m_press.End(control);
            return true;
        case WM_ACTLOGREQUEST:
            OnActLogRequest(control, static_cast<int>(message->lParam()));
            return true;
        default:
            return QWidget::event(event);
    }
}

bool ActLogWnd::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the events of the whole application, so other kinds leave at once.
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ContextMenu:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            break;
        default:
            return false;
    }
    // Only the input of this window's own controls.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !(widget == this || isAncestorOf(widget)))
        return false;
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (g_pressState != 0)
                return true;  // every key while Instant Tx is held
            // Space works only as a first press on a ready Instant Tx button; elsewhere in the
            // window it is swallowed, so it cannot press the other two buttons.
            if (key->key() == Qt::Key_Space) {
                if (!key->isAutoRepeat() && widget == m_instantTx && g_transmitButtonReady) {
                    g_pressState = 1;
                    return false;
                }
                return true;
            }
            return false;
        }
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Space && g_pressState == 1) {
                // A held key sends releases too as it repeats; passing one on would end the press
                // early.
                if (key->isAutoRepeat())
                    return true;
                return false;  // releases the button
            }
            // While a press lasts, releases of other keys, and of Space during a mouse press, are
            // swallowed.
            return g_pressState == 2 || g_pressState == 1;
        }
        case QEvent::ContextMenu:
            return g_pressState != 0;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // A press with another button, or during a press by Space, must not start a second
            // one.
            if (g_pressState != 0)
                return true;
            // Clicks on the bare parts of the window put the focus on Instant Tx.
            if (widget == this || widget == m_channelText || widget == m_statePicture)
                FocusInstantTxButton();
            return false;
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // During a press by Space the mouse cannot end it; during a mouse press only the left
            // button's release goes through to the button.
            if (g_pressState == 1)
                return true;
            return g_pressState == 2 && mouse->button() != Qt::LeftButton;
        }
        default:
            return false;
    }
}
