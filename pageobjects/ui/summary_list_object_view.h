#pragma once
// SummaryListObjectView: the page object of the summary list (type code 134,
// configuration section 1025). Its list shows one row per channel of the
// record, sorted by name when the list is filled: the name, the caller text
// and the channel's state as four pictures. A click on the name (or Enter)
// selects or deselects the channel, a click on the pictures (or Shift+F10)
// opens the channel's features popup or keypad, Ctrl+N / Ctrl+P move to the
// next or previous channel in emergency. While layout editing is allowed the
// view shows resize handles and its column dividers can be dragged; its size
// and the column widths are kept in its placement line.

#include "console/resource_types.h"
#include "pageobjects/summary_list_rules.h"
#include "pageobjects/ui/list_ctrl.h"
#include "pageobjects/ui/nubra_page_object.h"
#include "shell/ui/pre_translate.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>

#include <array>

class ChannelObjectDbase;
class SummaryListObjectDbase;
class SummaryListObjectView;

namespace pageobjects {
class ViewResizeGrip;
}

// The list of the summary list view: ten columns, the last seven hidden, rows
// drawn in the summary colours; it posts WM_SUMMARYLISTCLICK to its view.
class SummaryListCustomListCtrl : public ListCtrl, public shell::PreTranslateTarget {
    Q_OBJECT

public:
    // Actions posted to the view (high word of lParam).
    enum Action { kActionSelect = 0, kActionPopup = 1, kActionDrag = 2 };

    explicit SummaryListCustomListCtrl(SummaryListObjectView* view);

    void GetColumnWidths(int& w0, int& w1, int& w2) const;
    // Stores the widths and applies them (as set by the program: not stored again).
    void SetColumnWidths(int w0, int w1, int w2);
    const std::array<int, pageobjects::kSummaryShownColumns>& StoredWidths() const { return m_widths; }
    // Writes "1" or "0" into column 9 of the channel's row and repaints it.
    void SetPopupOpenMark(int channelId, bool open);
    // The cursor to the first selected channel's row, else the focused row, else row 0.
    bool FocusFirstSelectedRow();
    // The column hit areas, from the second row's cells or the stored widths;
    // with storeWidths (and layout editing allowed) changed widths are stored.
    void RecalcColumnRects(bool useStoredWidths, bool storeWidths);
    const pageobjects::SummaryColumnAreas& ColumnAreas() const { return m_areas; }
    // The column area (0-2) under x in viewport coordinates; -1 outside.
    int AreaAt(int x) const;
    // The tool tip at a viewport point: the click of the name or the Status column
    // (none over the caller column, or with tool tips off).
    QString ToolTipAt(const QPoint& point) const;
    // The text the row's name or caller cell draws: elided to the room its cell
    // leaves it (the caller's ends before the Status pictures).
    QString ShownText(int row, int column) const;
    // The whole text of a name or caller cell at a viewport point that its cell
    // cuts (shown over any other tool tip, tool tips on or off); empty otherwise.
    QString LabelTipAt(const QPoint& point) const;
    // Ctrl+N / Ctrl+P: the cursor to the next / previous row in emergency; false when none.
    bool FocusNextEmergency();
    bool FocusPreviousEmergency();
    // The first row showing channelId; -1 when none.
    int FindChannelRow(int channelId) const;
    // That row's item, found through the rows kept by channel; nullptr when none.
    QTreeWidgetItem* ChannelItem(int channelId) const { return m_rowsByChannel.value(channelId); }
    // The row's state read back from its hidden columns.
    pageobjects::SummaryRowState RowState(int row) const;
    // The cursor row (the focused item); -1 when none.
    int CursorRow() const;
    void SetCursorRow(int row);
    // The list's keys, before the page sees them (the page takes the arrows for its own focus moves).
    bool PreTranslateKeyPress(QKeyEvent* event) override;

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    // The rows by channel follow every insertion and removal.
    void OnInsertItem(int row) override;
    void OnDeleteItem(int row) override;
    void OnDeleteAllItems() override;

private:
    static int ChannelOf(quintptr itemData) { return static_cast<int>(itemData & 0xFFFF); }
    // The first row of channelId by a walk over the rows, skipping the item except.
    QTreeWidgetItem* SearchChannelItem(int channelId, const QTreeWidgetItem* except) const;
    void Post(Action action, int row);
    void OnSectionResized(int column, int oldWidth, int newWidth);

