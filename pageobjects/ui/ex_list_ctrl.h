#pragma once
// ExCListCtrl: a report list that draws its rows itself in per-row colours,
// shows the full text of the cell under the mouse as a tool tip, and posts its
// notify message to its parent (wParam = control id, lParam 0) after every
// click and key press in it, so the owner sees the selection already moved.
//
// Row colours belong to row positions (see pageobjects::RowColours): a
// re-sorted row takes the colours of the position it lands on.
//
// Set SetToolTipsEnabled and SetNotifyMessage before use.

#include "pageobjects/row_colours.h"
#include "pageobjects/ui/list_ctrl.h"

class ExCListCtrl : public ListCtrl {
    Q_OBJECT

public:
    explicit ExCListCtrl(QWidget* parent = nullptr);

    void SetToolTipsEnabled(bool on) { m_bToolTips = on; }
    bool ToolTipsEnabled() const { return m_bToolTips; }
    // The window message posted to the parent on a click or key (0: none).
    void SetNotifyMessage(unsigned message) { m_notifyMessage = message; }

    // False, and colour untouched, for a row without a colour record.
    bool GetItemBackColor(int row, ColorRef* colour) const;
    // The owner repaints the row afterwards (these do not).
    bool SetItemTextColor(int row, ColorRef colour);
    bool SetItemBackColor(int row, ColorRef colour);
    // All six colours of the row back to the current system colours.
    bool SetItemDefaultColors(int row);
    std::optional<pageobjects::RowColourSet> GetItemColors(int row) const { return m_rowColours.Get(row); }

    // The row under point (viewport coordinates) with its column and cell
    // rectangle; -1 when the point is on no cell. A point on the line between
    // two columns belongs to the left one; a cell ends at the viewport's right edge.
    int HitTestCell(const QPoint& point, QRect* cell, int* column) const;
    // The tool id of the cell under point (pageobjects::CellToolId), -1 for none.
    int ToolHitTest(const QPoint& point, QRect* cell = nullptr) const;
    // The tip text of a tool id: the cell's text cut to 79 characters; a null
    // string for tool id 0 (no cell).
    QString ToolTipText(int toolId) const;

protected:
    void OnInsertItem(int row) override;
    void OnDeleteItem(int row) override;
    void OnDeleteAllItems() override;

    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    pageobjects::RowColourSet SystemColours() const;
    void PostNotify();

    pageobjects::RowColours m_rowColours;
    bool m_bToolTips = false;
    unsigned m_notifyMessage = 0;
};
