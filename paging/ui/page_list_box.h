#pragma once
// PageListBox: the paging facility dialog's list of the current tab's names.
// Rows are 20 pixels high and sorted by their texts in 16-bit code-unit order;
// each row carries its entry's position in the tab. Its delegate draws an
// invalid entry grey on the inactive-border colour, a group in bold Arial, a
// selected row highlighted only while it may join the stack, and a red frame
// round the current row.

#include <QtWidgets/QListWidget>
#include <QtWidgets/QStyledItemDelegate>

#include <vector>

class PageListItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int kRowHeight = 20;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class PageListBox : public QListWidget {
    Q_OBJECT
public:
    // Item data of a row.
    enum Role : int {
        PositionRole = Qt::UserRole,  // the entry's position in its tab
        ValidRole,                    // IsItemValid
        GroupRole,                    // IsItemGroup
        SelectableRole,               // IsItemSelectable
    };

    explicit PageListBox(QWidget* parent = nullptr);

    // The rows of a list; textTip: the row's tool tip is its text.
    struct Name {
        QString text;
        int position = 0;
        bool valid = false;
        bool group = false;
        bool selectable = false;
        bool textTip = false;
    };
    // Replaces every row by the names, in one pass: sorted by their texts (the
    // same texts in the order given), then given to the rows there (new ones
    // appended, those left over removed); the view starts anew, without a
    // selection. The row each one landed on, in the order given.
    std::vector<int> SetNames(std::vector<Name> names);
    // The row whose entry position is position; -1 when none.
    int RowOfPosition(int position) const;
    int PositionOfRow(int row) const;
    // Multiple selection (page mode, a click toggles a row) or single (edit mode).
    void SetMultipleSelection(bool multiple);
};