    SummaryListObjectView* m_pView;
    // Each channel's first row, so that a status message finds its row at once.
    QHash<int, QTreeWidgetItem*> m_rowsByChannel;
    pageobjects::SummaryColumnAreas m_areas;
    std::array<int, pageobjects::kSummaryShownColumns> m_widths = pageobjects::kSummaryDefaultWidths;
    bool m_bWidthsSetByProgram = false;
    int m_nPressRow = -1;
    QPoint m_pressPos;
    bool m_bDragPosted = false;
};

class SummaryListObjectView : public NubraPageObject {
    Q_OBJECT

public:
    static constexpr int kTypeCode = RT_SUMMARY_LIST;
    static constexpr int kSectionKind = 1025;
    static constexpr int kListId = 1;

    // For the configuration reader: unbound, with handles while layout editing is allowed.
    explicit SummaryListObjectView(QWidget* parentPage);
    SummaryListObjectView(QWidget* parentPage, bool layoutAllowed);
    // Bound to record, counted on it and filled at once.
    SummaryListObjectView(QWidget* parentPage, SummaryListObjectDbase* record);
    ~SummaryListObjectView() override;

    int SectionId() const override { return kSectionKind; }
    SummaryListObjectDbase* List() const;
    SummaryListCustomListCtrl* ListControl() const { return m_pList; }
    pageobjects::ViewResizeGrip* ResizeGrip() const { return m_pGrip; }

    // Section 1025: reads the placement line, fills the list and counts the view.
    bool LoadLayout(TextLineReader& file, int sectionKind) override;
    // "<id> <x> <y> <x + width> <y + height> <w0> <w1> <w2>".
    void ReadLayout(TextLineReader& file) override;
    void WriteLayout(TextLineWriter& file) override;
    // 80 x 56 mm at the logical position, whatever size the view had.
    void RecalcLayout() override;
    void SetLayoutAllowed(bool allowed) override;
    void UpdateView(int changeCode) override;
    void OnChannelChanged(int changeCode, int channel) override;
    void FocusChild() override;

    // Fills the list from the record, sorted by name.
    void RefreshList();
    void UpdateChannelRow(int channelId, bool redraw);
    void UpdateChannelState(int channelId, bool redraw);
    // Runs the pending action (select, or open the popup) for the channel.
    void ActivateChannel(int channelId);
    void OnListNotify(int action, int channelId);
    void OnPopupClosed(unsigned flags, qintptr position);
    void ClosePopups(int channelId);

    QWidget* FeaturesPopup() const { return m_pFeaturesPopup; }
    QWidget* KeypadPopup() const { return m_pKeypad; }
    int PopupChannel() const { return m_nPopupChannel; }
    int DraggedChannel() const { return m_nDraggedChannel; }
    QPoint* PopupPosition();
    // The smallest size the resize handles may give the view.
    QSize MinimumTrackingSize() const;
    const std::array<QRect, 5>& LayoutRects() const { return m_rects; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Initialize(SummaryListObjectDbase* record, bool layoutAllowed);
    void PlaceList();
    ChannelObjectDbase* ListedChannel(int channelId) const;
    void UpdatePopupRow(int channelId, int row);
    void ReplaceCells(int channelId, std::initializer_list<std::pair<int, QString>> cells, bool redraw);

    SummaryListCustomListCtrl* m_pList = nullptr;
    pageobjects::ViewResizeGrip* m_pGrip = nullptr;
    int m_nPendingAction = 0;
    int m_nDraggedChannel = -1;
    std::array<QRect, 5> m_rects{};
    QPointer<QWidget> m_pFeaturesPopup;
    QPointer<QWidget> m_pKeypad;
    int m_nPopupChannel = -1;
    QPoint m_ptPopup;
    bool m_bReopenPopup = false;
};
