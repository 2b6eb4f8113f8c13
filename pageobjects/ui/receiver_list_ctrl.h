#pragma once
// ReceiverListCustomListCtrl: the report list of the voting-receiver list view.
// Rows in alternating colours, a cell cursor on one receiver (moved with the
// arrow keys and by clicks on named receiver cells, drawn in the highlight
// colours) and the receivers' status pictures drawn into their status
// columns. The list's own selection is never shown. Every placement of the
// cursor posts WM_RECEIVERLISTCLICK to the parent (wParam the control id,
// lParam the cursor notice, pageobjects::ReceiverCursorNotice).
//
// The widths of columns 0-6 are stored apart from the header: the program sets
// them (SetColumnWidths, ApplyReceiversPerRow), and the operator's divider
// drags replace them only while layout editing is allowed and the list holds
// two rows or more. Dividers cannot be dragged below the columns' minimums.

#include "pageobjects/receiver_list_rules.h"
#include "pageobjects/ui/list_ctrl.h"
#include "shell/ui/pre_translate.h"

#include <array>

class ReceiverListCustomListCtrl : public ListCtrl, public shell::PreTranslateTarget {
    Q_OBJECT

public:
    explicit ReceiverListCustomListCtrl(QWidget* parent = nullptr);

    // Receivers per row now (the configuration's RECEIVER_COLUMN, read each time).
    static int ReceiversPerRow();

    const pageobjects::ReceiverColumnWidths& GetColumnWidths() const { return m_widths; }
    // Stores the widths and applies them to the header.
    void SetColumnWidths(const pageobjects::ReceiverColumnWidths& widths);
    // Shows or hides the second and third receiver pairs by the receivers per row.
    void ApplyReceiversPerRow();
    // Divider drags allowed or not.
    void SetLayoutAllowed(bool allowed);

    pageobjects::ReceiverCursor Cursor() const { return m_cursor; }
    // Puts the cursor there and posts the notice when the row exists and the
    // column is a receiver column of the row width.
    void SetCellCursor(int row, int column);
    // Posts the cursor notice.
    void NotifyCursor();

    // The arrow keys, ahead of the page's focus moves: they move the cursor and are consumed.
    bool PreTranslateKeyPress(QKeyEvent* event) override;

    // A cell's rectangle in viewport coordinates (empty for no such cell).
    QRect CellRect(int row, int column) const;
    // The tool-tip area of a column (0-6), over the viewport's full height.
    QRect ColumnArea(int column) const { return m_areas[static_cast<std::size_t>(column)]; }
    // The tool-tip text at a viewport point.
    QString ToolTipAt(const QPoint& point) const;

protected:
    void OnDeleteAllItems() override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    pageobjects::ReceiverGrid Grid() const;
    void MoveCursor(const pageobjects::ReceiverCursor& to);
    void RedrawRow(int row);
    void ApplyWidth(int column, int width);
    void OnSectionResized(int column, int oldSize, int newSize);
    // The column areas: from the header with two rows or more, else from the stored widths.
    void RecalcColumnAreas();
    void ApplyResizeModes();
    int ColumnAt(int x) const;

    pageobjects::ReceiverColumnWidths m_widths = pageobjects::DefaultReceiverColumnWidths();
    std::array<QRect, pageobjects::kReceiverShownColumns> m_areas{};
    pageobjects::ReceiverCursor m_cursor;
    bool m_bProgramWidths = false;
    bool m_bLayoutAllowed = false;
};
